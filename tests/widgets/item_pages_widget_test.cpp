// The pages that edit the widget itself or its look, driven through their
// controls: the look page's offered settings, the position page's numbers,
// name rule, minimum size and visibility mode with its binding, the event
// page's flags and binding, and the script page.

#include "support/modal_answer.h"
#include "support/page_controls.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/font_faces.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/tab_ctrl_ssl.h"
#include "page/uml_entity.h"
#include "widgets/qt/script_page.h"
#include "widgets/qt/event_page.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/look_page.h"
#include "widgets/qt/position_page.h"
#include "widgets/qt/single_dlg_memitem.h"
#include "widgets/uml_entity_button_url.h"
#include "widgets/uml_entity_label.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

using qv_test::click;
using qv_test::pick;
using qv_test::retype;

// Drives the widget property pages the way a user would, through their controls, and checks what
// each page shows after Load or SetItem and what Store writes back into the widget. The fixture
// sends user messages to a scripted recorder for the whole test, so a refusal can be read from
// messages.shown instead of a box. It also arms a modal answer that runs a step on the binding
// dialog when it opens, records the dialog's caption and closes it. Each test builds a page, shows
// it, then mixes clicks or retyped text with Validate and Store, counting pageModified with a
// QSignalSpy to tell which actions count as edits.
class WidgetPages : public qv_test::PageTestBase, public ::testing::Test {
protected:

    // Shows the page as the dialog's current tab would be.
    static void show(QWidget& page)
    {
        // Child controls report isVisible only once their window is shown, so the visibility
        // checks in these tests need the page shown first.
        page.show();
        page.activateWindow();
    }

    // Runs `step` on the binding dialog once it is open, then leaves it with
    // OK (accept) or Cancel; the caption it had is kept.
    void when_binding_dialog_opens(std::function<void(CSingleDlgMEMITEM&)> step, bool accept)
    {
        // The caption is read before `step` runs, so a step that retitles the dialog does not
        // change what is recorded; `step` is moved in and `accept` copied, so the lambda outlives
        // this call.
        bindingAnswer.Arm([this, step = std::move(step), accept](CSingleDlgMEMITEM& dialog) {
            bindingCaption = dialog.windowTitle().toStdString();
            step(dialog);
            if (accept)
                dialog.GetOkButton()->click();
            else
                dialog.GetCancelButton()->click();
        });
    }

    // Declared before `scope`, which is built from it: members are initialised in declaration
    // order and destroyed in reverse, so the recorder exists for the whole lifetime of the scope.
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope{messages};
    // Stays empty until a binding dialog opens under when_binding_dialog_opens; tests compare it
    // after clicking the binding button.
    std::string bindingCaption;
    // Answers the next CSingleDlgMEMITEM that opens modally; Seen() tells how many times it has
    // answered.
    qv_test::ModalAnswer<CSingleDlgMEMITEM> bindingAnswer;
};

// ------------------------------------------------------------------ look

struct OfferCase {
    // Each field is 0 for "not offered" or nonzero for "offered"; `scale` goes into
    // fourth_offered.
    int orientation, border, value, scale;
};

TEST_F(WidgetPages, LookControlsFollowWhatTheWidgetOffersAndAllAreWrittenBack)
{
    idlgCLook page;
    show(page);
    // Four of the sixteen on/off combinations, pairing orientation with scale and border with
    // value, so each offer is seen both on and off.
    const OfferCase cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 1, 1}};
    for (const OfferCase& c : cases) {
        LOOKITEM item;
        item.SetUsed();
        item.orientation_offered = c.orientation;
        item.border_offered = c.border;
        item.value_offered = c.value;
        item.fourth_offered = c.scale;
        page.SetItem(item);
        // Both radio buttons follow the single orientation offer.
        EXPECT_EQ(page.HorizontalRadio()->isEnabled(), c.orientation != 0);
        EXPECT_EQ(page.VerticalRadio()->isEnabled(), c.orientation != 0);
        EXPECT_EQ(page.BorderCheck()->isEnabled(), c.border != 0);
        EXPECT_EQ(page.ValueCheck()->isEnabled(), c.value != 0);
        EXPECT_EQ(page.ScaleCheck()->isEnabled(), c.scale != 0);
        // A new look: horizontal, value and border shown, scale not on the right.
        EXPECT_TRUE(page.HorizontalRadio()->isChecked());
        EXPECT_TRUE(page.ValueCheck()->isChecked());
        EXPECT_TRUE(page.BorderCheck()->isChecked());
        EXPECT_TRUE(page.ScaleCheck()->isChecked());
        const LOOKITEM out = page.GetEditedItem();
        EXPECT_EQ(out.orientation, 0);
        EXPECT_EQ(out.value_shown, 1);
        EXPECT_EQ(out.border_shown, 1);
        // The scale box shows checked while fourth_option is 0; in the next test, clearing it
        // writes 1, so the check and the field run opposite ways.
        EXPECT_EQ(out.fourth_option, 0);
        // The offer flags pass through GetEditedItem unchanged, whatever the controls show.
        EXPECT_EQ(out.orientation_offered, c.orientation);
        EXPECT_EQ(out.fourth_offered, c.scale);
    }
}

