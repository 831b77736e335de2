#include "plc/mem_area_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(MemAreaTable, RowsAreInIndexOrderAndEndOnTheNoneRow)
{
    for (int i = 0; i < mem_area_none; ++i) {
        EXPECT_EQ(i, mem_area_table[i].index);
        ASSERT_NE(nullptr, mem_area_table[i].name);
        EXPECT_EQ(0u, mem_area_table[i].types & (1u << memitem_type_string)) << "no area allows string";
        EXPECT_LE(mem_area_table[i].lowest, mem_area_table[i].highest);
    }
    EXPECT_EQ(mem_area_none, mem_area_table[mem_area_none].index);
    EXPECT_STREQ("kvcom", mem_area_table[mem_area_kvcom].name);
    EXPECT_STREQ("perex", mem_area_table[mem_area_perex].name);
    EXPECT_EQ(nullptr, mem_area_by_index(mem_area_none));
    EXPECT_EQ(nullptr, mem_area_by_index(-1));
    EXPECT_EQ(&mem_area_table[2], mem_area_by_index(2));
}

TEST(MemAreaTable, CheckRefusesABrokenTable)
{
    EXPECT_TRUE(CMemAreaTableCheck::Check(mem_area_table));

    std::vector<mem_area_row> copy(mem_area_table, mem_area_table + mem_area_none + 1);
    std::swap(copy[3].index, copy[4].index);
    EXPECT_FALSE(CMemAreaTableCheck::Check(copy.data()));

    std::vector<mem_area_row> shortTable(mem_area_table, mem_area_table + mem_area_none + 1);
    shortTable[17].index = mem_area_none; // ends early
    EXPECT_FALSE(CMemAreaTableCheck::Check(shortTable.data()));

    std::vector<mem_area_row> longTable(mem_area_table, mem_area_table + mem_area_none + 1);
    longTable[mem_area_none].index = -1; // the walk would not stop on the end row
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

} // namespace
