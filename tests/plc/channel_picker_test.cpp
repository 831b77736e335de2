// The channel picker: flattening of channel trees, rows with their addresses and
// bits, expansion and sorting, the full name of a pick, the quick double click,
// and the picker on the sample project.
#include <gtest/gtest.h>

#include <cctype>

#include "plc/channel_xml.h"
#include "plc/items/mem_item.h"
#include "plc/project_symbols.h"
#include "plc/symbol_library.h"
#include "plc/widgets/channel_picker_dlg.h"
#include "plc/widgets/symbol_chooser_dlg.h"
#include "plc_project_fixture.h"
#include "support/scoped_value.h"
#include "support/widget_application.h"

namespace {

// Parses xml from its bytes into doc and wraps the result; callers check that the chain converts
// to true before using it.
visual::channel_chain load(visual::viz2channel_doc& doc, const std::string& xml)
{
    return visual::channel_chain(doc.Load(xml.data(), xml.size()));
}

TEST(FlattenChannelTree, ElementsLevelsAndErrors)
{
    visual::viz2channel_doc doc;
    const auto chain = load(doc, R"(<plc>
        <channel attrib_0="S"><typedef symbol="s" type="struct"><typedef symbol="a" type="word"/>
          <typedef symbol="b" type="struct"><typedef symbol="c" type="bit"/></typedef></typedef></channel>
        <channel attrib_0="W"><typedef symbol="w" type="word"/></channel></plc>)");
    ASSERT_TRUE(chain);
    CHANNELELEMLIST elements;
    // The count 5 matches the five typedef nodes, while the list holds seven entries because each
    // channel adds a head entry at level 0; each entry records the PLC number passed in.
    EXPECT_EQ(FlattenChannelTree(elements, chain.get(), 4), 5);
    const std::pair<int, bool> expected[] = {{0, true}, {1, false}, {2, false}, {2, false},
                                             {3, false}, {0, true}, {1, false}};
    ASSERT_EQ(elements.size(), std::size(expected));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i].level, expected[i].first) << i;
        EXPECT_EQ(elements[i].head != 0, expected[i].second) << i;
        EXPECT_EQ(elements[i].plc, 4);
    }
    // A member's parent is the enclosing typedef (c under b, a and b under s), and a top typedef
    // such as s has no parent rather than pointing at its channel head.
    EXPECT_EQ(elements[4].parent, &elements[3]);
    EXPECT_EQ(elements[2].parent, &elements[1]);
    EXPECT_EQ(elements[1].parent, nullptr);
    EXPECT_EQ(elements[4].kind, channel_kind_bit);
    EXPECT_EQ(FlattenChannelTree(elements, nullptr, 4), 0);

    // Each of these fails the whole flattening with -1: an undefined type, an unknown nested type,
    // and "Word", which shows that type names are matched case-sensitively.
    const char* bad[] = {
        R"(<plc><channel><typedef type="-undefined-"/></channel></plc>)",
        R"(<plc><channel><typedef type="struct"><typedef type="quad"/></typedef></channel></plc>)",
        R"(<plc><channel><typedef type="Word"/></channel></plc>)",
    };
    for (const char* xml : bad) {
        visual::viz2channel_doc d;
        const auto c = load(d, xml);
        ASSERT_TRUE(c);
        CHANNELELEMLIST e;
        EXPECT_EQ(FlattenChannelTree(e, c.get(), 1), -1) << xml;
    }
}

TEST(FlattenChannelTree, TreesDeeperThanTheStackAreRefused)
{
    // Builds 42 nested typedefs: one outer struct, 40 inner structs and a word at the bottom.
    std::string xml = "<plc><channel><typedef type=\"struct\">";
    for (int i = 0; i < 40; ++i)
        xml += "<typedef type=\"struct\">";
    xml += "<typedef type=\"word\"/>";
    for (int i = 0; i < 40; ++i)
        xml += "</typedef>";
    xml += "</typedef></channel></plc>";
    visual::viz2channel_doc doc;
    const auto chain = load(doc, xml);
    CHANNELELEMLIST elements;
    EXPECT_EQ(FlattenChannelTree(elements, chain.get(), 1), -1);
}

