// Channel description reader: channel chain, typedef members and their addresses,
// file idents, defaults, and documents deep or wide enough to break recursion.
#include <gtest/gtest.h>

#include <string>

#include "plc/channel_xml.h"

namespace {

using visual::channel_chain;
using visual::viz2channel_doc;
using visual::viz2channel_item;
using visual::viz2channel_type;

// Passes the text with its explicit length to doc.Load and wraps the returned root in a
// channel_chain. Each test keeps its doc alive for as long as it uses the chain. A chain that
// converts to false means nothing was read, which the malformed-input test below relies on.
channel_chain load(viz2channel_doc& doc, const std::string& xml)
{
    return channel_chain(doc.Load(xml.data(), xml.size()));
}

// Each channel element becomes one item node. The second is reached through next and takes its
// address, 0x12, from its typedef.
TEST(ChannelXmlRead, ChannelsFormAChainInDocumentOrder)
{
    viz2channel_doc doc;
    const channel_chain first = load(doc, R"(<plc type="LX210">
        <channel attrib_0="A"><typedef symbol="a" type="word" range="2" address="0x10"/></channel>
        <channel attrib_0="B"><typedef symbol="b" type="word" range="2" address="0x12"/></channel>
        </plc>)");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "A");
    ASSERT_NE(first->next, nullptr);
    ASSERT_TRUE(first->next->IsItem());
    // The cast relies on the IsItem check just above, since the chain can also hold plain type
    // nodes, as a later test shows.
    EXPECT_EQ(static_cast<viz2channel_item*>(first->next)->Name(), "B");
    EXPECT_EQ(first->next->address, 0x12u);
    EXPECT_EQ(first->next->next, nullptr);
}

TEST(ChannelXmlRead, ChannelAttributesAndTheirDefaults)
{
    viz2channel_doc doc;
    // The first channel has no symbol attribute, so its item symbol and ident come from its
    // typedef. The second has its own symbol and ident, and these win while symbol keeps the
    // typedef's "typed".
    const channel_chain c = load(doc, R"(<plc>
        <channel fix="1" attrib_0="n0" attrib_1="n1" attrib_3="n3" pos_x="-1" pos_y="7">
          <typedef symbol="Tank1" mem="ram" type="struct" range="4"/></channel>
        <channel symbol="own" ident="id" fix_available="2" fix="0" symbol_format="%d">
          <typedef symbol="typed" type="word"/></channel>
        </plc>)");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->item_symbol, "Tank1");        // from the typedef
    EXPECT_EQ(c->ident, "Tank1");              // a copy of the symbol
    EXPECT_EQ(c->fix, 0);                      // "fix" without "fix_available" is not read
    EXPECT_EQ(c->attributes, (std::vector<std::string>{"n0", "n1"})); // stops at the gap
    EXPECT_EQ(c->pos_x, -1);
    EXPECT_EQ(c->pos_y, 7);
    EXPECT_EQ(c->mem, "ram");
    EXPECT_EQ(c->file_id, -1);

    // The second channel has no attrib_0, so its Name is empty, and its fix_available="2" comes
    // back as 1.
    const auto* d = static_cast<const viz2channel_item*>(c->next);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->item_symbol, "own");
    EXPECT_EQ(d->symbol, "typed");
    EXPECT_EQ(d->ident, "id");
    EXPECT_EQ(d->fix_available, 1);
    EXPECT_EQ(d->fix, 0);
    EXPECT_EQ(d->symbol_format, "%d");
    EXPECT_EQ(d->Name(), "");
}

TEST(ChannelXmlRead, MemberOffsetsCountFromTheNodeReadBefore)
{
    viz2channel_doc doc;
    const channel_chain c = load(doc, R"(<plc><channel><typedef symbol="s" type="struct" address="0x100">
        <typedef symbol="m1" type="word" offset="0"/>
        <typedef symbol="m2" type="word" offset="2"/>
        <typedef symbol="m3" type="word" offset="2"/>
        <typedef symbol="m4" type="word"/>
        <typedef symbol="m5" type="word" address="7"/>
        </typedef></channel></plc>)");
    ASSERT_TRUE(c);
    // The struct sits at 0x100 and each member's offset counts from the member read before it, not
    // from the struct: m2 is 0x100 + 2 = 0x102 and m3 is 0x102 + 2 = 0x104. m4, with neither
    // offset nor address, gets 0, and m5 takes its address 7 as written.
    const std::pair<const char*, uint32_t> expected[] = {
        {"m1", 0x100}, {"m2", 0x102}, {"m3", 0x104}, {"m4", 0}, {"m5", 7}};
    // Members hang from the struct's child link and follow each other through next; none of them
    // is an item.
    const viz2channel_type* m = c->child;
    for (const auto& [symbol, address] : expected) {
        ASSERT_NE(m, nullptr) << symbol;
        EXPECT_EQ(m->symbol, symbol);
        EXPECT_EQ(m->address, address) << symbol;
        EXPECT_FALSE(m->IsItem());
        m = m->next;
    }
    EXPECT_EQ(m, nullptr);
}

