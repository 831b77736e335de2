// Editing on the canvas window with mouse and keys: selecting, moving,
// resizing, placing, the rubber band, snapping and restraints, the page
// resize, the edit commands and popup menus, drags cut short by a
// command that deletes objects, and drags whose release went elsewhere.

#include "support/canvas_window.h"
#include "support/widget_events.h"

#include "canvas/widgets/diagram_menu.h"
#include "canvas/widgets/edit_commands.h"
#include "foundation/user_messages.h"
#include "support/modal_answer.h"
#include "support/wait_until.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qv_test::CanvasWindow;

namespace {

// Expected edges of an object in page units, in the order left, top, right, bottom.
struct Sides {
    double left, top, right, bottom;
};

// Checks each of the four edges separately, so a failure names the side that differs.
void expect_sides(const CDiagramEntity* e, Sides want)
{
    EXPECT_DOUBLE_EQ(e->GetLeft(), want.left);
    EXPECT_DOUBLE_EQ(e->GetTop(), want.top);
    EXPECT_DOUBLE_EQ(e->GetRight(), want.right);
    EXPECT_DOUBLE_EQ(e->GetBottom(), want.bottom);
}

// A canvas window whose popup menus are not run but recorded: the entries
// and their state, and an answer chosen by the test.
class MenuRecordingEditor : public CDiagramEditor {
public:
    // One recorded menu line: the command id kept in the action's data, its text, and whether it
    // was enabled.
    struct Entry {
        unsigned command;
        std::string text;
        bool enabled;
    };
    // Cleared at each popup, so it holds only the most recent menu.
    std::vector<Entry> entries;
    // The command whose action TrackPopupMenu hands back, matched against each action's data.
    unsigned choose = 0;

protected:
    // Replaces running the menu. Separators are skipped and every other action is recorded. The
    // last action whose data equals choose is returned as if the user had picked it, or null when
    // none matches.
    QAction* TrackPopupMenu(QMenu* menu, QPoint) override
    {
        entries.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            entries.push_back({action->data().toUInt(), action->text().toStdString(), action->isEnabled()});
            if (action->data().toUInt() == choose)
                chosen = action;
        }
        return chosen;
    }
};

} // namespace

// ---------------------------------------------------------------- select and move

TEST(CanvasWindowMouse, DroppedObjectSnapsToTheGrid)
{
    struct Case {
        int dropLeft;
        double left;
    };
    // The object is pressed 5 units inside its left side and dropped 5 units right of dropLeft, so
    // dropLeft is where the left side would land without snapping. The expected lefts are the
    // nearest multiples of 8, with the halfway drops 12 and 4 going up to 16 and 8; the width of
    // 100 is kept.
    for (const Case& c : std::vector<Case>{{13, 16}, {11, 8}, {12, 16}, {4, 8}}) {
        CanvasWindow w;
        w.doc.SetSnapToGrid(true);
        CDiagramEntity* obj = w.add(40, 40, 140, 80);
        qv_test::mouse_drag(w.view(), {45, 45}, {c.dropLeft + 5, 45});
        expect_sides(obj, {c.left, 40, c.left + 100, 80});
        EXPECT_TRUE(w.doc.IsModified());
        EXPECT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeNone);
    }
}

TEST(CanvasWindowMouse, ResizeByAMarkerSnapsOnlyTheDraggedSide)
{
    CanvasWindow w;
    w.doc.SetSnapToGrid(true);
    // The left side at 3 is off the grid.
    CDiagramEntity* obj = w.add(3, 40, 20, 80);
    qv_test::mouse_press(w.view(), {20, 60});
    EXPECT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeResizing);
    EXPECT_EQ(w.editor.GetSubMode(), HitRightMiddle);
    // The right side dragged to 29 snaps to 32, the nearer multiple of 8, while the left side
    // keeps its unsnapped 3.
    qv_test::mouse_move(w.view(), {29, 60});
    qv_test::mouse_release(w.view(), {29, 60});
    expect_sides(obj, {3, 40, 32, 80});
}

