// The own pages and dialogs of the input box, calendar, multi-state image,
// progress bar, slider and monitor on the offscreen platform: the colour pair
// on the script page (recognised colours, texts kept as written, written by
// every apply and only once the pages are accepted), the calendar page and its
// text edit reporting the page edited, the input box text, the state list
// and state flag of the multi-state image.

#include "support/english_texts.h"
#include "support/modal_answer.h"
#include "support/page_canvas_window.h"
#include "support/page_controls.h"
#include "support/temp_folder.h"
#include "support/widget_events.h"

#include "widget_dialog_fixture.h"
#include "widget_test_support.h"

#include "foundation/user_messages.h"
#include "foundation/widgets/colour_box.h"
#include "foundation/widgets/image_preview.h"
#include "foundation/widgets/picture_file_dialog.h"
#include "page/uml_entity_container.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/color_pair_property_dialog.h"
#include "widgets/qt/script_page.h"
#include "widgets/qt/string_value_array_list_ctrl.h"
#include "widgets/qt/uml_entity_input_box_page.h"
#include "widgets/qt/uml_entity_kalendar_page.h"
#include "widgets/qt/uml_entity_nstate_page.h"
#include "widgets/qt/uml_entity_nstate_property_dialog.h"
#include "widgets/qt/uml_entity_property_dialog.h"
#include "widgets/qt/value_range_page.h"
#include "widgets/qt/widget_dialogs.h"
#include "widgets/widget_dialog.h"
#include "widgets/widget_factories.h"

#include <QBuffer>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the property dialogs of the value widgets through the dialog fixture, works their own
// pages and the script page by clicking, typing and pressing OK or Apply, and then reads back what
// each widget holds. Pictures come from this helper, which encodes a solid-colour PNG in memory
// for a TempFolder to write to disk. User messages go to a scripted recorder in the fixture, and
// picture choices are answered by a chooser callback or a ModalAnswer, so no dialog waits for a
// person. Later tests round-trip calendars through a saved page file and place each widget kind
// with a single editor click.
std::string png_bytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Every pixel gets qRgb(10, 120, 200), the colour the preview test compares against.
    image.fill(qRgb(10, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // toStdString copies by length, so zero bytes inside the PNG survive.
    return bytes.toStdString();
}

// The helpers are static so that the free template check_colour_pair_cases can call them too.
class ValueDialogs : public widget_test::WidgetDialogTest {
public:
    // Opens the widget's dialog and gives its first tab, the widget's own page.
    template <class Page>
    static Page* open_own_page(CUMLEntity& widget, CUMLEntityPropertyDialog*& dialog)
    {
        dialog = open(widget);
        // A null dialog yields a null page instead of a cast through a null pointer; tab 0 is the
        // widget's own page.
        return dialog != nullptr ? qobject_cast<Page*>(dialog->GetItemPage(0)) : nullptr;
    }

    static idlgCElemSpecials* script_of(CUMLEntityPropertyDialog* dialog)
    {
        // The script page is found by its key rather than by a tab index.
        return qobject_cast<idlgCElemSpecials*>(dialog->FindItemPage(idlgCElemSpecials::kPageKey));
    }

    // A mouse click on a disabled button does nothing, as it would for a user, so a refused or
    // disabled button is not pressed by force.
    static void ok(CUMLEntityPropertyDialog* dialog) { QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton); }
    static void apply(CUMLEntityPropertyDialog* dialog)
    {
        QTest::mouseClick(dialog->GetApplyButton(), Qt::LeftButton);
    }

protected:
    // Declared before `scope`, which is built from it; the order of member initialisation depends
    // on this.
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope{messages};
};

// ------------------------------------------------------------ colour pair

struct PairCase {
    const char* name;
    // Written as flag, two carets, then the colour text: "1^^#ff0000" means checked, with
    // "#ff0000" as the text.
    const char* stored;       // second MISC text as read
    bool recognised;          // shown in the colour box
    // Stored with red in the low byte: #ff0000 becomes 0x0000FF, and rgb(10,20,30) becomes
    // 0x1E140A (30 = 0x1E, 20 = 0x14, 10 = 0x0A).
    std::uint32_t boxColour;  // when recognised
};