TEST_F(WidgetPages, LookSettingsChosenByTheUserReachTheWidget)
{
    idlgCLook page;
    show(page);
    CUMLEntity widget;
    // Every control is offered here, so all four clicks reach enabled controls; a disabled one
    // would ignore its click and the count of four edits would fall short.
    widget.EnableLookItem(1, 1, 1, 1);
    page.Load(widget);
    QSignalSpy edits(&page, &CItemPage::pageModified);
    click(page.VerticalRadio());
    click(page.ValueCheck());
    click(page.BorderCheck());
    click(page.ScaleCheck());
    // Each click raises exactly one pageModified.
    EXPECT_EQ(edits.size(), 4);
    // Store is reached only after Validate accepts the page, the same order every test in this
    // file keeps.
    ASSERT_TRUE(page.Validate());
    page.Store(widget);
    // std::as_const picks the const GetLookItem overload, so this reference only reads the
    // widget's look.
    const LOOKITEM& look = std::as_const(widget).GetLookItem();
    EXPECT_EQ(look.orientation, 1);
    EXPECT_EQ(look.value_shown, 0);
    EXPECT_EQ(look.border_shown, 0);
    EXPECT_EQ(look.fourth_option, 1);

    // An orientation no radio button stands for stays as it was.
    LOOKITEM odd = look;
    // 2 is neither the horizontal 0 nor the vertical 1, so SetItem checks neither radio and
    // GetEditedItem hands the 2 back untouched.
    odd.orientation = 2;
    page.SetItem(odd);
    EXPECT_FALSE(page.HorizontalRadio()->isChecked());
    EXPECT_FALSE(page.VerticalRadio()->isChecked());
    EXPECT_EQ(page.GetEditedItem().orientation, 2);
}

// ------------------------------------------------------------------ position

class PositionPage : public WidgetPages {
protected:
    PositionPage()
    {
        // SetRect takes left, top, right, bottom: width 160 - 40 = 120 and height 90 - 60 = 30,
        // the numbers ShowsTheRectangleNameAndMode reads from the edits.
        label.SetRect(40, 60, 160, 90);
        label.SetUserName("Temp1");
        page.Load(label);
        show(page);
    }

    CUMLEntityLabel label;
    idlgCPosition page;
};

TEST_F(PositionPage, ShowsTheRectangleNameAndMode)
{
    EXPECT_EQ(page.LeftEdit()->text(), "40");
    EXPECT_EQ(page.TopEdit()->text(), "60");
    EXPECT_EQ(page.WidthEdit()->text(), "120");
    EXPECT_EQ(page.HeightEdit()->text(), "30");
    EXPECT_EQ(page.NameEdit()->text(), "Temp1");
    // A fresh label's mode is not the one that enables the binding, so the button below starts
    // disabled.
    EXPECT_EQ(page.ModeList()->currentText().toStdString(), lang_text(22068));
    EXPECT_FALSE(page.BindingButton()->isEnabled());
    // The class name is not accepted as this page's key.
    EXPECT_FALSE(page.IsPageKey("idlgCPosition"));
}

struct NameCase {
    const char* name;
    bool accepted;
};

