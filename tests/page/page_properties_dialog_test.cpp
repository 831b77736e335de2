// The page properties dialog (its checked numbers, the canvas colour, the
// variables-manager button, filling it from the canvas and applying it) and
// the page popup menu's greyed entries.

#include "support/page_canvas_window.h"
#include "support/widget_events.h"

#include "canvas/widgets/edit_commands.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/colour_box.h"
#include "page/widgets/page_commands.h"
#include "page/widgets/uml_editor_property_dialog.h"
#include "page/widgets/uml_menu.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

using qv_test::PageCanvasWindow;

namespace {

// The three texts typed into the dialog's width, height and grid edits, kept as strings so that
// input that is not a number, such as "wide", can be tried as well.
struct Numbers {
    const char* width;
    const char* height;
    const char* grid;
};

} // namespace

// ---------------------------------------------------------------- the dialog alone

TEST(PagePropertiesDialog, NumbersOutsideTheirRangesKeepTheDialogOpen)
{
    PageCanvasWindow w;
    struct Case {
        Numbers numbers;
        bool accepted;
    };
    // The accepted cases sit on the range ends: width 1 and 5000, height 0 and 5000, grid 5 and
    // 100. Each refused case passes one of those ends by one (width 0 or 5001, height 5001, grid 4
    // or 101) or is not a number at all.
    const std::vector<Case> cases{
        {{"800", "600", "8"}, true},
        {{"1", "0", "5"}, true},        // a height of 0: the canvas takes the window's height
        {{"5000", "5000", "100"}, true},
        {{"0", "600", "8"}, false},
        {{"5001", "600", "8"}, false},
        {{"800", "5001", "8"}, false},
        {{"800", "600", "4"}, false},
        {{"800", "600", "101"}, false},
        {{"wide", "600", "8"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.numbers.width) + " " + c.numbers.height + " " + c.numbers.grid);
        // A fresh scripted message sink and dialog for each case, so the count checked below
        // belongs to this case alone: one message for a refusal, none for an acceptance.
        qv::ScriptedUserMessages messages;
        qv::ScopedUserMessages installed(messages);
        CUMLEditorPropertyDialog dialog;
        // Filling from the canvas first leaves every other field at the canvas's values, so only
        // the three typed numbers can decide the outcome.
        dialog.FillFrom(w.editor);
        dialog.show();
        dialog.PageWidthEdit()->setText(c.numbers.width);
        dialog.PageHeightEdit()->setText(c.numbers.height);
        dialog.GridSizeEdit()->setText(c.numbers.grid);
        // A refused accept() keeps the dialog shown and never sets a result, so result() stays
        // Rejected; an accepted one hides it with Accepted.
        dialog.accept();
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(messages.shown.size(), c.accepted ? 0u : 1u);
    }
}

TEST(PagePropertiesDialog, ColourButtonSetsTheDialogsColourAndManagerButtonAsksTheProgram)
{
    PageCanvasWindow w; // the application object and the texts
    CUMLEditorPropertyDialog dialog;
    dialog.m_canvasColor = 0x123456;
    // DoDataExchange(false) carries m_canvasColor into the controls, so the colour box starts at
    // 0x123456 before the click.
    dialog.DoDataExchange(false);
    // The chooser is replaced by one that always answers 0x00FF00, so the click needs no real
    // colour window; the click then writes the answer back into m_canvasColor.
    dialog.CanvasColorBox()->SetColorChooser(
        [](std::uint32_t, std::uint32_t*, QWidget*) -> std::optional<std::uint32_t> { return 0x00FF00; });
    dialog.CanvasColorBox()->click();
    EXPECT_EQ(dialog.m_canvasColor, 0x00FF00u);

    // The manager button does not run the command itself: it emits commandRequested once with
    // CommandVariablesManager, which this collector records.
    std::vector<unsigned> commands;
    QObject::connect(&dialog, &CUMLEditorPropertyDialog::commandRequested,
                     [&commands](unsigned command) { commands.push_back(command); });
    dialog.show();
    dialog.VariablesManagerButton()->click();
    EXPECT_EQ(commands, std::vector<unsigned>{CommandVariablesManager});
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
}