template <class W>
void check_colour_pair_cases(const char* kind)
{
    const std::vector<PairCase> cases = {
        {"red in the # form", "1^^#ff0000", true, 0x0000FF},
        {"a new widget's pair", "0^^", true, 0xA07850},
        {"rgb form", "1^^rgb(10,20,30)", true, 0x1E140A},
        {"rgb of pure blue", "0^^rgb(0,0,255)", true, 0xFF0000},
        {"a colour name", "1^^red", false, 0},
        {"a number above 255 stays as written", "1^^rgb(300,20,30)", false, 0},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(std::string(kind) + ": " + c.name);
        W widget;
        widget.SetMiscText2(c.stored);
        CUMLEntityPropertyDialog* dialog = ValueDialogs::open(widget);
        ASSERT_NE(dialog, nullptr);
        idlgCElemSpecials* script = ValueDialogs::script_of(dialog);
        ASSERT_NE(script, nullptr);
        EXPECT_FALSE(script->CheckButton()->isHidden());
        EXPECT_EQ(script->CheckButton()->isChecked(), c.stored[0] == '1');
        // Exactly one of the colour box and the text edit is shown, depending on whether the
        // colour was recognised.
        EXPECT_EQ(!script->LentColorBox()->isHidden(), c.recognised);
        EXPECT_EQ(!script->LentEdit()->isHidden(), !c.recognised);
        if (c.recognised)
            EXPECT_EQ(script->LentColorBox()->GetColor(), c.boxColour);
        else
            EXPECT_EQ(script->LentEdit()->text().toStdString(), std::string(c.stored).substr(3));
        // The colour controls follow the check.
        EXPECT_EQ(script->LentLabel()->isEnabled(), c.stored[0] == '1');
        // An untouched OK keeps the pair as it was written, in whatever form.
        ValueDialogs::ok(dialog);
        // Even forms the box cannot show, such as "red", come back byte for byte.
        EXPECT_EQ(widget.GetMiscText2(), c.stored);
    }
}

TEST_F(ValueDialogs, ProgressBarColourPairCases)
{
    check_colour_pair_cases<CUMLEntityProgressBar>("progress bar");
}

TEST_F(ValueDialogs, SliderColourPairCases)
{
    // The same cases must hold for the slider as for the progress bar.
    check_colour_pair_cases<CUMLEntitySlider>("slider");
}

TEST_F(ValueDialogs, TheColourPairIsWrittenByApplyAsByOk)
{
    CUMLEntityContainer page;
    auto owned = std::make_unique<CUMLEntitySlider>();
    // The raw pointer stays usable after the move because the container now owns the slider.
    CUMLEntitySlider* slider = owned.get();
    slider->SetRect(qv::Rect{10, 10, 114, 58});
    page.Add(std::move(owned));
    // Cleared after Add, so IsModified below reflects only what the dialog writes.
    page.SetModified(false);
    slider->SetMiscText2("0^^#112233");
    CUMLEntityPropertyDialog* dialog = open(*slider);
    ASSERT_NE(dialog, nullptr);
    idlgCElemSpecials* script = script_of(dialog);
    // The check alone is an edit for Apply.
    qv_test::click(script->CheckButton());
    EXPECT_TRUE(script->LentColorBox()->isEnabled());
    EXPECT_TRUE(dialog->GetApplyButton()->isEnabled());
    QTest::keyClicks(script->ScriptEdit(), "x();");
    apply(dialog);
    EXPECT_EQ(slider->GetMiscText1(), "x();");
    EXPECT_EQ(slider->GetMiscText2(), "1^^#112233") << "Apply writes the pair with the items";
    // Apply marks the page modified as well as writing the widget.
    EXPECT_TRUE(page.IsModified());
    // Cleared again so the OK below must mark the page on its own.
    page.SetModified(false);
    qv_test::click(script->CheckButton());
    ok(dialog);
    // Unchecking and pressing OK flips only the flag; the colour text stays.
    EXPECT_EQ(slider->GetMiscText2(), "0^^#112233");
    EXPECT_TRUE(page.IsModified());
}

