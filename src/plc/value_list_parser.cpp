/*
 * Turns a header text and a value-list text into a flat list of VALUESPEC_ITEM objects, with an
 * error code, error text and position for the first problem. NextToken scans one token of a
 * NUL-terminated text, and Next moves the shared cursor_ through it. ParseHeader and
 * ParseValueList then read token_kind_, token_text_ and token_value_. Parse resets the state, runs
 * the header first, and parses the value list only when the header is not a name. Once error_ is
 * set, nothing clears it until the next Parse, so every later Next returns false.
 */
#include "plc/value_list_parser.h"

#include "foundation/numbers_parse.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_letter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool is_ident_start(char ch) { return is_letter(ch) || ch == '_'; }
bool is_ident_char(char ch) { return is_ident_start(ch) || is_digit(ch); }

// Characters that may end a number or an identifier.
bool is_delimiter(char ch)
{
    // '\0' is a delimiter so that a token may end the text, and '"' and '!' end a name or number
    // written right before them.
    switch (ch) {
    case '\0': case '\t': case '\n': case '\r': case ' ': case '!': case '"':
    case ',': case '<': case '=': case '>': case '[': case ']':
        return true;
    default:
        return false;
    }
}

int single_char_kind(char ch)
{
    switch (ch) {
    case '!': return CValueSpecParser::tok_mark;
    case ',': return CValueSpecParser::tok_comma;
    case '<': return CValueSpecParser::tok_less;
    case '=': return CValueSpecParser::tok_equal;
    case '>': return CValueSpecParser::tok_greater;
    case '[': return CValueSpecParser::tok_open;
    case ']': return CValueSpecParser::tok_close;
    default: return -1;
    }
}

// This is the largest 32-bit unsigned value. Integer literals above it, decimal or hexadecimal,
// fail with error 4, while numbers with a point or an exponent have no such limit.
constexpr uint64_t max_integer = 4294967295u;

// Header numbers: 0, or a PLC address from 4096 to 8191.
bool header_number_allowed(double v) { return v == 0.0 || (v >= 4096.0 && v <= 8191.0); }

} // namespace

void CValueSpecParser::BeginText(const char* text)
{
    text_start_ = text;
    line_start_ = text;
    cursor_ = text;
    line_ = 0;
    column_ = 0;
    position_ = 0;
}

void CValueSpecParser::Fail(int code, const std::string& text)
{
    error_ = code;
    error_text_ = text;
}