TEST(ChannelXmlRead, BitNumberFromMaskOrBitn)
{
    struct Case {
        const char* attributes;
        int bit;
    };
    // The bit is the highest set bit of the mask, so 0x81 gives 7, not 0. A mask of 0 gives -1
    // even when bitn is present, and with neither attribute the bit is also -1.
    const Case cases[] = {
        {R"(mask="0x80")", 7}, {R"(mask="1")", 0}, {R"(mask="2")", 1}, {R"(mask="0x81")", 7},
        {R"(mask="0" bitn="3")", -1}, // a present mask hides bitn
        {R"(bitn="5")", 5},         {"", -1},
    };
    for (const Case& c : cases) {
        // A fresh document per case, since each chain is read from its own XML.
        viz2channel_doc doc;
        const channel_chain item =
            load(doc, std::string("<plc><channel><typedef type=\"bit\" ") + c.attributes + "/></channel></plc>");
        ASSERT_TRUE(item) << c.attributes;
        EXPECT_EQ(item->bit, c.bit) << c.attributes;
    }
}

TEST(ChannelXmlRead, FileIdentsGiveNameNumberAndSign)
{
    struct Case {
        const char* ident;
        const char* name;
        uint32_t number;
        char sign;
    };
    // The file name is the ident up to its first '['. The number and sign come only from a second
    // bracket group, so "[12]" alone gives 0 and no sign. Within that group the sign may stand
    // before or after the digits.
    const Case cases[] = {
        {"text.dat[x][+12]", "text.dat", 12, '+'},
        {"text.dat[x][12-]", "text.dat", 12, '-'},
        {"text.dat[x][-12+]", "text.dat", 12, '+'}, // a sign after the digits wins
        {"text.dat[12]", "text.dat", 0, 0},
        {"plain", "plain", 0, 0},
    };
    for (const Case& c : cases) {
        viz2channel_doc doc;
        // The file element's number 3 is what the channel's file_id="3" refers to.
        const channel_chain item = load(doc, std::string("<plc><file number=\"3\" ident=\"") + c.ident +
                                                 "\"/><channel file_id=\"3\"><typedef/></channel></plc>");
        ASSERT_TRUE(item) << c.ident;
        EXPECT_EQ(item->file_name, c.name) << c.ident;
        EXPECT_EQ(item->file_value, c.number) << c.ident;
        EXPECT_EQ(item->file_sign, c.sign) << c.ident;
        EXPECT_EQ(item->file_id, 3);
    }
}

TEST(ChannelXmlRead, FirstFileOfANumberCountsAndUnknownIdsKeepDefaults)
{
    viz2channel_doc doc;
    const channel_chain c = load(doc, R"(<plc>
        <file number="3" ident="first.dat"/><file number="3" ident="second.dat"/>
        <file ident="nonumber.dat"/><file number="4" ident=""/>
        <channel file_id="3"><typedef/></channel>
        <channel file_id="4"><typedef/></channel></plc>)");
    ASSERT_TRUE(c);
    // Two files share number 3, and the first of them is used.
    EXPECT_EQ(c->file_name, "first.dat");
    const auto* d = static_cast<const viz2channel_item*>(c->next);
    // The file with number 4 has an empty ident, so the channel naming it keeps the defaults: an
    // empty file_name and file_id -1.
    EXPECT_EQ(d->file_name, "");
    EXPECT_EQ(d->file_id, -1);
}

TEST(ChannelXmlRead, NoChainWithoutXmlOrPlcAndThePlcElementIsThenAdded)
{
    const char* inputs[] = {"not xml at all <", "<project/>", "<plc/>", ""};
    for (const char* input : inputs) {
        viz2channel_doc doc;
        // Unparsable text, a root other than plc, a plc without channels and empty input all give
        // no chain. The document is still usable afterwards, and GetOrCreateChild adds the plc
        // element under the document root.
        EXPECT_FALSE(load(doc, input)) << input;
        EXPECT_TRUE(doc.GetOrCreateChild("plc")) << input;
        EXPECT_TRUE(doc.GetDocument().child("plc")) << input;
    }
    viz2channel_doc doc;
    // An empty element name gives no node.
    EXPECT_FALSE(doc.GetOrCreateChild(""));
}

