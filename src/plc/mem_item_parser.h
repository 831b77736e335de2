#pragma once
// Parser of memory-item texts: "mem;read;user;word[3];2;0x100" names a PLC
// variable by area, type with element index or bit, node and address. Also reads
// write and check items with values, the compact short form ("rw[1][100]"), and
// formats raw values back into the value syntax.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plc/mem_area_table.h"

// Result codes of CMemItemParser::Parse and CMemItemParser::ParseShort.
enum mem_item_error : int {
    memitem_ok = 0,
    memitem_err_not_mem = 1,            // first token is not "mem"
    memitem_err_no_text = 2,            // no text, no area token, or an empty value text
    memitem_err_few_tokens = 3,
    memitem_err_many_tokens = 4,        // too many tokens, or text after a short form
    memitem_err_empty_token = 5,        // an empty token, or no token at all
    memitem_err_empty_index = 6,
    memitem_err_index_open = 7,         // "]" missing; short form: "[" missing or unfinished read
    memitem_err_area = 8,
    memitem_err_type_in_area = 9,
    memitem_err_node = 10,
    memitem_err_node_range = 11,
    memitem_err_address = 12,
    memitem_err_value_range = 13,
    memitem_err_type = 14,              // unknown type, or values for a type without size
    memitem_err_bit_type = 15,
    memitem_err_bit_number = 16,
    memitem_err_type_token = 17,        // bad index or bit; short form: address unreadable
    memitem_err_string_index = 18,
    memitem_err_range = 19,             // address outside the area or refused by its rules
    memitem_err_access = 100,
    memitem_err_no_value = 101,
    memitem_err_value = 102,
    memitem_err_extra_token = 103,
    memitem_err_count_zero = 106,
};

class CMemItemParser {
public:
    CMemItemParser();

    // Back to the reset values; buffers keep their memory. Clears the big-endian flag.
    void Reset();

    // Big-endian byte order: a bit selected in a word or longword then addresses the
    // byte in reversed order. Kept across the reset that starts each parse.
    void SetBigEndian(int bigEndian);

    // Parses a long-form text; 0 or an error code. check 1 turns on the address
    // space rules of the area "abs".
    int Parse(int check, const char* text);

    // Parses the short form; 0 or an error code.
    int ParseShort(const char* text);

    int GetNode() const { return node_; }
    int GetType() const { return type_; }
    int GetCount() const { return count_; }
    uint8_t GetBit() const { return bit_; }
    int GetAccess() const { return access_; }
    int GetState() const { return state_; }
    int GetElementSize() const { return element_size_; }
    int GetValueCount() const { return value_count_; }

    // The parsed area's table row (null, with a debug assertion, before an area is parsed).
    const mem_area_row* GetArea() const;

    // Lowest address of the area + address token + element offset (+ byte-order
    // correction when big-endian). Valid after a successful parse.
    uint32_t GetAddress() const;

    // For the type string the text of the value token, otherwise the parsed values,
    // each in element-size bytes, least significant byte first.
    const void* GetValueData() const;

    // 1 when access equals the current one or the current one is 0 (then it is set);
    // 0 and a debug assertion for a different access.
    int SetAccess(int access);

    // Writes GetCount() values of the parsed type from data in the value syntax
    // ("1" or "##1#2#3##"), closed by a 0 byte. Characters written (without the 0
    // byte), or 0 or less on failure; nothing is ever written past length bytes.
    int FormatValues(const void* data, char* out, unsigned length) const;

private:
    int Tokenize(const char* text);
    std::string_view Token(std::size_t i) const;
    std::size_t TokensLeft() const { return token_starts_.size() - tokens_used_; }

    int ParseAreaAndType(int check);
    int ParseTypeToken(std::string_view token);
    int ParseNode(std::string_view text);
    int ParseValues(std::string_view text);
    int ParseOneValue(std::string_view text, bool listMode, std::size_t& consumed,
                      uint8_t* dest) const;

    // Full address as a 64-bit sum, so an overflowing address is never taken for a
    // valid one.
    uint64_t FullAddress() const;
    bool RangeCheck(bool withCount) const;
    void BeginParse();

    int state_ = 0;
    int node_ = 31;
    int area_ = mem_area_none;
    int type_ = 0;
    uint32_t address_ = 0;
    uint64_t element_offset_ = 0;
    uint8_t bit_ = 0;
    int access_ = 0;
    int count_ = 1;
    int element_size_ = 0;
    int big_endian_ = 0;
    int order_correction_ = 0;

    std::string token_text_;                // tokens, each closed by a 0 byte
    std::vector<uint32_t> token_starts_;    // offset of each token in token_text_
    std::size_t tokens_used_ = 0;

    int value_count_ = 0;
    std::vector<uint8_t> values_;
    std::string value_text_;                // the value token as written (type string)
};
