// The property dialogs as the canvas drives them: one shown at a time, moved
// to the selected object with its place and tab page, the question before
// unapplied edits are lost (answered by a script), Apply, OK and Cancel.

#include "support/canvas_window.h"
#include "support/scoped_value.h"
#include "support/wait_until.h"
#include "support/widget_events.h"

#include "canvas/widgets/demo_entity.h"
#include "canvas/widgets/demo_property_dlg.h"
#include "foundation/user_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Text id of the question about unapplied edits; the question shown is the caption of the dialog
// being left, followed by this text.
constexpr int kTextAskApply = 22124;

// A canvas with two demo objects, each owning a demo property dialog, and
// scripted answers to every question.
struct DialogCanvas : qv_test::CanvasWindow {
    qv::ScriptedUserMessages messages;
    // Declared after messages, which it refers to, so it is built after them and destroyed before
    // them; while it lives, the canvas's questions take the scripted answers.
    qv::ScopedUserMessages scope{messages};
    // Makes each demo entity's property dialog a CDemoPropertyDlg for the fixture's life, which
    // dialog_of relies on.
    qv_test::ScopedSetting<CDemoEntity::DialogMaker> maker{
        CDemoEntity::GetDialogMaker, CDemoEntity::SetDialogMaker, [] { return std::make_unique<CDemoPropertyDlg>(); }};
    CDemoEntity* first = nullptr;
    CDemoEntity* second = nullptr;

    DialogCanvas()
    {
        // The objects span 100..220 and 300..420 across and 100..140 down, so clicks at 160, 120
        // and 360, 120 land inside them and 600, 500 lands on empty canvas.
        first = add<CDemoEntity>(100, 100, 220, 140);
        first->SetTitle("First");
        second = add<CDemoEntity>(300, 100, 420, 140);
        second->SetTitle("Second");
    }

    static CDemoPropertyDlg* dialog_of(CDemoEntity* e)
    {
        // The downcast is unchecked; it holds only because the maker above gives these entities
        // CDemoPropertyDlg dialogs.
        return static_cast<CDemoPropertyDlg*>(static_cast<CDiagramPropertyDlg*>(e->GetPropertyDialog()));
    }
    CDemoPropertyDlg* first_dialog() const { return dialog_of(first); }
    CDemoPropertyDlg* second_dialog() const { return dialog_of(second); }

    void open_first()
    {
        qv_test::mouse_double_click(view(), {160, 120});
        // An ASSERT in a void helper ends only the helper, so the calling test goes on after a
        // failure here.
        ASSERT_EQ(CDiagramPropertyDlg::GetShownDialog(), first_dialog());
    }
    // Types a new title into the shown first dialog, as the user would.
    void edit_first_title(const QString& title)
    {
        QLineEdit* edit = first_dialog()->TextPage()->TitleEdit();
        edit->setText(title);
        // setText does not emit textEdited, which Qt sends only for user edits, so the signal is
        // emitted by hand for the dialog to see an edit.
        emit edit->textEdited(title);
    }
    // A single click selects the second object; the tests show that this moves the shown dialog to
    // it.
    void click_second() { qv_test::mouse_click(view(), {360, 120}); }
};

} // namespace

TEST(PropertyDialog, OpensOnDoubleClickCaptionedWithTheObjectsKind)
{
    DialogCanvas c;
    c.open_first();
    CDemoPropertyDlg* dlg = c.first_dialog();
    EXPECT_TRUE(dlg->isVisible());
    // The caption is text 22123, a space and the object's kind; OK's tooltip is text 22126 with a
    // full stop.
    EXPECT_EQ(dlg->windowTitle().toStdString(), lang_text(22123) + " " + c.first->GetTypeCaption());
    EXPECT_EQ(dlg->TextPage()->TitleEdit()->text(), "First");
    EXPECT_FALSE(dlg->GetApplyButton()->isEnabled());
    EXPECT_FALSE(dlg->IsEdited());
    EXPECT_EQ(dlg->GetOkButton()->toolTip().toStdString(), lang_text(22126) + ".");
    // Keys go to the first control of its page, not to the frame or the tabs.
    EXPECT_EQ(dlg->focusWidget(), dlg->TextPage()->TitleEdit());
    dlg->OnCancel();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(CDiagramPropertyDlg::GetShownDialog(), nullptr);
}

