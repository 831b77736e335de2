// The binding page and the binding dialog, driven through their controls:
// the texts a binding is shown as, the name, memory-item and channel kinds
// with the common symbol list and the sample project, the display-format
// values, the parts a mode locks, and the dialog's pages and buttons.

#include "support/english_texts.h"
#include "support/page_controls.h"
#include "support/scoped_value.h"
#include "support/scripted_channel_picker.h"
#include "support/widget_application.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/resource_icons.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/tab_ctrl_ssl.h"
#include "page/uml_entity.h"
#include "plc/channel_xml.h"
#include "plc/project_symbols.h"
#include "plc/symbol_library.h"
#include "widgets/binding_texts.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/single_dlg_memitem.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Common symbol folder that the page fixtures install, and the folder holding the sample project
// and its symbol list. QV_SOURCE_DIR has to be defined when this is built.
const std::string kSampleFolder = std::string(QV_SOURCE_DIR) + "/samples/plant";

// Builds a direct-kind item from area, size and address. The mode goes through Enable, narrowed to
// one byte; the mode-lock case passes 2, and every other caller keeps the default 0.
MEMITEM binding(int area, int size, int address, int mode = 0)
{
    MEMITEM item;
    item.Enable(static_cast<std::uint8_t>(mode));
    item.kind = MEMITEM::KIND_DIRECT;
    item.area = area;
    item.size = size;
    item.address = address;
    return item;
}

// A named binding starts from binding(2, 2, 0) and then gets the symbol name and PLC number. Area
// 2 is also what the page test expects the page to write for any named symbol.
MEMITEM named(const std::string& name, int plc = 0)
{
    MEMITEM item = binding(2, 2, 0);
    item.symbol_name = name;
    item.plc = plc;
    return item;
}

using qv_test::click;
using qv_test::pick;

// Replaces the field's text as the user types it over.
void type_into(QLineEdit* field, const QString& text)
{
    qv_test::retype(field, text);
}

// Turns the whole item into one string with GetString(0), so a single comparison can show that an
// item was written back unchanged field for field.
std::string record(const MEMITEM& item)
{
    return item.GetString(0);
}

// ------------------------------------------------------------------ texts

struct SymbolTextCase {
    int area, size, address;
    const char* shown;
};

TEST(BindingTexts, DirectBindingsAreNamedByRegisterStackCellOrSymbol)
{
    const SymbolTextCase cases[] = {
        {0, 2, 130, "D[1]"},       {0, 2, 128, "D[0]"},       {0, 2, 255, "D[63]"},
        {0, 4, 1540, "NetLW[1]"},  {0, 4, 25596, "NetLW[6015]"}, {0, 255, 70, "M[6]"},
        {0, 1, 130, "???"},        {0, 2, 300, "???"},        {0, 255, 192, "???"},
        {1, 1, 5, "StackB[5]"},    {1, 2, 5, "StackW[5]"},    {7, 2, 130, "???"},
    };
    // The area, size and address are streamed so a failing row can be identified; the shown text
    // alone does not say which input produced it.
    for (const SymbolTextCase& c : cases)
        EXPECT_EQ(qv::binding_symbol_text(binding(c.area, c.size, c.address)), c.shown)
            << c.area << " " << c.size << " " << c.address;
    // With a symbol name set, the text is exactly that name, dots included.
    EXPECT_EQ(qv::binding_symbol_text(named("Station.setpoint")), "Station.setpoint");
}

// Arguments for CHANNELREF::Set (path, channel name, symbol) and the text the channel field should
// then show.
struct ChannelTextCase {
    const char* name;
    const char* path;
    const char* symbol;
    const char* shown;
};

// Worked row: channel name "Pumps", path "Pump[2].hours", symbol "Pump". The name is wrapped as
// ">Pumps<", and the path past the symbol's four characters, "[2].hours", follows after a space.
// With no channel name, the bare path is shown. "Tank" is as long as "Pump", so nothing follows
// the name even though it does not start with the symbol.
TEST(BindingTexts, ChannelFieldShowsTheChannelAndThePathBeyondItsSymbol)
{
    const ChannelTextCase cases[] = {
        {"", "Pump[2].hours", "", "Pump[2].hours"},
        {"Pumps", "Pump", "Pump", ">Pumps<"},
        {"Pumps", "Pump[2].hours", "Pump", ">Pumps< [2].hours"},
        // A path not longer than the symbol has nothing beyond it.
        {"Pumps", "Pu", "Pump", ">Pumps<"},
        {"Pumps", "Tank", "Pump", ">Pumps<"},
        {"Pumps", "", "Pump", ">Pumps<"},
    };
    for (const ChannelTextCase& c : cases) {
        CHANNELREF ref;
        ref.Set(2, c.path, c.name, c.symbol);
        // Only the path is streamed, because it is the one field that differs between most rows.
        EXPECT_EQ(qv::channel_field_text(ref), c.shown) << c.path;
    }
}

