/*
 * Scans a command-line-like text once, word by word. At each position the table entries are tried
 * in order; the first that matches consumes its keyword and, if it takes a value, the following
 * word or quoted text, and its callback receives the value. A per-entry counter in matches tells
 * each callback how often its entry matched before. An entry without keyword that takes a value
 * matches any word not taken by an earlier entry, which is why only the last entry may lack one.
 */
#include "foundation/keyword_args.h"

#include "foundation/debug_assert.h"

#include <cstring>
#include <vector>

namespace {

inline unsigned code_of(char c) { return static_cast<unsigned char>(c); }
// A blank is any code from 0 to 32, so the end of the text counts as one.
inline bool is_blank_or_end(char c) { return code_of(c) <= 32; }

const char* skip_blanks(const char* p)
{
    while (*p && code_of(*p) <= 32)
        ++p;
    return p;
}

bool has_keyword(const keyword_arg& entry)
{
    return entry.keyword && *entry.keyword;
}

// Compares letter by letter ignoring ASCII case, stopping at the end of the text, then needs a
// blank or the end after the keyword, so "size" does not match "sizes".
bool keyword_matches(const char* p, const char* keyword)
{
    const std::size_t n = std::strlen(keyword);
    for (std::size_t i = 0; i < n; ++i) {
        char a = p[i];
        char b = keyword[i];
        if (a == '\0')
            return false;
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return is_blank_or_end(p[n]);
}

} // namespace

void parse_keyword_args(const char* text, std::span<const keyword_arg> table)
{
    if (table.empty())
        return;
    bool table_ok = true;
    for (std::size_t i = 0; i + 1 < table.size(); ++i)
        table_ok = table_ok && has_keyword(table[i]);
    // Only the last entry may lack a keyword, and only when it takes a value.
    table_ok = table_ok && (has_keyword(table.back()) || table.back().takes_value);
    QV_ASSERT(table_ok);

    if (!text)
        return;
    const char* p = skip_blanks(text);
    std::vector<int> matches(table.size(), 0);

    while (*p) {
        // Keyword phase.
        const keyword_arg* entry = nullptr;
        std::size_t index = 0;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const keyword_arg& e = table[i];
            // An entry without keyword matches any word if it takes a value; since entries are
            // tried in order, it only catches words no keyword took.
            if (has_keyword(e) ? keyword_matches(p, e.keyword) : e.takes_value) {
                entry = &e;
                index = i;
                break;
            }
        }
        if (!entry) {
            // Unmatched word: step to the next blank, then over the blanks.
            while (code_of(*p) > 32)
                ++p;
            p = skip_blanks(p);
            continue;
        }
        // An entry without keyword leaves p at the word, which then becomes its value.
        if (has_keyword(*entry))
            p = skip_blanks(p + std::strlen(entry->keyword));

        // Value phase.
        const char* begin = p;
        // A keyword entry that takes no value keeps begin and end equal, so its callback gets an
        // empty value.
        const char* end = p;
        bool dropped = false;
        if (entry->takes_value && *p == '"') {
            ++p;
            begin = p;
            int quotes = 1;
            for (;;) {
                // Returning here ends the whole parse, so no later word is looked at.
                if (*p == '\0') {
                    return; // the text ends inside a quoted value: it is dropped
                }
                if (*p == '"') {
                    ++quotes;
                    // A quote closes the value only when a blank or the end follows; quotes
                    // includes the opening one, so 2 means none inside: "\"a\"b\" c" closes at the
                    // third quote and is dropped.
                    if (is_blank_or_end(p[1])) {
                        end = p;
                        dropped = quotes != 2;
                        ++p;
                        break;
                    }
                }
                ++p;
            }
        } else if (entry->takes_value) {
            while (code_of(*p) > 32)
                ++p;
            end = p;
        }

        if (!dropped && entry->callback) {
            std::string value(begin, end);
            const int length = static_cast<int>(value.size());
            entry->callback(entry->user, entry->keyword ? entry->keyword : "", std::move(value), length, entry->extra,
                            matches[index]);
        }
        // Dropped values do not count, so matches_before only counts values that reached the
        // callback, or would have for an entry without one.
        if (!dropped)
            ++matches[index];
        p = skip_blanks(p);
    }
}
