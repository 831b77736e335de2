// Fuzzes the recovery record's reader: a text that is refused has its reason,
// and a record read is written and read back as the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/recovery_record.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    qv::RecoveryRecord first;
    std::string error;
    if (!qv::parse_recovery_record(text, first, error)) {
        require(!error.empty());
        return 0;
    }
    qv::RecoveryRecord second;
    require(qv::parse_recovery_record(qv::format_recovery_record(first), second, error));
    require(second == first);
    return 0;
}