// ------------------------------------------------------------------ page

class BindingPage : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    // English texts are forced so that exact message strings such as "Enter an integer." match.
    // The page is shown and activated so that focusWidget reports where a refusal puts focus.
    BindingPage()
    {
        qv_test::ensure_english_texts();
        page.show();
        page.activateWindow();
    }

    // The binding as the page writes it after a successful check.
    MEMITEM stored()
    {
        // Each call stores into a fresh entity, so repeated calls within one case all read the
        // page's current state. The stored item is then read back through the entity's const
        // accessor.
        CUMLEntity widget;
        page.Store(widget);
        return *std::as_const(widget).GetMemItem0();
    }

    // Only the message texts are collected, so a case can compare the whole sequence of questions
    // with one vector.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> shown;
        for (const qv::ShownMessage& m : messages.shown)
            shown.push_back(m.text);
        return shown;
    }

    // The hooks the cases install, put back after each.
    qv_test::ScopedSetting<std::string> lookupFolder{GetCommonSymbolFolder, SetCommonSymbolFolder};
    qv_test::ScopedSetting<std::string> pageFolder{idlgCFixRegisterList::GetCommonSymbolFolder,
                                                   idlgCFixRegisterList::SetCommonSymbolFolder, kSampleFolder};
    qv_test::ScopedSetting<idlgCFixRegisterList::VariablesManagerHandler> managerHandler{
        idlgCFixRegisterList::GetVariablesManagerHandler, idlgCFixRegisterList::SetVariablesManagerHandler};
    qv_test::ScopedSetting<ChannelPicker*> installedPicker{channel_picker, set_channel_picker};
    qv_test::ScopedSetting<SymbolChooser*> installedChooser{symbol_chooser, set_symbol_chooser};
    // Members are built in declaration order and destroyed in reverse. The scripted messages and
    // their scope therefore exist before the page is built and outlive it, so every question the
    // page asks reaches them.
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope{messages};
    idlgCFixRegisterList page;
};

// Every name the page gives a direct binding is known to the common symbol
// lookup: OK asks nothing and keeps the name as a named symbol.
TEST_F(BindingPage, ARegisterNameIsStoredAsANamedSymbolOfTheSelectedPlcWithoutAQuestion)
{
    // These are the named rows of the text table. Although their inputs are area 0 or 1, each is
    // stored as kind 0, area 2, with the shown name as symbol_name.
    const SymbolTextCase cases[] = {
        {0, 2, 130, "D[1]"},   {0, 2, 128, "D[0]"},      {0, 4, 1540, "NetLW[1]"},
        {0, 255, 70, "M[6]"},  {1, 1, 5, "StackB[5]"},   {1, 2, 5, "StackW[5]"},
    };
    for (const SymbolTextCase& c : cases) {
        SCOPED_TRACE(c.shown);
        MEMITEM item = binding(c.area, c.size, c.address);
        // PLC 3 appears in the list as the two-digit entry "03".
        item.plc = 3;
        page.SetItem(item, nullptr);
        EXPECT_EQ(page.SymbolEdit()->text(), c.shown);
        EXPECT_EQ(page.PlcList()->currentText(), "03");
        EXPECT_TRUE(page.KindRadio(0)->isChecked());

        // Validate succeeds and no message at all is shown, which means every one of these names
        // was found.
        ASSERT_TRUE(page.Validate());
        EXPECT_EQ(texts(), std::vector<std::string>{});
        const MEMITEM out = stored();
        EXPECT_EQ(out.kind, 0);
        EXPECT_EQ(out.area, 2);
        EXPECT_EQ(out.symbol_name, c.shown);
        EXPECT_EQ(out.plc, 3);
    }

    // A register beyond its range is a name like any other: asked.
    type_into(page.SymbolEdit(), "D[64]");
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(texts(), std::vector<std::string>{format_lang_text(22021, {"D[64]", "3"})});
}