TEST(ChannelKinds, TypeCodesOfTheSymbolLibrary)
{
    // Indexed by kind; kind 0 and the out-of-range kinds checked below all give 22.
    const int expected[channel_kind_count] = {22, 0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 20, 18};
    for (int kind = 0; kind < channel_kind_count; ++kind)
        EXPECT_EQ(channel_kind_type_code(kind), expected[kind]) << channel_kind_name(kind);
    EXPECT_EQ(channel_kind_type_code(-1), 22);
    EXPECT_EQ(channel_kind_type_code(channel_kind_count), 22);
}

class ChannelPickerDialog : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    // English texts are loaded first so column texts such as "word" compare as written.
    void SetUp() override { plc_test::load_english_texts(); }

    // Elements must be filled before OnInitDialog, which builds the rows from them; PLC 2 is
    // stored in each element and comes back in each pick.
    void open(const std::string& xml)
    {
        chain = load(doc, xml);
        ASSERT_TRUE(chain);
        ASSERT_GT(FlattenChannelTree(dialog.Elements(), chain.get(), 2), 0);
        dialog.OnInitDialog();
    }
    int rows() const { return dialog.List()->topLevelItemCount(); }
    QString text(int row, int column) const { return dialog.List()->topLevelItem(row)->text(column); }
    // Toggles the row and fails the test at once if the row could not be toggled.
    void expand(int row) { ASSERT_TRUE(dialog.List()->ToggleRow(row)); }

    visual::viz2channel_doc doc;
    visual::channel_chain chain;
    CVizuChannnelsViewDlg dialog;
};

TEST_F(ChannelPickerDialog, ChannelRowShowsItsNameAndMembersIndentedWhenExpanded)
{
    open(R"(<plc><channel attrib_0="Tank" attrib_1="litres" symbol="t"><typedef symbol="t" type="struct"
        address="0x100" range="4" flags="2"><typedef symbol="level" type="word" address="2" range="2"/></typedef>
        </channel><channel><typedef symbol="u" type="word" address="0x10"/></channel></plc>)");
    // A collapsed channel is one row; the channel without attrib_0 shows " ..." as its name.
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(text(0, 0), "Tank");
    EXPECT_EQ(text(1, 0), " ...");
    EXPECT_EQ(text(0, 8), "litres");
    EXPECT_NE(dialog.List()->topLevelItem(0)->foreground(0).color(), QColor(200, 20, 20));
    EXPECT_EQ(dialog.List()->topLevelItem(1)->foreground(0).color(), QColor(200, 20, 20)); // flags lack 2
    // Channel rows and member rows are told apart by the background of column 3.
    EXPECT_EQ(dialog.List()->topLevelItem(0)->background(3).color(), QColor(255, 245, 220));
    EXPECT_TRUE(dialog.List()->GetRowData(0)->expandable);
    EXPECT_FALSE(dialog.List()->GetRowData(1)->expandable);
    expand(0);
    ASSERT_EQ(rows(), 3);
    // One level of depth adds three spaces before the name.
    EXPECT_EQ(text(1, 2), "   level");
    // The member's address is the struct address plus its own: 0x100 + 2 = 0x102.
    EXPECT_EQ(text(1, 4), "0x00000102");
    EXPECT_EQ(text(1, 3), "word");
    EXPECT_EQ(dialog.List()->topLevelItem(1)->background(3).color(), QColor(236, 236, 236));
}

TEST_F(ChannelPickerDialog, ArrayElementsGetIndexedNamesAndAddresses)
{
    open(R"(<plc><channel attrib_0="V"><typedef symbol="v[4]" type="array" count="4" range="8" address="0x100">
        <typedef type="word" range="2" address="0"/></typedef></channel></plc>)");
    // The array row shows its name with the index removed and its count in column 6.
    EXPECT_EQ(text(0, 2), "v[]");
    EXPECT_EQ(text(0, 6), "4");
    expand(0);
    ASSERT_EQ(rows(), 5);
    // Element i lies at 0x100 + i * 2, the element range, and each element row shows count 1.
    const char* addresses[] = {"0x00000100", "0x00000102", "0x00000104", "0x00000106"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text(i + 1, 2).trimmed(), QString("v[%1]").arg(i));
        EXPECT_EQ(text(i + 1, 4), addresses[i]);
        EXPECT_EQ(text(i + 1, 6), "1");
    }
}