const char* CValueSpecParser::NextToken(const char* text)
{
    token_text_.clear();
    token_value_ = 0.0;
    token_kind_ = tok_none;
    // A null text is the cursor that the previous token left at the end of the text, so reading
    // past the end keeps giving tok_end instead of failing.
    if (!text) {
        token_kind_ = tok_end;
        error_text_ = "eol";
        return nullptr;
    }
    if (!text_start_)
        BeginText(text);
    error_text_.assign(*text ? 1 : 0, *text);

    const char* p = text;
    while (true) {
        if (*p == ' ' || *p == '\t') {
            ++p;
        } else if (*p == '\n' || *p == '\r') {
            const char first = *p++;
            if ((*p == '\n' || *p == '\r') && *p != first)
                ++p; // CR LF or LF CR counts as one line break
            ++line_;
            line_start_ = p;
            error_text_.clear();
        } else {
            break;
        }
    }
    // Both point at the token's first character, after the skipped blanks. For example, "  =" on
    // the first line gives position 2 and column 2.
    position_ = static_cast<int>(p - text_start_);
    column_ = static_cast<int>(p - line_start_);

    const char ch = *p;
    if (ch == '\0') {
        token_kind_ = tok_end;
        error_text_ = "eol";
        return nullptr;
    }
    if (const int kind = single_char_kind(ch); kind >= 0) {
        token_kind_ = kind;
        token_text_.assign(1, ch);
        error_text_ = token_text_;
        return p + 1;
    }

    if (ch == '"') {
        const char* q = p + 1;
        std::string value;
        while (true) {
            const char c = *q;
            if (c == '\0') {
                Fail(5, std::string(p, q));
                return nullptr;
            }
            if (c == '"')
                break;
            if (c == '\\') {
                switch (q[1]) {
                case '"': value += '"'; break;
                case '\\': value += '\\'; break;
                case 'n':
                case 'r': value += "\\n"; break;
                case 't': value += "\\t"; break;
                default:
                    Fail(1, std::string(q, q[1] ? q + 2 : q + 1));
                    return nullptr;
                }
                q += 2;
                continue;
            }
            value += c;
            ++q;
        }
        token_kind_ = tok_quoted;
        token_text_ = std::move(value);
        error_text_ = token_text_;
        return q + 1;
    }

    // The sign is optional but must be followed by a digit. It stays in token_text_ and is applied
    // to token_value_ at the end, so "-0x10" gives -16.
    if (is_digit(ch) || ch == '+' || ch == '-') {
        const bool negative = ch == '-';
        const char* q = (ch == '+' || ch == '-') ? p + 1 : p;
        if (!is_digit(*q)) {
            Fail(1, std::string(p, q + (*q ? 1 : 0)));
            return nullptr;
        }
        const char* digits = q;
        double value = 0.0;
        if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) {
            q += 2;
            uint64_t v = 0;
            bool overflow = false;
            const char* hexStart = q;
            // Once v passes the limit it is clamped at max_integer + 1, so a long run of hex
            // digits cannot wrap the 64-bit value and still reports as overflow.
            for (int d; (d = hex_digit_value(static_cast<unsigned char>(*q))) >= 0; ++q) {
                v = v * 16 + static_cast<uint64_t>(d);
                if (v > max_integer)
                    overflow = true, v = max_integer + 1;
            }
            // "0x" needs at least one hex digit and then a delimiter: "0x" alone or "0x1G" is
            // error 1. This check runs before the overflow test, so malformed text wins over error
            // 4.
            if (q == hexStart || !is_delimiter(*q)) {
                Fail(1, std::string(p, q + (*q ? 1 : 0)));
                return nullptr;
            }
            if (overflow) {
                Fail(4, std::string(p, q));
                return nullptr;
            }
            value = static_cast<double>(v);
        } else {
            bool point = false;
            bool exponent = false;
            while (is_digit(*q) || *q == '.') {
                if (*q == '.') {
                    if (point) {
                        Fail(1, std::string(p, q + 1));
                        return nullptr;
                    }
                    point = true;
                }
                ++q;
            }
            if (*q == 'e' || *q == 'E') {
                exponent = true;
                ++q;
                if (*q == '+' || *q == '-')
                    ++q;
                if (!is_digit(*q)) {
                    Fail(2, std::string(p, q));
                    return nullptr;
                }
                while (is_digit(*q))
                    ++q;
            }
            // The number must end at a delimiter. For example, "12ab" fails with error 1 and error
            // text "12a".
            if (!is_delimiter(*q)) {
                Fail(1, std::string(p, q + 1));
                return nullptr;
            }
            if (point || exponent) {
                // from_chars reads from the first digit, without the sign, and must use up the
                // whole run. Otherwise the result is error 3.
                const auto r = std::from_chars(digits, q, value, std::chars_format::general);
                if (r.ec != std::errc() || r.ptr != q) {
                    Fail(3, std::string(p, q));
                    return nullptr;
                }
            } else {
                uint64_t v = 0;
                // Plain integers are built digit by digit and fail with error 4 as soon as they
                // pass max_integer, as 4294967296 does. uint64_t leaves room for the last
                // multiply.
                for (const char* d = digits; d != q; ++d) {
                    v = v * 10 + static_cast<uint64_t>(*d - '0');
                    if (v > max_integer) {
                        Fail(4, std::string(p, q));
                        return nullptr;
                    }
                }
                value = static_cast<double>(v);
            }
        }
        token_kind_ = tok_number;
        token_text_.assign(p, q);
        token_value_ = negative ? -value : value;
        error_text_ = token_text_;
        return q;
    }

    // Names start with a letter or underscore and go on with letters, digits and underscores. Like
    // numbers they must end at a delimiter, so "a.b" is error 1 with text "a.".
    if (is_ident_start(ch)) {
        const char* q = p + 1;
        while (is_ident_char(*q))
            ++q;
        if (!is_delimiter(*q)) {
            Fail(1, std::string(p, q + 1));
            return nullptr;
        }
        token_kind_ = tok_ident;
        token_text_.assign(p, q);
        error_text_ = token_text_;
        return q;
    }

    Fail(1, std::string(1, ch));
    return nullptr;
}