TEST_F(BindingPage, ABindingShownAsUnknownIsWrittenBackUnchangedUntilTheUserEditsIt)
{
    const MEMITEM unknown[] = {binding(0, 1, 130), binding(0, 2, 300), binding(0, 4, 100), binding(5, 2, 130)};
    for (const MEMITEM& item : unknown) {
        page.SetItem(item, nullptr);
        EXPECT_EQ(page.SymbolEdit()->text(), "???");
        ASSERT_TRUE(page.Validate());
        EXPECT_EQ(record(stored()), record(item)) << record(item);
    }
    EXPECT_TRUE(messages.shown.empty()); // nothing to look up

    // Typing a name makes it the binding.
    page.SetItem(binding(0, 1, 130), nullptr);
    type_into(page.SymbolEdit(), "SYS_Year");
    ASSERT_TRUE(page.Validate());
    EXPECT_TRUE(messages.shown.empty()); // found in the common list
    EXPECT_EQ(stored().area, 2);
    EXPECT_EQ(stored().symbol_name, "SYS_Year");
}

TEST_F(BindingPage, AModeLocksItsPartAndThatPartIsWrittenBackUnchanged)
{
    // Mode 2: only the display format; the register keeps its area and address.
    MEMITEM formatOnly = binding(0, 2, 130, 2);
    // Mode 2 reaches the item through Enable inside binding().
    page.SetItem(formatOnly, nullptr);
    EXPECT_FALSE(page.VariableGroup()->isEnabled());
    EXPECT_TRUE(page.DisplayGroup()->isEnabled());
    EXPECT_EQ(page.SymbolEdit()->text(), "D[1]"); // still filled
    // Format 3 is the two-value format; 12 and 3 land in subset_mask and subset_position. Every
    // other field of formatOnly, including the direct area and address, must match through record.
    click(page.FormatRadio(3));
    type_into(page.FirstValueEdit(), "12");
    type_into(page.SecondValueEdit(), "3");
    ASSERT_TRUE(page.Validate());
    EXPECT_TRUE(messages.shown.empty());
    MEMITEM expected = formatOnly;
    expected.display_format = 3;
    expected.subset_mask = 12;
    expected.subset_position = 3;
    EXPECT_EQ(record(stored()), record(expected));

    // Mode 1: only the variable; the display part stays as it was.
    MEMITEM variableOnly = named("SYS_Year");
    // The mode is set directly on the field. display_format 1 and predefined_format 2 are set so
    // the check can see that the locked display part survives.
    variableOnly.mode = 1;
    variableOnly.display_format = 1;
    variableOnly.predefined_format = 2;
    page.SetItem(variableOnly, nullptr);
    EXPECT_TRUE(page.VariableGroup()->isEnabled());
    EXPECT_FALSE(page.DisplayGroup()->isEnabled());
    type_into(page.SymbolEdit(), "SYS_Month");
    ASSERT_TRUE(page.Validate());
    MEMITEM expected1 = variableOnly;
    expected1.symbol_name = "SYS_Month";
    EXPECT_EQ(record(stored()), record(expected1));
}

// Trace of the count. The first check asks (1) and a repeat with the same text does not. Refilling
// asks again (2). After refilling, a queued No refuses and asks (3). The next check asks once more
// and accepts (4).
TEST_F(BindingPage, AMissingNameIsAskedOnceUntilThePageIsFilledAgain)
{
    page.SetItem(named("SYS_Year"), nullptr);
    type_into(page.SymbolEdit(), "Nowhere");
    EXPECT_TRUE(page.Validate());
    EXPECT_TRUE(page.Validate());
    EXPECT_EQ(messages.shown.size(), 1u);

    page.SetItem(named("Nowhere"), nullptr);
    EXPECT_TRUE(page.Validate());
    EXPECT_EQ(messages.shown.size(), 2u);

    // No keeps the page on the name; the next check asks again.
    page.SetItem(named("Nowhere"), nullptr);
    messages.answers = {qv::MessageAnswer::No};
    // With No the check fails and focus is put on the name field.
    EXPECT_FALSE(page.Validate());
    EXPECT_EQ(page.focusWidget(), page.SymbolEdit());
    EXPECT_TRUE(page.Validate());
    EXPECT_EQ(messages.shown.size(), 4u);
}