TEST_F(PositionPage, TheNameMayHoldOnlyAsciiLettersDigitsAndThreeSigns)
{
    // The refusal is the message text followed by the allowed characters.
    const std::string refusal = lang_text(22067) + ": [0-9][A-Z][a-z]-_@";
    // The empty name is accepted, and a non-ASCII letter such as "Č" is refused like space, dot,
    // dollar or slash.
    const NameCase cases[] = {
        {"Pump_2", true}, {"a-b@c", true}, {"", true},          {"X9", true},
        {"Pump 2", false}, {"Čerpadlo", false}, {"a.b", false}, {"a$b", false}, {"a/b", false},
    };
    for (const NameCase& c : cases) {
        messages.shown.clear();
        retype(page.NameEdit(), QString::fromUtf8(c.name));
        EXPECT_EQ(page.Validate(), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_TRUE(messages.shown.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].text, refusal);
        // After a refusal the name edit holds the focus, so the user can correct it at once.
        EXPECT_EQ(page.focusWidget(), page.NameEdit());
    }
    // Returns the index of the first disallowed character: in "ab cd" the space sits at index 2.
    EXPECT_EQ(idlgCPosition::FindInvalidNameChar("ab cd"), 2u);
}

struct NumberCase {
    const char* left;
    const char* width;
    const char* message; // "" when accepted
};

TEST_F(PositionPage, NumbersMustBeUnsignedIntegers)
{
    // The accepted range is 0 to 4294967295; -5 and 4294967296 fall outside, and text or an empty
    // field is not an integer. Each case has one bad field, so one message is expected.
    const NumberCase cases[] = {
        {"0", "10", ""},
        {"-5", "10", "Integer out of range {0, 4294967295}."},
        {"abc", "10", "Enter an integer."},
        {"5", "4294967296", "Integer out of range {0, 4294967295}."},
        {"5", "", "Enter an integer."},
    };
    for (const NumberCase& c : cases) {
        messages.shown.clear();
        retype(page.LeftEdit(), c.left);
        retype(page.WidthEdit(), c.width);
        // An empty message marks a case that must be accepted.
        const bool accepted = *c.message == '\0';
        ASSERT_EQ(page.Validate(), accepted) << c.left << " " << c.width;
        if (!accepted) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
        }
    }
}

TEST_F(PositionPage, StoringMovesTheWidgetUnderItsMinimumSizeAndRenamesIt)
{
    retype(page.LeftEdit(), "100");
    retype(page.TopEdit(), "20");
    retype(page.WidthEdit(), "0");
    retype(page.HeightEdit(), "0");
    retype(page.NameEdit(), "Boiler_T");
    // The spy is attached after the retypes, so whatever it counts comes from Validate itself.
    QSignalSpy edits(&page, &CItemPage::pageModified);
    ASSERT_TRUE(page.Validate());
    // Validate reports the changed name; the new numbers raise no signal of their own.
    EXPECT_EQ(edits.size(), 1); // the new name
    page.Store(label);
    const qv::Rect rect = label.GetRect();
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 20);
    // The label's minimum at font size 12 is 16 x 12.
    EXPECT_EQ(rect.Width(), 16);
    EXPECT_EQ(rect.Height(), 12);
    EXPECT_EQ(label.GetUserName(), "Boiler_T");

    // The same name again is no edit.
    edits.clear();
    // After Store the label already carries "Boiler_T", so validating the same name raises
    // nothing.
    ASSERT_TRUE(page.Validate());
    EXPECT_TRUE(edits.isEmpty());
}

TEST_F(PositionPage, ARefusedPageLeavesTheWidgetAsItWas)
{
    // GetString serialises the whole widget, so any write would show in the comparison.
    const std::string before = label.GetString();
    retype(page.LeftEdit(), "300");
    retype(page.NameEdit(), "bad name");
    // Validate refuses the bad name, and Store is never called, so the new left edge must not
    // reach the label either.
    EXPECT_FALSE(page.Validate());
    EXPECT_EQ(label.GetString(), before);
}

TEST_F(PositionPage, TheModeListEnablesTheBindingForModeOneAndReportsEachChoice)
{
    // The copy of the third binding gets mode 2 and is written back, then Load shows that mode's
    // entry in the list.
    MEMITEM third = *std::as_const(label).GetMemItem2();
    third.active_user = 2;
    label.SetMemItem2(third);
    page.Load(label);
    EXPECT_EQ(page.ModeList()->currentText().toStdString(), lang_text(22070));

    QSignalSpy edits(&page, &CItemPage::pageModified);
    // Choosing through the list counts as an edit each time, and only this entry enables the
    // binding button.
    qv_test::choose(page.ModeList(), QString::fromStdString(lang_text(22069)));
    EXPECT_TRUE(page.BindingButton()->isEnabled());
    EXPECT_EQ(edits.size(), 1);
    qv_test::choose(page.ModeList(), QString::fromStdString(lang_text(22070)));
    EXPECT_FALSE(page.BindingButton()->isEnabled());
    EXPECT_EQ(edits.size(), 2);

    qv_test::choose(page.ModeList(), QString::fromStdString(lang_text(22071)));
    ASSERT_TRUE(page.Validate());
    page.Store(label);
    // The third entry stores mode 3; together with the entries above, the list maps in order to
    // modes 1, 2 and 3.
    EXPECT_EQ(label.GetMemItem2()->active_user, 3);

    // A mode the list does not name is shown by its number and kept.
    third.active_user = 7;
    label.SetMemItem2(third);
    page.Load(label);
    EXPECT_EQ(page.ModeList()->currentText(), "7");
    ASSERT_TRUE(page.Validate());
    page.Store(label);
    EXPECT_EQ(label.GetMemItem2()->active_user, 7);
}

