// The flat tree list: per-row records kept in step with the owner's insertions
// and deletions, the glyph's drawing and click area, and the keyboard rules.

#include "foundation/widgets/tree_list_ctrl.h"

#include "foundation/debug_assert.h"
#include "support/widget_application.h"

#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// What the toggle handler was called with, stored in the order of the calls.
struct Toggle {
    int row;
    bool expanded;
    void* user;
};

// A list of three columns with rows "a", "b", "c"; the glyph goes into column 1,
// drawn as solid squares so the picture tells which image was used.
class TreeListTest : public ::testing::Test {
protected:
    // Image 0 is magenta and image 1 is dark green, so a grabbed pixel shows which one stands for
    // expanded and which for collapsed.
    void SetUp() override
    {
        list.setColumnCount(3);
        list.resize(300, 200);
        list.setColumnWidth(0, 80);
        list.setColumnWidth(1, 100);
        list.setColumnWidth(2, 80);
        QPixmap expanded(16, 16);
        expanded.fill(Qt::magenta);
        QPixmap collapsed(16, 16);
        collapsed.fill(Qt::darkGreen);
        list.SetGlyphImages({expanded, collapsed});
        for (const char* text : {"a", "b", "c"})
            list.addTopLevelItem(new QTreeWidgetItem(QStringList{text, "", ""}));
    }

    // Installs the handler for a glyph column and records each call. The handler also checks that
    // it receives this list, and the address of user_value goes in as the user pointer so tests
    // can check that it comes back.
    void UseGlyphColumn(int column)
    {
        list.SetToggleHandler(
            column,
            [this](CTreeListCtrlExt* l, int row, bool expanded, void* user) {
                EXPECT_EQ(l, &list);
                toggles.push_back({row, expanded, user});
            },
            &user_value);
    }

    // Grabs the viewport as it is drawn now and reads one pixel, in the same viewport coordinates
    // as the glyph rectangles.
    QColor PixelAt(QPoint point)
    {
        return list.viewport()->grab().toImage().pixelColor(point);
    }

    // The application is declared before the list because members are built in declaration order,
    // and a widget needs an application to exist first.
    qv_test::WidgetApplication app;
    CTreeListCtrlExt list;
    std::vector<Toggle> toggles;
    // Only its address matters: it is the user pointer passed to the handler.
    int user_value = 0;
};

TEST_F(TreeListTest, RecordsFollowInsertionsAndDeletions)
{
    // Each record's data points at a different local, so the checks can tell which record ended up
    // at which row.
    int a = 1, b = 2, c = 3;
    list.GetRowData(0)->data = &a;
    list.GetRowData(1)->data = &b;
    list.GetRowData(2)->data = &c;
    ASSERT_EQ(list.Records().size(), 3u);

    // Deleting the middle item drops its record and moves c's record up to row 1; row 2 no longer
    // exists and gives null.
    delete list.topLevelItem(1);
    ASSERT_EQ(list.Records().size(), 2u);
    EXPECT_EQ(list.GetRowData(0)->data, &a);
    EXPECT_EQ(list.GetRowData(1)->data, &c);
    EXPECT_EQ(list.GetRowData(2), nullptr);

    // A row inserted in the middle gets a zeroed record of its own.
    list.insertTopLevelItem(1, new QTreeWidgetItem(QStringList{"new"}));
    const auto fresh = list.GetRowData(1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->data, nullptr);
    EXPECT_EQ(fresh->expandable, 0);
    EXPECT_EQ(fresh->expanded, 0);
    EXPECT_EQ(list.GetRowData(2)->data, &c);

    // Taking a row out drops its record as well.
    delete list.takeTopLevelItem(0);
    EXPECT_EQ(list.Records().size(), 2u);
    EXPECT_EQ(list.GetRowData(1)->data, &c);

    // clear removes every record as well.
    list.clear();
    EXPECT_TRUE(list.Records().empty());
    EXPECT_EQ(list.GetRowData(0), nullptr);
}

TEST_F(TreeListTest, SortingKeepsEachRecordWithItsRow)
{
    int a = 1;
    list.GetRowData(0)->data = &a;
    // Row a moves from 0 to 2 and its record must move with it, while row 0 now holds c, which has
    // no data.
    list.sortItems(0, Qt::DescendingOrder); // "c", "b", "a"
    EXPECT_EQ(list.topLevelItem(2)->text(0), "a");
    EXPECT_EQ(list.GetRowData(2)->data, &a);
    EXPECT_EQ(list.GetRowData(0)->data, nullptr);
}