struct MemTextCase {
    const char* typed;
    // Any nonzero value is the language text id of the one message expected on refusal.
    int message; // 0: accepted
    const char* stored;
};

// Kind radio 1 enables the memory text and disables the name field. From the rows, a leading
// "mem;read;" is dropped from what is stored. An empty text, an unknown type ("wrd") and a bit
// with a count of 2 are refused. "perex;int[1];3" is refused with a different message.
TEST_F(BindingPage, MemoryItemTextsAreParsedAndTheirAreaChecked)
{
    const MemTextCase cases[] = {
        {"", 22019, ""},
        {"user;word[3];2;0x100", 0, "user;word[3];2;0x100"},
        {"mem;read;user;word[3];2;0x100", 0, "user;word[3];2;0x100"},
        {"user;bit[13];0;0", 0, "user;bit[13];0;0"},
        {"sys_x;bit[24];0;count:2", 22002, ""}, // a bit with a count of 2
        {"user;wrd[3];2;0x100", 22002, ""},
        {"perex;int[1];3", 22020, ""},
        {"sys_netm;bit[64]", 0, "sys_netm;bit[64]"},
    };
    for (const MemTextCase& c : cases) {
        // Cleared per case so the count covers only this row's message.
        messages.shown.clear();
        // Every row starts from a named item, so the kind comes only from the radio click.
        page.SetItem(named("SYS_Year"), nullptr);
        click(page.KindRadio(1));
        EXPECT_TRUE(page.MemTextEdit()->isEnabled());
        EXPECT_FALSE(page.SymbolEdit()->isEnabled());
        type_into(page.MemTextEdit(), c.typed);
        const bool accepted = page.Validate();
        EXPECT_EQ(accepted, c.message == 0) << c.typed;
        if (c.message != 0) {
            ASSERT_EQ(messages.shown.size(), 1u) << c.typed;
            EXPECT_EQ(messages.shown[0].text, lang_text(c.message)) << c.typed;
            // A refusal puts focus back on the memory text field.
            EXPECT_EQ(page.focusWidget(), page.MemTextEdit()) << c.typed;
        } else {
            EXPECT_TRUE(messages.shown.empty()) << c.typed;
            EXPECT_EQ(stored().kind, 1);
            EXPECT_EQ(stored().mem_text, c.stored);
        }
    }
}

struct ValuesCase {
    const char* first;
    const char* second;
    const char* message; // nullptr: accepted
};

// The boundary rows: 4294967295, the largest unsigned 32-bit value, is accepted as the first
// value. A shift of 32 is refused, naming the range {0, 31}. -1 is refused, naming {0,
// 4294967295}. Text that is not a number is refused as not an integer. In this format the digits
// list is disabled.
TEST_F(BindingPage, TwoValueFormatTakesUnsignedValuesAndAShiftUpTo31)
{
    const ValuesCase cases[] = {
        {"255", "31", nullptr},
        {"4294967295", "0", nullptr},
        {"1", "32", "Integer out of range {0, 31}."},
        {"-1", "0", "Integer out of range {0, 4294967295}."},
        {"abc", "0", "Enter an integer."},
    };
    for (const ValuesCase& c : cases) {
        messages.shown.clear();
        page.SetItem(named("SYS_Year"), nullptr);
        click(page.FormatRadio(3));
        EXPECT_TRUE(page.FirstValueEdit()->isEnabled());
        EXPECT_FALSE(page.DigitsList()->isEnabled());
        type_into(page.FirstValueEdit(), c.first);
        type_into(page.SecondValueEdit(), c.second);
        EXPECT_EQ(page.Validate(), c.message == nullptr) << c.first << " " << c.second;
        if (c.message != nullptr) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
        } else {
            EXPECT_EQ(stored().display_format, 3);
            // Casting to std::uint32_t makes the comparison with std::stoul's result unsigned, so
            // the 4294967295 row compares against the value as typed.
            EXPECT_EQ(static_cast<std::uint32_t>(stored().subset_mask), std::stoul(c.first));
            EXPECT_EQ(stored().subset_position, std::stoi(c.second));
        }
    }
}