TEST(CanvasWindowMouse, ResizeStopsAtTheLimits)
{
    struct Case {
        qv::Size minimum;
        qv::Size maximum;
        QPoint to; // the bottom-right marker dragged here
        Sides want;
    };
    // The object is 100 x 100 at 100,100 and its bottom-right marker is dragged. A minimum of 30 x
    // 20 stops a drag to 105,102 at 130,120, and a maximum of 50 x 60 stops a drag to 500,400 at
    // 150,160. -1 sets no bound, and with no minimum a drag to 60,60 puts the right and bottom
    // sides left of and above the left and top sides.
    const std::vector<Case> cases{
        {{30, 20}, {-1, -1}, {105, 102}, {100, 100, 130, 120}},
        {{30, 20}, {-1, -1}, {500, 400}, {100, 100, 500, 400}},
        {{1, 1}, {50, 60}, {500, 400}, {100, 100, 150, 160}},
        {{-1, -1}, {-1, -1}, {60, 60}, {100, 100, 60, 60}},
    };
    for (const Case& c : cases) {
        CanvasWindow w;
        CDiagramEntity* obj = w.add(100, 100, 200, 200);
        obj->SetConstraints(c.minimum, c.maximum);
        qv_test::mouse_press(w.view(), {200, 200});
        qv_test::mouse_move(w.view(), c.to);
        // Checked before the release, so the limit holds while the drag is still under way.
        expect_sides(obj, c.want);
        qv_test::mouse_release(w.view(), c.to);
    }
}

TEST(CanvasWindowMouse, RestraintsKeepObjectsOnThePage)
{
    CanvasWindow w;
    w.editor.SetRestraints(CDiagramEditor::RestraintVirtual);
    // The object is 100 wide. The drag of 650 would put it at 750..850, past the 800-wide page, so
    // it stops with its right side on the page edge: 700..800.
    CDiagramEntity* obj = w.add(100, 100, 200, 140);
    qv_test::mouse_drag(w.view(), {105, 105}, {755, 105});
    expect_sides(obj, {700, 100, 800, 140});
}

TEST(CanvasWindowMouse, AGroupMovedAgainstTheEdgeStopsWhole)
{
    CanvasWindow w;
    w.editor.SetRestraints(CDiagramEditor::RestraintVirtual);
    CDiagramEntity* a = w.add(20, 100, 60, 140, true);
    CDiagramEntity* b = w.add(100, 120, 140, 160, true);
    // Pressing on b makes b the reference for the move, even though a is selected as well.
    qv_test::mouse_press(w.view(), {110, 130});
    EXPECT_EQ(w.editor.GetMoveReference(), b);
    // A drag of 100 to the left would put a at -80. The whole group stops after 20, when a reaches
    // 0, so b moves by the same 20 to 80.
    qv_test::mouse_move(w.view(), {10, 130});
    qv_test::mouse_release(w.view(), {10, 130});
    expect_sides(a, {0, 100, 40, 140});
    expect_sides(b, {80, 120, 120, 160});
}

