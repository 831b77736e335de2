/*
 * Checks the memory-area table on its own and as the parser applies it. Each row's index must
 * equal its position, the table ends on the `mem_area_none` row, and `CMemAreaTableCheck::Check`
 * must refuse copies with rows out of order, an early end row or a missing end row. The type size
 * and name helpers are checked for every type code, including codes outside the range. Each area
 * is then run through `CMemItemParser` with every type word, and at its first element, its last
 * element and one element past the end.
 */
#include "plc/mem_area_table.h"
#include "plc/mem_item_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(MemAreaTable, RowsAreInIndexOrderAndEndOnTheNoneRow)
{
    // The loop covers only the real areas; the end row is checked apart below because its name may
    // be null.
    for (int i = 0; i < mem_area_none; ++i) {
        EXPECT_EQ(i, mem_area_table[i].index);
        ASSERT_NE(nullptr, mem_area_table[i].name);
        // `types` holds one bit per type code, so the string type is refused by every row's mask.
        EXPECT_EQ(0u, mem_area_table[i].types & (1u << memitem_type_string)) << "no area allows string";
        EXPECT_LE(mem_area_table[i].lowest, mem_area_table[i].highest);
    }
    EXPECT_EQ(mem_area_none, mem_area_table[mem_area_none].index);
    EXPECT_STREQ("kvcom", mem_area_table[mem_area_kvcom].name);
    EXPECT_STREQ("perex", mem_area_table[mem_area_perex].name);
    // Both the end row's index and a negative index give null, while a real index gives a pointer
    // into the table itself.
    EXPECT_EQ(nullptr, mem_area_by_index(mem_area_none));
    EXPECT_EQ(nullptr, mem_area_by_index(-1));
    EXPECT_EQ(&mem_area_table[2], mem_area_by_index(2));
}

TEST(MemAreaTable, CheckRefusesABrokenTable)
{
    EXPECT_TRUE(CMemAreaTableCheck::Check(mem_area_table));

    // The copy takes `mem_area_none + 1` rows so the end row comes along and `Check` can stop on
    // it.
    std::vector<mem_area_row> copy(mem_area_table, mem_area_table + mem_area_none + 1);
    // After the swap every index still appears exactly once, so the table is refused only because
    // the rows are out of order.
    std::swap(copy[3].index, copy[4].index);
    EXPECT_FALSE(CMemAreaTableCheck::Check(copy.data()));

    std::vector<mem_area_row> shortTable(mem_area_table, mem_area_table + mem_area_none + 1);
    shortTable[17].index = mem_area_none; // ends early
    EXPECT_FALSE(CMemAreaTableCheck::Check(shortTable.data()));

    std::vector<mem_area_row> longTable(mem_area_table, mem_area_table + mem_area_none + 1);
    longTable[mem_area_none].index = -1; // the walk would not stop on the end row
    // The extra end row keeps a walk that passes the changed row inside the vector, so `Check` can
    // refuse the table without reading past its storage.
    longTable.push_back({mem_area_none, nullptr, 0, 0, 0, 0});
    EXPECT_FALSE(CMemAreaTableCheck::Check(longTable.data()));
}

TEST(MemAreaTable, TypeSizesAndWords)
{
    struct Case {
        int type;
        int size;
        const char* word;
    };
    // Codes 0, 9 and -1 fall outside the type range and give size 0 and an empty word; string has
    // a word but size 0.
    const Case cases[] = {
        {0, 0, ""},        {memitem_type_bit, 1, "bit"},       {memitem_type_byte, 1, "byte"},
        {memitem_type_word, 2, "word"}, {memitem_type_int, 2, "int"},
        {memitem_type_longword, 4, "longword"}, {memitem_type_longint, 4, "longint"},
        {memitem_type_float, 4, "float"}, {memitem_type_string, 0, "string"}, {9, 0, ""},
        {-1, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.size, memitem_type_size(c.type)) << c.type;
        EXPECT_STREQ(c.word, memitem_type_name(c.type)) << c.type;
    }
}

