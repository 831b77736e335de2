// The sample page in the page editor: an element dragged by mouse takes its
// link along, undo puts both back, and the page saved loads back equal.

#include "support/page_canvas_window.h"
#include "support/temp_folder.h"
#include "support/widget_events.h"

#include "widgets/widget_factories.h"

#include <gtest/gtest.h>

#include <string>

using qv_test::PageCanvasWindow;

TEST(PageEditorEndToEnd, MoveWithLinkUndoSaveAndLoadBack)
{
    // The factories are registered before the sample is loaded, so its element kinds are known
    // when the page lines are read.
    register_widget_factories();
    const std::string sample = std::string(QV_SOURCE_DIR) + "/samples/pages/sample.qvb";
    PageCanvasWindow w(900, 700);
    ASSERT_TRUE(w.page.Load(sample));
    w.editor.ApplyBackground();
    CUMLEntity* label = w.page.FindEntityByName("QvbI1");
    CUMLEntity* monitor = w.page.FindEntityByName("QvbI2");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(monitor, nullptr);
    // The sample holds exactly one link segment, running from the label to the monitor; both ends
    // are checked before anything moves.
    const auto segments = w.segments();
    ASSERT_EQ(segments.size(), 1u);
    CUMLLineSegment* link = segments[0];
    EXPECT_EQ(w.page.GetStartEntity(link), label);
    EXPECT_EQ(w.page.GetEndEntity(link), monitor);
    const qv::Rect monitorBefore = monitor->GetRect();
    const qv::Rect linkBefore = link->GetRect();
    std::string textBefore;
    // The text is built for the sample's own path, as a save there would write it; the same call
    // after undo must give these bytes again.
    w.page.GetText(textBefore, sample);

    // The monitor dragged down by 30 (the grid of 10 snaps it there).
    const QPoint grab(monitorBefore.left + 90, monitorBefore.top + 20);
    // The grab point lies 90 right of and 20 below the monitor's top-left corner, so the press
    // lands on the monitor and the drag moves it rather than the link.
    qv_test::mouse_drag(w.view(), grab, grab + QPoint(0, 30));
    EXPECT_EQ(monitor->GetRect().top, monitorBefore.top + 30);
    const qv::Point end = w.page.GetLinkPoint(monitor, link);
    // The link's bottom-right corner equals the link point on the monitor, so the link was moved
    // along with the monitor's new position.
    EXPECT_EQ(link->GetRect().BottomRight(), end) << "the link's end stays on the monitor's side";
    EXPECT_EQ(link->GetRect().top, link->GetRect().bottom) << "and the link stays horizontal";
    EXPECT_TRUE(w.page.IsModified());

    // Ctrl+Z in the view undoes the drag, and the monitor is then looked up again by name instead
    // of reusing the earlier pointer.
    qv_test::key_press(w.view(), Qt::Key_Z, Qt::ControlModifier);
    monitor = w.page.FindEntityByName("QvbI2");
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->GetRect(), monitorBefore);
    ASSERT_EQ(w.segments().size(), 1u);
    EXPECT_EQ(w.segments()[0]->GetRect(), linkBefore);
    std::string textUndone;
    w.page.GetText(textUndone, sample);
    EXPECT_EQ(textUndone, textBefore) << "undo gives back the page as it was loaded";

    // Saving into a temporary folder leaves the sample file untouched, and the save clears the
    // modified flag.
    qv_test::TempFolder folder;
    const std::string saved = folder.path() + "/sample.qvb";
    ASSERT_TRUE(w.page.Save(saved));
    EXPECT_FALSE(w.page.IsModified());
    std::string textSaved;
    w.page.GetText(textSaved, saved);

    // A fresh container with no view reads the saved file; its text must equal both the text built
    // before and the file's bytes, and it must hold as many elements.
    CUMLEntityContainer reloaded;
    ASSERT_TRUE(reloaded.Load(saved));
    std::string textReloaded;
    reloaded.GetText(textReloaded, saved);
    EXPECT_EQ(textReloaded, textSaved);
    EXPECT_EQ(textReloaded, qv_test::read_bytes(saved));
    EXPECT_EQ(reloaded.GetSize(), w.page.GetSize());
}
