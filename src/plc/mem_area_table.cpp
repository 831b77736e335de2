/*
 * Defines the memory areas a memory-item text may name. Each area has a token count, its allowed
 * type codes as a bit set and an absolute address range. The file also gives the element size and
 * type word of each type code, and the lookups refuse indexes outside the table. A static
 * CMemAreaTableCheck object runs at program start and asserts that each row's index equals its
 * position, which direct indexing by area number relies on.
 */
#include "plc/mem_area_table.h"

#include "foundation/debug_assert.h"

namespace {

// Bit of a type code within a row's types mask; memitem_type_float (7) gives 0x80.
constexpr unsigned type_bit(int code) { return 1u << code; }

// Every numeric type is included and string is not, so no area in this table accepts the string
// type.
constexpr unsigned bit_to_float = type_bit(memitem_type_bit) | type_bit(memitem_type_byte) |
                                  type_bit(memitem_type_word) | type_bit(memitem_type_int) |
                                  type_bit(memitem_type_longword) |
                                  type_bit(memitem_type_longint) | type_bit(memitem_type_float);
constexpr unsigned eblist_types = type_bit(memitem_type_bit) | type_bit(memitem_type_byte) |
                                  type_bit(memitem_type_word) | type_bit(memitem_type_longword);
constexpr unsigned bit_only = type_bit(memitem_type_bit);
constexpr unsigned word_int = type_bit(memitem_type_word) | type_bit(memitem_type_int);
constexpr unsigned long_types = type_bit(memitem_type_longword) |
                                type_bit(memitem_type_longint) | type_bit(memitem_type_float);

struct type_info {
    const char* word;
    int size;
};

// Indexed directly by type code, so its order must follow the memitem_type_* constants; row 0 is
// never returned because the lookups reject codes below 1.
constexpr type_info type_table[] = {
    {"", 0},     {"bit", 1},      {"byte", 1},    {"word", 2},  {"int", 2},
    {"longword", 4}, {"longint", 4}, {"float", 4}, {"string", 0},
};

} // namespace

// Rows must stay in mem_area_* order because lookups index the array directly. Pairs such as sys_m
// and sys_netm share an address range and differ only in their token count.
const mem_area_row mem_area_table[mem_area_none + 1] = {
    {0, "kvcom", 4, bit_to_float, 0x00000000u, 0xFFFFFFFFu},
    {1, "abs", 4, bit_to_float, 0x00000000u, 0xFFFFFFFFu},
    {2, "user", 4, bit_to_float, 0x22000000u, 0x22FFFFFFu},
    {3, "sys_ebio", 4, bit_to_float, 0x21000000u, 0x210027FFu},
    {4, "sys_eblist", 3, eblist_types, 0x21030000u, 0x210300FFu},
    {5, "stack", 3, bit_to_float, 0x1800u, 0x73FFu},
    {6, "sys_x", 3, bit_only, 0x200u, 0x203u},
    {7, "sys_y", 3, bit_only, 0x204u, 0x207u},
    {8, "sys_m", 3, bit_only, 0x208u, 0x217u},
    {9, "sys_netm", 2, bit_only, 0x208u, 0x217u},
    {10, "sys_b", 3, bit_only, 0x218u, 0x227u},
    {11, "sys_i", 3, word_int, 0x000u, 0x03Fu},
    {12, "sys_o", 3, word_int, 0x040u, 0x07Fu},
    {13, "sys_d", 3, word_int, 0x080u, 0x0FFu},
    {14, "sys_netd", 2, word_int, 0x080u, 0x0FFu},
    {15, "sys_w", 3, word_int, 0x100u, 0x1FFu},
    {16, "sys_l", 3, long_types, 0x600u, 0x9FFu},
    {17, "sys_netl", 2, long_types, 0x600u, 0x9FFu},
    {18, "perex", 3, word_int, 0x180u, 0x1BFu},
    {mem_area_none, nullptr, 0, 0, 0, 0},
};

int memitem_type_size(int type)
{
    // Only codes 1 to 8 are looked up; 0 and every other code give size 0.
    if (type < 1 || type > memitem_type_string)
        return 0;
    return type_table[type].size;
}

const char* memitem_type_name(int type)
{
    if (type < 1 || type > memitem_type_string)
        return "";
    return type_table[type].word;
}

const mem_area_row* mem_area_by_index(int index)
{
    // mem_area_none itself is refused, so the end row is never returned.
    if (index < 0 || index >= mem_area_none)
        return nullptr;
    return &mem_area_table[index];
}

bool CMemAreaTableCheck::Check(const mem_area_row* table)
{
    int pos = 0;
    // For this table the walk passes rows 0 to 18 and stops on the end row at position 19, which
    // equals mem_area_none; an end row placed earlier fails the final test.
    for (; table[pos].index < mem_area_none; ++pos) {
        if (table[pos].index != pos)
            return false;
    }
    return pos == mem_area_none;
}

CMemAreaTableCheck::CMemAreaTableCheck() { QV_ASSERT(Check(mem_area_table)); }

namespace {
// Runs the check once at program start; it lives beside the table so that every
// program linking the table links the check too.
const CMemAreaTableCheck table_check_at_start;
} // namespace
