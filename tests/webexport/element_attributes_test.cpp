// The coded attributes of the exported elements: colours, the semicolon
// escape, colour ranges, the data descriptor, the label's, link button's and
// value lists' forms, and the void-element fix.

#include "export_fixture.h"

#include "webexport/html_element_records.h"
#include "webexport/html_elements.h"
#include "webexport/my_xml_writer.h"
#include "widgets/uml_entity_bit_array.h"
#include "widgets/uml_entity_button.h"
#include "widgets/uml_entity_button_url.h"
#include "widgets/uml_entity_kalendar.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_label_multy.h"
#include "widgets/uml_entity_monitor.h"
#include "widgets/uml_entity_nstate.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

using webexport_test::ExportFixture;

// htmlvis_color reads the low byte as red and prints #rrggbb. With the top bit set it prints
// rgba(r,g,b,0) instead. Example: 0x00336699 has red 0x99, green 0x66 and blue 0x33, giving
// #996633. 0x8000000A with 20 and 30 in the next two bytes gives rgba(10,20,30,0).
TEST(ElementAttributes, ColoursAndTheSemicolonEscape)
{
    struct ColourCase {
        std::uint32_t colour;
        const char* text;
    };
    const ColourCase colours[] = {
        {0x8000000Au | (20u << 8) | (30u << 16), "rgba(10,20,30,0)"},
        {0x00336699u, "#996633"},
        {0x00000000u, "#000000"},
        {0x00FFFFFFu, "#ffffff"},
        {0xFFFFFFFFu, "rgba(255,255,255,0)"},
    };
    for (const ColourCase& c : colours)
        EXPECT_EQ(htmlvis_color(c.colour), c.text) << c.colour;

    struct EscapeCase {
        const char* text;
        const char* escaped;
    };
    // Each ';' becomes %%SEMICO, so fields later joined with ';' stay separable. An empty text
    // stays empty.
    const EscapeCase escapes[] = {
        {"", ""}, {"a;b", "a%%SEMICOb"}, {";;", "%%SEMICO%%SEMICO"}, {"no semicolon", "no semicolon"},
    };
    for (const EscapeCase& c : escapes)
        EXPECT_EQ(htmlvis_escape_semicolon(c.text), c.escaped);
}

// htmlvis_unclose_void_elements prints the document so that br, img, input and meta lose the
// self-closing ' /' that pugixml's printing adds. Other empty elements such as div keep it. The
// function returns 1, and the text ends with a line break.
TEST(ElementAttributes, VoidElementsLoseTheirSelfClosingForm)
{
    struct Case {
        const char* name;
        const char* printed; // the void element as printed, without the line break
    };
    const Case cases[] = {
        {"br", "<br>"},
        {"img", "<img src=\"a.png\">"},
        {"input", "<input type=\"text\">"},
        {"meta", "<meta charset=\"UTF-8\">"},
        {"div", "<div />"}, // not a void element: as printed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document document;
        pugi::xml_node node = document.append_child(c.name);
        if (std::string(c.name) == "img")
            node.append_attribute("src").set_value("a.png");
        if (std::string(c.name) == "input")
            node.append_attribute("type").set_value("text");
        if (std::string(c.name) == "meta")
            node.append_attribute("charset").set_value("UTF-8");
        auto writer = std::make_unique<my_xml_writer>();
        ASSERT_EQ(htmlvis_unclose_void_elements(*writer, document), 1);
        EXPECT_EQ(std::string(writer->text()), std::string(c.printed) + "\n");
    }
}

// Exports one element and gives the div as the generator made it.
class OneElement : public ExportFixture, public ::testing::Test {
protected:
    pugi::xml_node Export(CUMLEntity& widget)
    {
        // Each call makes a new records table with room for one element. The callback only counts
        // variable errors, which tests read from variableErrors.
        records = std::make_unique<qv::HtmlElementRecords>(1);
        added = records->AddElement(widget, false,
                                    [this](const CUMLEntity&, const MEMITEM&) { ++variableErrors; });
        // htmlvis_add_elements returns 0 on success and appends one div, which Attr and Has read
        // as the document's first child.
        result = htmlvis_add_elements(document, records->First(), records->Count());
        return document.first_child();
    }
    std::string Attr(const char* name) { return document.first_child().attribute(name).value(); }
    bool Has(const char* name) { return static_cast<bool>(document.first_child().attribute(name)); }
    // Field i of a ";"-separated text.
    static std::string Field(const std::string& text, int i)
    {
        // start moves past one semicolon per step, and the last substr runs to the next ';' or the
        // end. Example: Field("5;6;100", 1) finds ';' at 1, so start is 2 and the result is "6".
        std::size_t start = 0;
        for (int n = 0; n < i; ++n)
            start = text.find(';', start) + 1;
        return text.substr(start, text.find(';', start) - start);
    }

    std::unique_ptr<qv::HtmlElementRecords> records;
    pugi::xml_document document;
    bool added = false;
    int result = -1;
    int variableErrors = 0;
};

