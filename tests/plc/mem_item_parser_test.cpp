/*
 * Tests `CMemItemParser` on long-form item text, short-form text, write value lists and value
 * formatting, mostly as parameterized tables. The good cases compare every resolved field through
 * `expect_binding`. The error cases compare the returned code and require that the parser never
 * reaches state 3. The value and format cases compare little-endian byte images and the text
 * produced from them. Separate tests cover the check flag, reuse of one parser, very long texts,
 * the access setting, the process locale and output buffers that are too small.
 */
#include "plc/mem_item_parser.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/debug_assert.h"

namespace {

// Runs a test body under the Czech locale (decimal comma) when the system has it.
class CzechLocale {
public:
    CzechLocale()
    {
        // A null name only queries the current locale; its name is copied because a later
        // `setlocale` call may overwrite the returned string.
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        // When the system lacks the locale, `active_` stays false and the test that uses it skips
        // itself.
        active_ = std::setlocale(LC_ALL, "cs_CZ.UTF-8") != nullptr;
    }
    // The destructor puts the saved locale back, so later tests run under the locale that was in
    // force before.
    ~CzechLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

// ---------------------------------------------------------------- long form

// The resolved binding of a parsed text against the case's expectations.
template <typename Case>
void expect_binding(const CMemItemParser& p, const Case& c)
{
    // ASSERT stops the case here, so a null area is never dereferenced on the next line.
    ASSERT_NE(nullptr, p.GetArea());
    EXPECT_EQ(c.area, p.GetArea()->index);
    EXPECT_EQ(c.node, p.GetNode());
    EXPECT_EQ(c.type, p.GetType());
    EXPECT_EQ(c.count, p.GetCount());
    EXPECT_EQ(c.bit, p.GetBit());
    EXPECT_EQ(c.address, p.GetAddress());
}

struct GoodCase {
    const char* text;
    // `bigEndian` is passed to `SetBigEndian` before parsing; it decides which byte of a word or
    // longword a bit index falls in.
    int bigEndian;
    int area;
    int node;
    int type;
    int count;
    int bit;
    uint32_t address;
};

// Worked example: user starts at 0x22000000, address token 0x100 and word[3] add 3 * 2, giving
// 0x22000106. Blanks, letter case, a trailing ';', "x" as a hex prefix and a decimal address all
// give the same binding. In word?12 the bit is bit 4 of byte 1 when little-endian, or byte 0 when
// big-endian. Areas without a node token (sys_netm, sys_netd) report node 31. count:0 reads as
// count 1, and "check" accepts a token that is not a count.
const GoodCase good_cases[] = {
    {"mem;read;user;word[3];2;0x100", 0, mem_area_user, 2, memitem_type_word, 1, 0, 0x22000106u},
    {" MEM ; Read ;\tUSER ; WORD[3] ; 2 ; 0X100 ", 0, mem_area_user, 2, memitem_type_word, 1, 0,
     0x22000106u},
    {"mem;read;user;word[3];2;0x100;", 0, mem_area_user, 2, memitem_type_word, 1, 0, 0x22000106u},
    // Bytes from 0x80 up are dropped like blanks ("us", an accented letter, "er").
    {"mem;read;us\xC3\xA9" "er;word[3];2;0x1\x80" "00", 0, mem_area_user, 2, memitem_type_word, 1, 0,
     0x22000106u},
    {"mem;read;user;word[3];2;x100", 0, mem_area_user, 2, memitem_type_word, 1, 0, 0x22000106u},
    {"mem;read;user;word[0x3];2;256", 0, mem_area_user, 2, memitem_type_word, 1, 0, 0x22000106u},
    // A bit in a word: big-endian picks the other byte of the word.
    {"mem;read;user;word?12;1;0", 1, mem_area_user, 1, memitem_type_bit, 1, 4, 0x22000000u},
    {"mem;read;user;word?12;1;0", 0, mem_area_user, 1, memitem_type_bit, 1, 4, 0x22000001u},
    {"mem;read;user;word?3;1;0", 1, mem_area_user, 1, memitem_type_bit, 1, 3, 0x22000001u},
    {"mem;read;user;word[2]?3;1;0", 0, mem_area_user, 1, memitem_type_bit, 1, 3, 0x22000004u},
    {"mem;read;user;longword?24;1;0", 1, mem_area_user, 1, memitem_type_bit, 1, 0, 0x22000000u},
    {"mem;read;user;longword?31;1;0", 0, mem_area_user, 1, memitem_type_bit, 1, 7, 0x22000003u},
    {"mem;read;user;longword?0;1;0", 1, mem_area_user, 1, memitem_type_bit, 1, 0, 0x22000003u},
    {"mem;read;user;longword?9;1;0", 1, mem_area_user, 1, memitem_type_bit, 1, 1, 0x22000002u},
    {"mem;read;user;byte?7;1;0", 1, mem_area_user, 1, memitem_type_bit, 1, 7, 0x22000000u},
    {"mem;read;user;bit[13];0;0", 0, mem_area_user, 0, memitem_type_bit, 1, 5, 0x22000001u},
    {"mem;read;sys_netm;bit[64]", 0, mem_area_sys_netm, 31, memitem_type_bit, 1, 0, 0x210u},
    {"mem;read;sys_netd;word[32]", 0, mem_area_sys_netd, 31, memitem_type_word, 1, 0, 0xC0u},
    {"mem;read;perex;int[1];3", 0, mem_area_perex, 3, memitem_type_int, 1, 0, 0x182u},
    {"mem;read;stack;word[2];0;count:10", 0, mem_area_stack, 0, memitem_type_word, 10, 0, 0x1804u},
    {"mem;read;stack;word;0;COUNT:0x200", 0, mem_area_stack, 0, memitem_type_word, 512, 0, 0x1800u},
    {"mem;read;stack;word;0;count:0", 0, mem_area_stack, 0, memitem_type_word, 1, 0, 0x1800u},
    {"mem;read;stack;word;543", 0, mem_area_stack, 543, memitem_type_word, 1, 0, 0x1800u},
    {"mem;read;stack;word;8191", 0, mem_area_stack, 8191, memitem_type_word, 1, 0, 0x1800u},
    {"mem;read;sys_eblist;byte[5];1", 0, mem_area_sys_eblist, 1, memitem_type_byte, 1, 0, 0x21030005u},
    {"mem;read;sys_l;float[1];4", 0, mem_area_sys_l, 4, memitem_type_float, 1, 0, 0x604u},
    {"mem;check;stack;word;0;whatever", 0, mem_area_stack, 0, memitem_type_word, 1, 0, 0x1800u},
    {"mem;read;abs;word;0;0x22000100", 0, mem_area_abs, 0, memitem_type_word, 1, 0, 0x22000100u},
    {"mem;read;abs;byte;0;0x97000010", 0, mem_area_abs, 0, memitem_type_byte, 1, 0, 0x97000010u},
    {"mem;read;abs;byte;0;0x95000000", 0, mem_area_abs, 0, memitem_type_byte, 1, 0, 0x95000000u},
    {"mem;read;kvcom;byte;1;0xFFFFFFFF", 0, mem_area_kvcom, 1, memitem_type_byte, 1, 0, 0xFFFFFFFFu},
    {"mem;read;kvcom;word;1;0xFFFFFFFE", 0, mem_area_kvcom, 1, memitem_type_word, 1, 0, 0xFFFFFFFEu},
    // The last bytes of an area, with a count that just fits.
    {"mem;read;sys_x;bit[24];0;count:8", 0, mem_area_sys_x, 0, memitem_type_bit, 8, 0, 0x203u},
    {"mem;read;sys_w;word[127];0", 0, mem_area_sys_w, 0, memitem_type_word, 1, 0, 0x1FEu},
};

class MemItemParse : public testing::TestWithParam<GoodCase> {};

TEST_P(MemItemParse, Reads)
{
    const GoodCase& c = GetParam();
    CMemItemParser p;
    p.SetBigEndian(c.bigEndian);
    // The first argument is the check flag, and these cases parse with it set.
    ASSERT_EQ(0, p.Parse(1, c.text));
    // A complete long-form parse leaves state 3, while `ParseShort` leaves state 2.
    EXPECT_EQ(3, p.GetState());
    expect_binding(p, c);
}

INSTANTIATE_TEST_SUITE_P(Table, MemItemParse, testing::ValuesIn(good_cases));

struct ErrorCase {
    const char* text;
    int check;
    int error;
};

// The address cases are worked like this: user ends at 0x22FFFFFF, so a word at token 0xFFFFFF
// needs the byte 0x23000000 and is refused. perex word[0] sits below its offset 2. stack
// word[0x2DFF] with count 2 reaches 0x7401, past 0x73FF. word[4294967296] does not fit 32 bits, so
// it is refused as a bad number rather than truncated.
const ErrorCase error_cases[] = {
    {nullptr, 1, 2},
    {"", 1, 2},
    {"   ", 1, 5},
    {";", 1, 5},
    {"mem;;read;user;word;1;0", 1, 5},
    {";mem;read;user;word;1;0", 1, 5},
    {"mem;read", 1, 3},
    {"mem;read;", 1, 3},
    {"mam;read;user;word;1;0", 1, 1},
    {"mem;get;user;word;1;0", 1, 100},
    {"mem;read;users;word;1;0", 1, 8},
    {"mem;read;user;word;1", 1, 3},
    {"mem;read;user;word;1;0;count:1;x", 1, 4},
    {"mem;read;user;word[3;1;0", 1, 7},
    {"mem;read;user;word[];1;0", 1, 6},
    {"mem;read;user;word[x];1;0", 1, 17},
    {"mem;read;user;word[0x];1;0", 1, 17},
    {"mem;read;user;word[4294967296];1;0", 1, 17},
    {"mem;read;user;word[1]x;1;0", 1, 17},
    {"mem;read;user;word?;1;0", 1, 17},
    {"mem;read;user;word?1x;1;0", 1, 17},
    {"mem;read;user;wort;1;0", 1, 14},
    {"mem;read;sys_x;word;1", 1, 9},
    {"mem;read;stack;string;0", 1, 9},
    {"mem;read;sys_i;float;0", 1, 9},
    {"mem;read;user;int?3;1;0", 1, 15},
    {"mem;read;user;bit?3;1;0", 1, 15},
    {"mem;read;user;byte?8;1;0", 1, 16},
    {"mem;read;user;word?16;1;0", 1, 16},
    {"mem;read;user;longword?32;1;0", 1, 16},
    {"mem;read;user;word;n;0", 1, 10},
    {"mem;read;user;word;0x;0", 1, 10},
    {"mem;read;user;word;32;0", 1, 11},
    {"mem;read;user;word;544;0", 1, 11},
    {"mem;read;user;word;511;0", 1, 11},
    {"mem;read;user;word;8223;0", 1, 11},
    {"mem;read;user;word;1;z", 1, 12},
    {"mem;read;user;word;1;0x100000000", 1, 12},
    {"mem;read;user;word;1;0x1000000", 1, 19},
    {"mem;read;user;word;1;0xFFFFFF", 1, 19},
    {"mem;read;sys_netm;bit[3]", 1, 19},
    {"mem;read;sys_netd;word[31]", 1, 19},
    {"mem;read;perex;word;0", 1, 19},
    {"mem;read;sys_x;bit[32];0", 1, 19},
    {"mem;read;sys_x;bit[25];0;count:8", 1, 19},
    {"mem;read;stack;word[0x2DFF];0;count:2", 1, 19},
    {"mem;read;abs;word;0;0x50000000", 1, 19},
    {"mem;read;abs;word;0;0x01000000", 1, 19},
    {"mem;read;abs;word;0;0x90000000", 1, 19},
    {"mem;write;user;word;1;0", 1, 101},
    {"mem;write;user;word;1;0;abc", 1, 102},
    {"mem;read;user;word;1;0;count:513", 1, 103},
    {"mem;read;user;word;1;0;count:", 1, 103},
    {"mem;read;user;word;1;0;cnt:3", 1, 103},
    // Addresses that would wrap around 32 bits are refused, never taken as valid.
    {"mem;read;kvcom;longword[1073741824];1;0", 1, 19},
    {"mem;read;kvcom;word[2147483648];1;0", 1, 19},
    {"mem;read;kvcom;word[1];1;0xFFFFFFFF", 1, 19},
    {"mem;read;kvcom;word;1;0xFFFFFFFF", 1, 19},
    {"mem;read;kvcom;byte;1;0xFFFFFFFF;count:2", 1, 19},
    {"mem;read;kvcom;longword?31;1;0xFFFFFFFF", 1, 19},
};

class MemItemParseError : public testing::TestWithParam<ErrorCase> {};

TEST_P(MemItemParseError, Refuses)
{
    const ErrorCase& c = GetParam();
    CMemItemParser p;
    EXPECT_EQ(c.error, p.Parse(c.check, c.text)) << (c.text ? c.text : "(null)");
    // A failed parse never leaves the parser in the completed state, whatever it had reached
    // before.
    EXPECT_NE(3, p.GetState());
}

INSTANTIATE_TEST_SUITE_P(Table, MemItemParseError, testing::ValuesIn(error_cases));

TEST(MemItemParser, AbsRulesApplyOnlyWithCheck)
{
    CMemItemParser p;
    EXPECT_EQ(0, p.Parse(0, "mem;read;abs;word;0;0x01000000"));
    EXPECT_EQ(0, p.Parse(0, "mem;read;abs;word;0;0x90000000"));
    // With check 0 the two addresses refused under check 1 are taken, but 0x50000000 is still
    // refused.
    EXPECT_EQ(19, p.Parse(0, "mem;read;abs;word;0;0x50000000")); // in no region at all
}

TEST(MemItemParser, ReusedParserStartsFreshButKeepsTheByteOrder)
{
    CMemItemParser p;
    p.SetBigEndian(1);
    // The count:1 in this parse must not carry over into the next one, which checks for count 1.
    ASSERT_EQ(0, p.Parse(1, "mem;read;user;word?12;1;0;count:1"));
    EXPECT_EQ(0x22000000u, p.GetAddress());
    ASSERT_EQ(0, p.Parse(1, "mem;read;user;word?12;1;0"));
    EXPECT_EQ(0x22000000u, p.GetAddress());
    EXPECT_EQ(1, p.GetCount());
    // A failed parse in between does not stop the next parse from binding.
    EXPECT_EQ(19, p.Parse(1, "mem;read;user;word;1;0x1000000"));
    ASSERT_EQ(0, p.Parse(1, "mem;read;stack;byte;7"));
    EXPECT_EQ(7, p.GetNode());
    EXPECT_EQ(0x1800u, p.GetAddress());

    p.Reset(); // an explicit reset clears it
    ASSERT_EQ(0, p.Parse(1, "mem;read;user;word?12;1;0"));
    // After `Reset` the byte order is little-endian again, so bit 12 of the word lands in byte 1.
    EXPECT_EQ(0x22000001u, p.GetAddress());
}

TEST(MemItemParser, LongTextsAreTokenizedWhole)
{
    // Token offsets past 65535 must not wrap: the address token follows 70000 zeros.
    std::string text = "mem;read;user;word;1;" + std::string(70000, '0') + "6";
    CMemItemParser p;
    ASSERT_EQ(0, p.Parse(1, text.c_str()));
    // The zeros are leading digits of the address, so the value read is 6 and the address is
    // 0x22000006.
    EXPECT_EQ(0x22000006u, p.GetAddress());

    // A long element index in the type token.
    std::string many = "mem;read;user;word[" + std::string(70000, '0') + "1];1;0";
    ASSERT_EQ(0, p.Parse(1, many.c_str()));
    EXPECT_EQ(0x22000002u, p.GetAddress());

    // The list is "##v0#v1#...#" followed by the closing "#", giving 40000 byte values of 0..255
    // in turn.
    std::string list = "mem;write;user;byte;1;0;##";
    for (int i = 0; i < 40000; ++i)
        list += std::to_string(i % 256) + "#";
    list += "#";
    ASSERT_EQ(0, p.Parse(1, list.c_str()));
    EXPECT_EQ(40000, p.GetCount());
    const auto* v = static_cast<const uint8_t*>(p.GetValueData());
    EXPECT_EQ(0, v[0]);
    EXPECT_EQ(255, v[255]);
    EXPECT_EQ(39999 % 256, v[39999]);
}

TEST(MemItemParser, AccessAndArea)
{
    CMemItemParser p;
    // `debug_assert_count` counts debug assertions, so the test can see one fire without aborting.
    const int before = qv::debug_assert_count();
    EXPECT_EQ(nullptr, p.GetArea());
    EXPECT_EQ(before + 1, qv::debug_assert_count());

    // Both calls with 2 return 1, the call with 1 returns 0 and leaves access at 2, and only one
    // more assertion is counted across the three calls.
    EXPECT_EQ(1, p.SetAccess(2));
    EXPECT_EQ(1, p.SetAccess(2));
    EXPECT_EQ(0, p.SetAccess(1));
    EXPECT_EQ(before + 2, qv::debug_assert_count());
    EXPECT_EQ(2, p.GetAccess());

    ASSERT_EQ(0, p.Parse(1, "mem;check;user;word;1;0"));
    // Parsing the "check" access word sets access 3, replacing the 2 set before.
    EXPECT_EQ(3, p.GetAccess());
    EXPECT_EQ(0, p.SetAccess(1));
}

// ---------------------------------------------------------------- values

struct ValueCase {
    // `type` and `values` are put into "mem;write;user;<type>;1;0;<values>", and `bytes` is the
    // little-endian image expected for the values.
    const char* type;
    const char* values;
    int error;
    std::vector<uint8_t> bytes;
};

// 258 is 0x0102, so the word is stored as {2, 1}, and 1.5 is the float 0x3FC00000, stored as {00,
// 00, C0, 3F}. A list must open with "##", separate values with one "#" and close with "##". A
// comma is accepted as the decimal mark. Infinity, NaN and floats below the normal range are
// refused.
const ValueCase value_cases[] = {
    {"byte", "7", 0, {7}},
    {"byte", "255", 0, {255}},
    {"byte", "256", 13, {}},
    {"byte", "-1", 13, {}},
    {"bit", "1", 0, {1}},
    {"bit", "2", 13, {}},
    {"word", "##1#258##", 0, {1, 0, 2, 1}},
    {"word", "##1##", 0, {1, 0}},
    {"word", "x1f", 0, {31, 0}},
    {"word", "0x1F", 0, {31, 0}},
    {"word", "65535", 0, {255, 255}},
    {"word", "65536", 13, {}},
    {"word", "1.5", 102, {}},
    {"word", "abc", 102, {}},
    {"word", "5x", 102, {}},
    {"word", "##1#2#", 102, {}},
    {"word", "##1##2##", 102, {}},
    {"word", "##1###", 102, {}},
    {"word", "#####", 102, {}},
    {"word", "##1#x##", 102, {}},
    {"int", "-32768", 0, {0x00, 0x80}},
    {"int", "-32769", 13, {}},
    {"int", "32768", 13, {}},
    {"longint", "-1", 0, {255, 255, 255, 255}},
    {"longint", "-2147483648", 0, {0, 0, 0, 0x80}},
    {"longint", "-2147483649", 102, {}},
    {"longword", "4294967295", 0, {255, 255, 255, 255}},
    {"longword", "4294967296", 102, {}},
    {"longword", "x" "0000000000000000000000000000001", 102, {}}, // longer than 30 characters
    {"float", "1.5", 0, {0x00, 0x00, 0xC0, 0x3F}},
    {"float", "1,5", 0, {0x00, 0x00, 0xC0, 0x3F}},
    {"float", "2", 0, {0x00, 0x00, 0x00, 0x40}},
    {"float", "0", 0, {0, 0, 0, 0}},
    {"float", "-2.5", 0, {0x00, 0x00, 0x20, 0xC0}},
    {"float", "1e39", 102, {}},
    {"float", "1.1754943508222875e-38", 0, {0x00, 0x00, 0x80, 0x00}}, // the smallest normal float
    {"float", "-1.1754943508222875e-38", 0, {0x00, 0x00, 0x80, 0x80}},
    {"float", "1e-38", 102, {}},  // below the normal range
    {"float", "-1e-40", 102, {}},
    {"float", "1e-50", 102, {}},  // would round to 0
    {"float", "0.0", 0, {0, 0, 0, 0}},
    {"float", "##1.5#1e-39##", 102, {}},
    {"float", "inf", 102, {}},
    {"float", "nan", 102, {}},
    {"float", "##1.5#-2.5##", 0, {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x20, 0xC0}},
    {"float", "##1,5#-2.5##", 0, {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x20, 0xC0}},
};

class MemItemValues : public testing::TestWithParam<ValueCase> {};

TEST_P(MemItemValues, Parses)
{
    const ValueCase& c = GetParam();
    const std::string text = std::string("mem;write;user;") + c.type + ";1;0;" + c.values;
    CMemItemParser p;
    ASSERT_EQ(c.error, p.Parse(1, text.c_str())) << text;
    if (c.error)
        return;
    const int size = memitem_type_size(p.GetType());
    // The parsed values fill exactly count times element size bytes; a float list of two gives 2 *
    // 4 = 8 bytes.
    ASSERT_EQ(c.bytes.size(), static_cast<std::size_t>(size * p.GetValueCount()));
    EXPECT_EQ(p.GetValueCount(), p.GetCount());
    const auto* v = static_cast<const uint8_t*>(p.GetValueData());
    EXPECT_EQ(c.bytes, std::vector<uint8_t>(v, v + c.bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(Table, MemItemValues, testing::ValuesIn(value_cases));

TEST(MemItemParser, FloatValuesIgnoreTheProcessLocale)
{
    CzechLocale cz;
    if (!cz.active())
        GTEST_SKIP() << "no Czech locale";
    CMemItemParser p;
    // Under this locale the C library's decimal mark is a comma, yet "1.5" must still read as 1.5.
    ASSERT_EQ(0, p.Parse(1, "mem;write;user;float;1;0;1.5"));
    float f = 0;
    std::memcpy(&f, p.GetValueData(), sizeof(f));
    EXPECT_EQ(1.5f, f);
    char out[32];
    // The result is 12, the length of "1.500000e+00", and the output keeps a decimal point.
    EXPECT_EQ(12, p.FormatValues(&f, out, sizeof(out)));
    EXPECT_STREQ("1.500000e+00", out);
}

TEST(MemItemParser, WriteListMustFitTheArea)
{
    CMemItemParser p;
    // sys_w ends at 0x1FF: word[126] at 0x1FC holds two words up to 0x1FF, while word[127] at
    // 0x1FE needs bytes up to 0x201.
    EXPECT_EQ(0, p.Parse(1, "mem;write;sys_w;word[126];0;##1#2##"));
    EXPECT_EQ(19, p.Parse(1, "mem;write;sys_w;word[127];0;##1#2##"));
}

// ---------------------------------------------------------------- short form

struct ShortCase {
    // The short form is a letter pair such as "rb", "rw", "rs", "rf" or "rl", then [node], [index]
    // and an optional [count]; an "s" prefix takes a value list after the closing bracket.
    const char* text;
    int error;
    int area;
    int node;
    int type;
    int count;
    int bit;
    uint32_t address;
};

// Bit indexes run on through consecutive areas: 0..31 are sys_x, 32..63 sys_y, 64..191 sys_m and
// 192..319 sys_b. So [30] is bit 6 of 0x203 and [320] lies past the end. A word index times 2
// gives the address, and the index picks its area: [10] is 0x14 in sys_i, [100] is 0xC8 in sys_d
// and [1000] is past 0x1FF. A zero count is refused here, unlike count:0 in the long form.
const ShortCase short_cases[] = {
    {"rb[1][30]", 0, mem_area_sys_x, 1, memitem_type_bit, 1, 6, 0x203u},
    {"rb[1][40]", 0, mem_area_sys_y, 1, memitem_type_bit, 1, 0, 0x205u},
    {"rb[1][64]", 0, mem_area_sys_m, 1, memitem_type_bit, 1, 0, 0x208u},
    {"rb[1][191]", 0, mem_area_sys_m, 1, memitem_type_bit, 1, 7, 0x217u},
    {"rb[1][192]", 0, mem_area_sys_b, 1, memitem_type_bit, 1, 0, 0x218u},
    {"rw[1][100]", 0, mem_area_sys_d, 1, memitem_type_word, 1, 0, 0xC8u},
    {"rw[1][10]", 0, mem_area_sys_i, 1, memitem_type_word, 1, 0, 0x14u},
    {"rw[1][40]", 0, mem_area_sys_o, 1, memitem_type_word, 1, 0, 0x50u},
    {"rw[1][128]", 0, mem_area_sys_w, 1, memitem_type_word, 1, 0, 0x100u},
    {"rs[0][2]", 0, mem_area_stack, 0, memitem_type_word, 1, 0, 0x1804u},
    {"rf[0][1]", 0, mem_area_sys_l, 0, memitem_type_float, 1, 0, 0x604u},
    {"rl[0x1f][1][4]", 0, mem_area_sys_l, 31, memitem_type_longword, 4, 0, 0x604u},
    {" R W [ 1 ] [ x10 ] ", 0, mem_area_sys_i, 1, memitem_type_word, 1, 0, 0x20u},
    {"rs[0][0][5000]", 0, mem_area_stack, 0, memitem_type_word, 5000, 0, 0x1800u},
    {"sw[1][0]5", 0, mem_area_sys_i, 1, memitem_type_word, 1, 0, 0u},
    {"sw[1][0]##1#2##", 0, mem_area_sys_i, 1, memitem_type_word, 2, 0, 0u},
    {nullptr, 2, 0, 0, 0, 0, 0, 0},
    {"", 5, 0, 0, 0, 0, 0, 0},
    {" \t", 5, 0, 0, 0, 0, 0, 0},
    {"x", 100, 0, 0, 0, 0, 0, 0},
    {"r", 3, 0, 0, 0, 0, 0, 0},
    {"rz[1][0]", 8, 0, 0, 0, 0, 0, 0},
    {"rw", 3, 0, 0, 0, 0, 0, 0},
    {"rw1][0]", 7, 0, 0, 0, 0, 0, 0},
    {"rw[1]", 3, 0, 0, 0, 0, 0, 0},
    {"rw[1]0]", 7, 0, 0, 0, 0, 0, 0},
    {"rw[1][0", 7, 0, 0, 0, 0, 0, 0},
    {"rw[1][0]5", 102, 0, 0, 0, 0, 0, 0},
    {"rw[1][0][2]x", 4, 0, 0, 0, 0, 0, 0},
    {"rw[1][0][2", 7, 0, 0, 0, 0, 0, 0},
    {"sw[1][0]", 101, 0, 0, 0, 0, 0, 0},
    {"rw[z][0]", 10, 0, 0, 0, 0, 0, 0},
    {"rw[][0]", 10, 0, 0, 0, 0, 0, 0},
    {"rw[32][0]", 11, 0, 0, 0, 0, 0, 0},
    {"rw[1][q]", 17, 0, 0, 0, 0, 0, 0},
    {"rw[1][]", 17, 0, 0, 0, 0, 0, 0},
    {"rw[1][0][x]", 103, 0, 0, 0, 0, 0, 0},
    {"rw[1][0][0]", 106, 0, 0, 0, 0, 0, 0},
    {"rw[1][1000]", 19, 0, 0, 0, 0, 0, 0},
    {"rw[1][2147483648]", 19, 0, 0, 0, 0, 0, 0},
    {"rs[0][0][100000]", 19, 0, 0, 0, 0, 0, 0},
    {"rb[0][320]", 19, 0, 0, 0, 0, 0, 0},
    {"sw[1][0]70000", 13, 0, 0, 0, 0, 0, 0},
    {"sw[1][0]##1#", 102, 0, 0, 0, 0, 0, 0},
};

class MemItemShort : public testing::TestWithParam<ShortCase> {};

TEST_P(MemItemShort, Parses)
{
    const ShortCase& c = GetParam();
    CMemItemParser p;
    ASSERT_EQ(c.error, p.ParseShort(c.text)) << (c.text ? c.text : "(null)");
    if (c.error) {
        if (c.error != 106) { // a zero count is refused after the item was read whole
            EXPECT_NE(2, p.GetState());
        }
        return;
    }
    EXPECT_EQ(2, p.GetState());
    expect_binding(p, c);
}

INSTANTIATE_TEST_SUITE_P(Table, MemItemShort, testing::ValuesIn(short_cases));

// ---------------------------------------------------------------- formatting

struct FormatCase {
    const char* item;
    std::vector<uint8_t> data;
    const char* expected;
};

// A single element is written bare, while several are written as "##a#b##". Bit cases read from
// the selected bit upward and cross into the next byte: 0x58 has bits 3, 4 and 6 set, and bit[6]
// with count 3 ends on bit 0 of the second byte.
const FormatCase format_cases[] = {
    {"mem;read;user;byte;1;0;count:3", {1, 2, 3}, "##1#2#3##"},
    {"mem;read;user;byte;1;0", {1}, "1"},
    {"mem;read;user;word;1;0;count:2", {0x34, 0x12, 0xFF, 0xFF}, "##4660#65535##"},
    {"mem;read;user;int;1;0;count:2", {0xFE, 0xFF, 0x00, 0x80}, "##-2#-32768##"},
    {"mem;read;user;longint;1;0", {0x00, 0x00, 0x00, 0x80}, "-2147483648"},
    {"mem;read;user;longword;1;0", {0xFF, 0xFF, 0xFF, 0xFF}, "4294967295"},
    {"mem;read;user;float;1;0", {0x00, 0x00, 0xC0, 0x3F}, "1.500000e+00"},
    // Bits count from the selected bit on.
    {"mem;read;user;bit[3];1;0;count:4", {0x58}, "##1#1#0#1##"},
    {"mem;read;user;bit[6];1;0;count:3", {0x40, 0x01}, "##1#0#1##"},
};

class MemItemFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(MemItemFormat, Writes)
{
    const FormatCase& c = GetParam();
    CMemItemParser p;
    ASSERT_EQ(0, p.Parse(1, c.item));
    char out[64];
    const int n = p.FormatValues(c.data.data(), out, sizeof(out));
    EXPECT_STREQ(c.expected, out);
    // The return value is the length written, not counting the terminating zero.
    EXPECT_EQ(static_cast<int>(std::strlen(c.expected)), n);
}

INSTANTIATE_TEST_SUITE_P(Table, MemItemFormat, testing::ValuesIn(format_cases));

TEST(MemItemParser, FormatNeverWritesPastItsOutput)
{
    CMemItemParser p;
    ASSERT_EQ(0, p.Parse(1, "mem;read;user;float;1;0"));
    const float f = -3.4e38f;
    // 12 characters pass the size rule of thumb, but "-3.400000e+38" needs 14 with its 0 byte.
    char out[16];
    // Filling with 'G' shows whether any byte past the size given was written.
    std::memset(out, 'G', sizeof(out));
    EXPECT_LE(p.FormatValues(&f, out, 12), 0);
    for (int i = 12; i < 16; ++i)
        EXPECT_EQ('G', out[i]);
    EXPECT_EQ(13, p.FormatValues(&f, out, 14));
    EXPECT_STREQ("-3.400000e+38", out);

    ASSERT_EQ(0, p.Parse(1, "mem;read;user;byte;1;0;count:3"));
    const uint8_t bytes[] = {100, 200, 255};
    std::memset(out, 'G', sizeof(out));
    const int before = qv::debug_assert_count();
    // "##100#200#255##" needs 16 bytes, so a size of 5 must fail, raise a debug assertion and
    // leave the rest of the buffer untouched.
    EXPECT_LE(p.FormatValues(bytes, out, 5), 0);
    EXPECT_GT(qv::debug_assert_count(), before);
    for (int i = 5; i < 16; ++i)
        EXPECT_EQ('G', out[i]);
    EXPECT_LE(p.FormatValues(bytes, out, 0), 0);
}

} // namespace