// At the end of the text cursor_ becomes null, which keeps later calls at tok_end. The result is
// true at the end and false only once error_ is set.
bool CValueSpecParser::Next()
{
    cursor_ = NextToken(cursor_);
    return error_ == 0;
}

VALUESPEC_ITEM& CValueSpecParser::AddItem()
{
    items_.push_back(std::make_unique<VALUESPEC_ITEM>());
    return *items_.back();
}

// Tokens of one character, and the end with its empty token text, report error 1; longer names,
// numbers and texts report error 7.
void CValueSpecParser::FailUnexpected()
{
    const std::string text = token_kind_ == tok_end ? std::string("eol") : token_text_;
    Fail(token_text_.size() < 2 ? 1 : 7, text);
}

// An empty or null header, or one of only blanks, still adds one empty item, so after success item
// 0 is always the header item. A number header must be 0 or lie in 4096..8191 (error 8), and the
// value list is still parsed after it. A name header such as "Speed, [W]" gives flags
// flag_name|flag_write (10) and text "Speed". It then adds a flag_raw_values item with the whole
// value text and sets done, so the values are never tokenized. Tokenizer errors here are reported
// as code 6 and keep their error text.
bool CValueSpecParser::ParseHeader(const char* header, const char* values, bool& done)
{
    done = false;
    if (!header || !*header) {
        AddItem();
        return true;
    }
    BeginText(header);
    VALUESPEC_ITEM item;
    // Every tokenizer error in the header reports as error 6.
    if (!Next()) {
        error_ = 6;
        return false;
    }
    switch (token_kind_) {
    case tok_end:
        AddItem();
        return true;
    case tok_ident:
    case tok_quoted:
        item.flags = VALUESPEC_ITEM::flag_name;
        item.text = token_text_;
        break;
    case tok_number:
        if (!header_number_allowed(token_value_)) {
            Fail(8, token_text_);
            return false;
        }
        item.flags = VALUESPEC_ITEM::flag_number;
        item.first = token_value_;
        item.second = token_value_;
        break;
    default:
        Fail(6, token_text_);
        return false;
    }

    if (!Next()) {
        error_ = 6;
        return false;
    }
    if (token_kind_ != tok_end) {
        if (token_kind_ != tok_comma) {
            Fail(10, token_text_);
            return false;
        }
        if (!Next()) {
            error_ = 6;
            return false;
        }
        if (token_kind_ != tok_open) {
            Fail(11, token_text_);
            return false;
        }
        if (!Next()) {
            error_ = 6;
            return false;
        }
        // The access mark is case-sensitive: only upper-case W or R passes, and only W sets
        // flag_write.
        if (token_kind_ != tok_ident || (token_text_ != "W" && token_text_ != "R")) {
            Fail(9, token_text_);
            return false;
        }
        if (token_text_ == "W")
            item.flags |= VALUESPEC_ITEM::flag_write;
        if (!Next()) {
            error_ = 6;
            return false;
        }
        if (token_kind_ != tok_close) {
            Fail(12, token_text_);
            return false;
        }
        // Nothing may follow the access mark.
        if (!Next()) {
            error_ = 6;
            return false;
        }
        if (token_kind_ != tok_end) {
            Fail(10, token_text_);
            return false;
        }
    }

    const bool named = (item.flags & VALUESPEC_ITEM::flag_name) != 0;
    AddItem() = std::move(item);
    if (named) {
        VALUESPEC_ITEM& raw = AddItem();
        raw.flags = VALUESPEC_ITEM::flag_raw_values;
        raw.text = values ? values : "";
        done = true;
    }
    return true;
}

// Starts with a name or quoted text as the current token. It needs "=" (error 5) and then a number
// (error 7). For example, "Low=0" adds an item with text "Low", first and second 0 and flags 0.
bool CValueSpecParser::ReadNamedEntry()
{
    std::string name = token_text_;
    if (!Next())
        return false;
    if (token_kind_ != tok_equal) {
        Fail(5, "=");
        return false;
    }
    if (!Next())
        return false;
    if (token_kind_ != tok_number) {
        Fail(7, token_kind_ == tok_end ? std::string("eol") : token_text_);
        return false;
    }
    VALUESPEC_ITEM& item = AddItem();
    item.text = std::move(name);
    item.first = token_value_;
    item.second = token_value_;
    return true;
}

