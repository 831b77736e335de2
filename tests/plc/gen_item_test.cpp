// Binding resolution: direct, memory-text, named-symbol and channel bindings,
// the address-space and element-layout checks, and the address text.
#include <gtest/gtest.h>

#include "foundation/lang_strings.h"
#include "plc/gen_item.h"
#include "plc/items/mem_item.h"
#include "plc/project_symbols.h"
#include "plc_project_fixture.h"
#include "support/scoped_value.h"

namespace {

using plc_test::TempFolder;

// Builds a KIND_DIRECT binding from area, address, size and plc; every other field keeps the
// MEMITEM default.
MEMITEM direct(int area, int address, int size, int plc = 0)
{
    MEMITEM m;
    m.kind = MEMITEM::KIND_DIRECT;
    m.area = area;
    m.address = address;
    m.size = size;
    m.plc = plc;
    return m;
}

// Builds a KIND_MEMTEXT binding from a text of ';'-separated fields, such as "user;word;1;0x10",
// with byte order 1 unless another is given.
MEMITEM memtext(const std::string& text, int byteOrder = 1)
{
    MEMITEM m;
    m.kind = MEMITEM::KIND_MEMTEXT;
    m.mem_text = text;
    m.byte_order = byteOrder;
    return m;
}

class GenItem : public ::testing::Test {
protected:
    // Loads the English texts so that lang_text below yields the same strings GetError reports.
    void SetUp() override { plc_test::load_english_texts(); }
};

TEST_F(GenItem, DirectAndMemoryTextBindingsResolve)
{
    struct Case {
        const char* label;
        MEMITEM item;
        int shortAddresses;
        uint16_t plc;
        uint32_t address;
        int size;
        uint8_t mask;
    };
    // Size 255 goes with every bit binding here, and the mask names the bit. "word?12" is bit 12
    // of a word: its mask is 0x10, since 12 mod 8 = 4, and it lies at 0x22000001 with byte order 1
    // and at 0x22000000 with byte order 0. With short addresses the user word 0x22000010 becomes
    // 0x8020, while the abs text keeps its 32 bits, and count:3 sets the size to 3.
    const Case cases[] = {
        {"register bit 20", direct(0, 20, 255), 0, 0, 0x202, 255, 0x10},
        {"stack word 10", direct(1, 10, 2, 3), 0, 3, 0x1814, 2, 0},
        {"default binding", MEMITEM(), 0, 0, 128, 2, 0},
        {"memory text word", memtext("user;word;1;0x10"), 0, 1, 0x22000010, 2, 0x01},
        {"memory text bit of a word", memtext("user;word?12;1;0"), 0, 1, 0x22000001, 255, 0x10},
        {"memory text bit, other byte order", memtext("user;word?12;1;0", 0), 0, 1, 0x22000000, 255, 0x10},
        {"memory text user, short", memtext("user;word;1;0x10"), 1, 1, 0x8020, 2, 0x01},
        {"memory text abs keeps 32 bits", memtext("abs;word;0;0x22000100"), 1, 0, 0x22000100, 2, 0x01},
        {"memory text count", memtext("user;byte;2;0;count:3"), 0, 2, 0x22000000, 3, 0x01},
    };
    for (const Case& c : cases) {
        CGenItem g;
        // Resolve returns 1 on success and leaves GetError empty.
        ASSERT_EQ(g.Resolve(&c.item, c.shortAddresses), 1) << c.label << ": " << g.GetError();
        EXPECT_EQ(g.GetPlc(), c.plc) << c.label;
        EXPECT_EQ(g.GetAddress(0), c.address) << c.label;
        EXPECT_EQ(g.GetSize(), c.size) << c.label;
        EXPECT_EQ(g.GetMask(), c.mask) << c.label;
        EXPECT_EQ(g.GetError(), "") << c.label;
    }
}

TEST_F(GenItem, FailuresGiveTheFixedValuesAndTheirText)
{
    MEMITEM unknownArea = direct(7, 0, 2);
    MEMITEM unknownKind;
    unknownKind.kind = 9;
    MEMITEM channelWithoutSymbols;
    channelWithoutSymbols.kind = MEMITEM::KIND_CHANNEL;
    MEMITEM outside = direct(0, 0x7FF0, 2); // between two regions
    // A bit binding cannot take a count of 2; both that and an unreadable type word give message
    // 22002.
    MEMITEM bitCount = memtext("user;bit[3];1;0;count:2");
    MEMITEM badText = memtext("user;nothing;1;0");
    MEMITEM noShort = memtext("user;word;1;0x100000");
    struct Case {
        const char* label;
        const MEMITEM* item;
        int shortAddresses;
        std::string error;
    };
    // Every failure leaves the same fixed values, plc 31, address 0xFFFFFFFF, size 2 and mask 0;
    // only the message differs.
    const Case cases[] = {
        {"unknown area", &unknownArea, 0, lang_text(22001)},
        {"unknown kind", &unknownKind, 0, lang_text(22001)},
        {"channel without symbol object", &channelWithoutSymbols, 0, lang_text(22003)},
        {"outside the address space", &outside, 0, lang_text(22020)},
        {"bit with count 2", &bitCount, 0, lang_text(22002)},
        {"unreadable text", &badText, 0, lang_text(22002)},
        {"no short form", &noShort, 1, lang_text(22044)},
    };
    for (const Case& c : cases) {
        CGenItem g;
        EXPECT_EQ(g.Resolve(c.item, c.shortAddresses), 0) << c.label;
        EXPECT_EQ(g.GetError(), c.error) << c.label;
        EXPECT_EQ(g.GetPlc(), 31) << c.label;
        EXPECT_EQ(g.GetAddress(0), 0xFFFFFFFFu) << c.label;
        EXPECT_EQ(g.GetSize(), 2) << c.label;
        EXPECT_EQ(g.GetMask(), 0) << c.label;
        if (c.shortAddresses)
            continue; // the address text resolves without short addresses
        std::string text = "old";
        // FormatPlcMemAddr fails on the same bindings and replaces the text it was given, here
        // "old", with an empty string.
        EXPECT_EQ(FormatPlcMemAddr(*c.item, &text, nullptr), 0) << c.label;
        EXPECT_EQ(text, "") << c.label;
    }
}

TEST_F(GenItem, ElementLayoutAgainstRegionAndResolvedSize)
{
    TempFolder dir;
    const std::string xml = plc_test::write_project(
        dir, {{"a.dnl", "LX210", 1,
               plc_test::channel_xml("addr=\"1\"", "<channel symbol=\"w\" attrib_0=\"W\"><typedef symbol=\"w\" "
                                                   "type=\"word\" range=\"2\" address=\"0x30000010\"/></channel>"),
               ""}});
    CProjectSymbols symbols;
    // LoadProject returns the project path when the project loads.
    ASSERT_EQ(symbols.LoadProject(xml, 0, 0), xml);

    MEMITEM channelWord;
    channelWord.kind = MEMITEM::KIND_CHANNEL;
    channelWord.symbols = &symbols;
    // Set fills channel.plc, variable_path, channel_name and channel_symbol, in that order.
    channelWord.channel.Set(1, "w", "W", "w");

    struct Case {
        const char* label;
        MEMITEM item;
        int count;
        int elementSize;
        int result;
    };
    // The element count times the element size must fit the binding. The channel word of 2 bytes
    // fails as 3 x 2 = 6. The memory-text word fails as 2 x 4 = 8 but passes as 2 x 1 = 2. The
    // same 6 bytes fit from direct address 0x1F0 but not from 0x1FC, where they cross the region
    // end.
    const Case cases[] = {
        {"channel word whole", channelWord, 0, 0, 1},
        {"channel word as 3 x 2 bytes", channelWord, 3, 2, 0},
        {"direct word as 3 x 2 bytes", direct(0, 0x1F0, 2), 3, 2, 1},
        {"direct word past its region", direct(0, 0x1FC, 2), 3, 2, 0},
        {"memory text word as 2 x 4 bytes", memtext("user;word;1;0x10"), 2, 4, 0},
        {"memory text word as 2 x 1 byte", memtext("user;word;1;0x10"), 2, 1, 1},
    };
    for (const Case& c : cases) {
        MEMITEM item = c.item;
        item.element_count = c.count;
        item.element_size = c.elementSize;
        CGenItem g;
        EXPECT_EQ(g.Resolve(&item, 0), c.result) << c.label << ": " << g.GetError();
        if (!c.result) {
            EXPECT_EQ(g.GetError(), lang_text(22020)) << c.label;
        }
    }
}

// A bit occupies one byte when the region end is checked: a bit in the last byte
// of a region passes (its size 255 once counted as 255 bytes and failed).
TEST_F(GenItem, BitInTheLastByteOfARegionPassesWithSize255)
{
    MEMITEM lastBit = memtext("user;bit[7];1;0x3FFFFF"); // last byte of 0x22000000..0x223FFFFF
    CGenItem g;
    ASSERT_EQ(g.Resolve(&lastBit, 0), 1) << g.GetError();
    EXPECT_EQ(g.GetSize(), 255);
    EXPECT_EQ(g.GetMask(), 0x80);
}

// Element counts out of range (a dynamic string's stored length, say) fail: the
// check runs in 64 bits and refuses negative counts instead of wrapping round.
TEST_F(GenItem, NegativeOrOversizedElementCountsFail)
{
    struct Case {
        int count;
        int elementSize;
    };
    // Every product here is refused: negative counts or sizes, 0x7FFFFFFF x 2, which is beyond 32
    // bits, and 0x40000000 x 4 = 2^32, which would wrap to 0 in 32 bits.
    const Case cases[] = {{-1, 2}, {2, -2}, {0x7FFFFFFF, 2}, {-0x7FFFFFFF, -2}, {0x40000000, 4}};
    for (const Case& c : cases) {
        MEMITEM item = direct(0, 0x100, 2);
        item.element_count = c.count;
        item.element_size = c.elementSize;
        CGenItem g;
        EXPECT_EQ(g.Resolve(&item, 0), 0) << c.count << " x " << c.elementSize;
        EXPECT_EQ(g.GetError(), lang_text(22020));
    }
}

TEST_F(GenItem, NamedCommonSymbolsKeepTheBindingsPlc)
{
    TempFolder dir;
    // Each line after the header names a symbol with its type and address; SYS_Bit is expected to
    // resolve with mask 0x08.
    dir.write("commonsymb.sym", "QVSYM 1\nSYS_Year word 0x24000106 2\nSYS_Bit bit 0x24000110 1 3 0x08\n");
    // The common symbol folder points at dir for as long as commonSymbols lives.
    const qv_test::ScopedSetting commonSymbols(GetCommonSymbolFolder, SetCommonSymbolFolder, dir.path());
    MEMITEM year = direct(2, 0, 2, 4);
    year.symbol_name = "SYS_Year";
    MEMITEM bit = year;
    bit.symbol_name = "SYS_Bit";
    MEMITEM none = year;
    none.symbol_name = "SYS_None";
    CGenItem g;
    // The result keeps the binding's plc 4, and with short addresses the symbol's 0x24000106
    // resolves to 0x106.
    ASSERT_EQ(g.Resolve(&year, 1), 1) << g.GetError();
    EXPECT_EQ(g.GetPlc(), 4);
    EXPECT_EQ(g.GetAddress(0), 0x106u);
    ASSERT_EQ(g.Resolve(&bit, 0), 1) << g.GetError();
    EXPECT_EQ(g.GetSize(), 255);
    EXPECT_EQ(g.GetMask(), 0x08);
    // An unknown symbol name fails with message 22042, which carries that name.
    EXPECT_EQ(g.Resolve(&none, 0), 0);
    EXPECT_EQ(g.GetError(), format_lang_text(22042, {"SYS_None"}));
}

TEST_F(GenItem, AddressTextAndShortAddresses)
{
    MEMITEM word = memtext("user;word;3;0x10");
    std::string text;
    ASSERT_EQ(FormatPlcMemAddr(word, &text, nullptr), 1);
    // The address text has the plc in two digits and the full 32-bit address in hex.
    EXPECT_EQ(text, "plc:03;memaddr:0x22000010;");
    CGenItem g;
    ASSERT_EQ(g.Resolve(&word, 0), 1);
    // GetAddress(1) gives the short form of the same resolved address.
    EXPECT_EQ(g.GetAddress(1), 0x8020u);
    EXPECT_EQ(g.GetAddress(0), 0x22000010u);
    ASSERT_EQ(FormatPlcMemAddr(direct(0, 0, 2), &text, &g), 1); // the given resolution counts
    EXPECT_EQ(text, "plc:03;memaddr:0x22000010;");
}

TEST(MaskToBitNumber, LowestSetBitOfTheLowByte)
{
    // The lowest set bit of the low byte gives the number, so 0x06 gives 1. An empty low byte
    // gives 0, as 0 and 0x100 show, and 0x1FF gives 0 because bit 0 is set.
    const std::pair<int, int> cases[] = {{0x10, 4}, {0x06, 1}, {0, 0}, {0x80, 7}, {0x100, 0}, {0x1FF, 0}};
    for (const auto& [mask, bit] : cases)
        EXPECT_EQ(mask_to_bit_number(mask), bit) << mask;
}

} // namespace