TEST_F(ValueDialogs, ARefusedApplyOnOkWritesNoColourPair)
{
    CUMLEntityProgressBar bar;
    // "red" is not recognised, so the text edit is the control in use and is retyped.
    bar.SetMiscText2("0^^red");
    CUMLEntityPropertyDialog* dialog = open(bar);
    ASSERT_NE(dialog, nullptr);
    idlgCElemSpecials* script = script_of(dialog);
    qv_test::click(script->CheckButton());
    qv_test::retype(script->LentEdit(), "blue");
    // A range whose minimum lies above its maximum is refused.
    auto* range = qobject_cast<idlgCMinmax*>(dialog->FindItemPage("MINMAX"));
    ASSERT_NE(range, nullptr);
    dialog->SelectPage("MINMAX");
    qv_test::retype(range->MinimumEdit(), "500");
    qv_test::retype(range->MaximumEdit(), "5");
    ok(dialog);
    // A minimum of 500 over a maximum of 5 refuses OK: the dialog stays open and the colour pair
    // is not written either.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(bar.GetMiscText2(), "0^^red");
    qv_test::retype(range->MinimumEdit(), "0");
    ok(dialog);
    EXPECT_FALSE(dialog->isVisible());
    // Once the range is valid, OK writes the pair with the new check and text.
    EXPECT_EQ(bar.GetMiscText2(), "1^^blue");
}

// ------------------------------------------------------------ input box

TEST_F(ValueDialogs, InputBoxTextPageWritesPropertyStringZero)
{
    CUMLEntityInputBox box;
    box.SetRect(qv::Rect{0, 0, 100, 24});
    CUMLEntityPropertyDialog* dialog = nullptr;
    auto* page = open_own_page<CUMLEntityInputBoxPage>(box, dialog);
    ASSERT_NE(page, nullptr);
    // With no text of its own, the page shows the title "Value".
    EXPECT_EQ(page->TextEdit()->text().toStdString(), "Value") << "without a text the title shows";
    EXPECT_FALSE(dialog->GetApplyButton()->isEnabled());
    qv_test::retype(page->TextEdit(), QString::fromUtf8("A rather long text beside the field"));
    EXPECT_TRUE(dialog->GetApplyButton()->isEnabled());
    ok(dialog);
    EXPECT_EQ(box.GetText(), "A rather long text beside the field");
    // OK with a long text widens the box past its 100-pixel width.
    EXPECT_GT(box.GetRect().Width(), 100) << "a long text widens the box";
}

// ------------------------------------------------------------ calendar

TEST_F(ValueDialogs, CalendarTextEditReportsThePageEdited)
{
    CUMLEntityKalendar calendar;
    calendar.SetRect(qv::Rect{0, 0, 300, 150});
    CUMLEntityPropertyDialog* dialog = nullptr;
    auto* page = open_own_page<CUMLEntityKalendarPage>(calendar, dialog);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->TextEdit()->text().toStdString(), "Calendar");
    EXPECT_FALSE(dialog->GetApplyButton()->isEnabled());
    // The keys are appended at the end of "Calendar", giving "Calendar 2".
    QTest::keyClicks(page->TextEdit(), " 2");
    EXPECT_TRUE(dialog->GetApplyButton()->isEnabled());
    apply(dialog);
    EXPECT_EQ(calendar.GetText(), "Calendar 2");
}

