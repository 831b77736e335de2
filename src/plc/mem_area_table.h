#pragma once
// Memory areas and data types of the memory-item text.

#include <cstdint>

// Type codes of a memory item.
inline constexpr int memitem_type_bit = 1;
inline constexpr int memitem_type_byte = 2;
inline constexpr int memitem_type_word = 3;
inline constexpr int memitem_type_int = 4;
inline constexpr int memitem_type_longword = 5;
inline constexpr int memitem_type_longint = 6;
inline constexpr int memitem_type_float = 7;
inline constexpr int memitem_type_string = 8;

// Element size in bytes of a type code; 0 for string and unknown codes.
int memitem_type_size(int type);

// Type word of a type code as written in the text ("word"); empty for unknown codes.
const char* memitem_type_name(int type);

// One row of the memory-area table.
struct mem_area_row {
    int index;          // equal to the row's position; mem_area_none ends the table
    const char* name;   // as written in the text, lower case
    int tokens;         // tokens after the access word: area and type, then node, then address
    unsigned types;     // allowed type codes as bits (1 << code)
    uint32_t lowest;    // lowest absolute address
    uint32_t highest;   // highest absolute address
};

// Area indexes the program refers to by number.
inline constexpr int mem_area_kvcom = 0;
inline constexpr int mem_area_abs = 1;
inline constexpr int mem_area_user = 2;
inline constexpr int mem_area_sys_ebio = 3;
inline constexpr int mem_area_sys_eblist = 4;
inline constexpr int mem_area_stack = 5;
inline constexpr int mem_area_sys_x = 6;
inline constexpr int mem_area_sys_y = 7;
inline constexpr int mem_area_sys_m = 8;
inline constexpr int mem_area_sys_netm = 9;
inline constexpr int mem_area_sys_b = 10;
inline constexpr int mem_area_sys_i = 11;
inline constexpr int mem_area_sys_o = 12;
inline constexpr int mem_area_sys_d = 13;
inline constexpr int mem_area_sys_netd = 14;
inline constexpr int mem_area_sys_w = 15;
inline constexpr int mem_area_sys_l = 16;
inline constexpr int mem_area_sys_netl = 17;
inline constexpr int mem_area_perex = 18;
inline constexpr int mem_area_none = 19;

// The 19 areas followed by the end row (index mem_area_none, no name).
extern const mem_area_row mem_area_table[mem_area_none + 1];

// The row with the given index, or null outside 0 to 18.
const mem_area_row* mem_area_by_index(int index);

// Checks a table at program start: rows are walked while their index is below
// mem_area_none; each index must equal its position and the walk must end on
// position mem_area_none. A failure is reported by a debug assertion.
class CMemAreaTableCheck {
public:
    CMemAreaTableCheck();
    static bool Check(const mem_area_row* table);
};
