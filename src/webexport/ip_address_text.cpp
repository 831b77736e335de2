/*
 * Converts between the PLC address text and its four bytes; split_ip_address appends a dot so the
 * last part ends like the others.
 */
#include "webexport/ip_address_text.h"

#include <cstdlib>

namespace qv {

std::array<std::uint8_t, 4> split_ip_address(const std::string& text)
{
    std::array<std::uint8_t, 4> bytes{};
    std::string rest = text + ".";
    for (std::uint8_t& byte : bytes) {
        const std::size_t dot = rest.find('.');
        if (dot == std::string::npos || dot == 0)
            break;
        const std::string part = rest.substr(0, dot);
        // strtol reads only leading digits; e.g. "300" keeps 44 and "a" gives 0.
        byte = static_cast<std::uint8_t>(std::strtol(part.c_str(), nullptr, 10) & 0xFF);
        rest.erase(0, dot + 1);
    }
    return bytes;
}

std::string format_ip_address(const std::array<std::uint8_t, 4>& bytes)
{
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "."
        + std::to_string(bytes[3]);
}

} // namespace qv