TEST_F(ValueDialogs, CalendarPageEnablingAndModeB)
{
    CUMLEntityKalendar calendar;
    calendar.SetRect(qv::Rect{0, 0, 300, 150});
    CUMLEntityPropertyDialog* dialog = nullptr;
    auto* page = open_own_page<CUMLEntityKalendarPage>(calendar, dialog);
    ASSERT_NE(page, nullptr);
    // A new calendar: second variable on, lists off, flag 5 on, mode A.
    EXPECT_TRUE(page->UseBindingCheck()->isChecked());
    EXPECT_TRUE(page->BindingButton()->isEnabled());
    EXPECT_FALSE(page->ValueListButton()->isEnabled());
    EXPECT_FALSE(page->TextListButton()->isEnabled());
    EXPECT_TRUE(page->Flag5Check()->isChecked());
    EXPECT_FALSE(page->Flag5Check()->isEnabled()) << "flag 5 is off in mode A";
    EXPECT_TRUE(page->Flag6Check()->isEnabled());
    qv_test::click(page->UseValueList1Check());
    EXPECT_TRUE(page->ValueListButton()->isEnabled());
    // Index 1 is mode B; setting it directly still updates the flag controls.
    page->ModeCombo()->setCurrentIndex(1);
    EXPECT_FALSE(page->Flag6Check()->isEnabled()) << "flag 6 is off in mode B";
    EXPECT_TRUE(page->Flag5Check()->isEnabled());
    ok(dialog);
    EXPECT_EQ(calendar.GetMode(), 1);
    EXPECT_EQ(calendar.GetUseValueList1(), 1);
    // Turning on the first value list marks its array valid.
    EXPECT_EQ(calendar.GetStringValueArray1()->valid, 1);
    // The rect is left, top, right, bottom, so mode B makes the calendar 550 by 320.
    EXPECT_EQ(calendar.GetRect(), (qv::Rect{0, 0, 550, 320})) << "OK applies the size of mode B";
}

TEST_F(ValueDialogs, CalendarSecondVariableFollowsTheFirstAfterApply)
{
    CUMLEntityKalendar calendar;
    calendar.SetRect(qv::Rect{0, 0, 300, 150});
    CUMLEntityPropertyDialog* dialog = open(calendar);
    ASSERT_NE(dialog, nullptr);
    // The first binding changes as its page would write it.
    MEMITEM first = *std::as_const(calendar).GetMemItem0();
    first.plc = 2;
    first.address = 640;
    first.area = 0;
    // The first binding is changed on the widget itself, and SetValues reloads the pages from it.
    calendar.SetMemItem0(first);
    dialog->SetValues();
    auto* page = qobject_cast<CUMLEntityKalendarPage*>(dialog->GetItemPage(0));
    // Typing makes the page modified, so Apply has something to write.
    QTest::keyClicks(page->TextEdit(), "!");
    apply(dialog);
    const MEMITEM& second = *std::as_const(calendar).GetMemItem1();
    EXPECT_EQ(second.plc, 2);
    EXPECT_EQ(second.address, 640);
    EXPECT_EQ(second.element_count, 1);
    // The second binding copies plc and address from the first but gets an element count of 1,
    // while the first keeps its 174.
    EXPECT_EQ(std::as_const(calendar).GetMemItem0()->element_count, 174);
}

// ------------------------------------------------------------ multi-state image

TEST_F(ValueDialogs, NStateStatesAddedThroughThePictureDialogResizeTheWidget)
{
    qv_test::TempFolder folder("qv-nstate-dialog");
    const std::string a = folder.write("a.png", png_bytes(40, 30));
    const std::string b = folder.write("b.png", png_bytes(20, 50));
    CUMLEntityNState image;
    image.SetRect(qv::Rect{0, 0, 100, 100});
    CUMLEntityPropertyDialog* dialog = nullptr;
    auto* page = open_own_page<CUMLEntityNStatePage>(image, dialog);
    ASSERT_NE(page, nullptr);
    float value = 1.0f;
    // The chooser stands in for the picture dialog: the first add returns a.png with value 1, the
    // second b.png with value 2.
    page->SetChooser([&](bool several, const std::string&) {
        EXPECT_TRUE(several);
        return CUMLEntityNStatePage::Choice{{value == 1.0f ? a : b}, value};
    });
    page->OnAdd();
    value = 2.0f;
    page->OnAdd();
    EXPECT_TRUE(dialog->GetApplyButton()->isEnabled());
    page->StateList()->SelectRow(1);
    // Row 1 is b.png, so the preview holds its 20 by 50 picture.
    EXPECT_EQ(page->Preview()->Image().size(), QSize(20, 50));
    ok(dialog);
    ASSERT_EQ(image.GetStateList()->GetSize(), 2);
    // The widget takes the widest width and tallest height of its states: 40 from a.png and 50
    // from b.png.
    EXPECT_EQ(image.GetRect(), (qv::Rect{0, 0, 40, 50}));
}