TEST_F(PositionPage, TheBindingButtonEditsTheThirdBindingInTheBindingDialog)
{
    // The mode that enables the binding button is picked before the spy exists, so it is not
    // counted as an edit.
    pick(page.ModeList(), QString::fromStdString(lang_text(22069)));
    QSignalSpy edits(&page, &CItemPage::pageModified);

    // Cancelled: nothing changes.
    when_binding_dialog_opens([](CSingleDlgMEMITEM&) {}, false);
    click(page.BindingButton());
    EXPECT_EQ(bindingCaption, lang_text(22072));
    EXPECT_TRUE(edits.isEmpty());

    // Enter in a field of the dialog confirms it as OK does.
    bindingAnswer.Arm([](CSingleDlgMEMITEM& dialog) {
        auto* binding = qobject_cast<idlgCFixRegisterList*>(dialog.GetPage(0));
        // ASSERT inside the lambda returns from the lambda only, not from the test.
        ASSERT_NE(binding, nullptr);
        retype(binding->SymbolEdit(), "Tank.inflow");
        QTest::keyClick(binding->SymbolEdit(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    click(page.BindingButton());
    // The answer ran once, so the Return press closed the dialog rather than leaving it for
    // another answer.
    EXPECT_EQ(bindingAnswer.Seen(), 1);
    EXPECT_EQ(edits.size(), 1);
    EXPECT_EQ(page.GetBinding().symbol_name, "Tank.inflow");

    when_binding_dialog_opens(
        [](CSingleDlgMEMITEM& dialog) {
            ASSERT_EQ(dialog.GetTabControl()->count(), 1);
            auto* binding = qobject_cast<idlgCFixRegisterList*>(dialog.GetPage(0));
            ASSERT_NE(binding, nullptr);
            retype(binding->SymbolEdit(), "Tank.level");
        },
        true);
    click(page.BindingButton());
    EXPECT_EQ(edits.size(), 2);
    EXPECT_EQ(page.GetBinding().symbol_name, "Tank.level");

    ASSERT_TRUE(page.Validate());
    page.Store(label);
    const MEMITEM& third = *std::as_const(label).GetMemItem2();
    EXPECT_EQ(third.symbol_name, "Tank.level");
    // The stored binding comes out with area 2 and active_user 1, though the test sets neither
    // directly.
    EXPECT_EQ(third.area, 2);
    EXPECT_EQ(third.active_user, 1);
}

// ------------------------------------------------------------------ event

TEST_F(WidgetPages, TheEventFlagsEnableTheBindingAndEachCountsAsAnEdit)
{
    CUMLEntityButtonURL link;
    // The link's event binding is valid from construction, so the event page has a binding to
    // load.
    ASSERT_TRUE(link.GetMemItem3()->IsValid());
    idlgCEvent page;
    page.Load(link);
    show(page);
    EXPECT_FALSE(page.UsedCheck()->isChecked());
    EXPECT_FALSE(page.BindingButton()->isEnabled());
    // The second flag and the binding button stay disabled until the used flag is checked.
    EXPECT_FALSE(page.SecondFlagCheck()->isEnabled());

    QSignalSpy edits(&page, &CItemPage::pageModified);
    click(page.UsedCheck());
    EXPECT_TRUE(page.BindingButton()->isEnabled());
    EXPECT_TRUE(page.SecondFlagCheck()->isEnabled());
    EXPECT_EQ(edits.size(), 1);
    click(page.SecondFlagCheck());
    EXPECT_EQ(edits.size(), 2);

    ASSERT_TRUE(page.Validate());
    page.Store(link);
    EXPECT_EQ(link.GetMemItem3()->active_user, 1);
    // Checking the second flag writes reset_event 1.
    EXPECT_EQ(link.GetMemItem3()->reset_event, 1);

    // The binding dialog, captioned for the event variable.
    when_binding_dialog_opens([](CSingleDlgMEMITEM&) {}, true);
    click(page.BindingButton());
    EXPECT_EQ(bindingCaption, lang_text(22066));
    // Accepting the binding dialog counts as an edit even when nothing in it changed.
    EXPECT_EQ(edits.size(), 3);
}

struct EventFlagCase {
    int storedUsed, storedSecond;
    bool clickSecond;
    int writtenUsed, writtenSecond;
};

TEST_F(WidgetPages, EventFlagsLeftAloneKeepTheirStoredValues)
{
    // Untouched flags keep any stored number, even 2, 3 or 5; clicking the second flag writes its
    // inverse as 0 or 1, so stored 3 (shown checked) becomes 0 and stored 0 becomes 1.
    const EventFlagCase cases[] = {
        {1, 3, false, 1, 3},
        {1, 3, true, 1, 0},
        {2, 0, true, 2, 1},
        {0, 5, false, 0, 5},
    };
    for (const EventFlagCase& c : cases) {
        CUMLEntityButtonURL link;
        MEMITEM event = *std::as_const(link).GetMemItem3();
        event.active_user = c.storedUsed;
        event.reset_event = c.storedSecond;
        link.SetMemItem3(event);
        idlgCEvent page;
        page.Load(link);
        show(page);
        if (c.clickSecond)
            click(page.SecondFlagCheck());
        // Store runs here without Validate; the flags need no check.
        page.Store(link);
        EXPECT_EQ(link.GetMemItem3()->active_user, c.writtenUsed);
        EXPECT_EQ(link.GetMemItem3()->reset_event, c.writtenSecond) << c.storedSecond;
    }
}

// ------------------------------------------------------------------ script

TEST_F(WidgetPages, TheScriptIsWrittenWithCrLfAndEachWriteOfAChangedScriptIsAnEdit)
{
    CUMLEntityLabel label;
    label.SetMiscText1("var a = 1;\r\nshow(a);");
    idlgCElemSpecials page;
    page.Load(label);
    show(page);
    // The stored CRLF line ends show as plain LF in the editor.
    EXPECT_EQ(page.ScriptEdit()->toPlainText(), "var a = 1;\nshow(a);");
    EXPECT_EQ(page.ScriptEdit()->font().family(), qv::face_family("Courier New"));

    QSignalSpy edits(&page, &CItemPage::pageModified);
    page.Store(label);
    EXPECT_EQ(label.GetMiscText1(), "var a = 1;\r\nshow(a);");
    // Storing an unchanged script writes the CRLF form back and raises no edit.
    EXPECT_TRUE(edits.isEmpty());

    page.ScriptEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(page.ScriptEdit(), Qt::Key_Return);
    QTest::keyClicks(page.ScriptEdit(), "a++;");
    // Typing into the script raises pageModified.
    EXPECT_FALSE(edits.isEmpty());
    edits.clear();
    page.Store(label);
    EXPECT_EQ(label.GetMiscText1(), "var a = 1;\r\nshow(a);\r\na++;");
    EXPECT_EQ(edits.size(), 1);
    page.Store(label);
    // A second Store of the same changed script emits once more: each write of a changed script
    // counts as an edit.
    EXPECT_EQ(edits.size(), 2);
}

TEST_F(WidgetPages, TheLentControlsStayHiddenAndTheCheckButtonRunsTheCallback)
{
    idlgCElemSpecials page;
    show(page);
    // The check button and the lent controls start hidden on a bare page.
    EXPECT_FALSE(page.CheckButton()->isVisible());
    EXPECT_FALSE(page.LentLabel()->isVisible());
    EXPECT_FALSE(page.LentEdit()->isVisible());
    EXPECT_FALSE(page.IsPageKey("idlgCElemSpecials"));

    page.CheckButton()->show();
    // With no callback set, clicking the button must not fail.
    click(page.CheckButton()); // no callback: nothing happens
    int calls = 0;
    // The callback gets the page and runs once per click; here it enables the lent edit to match
    // the check.
    page.SetCallback([&calls](idlgCElemSpecials& p) {
        ++calls;
        p.LentEdit()->setEnabled(p.CheckButton()->isChecked());
    });
    click(page.CheckButton());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(page.LentEdit()->isEnabled(), page.CheckButton()->isChecked());
}

} // namespace
