/*
 * Converts between direct register or stack bindings and their indexed names, using one table of
 * ranges in both directions, and computes the absolute place a binding occupies. register_name and
 * parse_register_name undo each other for addresses that lie on a range's step.
 * register_binding_place works from the binding alone, without the table.
 */
#include "plc/register_names.h"

#include <limits>

namespace {

// One named range: index i names the address first + i * step, up to last.
struct register_range {
    const char* name;
    int area;
    int size;
    int first;
    int last;
    int step;
};

// Rows are searched in order, and for area 0 a size selects a single row; word 130 gives D[(130 -
// 128) / 2] = D[1], and bit 70 gives M[6].
constexpr register_range kRanges[] = {
    {"D", 0, 2, 128, 255, 2},
    {"NetLW", 0, 4, 1536, 25596, 4},
    {"M", 0, kRegisterBitSize, 64, 191, 1},
    {"StackB", 1, 1, 0, 0x5BFF, 1},
    {"StackW", 1, 2, 0, 0x2DFF, 1},
};

constexpr uint32_t kBitRegisterBase = 0x200;
constexpr uint32_t kStackBase = 0x1800;

std::string indexed(const char* name, int index)
{
    return std::string(name) + "[" + std::to_string(index) + "]";
}

bool same_letters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only ASCII capitals, so letters outside A to Z must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The decimal number filling the text; false when it does not or overflows.
bool decimal(std::string_view text, int* out)
{
    if (text.empty())
        return false;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max())
            return false;
    }
    *out = static_cast<int>(value);
    return true;
}

} // namespace

std::string register_name(const register_binding& binding)
{
    const int a = binding.address;
    // Every stack address gets a name without a range check: StackB for size 1, StackW for any
    // other size.
    if (binding.area == 1)
        return indexed(binding.size == 1 ? "StackB" : "StackW", a);
    if (binding.area != 0)
        return {};
    for (const register_range& range : kRanges)
        if (range.area == 0 && range.size == binding.size && a >= range.first && a <= range.last)
            return indexed(range.name, (a - range.first) / range.step);
    return {};
}

bool parse_register_name(std::string_view text, register_binding* out)
{
    const std::size_t open = text.find('[');
    // At least one character must stand between the brackets, and the text must end in ']';
    // "D[1][2]" fails because "1][2" is not a decimal.
    if (open == std::string_view::npos || text.size() < open + 3 || text.back() != ']')
        return false;
    int index = 0;
    if (!decimal(text.substr(open + 1, text.size() - open - 2), &index))
        return false;
    const std::string_view name = text.substr(0, open);
    for (const register_range& range : kRanges) {
        if (!same_letters(name, range.name))
            continue;
        // The limit is the number of steps in the range: for NetLW, (25596 - 1536) / 4 = 6015, so
        // NetLW[6015] gives 25596 and NetLW[6016] is refused.
        if (index > (range.last - range.first) / range.step)
            return false;
        out->area = range.area;
        out->size = range.size;
        out->address = range.first + index * range.step;
        return true;
    }
    return false;
}

register_place register_binding_place(const register_binding& binding)
{
    register_place place;
    const auto a = static_cast<uint32_t>(binding.address);
    if (binding.area == 1) {
        // Stack cells are scaled by their size: StackW[3] lies at 3 * 2 + 0x1800 = 0x1806.
        place.address = a * static_cast<uint32_t>(binding.size) + kStackBase;
    } else if (binding.size == kRegisterBitSize) {
        // Bit register 70 is bit 70 % 8 = 6 of byte 0x200 + 70 / 8 = 0x208, so its mask is 0x40.
        place.address = a / 8 + kBitRegisterBase;
        place.mask = static_cast<uint8_t>(1u << (a % 8));
    } else {
        place.address = a;
    }
    return place;
}