// The preview draws the selected state's picture at its own size from its
// top-left corner, not centred.
TEST_F(ValueDialogs, NStatePreviewShowsThePictureFromItsTopLeftCorner)
{
    qv_test::TempFolder folder("qv-nstate-preview");
    const std::string picture = folder.write("a.png", png_bytes(30, 20));
    CUMLEntityNState image;
    CUMLEntityPropertyDialog* dialog = nullptr;
    auto* page = open_own_page<CUMLEntityNStatePage>(image, dialog);
    ASSERT_NE(page, nullptr);
    page->SetChooser([&](bool, const std::string&) { return CUMLEntityNStatePage::Choice{{picture}, 1.0f}; });
    page->OnAdd();
    page->StateList()->SelectRow(0);
    CImagePreview* preview = page->Preview();
    ASSERT_GT(preview->width(), 2 * 30);
    // The preview must be more than twice the picture in each direction, so its centre lies
    // outside a picture drawn from the corner.
    ASSERT_GT(preview->height(), 2 * 20);
    const QImage shown = preview->grab().toImage();
    const QColor colour(10, 120, 200);
    EXPECT_EQ(shown.pixelColor(0, 0), colour);
    // The picture covers (0,0) to (29,19); the pixels at x = 30 or y = 20 lie just outside it.
    EXPECT_EQ(shown.pixelColor(29, 19), colour);
    EXPECT_NE(shown.pixelColor(30, 19), colour);
    EXPECT_NE(shown.pixelColor(29, 20), colour);
    // A centred picture would cover the centre, so this pixel tells a corner drawing from a
    // centred one.
    EXPECT_NE(shown.pixelColor(preview->width() / 2, preview->height() / 2), colour);
}

// A picture chosen in the picture dialog that cannot be loaded is named and
// not added; the dialog stays open for another choice.
TEST_F(ValueDialogs, NStatePictureThatCannotBeLoadedIsNotAdded)
{
    qv_test::TempFolder folder("qv-nstate-unreadable");
    const std::string bad = folder.write("bad.png", "not a picture");
    const std::string good = folder.write("good.png", png_bytes(30, 20));
    CUMLEntityNState image;
    CUMLEntityPropertyDialog* dialog = nullptr;
    auto* page = open_own_page<CUMLEntityNStatePage>(image, dialog);
    ASSERT_NE(page, nullptr);
    // With no chooser set, OnAdd opens the picture dialog, which this answer works: the unreadable
    // file keeps it open with one message naming the path, then the good file closes it.
    qv_test::ModalAnswer<CSpecialFileDialog> answer([&](CSpecialFileDialog& picker) {
        picker.selectFile(QString::fromStdString(bad));
        picker.accept();
        EXPECT_TRUE(picker.isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find(bad), std::string::npos) << messages.shown[0].text;
        picker.selectFile(QString::fromStdString(good));
        picker.accept();
    });
    page->OnAdd();
    EXPECT_EQ(answer.Seen(), 1);
    ASSERT_EQ(page->StateList()->GetList().GetSize(), 1);
    page->StateList()->SelectRow(0);
    EXPECT_EQ(page->StateList()->GetSelectedText(), good);
    // The good file adds no further message.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(ValueDialogs, NStateTwoStatesWithTheSameValueAreRefused)
{
    CUMLEntityNState image;
    image.SetRect(qv::Rect{0, 0, 100, 100});
    CUMLEntityPropertyDialog* dialog = nullptr;
    auto* page = open_own_page<CUMLEntityNStatePage>(image, dialog);
    ASSERT_NE(page, nullptr);
    page->SetChooser([](bool, const std::string&) {
        // All three paths share the value 0; the files do not exist, but the list still takes all
        // three.
        return CUMLEntityNStatePage::Choice{{"/nowhere/a.png", "/nowhere/b.png", "/nowhere/c.png"}, 0.0f};
    });
    page->OnAdd();
    EXPECT_EQ(page->StateList()->GetList().GetSize(), 3);
    ok(dialog);
    // OK is refused because of the shared values, so the dialog stays open.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(image.GetStateList()->GetSize(), 0) << "the widget keeps its list";
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, lang_text(22030));
}

