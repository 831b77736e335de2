#pragma once
// Fills the printf-style placeholders of a message text (%s, %S, %d, %5.3f, ...)
// in order with ready-made argument texts, independently of the locale.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qv::packer {

// Each conversion (a "%", optional flags, width and precision, and the
// conversion letter) takes the next argument; a width pads it on the left
// (or on the right with the "-" flag). "%%" gives "%". A conversion without an
// argument left is dropped, so nothing is ever read past the arguments.
std::string fill_message(std::string_view format, std::initializer_list<std::string_view> args);

// A number with a fixed count of decimals and "." as the decimal point.
std::string format_fixed(double value, int decimals);

} // namespace qv::packer