// ---------------------------------------------------------------- host use

TEST(PagePropertiesDialog, FilledFromTheCanvas)
{
    PageCanvasWindow w;
    w.editor.ShowGrid(true);
    w.editor.SetSnapToGrid(true);
    w.editor.ShowMargins(true);
    w.editor.SetShowOutline(1);
    w.editor.SetStartPage("start.html");
    w.editor.SetVirtualSize({640, 480});
    // Bits 0x01 and 0x08 have boxes among the five checked below, so those two boxes come out
    // checked; 0x40 has no box and leaves the other three unchecked.
    w.editor.SetDisplayOptions(0x01 | 0x08 | 0x40);
    // A 12 by 12 grid reaches the dialog as the single number 12, in both m_gridSize and the grid
    // edit.
    w.editor.SetGridSize({12, 12});
    w.editor.SetBackgroundColor(0xABCDEF);
    CUMLEditorPropertyDialog dialog;
    dialog.FillFrom(w.editor);
    EXPECT_TRUE(dialog.m_showGrid);
    EXPECT_TRUE(dialog.m_snapToGrid);
    EXPECT_TRUE(dialog.m_showMargins);
    EXPECT_TRUE(dialog.m_showOutline);
    EXPECT_EQ(dialog.m_startPage, "start.html");
    EXPECT_EQ(dialog.m_pageWidth, 640u);
    EXPECT_EQ(dialog.m_pageHeight, 480u);
    EXPECT_EQ(dialog.m_gridSize, 12u);
    EXPECT_EQ(dialog.m_canvasColor, 0xABCDEFu);
    const std::map<int, bool> checks{{CUMLEditorPropertyDialog::IdDisplayOption1, true},
                                     {CUMLEditorPropertyDialog::IdDisplayOption2, false},
                                     {CUMLEditorPropertyDialog::IdDisplayOption4, false},
                                     {CUMLEditorPropertyDialog::IdDisplayOption8, true},
                                     {CUMLEditorPropertyDialog::IdDisplayOption10, false}};
    for (const auto& [id, checked] : checks)
        EXPECT_EQ(dialog.CheckBox(id)->isChecked(), checked) << id;
    EXPECT_EQ(dialog.GridSizeEdit()->text(), "12");
    // Every button carries its caption from the language bundle.
    std::vector<std::string> buttons;
    // Captions are compared as UTF-8 strings, so the ellipsis in "Variables manager…" has to match
    // exactly.
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        buttons.push_back(button->text().toStdString());
    for (const char* caption : {"OK", "Cancel", "Variables manager…"})
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), caption), buttons.end()) << caption;
}

TEST(PagePropertiesDialog, TooSmallAPageIsRefusedWhileTheOtherChangesStay)
{
    PageCanvasWindow w;
    // The element reaches to x 700 and y 500, so the canvas can be no smaller than 700 by 500.
    w.element(100, 100, 700, 500);
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages installed(messages);
    CUMLEditorPropertyDialog dialog;
    dialog.FillFrom(w.editor);
    // A width of 600 cuts into the element, so ApplyTo shows message 22109 and keeps the old 800
    // by 600 size. The grid, start page and grid visibility set here are still applied.
    dialog.m_pageWidth = 600;
    dialog.m_pageHeight = 600;
    dialog.m_gridSize = 20;
    dialog.m_startPage = "other.html";
    dialog.m_showGrid = true;
    dialog.ApplyTo(w.editor);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, lang_text(22109));
    EXPECT_EQ(w.page.GetVirtualSize(), (qv::Size{800, 600}));
    EXPECT_EQ(w.page.GetGridSize(), (qv::Size{20, 20}));
    EXPECT_EQ(w.page.GetStartPage(), "other.html");
    EXPECT_TRUE(w.page.IsGridVisible());

    // 700 by 500 is exactly the element's extent, so the size is taken and no second message
    // appears.
    dialog.m_pageWidth = 700;
    dialog.m_pageHeight = 500;
    dialog.ApplyTo(w.editor);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(w.page.GetVirtualSize(), (qv::Size{700, 500})) << "exactly the objects' extent fits";
}

