// The applet parameter block of one element: the lines each widget kind
// writes, the look rule, value lists (escaping, NaN and "%G" values,
// pictures), display formats, limits, bindings (bit types, formats,
// failures) and the element numbering of one export.

#include "export_fixture.h"

#include "canvas/export_data.h"
#include "foundation/lang_strings.h"
#include "plc/gen_item.h"
#include "support/scoped_value.h"
#include "support/text_lines.h"
#include "webexport/applet_generator.h"
#include "widgets/uml_entity_button.h"
#include "widgets/uml_entity_input_box.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_label_multy.h"
#include "widgets/uml_entity_monitor.h"
#include "widgets/uml_entity_nstate.h"
#include "widgets/uml_entity_progress_bar.h"
#include "widgets/uml_entity_slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using qv_test::lines_of;
using webexport_test::ExportFixture;

// The keys of a block's lines ("prvek0_box"), the comment line as it is.
std::vector<std::string> keys_of(const std::string& block)
{
    // Takes everything before the first " = " as the key; a line without it, such as the comment
    // header, is kept whole. For example, "prvek0_box = x:10;…" gives "prvek0_box".
    std::vector<std::string> keys;
    for (const std::string& line : lines_of(block)) {
        const std::size_t eq = line.find(" = ");
        keys.push_back(eq == std::string::npos ? line : line.substr(0, eq));
    }
    return keys;
}

// The value of the line with that key; "(none)" when there is none.
std::string value_of(const std::string& block, const std::string& key)
{
    // rfind with position 0 is a prefix test. Requiring the key followed by " = " keeps "prvek0"
    // from matching "prvek0_box", and adding 3 skips the separator. The first matching line wins.
    for (const std::string& line : lines_of(block)) {
        if (line.rfind(key + " = ", 0) == 0)
            return line.substr(key.size() + 3);
    }
    return "(none)";
}

// The address part of a binding as the generator writes it.
std::string address_of(const MEMITEM& binding)
{
    // Uses the same address formatter as the generator, so the expected lines follow its format
    // whatever the binding's address is.
    std::string text;
    FormatPlcMemAddr(binding, &text, nullptr);
    return text;
}

class AppletElement : public ExportFixture, public ::testing::Test {
protected:
    // A new generator on the fixture's page is made for each call. The element counter is read
    // statically, though, so numbers keep running across calls unless a test resets them.
    CExportData Generate(CUMLEntity& element)
    {
        CExportData out;
        CJAVAgenerator generator(&page);
        generator.GenerateElement(element.GetElementKind(), &element, &out);
        return out;
    }
};

TEST_F(AppletElement, LinesOfEachWidgetKind)
{
    // Fresh widgets as placed: which items each kind uses decides its lines.
    struct Case {
        const char* what;
        std::unique_ptr<CUMLEntity> element;
        std::vector<std::string> keys;
    };
    std::vector<Case> cases;
    cases.push_back({"label: no bindings, no lists; the border it offers is off",
                     std::make_unique<CUMLEntityLabel>(),
                     {"<!-- *******LABEL[0]******* -->", "prvek0", "prvek0_box", "prvek0_font", "prvek0_look"}});
    cases.push_back({"monitor: display format and binding", std::make_unique<CUMLEntityMonitor>(),
                     {"<!-- *******MONITOR[0]******* -->", "prvek0", "prvek0_box", "prvek0_font", "prvek0_fprint",
                      "prvek0_pmem", "prvek0_mem", "prvek0_fmem", "prvek0_fmem0"}});
    cases.push_back({"input box: format, limits and binding", std::make_unique<CUMLEntityInputBox>(),
                     {"<!-- *******TEXTFIELD[0]******* -->", "prvek0", "prvek0_box", "prvek0_font", "prvek0_fprint",
                      "prvek0_minmax", "prvek0_pmem", "prvek0_mem", "prvek0_fmem", "prvek0_fmem0"}});
    cases.push_back({"slider: limits, binding and the orientation it offers", std::make_unique<CUMLEntitySlider>(),
                     {"<!-- *******SLIDER[0]******* -->", "prvek0", "prvek0_box", "prvek0_minmax", "prvek0_pmem",
                      "prvek0_mem", "prvek0_fmem", "prvek0_fmem0", "prvek0_look"}});
    cases.push_back({"button: its two states", std::make_unique<CUMLEntityButton>(),
                     {"<!-- *******BUTTON[0]******* -->", "prvek0", "prvek0_box", "prvek0_font",
                      "prvek0_stringval0", "prvek0_stringval1", "prvek0_pmem", "prvek0_mem", "prvek0_fmem",
                      "prvek0_fmem0"}});
    // ClearFiles runs before each case, and every case then expects number 0 and a counter of 1,
    // so the counter starts again from zero for each widget.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        CJAVAgenerator::ClearFiles();
        // SetRect(10, 20, 110, 70) gives a box 100 wide and 50 high: right minus left and bottom
        // minus top.
        c.element->SetRect(10, 20, 110, 70);
        const CExportData out = Generate(*c.element);
        ASSERT_EQ(out.kind, CExportData::Information) << out.message;
        EXPECT_EQ(keys_of(out.text), c.keys) << out.text;
        EXPECT_EQ(value_of(out.text, "prvek0_box"), "x:10;y:20;w:100;h:50;");
        EXPECT_EQ(CJAVAgenerator::ElementCounter(), 1);
    }
}