TEST(CanvasWindowMouse, CtrlClickTogglesWithoutDragging)
{
    CanvasWindow w;
    CDiagramEntity* a = w.add(100, 100, 200, 150);
    CDiagramEntity* b = w.add(300, 100, 400, 150);
    // A plain click selects a alone.
    qv_test::mouse_click(w.view(), {150, 120});
    EXPECT_TRUE(a->IsSelected());
    // With Ctrl held, the press toggles b into the selection and starts no move, so the following
    // mouse move and release leave b where it was.
    qv_test::mouse_press(w.view(), {350, 120}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_NE(w.editor.GetInteractMode(), CDiagramEditor::ModeMoving);
    qv_test::mouse_move(w.view(), {380, 160});
    qv_test::mouse_release(w.view(), {380, 160}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    expect_sides(b, {300, 100, 400, 150});
    // A second Ctrl click toggles a off and leaves b selected.
    qv_test::mouse_click(w.view(), {150, 120}, Qt::ControlModifier);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
}

TEST(CanvasWindowMouse, ClickOnEmptyCanvasSelectsWhatMeetsTheUnitAroundIt)
{
    struct Case {
        QPoint click;
        bool selected;
    };
    // The object covers 100..199 x 100..149; its right and bottom sides lie
    // just outside it.
    for (const Case& c : std::vector<Case>{{{200, 120}, true}, {{201, 120}, false}, {{120, 99}, false}, {{120, 150}, true}}) {
        // A click one unit past the right edge (x 200) or the bottom edge (y 150) still selects
        // obj. A click one unit further right (201) or one above the top (99) does not.
        CanvasWindow w;
        CDiagramEntity* obj = w.add(100, 100, 200, 150);
        // far starts selected, and every click leaves it unselected, whether or not the click
        // selects obj.
        CDiagramEntity* far = w.add(500, 500, 600, 600, true);
        qv_test::mouse_click(w.view(), c.click);
        EXPECT_EQ(obj->IsSelected(), c.selected) << c.click.x() << "," << c.click.y();
        EXPECT_FALSE(far->IsSelected());
    }
}

TEST(CanvasWindowMouse, RubberBandSelectsWhatItMeets)
{
    CanvasWindow w;
    CDiagramEntity* a = w.add(100, 100, 150, 150);
    CDiagramEntity* b = w.add(300, 300, 350, 350);
    // The press at 90,90 hits no object, so it starts a rubber band that runs in page coordinates
    // from the press to the cursor.
    qv_test::mouse_press(w.view(), {90, 90});
    EXPECT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeRubberBand);
    qv_test::mouse_move(w.view(), {200, 200});
    const qv::Rect band = w.editor.GetRubberBand();
    EXPECT_EQ(band, (qv::Rect{90, 90, 200, 200}));
    qv_test::mouse_release(w.view(), {200, 200});
    // a lies wholly inside the band, while b at 300..350 lies outside it.
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
}

// ---------------------------------------------------------------- placing

TEST(CanvasWindowPlacing, ClickPlacesACloneInsideTheRestraints)
{
    struct Case {
        int x;
        bool placed;
    };
    // Client x -2 is page x -1 (client to page rounds half a unit toward 0).
    for (const Case& c : std::vector<Case>{{-2, false}, {801, false}, {800, true}, {0, true}}) {
        // Under RestraintVirtual the page is 800 wide, and only the click point is checked. At x
        // 800 the object is placed with its right side at 840, past the page, while 801 and client
        // -2 (page -1) place nothing.
        CanvasWindow w;
        w.editor.SetRestraints(CDiagramEditor::RestraintVirtual);
        auto pending = std::make_unique<CDiagramEntity>();
        pending->SetDefaultSize({40, 20});
        w.editor.StartDrawingObject(std::move(pending));
        EXPECT_TRUE(w.editor.IsDrawingObject());
        // The snapshot sets a baseline, so the count after the click differs from undo by exactly
        // the placement's step.
        w.doc.Snapshot();
        const int undo = w.doc.IsUndoPossible();
        qv_test::mouse_press(w.view(), {c.x, 100});
        qv_test::mouse_release(w.view(), {c.x, 100});
        SCOPED_TRACE(c.x);
        ASSERT_EQ(w.doc.GetSize(), c.placed ? 1 : 0);
        EXPECT_EQ(w.doc.IsUndoPossible(), undo + (c.placed ? 1 : 0))
            << "the placement (the click on the new object moves nothing: no step of its own)";
        if (c.placed) {
            expect_sides(w.doc.GetAt(0), {double(c.x), 100, c.x + 40.0, 120});
            EXPECT_TRUE(w.doc.GetAt(0)->IsSelected());
        }
        EXPECT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeNone);
        // After one placement the waiting object is kept but placing is over, so a further click
        // would not place again.
        EXPECT_NE(w.editor.GetDrawingObject(), nullptr) << "the waiting object stays";
        EXPECT_FALSE(w.editor.IsDrawingObject());
    }
}