// A bit row: its bitmask column and the mask of its pick, with and without a
// bit number on the node; elements of a bit array run through the bytes.
struct BitRowCase {
    const char* what;
    const char* xml;
    // Rows count from 0; a row above 0 is reached only after expanding the array at row 0.
    int row;              // the row picked (an array's first row is expanded first)
    const char* bitmask;  // column 7
    uint8_t mask;
    uint32_t address;     // the raw address of the pick
};

class ChannelPickerBitRows : public ChannelPickerDialog, public ::testing::WithParamInterface<BitRowCase> {};

// Eight bit elements in 2 bytes starting at 0x30000200, with the element's bit number 6.
constexpr char kBitArray[] = R"(<plc><channel attrib_0="B"><typedef symbol="b[8]" type="array" count="8" range="2"
    address="0x30000200"><typedef type="bit" range="1" address="0" bitn="6"/></typedef></channel></plc>)";
constexpr char kBitArrayWithoutNumber[] = R"(<plc><channel attrib_0="B"><typedef symbol="b[8]" type="array"
    count="8" range="2" address="0x30000200"><typedef type="bit" range="1" address="0"/></typedef></channel></plc>)";

TEST_P(ChannelPickerBitRows, BitmaskAndMask)
{
    const BitRowCase& c = GetParam();
    open(c.xml);
    if (c.row > 0)
        expand(0);
    // Checked first so that the row index used below exists.
    ASSERT_GT(rows(), c.row);
    EXPECT_EQ(text(c.row, 5), "1bit");
    EXPECT_EQ(text(c.row, 7), c.bitmask);
    ASSERT_TRUE(dialog.ChooseRow(c.row));
    EXPECT_EQ(dialog.GetResult().mask, c.mask);
    // Bit picks give type 0, whatever the mask.
    EXPECT_EQ(dialog.GetResult().type, 0);
    EXPECT_EQ(dialog.GetResult().raw_address, c.address);
    EXPECT_EQ(dialog.GetResult().plc, 2);
}