TEST_F(AppletElement, AFullMonitorBlock)
{
    auto* monitor = Add<CUMLEntityMonitor>(5, 6, 85, 26);
    monitor->SetUserName("Boiler temp");
    FONTITEM font = *monitor->GetFontItem();
    // The face "Courier New" is written as type MonoSpaced, and alignment 0 is written as
    // alH:left.
    font.face = "Courier New";
    font.style = 2;
    font.size = 14;
    font.alignment = 0;
    monitor->SetFontItem(font);
    COLORITEM colour = *monitor->GetColorItem();
    colour.back_set = 1;
    // 0x0000FF is written as b:255,0,0, so the lowest byte is the first component.
    colour.back_color = 0x0000FF; // red
    monitor->SetColorItem(colour);
    COLORMINMAX ranges = *monitor->GetColorMinMax();
    ranges.first.fore_set = 1;
    ranges.first.fore_color = 0x00FF00;
    ranges.first_limit = 12.5;
    ranges.second_limit = 1e6; // no colour set: no line
    monitor->SetColorMinMax(ranges);
    MEMITEM binding = *monitor->GetMemItem0();
    binding.active_user = 1;
    binding.decimals = 1;
    binding.signed_flag = 1;
    monitor->SetMemItem0(binding);

    // The counter is set to 3 only for this test, so the block is numbered 3 and the counter ends
    // at 4.
    const qv_test::ScopedValue counter(CJAVAgenerator::ElementCounter(), 3);
    const CExportData out = Generate(*monitor);
    ASSERT_EQ(out.kind, CExportData::Information) << out.message;
    CGenItem resolved;
    // Resolve returns 1 on success, and the mask it computes is what the generator writes as
    // bitmask.
    ASSERT_EQ(resolved.Resolve(&binding, 0), 1);
    // With signed_flag set, the fmem0 line has no ";unsigned". The name line comes from the user
    // name, and the fprint line holds the monitor's default format.
    const std::string want = "<!-- *******MONITOR[3]******* -->\n"
                             "prvek3 = monitor\n"
                             "prvek3_name = Boiler temp\n"
                             "prvek3_box = x:5;y:6;w:80;h:20;\n"
                             "prvek3_font = type:MonoSpaced;style:2;size:14;alH:left\n"
                             "prvek3_color = b:255,0,0;\n"
                             "prvek3_fprint = type:fix;decimal:-1;minlen:-1;\n"
                             "prvek3_limitMin = f:0,255,0;value:12.5\n"
                             "prvek3_pmem = " +
                             address_of(binding) +
                             "\n"
                             "prvek3_mem = priority:high;activeuser:1;\n"
                             "prvek3_fmem = count:1\n"
                             "prvek3_fmem0 = type:word;dec:1;bitmask:" +
                             std::to_string(resolved.GetMask()) + "\n";
    EXPECT_EQ(out.text, want);
    EXPECT_EQ(CJAVAgenerator::ElementCounter(), 4);
}