TEST(CanvasWindowPlacing, PlaceRepeatedlyStaysInPlacing)
{
    CanvasWindow w;
    w.doc.SetSnapToGrid(true);
    auto pending = std::make_unique<CDiagramEntity>();
    pending->SetDefaultSize({40, 20});
    w.editor.StartDrawingObject(std::move(pending));
    // Turning on repeated placing drops the object being placed, so placing must be started again
    // afterwards.
    w.editor.SetPlaceRepeatedly(true);
    EXPECT_EQ(w.editor.GetDrawingObject(), nullptr) << "setting it ends placing";
    auto again = std::make_unique<CDiagramEntity>();
    again->SetDefaultSize({40, 20});
    w.editor.StartDrawingObject(std::move(again));
    // With snapping, a click at 13,13 puts the top-left at 16,16 and a click at 203 puts the left
    // side at 200. Each is the nearest multiple of 8, and each object is 40 x 20.
    qv_test::mouse_click(w.view(), {13, 13});
    qv_test::mouse_click(w.view(), {203, 13});
    ASSERT_EQ(w.doc.GetSize(), 2);
    expect_sides(w.doc.GetAt(0), {16, 16, 56, 36});
    expect_sides(w.doc.GetAt(1), {200, 16, 240, 36});
    EXPECT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeDrawing);
    // Escape is what ends repeated placing.
    qv_test::key_press(&w.editor, Qt::Key_Escape);
    EXPECT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeNone);
    EXPECT_FALSE(w.editor.IsDrawingObject());
}

// ---------------------------------------------------------------- page

TEST(CanvasWindowPage, DraggingThePageMarkerResizesThePage)
{
    struct Case {
        int restraint;
        QPoint to;
        qv::Size page;
    };
    // The page marker sits at the page's bottom-right corner, 800,600. With no restraint the page
    // takes the drop point as its size, but no side goes below 1. Under RestraintVirtual the page
    // cannot shrink past the object, whose right and bottom sides are at 300 and 250.
    const std::vector<Case> cases{
        {CDiagramEditor::RestraintNone, {500, 400}, {500, 400}},
        {CDiagramEditor::RestraintNone, {-50, -50}, {1, 1}},
        {CDiagramEditor::RestraintVirtual, {100, 100}, {300, 250}},
    };
    for (const Case& c : cases) {
        CanvasWindow w;
        w.editor.SetPageResizable(true);
        w.editor.SetRestraints(c.restraint);
        w.add(200, 200, 300, 250);
        // A press on the marker selects the page and starts a page resize instead of a rubber
        // band.
        qv_test::mouse_press(w.view(), {800, 600});
        EXPECT_TRUE(w.editor.IsPageSelected());
        ASSERT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeResizingPage);
        qv_test::mouse_move(w.view(), c.to);
        qv_test::mouse_release(w.view(), c.to);
        EXPECT_EQ(w.doc.GetVirtualSize(), c.page);
        EXPECT_TRUE(w.doc.IsModified());
    }
}

// ---------------------------------------------------------------- keys

TEST(CanvasWindowKeys, ArrowsMoveAndShiftArrowsResize)
{
    struct Case {
        bool snap;
        int key;
        Qt::KeyboardModifiers modifiers;
        Sides want;
    };
    // The object is 47 x 41 at 103,101, off a grid of 10. With snapping, an arrow moves it by 10,
    // snaps the top-left to the nearest line and keeps the size: Right gives 113, which snaps to
    // 110, and the top 101 snaps to 100. Shift moves the right or bottom side by 10 and snaps it,
    // so Shift+Right gives right 160 and bottom 142 snaps to 140. Without snapping, each press
    // moves one unit.
    const std::vector<Case> cases{
        {true, Qt::Key_Right, Qt::NoModifier, {110, 100, 157, 141}},
        {true, Qt::Key_Left, Qt::NoModifier, {90, 100, 137, 141}},
        {true, Qt::Key_Down, Qt::NoModifier, {100, 110, 147, 151}},
        {true, Qt::Key_Right, Qt::ShiftModifier, {103, 101, 160, 140}},
        {true, Qt::Key_Up, Qt::ShiftModifier, {103, 101, 150, 130}},
        {false, Qt::Key_Right, Qt::NoModifier, {104, 101, 151, 142}},
        {false, Qt::Key_Up, Qt::ShiftModifier, {103, 101, 150, 141}},
    };
    for (const Case& c : cases) {
        CanvasWindow w;
        w.doc.SetSnapToGrid(c.snap);
        w.doc.SetGridSize(10);
        CDiagramEntity* obj = w.add(103, 101, 150, 142, true);
        qv_test::key_press(&w.editor, c.key, c.modifiers);
        SCOPED_TRACE(c.key);
        expect_sides(obj, c.want);
        EXPECT_TRUE(w.doc.IsModified());
    }
}