TEST(ChannelXmlRead, SecondTypedefOfAChannelBecomesATypeNodeInTheChain)
{
    viz2channel_doc doc;
    const channel_chain c = load(doc, R"(<plc>
        <channel attrib_0="A"><typedef symbol="a" type="word"/><typedef symbol="stray" type="word"/></channel>
        <channel attrib_0="B"><typedef symbol="b" type="word"/></channel></plc>)");
    ASSERT_TRUE(c);
    // The stray second typedef does not become a member of the first channel. It becomes a
    // non-item node between channels A and B in the next chain.
    ASSERT_NE(c->next, nullptr);
    EXPECT_FALSE(c->next->IsItem());
    EXPECT_EQ(c->next->symbol, "stray");
    ASSERT_NE(c->next->next, nullptr);
    EXPECT_TRUE(c->next->next->IsItem());
}

TEST(ChannelXmlNodes, NumberingFindingAndContainment)
{
    viz2channel_doc doc;
    const channel_chain c = load(doc, R"(<plc>
        <channel><typedef type="struct"><typedef type="word"/></typedef></channel>
        <channel><typedef type="word"/></channel></plc>)");
    ASSERT_TRUE(c);
    int counter = 0;
    // Number walks the whole chain and numbers only the items, from 1. The nested member is
    // skipped, so two channels leave counter at 2.
    c->Number(counter);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(c->item_number, 1);
    // FindByNumber follows the chain from c; number 3 lies past the end and gives nullptr.
    EXPECT_EQ(c->FindByNumber(2), c->next);
    EXPECT_EQ(c->FindByNumber(3), nullptr);
    // Contains looks through the child and next links from the node it is called on. So c contains
    // its member and the following channel, the second channel does not contain c, and null gives
    // 0.
    EXPECT_EQ(c->Contains(c->child), 1);
    EXPECT_EQ(c->Contains(c->next), 1);
    EXPECT_EQ(c->next->Contains(c.get()), 0);
    EXPECT_EQ(c->Contains(nullptr), 0);
}

// Deep nesting and long chains are read, walked and deleted without recursion;
// the sanitizer build's small stack frames would overflow long before 200,000
// levels otherwise.
TEST(ChannelXmlRead, DeepAndWideDocumentsDoNotExhaustTheStack)
{
    constexpr int depth = 200000;
    // The outer struct is at address 1, and each nested typedef has offset 1 counted from the node
    // read before it, here its parent. The innermost of 200,000 levels therefore ends at 1 +
    // 200,000 = 200,001.
    std::string deep = "<plc><channel attrib_0=\"d\"><typedef type=\"struct\" address=\"1\">";
    for (int i = 0; i < depth; ++i)
        deep += "<typedef offset=\"1\">";
    for (int i = 0; i < depth; ++i)
        deep += "</typedef>";
    deep += "</typedef></channel></plc>";
    {
        // This document and its chain go out of scope at the end of the block, before the wide
        // document is built.
        viz2channel_doc doc;
        const channel_chain c = load(doc, deep);
        ASSERT_TRUE(c);
        const viz2channel_type* n = c.get();
        int levels = 0;
        // Walking the child links in a loop reaches the innermost node and counts the levels on
        // the way.
        while (n->child) {
            n = n->child;
            ++levels;
        }
        EXPECT_EQ(levels, depth);
        EXPECT_EQ(n->address, static_cast<uint32_t>(depth + 1));
        // Number and Contains both have to cover all 200,000 levels; Contains finds the innermost
        // node starting from the root.
        int counter = 0;
        c->Number(counter);
        EXPECT_EQ(c->Contains(n), 1);
    }
    std::string wide = "<plc>";
    // 200,000 sibling channels make a chain 200,000 items long, and Number must count all of it.
    for (int i = 0; i < depth; ++i)
        wide += "<channel><typedef type=\"word\"/></channel>";
    wide += "</plc>";
    viz2channel_doc doc;
    const channel_chain c = load(doc, wide);
    ASSERT_TRUE(c);
    int counter = 0;
    c->Number(counter);
    EXPECT_EQ(counter, depth);
}

} // namespace
