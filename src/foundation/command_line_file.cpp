/*
 * Sorts a command-line word into a plain path or an address: scheme_length finds a "scheme:"
 * prefix, a "file:" one followed by "/" goes to file_address, which checks the host and decodes
 * the path with decoded_path, and any other scheme followed by "//" is refused. Only the
 * one-argument overload asks the system, for the host name.
 */
#include "foundation/command_line_file.h"

#include <algorithm>
#include <array>
#include <optional>

#include <unistd.h>

namespace qv {
namespace {

using Kind = CommandLineFile::Kind;

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_letters(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

// The length of the scheme of "scheme:..." (a letter, then letters, digits,
// "+", "-" and "."), or 0 when the word has none.
std::size_t scheme_length(std::string_view word)
{
    if (word.empty() || !is_alpha(word[0]))
        return 0;
    std::size_t n = 1;
    while (n < word.size() && (is_alpha(word[n]) || is_digit(word[n]) || word[n] == '+' || word[n] == '-' || word[n] == '.'))
        ++n;
    // The run must end in ":" to count: "C:/x" gives 1, while "foo" and "a b:c" give 0.
    return n < word.size() && word[n] == ':' ? n : 0;
}

int hex_value(char c)
{
    if (is_digit(c))
        return c - '0';
    c = ascii_lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The path with its %-escapes decoded; nothing for a bad escape, or for one
// that stands for NUL or "/", neither of which a file name may hold.
std::optional<std::string> decoded_path(std::string_view text)
{
    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            path += text[i];
            continue;
        }
        // Two hex digits must follow: a "%" with fewer, as "%4" at the end, or with a non-hex
        // digit makes the path bad.
        const int high = i + 2 < text.size() ? hex_value(text[i + 1]) : -1;
        const int low = high >= 0 ? hex_value(text[i + 2]) : -1;
        if (low < 0)
            return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, "A"; "%2F" and "%00" are refused below.
        const char c = static_cast<char>(high * 16 + low);
        if (c == '\0' || c == '/')
            return std::nullopt;
        path += c;
        i += 2;
    }
    return path;
}

CommandLineFile file_address(std::string_view rest, std::string_view host_name)
{
    // A "?" or "#" would start a query or a fragment, which no file has.
    if (rest.find_first_of("?#") != std::string_view::npos)
        return {Kind::BadAddress, {}};
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t slash = std::min(rest.find('/'), rest.size());
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !same_letters(host, "localhost") && !same_letters(host, host_name))
            return {Kind::OtherHost, {}};
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest[0] != '/')
        return {Kind::BadAddress, {}};
    std::optional<std::string> path = decoded_path(rest);
    if (!path)
        return {Kind::BadAddress, {}};
    return {Kind::LocalFile, std::move(*path)};
}

} // namespace

CommandLineFile command_line_file(std::string_view word, std::string_view host_name)
{
    const std::size_t scheme = scheme_length(word);
    const std::string_view rest = scheme > 0 ? word.substr(scheme + 1) : std::string_view();
    if (scheme > 0 && same_letters(word.substr(0, scheme), "file") && !rest.empty() && rest[0] == '/')
        return file_address(rest, host_name);
    // A scheme without "//", as in "C:/x" or "mailto:x", keeps the word as a path.
    if (scheme > 0 && rest.substr(0, 2) == "//")
        return {Kind::OtherScheme, {}};
    return {Kind::Path, std::string(word)};
}

CommandLineFile command_line_file(std::string_view word)
{
    std::array<char, 256> name{};
    // The zeroed last byte is never handed over, so the name stays terminated; on failure it is
    // empty and only "localhost" or no host count as local.
    if (gethostname(name.data(), name.size() - 1) != 0)
        name[0] = '\0';
    return command_line_file(word, name.data());
}

} // namespace qv
