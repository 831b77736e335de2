#pragma once
// The page's PLC address text and the four bytes the export settings dialog
// shows of it.

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// Up to four dot-separated parts, each read as a number and cut to its low
// byte. Reading stops at an empty part (a text starting with "." gives
// 0.0.0.0); the bytes not read are 0.
std::array<std::uint8_t, 4> split_ip_address(const std::string& text);

// "%d.%d.%d.%d".
std::string format_ip_address(const std::array<std::uint8_t, 4>& bytes);

} // namespace qv