TEST_F(ValueDialogs, NStateFlagIsWrittenByApplyAsByOk)
{
    CUMLEntityNState image;
    image.SetRect(qv::Rect{0, 0, 100, 100});
    CUMLEntityPropertyDialog* dialog = open(image);
    ASSERT_NE(dialog, nullptr);
    idlgCElemSpecials* script = script_of(dialog);
    EXPECT_FALSE(script->CheckButton()->isHidden());
    EXPECT_EQ(script->CheckButton()->text().toStdString(), lang_text(22185));
    // The check alone is an edit for Apply, which writes it.
    qv_test::click(script->CheckButton());
    EXPECT_TRUE(dialog->GetApplyButton()->isEnabled());
    apply(dialog);
    // Apply writes the check as "1" into the second text, and the state flag reads 1.
    EXPECT_EQ(image.GetMiscText2(), "1");
    EXPECT_EQ(image.GetStateFlag(), 1);
    qv_test::click(script->CheckButton());
    ok(dialog);
    EXPECT_EQ(image.GetMiscText2(), "0");
}

} // namespace

namespace {

// ------------------------------------------------------------ page files

CUMLEntityKalendar* first_calendar(CUMLEntityContainer& page)
{
    // Returns the first calendar found by dynamic_cast, or null when the page holds none.
    for (int i = 0; i < page.GetSize(); ++i)
        if (auto* calendar = dynamic_cast<CUMLEntityKalendar*>(page.GetAt(i)))
            return calendar;
    return nullptr;
}

TEST_F(ValueDialogs, CalendarListsRoundTripThroughThePageFile)
{
    qv_test::TempFolder folder("qv-calendar");
    const std::string file = folder / "calendar.qvb";
    CUMLEntityContainer page;
    auto owned = std::make_unique<CUMLEntityKalendar>();
    CUMLEntityKalendar* calendar = owned.get();
    calendar->SetRect(qv::Rect{0, 0, 300, 150});
    page.Add(std::move(owned));
    calendar->SetUseValueList1(1);
    calendar->SetUseValueList2(1);
    calendar->GetStringValueArray1()->Add("Holiday", 1.0f);
    calendar->GetStringValueArray1()->Add("Workday", 2.0f);
    calendar->GetStringValueArray2()->Add("Morning", 0.0f);
    calendar->SetText("Plan");
    // Mode 2 and a text are set so the load below can check both.
    calendar->SetMode(2);
    ASSERT_TRUE(page.Save(file));

    CUMLEntityContainer loaded;
    ASSERT_TRUE(loaded.Load(file));
    CUMLEntityKalendar* read = first_calendar(loaded);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetUseValueList1(), 1);
    EXPECT_EQ(read->GetStringValueArray1()->GetSize(), 2);
    EXPECT_EQ(read->GetStringValueArray1()->GetText(1), "Workday");
    EXPECT_EQ(read->GetStringValueArray2()->GetText(0), "Morning");
    EXPECT_EQ(read->GetText(), "Plan");
    EXPECT_EQ(read->GetMode(), 2);

