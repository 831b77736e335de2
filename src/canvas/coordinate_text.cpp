#include "canvas/coordinate_text.h"

#include "foundation/c_number_scan.h"
#include "plc/items/item_records.h"

#include <charconv>
#include <cmath>

namespace qv {

std::string coordinate_text(double value)
{
    std::string text = format_g(value);
    if (!std::isfinite(value))
        return text;
    // Seventeen significant digits give back every finite double.
    char buffer[64];
    for (int digits = 7; digits <= 17 && c_scan_double(text) != value; ++digits) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
        text.assign(buffer, result.ptr);
    }
    return text;
}

} // namespace qv
