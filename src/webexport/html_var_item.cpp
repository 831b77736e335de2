/*
 * Fills an HTMLVARITEM from one widget binding. build_html_var_item resolves the binding through
 * CGenItem to a PLC and address, and takes width, count and the type's largest value from the
 * element size. It then copies the range item. characters picks the format character and clamps
 * the range, and printf_format builds the printf text from the display format item.
 */
#include "webexport/html_var_item.h"

#include "plc/gen_item.h"
#include "plc/items/mem_item.h"
#include "plc/items/min_max.h"
#include "plc/items/show_format.h"

#include <cstdio>

namespace {

// The element kind of the dynamic string, whose shown text is no number.
constexpr int kDynamicStringKind = 12;

// Counts 0 to 9 map to '0' to '9', and 10 and above to 'A' onward; e.g. 12 decimals give 'C'.
char digit_count_char(unsigned digits)
{
    return static_cast<char>(digits < 10 ? '0' + digits : 'A' + (digits - 10));
}

// Signed bindings read "d"; a valid range is held within the type's range and
// dropped when it is the type's range exactly.
void common_part(HTMLVARITEM& var, const MEMITEM& binding, double largest)
{
    if (binding.signed_flag != 0)
        var.conv = 'd';
    // A missing range or a largest value of 0, as left when no width was found, leaves the range
    // alone.
    if (var.rangeValid == 0 || largest <= 0.0)
        return;
    double lower = 0.0;
    double upper = largest;
    // For signed values the unsigned largest is halved; for width 2, 65535 gives -32768 to 32767.
    if (binding.signed_flag != 0) {
        const double half = static_cast<double>(static_cast<std::uint64_t>(largest) / 2);
        lower = -(half + 1.0);
        upper = half;
    }
    if (var.min == lower && var.max == upper) {
        var.rangeValid = 0;
        return;
    }
    // Otherwise each bound is clamped to the type; e.g. an unsigned byte with range -10 to 300
    // becomes 0 to 255.
    if (var.min < lower)
        var.min = lower;
    if (var.max > upper)
        var.max = upper;
}

void characters(HTMLVARITEM& var, const MEMITEM& binding, double largest, qv::HtmlExportCounts& counts)
{
    // Format 0 uses the decimals count as the format character. Format 1 picks t, y or x by
    // predefined_format, any other counting as unsupported. Format 2 uses conversion g for 4-byte
    // values and ranges the rest. Format 3 takes the subset's mask and position, and any other
    // format counts as unsupported.
    switch (binding.display_format) {
    case 0:
        var.fmtChar = digit_count_char(binding.decimals);
        common_part(var, binding, largest);
        break;
    case 1:
        switch (binding.predefined_format) {
        case 0: var.fmtChar = 't'; break;
        case 1: var.fmtChar = 'y'; break;
        case 2:
            var.fmtChar = 'x';
            common_part(var, binding, largest);
            break;
        default: ++counts.unsupported; break;
        }
        break;
    case 2:
        if (var.width == 4)
            var.conv = 'g';
        else
            common_part(var, binding, largest);
        break;
    case 3:
        var.fmtChar = 's';
        var.mask = static_cast<std::uint32_t>(binding.subset_mask);
        var.shift = static_cast<std::uint32_t>(binding.subset_position);
        break;
    default:
        ++counts.unsupported;
        break;
    }
}

void printf_format(HTMLVARITEM& var, const SHOWFORMAT& format)
{
    // format_mode 1 gives f and 2 gives e, anything else g; a width above 1 is zero-padded ("05"),
    // and precision -1 means none was given.
    char spec = format.format_mode == 1 ? 'f' : format.format_mode == 2 ? 'e' : 'g';
    const std::string plus = format.plus_sign != 0 ? "+" : "";
    std::string width;
    if (format.width > 1)
        width = "0" + std::to_string(format.width);
    std::string precision;
    if (format.precision >= 0)
        precision = "." + std::to_string(format.precision);
    // Format character x prints zero-padded hex, two digits per byte, ignoring the item's width
    // and precision; a 2-byte value gives %04X.
    if (var.fmtChar == 'x') {
        var.fmtChar = '0';
        var.format = "%0" + std::to_string(2u * static_cast<unsigned>(var.width)) + "X";
    } else {
        // The integer conversion (u or d) replaces the spec when the format character is not '0',
        // or when the spec is f with fewer than one decimal. A writable g value with f and neither
        // width nor precision given goes back to g.
        if (var.conv != 'g' && var.fmtChar != '0')
            spec = var.conv;
        else if (var.conv != 'g' && spec == 'f' && format.precision < 1)
            spec = var.conv;
        else if (var.writable != 0 && var.conv == 'g' && spec == 'f' && format.precision == -1 && format.width == -1)
            spec = 'g';
        // A spec other than u or d with no precision gets .3 for g without width, else .2; e.g.
        // mode 0, width -1, precision -1 gives "%.3g".
        if (spec != 'u' && spec != 'd' && format.precision == -1)
            precision = spec == 'g' && format.width == -1 ? ".3" : ".2";
        var.format = "%" + plus + width + precision + spec;
    }
    // Prefix and suffix are copied on every branch; the separator only when text_flag is set.
    var.prefix = format.prefix;
    var.postfix = format.suffix;
    if (format.text_flag != 0)
        var.separator = format.text;
}

} // namespace