// Entries are picked by their visible text. "-/+X" gives signed_flag 1, "3" gives decimals 3, and
// "hex Varnholt" gives predefined_format 2 under format 1.
TEST_F(BindingPage, NumberFormatsAndAStoredNumberTheListsLack)
{
    // Sign and digits of format 0, the predefined format of format 1.
    page.SetItem(named("SYS_Year"), nullptr);
    click(page.FormatRadio(0));
    pick(page.SignList(), "-/+X");
    pick(page.DigitsList(), "3");
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(stored().signed_flag, 1);
    EXPECT_EQ(stored().decimals, 3);

    click(page.FormatRadio(1));
    EXPECT_TRUE(page.FormatList()->isEnabled());
    pick(page.FormatList(), "hex Varnholt");
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(stored().display_format, 1);
    EXPECT_EQ(stored().predefined_format, 2);

    // Digits 7 and format index 5 are shown as entries of their own and kept.
    MEMITEM odd = named("SYS_Year");
    odd.decimals = 7;
    odd.predefined_format = 5;
    page.SetItem(odd, nullptr);
    EXPECT_EQ(page.DigitsList()->currentText(), "7");
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(stored().decimals, 7);
    EXPECT_EQ(stored().predefined_format, 5);
    // A later item does not inherit those entries.
    page.SetItem(named("SYS_Year"), nullptr);
    // The counts 5 and 3 are the lists without those extra entries.
    EXPECT_EQ(page.DigitsList()->count(), 5);
    EXPECT_EQ(page.FormatList()->count(), 3);
}

// Four different kinds of control are used. Each pageModified emission carries true. EXPECT_GE is
// used because one action may emit more than once.
TEST_F(BindingPage, EveryControlReportsAnEdit)
{
    page.SetItem(named("SYS_Year"), nullptr);
    QSignalSpy spy(&page, &CDiagramPropertyPage::pageModified);
    QTest::keyClicks(page.SymbolEdit(), "x");
    click(page.ByteOrderCheck());
    click(page.FormatRadio(2));
    pick(page.PlcList(), "05");
    EXPECT_GE(spy.count(), 4);
    for (const QList<QVariant>& signal : spy)
        EXPECT_TRUE(signal.at(0).toBool());
}

using qv_test::ScriptedChannelPicker;

class BindingPageOnSample : public BindingPage {
protected:
    // LoadProject returns the path it loaded, and success is judged by comparing that with the
    // requested one. The channel cases assert loaded first, so a missing sample fails at one clear
    // assertion.
    BindingPageOnSample()
    {
        const std::string project = kSampleFolder + "/plant.prj";
        loaded = symbols.LoadProject(project, 0, 0) == project;
    }
    CProjectSymbols symbols;
    bool loaded = false;
};

// The manager handler is replaced so the case can record which symbols the channel button hands
// over. The picker supplies only a symbol and a path. The name "Pumps" and PLC 2 shown afterwards
// are set nowhere in this case, so they come from the loaded sample project.
TEST_F(BindingPageOnSample, APickedChannelLocksTheFieldAndIsStoredAsTheReference)
{
    ASSERT_TRUE(loaded);
    std::vector<CProjectSymbols*> managerAskedFor;
    idlgCFixRegisterList::SetVariablesManagerHandler([&](CProjectSymbols* s) { managerAskedFor.push_back(s); });
    ScriptedChannelPicker picker;
    picker.symbol = "Pump[4]";
    picker.path = "Pump[2].hours";
    set_channel_picker(&picker);

    page.SetItem(named("SYS_Year"), &symbols);
    click(page.KindRadio(2));
    EXPECT_TRUE(page.ChannelPlcList()->isEnabled());
    QTest::mouseClick(page.ChannelButton(), Qt::LeftButton);
    // One click asks the manager exactly once, with the symbols given to SetItem.
    EXPECT_EQ(managerAskedFor, std::vector<CProjectSymbols*>{&symbols});
    EXPECT_EQ(page.ChannelEdit()->text(), ">Pumps< [2].hours");
    EXPECT_TRUE(page.ChannelEdit()->isReadOnly());
    // A picked channel makes the field read-only and locks its PLC list.
    EXPECT_FALSE(page.ChannelPlcList()->isEnabled());
    EXPECT_EQ(page.ChannelPlcList()->currentText(), "02");

    ASSERT_TRUE(page.Validate());
    // gtest evaluates the streamed text only when the check fails, so shown[0] is indexed only
    // when a message exists.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    const MEMITEM out = stored();
    EXPECT_EQ(out.kind, 2);
    EXPECT_EQ(out.channel.channel_name, "Pumps");
    EXPECT_EQ(out.channel.variable_path, "Pump[2].hours");
    EXPECT_EQ(out.channel.plc, 2);

    // Shown again: the same text, still locked.
    page.SetItem(out, &symbols);
    EXPECT_EQ(page.ChannelEdit()->text(), ">Pumps< [2].hours");
    EXPECT_TRUE(page.ChannelEdit()->isReadOnly());
}