TEST(CanvasWindowKeys, EachPressIsOneUndoStepAndCutTwo)
{
    CanvasWindow w;
    w.add(100, 100, 150, 150, true);
    // Each arrow press is its own undo step: five presses make five steps.
    for (int i = 0; i < 5; ++i)
        qv_test::key_press(&w.editor, Qt::Key_Right);
    EXPECT_EQ(w.doc.IsUndoPossible(), 5);
    w.doc.ClearUndo();
    // Cut leaves two undo steps, each holding one object, and puts the object on the paste list.
    qv_test::key_press(&w.editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w.doc.GetSize(), 0);
    ASSERT_EQ(w.doc.IsUndoPossible(), 2);
    EXPECT_EQ(w.doc.GetUndo()[0]->objects.size(), 1u);
    EXPECT_EQ(w.doc.GetUndo()[1]->objects.size(), 1u);
    EXPECT_EQ(w.doc.ObjectsInPaste(), 1);
    // Ctrl+Z brings the object back as it was after the five one-unit moves: 100 + 5 = 105.
    qv_test::key_press(&w.editor, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(w.doc.GetSize(), 1);
    expect_sides(w.doc.GetAt(0), {105, 100, 155, 150});
    w.doc.ClearUndo();
    qv_test::key_press(&w.editor, Qt::Key_Left);
    EXPECT_EQ(w.doc.IsUndoPossible(), 1);
    w.editor.UnselectAll();
    // With nothing selected, an arrow press still records an undo step.
    qv_test::key_press(&w.editor, Qt::Key_Left);
    EXPECT_EQ(w.doc.IsUndoPossible(), 2) << "also with nothing selected";
}

TEST(CanvasWindowKeys, ShortcutsReachTheirCommands)
{
    CanvasWindow w;
    CDiagramEntity* a = w.add(100, 100, 150, 150);
    CDiagramEntity* b = w.add(200, 100, 250, 150);
    // Ctrl+A, C and V select all, copy both and paste two more; the pasted pair is selected and
    // the originals are not.
    qv_test::key_press(&w.editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.editor.GetSelectCount(), 2);
    qv_test::key_press(&w.editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(w.doc.ObjectsInPaste(), 2);
    qv_test::key_press(&w.editor, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(w.doc.GetSize(), 4);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(w.doc.GetAt(3)->IsSelected());
    // Delete removes the selected pasted pair, leaving a and b.
    qv_test::key_press(&w.editor, Qt::Key_Delete);
    EXPECT_EQ(w.doc.GetSize(), 2);
    b->Select(true);
    // PageDown moves b from index 1 to 0, and Ctrl+PageUp moves it back to 1.
    qv_test::key_press(&w.editor, Qt::Key_PageDown);
    EXPECT_EQ(w.doc.GetAt(0), b);
    qv_test::key_press(&w.editor, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(w.doc.GetAt(1), b);
    // Insert duplicates, adding a third object; afterwards one object is selected and it is not b.
    qv_test::key_press(&w.editor, Qt::Key_Insert);
    EXPECT_EQ(w.doc.GetSize(), 3);
    EXPECT_FALSE(b->IsSelected());
    // With the flags cleared, Ctrl+A no longer selects all three objects.
    w.editor.SetKeyFlags(0);
    qv_test::key_press(&w.editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.editor.GetSelectCount(), 1) << "no key is handled with the flags cleared";
}

// ---------------------------------------------------------------- drags cut short

TEST(CanvasWindowKeys, DeletingKeysEndADragFirst)
{
    // Delete, Ctrl+X and Ctrl+Z remove the objects being dragged; the moves
    // that follow must touch none of them.
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const std::vector<Case> cases{
        {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}};
    for (const Case& c : cases) {
        for (bool several : {false, true}) {
            CanvasWindow w;
            // With several true, both objects start selected and the press drags them together.
            // Otherwise the press on the second object selects it and drags it alone.
            w.add(100, 100, 150, 150, several);
            w.add(200, 100, 250, 150, several);
            qv_test::mouse_press(w.view(), {210, 110});
            ASSERT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeMoving);
            // The key arrives mid-move, while the button is still held.
            qv_test::key_press(&w.editor, c.key, c.modifiers);
            EXPECT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeNone);
            EXPECT_EQ(w.editor.GetMoveReference(), nullptr);
            // Saved after the key has run, so the comparison shows that the later move and release
            // change nothing.
            std::vector<std::string> before;
            w.editor.SaveObjects(before);
            qv_test::mouse_move(w.view(), {400, 300});
            qv_test::mouse_release(w.view(), {400, 300});
            std::vector<std::string> after;
            w.editor.SaveObjects(after);
            EXPECT_EQ(after, before) << c.key << (several ? " with several" : "");
        }
    }
}

TEST(CanvasWindowKeys, ObjectCutFromItsMenuEndsTheDrag)
{
    CanvasWindow w;
    w.add(100, 100, 150, 150, true);
    w.add(200, 100, 250, 150, true);
    qv_test::mouse_press(w.view(), {210, 110});
    ASSERT_NE(w.editor.GetMoveReference(), nullptr);
    // The object menu's cut, run mid-drag, clears the move reference just as the keys do.
    w.editor.OnCommand(CommandCut);
    EXPECT_EQ(w.editor.GetMoveReference(), nullptr);
    qv_test::mouse_move(w.view(), {400, 300});
    qv_test::mouse_release(w.view(), {400, 300});
    // One of the two selected objects is left after the cut.
    EXPECT_EQ(w.doc.GetSize(), 1);
}

// ---------------------------------------------------------------- drags whose release went elsewhere

// A move, a resize or a rubber band whose release the canvas never sees ends
// as that release would have ended it, where the canvas saw the mouse last:
// once a mouse move shows the button up, or at once when a question opens
// under the held button (it takes the keys and the mouse, and the release
// goes to it). The moves after that drag nothing.
TEST(CanvasWindowMouse, ADragWhoseReleaseWentElsewhereEndsThere)
{
    struct Case {
        const char* name;
        QPoint press;
        int mode;
        Sides after; // the object once dragged to (260, 180)
        bool modified;
    };
    // The press starts a move inside the object, a resize on its bottom-right marker at 200,140,
    // or a rubber band from 90,90. The move to 260,180 shifts the object by 150,70, and the resize
    // takes its bottom-right corner to 260,180. The band only selects, so the document stays
    // unmodified.
    const std::vector<Case> cases{
        {"move", {110, 110}, CDiagramEditor::ModeMoving, {250, 170, 350, 210}, true},
        {"resize", {200, 140}, CDiagramEditor::ModeResizing, {100, 100, 260, 180}, true},
        {"rubber band", {90, 90}, CDiagramEditor::ModeRubberBand, {100, 100, 200, 140}, false},
    };
    const QPoint to{260, 180};
    for (const bool question : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (question ? " under a question" : " with the button seen up"));
            CanvasWindow w;
            // The editor is made the active window, and the wait confirms it before any press.
            w.editor.activateWindow();
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &w.editor; }));
            CDiagramEntity* obj = w.add(100, 100, 200, 140);
            w.doc.SetModified(false);
            qv_test::mouse_press(w.view(), c.press);
            ASSERT_EQ(w.editor.GetInteractMode(), c.mode);
            qv_test::mouse_move(w.view(), to);
            if (question) {
                // The box is modal over the editor while the left button is still held from the
                // press.
                QMessageBox box(QMessageBox::Question, "Reload", "Reload the project?",
                                QMessageBox::Yes | QMessageBox::No, &w.editor);
                // Runs once the box is open: it waits for the box to become active, sends it the
                // release, then clicks No so that exec returns.
                qv_test::ModalAnswer<QMessageBox> answer([&](QMessageBox& open) {
                    EXPECT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &open; }));
                    qv_test::mouse_release(open.button(QMessageBox::No), {2, 2});
                    open.button(QMessageBox::No)->click();
                });
                box.exec();
                EXPECT_EQ(answer.Seen(), 1);
                EXPECT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeNone) << "the question ended the drag";
            }
            // A move with no button held. Where no question was asked, this is where the canvas
            // first sees the button up; the drag ends at 260,180, the last point the canvas saw,
            // not at this point.
            qv_test::mouse_move(w.view(), {500, 400}, Qt::NoButton);
            EXPECT_EQ(w.editor.GetInteractMode(), CDiagramEditor::ModeNone);
            expect_sides(obj, c.after);
            EXPECT_TRUE(obj->IsSelected());
            EXPECT_EQ(w.doc.IsModified(), c.modified);
            // A second move confirms that nothing is still being dragged.
            qv_test::mouse_move(w.view(), {600, 500}, Qt::NoButton);
            expect_sides(obj, c.after);
        }
    }
}