TEST_F(AppletElement, TheLookRule)
{
    // A setting counts only where the widget offers it.
    struct Case {
        const char* what;
        int offered[4]; // orientation, value, border, fourth
        int values[4];  // orientation, value shown, border shown, fourth option
        const char* look;
    };
    // In "nothing offered" the values would otherwise write orientation:V and scaleR, yet nothing
    // appears. A border shown or a value shown is the default and writes nothing; only the
    // opposite setting writes a token, in the fixed order orientation, border, value, scale.
    const Case cases[] = {
        {"nothing offered: defaults, no line", {0, 0, 0, 0}, {1, 0, 0, 1}, ""},
        {"orientation offered, normal", {1, 0, 0, 0}, {0, 1, 1, 0}, "orientation:H;"},
        {"orientation offered, turned", {1, 0, 0, 0}, {1, 1, 1, 0}, "orientation:V;"},
        {"border offered and off", {0, 0, 1, 0}, {0, 1, 0, 0}, "noBorder;"},
        {"border offered and on", {0, 0, 1, 0}, {0, 1, 1, 0}, ""},
        {"value offered and off", {0, 1, 0, 0}, {0, 0, 1, 0}, "noValue;"},
        {"scale offered, right", {0, 0, 0, 1}, {0, 1, 1, 1}, "scaleR;"},
        {"all offered, in their order", {1, 1, 1, 1}, {1, 0, 0, 1}, "orientation:V;noBorder;noValue;scaleR;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LOOKITEM look;
        // SetUsed is needed; the last check shows that a look item not marked used writes nothing
        // even when a setting is offered.
        look.SetUsed();
        look.orientation_offered = c.offered[0];
        look.value_offered = c.offered[1];
        look.border_offered = c.offered[2];
        look.fourth_offered = c.offered[3];
        look.orientation = c.values[0];
        look.value_shown = c.values[1];
        look.border_shown = c.values[2];
        look.fourth_option = c.values[3];
        EXPECT_EQ(CJAVAgenerator::GetLookParams(look), c.look);

        auto label = std::make_unique<CUMLEntityLabel>();
        label->SetLookItem(look);
        const CExportData out = Generate(*label);
        // The counter is not reset inside the loop, so the label just made carries the counter
        // minus 1. An empty rule means the block has no _look line at all.
        EXPECT_EQ(value_of(out.text, "prvek" + std::to_string(CJAVAgenerator::ElementCounter() - 1) + "_look"),
                  *c.look == '\0' ? "(none)" : c.look);
    }
    // An unused look item writes nothing whatever it holds.
    LOOKITEM unused;
    unused.orientation_offered = 1;
    EXPECT_EQ(CJAVAgenerator::GetLookParams(unused), "");
}

TEST_F(AppletElement, ValueListLines)
{
    struct Case {
        const char* what;
        std::string text;
        float value;
        std::string line;
    };
    // ":" becomes "%%colon" and ";" becomes "%%semicolon". NaN is written as NAN, and 1.5e7
    // switches to %G exponent form, "1.5E+07", while 100 and 0.25 stay plain. CRLF and a lone LF
    // each become one blank.
    const Case cases[] = {
        {"colon and semicolon escaped", "a:b;c", 1.0f, "string:a%%colonb%%semicolonc;value:1;"},
        {"no value", "off", std::numeric_limits<float>::quiet_NaN(), "string:off;value:NAN;"},
        {"a hundred", "on", 100.0f, "string:on;value:100;"},
        {"a big number as %G", "big", 1.5e7f, "string:big;value:1.5E+07;"},
        {"a small one", "small", 0.25f, "string:small;value:0.25;"},
        {"a negative one", "minus", -3.0f, "string:minus;value:-3;"},
        {"a line break is a blank", "two\r\nlines\nhere", 2.0f, "string:two lines here;value:2;"},
    };
    auto* label = Add<CUMLEntityLabelMulty>();
    STRINGVALUEARRAY list;
    // Enable(0) marks the list as in use. All cases go into one list, so case i is read back from
    // stringval i.
    list.Enable(0);
    for (const Case& c : cases)
        list.Add(c.text, c.value);
    label->SetStringValueArray0(list);
    const CExportData out = Generate(*label);
    ASSERT_EQ(out.kind, CExportData::Information) << out.message;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(value_of(out.text, "prvek0_stringval" + std::to_string(i)), cases[i].line);
    }
    EXPECT_EQ(lines_of(out.text).size(), keys_of(out.text).size());
    // Carriage returns from the texts must not reach the output.
    EXPECT_EQ(out.text.find("\r"), std::string::npos);
}