// Reads ranges "<low,high>" and groups "[...]" separated by commas. haveGroup says a range or
// group has been read, afterComma says a comma came just before, and markSeen allows one "!" entry
// in the whole list. Range bounds are stored as given, with no order check.
void CValueSpecParser::ParseValueList()
{
    bool haveGroup = false;
    bool afterComma = false;
    bool markSeen = false;
    if (!Next())
        return;
    if (token_kind_ == tok_comma) {
        Fail(1, "','");
        return;
    }
    const auto expect_value = [this](int kind) {
        if (token_kind_ == kind)
            return true;
        Fail(7, token_kind_ == tok_end ? std::string("eol") : token_text_);
        return false;
    };
    while (true) {
        switch (token_kind_) {
        case tok_end:
            return;
        case tok_less: {
            if (haveGroup && !afterComma) {
                Fail(5, "','");
                return;
            }
            if (!Next() || !expect_value(tok_number))
                return;
            const double low = token_value_;
            if (!Next())
                return;
            if (token_kind_ != tok_comma) {
                Fail(5, ",");
                return;
            }
            if (!Next() || !expect_value(tok_number))
                return;
            const double high = token_value_;
            if (!Next())
                return;
            if (token_kind_ != tok_greater) {
                Fail(5, ">");
                return;
            }
            VALUESPEC_ITEM& item = AddItem();
            item.first = low;
            item.second = high;
            break;
        }
        case tok_open: {
            if (!Next())
                return;
            bool first = true;
            while (true) {
                // Only a group's first entry may carry "!", and only once per list. A "!" in a
                // later position, or a second one, fails. The marked item stores just the name
                // with flag_marked and no value.
                if (first && token_kind_ == tok_mark) {
                    if (markSeen) {
                        FailUnexpected();
                        return;
                    }
                    markSeen = true;
                    if (!Next())
                        return;
                    if (token_kind_ != tok_ident && token_kind_ != tok_quoted) {
                        Fail(7, token_kind_ == tok_end ? std::string("eol") : token_text_);
                        return;
                    }
                    VALUESPEC_ITEM& item = AddItem();
                    item.text = token_text_;
                    item.flags = VALUESPEC_ITEM::flag_marked;
                } else if (token_kind_ == tok_ident || token_kind_ == tok_quoted) {
                    if (!ReadNamedEntry())
                        return;
                } else {
                    Fail(7, token_kind_ == tok_end ? std::string("eol") : token_text_);
                    return;
                }
                if (!Next())
                    return;
                if (token_kind_ == tok_close)
                    break;
                if (token_kind_ != tok_comma) {
                    Fail(5, "]");
                    return;
                }
                if (!Next())
                    return;
                first = false;
            }
            break;
        }
        // A comma must follow a range or group and be followed by "<" or "[". A trailing comma as
        // in "<0,1>," is error 5. continue skips the reset below, so afterComma stays true for the
        // next group.
        case tok_comma:
            if (!haveGroup || afterComma) {
                FailUnexpected();
                return;
            }
            if (!Next())
                return;
            if (token_kind_ != tok_less && token_kind_ != tok_open) {
                Fail(5, "'<','['");
                return;
            }
            afterComma = true;
            continue;
        default:
            FailUnexpected();
            return;
        }
        haveGroup = true;
        afterComma = false;
        if (!Next())
            return;
    }
}

// The returned pointer is to error_, which reads 0 after success and lives as long as the parser.
// After a value-list failure, line, column and position count from the start of the value text,
// not the header.
int* CValueSpecParser::Parse(const char* values, const char* header)
{
    items_.clear();
    line_ = 0;
    column_ = 0;
    position_ = 0;
    error_ = 0;
    error_text_.clear();

    bool done = false;
    if (ParseHeader(header, values, done) && !done && values && *values) {
        BeginText(values);
        ParseValueList();
    }
    // The texts belong to the caller; forget them.
    text_start_ = nullptr;
    line_start_ = nullptr;
    cursor_ = nullptr;
    return &error_;
}