    // List 1 off: out of use but kept (value lists always write their
    // record), so turning it on again brings the same entries back, also
    // after the page file was saved and read again.
    read->SetUseValueList1(0);
    // Turning list 1 off also clears its valid mark.
    EXPECT_EQ(read->GetStringValueArray1()->valid, 0);
    ASSERT_TRUE(loaded.Save(file));
    CUMLEntityContainer again;
    ASSERT_TRUE(again.Load(file));
    CUMLEntityKalendar* off = first_calendar(again);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->GetUseValueList1(), 0);
    EXPECT_EQ(off->GetStringValueArray1()->valid, 0);
    off->SetUseValueList1(1);
    ASSERT_EQ(off->GetStringValueArray1()->GetSize(), 2);
    // Turning the list on again brings back the entries that were saved while it was off.
    EXPECT_EQ(off->GetStringValueArray1()->GetText(0), "Holiday");
}

TEST_F(ValueDialogs, ACalendarLineWithoutModeOrTextReadsAsModeABWithThePlaceholder)
{
    // A line whose MISC record is empty, so the calendar has no mode or text to read.
    auto calendar = CUMLEntityKalendar::CreateFromString(
        "uml_kalendar$VERSION#0,1;POSITION#1,0,0,300,150,;STRARRAY#0,4,1,0,0,0;DEF#0,QvbI1,0;MISC#0,,;");
    ASSERT_NE(calendar, nullptr);
    // With no mode stored, the calendar reads as mode 2.
    EXPECT_EQ(calendar->GetMode(), 2);
    EXPECT_EQ(calendar->GetText(), "");
    // The page shows mode AB and an empty text; an untouched OK keeps the
    // short list as it was.
    const auto strings = [](const CUMLEntity& w) {
        const std::string line = w.GetString();
        const auto at = line.find("STRARRAY#");
        // Cuts the STRARRAY record up to its closing semicolon, so the comparison ignores the rest
        // of the line.
        return line.substr(at, line.find(';', at) - at);
    };
    EXPECT_EQ(strings(*calendar), "STRARRAY#0,4,1,0,0,0");
    CUMLEntityPropertyDialog* dialog = open(*calendar);
    ASSERT_NE(dialog, nullptr);
    auto* page = qobject_cast<CUMLEntityKalendarPage*>(dialog->GetItemPage(0));
    // Index 2 in the mode combo matches mode 2.
    EXPECT_EQ(page->ModeCombo()->currentIndex(), 2);
    ok(dialog);
    EXPECT_EQ(strings(*calendar), "STRARRAY#0,4,1,0,0,0");
    EXPECT_EQ(calendar->GetMode(), 2);
}

} // namespace

namespace {

// ------------------------------------------------------------ insert commands

TEST(ValueWidgetInsert, AClickPlacesEachKindAtItsDefaultSize)
{
    // There is no fixture here, so the test registers the factories itself.
    register_widget_factories();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CUMLEntity>()> make;
        qv::Size size;
    };
    const std::vector<Case> cases = {
        {"monitor", [] { return std::make_unique<CUMLEntityMonitor>(); }, {80, 20}},
        {"input box", [] { return std::make_unique<CUMLEntityInputBox>(); }, {100, 24}},
        {"progress bar", [] { return std::make_unique<CUMLEntityProgressBar>(); }, {72, 24}},
        {"slider", [] { return std::make_unique<CUMLEntitySlider>(); }, {104, 48}},
        {"calendar", [] { return std::make_unique<CUMLEntityKalendar>(); }, {300, 150}},
        {"multi-state image", [] { return std::make_unique<CUMLEntityNState>(); }, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qv_test::PageCanvasWindow w;
        // The editor then places the next click's object at its default size.
        w.editor.StartDrawingObject(c.make());
        // A single click without a drag places the object, selects it, and keeps its default size.
        qv_test::mouse_click(w.view(), {40, 30});
        ASSERT_EQ(w.page.GetSize(), 1);
        const qv::Rect placed = w.page.GetAt(0)->GetRect();
        EXPECT_EQ(placed.Width(), c.size.cx);
        EXPECT_EQ(placed.Height(), c.size.cy);
        EXPECT_TRUE(w.page.GetAt(0)->IsSelected());
    }
}

} // namespace