// The area table as the parser applies it: which type words each area takes,
// and its first and last address (one element past the last is refused).
TEST(MemAreaTable, EveryAreaThroughTheParser)
{
    // `tokens` counts the fields after "mem;read;": 4 is area, type, node and address; 3 is area,
    // type and node; 2 is area and type alone.
    struct Area {
        const char* name;
        int tokens;
        const char* types; // the type words allowed, in the type table's order
        uint32_t lowest;
        uint32_t highest;
        uint32_t firstOffset; // the smallest element offset the area's rules allow
    };
    const char* const bitToFloat = "bit byte word int longword longint float";
    const Area areas[] = {
        {"kvcom", 4, bitToFloat, 0x00000000u, 0xFFFFFFFFu, 0},
        {"abs", 4, bitToFloat, 0x00000000u, 0xFFFFFFFFu, 0},
        {"user", 4, bitToFloat, 0x22000000u, 0x22FFFFFFu, 0},
        {"sys_ebio", 4, bitToFloat, 0x21000000u, 0x210027FFu, 0},
        {"sys_eblist", 3, "bit byte word longword", 0x21030000u, 0x210300FFu, 0},
        {"stack", 3, bitToFloat, 0x1800u, 0x73FFu, 0},
        {"sys_x", 3, "bit", 0x200u, 0x203u, 0},
        {"sys_y", 3, "bit", 0x204u, 0x207u, 0},
        {"sys_m", 3, "bit", 0x208u, 0x217u, 0},
        {"sys_netm", 2, "bit", 0x208u, 0x217u, 8},
        {"sys_b", 3, "bit", 0x218u, 0x227u, 0},
        {"sys_i", 3, "word int", 0x000u, 0x03Fu, 0},
        {"sys_o", 3, "word int", 0x040u, 0x07Fu, 0},
        {"sys_d", 3, "word int", 0x080u, 0x0FFu, 0},
        {"sys_netd", 2, "word int", 0x080u, 0x0FFu, 64},
        {"sys_w", 3, "word int", 0x100u, 0x1FFu, 0},
        {"sys_l", 3, "longword longint float", 0x600u, 0x9FFu, 0},
        {"sys_netl", 2, "longword longint float", 0x600u, 0x9FFu, 0},
        {"perex", 3, "word int", 0x180u, 0x1BFu, 2},
    };
    // The expected list must have one entry per table row, so adding an area to the table fails
    // here until it is described below.
    ASSERT_EQ(static_cast<std::size_t>(mem_area_none), std::size(areas));

    for (int i = 0; i < mem_area_none; ++i) {
        const Area& a = areas[i];
        SCOPED_TRACE(a.name);
        EXPECT_STREQ(a.name, mem_area_table[i].name);
        EXPECT_EQ(a.tokens, mem_area_table[i].tokens);

        // The item text for one element: an index in the type token, or (areas
        // with an address token) an address counted from the area's lowest.
        const auto item = [&](const char* type, uint64_t index) {
            char text[96];
            if (a.tokens == 4)
                std::snprintf(text, sizeof text, "mem;read;%s;%s;0;0x%llX", a.name, type,
                              static_cast<unsigned long long>(index));
            else
                std::snprintf(text, sizeof text, "mem;read;%s;%s[%llu]%s", a.name, type,
                              static_cast<unsigned long long>(index), a.tokens == 3 ? ";0" : "");
            return std::string(text);
        };

        // Padding with blanks makes the search match whole words, so "int" is not found inside
        // "longint".
        const std::string allowed = std::string(" ") + a.types + " ";
        for (int type = memitem_type_bit; type <= memitem_type_string; ++type) {
            const char* word = memitem_type_name(type);
            CMemItemParser p;
            // String has size 0, so the size is raised to 1 to avoid dividing by zero below.
            const int size = std::max(memitem_type_size(type), 1);
            // The byte offset is turned into the index the text needs: sys_netm's offset 8 becomes
            // bit[64], and sys_netd's offset 64 becomes word[32].
            const uint64_t index = a.tokens == 4 ? a.firstOffset
                                   : type == memitem_type_bit ? uint64_t{a.firstOffset} * 8
                                                              : a.firstOffset / static_cast<uint32_t>(size);
            const int error = p.Parse(0, item(word, index).c_str());
            const bool takes = allowed.find(std::string(" ") + word + " ") != std::string::npos;
            // The test passes check 0; a type word the area allows must parse cleanly, and any
            // other must return 9.
            EXPECT_EQ(takes ? 0 : 9, error)
                << word;
        }

        // The first and the last element of the first allowed type.
        const std::string firstType(a.types, std::strcspn(a.types, " "));
        // Only bit, word and longword ever lead an area's list; any other first word falls back to
        // the byte size.
        const int size = firstType == "bit" ? 1 : memitem_type_size(
            firstType == "word" ? memitem_type_word : firstType == "longword" ? memitem_type_longword
                                                                               : memitem_type_byte);
        const auto element = [&](uint32_t offset) -> uint64_t {
            if (a.tokens == 4)
                return offset;
            return firstType == "bit" ? uint64_t{offset} * 8 : offset / static_cast<uint32_t>(size);
        };
        CMemItemParser p;
        ASSERT_EQ(0, p.Parse(0, item(firstType.c_str(), element(a.firstOffset)).c_str())) << firstType;
        // For sys_netd this is 0x80 + 64 = 0xC0.
        EXPECT_EQ(a.lowest + a.firstOffset, p.GetAddress());
        // kvcom and abs end at 0xFFFFFFFF, and the address token cannot name anything past that.
        if (a.highest == 0xFFFFFFFFu)
            continue; // the address token cannot reach past it
        // For sys_w (0x100..0x1FF, words of 2) this is 0x1FF - 0x100 + 1 - 2 = 0xFE, so the last
        // element is word[127] at 0x1FE.
        const uint32_t lastOffset = a.highest - a.lowest + 1 - static_cast<uint32_t>(size);
        uint64_t last = element(lastOffset);
        // For sys_x (0x200..0x203) the last byte is offset 3, which is bit 24, so the last bit is
        // 31 and bit 32 lies past the end.
        if (firstType == "bit" && a.tokens != 4)
            last += 7; // the last bit of the last byte
        ASSERT_EQ(0, p.Parse(0, item(firstType.c_str(), last).c_str())) << firstType;
        EXPECT_EQ(a.highest + 1 - static_cast<uint32_t>(size), p.GetAddress());
        EXPECT_EQ(19, p.Parse(0, item(firstType.c_str(), last + 1).c_str())) << "one element past the end";
    }
}

} // namespace