TEST_F(OneElement, LabelTextAndFlags)
{
    struct Case {
        std::vector<std::string> strings;
        const char* text;
        const char* xp; // null: none
    };
    // With no strings, the text is one space and there is no xp. Otherwise the first string is the
    // text, with its ';' kept, and xp packs the second and third strings as flags: 1 for the
    // second alone, 2 for the third alone, 3 for both.
    const Case cases[] = {
        {{}, " ", nullptr},
        {{"x", "1", "0"}, "x", "1"},
        {{"x", "0", "1"}, "x", "2"},
        {{"a;b", "1", "1"}, "a;b", "3"},
    };
    for (const Case& c : cases) {
        // The document is reset in each case because Export appends to it and the helpers read
        // only its first child.
        document.reset();
        CUMLEntityLabel label;
        STRINGARRAY strings;
        strings.texts = c.strings;
        label.SetStringArray(strings);
        const pugi::xml_node div = Export(label);
        ASSERT_TRUE(added);
        ASSERT_EQ(result, 0);
        EXPECT_STREQ(div.attribute("class").value(), "kv txt");
        EXPECT_STREQ(div.text().get(), c.text);
        EXPECT_EQ(Has("xp"), c.xp != nullptr);
        if (c.xp != nullptr) {
            EXPECT_EQ(Attr("xp"), c.xp);
        }
        EXPECT_FALSE(Has("xd")); // a label has no main binding
    }
}

TEST_F(OneElement, ColourRangesMakeTheXcAttribute)
{
    struct Case {
        int backSet, foreSet, range1Back, range1Fore, range2Back, range2Fore;
        const char* xc; // null: none
    };
    // Parts appear in the order b, f, v1, b1, f1, v2, b2, f2, each only when its flag is set. A
    // limit vN appears when either colour of its range is set. Colours go through htmlvis_color:
    // 0xFF0000 gives #0000ff, 0x332211 gives #112233 and 0x80030201 gives rgba(1,2,3,0). Limits
    // print without trailing zeros, as 10 and 20.5.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, nullptr},
        {1, 0, 0, 0, 0, 0, "b:#0000ff"},
        {1, 1, 0, 0, 0, 0, "b:#0000ff;f:#00ff00"},
        {0, 0, 0, 1, 0, 0, "v1:10;f1:#ff0000"},
        {0, 0, 1, 0, 0, 1, "v1:10;b1:#112233;v2:20.5;f2:rgba(1,2,3,0)"},
        {1, 1, 1, 1, 1, 1, "b:#0000ff;f:#00ff00;v1:10;b1:#112233;f1:#ff0000;v2:20.5;b2:#000000;f2:rgba(1,2,3,0)"},
    };
    for (const Case& c : cases) {
        document.reset();
        CUMLEntityMonitor monitor;
        COLORITEM colours;
        colours.back_color = 0xFF0000;
        colours.back_set = c.backSet;
        colours.fore_color = 0x00FF00;
        colours.fore_set = c.foreSet;
        monitor.SetColorItem(colours);
        COLORMINMAX ranges;
        ranges.first.back_color = 0x332211;
        ranges.first.back_set = c.range1Back;
        ranges.first.fore_color = 0x0000FF;
        ranges.first.fore_set = c.range1Fore;
        ranges.second.back_color = 0;
        ranges.second.back_set = c.range2Back;
        ranges.second.fore_color = 0x80030201u;
        ranges.second.fore_set = c.range2Fore;
        ranges.first_limit = 10.0;
        ranges.second_limit = 20.5;
        monitor.SetColorMinMax(ranges);
        Export(monitor);
        ASSERT_EQ(result, 0);
        EXPECT_EQ(Has("xc"), c.xc != nullptr);
        if (c.xc != nullptr) {
            EXPECT_EQ(Attr("xc"), c.xc);
        }
    }
}

TEST_F(OneElement, DataDescriptorAndPositionCode)
{
    CUMLEntityMonitor monitor;
    monitor.SetRect(5, 6, 105, 36);
    MEMITEM binding = *monitor.GetMemItem0();
    binding.kind = MEMITEM::KIND_DIRECT;
    binding.plc = 3;
    binding.area = 0;
    binding.address = 200;
    binding.size = 2;
    monitor.SetMemItem0(binding);
    Export(monitor);
    ASSERT_EQ(result, 0);
    // format "0", kind 02, PLC 0003, width 02, count 01, address 000000C8, "u",
    // and "%u": a fixed-point display format without decimals shows the integer.
    EXPECT_EQ(Attr("xd"), "00200030201000000C8u%u");
    // The first four fields are left, top, width and height from SetRect: 105 − 5 = 100 and 36 − 6
    // = 30.
    EXPECT_EQ(Attr("xy"), "5;6;100;30;0;5;0;12;0;0");
    EXPECT_STREQ(document.first_child().text().get(), "?");
    EXPECT_EQ(variableErrors, 0);
}