TEST(PagePropertiesDialog, DisplayOptionsBecomeExactlyTheFiveBits)
{
    PageCanvasWindow w;
    CUMLEntity* element = w.element(10, 10, 60, 40);
    // FillFrom reads 0x42 and ticks only option 2. Clearing 2 and setting 4 and 10 gives 0x04 |
    // 0x10 = 0x14. The 0x40 bit is gone because ApplyTo writes all five bits and drops the rest,
    // rather than merging them into the old value.
    w.editor.SetDisplayOptions(0x40 | 0x02);
    CUMLEditorPropertyDialog dialog;
    dialog.FillFrom(w.editor);
    dialog.m_displayOption2 = false;
    dialog.m_displayOption4 = true;
    dialog.m_displayOption10 = true;
    dialog.ApplyTo(w.editor);
    EXPECT_EQ(w.editor.GetDisplayOptions(), 0x14);
    EXPECT_EQ(element->GetDisplayOptions(), 0x14) << "handed to every element";
}

TEST(PagePropertiesDialog, CanvasColourIsOneUndoStepAndStaysOutOfThePageFile)
{
    PageCanvasWindow w;
    w.element(10, 10, 60, 40);
    std::string before;
    // The page text is taken before and after the change, so any difference would show that the
    // colour was written into the file.
    w.page.GetText(before, "/tmp/page.qvb");
    // IsUndoPossible is read as a count of undo steps, so the colour change must add exactly one.
    const int steps = w.page.IsUndoPossible();
    CUMLEditorPropertyDialog dialog;
    dialog.FillFrom(w.editor);
    dialog.m_canvasColor = 0x00FF00;
    dialog.ApplyTo(w.editor);
    EXPECT_EQ(w.editor.GetBackgroundColor(), 0x00FF00u);
    EXPECT_EQ(w.page.GetCanvasColor(), 0x00FF00u);
    EXPECT_EQ(w.page.IsUndoPossible(), steps + 1);
    std::string after;
    w.page.GetText(after, "/tmp/page.qvb");
    EXPECT_EQ(after, before);
}

