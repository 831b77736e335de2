/*
 * Parses memory-item texts into an area, a type, a node, an address, a count and, for writes, the
 * raw value bytes. Parse takes the long form: semicolon-separated tokens starting with mem and an
 * access word, then the area and type, the node and address the area row asks for, and a count or
 * value. ParseShort takes a compact form made of an access letter, an area letter and bracketed
 * fields. Both start from BeginParse, leave their results in members read by GetAddress, GetArea
 * and GetValueData, and end with a range check against the area row. FormatValues turns raw bytes
 * of the parsed type back into value text.
 */
#include "plc/mem_item_parser.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "foundation/debug_assert.h"
#include "foundation/numbers.h"
#include "plc/addr_space.h"

namespace {

// Largest count a long-form read accepts; a count of 0 keeps the default of 1.
constexpr int max_read_count = 512;
// The value buffer grows in whole multiples of this many bytes.
constexpr std::size_t value_chunk = 256;
// Longest hex value handed to the number reader; longer values are cut to this length.
constexpr std::size_t max_hex_value_chars = 30;

// Characters the tokenizer keeps: everything above the blank and below 0x80.
bool kept_char(unsigned char ch) { return ch > ' ' && ch < 0x80; }

char lower_ascii(unsigned char ch)
{
    return static_cast<char>((ch >= 'A' && ch <= 'Z') ? ch - 'A' + 'a' : ch);
}

bool starts_with(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// An unsigned 32-bit number that fills the text exactly: decimal, or hexadecimal
// after "0x" or "x". An empty text, a prefix alone or an overflow fails.
bool read_token_number(std::string_view text, uint32_t& value)
{
    // For example 0x1a and x1a both give 26, while 0x on its own fails.
    unsigned base = 10;
    if (starts_with(text, "0x"))
        text.remove_prefix(2), base = 16;
    else if (starts_with(text, "x"))
        text.remove_prefix(1), base = 16;
    if (text.empty())
        return false;
    // The bounded parser reads a 0-terminated text; copy the (short) field.
    char field[16];
    // A text of 16 or more characters is cut to its digits after the leading zeros, so 19 zeros
    // followed by 7 reads as 7; 16 or more significant characters still fail.
    if (text.size() >= sizeof(field)) {
        // Longer than any 32-bit number unless it has leading zeros.
        const std::size_t zeros = text.find_first_not_of('0');
        if (zeros == std::string_view::npos) {
            value = 0;
            return true;
        }
        text.remove_prefix(zeros);
        if (text.size() >= sizeof(field))
            return false;
    }
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = 0;
    uint32_t v = 0;
    int count = 0;
    // The number of characters read must equal the field length, so trailing characters make the
    // read fail instead of giving a partial number.
    const int result = parse_uint_base(static_cast<int>(base), field, v, nullptr, &count);
    if (result < 0 || static_cast<std::size_t>(count) != text.size())
        return false;
    value = v;
    return true;
}

// Node numbers above 31 are field-network addresses: low five bits all ones and 512 to 8191.
bool node_in_range(uint32_t node)
{
    // For example 543 passes, while 544 and 63 fail.
    if (node <= 31)
        return true;
    return (node & 0x1Fu) == 0x1Fu && node >= 512 && node <= 8191;
}

struct short_area {
    char letter;
    int area;
    int type;
};

// Area letters of the short form with the area and type they start from; ParseShort may move b and
// w on to a neighbouring area depending on the offset.
constexpr short_area short_areas[] = {
    {'b', mem_area_sys_x, memitem_type_bit},
    {'f', mem_area_sys_l, memitem_type_float},
    {'l', mem_area_sys_l, memitem_type_longword},
    {'s', mem_area_stack, memitem_type_word},
    {'w', mem_area_sys_i, memitem_type_word},
};

} // namespace

CMemItemParser::CMemItemParser()
{
    // Reserved once here; Reset clears the tokens but the vector keeps its capacity.
    token_starts_.reserve(64);
    Reset();
}

void CMemItemParser::Reset()
{
    state_ = 0;
    // Areas whose row has only 2 tokens read no node token and keep this default.
    node_ = 31;
    area_ = mem_area_none;
    type_ = 0;
    address_ = 0;
    element_offset_ = 0;
    bit_ = 0;
    access_ = 0;
    // One element, unless a count or a value list changes it.
    count_ = 1;
    element_size_ = 0;
    big_endian_ = 0;
    order_correction_ = 0;
    token_text_.clear();
    token_starts_.clear();
    tokens_used_ = 0;
    value_count_ = 0;
    value_text_.clear();
}

void CMemItemParser::SetBigEndian(int bigEndian) { big_endian_ = bigEndian; }

// A parse starts from the reset values but keeps the byte order the caller chose.
void CMemItemParser::BeginParse()
{
    const int bigEndian = big_endian_;
    Reset();
    big_endian_ = bigEndian;
}

// Each token in token_text_ ends with a 0 byte, so it runs from its start up to the byte before
// the next start. For mem;read the buffer holds mem, 0, read, 0 with starts 0 and 4, which gives
// [0,3) and [4,8).
std::string_view CMemItemParser::Token(std::size_t i) const
{
    const uint32_t start = token_starts_[i];
    const uint32_t end = (i + 1 < token_starts_.size())
                             ? token_starts_[i + 1] - 1
                             : static_cast<uint32_t>(token_text_.size() - 1);
    return std::string_view(token_text_).substr(start, end - start);
}

int CMemItemParser::Tokenize(const char* text)
{
    if (!text || !*text)
        return memitem_err_no_text;
    // Token offsets are 32-bit, so a text of that length or more is refused.
    if (std::strlen(text) >= UINT32_MAX)
        return memitem_err_many_tokens;
    bool open = false;
    for (const char* p = text; *p; ++p) {
        const auto ch = static_cast<unsigned char>(*p);
        // Blanks, control characters and bytes from 0x80 up are dropped, so me m reads as mem.
        if (!kept_char(ch))
            continue;
        if (ch == ';') {
            // A semicolon with no token before it, as a leading one or the second of two in a row,
            // is an error.
            if (!open)
                return memitem_err_empty_token;
            token_text_.push_back('\0');
            open = false;
            continue;
        }
        if (!open) {
            token_starts_.push_back(static_cast<uint32_t>(token_text_.size()));
            open = true;
        }
        token_text_.push_back(lower_ascii(ch));
    }
    // A last token without a closing semicolon is terminated here.
    if (open)
        token_text_.push_back('\0');
    if (token_starts_.empty())
        return memitem_err_empty_token;
    return memitem_ok;
}

int CMemItemParser::Parse(int check, const char* text)
{
    BeginParse();
    if (const int err = Tokenize(text))
        return err;
    // At least mem, the access word and one more token are needed.
    if (token_starts_.size() <= 2)
        return memitem_err_few_tokens;
    if (Token(0) != "mem")
        return memitem_err_not_mem;
    const std::string_view access = Token(1);
    if (access == "read")
        access_ = 1;
    else if (access == "write")
        access_ = 2;
    else if (access == "check")
        access_ = 3;
    else
        return memitem_err_access;
    tokens_used_ = 2;

    // On success tokens_used_ points past the area, type, node and address tokens.
    if (const int err = ParseAreaAndType(check))
        return err;

    // At most one token may follow: the value of a write, the count of a read, or an ignored token
    // of a check.
    const std::size_t extra = TokensLeft();
    if (extra > 1)
        return memitem_err_many_tokens;
    if (access_ == 2) {
        if (extra == 0)
            return memitem_err_no_value;
        const std::string_view value = Token(tokens_used_++);
        value_text_.assign(value);
        if (const int err = ParseValues(value))
            return err;
    } else if (access_ == 1 && extra == 1) {
        const std::string_view token = Token(tokens_used_);
        uint32_t n = 0;
        // count:0 is accepted and keeps the count at 1, while count:513 is refused.
        if (!starts_with(token, "count:") || !read_token_number(token.substr(6), n) ||
            n > max_read_count)
            return memitem_err_extra_token;
        if (n != 0)
            count_ = static_cast<int>(n);
        ++tokens_used_;
    } else if (extra == 1) {
        ++tokens_used_; // a check item's extra token is accepted and ignored
    }

    // Second range check, which now covers the count or the number of values as well.
    if (!RangeCheck(true))
        return memitem_err_range;
    // State 3 marks a finished long-form parse; ParseShort sets 2 and ParseAreaAndType sets 1.
    state_ = 3;
    if (!QV_ASSERT(count_ != 0))
        return memitem_err_count_zero;
    return memitem_ok;
}

int CMemItemParser::ParseAreaAndType(int check)
{
    if (TokensLeft() == 0)
        return memitem_err_no_text;
    const std::string_view name = Token(tokens_used_);
    int area = mem_area_none;
    // Exact-name linear search; the end row's null name is never compared because the loop stops
    // before it.
    for (int i = 0; i < mem_area_none; ++i) {
        if (name == mem_area_table[i].name) {
            area = i;
            break;
        }
    }
    if (area == mem_area_none)
        return memitem_err_area;
    const mem_area_row& row = mem_area_table[area];
    // row.tokens includes the area token, so an abs item needs area, type, node and address tokens
    // still left.
    if (TokensLeft() < static_cast<std::size_t>(row.tokens))
        return memitem_err_few_tokens;
    area_ = area;
    ++tokens_used_;

    if (const int err = ParseTypeToken(Token(tokens_used_++)))
        return err;

    // Rows with 3 or 4 tokens carry a node; 2-token rows such as sys_netm do not.
    if (row.tokens > 2) {
        if (const int err = ParseNode(Token(tokens_used_++)))
            return err;
    }

    // This test relies on the table order, where indexes 0 to 3 are the 4-token rows; the
    // assertion reports a table that breaks it.
    if (area <= mem_area_sys_ebio) { // kvcom, abs, user and sys_ebio take an address
        if (!QV_ASSERT(row.tokens >= 4))
            return memitem_err_few_tokens;
        uint32_t address = 0;
        if (!read_token_number(Token(tokens_used_++), address))
            return memitem_err_address;
        address_ = address;
        if (area == mem_area_abs) {
            addr_space_region region;
            // For abs the address must fall in a region addr_space_find_region knows; with check
            // equal to 1, some regions are refused as well, by their data flag and base.
            if (!addr_space_find_region(address, &region, addr_space_cpu_bd, -1, nullptr))
                return memitem_err_range;
            if (check == 1) {
                if (region.data != 1) {
                    if (region.base != 0x95000000u && region.base != 0x97000000u &&
                        region.base != 0x97010000u)
                        return memitem_err_range;
                } else if (region.base == 0x01000000u || region.base == 0x02000000u ||
                           region.base == 0x03000000u || region.base == 0x04000000u) {
                    return memitem_err_range;
                }
            }
        }
    }

    // These areas refuse low element offsets: in sys_netd, word[10] is offset 20, which is below
    // 64, so it fails.
    if ((area == mem_area_sys_netm && element_offset_ < 8) ||
        (area == mem_area_sys_netd && element_offset_ < 64) ||
        (area == mem_area_perex && element_offset_ < 2))
        return memitem_err_range;

    // Address-only check; the count is tested later, once Parse knows it.
    if (!RangeCheck(false))
        return memitem_err_range;
    state_ = 1;
    return memitem_ok;
}

int CMemItemParser::ParseTypeToken(std::string_view token)
{
    // The token must start with a type word; the rest may be an index in brackets, then a bit
    // selector after a question mark.
    static constexpr int order[] = {memitem_type_bit,     memitem_type_byte,
                                    memitem_type_word,    memitem_type_int,
                                    memitem_type_longword, memitem_type_longint,
                                    memitem_type_float,   memitem_type_string};
    int type = 0;
    for (int code : order) {
        if (starts_with(token, memitem_type_name(code))) {
            type = code;
            break;
        }
    }
    if (type == 0)
        return memitem_err_type;
    type_ = type;
    element_size_ = memitem_type_size(type);
    // type_ and element_size_ are set before this test, so a refused type still leaves them
    // filled.
    if ((mem_area_table[area_].types & (1u << type)) == 0)
        return memitem_err_type_in_area;
    token.remove_prefix(std::strlen(memitem_type_name(type)));

    if (!token.empty() && token.front() == '[') {
        const std::size_t close = token.find(']');
        if (close == std::string_view::npos)
            return memitem_err_index_open;
        if (close == 1)
            return memitem_err_empty_index;
        uint32_t index = 0;
        if (!read_token_number(token.substr(1, close - 1), index))
            return memitem_err_type_token;
        // A bit index counts bits from the area start: bit[19] is byte offset 2, bit 3.
        if (type == memitem_type_bit) {
            element_offset_ = index / 8;
            bit_ = static_cast<uint8_t>(index % 8);
        } else if (type == memitem_type_string) {
            return memitem_err_string_index;
        } else {
            // Other indexes count elements: word[10] is byte offset 20, computed in 64 bits so
            // that a large index cannot wrap.
            element_offset_ = uint64_t{index} * static_cast<uint64_t>(element_size_);
        }
        token.remove_prefix(close + 1);
    }

    // A ?n suffix turns a byte, word or longword into a single bit of it. word?10 becomes a bit
    // item one byte further on, at bit 2, with an order correction of -1. On a big-endian target
    // FullAddress adds that correction, which brings the offset back to the word's first byte.
    if (!token.empty() && token.front() == '?') {
        uint32_t bit = 0;
        if (!read_token_number(token.substr(1), bit))
            return memitem_err_type_token;
        static constexpr int word_correction[] = {1, -1};
        static constexpr int long_correction[] = {3, 1, -1, -3};
        switch (type) {
        case memitem_type_byte:
            if (bit > 7)
                return memitem_err_bit_number;
            break;
        case memitem_type_word:
            if (bit > 15)
                return memitem_err_bit_number;
            order_correction_ = word_correction[bit / 8];
            break;
        case memitem_type_longword:
            if (bit > 31)
                return memitem_err_bit_number;
            order_correction_ = long_correction[bit / 8];
            break;
        default:
            return memitem_err_bit_type;
        }
        // From here on the item is a single bit of size 1, and the selector has used up the rest
        // of the token.
        type_ = memitem_type_bit;
        element_size_ = 1;
        element_offset_ += bit / 8;
        bit_ = static_cast<uint8_t>(bit % 8);
        token = {};
    }

    if (!token.empty())
        return memitem_err_type_token;
    return memitem_ok;
}

int CMemItemParser::ParseNode(std::string_view text)
{
    uint32_t node = 0;
    if (!read_token_number(text, node))
        return memitem_err_node;
    if (!node_in_range(node))
        return memitem_err_node_range;
    node_ = static_cast<int>(node);
    return memitem_ok;
}

uint64_t CMemItemParser::FullAddress() const
{
    const mem_area_row* row = mem_area_by_index(area_);
    // Area base plus the address token plus the element offset; for sys_d, whose base is 0x80,
    // word[3] gives 0x80 + 0 + 6 = 0x86.
    uint64_t a = (row ? row->lowest : 0u) + uint64_t{address_} + element_offset_;
    // The correction is applied only when big-endian is set; adding the 64-bit two's-complement
    // form of a negative correction subtracts it.
    if (big_endian_)
        a += static_cast<uint64_t>(static_cast<int64_t>(order_correction_));
    return a;
}

// After a successful parse, RangeCheck has kept the address within the row's 32-bit range, so the
// cast loses nothing.
uint32_t CMemItemParser::GetAddress() const { return static_cast<uint32_t>(FullAddress()); }

// Before any parse area_ is mem_area_none, so the assertion reports it and the lookup gives null.
const mem_area_row* CMemItemParser::GetArea() const
{
    QV_ASSERT(area_ >= 0 && area_ < mem_area_none);
    return mem_area_by_index(area_);
}

bool CMemItemParser::RangeCheck(bool withCount) const
{
    const mem_area_row* row = mem_area_by_index(area_);
    if (!row)
        return false;
    const uint64_t a = FullAddress();
    if (a < row->lowest || a > row->highest)
        return false;
    // With no count wanted, a count of 0 or a type of size 0, only the first address is tested.
    if (!withCount || count_ == 0 || element_size_ == 0)
        return true;
    const uint64_t count = static_cast<uint64_t>(count_);
    // Bits: the last bit's byte must not pass highest; starting at bit 5, 4 bits reach (5 + 4 - 1)
    // / 8 = 1 byte further.
    if (type_ == memitem_type_bit)
        return a + (bit_ + count - 1) / 8 <= row->highest;
    // Other types: the byte after the last one may be at most highest + 1; in sys_d, whose highest
    // is 0xFF, one word at 0xFE fits but two do not.
    return a + count * static_cast<uint64_t>(element_size_) <= uint64_t{row->highest} + 1;
}

const void* CMemItemParser::GetValueData() const
{
    // A string write hands out its kept value text, not the value buffer.
    if (type_ == memitem_type_string)
        return value_text_.c_str();
    return values_.data();
}

int CMemItemParser::SetAccess(int access)
{
    // Access can be set while none is chosen or when the new one matches; a different access is
    // refused and reported.
    if (access_ == 0 || access_ == access) {
        access_ = access;
        return 1;
    }
    QV_ASSERT(access_ == access);
    return 0;
}

int CMemItemParser::ParseValues(std::string_view text)
{
    value_count_ = 0;
    if (text.empty())
        return memitem_err_no_text;
    if (element_size_ == 0)
        return memitem_err_type;

    // A list is values each followed by #, opened by ## and closed by a second # after the last
    // value, as in ##1#2#3##; any other text is a single value.
    const bool list = text.size() > 4 && starts_with(text, "##") &&
                      text.substr(text.size() - 2) == "##";
    std::size_t capacity = 1;
    std::size_t pos = 0;
    if (list) {
        // Each listed value takes at least one character and a #, so ##1#2#3##, with 9 characters,
        // allows at most (9 - 2) / 2 = 3 values.
        capacity = (text.size() - 2) / 2;
        pos = 2;
    }
    const std::size_t esize = static_cast<std::size_t>(element_size_);
    // Rounded up to whole chunks with 3 spare bytes, so 3 words need (6 + 3 + 255) / 256 * 256 =
    // 256 bytes; the buffer never shrinks.
    const std::size_t bytes = (capacity * esize + 3 + value_chunk - 1) / value_chunk * value_chunk;
    if (values_.size() < bytes)
        values_.resize(bytes);

    std::size_t n = 0;
    while (true) {
        // Reaching the capacity bound with the list still open means a malformed list.
        if (n >= capacity)
            return memitem_err_value;
        std::size_t consumed = 0;
        if (const int err = ParseOneValue(text.substr(pos), list, consumed, &values_[n * esize]))
            return err;
        ++n;
        pos += consumed;
        if (!list)
            break;
        // A value in a list is followed by "#"; "##" at the very end closes it.
        if (pos >= text.size() || text[pos] != '#')
            return memitem_err_value;
        ++pos;
        // For ##1#2##, after 2 and its # the position points at the last character, a #, and the
        // list closes.
        if (pos + 1 == text.size() && text[pos] == '#')
            break;
        if (pos >= text.size())
            return memitem_err_value;
    }
    value_count_ = static_cast<int>(n);
    // The value count becomes the item count, so the final range check covers every value written.
    count_ = value_count_;
    return memitem_ok;
}

int CMemItemParser::ParseOneValue(std::string_view text, bool listMode, std::size_t& consumed,
                                  uint8_t* dest) const
{
    // A list value ends at its "#"; the reader gets a 0-terminated copy of it alone.
    const std::string_view own = listMode ? text.substr(0, text.find('#')) : text;

    // "x1f" stands for "0x1f"; the copy keeps at most 30 characters of the value.
    char field[max_hex_value_chars + 2];
    std::string copy;
    const char* source = nullptr;
    std::size_t added = 0;
    // An x followed by a hex digit gets a 0 put in front, so x1f is read as 0x1f; added later
    // takes that extra character off the consumed count.
    if (own.size() >= 2 && own[0] == 'x' && hex_digit_value(static_cast<unsigned char>(own[1])) >= 0) {
        const std::size_t n = std::min(own.size(), max_hex_value_chars);
        field[0] = '0';
        std::memcpy(field + 1, own.data(), n);
        field[n + 1] = 0;
        source = field;
        added = 1;
    } else {
        copy.assign(own);
        source = copy.c_str();
    }

    // The decimal comma is decided per value.
    const bool isFloat = type_ == memitem_type_float;
    // For a float item a comma in the value is taken as its decimal point, so 1,5 gives 1.5;
    // integer types never use it.
    const bool comma = isFloat && own.find(',') != std::string_view::npos;
    parsed_number num;
    parse_general_number(num, source, isFloat ? kNumberAny : kNumberIntegers, 0, comma);
    const std::size_t end = static_cast<std::size_t>(num.end_index);
    // If nothing was read beyond the added 0, there is no number.
    if (end <= added)
        return memitem_err_value;
    consumed = end - added;
    // A single value must use its whole text, so 12a fails; a list value may stop early, and the
    // caller then checks for its #.
    if (!listMode && consumed != text.size())
        return memitem_err_value;

    int64_t v = 0;
    double d = 0.0;
    bool haveDouble = false;
    if (num.float_valid) {
        d = num.double_value;
        // Zero, or a magnitude from the smallest normal to the largest float:
        // a value below the normal range would lose its precision or turn to 0.
        const double magnitude = std::fabs(d);
        // A NaN fails the first test as well, because every comparison with NaN is false.
        if (!(magnitude <= static_cast<double>(FLT_MAX)) ||
            (magnitude != 0.0 && magnitude < static_cast<double>(FLT_MIN)))
            return memitem_err_value;
        haveDouble = true;
    } else if (num.unsigned_valid) {
        if (num.unsigned_value > UINT32_MAX)
            return memitem_err_value;
        v = static_cast<int64_t>(num.unsigned_value);
    } else if (num.signed_valid) {
        if (num.signed_value < INT32_MIN || num.signed_value > INT32_MAX)
            return memitem_err_value;
        v = num.signed_value;
    } else {
        return memitem_err_value;
    }

    uint32_t raw = 0;
    if (isFloat) {
        // A float item also takes integer text, which is converted to float.
        const float f = haveDouble ? static_cast<float>(d) : static_cast<float>(v);
        std::memcpy(&raw, &f, sizeof(raw));
    } else {
        if (haveDouble)
            return memitem_err_value; // integer types take integers only
        int64_t lo = 0;
        int64_t hi = UINT32_MAX;
        switch (type_) {
        case memitem_type_bit: hi = 1; break;
        case memitem_type_byte: hi = 255; break;
        case memitem_type_word: hi = 65535; break;
        case memitem_type_int: lo = -32768, hi = 32767; break;
        // Longword and longint accept values from INT32_MIN to UINT32_MAX, so -1 is stored as the
        // bytes FF FF FF FF.
        default: lo = INT32_MIN; break;
        }
        if (v < lo || v > hi)
            return memitem_err_value_range;
        raw = static_cast<uint32_t>(v);
    }
    // Bytes are stored low byte first whatever big_endian_ is, so 0x1234 as a word gives 34 then
    // 12.
    for (int i = 0; i < element_size_; ++i)
        dest[i] = static_cast<uint8_t>(raw >> (8 * i));
    return memitem_ok;
}

int CMemItemParser::ParseShort(const char* text)
{
    BeginParse();
    if (!text)
        return memitem_err_no_text;

    // Kept characters, lower-cased.
    std::string s;
    for (const char* p = text; *p; ++p) {
        const auto ch = static_cast<unsigned char>(*p);
        if (kept_char(ch))
            s.push_back(lower_ascii(ch));
    }
    if (s.empty())
        return memitem_err_empty_token;

    // The first letter gives the access, r for read and s for write; the short form has no check
    // access.
    if (s[0] == 'r')
        access_ = 1;
    else if (s[0] == 's')
        access_ = 2;
    else
        return memitem_err_access;
    if (s.size() < 2)
        return memitem_err_few_tokens;
    const short_area* sa = nullptr;
    for (const short_area& a : short_areas) {
        if (a.letter == s[1])
            sa = &a;
    }
    if (!sa)
        return memitem_err_area;

    // Bracketed fields: node, address, and for a read an optional count.
    std::string_view rest = std::string_view(s).substr(2);
    std::string_view fields[3];
    int nfields = 0;
    // The node and address brackets are always required, and a read may add a third bracket for
    // its count. A write's value follows the second bracket with no brackets around it.
    while (nfields < 2 || (access_ == 1 && nfields < 3 && !rest.empty())) {
        if (rest.empty())
            return memitem_err_few_tokens;
        if (rest.front() != '[')
            return nfields == 2 ? memitem_err_value : memitem_err_index_open;
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return memitem_err_index_open;
        fields[nfields++] = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
    }
    std::string_view value;
    if (access_ == 1) {
        if (!rest.empty())
            return memitem_err_many_tokens;
    } else {
        if (rest.empty())
            return memitem_err_no_value;
        value = rest;
    }

    if (const int err = ParseNode(fields[0]))
        return err;
    uint32_t index = 0;
    if (!read_token_number(fields[1], index))
        return memitem_err_type_token;

    int area = sa->area;
    type_ = sa->type;
    element_size_ = memitem_type_size(type_);
    uint64_t offset = 0;
    // The index is converted as in the long form: for a bit, to a byte offset and a bit within
    // that byte.
    if (type_ == memitem_type_bit) {
        offset = index / 8;
        bit_ = static_cast<uint8_t>(index % 8);
    } else {
        offset = uint64_t{index} * static_cast<uint64_t>(element_size_);
    }
    // The x and i ranges run on into neighbouring areas: for b, bit index 100 is offset 12, which
    // is 8 or more, so it becomes sys_m at offset 4, bit 4.
    if (area == mem_area_sys_x) {
        if (offset >= 24)
            offset -= 24, area = mem_area_sys_b;
        else if (offset >= 8)
            offset -= 8, area = mem_area_sys_m;
        else if (offset >= 4)
            offset -= 4, area = mem_area_sys_y;
    } else if (area == mem_area_sys_i) {
        // For w, word index 70 is offset 140, which is 128 or more, so it becomes sys_d at offset
        // 12.
        if (offset >= 256)
            offset -= 256, area = mem_area_sys_w;
        else if (offset >= 128)
            offset -= 128, area = mem_area_sys_d;
        else if (offset >= 64)
            offset -= 64, area = mem_area_sys_o;
    }
    area_ = area;
    element_offset_ = offset;

    if (access_ == 1) {
        if (nfields == 3) {
            uint32_t count = 0;
            // Unlike the long form, this count has no 512 limit, only INT_MAX and the range check.
            if (!read_token_number(fields[2], count) || count > INT_MAX)
                return memitem_err_extra_token;
            count_ = static_cast<int>(count);
        }
    } else {
        value_text_.assign(value);
        if (const int err = ParseValues(value))
            return err;
    }

    if (!RangeCheck(true))
        return memitem_err_range;
    // State 2 marks a short-form parse.
    state_ = 2;
    // A read with count 0 passes the range check, which then tests only the address, but is
    // refused here.
    if (count_ == 0)
        return memitem_err_count_zero;
    return memitem_ok;
}

int CMemItemParser::FormatValues(const void* data, char* out, unsigned length) const
{
    const int count = count_;
    // count_ comes from the parse: either the read count or the number of parsed values.
    if (!QV_ASSERT(count > 0) || !data || !out)
        return 0;
    if (!QV_ASSERT(type_ != memitem_type_string || count == 1))
        return 0;
    // Room the caller is expected to give: 3 characters per byte of each value,
    // plus the list separators.
    const uint64_t expected = uint64_t{3} * static_cast<uint64_t>(std::max(element_size_, 1)) *
                                  static_cast<uint64_t>(count) +
                              (count > 1 ? static_cast<uint64_t>(count) + 3 : 0);
    QV_ASSERT(length >= expected);

    const auto* bytes = static_cast<const uint8_t*>(data);
    std::string text;
    const bool list = count > 1;
    if (list)
        text += "##";
    char field[48];
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = bytes + static_cast<std::size_t>(i) * static_cast<std::size_t>(element_size_);
        // Bits are packed from the selected bit on; other values take element-size bytes.
        uint32_t raw = 0;
        if (type_ != memitem_type_bit) {
            for (int b = 0; b < element_size_; ++b)
                raw |= uint32_t{p[b]} << (8 * b);
        }
        int n = 0;
        switch (type_) {
        case memitem_type_bit: {
            // Bit values are taken from one packed run: value i is bit bit_ + i counted from the
            // first byte, so with bit_ 6 the third value is bit 0 of byte 1.
            const uint64_t bitIndex = uint64_t{bit_} + static_cast<uint64_t>(i);
            field[0] = ((bytes[bitIndex / 8] >> (bitIndex % 8)) & 1u) ? '1' : '0';
            n = 1;
            break;
        }
        case memitem_type_byte:
        case memitem_type_word:
        case memitem_type_longword:
            n = format_uint_upper(field, 10, raw, 10, false);
            break;
        case memitem_type_int:
        case memitem_type_longint: {
            // Sign-extend the element to 32 bits.
            if (element_size_ == 2)
                raw = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(raw)));
            n = format_int_upper(field, 11, static_cast<int32_t>(raw), 10, true, false);
            break;
        }
        case memitem_type_float: {
            float f = 0;
            std::memcpy(&f, &raw, sizeof(f));
            // Floats are written in scientific notation with 6 decimals, so 1.5 gives
            // 1.500000e+00.
            const auto r = std::to_chars(field, field + sizeof(field), f,
                                         std::chars_format::scientific, 6);
            n = r.ec == std::errc() ? static_cast<int>(r.ptr - field) : -1;
            break;
        }
        case memitem_type_string:
            // A string writes the data as a 0-terminated text; the assertion above has made the
            // count 1.
            text += static_cast<const char*>(data);
            n = 0;
            break;
        default:
            QV_ASSERT(!"type of the values");
            return 0;
        }
        if (n < 0)
            return -1;
        text.append(field, static_cast<std::size_t>(n));
        if (list)
            text += '#';
    }
    // A list ends with ##, made of the last value's # and this one, as in ##1#2##.
    if (list)
        text += '#';

    // The text and its 0 byte must fit; otherwise out is emptied when it has room for that and -1
    // is returned.
    if (text.size() >= length) {
        if (length > 0)
            out[0] = 0;
        return -1;
    }
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = 0;
    return static_cast<int>(text.size());
}
