/*
 * String helpers that replace, remove and trim on std::string; trimming treats the six characters
 * of kBlanks as blanks.
 */
#include "uml/text_edit.h"

namespace uml {

namespace {
constexpr std::string_view kBlanks = " \t\r\n\v\f";
}

void replace_all(std::string& text, std::string_view from, std::string_view to)
{
    // An empty pattern would match at every position, so it is refused.
    if (from.empty())
        return;
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start);
        result.append(to);
        start = at + from.size();
    }
    // start stays 0 only when nothing matched, so an unmatched text is left untouched without a
    // copy.
    if (start == 0)
        return;
    result.append(text, start, std::string::npos);
    text = std::move(result);
}

bool remove_first(std::string& text, std::string_view what)
{
    const std::size_t at = text.find(what);
    if (what.empty() || at == std::string::npos)
        return false;
    text.erase(at, what.size());
    return true;
}

std::string trim_left(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string trim_right(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(kBlanks);
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trim(std::string_view text)
{
    // Trimming the right end first leaves the left search a shorter text; "  a b  " gives "a b".
    return trim_left(trim_right(text));
}

} // namespace uml