TEST(PropertyDialog, EditsEnableApplyAndApplyWritesTheObject)
{
    DialogCanvas c;
    c.open_first();
    CDemoPropertyDlg* dlg = c.first_dialog();
    c.edit_first_title("Renamed");
    EXPECT_TRUE(dlg->IsEdited());
    EXPECT_TRUE(dlg->GetApplyButton()->isEnabled());
    dlg->GetApplyButton()->click();
    EXPECT_EQ(c.first->GetTitle(), "Renamed");
    EXPECT_FALSE(dlg->IsEdited());
    EXPECT_FALSE(dlg->GetApplyButton()->isEnabled());
    // A page that no longer differs clears the edited state.
    c.edit_first_title("Again");
    // The page reports that it matches the object again, and the dialog drops its edited state
    // even though the edit box still reads "Again".
    emit dlg->TextPage()->pageModified(false);
    EXPECT_FALSE(dlg->IsEdited());
    EXPECT_FALSE(dlg->GetApplyButton()->isEnabled());
    c.click_second();
    EXPECT_TRUE(c.messages.shown.empty()) << "nothing unapplied: no question";
    EXPECT_EQ(CDiagramPropertyDlg::GetShownDialog(), c.second_dialog());
    c.second_dialog()->OnCancel();
}

TEST(PropertyDialog, MovingToAnotherObjectAsksOnceAboutUnappliedEdits)
{
    struct Case {
        qv::MessageAnswer answer;
        const char* firstTitle;
    };
    // Each answer gets a fresh canvas, so scripted answers and shown questions don't carry over:
    // No drops the edit and keeps "First", while Yes applies "Edited" before moving.
    for (const Case& k : {Case{qv::MessageAnswer::No, "First"}, Case{qv::MessageAnswer::Yes, "Edited"}}) {
        DialogCanvas c;
        c.open_first();
        CDemoPropertyDlg* dlg = c.first_dialog();
        // Place and tab page are changed first so the next dialog can be checked for taking over
        // both.
        dlg->move(40, 60);
        dlg->GetTabControl()->setCurrentIndex(1);
        c.edit_first_title("Edited");
        // One scripted answer serves the single question expected here.
        c.messages.answers = {k.answer};
        c.click_second();
        ASSERT_EQ(c.messages.shown.size(), 1u);
        EXPECT_EQ(c.messages.shown[0].text, dlg->windowTitle().toStdString() + lang_text(kTextAskApply));
        EXPECT_EQ(c.messages.shown[0].buttons, qv::MessageButtons::YesNo);
        EXPECT_EQ(c.first->GetTitle(), k.firstTitle);
        EXPECT_FALSE(dlg->isVisible());
        CDemoPropertyDlg* next = c.second_dialog();
        ASSERT_EQ(CDiagramPropertyDlg::GetShownDialog(), next);
        EXPECT_EQ(next->geometry(), dlg->geometry()) << "opens where the last one was";
        EXPECT_EQ(next->GetTabControl()->currentIndex(), 1) << "on the same tab page";
        EXPECT_EQ(next->TextPage()->TitleEdit()->text(), "Second");
        EXPECT_FALSE(next->IsEdited());

        c.click_second();
        EXPECT_EQ(c.messages.shown.size(), 1u) << "the same object again: no question";
        EXPECT_TRUE(next->isVisible());
        next->OnCancel();
    }
}

// An ActivationHold lets SetFocus set the dialog's focus widget without making the dialog the
// active window, for as long as the hold lives.
TEST(PropertyDialog, UnderAnActivationHoldItLeavesTheKeysToTheActiveWindow)
{
    DialogCanvas c;
    c.open_first();
    CDemoPropertyDlg* dlg = c.first_dialog();
    c.editor.activateWindow();
    // The editor must be active first, or the check below could pass without the hold having any
    // effect.
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &c.editor; }));
    {
        const CDiagramPropertyDlg::ActivationHold hold;
        dlg->SetFocus();
    }
    // Lets queued activation events run, so a late activation of the dialog would show up in the
    // check.
    qv_test::handle_due_events();
    EXPECT_EQ(QApplication::activeWindow(), &c.editor) << "the canvas window keeps the keys";
    EXPECT_EQ(dlg->focusWidget(), dlg->TextPage()->TitleEdit()) << "the dialog's own focus is ready for a click";

    // Without a hold the dialog takes the keys.
    dlg->SetFocus();
    // wait_until gives the window system time to activate the dialog.
    EXPECT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == dlg; }));
    dlg->OnCancel();
}

