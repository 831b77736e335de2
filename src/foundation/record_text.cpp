#include "foundation/record_text.h"

#include "foundation/color_value.h"
#include "foundation/debug_assert.h"
#include "foundation/paths.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

struct EscapeWord {
    char plain;
    std::string_view word; // without the backslash
};

constexpr std::array<EscapeWord, 5> kEscapes{{
    {'$', "dolar"}, {';', "semicolon"}, {',', "comma"}, {'|', "bar"}, {'#', "hash"},
}};

constexpr std::string_view kNewline = "\\newline";

// Words the reader understands; "\newline" is handled apart since it stands for two characters.
constexpr std::array<EscapeWord, 6> kUnescapes{{
    {'$', "dolar"}, {':', "colon"}, {';', "semicolon"}, {',', "comma"}, {'|', "bar"}, {'#', "hash"},
}};

bool is_ascii_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

void escape_record_text(std::string& text)
{
    // One pass; the replacements cannot interact because no escaped word holds
    // a special character.
    auto special = [](char c) {
        return c == '$' || c == ';' || c == ',' || c == '|' || c == '#' || c == '\r' || c == '\n';
    };
    std::size_t first = 0;
    while (first < text.size() && !special(text[first]))
        ++first;
    if (first == text.size())
        return;

    std::string out;
    out.reserve(text.size() + 16);
    out.append(text, 0, first);
    for (std::size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair, a lone CR and a lone LF each become one "\newline".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += kNewline;
            continue;
        }
        bool done = false;
        for (const EscapeWord& e : kEscapes) {
            if (c == e.plain) {
                out += '\\';
                out += e.word;
                done = true;
                break;
            }
        }
        if (!done)
            out += c;
    }
    text = std::move(out);
}

void unescape_record_text(std::string& text)
{
    std::size_t first = text.find('\\');
    if (first == std::string::npos)
        return;

    // One pass from left to right gives the same result as one pass per word:
    // a word starts at a backslash and holds none, so matches never overlap,
    // and no replacement produces a backslash or a letter.
    std::string out;
    out.reserve(text.size());
    out.append(text, 0, first);
    const std::string_view in(text);
    std::size_t i = first;
    while (i < in.size()) {
        if (in[i] != '\\') {
            out += in[i++];
            continue;
        }
        const std::string_view rest = in.substr(i + 1);
        bool done = false;
        for (const EscapeWord& e : kUnescapes) {
            if (rest.starts_with(e.word)) {
                out += e.plain;
                i += 1 + e.word.size();
                done = true;
                break;
            }
        }
        if (!done && rest.starts_with(kNewline.substr(1))) {
            out += "\r\n";
            i += kNewline.size();
            done = true;
        }
        if (!done)
            out += in[i++];
    }
    text = std::move(out);
}

bool extract_tagged_value(const char* tag, std::string& text)
{
    if (!tag)
        return false;
    const std::size_t tag_length = std::strlen(tag);
    const std::size_t pos = text.find(tag, 0, tag_length);
    if (pos == std::string::npos)
        return false;
    if (pos > 0 && is_ascii_letter(text[pos - 1]))
        return false;
    const std::size_t value_begin = pos + tag_length;
    const std::size_t semicolon = text.find(';', pos);
    if (semicolon == std::string::npos || semicolon <= value_begin)
        return false;
    text = text.substr(value_begin, semicolon - value_begin);
    return true;
}

void add_unique_ignore_hash(const std::string& name, std::vector<std::string>& list)
{
    for (const std::string& e : list) {
        if (e == name)
            return;
        // "#" + name == e
        if (e.size() == name.size() + 1 && e[0] == '#' && e.compare(1, std::string::npos, name) == 0)
            return;
        // name == "#" + e
        if (name.size() == e.size() + 1 && name[0] == '#' && name.compare(1, std::string::npos, e) == 0)
            return;
    }
    list.push_back(name);
}

void add_unique_ignore_hash(std::vector<std::string>& list, const std::string& name)
{
    add_unique_ignore_hash(name, list);
}

std::string get_program_folder()
{
    // One lookup of the executable's folder serves both forms.
    std::string folder;
    if (!GetModuleFolder(folder)) {
        QV_ASSERT(!"cannot read the executable's path");
        return {};
    }
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string color_to_hex_text(std::uint32_t color)
{
    std::string out;
    for (const int channel : {qv::color_red(color), qv::color_green(color), qv::color_blue(color)}) {
        char buf[4];
        const auto r = std::to_chars(buf, buf + sizeof buf, channel, 16);
        out.append(buf, r.ptr);
    }
    return out;
}