TEST_F(BindingPageOnSample, ATypedPathIsResolvedAndAnUnknownOneAsked)
{
    ASSERT_TRUE(loaded);
    MEMITEM item = named("SYS_Year");
    // With the kind set on the item, the channel field stays editable because nothing was picked.
    item.kind = MEMITEM::KIND_CHANNEL;
    page.SetItem(item, &symbols);
    EXPECT_FALSE(page.ChannelEdit()->isReadOnly());
    pick(page.ChannelPlcList(), "02");
    type_into(page.ChannelEdit(), "Nowhere.x");
    messages.answers = {qv::MessageAnswer::No};
    EXPECT_FALSE(page.Validate());
    ASSERT_EQ(messages.shown.size(), 1u);
    // The question names the typed path and PLC "2", the one picked in the channel PLC list.
    EXPECT_EQ(messages.shown[0].text, format_lang_text(22021, {"Nowhere.x", "2"}));
    EXPECT_EQ(page.focusWidget(), page.ChannelEdit());

    // A path the sample project knows is accepted with no further message, so the count stays at
    // 1.
    type_into(page.ChannelEdit(), "Pump[1].speed");
    EXPECT_TRUE(page.Validate());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(stored().channel.variable_path, "Pump[1].speed");
    EXPECT_EQ(stored().channel.plc, 2);
}

// Records the symbol_file of each device it is offered and always answers device 0 with the
// scripted name. An empty name returns false, which the page treats as a cancel.
class ScriptedSymbolChooser : public SymbolChooser {
public:
    std::string name;
    std::vector<std::string> files;
    bool Choose(const DebugList& list, std::size_t& device, std::string& chosen) override
    {
        for (const DebugEntry& entry : list.devices)
            files.push_back(entry.symbol_file);
        device = 0;
        chosen = name;
        return !name.empty();
    }
};

TEST_F(BindingPage, TheNameChooserOffersTheCommonListAndFillsTheField)
{
    ScriptedSymbolChooser chooser;
    set_symbol_chooser(&chooser);
    page.SetItem(named("SYS_Year"), nullptr);
    QSignalSpy spy(&page, &CDiagramPropertyPage::pageModified);

    // After a cancel the field keeps its text.
    chooser.name = ""; // cancelled
    QTest::mouseClick(page.SymbolButton(), Qt::LeftButton);
    EXPECT_EQ(page.SymbolEdit()->text(), "SYS_Year");

    chooser.name = "SYS_Minutes";
    QTest::mouseClick(page.SymbolButton(), Qt::LeftButton);
    EXPECT_EQ(page.SymbolEdit()->text(), "SYS_Minutes");
    // Two clicks gave two recorded files; the first is commonsymb.sym in the folder set by the
    // fixture.
    ASSERT_EQ(chooser.files.size(), 2u);
    EXPECT_EQ(chooser.files[0], kSampleFolder + "/commonsymb.sym");
    EXPECT_GE(spy.count(), 1);

    // Without the list the user is told so, with the error icon.
    idlgCFixRegisterList::SetCommonSymbolFolder(kSampleFolder + "/devices");
    QTest::mouseClick(page.SymbolButton(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);
    // The error message's text includes "binding_page.cpp". The file count staying at 2 shows the
    // chooser was not called.
    EXPECT_NE(messages.shown[0].text.find("binding_page.cpp"), std::string::npos);
    EXPECT_EQ(chooser.files.size(), 2u);
}

// ------------------------------------------------------------------ binding dialog

class BindingDialog : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    // No page is built here; each case builds its own dialog after the same folder and message
    // hooks are in place.
    BindingDialog() { qv_test::ensure_english_texts(); }

    qv_test::ScopedSetting<std::string> lookupFolder{GetCommonSymbolFolder, SetCommonSymbolFolder};
    qv_test::ScopedSetting<std::string> pageFolder{idlgCFixRegisterList::GetCommonSymbolFolder,
                                                   idlgCFixRegisterList::SetCommonSymbolFolder, kSampleFolder};
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope{messages};
};

