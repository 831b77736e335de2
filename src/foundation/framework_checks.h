#pragma once
// The checks behind a dialog's checked number fields: a field's text is read
// with the general number reader and must give a number of the variable's
// type within its range; otherwise the user is told why, in fixed English
// texts. The dialog side (foundation/widgets/checked_ddx.h) shows the message
// and keeps the dialog open on the field.

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace qv {

// The range a checked field allows for a variable of type T: the type's own
// range for integers, the largest finite value either way for floating point.
template <typename T>
struct checked_range {
    static constexpr T min()
    {
        if constexpr (std::is_floating_point_v<T>)
            return -std::numeric_limits<T>::max();
        else
            return std::numeric_limits<T>::lowest();
    }
    static constexpr T max() { return std::numeric_limits<T>::max(); }
};

// An integer read from the start of text (no leading blanks; a sign and "0x"
// allowed; what follows the number is ignored). True with value when it lies
// in [min, max]; false with message "Enter an integer." or
// "Integer out of range {min, max}." otherwise.
bool CheckIntegerText(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& value,
                      std::string& message);

// The same for a floating-point number (leading blanks, integers, hexadecimal
// integers and exponents allowed; "." is the decimal point). False with
// "Enter a float." or "Float out of range {min, max}." (the bounds as "%g");
// a text that reads as not-a-number is out of range.
bool CheckFloatText(const std::string& text, double min, double max, double& value, std::string& message);

// The text a checked field shows for a value when the dialog is filled:
// integers in decimal, float with 6 and double with 15 significant digits ("%.*g").
std::string ExchangeText(std::int64_t value);
std::string ExchangeText(std::uint64_t value);
std::string ExchangeText(float value);
std::string ExchangeText(double value);

} // namespace qv