TEST_F(TreeListTest, GlyphIsDrawnOnlyInAValidColumnOfAnExpandableRow)
{
    list.show();
    // Row 0 is expandable and collapsed, row 1 is expandable and expanded, and row 2 is neither.
    list.GetRowData(0)->expandable = 1;
    list.GetRowData(1)->expandable = 1;
    list.GetRowData(1)->expanded = 1;

    // No glyph column yet: nothing to draw, nothing to click.
    EXPECT_TRUE(list.GlyphRect(0).isEmpty());
    UseGlyphColumn(3); // not a column
    EXPECT_TRUE(list.GlyphRect(0).isEmpty());

    UseGlyphColumn(1);
    // The glyph's left edge lies 16 pixels before the right end of column 1, which is the column's
    // viewport position plus its width.
    const QRect glyph = list.GlyphRect(0);
    ASSERT_FALSE(glyph.isEmpty());
    // At the bottom-right of column 1's cell.
    EXPECT_EQ(glyph.left() + 16, list.columnViewportPosition(1) + list.columnWidth(1));
    const QRect row = list.visualRect(list.model()->index(0, 1));
    EXPECT_EQ(glyph.bottom(), row.bottom());

    EXPECT_EQ(PixelAt(glyph.center()), QColor(Qt::darkGreen)); // collapsed: image 1
    EXPECT_EQ(PixelAt(list.GlyphRect(1).center()), QColor(Qt::magenta)); // expanded: image 0
    EXPECT_TRUE(list.GlyphRect(2).isEmpty()); // not expandable
}

TEST_F(TreeListTest, ClickToggleAreaIsTheGlyphsSixteenPixels)
{
    list.show();
    UseGlyphColumn(1);
    list.GetRowData(0)->expandable = 1;
    const QRect glyph = list.GlyphRect(0);
    ASSERT_FALSE(glyph.isEmpty());

    struct Case {
        int dx;
        bool toggles;
    };
    // These are offsets from the glyph's left edge: 0 through 15 lie inside its 16 pixels and
    // toggle, while -1 and 16 or more lie outside and do not.
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{15, true}, Case{16, false}, Case{20, false}}) {
        SCOPED_TRACE(c.dx);
        toggles.clear();
        // Clicking at the glyph's vertical centre leaves only the horizontal offset to decide.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(glyph.left() + c.dx, glyph.center().y()));
        EXPECT_EQ(toggles.size(), c.toggles ? 1u : 0u);
    }
}

TEST_F(TreeListTest, TallRowTogglesOnlyInItsBottomSixteenPixels)
{
    // A 30-pixel size hint, with uniform row heights turned off, makes row 0 taller than the
    // glyph.
    list.topLevelItem(0)->setSizeHint(0, QSize(60, 30));
    list.setUniformRowHeights(false);
    list.show();
    UseGlyphColumn(1);
    list.GetRowData(0)->expandable = 1;
    const QRect glyph = list.GlyphRect(0);
    const QRect row = list.visualRect(list.model()->index(0, 1));
    ASSERT_GT(row.height(), 16);

    // A click near the row's top lies above the glyph and toggles nothing; a click on its bottom
    // line toggles.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(glyph.left() + 2, row.top() + 1));
    EXPECT_TRUE(toggles.empty());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(glyph.left() + 2, row.bottom()));
    EXPECT_EQ(toggles.size(), 1u);
}

TEST_F(TreeListTest, TwoClicksExpandThenCollapseAndSelectTheRow)
{
    list.show();
    UseGlyphColumn(1);
    list.GetRowData(2)->expandable = 1;
    const QPoint on_glyph = list.GlyphRect(2).center();

    // The first click finds the row collapsed and reports expanded true, and the second reports
    // false. The record ends collapsed again, and the clicked row becomes current.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, on_glyph);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, on_glyph);
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_EQ(toggles[0].row, 2);
    EXPECT_TRUE(toggles[0].expanded);
    EXPECT_EQ(toggles[0].user, &user_value);
    EXPECT_FALSE(toggles[1].expanded);
    EXPECT_EQ(list.GetRowData(2)->expanded, 0);
    EXPECT_EQ(list.currentIndex().row(), 2);
}