// Example for b[3]: bit 6 + 3 = 9 is bit 1 of the second byte, so the mask is 0x02 at 0x30000201.
// Without a bit number the mask stays 0 and the address does not advance.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelPickerBitRows,
    ::testing::Values(
        BitRowCase{"bit", R"(<plc><channel attrib_0="F"><typedef symbol="f" type="bit" range="1" address="0x200"
            bitn="6"/></channel></plc>)", 0, "0x40", 0x40, 0x200},
        BitRowCase{"bit without number", R"(<plc><channel attrib_0="F"><typedef symbol="f" type="bit" range="1"
            address="0x200"/></channel></plc>)", 0, "-", 0, 0x200},
        BitRowCase{"first array element", kBitArray, 1, "0x40", 0x40, 0x30000200},
        BitRowCase{"fourth array element, next byte", kBitArray, 4, "0x02", 0x02, 0x30000201},
        BitRowCase{"array element without number", kBitArrayWithoutNumber, 4, "-", 0, 0x30000200}),
    [](const auto& param) {
        // Test parameter names may only hold letters, digits and underscores, so every other
        // character becomes '_': "bit without number" becomes "bit_without_number".
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(ChannelPickerDialog, APickedBitArrayElementIsNamedByItsIndex)
{
    open(kBitArray);
    expand(0);
    ASSERT_EQ(rows(), 9);
    EXPECT_EQ(text(4, 4), "0x30000201");
    ASSERT_TRUE(dialog.ChooseRow(4));
    EXPECT_EQ(dialog.GetResult().name, "b[3]");
    // 0x8211 is 0x8010 + 0x201, the same offset pattern the short-address cases show for
    // 0x30000010 becoming 0x8020.
    EXPECT_EQ(dialog.GetResult().address, 0x8211u);
}

TEST_F(ChannelPickerDialog, PickingANestedMemberGivesItsFullName)
{
    open(R"(<plc><channel attrib_0="S"><typedef symbol="s" type="struct" address="0x100" range="20">
        <typedef symbol="arr[2]" type="array" count="2" range="8" address="4">
          <typedef type="struct" range="4" address="0"><typedef symbol="x" type="word" range="2" address="2"/>
          </typedef></typedef></typedef></channel></plc>)");
    // Rows after the three expansions: s 0, arr 1, arr[0] 2, arr[1] 3, and x 4 under arr[1].
    expand(0); // s
    ASSERT_EQ(text(1, 2), "   arr[]");
    expand(1); // arr
    ASSERT_EQ(rows(), 4);
    expand(3); // arr[1]
    ASSERT_EQ(rows(), 5);
    // 0x100 for s, plus 4 for arr, plus 1 * 4 for element 1, plus 2 for x gives 0x10A.
    EXPECT_EQ(text(4, 4), "0x0000010A");
    ASSERT_TRUE(dialog.ChooseRow(4));
    EXPECT_EQ(dialog.GetResult().name, "s.arr[1].x");
    EXPECT_EQ(dialog.GetResult().size, 2u);
    EXPECT_EQ(dialog.GetResult().type, 3);
    // Choosing a row also accepts the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ChannelPickerDialog, SortingIsOffWhileRowsAreExpanded)
{
    open(R"(<plc><channel attrib_0="S"><typedef symbol="s" type="struct" address="0x100" range="20">
        <typedef symbol="t" type="struct" address="0"><typedef symbol="x" type="word" range="2"/></typedef>
        </typedef></channel></plc>)");
    EXPECT_EQ(dialog.CurrentSortMode(1), CVizuChannnelsViewDlg::sortInteger);
    expand(0);
    expand(1);
    EXPECT_EQ(dialog.ExpansionCount(), 2);
    // The request is ignored while rows are expanded, so t stays on row 1.
    dialog.SortByColumn(2); // no sorting while expanded
    EXPECT_EQ(dialog.List()->topLevelItem(1)->text(2), "   t");
    EXPECT_EQ(dialog.CurrentSortMode(1), CVizuChannnelsViewDlg::sortNone);
    // Collapsing the outer row also closes the inner one, which is why the expansion count drops
    // from 2 to 0 and the column's sort mode returns.
    ASSERT_TRUE(dialog.List()->ToggleRow(0)); // collapse the outer row
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(dialog.ExpansionCount(), 0);
    EXPECT_EQ(dialog.CurrentSortMode(1), CVizuChannnelsViewDlg::sortInteger);
    EXPECT_EQ(dialog.CurrentSortMode(0), CVizuChannnelsViewDlg::sortTextNoCase);
    EXPECT_EQ(dialog.CurrentSortMode(8), CVizuChannnelsViewDlg::sortNone);
}

TEST_F(ChannelPickerDialog, OnlyAQuickDoubleClickPicksAndTheDialogKeepsItsMinimumSize)
{
    open(R"(<plc><channel attrib_0="W"><typedef symbol="w" type="word" address="0x10" range="2"/></channel></plc>)");
    CVizuChannnelsListCtrl* list = dialog.List();
    // A double click counts only up to 180 after the noted click: 5181 is refused and leaves
    // nothing picked, 5180 picks.
    list->NoteClick(5000);
    EXPECT_FALSE(list->HandleDoubleClick(0, 5181));
    EXPECT_EQ(dialog.GetPicked(), nullptr);
    EXPECT_TRUE(list->HandleDoubleClick(0, 5180));
    ASSERT_NE(dialog.GetPicked(), nullptr);
    EXPECT_EQ(dialog.GetResult().name, "w");

    // A resize below the minimum is held at kMinimumSize on both sides.
    dialog.resize(100, 100);
    EXPECT_EQ(dialog.size().width(), CVizuChannnelsViewDlg::kMinimumSize);
    EXPECT_EQ(dialog.size().height(), CVizuChannnelsViewDlg::kMinimumSize);
}

// The sample project in the picker: every device's channels appear, and a
// variable picked there resolves to PLC, address, size and mask.
class SamplePicker : public ChannelPicker, public qv_test::WidgetApplication {
public:
    // One entry per top-level row, written as "plc:name" from columns 1 and 0.
    std::vector<QString> channels;
    bool Pick(const CHANNELELEMLIST& elements, const CHANNELELEM*& picked, SYMBINFO& result) override
    {
        CVizuChannnelsViewDlg dialog;
        dialog.UseElements(elements);
        dialog.OnInitDialog();
        CTreeListCtrlExt* list = dialog.List();
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            channels.push_back(list->topLevelItem(r)->text(1) + ":" + list->topLevelItem(r)->text(0));
        // Pumps (first channel of PLC 2): expand, element 2, member hours.
        int pumps = -1;
        // The last row named Pumps wins if several match.
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            if (list->topLevelItem(r)->text(0) == "Pumps")
                pumps = r;
        // Expanding Pumps lists its elements from row pumps + 1, so pumps + 3 is element 2; a
        // failed step makes Pick return false, and PickChannel then does not return 1.
        if (pumps < 0 || !list->ToggleRow(pumps) || !list->ToggleRow(pumps + 3))
            return false;
        int hours = -1;
        // Searches only the rows after element 2; the last row named hours is taken.
        for (int r = pumps + 4; r < list->topLevelItemCount(); ++r)
            if (list->topLevelItem(r)->text(2).trimmed() == "hours")
                hours = r;
        if (hours < 0 || !dialog.ChooseRow(hours))
            return false;
        picked = dialog.GetPicked();
        result = dialog.GetResult();
        return true;
    }
};

TEST(ChannelPickerSample, EveryDevicesChannelsAppearAndAPickResolves)
{
    plc_test::load_english_texts();
    CProjectSymbols symbols;
    const std::string project = std::string(QV_SOURCE_DIR) + "/samples/plant/plant.prj";
    ASSERT_EQ(symbols.LoadProject(project, 0, 0), project);
    SamplePicker picker;
    SYMBINFO out;
    CHANNELREF ref;
    {
        // The picker stays installed only inside this block, for the one PickChannel call.
        const qv_test::ScopedSetting installed(channel_picker, set_channel_picker, &picker);
        ASSERT_EQ(symbols.PickChannel(&out, &ref, 0), 1) << out.error;
    }

    const QString expected[] = {"1:Boiler 1", "1:Boiler 2", "1:Flue gas", "1:Burner", "1:Heating curve",
                                "2:Pumps",    "2:Valves",   "2:Tank levels", "2:Station", "2: ...",
                                "3:Filling line", "3:Heads", "3:Counters", "3:Conveyor"};
    EXPECT_EQ(picker.channels, std::vector<QString>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(ref.plc, 2);
    EXPECT_EQ(ref.variable_path, "Pump[2].hours");
    EXPECT_EQ(ref.channel_name, "Pumps");
    EXPECT_EQ(ref.channel_symbol, "Pump");
    EXPECT_EQ(out.plc, 2);
    // Pump[2].hours resolves to a 4-byte value with no bit mask.
    EXPECT_EQ(out.raw_address, 0x3000021Au);
    EXPECT_EQ(out.size, 4u);
    EXPECT_EQ(out.mask, 0);
}

TEST(SymbolChooser, SearchNarrowsTheListAndOkPicksTheSymbol)
{
    qv_test::ensure_widget_application();
    plc_test::load_english_texts();
    CProjectSymbols symbols;
    DebugList list;
    ASSERT_EQ(SymbLoadProjectSymbol(list, std::string(QV_SOURCE_DIR) + "/samples/plant/plant.xml"), 0);
    CSymbolChooserDlg dialog(list);
    const int all = dialog.VisibleCount();
    EXPECT_GT(all, 400);
    // Filters on the typed text; here a template name gives no rows.
    dialog.SetFilter("pump[]");
    EXPECT_EQ(dialog.VisibleCount(), 0); // element templates are not listed
    dialog.SetFilter("station.");
    EXPECT_EQ(dialog.VisibleCount(), 3);
    ASSERT_TRUE(dialog.SelectSymbol("Station.flow"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetName(), "Station.flow");
    // GetDevice returns an index into list.devices, whose entry holds the PLC number.
    EXPECT_EQ(list.devices.at(dialog.GetDevice()).plc, 2);
}

} // namespace
