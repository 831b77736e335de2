// Fuzzes the session record's reader: a text that is refused has its reason,
// and a record read is written and read back as the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/session_state.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<qv::SessionState> first = qv::read_session_state_text(text, error);
    if (!first) {
        require(!error.empty());
        return 0;
    }
    const std::optional<qv::SessionState> second = qv::read_session_state_text(qv::session_state_text(*first), error);
    require(second.has_value() && *second == *first);
    return 0;
}