TEST_F(AppletElement, FurtherValueListsAndRanges)
{
    auto* label = Add<CUMLEntityLabelMulty>();
    STRINGVALUEARRAY first;
    first.Enable(0);
    first.Add("a", 1.0f);
    label->SetStringValueArray0(first);
    // The second list counts only while its flag is set.
    STRINGVALUEARRAY second = first;
    second.flag = 0;
    label->SetStringValueArray1(second);
    STRINGVALUEARRAY third = first;
    label->SetStringValueArray2(third);
    // format_mode 2 gives type:exp, precision gives decimal and width gives minlen. plus_sign adds
    // plusprint, the colon in the prefix is escaped, and the separator ";" is escaped as well.
    SHOWFORMAT format;
    format.Enable(0);
    format.format_mode = 2;
    format.precision = 3;
    format.width = 6;
    format.plus_sign = 1;
    format.prefix = "T:";
    format.suffix = " C";
    format.text_flag = 1;
    format.text = ";";
    label->SetShowFormat1(format);
    MINMAX range;
    range.SetUsed();
    range.minimum = -0.5;
    // 2e6 is written as 2E+06, the same %G form used for the value lists.
    range.maximum = 2e6;
    *label->GetMinMax1() = range;

    const CExportData out = Generate(*label);
    ASSERT_EQ(out.kind, CExportData::Information) << out.message;
    EXPECT_EQ(value_of(out.text, "prvek0_sk1_stringval0"), "(none)");
    EXPECT_EQ(value_of(out.text, "prvek0_sk2_stringval0"), "string:a;value:1;");
    EXPECT_EQ(value_of(out.text, "prvek0_sk1_fprint"),
              "type:exp;decimal:3;minlen:6;plusprint;prefix:T%%colon;postfix: C;separator:%%semicolon;");
    EXPECT_EQ(value_of(out.text, "prvek0_sk1_minmax"), "min:-0.5;max:2E+06");

    // With the flag set again, the sk1 list appears; this second export takes number 1.
    second.flag = 1;
    label->SetStringValueArray1(second);
    EXPECT_EQ(value_of(Generate(*label).text, "prvek1_sk1_stringval0"), "string:a;value:1;");
}

