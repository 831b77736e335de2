// The names of direct register and stack bindings: the name each binding is
// shown as, the binding each name stands for, and the place the common
// symbol lookup and the resolution give such a name.
#include <gtest/gtest.h>

#include "plc/gen_item.h"
#include "plc/items/mem_item.h"
#include "plc/project_symbols.h"
#include "plc/register_names.h"
#include "plc/symbol_table.h"
#include "plc_project_fixture.h"
#include "support/scoped_value.h"

#include <string>

namespace {

using plc_test::TempFolder;

struct NameCase {
    const char* text;
    bool known;
    int area, size, address; // the binding a known name stands for
};

TEST(RegisterNames, ANameStandsForItsBindingInItsRangeOnly)
{
    const NameCase cases[] = {
        {"D[0]", true, 0, 2, 128},
        {"D[63]", true, 0, 2, 254},
        {"d[1]", true, 0, 2, 130},
        {"D[01]", true, 0, 2, 130},
        {"NetLW[0]", true, 0, 4, 1536},
        {"NETLW[6015]", true, 0, 4, 25596},
        {"M[0]", true, 0, 255, 64},
        {"m[127]", true, 0, 255, 191},
        {"StackB[0]", true, 1, 1, 0},
        {"StackB[23551]", true, 1, 1, 0x5BFF},
        {"StackW[11775]", true, 1, 2, 0x2DFF},
        {"D[64]", false, 0, 0, 0},
        {"NetLW[6016]", false, 0, 0, 0},
        {"M[128]", false, 0, 0, 0},
        {"StackB[23552]", false, 0, 0, 0},
        {"StackW[11776]", false, 0, 0, 0},
        {"D[]", false, 0, 0, 0},
        {"D[-1]", false, 0, 0, 0},
        {"D[+1]", false, 0, 0, 0},
        {"D[0x1]", false, 0, 0, 0},
        {"D[ 1]", false, 0, 0, 0},
        {"D[1] ", false, 0, 0, 0},
        {"D[1]x", false, 0, 0, 0},
        {"D[1][2]", false, 0, 0, 0},
        {"D1", false, 0, 0, 0},
        {"D", false, 0, 0, 0},
        {"[1]", false, 0, 0, 0},
        {"Stack[1]", false, 0, 0, 0},
        {"DD[1]", false, 0, 0, 0},
        {"D[99999999999]", false, 0, 0, 0},
        {"SYS_Year", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const NameCase& c : cases) {
        register_binding out{9, 9, 9};
        EXPECT_EQ(parse_register_name(c.text, &out), c.known) << c.text;
        if (c.known) {
            EXPECT_EQ(out.area, c.area) << c.text;
            EXPECT_EQ(out.size, c.size) << c.text;
            EXPECT_EQ(out.address, c.address) << c.text;
        }
    }
}

// Every binding the page names is read back from its name as a binding of
// the same place.
TEST(RegisterNames, EveryNamedBindingIsReadBackFromItsName)
{
    const register_binding ranges[] = {{0, 2, 128}, {0, 4, 1536}, {0, 255, 64}, {1, 1, 0}, {1, 2, 0}};
    const int lasts[] = {255, 25596, 191, 0x5BFF, 0x2DFF};
    for (std::size_t r = 0; r < std::size(ranges); ++r) {
        for (int a = ranges[r].address; a <= lasts[r]; ++a) {
            const register_binding binding{ranges[r].area, ranges[r].size, a};
            const std::string name = register_name(binding);
            register_binding back;
            ASSERT_TRUE(parse_register_name(name, &back)) << name;
            EXPECT_EQ(register_name(back), name);
            const register_place a1 = register_binding_place(binding);
            const register_place a2 = register_binding_place(back);
            // A word or long at an address between two names reads as the one below.
            EXPECT_EQ(a2.mask, a1.mask) << name;
            EXPECT_LE(a1.address - a2.address, static_cast<uint32_t>(binding.size == 255 ? 0 : binding.size - 1))
                << name;
        }
    }
    EXPECT_EQ(register_name({0, 1, 130}), "");   // a byte register has no name
    EXPECT_EQ(register_name({0, 2, 300}), "");
    EXPECT_EQ(register_name({0, 255, 192}), "");
    EXPECT_EQ(register_name({2, 2, 128}), "");
    EXPECT_EQ(register_name({1, 4, 7}), "StackW[7]"); // the stack names any cell
}

class RegisterLookup : public ::testing::Test {
protected:
    void SetUp() override { plc_test::load_english_texts(); }

    TempFolder dir;
    qv_test::ScopedSetting<std::string> commonSymbols{GetCommonSymbolFolder, SetCommonSymbolFolder, dir.path()};
};

MEMITEM direct(int area, int size, int address, int byteOrder = 1)
{
    MEMITEM m;
    m.kind = MEMITEM::KIND_DIRECT;
    m.area = area;
    m.size = size;
    m.address = address;
    m.plc = 2;
    m.byte_order = byteOrder;
    return m;
}

// A name kept as a named symbol resolves to the place of the direct binding
// it was shown for, in either byte order, with or without a common list.
TEST_F(RegisterLookup, ANameResolvesAsTheDirectBindingItWasShownFor)
{
    struct Case {
        MEMITEM item;
        const char* name;
        uint32_t address;
        int size;
        uint8_t mask;
        int type;
        uint32_t symbolSize;
    };
    const Case cases[] = {
        {direct(0, 2, 128), "D[0]", 128, 2, 0, symbol_type_word, 2},
        {direct(0, 2, 254, 0), "D[63]", 254, 2, 0, symbol_type_word, 2},
        {direct(0, 4, 1540), "NetLW[1]", 1540, 4, 0, symbol_type_longword, 4},
        {direct(0, 255, 70), "M[6]", 0x208, 255, 0x40, symbol_type_bit, 1},
        {direct(0, 255, 191, 0), "M[127]", 0x217, 255, 0x80, symbol_type_bit, 1},
        {direct(1, 1, 5), "StackB[5]", 0x1805, 1, 0, symbol_type_byte, 1},
        {direct(1, 2, 0x2DFF), "StackW[11775]", 0x73FE, 2, 0, symbol_type_word, 2},
    };
    for (const bool withList : {false, true}) {
        if (withList)
            dir.write("commonsymb.sym", "QVSYM 1\nSYS_Year word 0x24000106 2\n");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withList ? " with a list" : " without a list"));
            CGenItem directly;
            ASSERT_EQ(directly.Resolve(&c.item, 1), 1) << directly.GetError();
            MEMITEM named = c.item;
            named.area = 2;
            named.symbol_name = c.name;
            CGenItem byName;
            ASSERT_EQ(byName.Resolve(&named, 1), 1) << byName.GetError();
            EXPECT_EQ(byName.GetPlc(), 2);
            EXPECT_EQ(byName.GetAddress(1), c.address);
            EXPECT_EQ(byName.GetAddress(1), directly.GetAddress(1));
            EXPECT_EQ(byName.GetSize(), c.size);
            EXPECT_EQ(byName.GetSize(), directly.GetSize());
            EXPECT_EQ(byName.GetMask(), c.mask);
            EXPECT_EQ(byName.GetMask(), directly.GetMask());

            SYMBINFO info;
            ASSERT_EQ(LookupCommonSymbol(&info, c.name, 1, 0), 1);
            EXPECT_EQ(info.plc, 31);
            EXPECT_EQ(info.name, c.name);
            EXPECT_EQ(info.type, c.type);
            EXPECT_EQ(info.size, c.symbolSize);
            EXPECT_EQ(info.raw_address, c.address);
            EXPECT_EQ(info.mask, c.mask);
            EXPECT_EQ(info.value, c.mask ? mask_to_bit_number(c.mask) : 0);
            EXPECT_TRUE(info.error.empty());
        }
    }
    // The list's own names are still found, and a register out of range is not.
    SYMBINFO info;
    EXPECT_EQ(LookupCommonSymbol(&info, "SYS_Year", 0, 0), 1);
    EXPECT_EQ(info.address, 0x24000106u);
    EXPECT_EQ(LookupCommonSymbol(&info, "D[64]", 0, 0), 0);
    EXPECT_EQ(info.error, format_lang_text(22042, {"D[64]"}));
}

} // namespace