// ---------------------------------------------------------------- align and size

TEST(CanvasWindowEdit, AlignAndSameSizeFollowTheLastSelected)
{
    struct Case {
        void (CDiagramEditor::*op)();
        Sides first;
    };
    // The reference (last selected in array order) is 200,300 - 260,340.
    const std::vector<Case> cases{
        {&CDiagramEditor::LeftAlignSelected, {200, 100, 250, 130}},
        {&CDiagramEditor::RightAlignSelected, {210, 100, 260, 130}},
        {&CDiagramEditor::TopAlignSelected, {100, 300, 150, 330}},
        {&CDiagramEditor::BottomAlignSelected, {100, 310, 150, 340}},
        {&CDiagramEditor::MakeSameSizeSelected, {100, 100, 160, 140}},
        {&CDiagramEditor::MakeSameWidthSelected, {100, 100, 160, 130}},
        {&CDiagramEditor::MakeSameHeightSelected, {100, 100, 150, 140}},
    };
    // first is 50 x 30 at 100,100. Aligning moves it to the reference's side without changing its
    // size, so right alignment to 260 gives 210..260. The size commands give it the reference's 60
    // x 40 width or height and keep its top-left.
    for (const Case& c : cases) {
        CanvasWindow w;
        CDiagramEntity* first = w.add(100, 100, 150, 130, true);
        CDiagramEntity* reference = w.add(200, 300, 260, 340, true);
        // unselected stays in place for every command.
        CDiagramEntity* unselected = w.add(400, 400, 420, 420);
        (w.editor.*c.op)();
        expect_sides(first, c.first);
        expect_sides(reference, {200, 300, 260, 340});
        expect_sides(unselected, {400, 400, 420, 420});
        // Each command records one undo step.
        EXPECT_EQ(w.doc.IsUndoPossible(), 1);
        // With only first selected there is nothing to align to, so no step is added.
        reference->Select(false);
        (w.editor.*c.op)();
        EXPECT_EQ(w.doc.IsUndoPossible(), 1) << "one selected object: nothing";
    }
}

