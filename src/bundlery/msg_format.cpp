/*
 * Fills messages without regard to the locale. Each printf-like conversion is parsed only far
 * enough to find its "-" flag, its width and its end. The next ready-made argument text is then
 * placed there.
 */
#include "bundlery/msg_format.h"

#include <charconv>
#include <cstddef>

namespace qv::packer {

std::string fill_message(std::string_view format, std::initializer_list<std::string_view> args)
{
    std::string out;
    auto next = args.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        // "%%" is checked before the conversion parse, so it consumes no argument.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        std::size_t j = i + 1;
        bool left = false;
        while (j < format.size() && (format[j] == '-' || format[j] == '+' || format[j] == ' ' || format[j] == '#'
                                     || format[j] == '0')) {
            left = left || format[j] == '-';
            ++j;
        }
        std::size_t width = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
            width = width * 10 + static_cast<std::size_t>(format[j] - '0');
            // The width is capped at 256, so a huge width neither overflows nor pads without
            // bound.
            if (width > 256)
                width = 256;
            ++j;
        }
        if (j < format.size() && format[j] == '.') {
            ++j;
            // Precision digits are skipped and never shorten the argument, so "%5.3f" only pads to
            // five characters.
            while (j < format.size() && format[j] >= '0' && format[j] <= '9')
                ++j;
        }
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h' || format[j] == 'z'))
            ++j;
        if (j >= format.size()) { // a lone "%" at the end stays as it is
            out.append(format.substr(i));
            break;
        }
        // Whatever character ends the conversion counts as its letter, unchecked. For example,
        // "%5d" with "42" gives "   42".
        i = j + 1;
        if (next == args.end())
            continue;
        std::string_view arg = *next++;
        std::size_t pad = arg.size() < width ? width - arg.size() : 0;
        if (!left)
            out.append(pad, ' ');
        out.append(arg);
        if (left)
            out.append(pad, ' ');
    }
    return out;
}

std::string format_fixed(double value, int decimals)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // to_chars fails only when 64 characters are not enough, for example a huge value with many
    // decimals.
    if (res.ec != std::errc())
        return "?";
    return std::string(buf, res.ptr);
}

} // namespace qv::packer