TEST_F(BindingDialog, OkCarriesTheTickAndTheConfirmingTextAndCancelTheCrossAndTheDiscardingOne)
{
    MEMITEM item = named("SYS_Year");
    CSingleDlgMEMITEM dialog;
    dialog.SetMemItem(&item);
    // Prepare is called after the setters, and the buttons are read after it.
    dialog.Prepare();
    // Language text 22101 confirms, 22100 discards.
    EXPECT_EQ(dialog.GetOkButton()->toolTip().toStdString(), lang_text(22101) + ".");
    EXPECT_EQ(dialog.GetOkButton()->toolTip().toStdString(), "Apply the changes and close.");
    EXPECT_EQ(dialog.GetCancelButton()->toolTip().toStdString(), lang_text(22100) + ".");
    EXPECT_EQ(dialog.GetCancelButton()->toolTip().toStdString(), "Discard the changes and close.");
    EXPECT_EQ(dialog.GetApplyButton()->toolTip().toStdString(), lang_text(22102) + ".");
    // OK shows the tick drawing, Cancel the cross, whatever ids the table
    // gives them.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const auto drawing = [](const char* file) {
        return QIcon(QString::fromStdString(resource_icon_folder() + "/" + file));
    };
    // If the drawing failed to load, both sides could render alike and the equalities below would
    // prove nothing.
    ASSERT_FALSE(drawing("ok_tick.svg").isNull());
    EXPECT_EQ(picture(dialog.GetOkButton()->icon()), picture(drawing("ok_tick.svg")));
    EXPECT_EQ(picture(dialog.GetCancelButton()->icon()), picture(drawing("cancel_cross.svg")));
    // The two drawings must differ, otherwise matching them against OK and Cancel would not tell
    // the buttons apart.
    EXPECT_NE(picture(drawing("ok_tick.svg")), picture(drawing("cancel_cross.svg")));
    EXPECT_FALSE(dialog.GetApplyButton()->isEnabled());
}

// With a caption, an item, a show format and a min-max all set, there is one tab per item in that
// order. The titles are language texts 22095, 22096 and 22097.
TEST_F(BindingDialog, APageForEachItemGivenAndOkWritesThemAll)
{
    MEMITEM item = named("SYS_Year");
    SHOWFORMAT format;
    format.SetUsed();
    MINMAX range;
    range.SetUsed();
    CSingleDlgMEMITEM dialog;
    dialog.SetCaption("Event");
    dialog.SetMemItem(&item);
    dialog.SetShowFormat(&format);
    dialog.SetMinMax(&range);
    dialog.Prepare();
    EXPECT_EQ(dialog.windowTitle(), "Event");
    std::vector<std::string> titles;
    for (int i = 0; i < dialog.GetTabControl()->count(); ++i)
        titles.push_back(dialog.GetTabControl()->tabText(i).toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{lang_text(22095), lang_text(22096), lang_text(22097)}));

    // The first page is the binding page; qobject_cast gives null if it is anything else.
    auto* page = qobject_cast<idlgCFixRegisterList*>(dialog.GetPage(0));
    ASSERT_NE(page, nullptr);
    type_into(page->SymbolEdit(), "SYS_Hours");
    // accept writes the edited name back into the caller's item.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(item.symbol_name, "SYS_Hours");
}

// An empty memory text makes the page refuse. OK then leaves the dialog open, shows text 22019
// once and leaves the item untouched. Cancel afterwards closes it as Rejected, and the item is
// still unchanged.
TEST_F(BindingDialog, ARefusedPageKeepsTheDialogOpenAndTheItemUnchanged)
{
    MEMITEM item = named("SYS_Year");
    const std::string before = record(item);
    CSingleDlgMEMITEM dialog;
    dialog.SetMemItem(&item);
    dialog.Prepare();
    // The dialog is shown so that isVisible can reveal whether OK closed it.
    dialog.show();
    auto* page = qobject_cast<idlgCFixRegisterList*>(dialog.GetPage(0));
    ASSERT_NE(page, nullptr);
    click(page->KindRadio(1));
    type_into(page->MemTextEdit(), "");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, lang_text(22019));
    EXPECT_EQ(record(item), before);

    QTest::mouseClick(dialog.GetCancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(record(item), before);
}

} // namespace