TEST_F(OneElement, RangeBitSubsetAndSeparatorAttributes)
{
    CUMLEntityMonitor monitor;
    MEMITEM binding = *monitor.GetMemItem0();
    binding.display_format = 3;
    binding.subset_mask = 0xF0;
    binding.subset_position = 4;
    monitor.SetMemItem0(binding);
    MINMAX range;
    range.valid = 1;
    range.minimum = -1.5;
    range.maximum = 50;
    monitor.SetMinMax0(range);
    SHOWFORMAT format = *monitor.GetShowFormat0();
    format.prefix = "a;";
    format.suffix = "b";
    format.text_flag = 1;
    format.text = ".";
    monitor.SetShowFormat0(format);
    Export(monitor);
    ASSERT_EQ(result, 0);
    // With a subset mask, xd starts with 's', and bs holds the mask in hex followed by the shift
    // position.
    EXPECT_EQ(Attr("xd").substr(0, 1), "s");
    EXPECT_EQ(Attr("bs"), "0xF0;4");
    EXPECT_EQ(Attr("xl"), "-1.5;50"); // no type range for a bit subset
    EXPECT_EQ(Attr("dch"), ".");
    // xp joins the escaped prefix and the suffix with a plain ';'. dch carries the text because
    // text_flag is set.
    EXPECT_EQ(Attr("xp"), "a%%SEMICO;b");
}

TEST_F(OneElement, LinkButtonLettersAndValueLists)
{
    struct Case {
        const char* letter;
        bool exported;
    };
    // Only the letters A and D are exported. E, F and an empty letter leave the records empty and
    // are counted as unsupported.
    for (const Case c : {Case{"A", true}, Case{"D", true}, Case{"E", false}, Case{"F", false}, Case{"", false}}) {
        SCOPED_TRACE(c.letter);
        document.reset();
        CUMLEntityButtonURL link;
        link.SetLinkMode(c.letter);
        link.SetTargetPage("next;page.html");
        link.SetExtraText("more");
        Export(link);
        EXPECT_EQ(added, c.exported);
        EXPECT_EQ(records->Count(), c.exported ? 1u : 0u);
        if (!c.exported) {
            EXPECT_EQ(records->Counts().unsupported, 1u);
            continue;
        }
        // xp holds the letter, then the target with its ';' escaped, then the extra text.
        EXPECT_EQ(Attr("xp"), std::string(c.letter) + ";next%%SEMICOpage.html;more");
    }
}

TEST_F(OneElement, ValueListEntriesWithoutANumberEndAfterTheSemicolon)
{
    CUMLEntityLabelMulty label;
    STRINGVALUEARRAY values = *label.GetStringValueArray0();
    values.entries.clear();
    values.Add("off", 0.0f);
    values.Add("on;now", 1.5f);
    values.Add("text", std::numeric_limits<float>::quiet_NaN());
    label.SetStringValueArray0(values);
    Export(label);
    ASSERT_EQ(result, 0);
    // Each entry is written as text;number, with the text escaped. A NaN number is written as
    // nothing, so the last entry ends in ';'.
    EXPECT_EQ(Attr("xp"), "off;0;on%%SEMICOnow;1.5;text;");
}

TEST_F(OneElement, MultiStatePicturesAreFileNamesAndBitTextsJoin)
{
    CUMLEntityNState image;
    STRINGVALUEARRAY states = *image.GetStateList();
    states.entries.clear();
    states.Add("/pictures/a;b.png", 0.0f);
    states.Add("C:\\old\\two.gif", 2.0f);
    image.SetStringValueArray0(states);
    Export(image);
    // Only the file name of each picture is kept, after either / or \\, and here the ';' is not
    // escaped.
    EXPECT_EQ(Attr("xp"), "a;b.png;0;two.gif;2");
    // The multi-state image sets both alignment codes to 0.
    EXPECT_EQ(Field(Attr("xy"), 5), "0");

    document.reset();
    CUMLEntityBitArray bits;
    Export(bits);
    // A bit array with its default texts joins them with ';'.
    EXPECT_EQ(Attr("xp"), "text0;text1;text2");
}

TEST_F(OneElement, ButtonOnAndOffValues)
{
    CUMLEntityButton button;
    Export(button);
    // In the default mode xp holds the on text, the off text, the on value and the off value. In
    // mode 1 the off value is left out.
    EXPECT_EQ(Attr("xp"), "ButtonON;ButtonOFF;100;0");
    document.reset();
    button.SetMode(1);
    Export(button);
    EXPECT_EQ(Attr("xp"), "ButtonON;ButtonOFF;100");
}

TEST(ElementAttributes, AKindOutsideTheTableStopsTheTree)
{
    HTMLELEMITEM records[2];
    records[0].kind = 2;
    records[1].kind = 16;
    pugi::xml_document document;
    // Kind 16 is not in the element table, so the call returns 2 and keeps the div made for the
    // first record. A count of 0 adds nothing and returns 0.
    EXPECT_EQ(htmlvis_add_elements(document, records, 2), 2);
    // The element before the failure stays.
    EXPECT_EQ(std::distance(document.children().begin(), document.children().end()), 1);
    EXPECT_EQ(htmlvis_add_elements(document, records, 0), 0);
}

} // namespace
