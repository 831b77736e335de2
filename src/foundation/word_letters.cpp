/*
 * Classifies a code point for word wrapping. ASCII is decided inline, and every other code point
 * is looked up in a sorted table of ranges.
 */
#include "foundation/word_letters.h"

#include <algorithm>
#include <iterator>

namespace {

struct PartRange {
    char32_t first;
    char32_t last;
    int kind; // 1 a letter, 2 a mark
};

// Generated from the Unicode character database (scripts/make_word_letters.py).
constexpr PartRange kRanges[] = {
#include "foundation/word_letters_table.inc"
};

} // namespace

WordPart word_part(char32_t code)
{
    if (code < 0x80)
        return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ? WordPart::Letter : WordPart::None;
    // upper_bound finds the first range starting after the code. Only the range just before it can
    // hold the code. This needs the table sorted by `first` and free of overlaps.
    const auto after = std::upper_bound(std::begin(kRanges), std::end(kRanges), code,
                                        [](char32_t c, const PartRange& range) { return c < range.first; });
    if (after == std::begin(kRanges))
        return WordPart::None;
    const PartRange& range = *std::prev(after);
    // A code between two ranges falls here.
    if (code > range.last)
        return WordPart::None;
    return range.kind == 2 ? WordPart::Mark : WordPart::Letter;
}
