/*
 * Tests the `MEMITEM` binding record and its `CHANNELREF` channel reference. For a binding they
 * cover its default fields, how `IsEnabled` and `IsPlcVariable` follow its flags, the byte
 * `GetSize` keeps, copying, and which PLC `GetPlc` reports for each binding kind.
 * `CheckDisplayFormat` is checked through a scripted user-message sink. For a reference they cover
 * `Set`, writing the record text that `GetString` joins with 0x1F separators and escapes, and
 * reading it back with `FromString`.
 */
#include "plc/items/mem_item.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"

#include <gtest/gtest.h>

namespace {

// Any non-null pointer stands for the page's symbol object: the binding only keeps it.
CProjectSymbols* some_symbols() { return reinterpret_cast<CProjectSymbols*>(0x1000); }

TEST(MemItem, FreshBindingIsDirectWordAtRegister128)
{
    MEMITEM m;
    // A fresh binding is invalid and direct, at address 128 with size 2, byte order 1 and no
    // channel PLC.
    EXPECT_EQ(m.valid, 0);
    EXPECT_EQ(m.mode, 0);
    EXPECT_EQ(m.kind, 0);
    EXPECT_EQ(m.plc, 0);
    EXPECT_EQ(m.area, 0);
    EXPECT_EQ(m.address, 128);
    EXPECT_EQ(m.size, 2);
    EXPECT_EQ(m.byte_order, 1);
    EXPECT_EQ(m.priority, 1);
    EXPECT_EQ(m.channel.state, -1);
    EXPECT_EQ(m.channel.plc, -1);
    EXPECT_EQ(m.active_user, 0);
    EXPECT_EQ(m.reset_event, 0);
    EXPECT_EQ(m.display_format, 0);
    EXPECT_EQ(m.decimals, 0);
    EXPECT_EQ(m.element_size, 0);
    EXPECT_EQ(m.element_count, 0);
    EXPECT_EQ(m.symbols, nullptr);
    EXPECT_TRUE(m.mem_text.empty());
    EXPECT_TRUE(m.symbol_name.empty());
    EXPECT_TRUE(m.old_channel_path.empty());
    EXPECT_STREQ(m.GetTypeName(), "MEMITEM");
}

TEST(MemItem, EnabledAndPlcVariableFollowValidFlagActiveUserAndMode)
{
    struct Case {
        int valid, active_user, mode;
        bool enabled, plc_variable;
    };
    // In these cases enabled needs both `valid` and a nonzero `active_user`, and mode 2 is the
    // only mode that turns off the PLC variable.
    const Case cases[] = {
        {0, 1, 0, false, false}, {1, 0, 0, false, false}, {1, 1, 0, true, true},
        {1, 3, 1, true, true},   {1, 1, 2, true, false},
    };
    for (const Case& c : cases) {
        MEMITEM m;
        m.valid = c.valid;
        m.active_user = c.active_user;
        m.mode = c.mode;
        EXPECT_EQ(m.IsEnabled(), c.enabled) << c.valid << c.active_user << c.mode;
        EXPECT_EQ(m.IsPlcVariable(), c.plc_variable) << c.valid << c.active_user << c.mode;
    }
}

TEST(MemItem, GetSizeCutsTheSizeCodeToAByte)
{
    MEMITEM m;
    m.size = 255;
    EXPECT_EQ(m.GetSize(), 255);
    m.size = 0x104;
    // Only the low byte counts: 0x104 gives 4.
    EXPECT_EQ(m.GetSize(), 4);
}

TEST(MemItem, CopyTakesEveryFieldIncludingTheSymbolPointer)
{
    MEMITEM m;
    // `Enable(1)` sets both `valid` and `mode` to 1, as the copies below show.
    m.Enable(1);
    m.kind = 2;
    m.mem_text = "user;word;1;0";
    m.symbols = some_symbols();
    m.channel.Set(4, "a.b", "chan", "sym");
    m.channel.state = 0;
    m.element_count = 7;
    m.priority = 0;
    MEMITEM copy(m);
    MEMITEM assigned;
    assigned = m;
    for (const MEMITEM* c : {&copy, &assigned}) {
        EXPECT_EQ(c->valid, 1);
        EXPECT_EQ(c->mode, 1);
        EXPECT_EQ(c->mem_text, m.mem_text);
        // The symbol pointer is copied as the same address, not as a new object.
        EXPECT_EQ(c->symbols, m.symbols);
        EXPECT_EQ(c->channel.variable_path, "a.b");
        EXPECT_EQ(c->channel.state, 0);
        EXPECT_EQ(c->element_count, 7);
        EXPECT_EQ(c->priority, 0);
    }
}

TEST(MemItemGetPlc, DirectBindingGivesItsPlcField)
{
    MEMITEM m;
    m.plc = 17;
    unsigned out = 99;
    EXPECT_TRUE(m.GetPlc(&out));
    EXPECT_EQ(out, 17u);
}

TEST(MemItemGetPlc, MemoryTextGivesTheParsedNode)
{
    struct Case {
        const char* text;
        int byte_order;
        bool ok;
        unsigned node;
    };
    // The memory text leaves out the "mem;read;" prefix and begins with the area. The node token
    // is what is returned. A failing text leaves `out` unchanged, and a bit with a count above 1
    // fails.
    const Case cases[] = {
        {"user;word;5;0x10", 1, true, 5},
        {"user;word?9;7;0x10", 0, true, 7},       // a bit of a word, big-endian counting
        {"user;bit[3];6;0x10", 1, true, 6},       // a bit without a count
        {"user;bit[3];6;0x10;count:1", 1, true, 6},
        {"user;bit[3];6;0x10;count:2", 1, false, 0}, // a bit with several elements
        {"user;word[2];3;0x10;count:4", 1, true, 3},
        {"nosucharea;word;1;0", 1, false, 0},
        {"", 1, false, 0},
    };
    for (const Case& c : cases) {
        MEMITEM m;
        m.kind = MEMITEM::KIND_MEMTEXT;
        m.mem_text = c.text;
        m.byte_order = c.byte_order;
        unsigned out = 1234;
        EXPECT_EQ(m.GetPlc(&out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.node : 1234u) << c.text;
    }
}

TEST(MemItemGetPlc, ChannelBindingNeedsSymbolObjectAndAReadReference)
{
    MEMITEM m;
    m.kind = MEMITEM::KIND_CHANNEL;
    m.channel.Set(5, "x", "chan", "sym");
    m.channel.state = 0;
    unsigned out = 1234;
    // Without a symbol object the channel binding fails and leaves `out` untouched, even though
    // the reference names PLC 5.
    EXPECT_FALSE(m.GetPlc(&out)) << "no symbol object";
    EXPECT_EQ(out, 1234u);

    m.symbols = some_symbols();
    EXPECT_TRUE(m.GetPlc(&out));
    EXPECT_EQ(out, 5u);
}

TEST(MemItemGetPlc, ChannelReferenceNeverReadFails)
{
    // A fresh reference (state -1, PLC -1) names no device: no PLC 4294967295.
    MEMITEM m;
    m.kind = MEMITEM::KIND_CHANNEL;
    m.symbols = some_symbols();
    unsigned out = 1234;
    EXPECT_FALSE(m.GetPlc(&out));
    EXPECT_EQ(out, 1234u);

    // Nor does a reference read from a record that holds no PLC.
    ASSERT_TRUE(m.channel.FromString("0\x1F-1\x1F\x1F\x1F"));
    EXPECT_FALSE(m.GetPlc(&out));
    EXPECT_EQ(out, 1234u);
}

TEST(MemItemGetPlc, ChannelBindingGivesThePlcItsReferenceNames)
{
    // What the reference holds decides, not whether it was read from a record: a
    // channel just picked (Set keeps state -1) or taken over from the older record
    // layout names its PLC; one that names none (-1) fails.
    struct Case {
        const char* what;
        void (*fill)(MEMITEM&);
        bool ok;
        unsigned plc;
    };
    // The version-8 record carries a channel reference after the last comma that names PLC 3. The
    // version-7 record has no reference text, and PLC 4 is taken from the field before the path.
    const Case cases[] = {
        {"fresh reference", [](MEMITEM&) {}, false, 0},
        {"read from a default record",
         [](MEMITEM& m) { ASSERT_TRUE(m.channel.FromString("0\x1F-1\x1F\x1F\x1F")); }, false, 0},
        {"picked, state still -1", [](MEMITEM& m) { m.channel.Set(6, "a.b", "Chan", "SYM"); }, true, 6},
        {"read from a version-8 record",
         [](MEMITEM& m) {
             ASSERT_TRUE(m.FromString("MEMITEM[0]#8,0,0,128,2,2,,0,0,0,9,,0,0,0,1,0,1,,0\x1F"
                                      "3\x1Fp\x1F" "c\x1Fs;",
                                      0));
         },
         true, 3},
        {"older layout, version 7",
         [](MEMITEM& m) { ASSERT_TRUE(m.FromString("MEMITEM#7,0,0,128,2,2,,0,0,0,4,Pump.state,0,0,0,1,0,1;", 0)); },
         true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MEMITEM m;
        m.kind = MEMITEM::KIND_CHANNEL;
        m.symbols = some_symbols();
        c.fill(m);
        // The records read in must leave the kind as channel, or the case would be testing another
        // branch of `GetPlc`.
        ASSERT_EQ(m.kind, MEMITEM::KIND_CHANNEL);
        unsigned out = 1234;
        EXPECT_EQ(m.GetPlc(&out), c.ok);
        EXPECT_EQ(out, c.ok ? c.plc : 1234u);
    }
}

TEST(MemItemGetPlc, UnknownKindFailsWithADebugAssertion)
{
    MEMITEM m;
    // Kind 3 is neither direct, memory text nor channel, so `GetPlc` fails, keeps `out` and raises
    // exactly one assertion.
    m.kind = 3;
    unsigned out = 1234;
    const int before = qv::debug_assert_count();
    EXPECT_FALSE(m.GetPlc(&out));
    EXPECT_EQ(out, 1234u);
    EXPECT_EQ(qv::debug_assert_count(), before + 1);
}

TEST(MemItemCheckDisplayFormat, FormatsNeedTheirVariableSize)
{
    struct Case {
        int display_format, size, kind;
        bool ok;
        int text_id; // 0: nothing shown
    };
    // Format 1 needs size 2 and format 2 needs size 4; formats 0 and 3 pass with any size shown. A
    // refused format shows exactly one message, with the text for its id.
    const Case cases[] = {
        {0, 1, 0, true, 0},       {1, 2, 0, true, 0},       {1, 4, 0, false, 22031},
        {1, 255, 1, false, 22031}, {2, 4, 0, true, 0},      {2, 2, 2, false, 22032},
        {3, 1, 0, true, 0},
    };
    for (const Case& c : cases) {
        qv::ScriptedUserMessages fake;
        qv::ScopedUserMessages scope(fake);
        MEMITEM m;
        m.display_format = c.display_format;
        m.size = c.size;
        // The kind is set to show that the check reads the size field whatever the kind.
        m.kind = c.kind; // the size field counts whatever the kind
        EXPECT_EQ(MEMITEM::CheckDisplayFormat(&m), c.ok) << c.display_format << "/" << c.size;
        if (c.text_id == 0) {
            EXPECT_TRUE(fake.shown.empty());
        } else {
            ASSERT_EQ(fake.shown.size(), 1u);
            EXPECT_EQ(fake.shown[0].text, lang_text(c.text_id));
        }
    }
    // A null binding passes the check.
    EXPECT_TRUE(MEMITEM::CheckDisplayFormat(nullptr));
}

TEST(ChannelRef, SetKeepsTheState)
{
    CHANNELREF r;
    r.Set(3, "path", "name", "symbol");
    EXPECT_EQ(r.state, -1);
    EXPECT_EQ(r.plc, 3);
    EXPECT_EQ(r.variable_path, "path");
    EXPECT_EQ(r.channel_name, "name");
    EXPECT_EQ(r.channel_symbol, "symbol");
    r.state = 0;
    r.Set(4, "", "", "");
    EXPECT_EQ(r.state, 0);
}

TEST(ChannelRef, TextJoinsVersionAndFieldsWithUnitSeparators)
{
    CHANNELREF r;
    // The fields are version, PLC, path, name and symbol; a fresh reference writes version 0 and
    // PLC -1.
    EXPECT_EQ(r.GetString(), std::string("0\x1F-1\x1F\x1F\x1F"));
    r.Set(12, "st.a[2]", "Chan,1", "SYM;x");
    // A comma is escaped as "\comma" and a semicolon as "\semicolon", so the text can sit inside a
    // comma- and semicolon-separated record.
    EXPECT_EQ(r.GetString(), std::string("0\x1F" "12\x1Fst.a[2]\x1F" "Chan\\comma1\x1FSYM\\semicolonx"));
    // No text can carry the separator byte (a path of the older record layout may hold
    // one): it is left out rather than shifting the fields after it.
    r.Set(1, "p\x1Fq", "n\x1F", "\x1Fs");
    EXPECT_EQ(r.GetString(), std::string("0\x1F" "1\x1Fpq\x1Fn\x1Fs"));
}

TEST(ChannelRef, ReadingTable)
{
    struct Case {
        const char* text;
        bool ok;
        int plc;
        const char* path;
        const char* name;
        const char* symbol;
    };
    const char* keep = "kept";
    // A version above 0 still reads, and missing trailing fields read as empty. A failed read sets
    // `state` to -1 but keeps the other fields; a successful read leaves `state` at 0. "\hash"
    // reads back as '#'.
    const Case cases[] = {
        {"0\x1F" "3", true, 3, "", "", ""},
        {"0\x1F" "7\x1Fp.q\x1F" "Ch\\commax\x1FS\\hash", true, 7, "p.q", "Ch,x", "S#"},
        {"5\x1F" "2\x1F" "a\x1F" "b\x1F" "c", true, 2, "a", "b", "c"},     // a later version reads as 0
        {" +0\x1F" "1", true, 1, "", "", ""},                   // as sscanf's %u reads it
        {"x\x1F" "3", false, 9, keep, keep, keep},               // first field a letter
        {"0", false, 9, keep, keep, keep},                       // a single field
        {"0x\x1F" "3", false, 9, keep, keep, keep},              // something after the number
        {"", false, 9, keep, keep, keep},
    };
    for (const Case& c : cases) {
        CHANNELREF r;
        r.Set(9, keep, keep, keep);
        r.state = 0;
        EXPECT_EQ(r.FromString(c.text), c.ok) << c.text;
        EXPECT_EQ(r.state, c.ok ? 0 : -1) << c.text;
        EXPECT_EQ(r.plc, c.plc) << c.text;
        EXPECT_EQ(r.variable_path, c.path) << c.text;
        EXPECT_EQ(r.channel_name, c.name) << c.text;
        EXPECT_EQ(r.channel_symbol, c.symbol) << c.text;
    }
}

TEST(ChannelRef, TextRoundTripsTextsWithRecordSeparators)
{
    CHANNELREF r;
    // The texts hold commas, semicolons, '$', '|', '#' and CR LF, and each must come back through
    // the escapes unchanged.
    r.Set(31, "a,b;c$d|e#f", "n,1", "s;2\r\nt");
    CHANNELREF back;
    ASSERT_TRUE(back.FromString(r.GetString()));
    EXPECT_EQ(back.plc, 31);
    EXPECT_EQ(back.variable_path, r.variable_path);
    EXPECT_EQ(back.channel_name, r.channel_name);
    EXPECT_EQ(back.channel_symbol, r.channel_symbol);
}

} // namespace