namespace qv {

bool build_html_var_item(HTMLVARITEM& var, const MEMITEM& binding, const SHOWFORMAT* format, const MINMAX* range,
                         bool shortAddress, int elementKind, HtmlExportCounts& counts)
{
    bool ok = true;
    double largest = 0.0;
    CGenItem resolved;
    // Resolve returning 0 means the binding did not resolve, yet the record still keeps the PLC
    // and address the resolver gives.
    if (resolved.Resolve(&binding, shortAddress ? 1 : 0) == 0) {
        ok = false;
        var.plc = resolved.GetPlc();
        var.address = resolved.GetAddress(0);
    } else {
        var.plc = resolved.GetPlc();
        var.address = resolved.GetAddress(0);
        int elementSize = 0;
        // An explicit element count takes the binding's element size; otherwise there is one
        // element of the resolved size, with 256 and above cut to 254.
        if (binding.element_count > 0) {
            var.count = binding.element_count;
            elementSize = binding.element_size;
        } else {
            var.count = 1;
            elementSize = resolved.GetSize() >= 256 ? 254 : resolved.GetSize();
        }
        // A channel needs count times element size bytes and a memory text one element; less
        // resolved size fails; e.g. a channel of 10 two-byte elements needs 20.
        const long long needed = binding.kind == MEMITEM::KIND_CHANNEL
                                     ? static_cast<long long>(elementSize) * var.count
                                     : static_cast<long long>(elementSize);
        if ((binding.kind == MEMITEM::KIND_CHANNEL || binding.kind == MEMITEM::KIND_MEMTEXT) &&
            resolved.GetSize() < needed)
            ok = false;
        // Size 255 marks a bit: width 0, largest 1 and the bit number from the resolved mask; a
        // size other than 1, 2, 4 or 255 fails with largest 0.
        switch (elementSize) {
        case 1: var.width = 1; largest = 255.0; break;
        case 2: var.width = 2; largest = 65535.0; break;
        case 4: var.width = 4; largest = 4294967295.0; break;
        case 255:
            var.width = 0;
            largest = 1.0;
            var.bit = mask_to_bit_number(resolved.GetMask());
            break;
        default: ok = false; break;
        }
    }
    if (!ok)
        var.count = 1;
    // A null range item leaves the record's default range and rangeValid as they were.
    if (range != nullptr) {
        var.rangeValid = range->IsValid() ? 1 : 0;
        if (var.rangeValid != 0) {
            var.min = range->minimum;
            var.max = range->maximum;
        }
    }
    // characters runs first because it sets conv and fmtChar, which printf_format builds on.
    characters(var, binding, largest, counts);
    const bool formatValid = format != nullptr && format->IsValid();
    if (formatValid)
        printf_format(var, *format);
    else
        var.format = std::string("%") + var.conv;
    // A dynamic string with a format item is printed as a plain unsigned number, replacing what
    // was built above.
    if (elementKind == kDynamicStringKind && formatValid) {
        var.conv = 'u';
        var.fmtChar = '0';
        var.format = "%u";
    }
    return ok;
}

} // namespace qv