TEST(PropertyDialog, ARefusedApplyKeepsTheEditsAndTheDialog)
{
    // Yes to the question, but the page refuses the empty title: nothing is
    // lost and the dialog stays on the first object.
    DialogCanvas c;
    c.open_first();
    CDemoPropertyDlg* dlg = c.first_dialog();
    c.edit_first_title("");
    c.messages.answers = {qv::MessageAnswer::Yes};
    c.click_second();
    // Message 0 is the question, message 1 the page's warning.
    ASSERT_EQ(c.messages.shown.size(), 2u);
    EXPECT_EQ(c.messages.shown[1].icon, qv::MessageIcon::Warning) << "the page tells why";
    EXPECT_EQ(CDiagramPropertyDlg::GetShownDialog(), dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->IsEdited());
    EXPECT_TRUE(dlg->GetApplyButton()->isEnabled());
    EXPECT_EQ(dlg->TextPage()->TitleEdit()->text(), "");
    EXPECT_EQ(c.first->GetTitle(), "First");
    EXPECT_FALSE(c.second_dialog()->isVisible());
    EXPECT_EQ(dlg->GetTabControl()->currentIndex(), 0) << "the refusing page is brought up";
    dlg->OnCancel();
}

// OK applies the edit, hides the dialog and clears the remembered page, so the next dialog opens
// on tab 0 but keeps the geometry saved from the closed one.
TEST(PropertyDialog, AfterOkTheNextDialogOpensOnItsFirstPageAtTheSavedPlace)
{
    DialogCanvas c;
    c.open_first();
    CDemoPropertyDlg* dlg = c.first_dialog();
    dlg->move(70, 80);
    dlg->GetTabControl()->setCurrentIndex(1);
    c.edit_first_title("Done");
    dlg->GetOkButton()->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(c.first->GetTitle(), "Done");
    EXPECT_EQ(CDiagramPropertyDlg::GetRememberedPage(), "");
    const QRect saved = dlg->geometry();
    // After OK no dialog is shown, so the click only selects the second object and the double
    // click opens its dialog.
    c.click_second();
    qv_test::mouse_double_click(c.view(), {360, 120});
    CDemoPropertyDlg* next = c.second_dialog();
    ASSERT_EQ(CDiagramPropertyDlg::GetShownDialog(), next);
    EXPECT_EQ(next->GetTabControl()->currentIndex(), 0);
    EXPECT_EQ(next->geometry(), saved);
    next->OnCancel();
}

TEST(PropertyDialog, ClickOnEmptyCanvasHidesTheDialog)
{
    DialogCanvas c;
    c.open_first();
    c.click_second();
    ASSERT_EQ(CDiagramPropertyDlg::GetShownDialog(), c.second_dialog());
    // A click where no object lies hides the shown dialog and leaves none shown.
    qv_test::mouse_click(c.view(), {600, 500});
    EXPECT_EQ(CDiagramPropertyDlg::GetShownDialog(), nullptr);
    EXPECT_FALSE(c.second_dialog()->isVisible());
}

TEST(PropertyDialog, DeletedObjectTakesItsShownDialogAlong)
{
    DialogCanvas c;
    c.open_first();
    // The double click left the first object selected, so deleting the selection removes it
    // together with its shown dialog; after that, no question about its edits can come up.
    c.editor.DeleteAllSelected();
    EXPECT_FALSE(CDiagramPropertyDlg::IsShownDialogValid());
    EXPECT_EQ(CDiagramPropertyDlg::GetShownDialog(), nullptr);
    c.click_second();
    EXPECT_TRUE(c.messages.shown.empty());
}

TEST(PropertyDialog, CheckMessageOpensThePageItNames)
{
    DialogCanvas c;
    c.first->Select(true);
    CExportData message;
    message.page_key = "position";
    // The page key "position" picks the second tab; the width box shows 120 because the first
    // object spans 100 to 220.
    c.editor.ShowPropertiesOnPage(&message);
    CDemoPropertyDlg* dlg = c.first_dialog();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->GetTabControl()->currentIndex(), 1);
    EXPECT_EQ(dlg->PositionPage()->WidthBox()->value(), 120);
    dlg->OnCancel();
}
