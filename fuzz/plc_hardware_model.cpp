// Fuzzes the hardware-model reader and the walk over a type's node drivers as the
// symbol object does it: every driver and node listed must be handed back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plc/hardware_model.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    hardware_model& model = current_hardware_model();
    if (!model.parse(text, error)) {
        require(!error.empty());
        return 0;
    }
    // The first "plc" line's type, when there is one.
    const std::size_t at = text.find("plc ");
    if (at == std::string::npos)
        return 0;
    std::size_t end = text.find_first_of(" \t\r\n", at + 4);
    const std::string type = text.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4);
    std::string list;
    if (!Grenmot_GetPlcNodeDrivers(list, type))
        return 0;
    const auto* drivers = model.drivers(type);
    require(drivers != nullptr);
    std::size_t walked = 0;
    std::string driver;
    std::string node;
    for (const char* cursor = list.c_str(); (cursor = Grenmot_GetNextNodeDriver(driver, node, cursor)) != nullptr;) {
        require(walked < drivers->size());
        require(driver == (*drivers)[walked].first && node == (*drivers)[walked].second);
        (void)Grenmot_GetDriverId(driver);
        (void)Grenmot_GetTolvexAddr(node);
        ++walked;
    }
    require(walked == drivers->size());
    return 0;
}