TEST_F(TreeListTest, ClickOnARowThatCannotExpandDoesNothing)
{
    list.show();
    UseGlyphColumn(1);
    list.GetRowData(0)->expandable = 1;
    const QRect glyph = list.GlyphRect(0);
    // The glyph's place is taken while the row is expandable, then the flag is cleared, so the
    // click lands where a glyph was drawn.
    list.GetRowData(0)->expandable = 0;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, glyph.center());
    EXPECT_TRUE(toggles.empty());
    // ToggleRow refuses both a row that cannot expand and a row that does not exist.
    EXPECT_FALSE(list.ToggleRow(0));
    EXPECT_FALSE(list.ToggleRow(7));
}

TEST_F(TreeListTest, KeyboardExpandsAndCollapsesTheCurrentRow)
{
    struct Case {
        const char* name;
        bool expandable;
        bool expanded;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool toggles;
    };
    const Case cases[] = {
        {"right expands", true, false, Qt::Key_Right, Qt::NoModifier, true},
        {"plus expands", true, false, Qt::Key_Plus, Qt::NoModifier, true},
        {"shifted plus expands", true, false, Qt::Key_Plus, Qt::ShiftModifier, true},
        {"keypad plus expands", true, false, Qt::Key_Plus, Qt::KeypadModifier, true},
        {"right on expanded stays", true, true, Qt::Key_Right, Qt::NoModifier, false},
        {"left collapses", true, true, Qt::Key_Left, Qt::NoModifier, true},
        {"minus collapses", true, true, Qt::Key_Minus, Qt::NoModifier, true},
        {"left on collapsed stays", true, false, Qt::Key_Left, Qt::NoModifier, false},
        {"ctrl+right is not a toggle", true, false, Qt::Key_Right, Qt::ControlModifier, false},
        {"other keys are not a toggle", true, false, Qt::Key_Space, Qt::NoModifier, false},
        {"row that cannot expand", false, false, Qt::Key_Right, Qt::NoModifier, false},
    };
    list.show();
    UseGlyphColumn(1);
    // Row 1 is reset before each key, so the cases do not depend on one another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toggles.clear();
        list.GetRowData(1)->expandable = c.expandable ? 1 : 0;
        list.GetRowData(1)->expanded = c.expanded ? 1 : 0;
        list.setCurrentItem(list.topLevelItem(1));
        QTest::keyClick(&list, c.key, c.modifiers);
        ASSERT_EQ(toggles.size(), c.toggles ? 1u : 0u);
        if (c.toggles) {
            EXPECT_EQ(toggles[0].row, 1);
            EXPECT_EQ(toggles[0].expanded, !c.expanded);
        }
        // A toggle flips the record's expanded flag, and a key that does not toggle leaves it as
        // it was set.
        EXPECT_EQ(list.GetRowData(1)->expanded != 0, c.toggles ? !c.expanded : c.expanded);
    }
}

TEST_F(TreeListTest, HandlerMayInsertAndDeleteChildRows)
{
    // What the channel picker does: children below the row on expanding,
    // removed again on collapsing; every row keeps exactly one record.
    list.show();
    list.SetToggleHandler(
        1,
        [](CTreeListCtrlExt* l, int row, bool expanded, void*) {
            // Expanding inserts two child rows right below the row, and each new top-level item
            // gets a record of its own.
            if (expanded) {
                for (int i = 0; i < 2; ++i)
                    l->insertTopLevelItem(row + 1, new QTreeWidgetItem(QStringList{"   child"}));
            } else {
                // Collapsing deletes the rows right below for as long as they are children, which
                // stops at b.
                while (l->topLevelItemCount() > row + 1 && l->topLevelItem(row + 1)->text(0) == "   child")
                    delete l->topLevelItem(row + 1);
            }
        },
        nullptr);
    list.GetRowData(0)->expandable = 1;
    ASSERT_TRUE(list.ToggleRow(0));
    // Three rows plus two children make five rows, each with one record.
    EXPECT_EQ(list.topLevelItemCount(), 5);
    EXPECT_EQ(list.Records().size(), 5u);
    EXPECT_EQ(list.GetRowData(0)->expanded, 1);
    ASSERT_TRUE(list.ToggleRow(0));
    EXPECT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.Records().size(), 3u);
    EXPECT_EQ(list.topLevelItem(1)->text(0), "b");
}

TEST_F(TreeListTest, DefaultGlyphsAreTwoDifferentSixteenPixelImages)
{
    const auto images = CTreeListCtrlExt::DefaultGlyphImages();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].size(), QSize(16, 16));
    EXPECT_EQ(images[1].size(), QSize(16, 16));
    // The two images must differ so that expanded and collapsed rows look different.
    EXPECT_NE(images[0].toImage(), images[1].toImage());
}

} // namespace