TEST(PagePropertiesDialog, UndoBringsTheCanvasColourBack)
{
    struct Case {
        const char* what;
        std::function<void(PageCanvasWindow&)> undo;
    };
    // Three routes to the same undo: the direct call, the command id, and the keyboard shortcut on
    // the view.
    const std::vector<Case> cases{
        {"Undo", [](PageCanvasWindow& w) { w.editor.Undo(); }},
        {"the Undo command", [](PageCanvasWindow& w) { w.editor.OnCommand(CommandEditUndo); }},
        {"Ctrl+Z", [](PageCanvasWindow& w) { qv_test::key_press(w.view(), Qt::Key_Z, Qt::ControlModifier); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so each route starts with an empty undo history.
        PageCanvasWindow w;
        const std::string name = w.element(10, 10, 60, 40)->GetName();
        const std::uint32_t before = w.editor.GetBackgroundColor();
        CUMLEditorPropertyDialog dialog;
        dialog.FillFrom(w.editor);
        dialog.m_canvasColor = 0x00FF00;
        dialog.ApplyTo(w.editor);
        ASSERT_EQ(w.editor.GetBackgroundColor(), 0x00FF00u);
        // A later change of the canvas colour of its own is a step of its own.
        w.editor.SetCanvasColor(0x0000FF);
        // The first undo takes back only the SetCanvasColor step and returns to the dialog's
        // 0x00FF00. The second takes back the dialog's step and returns to the starting colour.
        c.undo(w);
        EXPECT_EQ(w.editor.GetBackgroundColor(), 0x00FF00u);
        EXPECT_EQ(w.page.GetCanvasColor(), 0x00FF00u);
        c.undo(w);
        EXPECT_EQ(w.editor.GetBackgroundColor(), before);
        EXPECT_EQ(w.page.GetCanvasColor(), before);
        // Undoing colour steps must not touch the element: it keeps its name and its rectangle.
        ASSERT_EQ(w.page.GetSize(), 1) << "the element stays";
        EXPECT_EQ(w.page.GetUMLEntity(0)->GetName(), name);
        EXPECT_EQ(w.page.GetUMLEntity(0)->GetRect(), (qv::Rect{10, 10, 60, 40}));
    }
}

// ---------------------------------------------------------------- page popup menu

namespace {

struct MenuEntry {
    std::string text;
    bool enabled;
};

// Maps each non-separator action, keyed by the command id stored in its data, to its caption and
// enabled state. If two actions share an id, the later one wins.
std::map<unsigned, MenuEntry> entries_of(QMenu* menu)
{
    std::map<unsigned, MenuEntry> entries;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            entries[action->data().toUInt()] = {action->text().toStdString(), action->isEnabled()};
    }
    return entries;
}

} // namespace

TEST(PagePopupMenu, EditEntriesAreGreyedWhileTheyHaveNothingToDo)
{
    PageCanvasWindow w;
    CUMLEntity* a = w.element(10, 10, 60, 40);
    CUMLEntity* b = w.element(100, 10, 160, 40);
    // One CUMLMenu serves every case, but GetPopupMenu is called again for each case, so each menu
    // reflects the editor's state at that moment.
    CUMLMenu menu;
    struct Case {
        const char* what;
        std::function<void()> step;
        std::map<unsigned, bool> enabled;
    };
    // The steps build on each other: the copy keeps element a selected, and the last case selects
    // b as well. Only the commands listed in a case are checked for that case.
    const std::vector<Case> cases{
        {"nothing selected, nothing copied", [] {},
         {{CommandEditCut, false}, {CommandEditCopy, false}, {CommandEditPaste, false},
          {CommandEditGroup, false}, {CommandEditUngroup, false}, {CommandEditUndo, false}}},
        {"one selected", [&] { a->Select(true); },
         {{CommandEditCut, true}, {CommandEditCopy, true}, {CommandEditPaste, false}, {CommandEditGroup, false}}},
        {"copied", [&] { w.editor.Copy(); },
         {{CommandEditPaste, true}, {CommandEditUndo, true}}},
        {"two selected", [&] { b->Select(true); }, {{CommandEditGroup, true}, {CommandEditUngroup, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.step();
        const auto entries = entries_of(menu.GetPopupMenu(&w.editor));
        for (const auto& [command, enabled] : c.enabled)
            EXPECT_EQ(entries.at(command).enabled, enabled) << command;
    }
    const auto entries = entries_of(menu.GetPopupMenu(&w.editor));
    for (const unsigned command : {unsigned(CommandEditSelectAll), unsigned(CommandInsertLink),
                                   unsigned(CommandPageProperties)}) {
        ASSERT_EQ(entries.count(command), 1u) << command;
        EXPECT_NE(entries.at(command).text, "???");
    }
}

TEST(PagePopupMenu, ItsOwnCommandsAreCarriedOutByTheCanvas)
{
    PageCanvasWindow w;
    CUMLEntity* a = w.element(10, 10, 60, 40);
    // The menu's commands are run through the editor's OnCommand, without any menu being shown.
    w.editor.OnCommand(CommandEditSelectAll);
    EXPECT_TRUE(a->IsSelected());
    w.editor.OnCommand(CommandInsertLink);
    // Insert link makes a CUMLLineSegment the object currently being drawn.
    EXPECT_NE(dynamic_cast<CUMLLineSegment*>(w.editor.GetDrawingObject()), nullptr);
    // The snapshot taken before the removal gives Undo a step to go back to, so the element
    // returns and the count is 1 again.
    w.page.Snapshot();
    w.page.RemoveAllSelected();
    w.editor.OnCommand(CommandEditUndo);
    EXPECT_EQ(w.page.GetSize(), 1);
}