TEST_F(AppletElement, PrintFormats)
{
    struct Case {
        const char* what;
        int baseMode;
        int formatMode;
        int precision;
        int width;
        int separator;
        const char* text;
    };
    // Base mode 0 writes the whole format, with format mode 0 as auto and 1 as fix. Base mode 1
    // writes only the separator, and only when text_flag is set. Any other base mode writes
    // nothing.
    const Case cases[] = {
        {"automatic decimals and length", 0, 0, -1, -1, 0, "type:auto;decimal:-1;minlen:-1;"},
        {"fixed", 0, 1, 2, 4, 0, "type:fix;decimal:2;minlen:4;"},
        {"separator only", 1, 1, 2, 4, 1, "separator:,;"},
        {"separator only, none set", 1, 1, 2, 4, 0, ""},
        {"any other mode", 2, 1, 2, 4, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SHOWFORMAT format;
        format.Enable(static_cast<std::uint8_t>(c.baseMode));
        format.format_mode = c.formatMode;
        format.precision = static_cast<std::int8_t>(c.precision);
        format.width = static_cast<std::int8_t>(c.width);
        format.text_flag = c.separator;
        format.text = ",";
        EXPECT_EQ(CJAVAgenerator::GetPrintFormat(format), c.text);
    }
}

TEST_F(AppletElement, BindingFormats)
{
    struct Case {
        const char* what;
        int size;
        int count;
        int elementSize;
        int displayFormat;
        int predefined;
        int signedFlag;
        std::string count_line;
        std::string format; // "%m" stands for the resolved bit mask
    };
    // Size picks the type: 1 byte, 2 word, 4 long, 255 bit. A signed binding drops ";unsigned",
    // and an element count of 0 is written as count:1. Display format 1 uses predefined indexes 0
    // to 2, and 3 writes an empty format; 2 gives float; 3 gives the bit subset from mask 12 and
    // position 2.
    const Case cases[] = {
        {"word, unsigned number", 2, 0, 0, 0, 0, 0, "count:1", "type:word;dec:0;bitmask:%m;unsigned"},
        {"long, signed number", 4, 0, 0, 0, 0, 1, "count:1", "type:long;dec:0;bitmask:%m"},
        {"byte", 1, 0, 0, 0, 0, 0, "count:1", "type:byte;dec:0;bitmask:%m;unsigned"},
        {"bit with count 0", 255, 0, 0, 0, 0, 0, "count:1", "type:bit;dec:0;bitmask:%m;unsigned"},
        {"an array of words", 2, 4, 2, 0, 0, 0, "count:4", "type:word;dec:0;bitmask:%m;unsigned"},
        {"predefined 0", 2, 0, 0, 1, 0, 0, "count:1", "type:word;dec:1;offset:-2732;unsigned"},
        {"predefined 1", 2, 0, 0, 1, 1, 0, "count:1", "type:word;unsigned;predef:temp_varnholt"},
        {"predefined 2", 2, 0, 0, 1, 2, 0, "count:1", "type:word;unsigned;predef:hex_varnholt"},
        {"predefined beyond", 2, 0, 0, 1, 3, 0, "count:1", ""},
        {"floating point", 4, 0, 0, 2, 0, 0, "count:1", "type:float"},
        {"bit subset", 2, 0, 0, 3, 0, 0, "count:1",
         "type:word;dec:0;offset:0;unsigned;bitsubsetAND:12;bitsubsetPOSUN:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MEMITEM binding;
        binding.Enable(0);
        binding.size = c.size;
        binding.element_count = c.count;
        binding.element_size = c.elementSize;
        binding.display_format = c.displayFormat;
        binding.predefined_format = c.predefined;
        binding.signed_flag = c.signedFlag;
        // The subset mask and position are set in every case, but only the bit-subset case writes
        // them.
        binding.subset_mask = 12;
        binding.subset_position = 2;
        // These three settings give the same mem line, "priority:low;resetevent;activeuser:2;", in
        // every case.
        binding.reset_event = 1;
        binding.priority = 0;
        binding.active_user = 2;
        CGenItem resolved;
        ASSERT_EQ(resolved.Resolve(&binding, 0), 1) << resolved.GetError();
        CJAVAgenerator generator(&page);
        // The prefix passed in is used as it stands as the start of every key.
        const CExportData out = generator.GetMemItemParams("prvek7_sk1", &binding);
        ASSERT_EQ(out.kind, CExportData::Information);
        std::string format = c.format;
        // The "%m" placeholder is replaced by the mask that this binding resolved to.
        if (const std::size_t m = format.find("%m"); m != std::string::npos)
            format.replace(m, 2, std::to_string(resolved.GetMask()));
        EXPECT_EQ(out.text, "prvek7_sk1_pmem = " + address_of(binding) +
                                "\n"
                                "prvek7_sk1_mem = priority:low;resetevent;activeuser:2;\n"
                                "prvek7_sk1_fmem = " +
                                c.count_line + "\nprvek7_sk1_fmem0 = " + format + "\n");
    }
    // A binding not in use gives nothing.
    CJAVAgenerator generator(&page);
    // A default MEMITEM is not enabled, so the result is an Information with empty text, not an
    // error.
    const CExportData unused = generator.GetMemItemParams("prvek0", std::make_unique<MEMITEM>().get());
    EXPECT_EQ(unused.kind, CExportData::Information);
    EXPECT_EQ(unused.text, "");
}

TEST_F(AppletElement, FailuresKeepTheNumberAndNameTheItem)
{
    const std::string picture = folder.write("pics/valve.png", "png");
    auto* image = Add<CUMLEntityNState>();
    image->GetStateList()->Add(picture, 0);
    auto* broken = Add<CUMLEntityMonitor>();
    MEMITEM binding = *broken->GetMemItem0();
    binding.address = 0x7FFFFFF0; // outside every region
    broken->SetMemItem0(binding);
    auto* empty = Add<CUMLEntityLabelMulty>();
    auto* lost = Add<CUMLEntityNState>();
    const std::string missing = folder / "pics/gone.png";
    lost->GetStateList()->Add(missing, 0);
    auto* last = Add<CUMLEntityLabel>();

    struct Case {
        const char* what;
        CUMLEntity* element;
        int kind;
        std::string message; // "" for a binding's resolution text
        const char* pageKey;
        int counterAfter;
    };
    // A failed element does not use up a number: the picture list takes 0, the three failures
    // leave the counter at 1, and the next label gets 1. Each failure has empty text, names its
    // element and the kind of item that failed, and carries a message; the binding's message is
    // only required not to be empty.
    const Case cases[] = {
        {"a picture list", image, CExportData::Information, "", "", 1},
        {"a binding that does not resolve", broken, CExportData::Error, "", "MEMITEM", 1},
        {"an empty value list in use", empty, CExportData::Error, lang_text(22076), "STRINGVALUEARRAY", 1},
        {"a missing picture", lost, CExportData::Error, lang_text(22075) + ": " + missing, "STRINGVALUEARRAY", 1},
        {"the next element takes the number", last, CExportData::Information, "", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CExportData out = Generate(*c.element);
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_EQ(CJAVAgenerator::ElementCounter(), c.counterAfter);
        if (c.kind == CExportData::Information) {
            // Index 1 is the "prvekN = kind" line that follows the comment header.
            EXPECT_EQ(keys_of(out.text).at(1), "prvek" + std::to_string(c.counterAfter - 1));
            continue;
        }
        EXPECT_EQ(out.text, "");
        EXPECT_EQ(out.entity, c.element);
        EXPECT_EQ(out.page_key, c.pageKey);
        if (!c.message.empty())
            EXPECT_EQ(out.message, c.message);
        else
            EXPECT_FALSE(out.message.empty());
    }
}

TEST_F(AppletElement, APictureSharedByTwoElementsIsRegisteredOnce)
{
    const std::string picture = folder.write("pics/lamp.png", "png");
    auto* a = Add<CUMLEntityNState>();
    auto* b = Add<CUMLEntityNState>();
    a->GetStateList()->Add(picture, 0);
    // The same picture file is used by two elements but registered only once. Each value line
    // holds only the file name, with that element's own state value.
    b->GetStateList()->Add(picture, 1);
    const CExportData first = Generate(*a);
    const CExportData second = Generate(*b);
    ASSERT_EQ(first.kind, CExportData::Information);
    ASSERT_EQ(second.kind, CExportData::Information);
    EXPECT_EQ(CJAVAgenerator::GetFileCount(), 1);
    EXPECT_EQ(value_of(first.text, "prvek0_stringval0"), "string:lamp.png;value:0;");
    EXPECT_EQ(value_of(second.text, "prvek1_stringval0"), "string:lamp.png;value:1;");
}

TEST_F(AppletElement, TextsWithLineBreaksStayOneLine)
{
    auto* label = Add<CUMLEntityLabel>();
    label->SetUserName("first\nprvek9 = injected");
    STRINGARRAY strings = label->GetStringArray();
    strings.SetSize(1);
    strings.SetAt(0, "one\r\ntwo");
    label->SetStringArray(strings);
    const CExportData out = Generate(*label);
    ASSERT_EQ(out.kind, CExportData::Information);
    // Line breaks in the name and in the strings become blanks, so the injected text stays inside
    // the name's value and no prvek9 key is created.
    EXPECT_EQ(value_of(out.text, "prvek0_name"), "first prvek9 = injected");
    // Only the first 17 characters of the strings line are compared, which covers the first
    // string's part.
    EXPECT_EQ(value_of(out.text, "prvek0_strings").substr(0, 17), "string0:one two;");
    EXPECT_EQ(value_of(out.text, "prvek9"), "(none)");
}

// Through the page's section: the numbers run without gaps over the elements
// that export.
TEST_F(AppletElement, NumberingOfAPageRunsWithoutGaps)
{
    Add<CUMLEntityLabel>();
    auto* broken = Add<CUMLEntityMonitor>();
    MEMITEM binding = *broken->GetMemItem0();
    binding.address = 0x7FFFFFF0;
    broken->SetMemItem0(binding);
    Add<CUMLEntityMonitor>();
    std::vector<std::string> section;
    // Exporting the page returns false because the broken monitor fails. That monitor gets no
    // number, so the next monitor is 1, there is no prvek2, and the page records one error.
    EXPECT_FALSE(page.ExportAppletIni(section));
    std::string all;
    for (const std::string& line : section)
        all += line + "\n";
    EXPECT_NE(all.find("<!-- *******LABEL[0]******* -->\nprvek0 = label\n"), std::string::npos) << all;
    EXPECT_NE(all.find("<!-- *******MONITOR[1]******* -->\nprvek1 = monitor\n"), std::string::npos) << all;
    EXPECT_EQ(all.find("prvek2"), std::string::npos) << all;
    EXPECT_EQ(page.CountExportData(CExportData::Error), 1);
}

} // namespace