TEST(CanvasWindowEdit, PropertiesOfSeveralObjectsTellTheUser)
{
    CanvasWindow w;
    qv::ScriptedUserMessages messages;
    // While scope lives, messages go to the scripted recorder, where the test reads them.
    qv::ScopedUserMessages scope(messages);
    w.add(100, 100, 150, 150, true);
    w.add(200, 100, 250, 150, true);
    // Ctrl+Return asks for properties; with two objects selected, the user gets one message
    // instead.
    qv_test::key_press(&w.editor, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, lang_text(22111));
}

// ---------------------------------------------------------------- popup menus

TEST(CanvasWindowPopup, RightClickOnTheSelectedBodyOpensTheObjectsMenu)
{
    CanvasWindow w;
    // A second editor on the same document, whose menus are recorded rather than run.
    MenuRecordingEditor editor;
    editor.Create(&w.doc);
    editor.resize(900, 700);
    editor.show();
    CDiagramEntity* obj = w.add(100, 100, 200, 150);
    // The right press on the body selects obj before any menu opens; the menu comes on the
    // release.
    qv_test::mouse_press(editor.viewport(), {150, 120}, Qt::RightButton);
    EXPECT_TRUE(obj->IsSelected());
    qv_test::mouse_release(editor.viewport(), {150, 120}, Qt::RightButton);
    std::vector<unsigned> commands;
    for (const auto& e : editor.entries)
        commands.push_back(e.command);
    EXPECT_EQ(commands, (std::vector<unsigned>{CommandCut, CommandCopy, CommandDuplicate, CommandProperties}));

    // A right click on empty canvas opens the canvas menu of edit commands instead of the object
    // menu.
    qv_test::mouse_press(editor.viewport(), {400, 400}, Qt::RightButton);
    qv_test::mouse_release(editor.viewport(), {400, 400}, Qt::RightButton);
    commands.clear();
    for (const auto& e : editor.entries)
        commands.push_back(e.command);
    EXPECT_EQ(commands, (std::vector<unsigned>{CommandEditCut, CommandEditCopy, CommandEditPaste,
                                               CommandEditGroup, CommandEditUngroup}));
    EXPECT_EQ(editor.entries[0].text, lang_text(22112));
}

TEST(CanvasWindowPopup, CanvasMenuGreysWhatHasNothingToWorkOn)
{
    struct Case {
        int selected;
        bool paste;
        std::vector<bool> enabled; // cut, copy, paste, group, ungroup
    };
    // Three objects, with the first selected ones counted by selected. The paste list is filled by
    // copying the third object and then unselecting it, so the selection and the list vary
    // independently. Cut and copy need a selection and paste needs a list; with one object
    // selected, group and ungroup stay greyed.
    const std::vector<Case> cases{
        {0, false, {false, false, false, false, false}},
        {0, true, {false, false, true, false, false}},
        {1, false, {true, true, false, false, false}},
        {2, true, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        CanvasWindow w;
        MenuRecordingEditor editor;
        editor.Create(&w.doc);
        for (int i = 0; i < 3; ++i)
            w.add(100 + 100 * i, 100, 150 + 100 * i, 150, i < c.selected);
        if (c.paste) {
            w.doc.GetAt(2)->Select(true);
            w.doc.CopyAllSelected();
            w.doc.GetAt(2)->Select(false);
        }
        // ShowPopup at 0,0 shows the canvas menu, which is recorded for the check.
        editor.ShowPopup({0, 0});
        std::vector<bool> enabled;
        for (const auto& e : editor.entries)
            enabled.push_back(e.enabled);
        EXPECT_EQ(enabled, c.enabled) << c.selected << " selected";
    }
}

TEST(CanvasWindowPopup, ChosenEntriesRunTheirCommands)
{
    CanvasWindow w;
    MenuRecordingEditor editor;
    editor.Create(&w.doc);
    w.add(100, 100, 150, 150, true);
    w.add(200, 100, 250, 150, true);
    // Choosing the group entry runs it on the two selected objects, which both get one new nonzero
    // group.
    editor.choose = CommandEditGroup;
    editor.ShowPopup({0, 0});
    EXPECT_NE(w.doc.GetAt(0)->GetGroup(), 0);
    EXPECT_EQ(w.doc.GetAt(0)->GetGroup(), w.doc.GetAt(1)->GetGroup());
    editor.choose = CommandDuplicate;
    // With its group removed and object 1 unselected, duplicate from the menu of object 0 adds one
    // object: 3 in all.
    w.doc.GetAt(1)->Select(false);
    w.doc.GetAt(0)->SetGroup(0);
    w.doc.GetAt(1)->SetGroup(0);
    editor.ShowObjectPopup(w.doc.GetAt(0), {0, 0});
    EXPECT_EQ(w.doc.GetSize(), 3);
}
