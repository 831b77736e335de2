// The member list box: dragging an entry to another place keeps its item
// data, a press and release always reports the end of the press, a list of
// one entry does not drag, the Delete key and a double click are reported,
// and TABs start aligned columns at half the list's width.

#include "uml/qt/ex_list_box.h"
#include "uml/qt/tab_column_delegate.h"

#include "support/widget_application.h"
#include "support/widget_events.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

class MemberListBox : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    void SetUp() override
    {
        // Showing the list and processing events before any test runs gives the viewport its size,
        // which Centre and TabStopWidth depend on.
        list.resize(300, 200);
        list.show();
        QApplication::processEvents();
    }

    // Entries "e0".."e<n-1>", each carrying a pointer into data.
    void Fill(int n)
    {
        // Fill can take at most five entries because each entry i points at data[i] and data has
        // five slots. The pointer goes to the row index that AddString returns, not to i, so the
        // data lands on whatever row AddString placed the text.
        for (int i = 0; i < n; ++i) {
            const int index = list.AddString(QString("e%1").arg(i));
            list.SetItemDataPtr(index, &data[static_cast<std::size_t>(i)]);
        }
        // Processing events here lays out the new rows, so Centre sees real item rectangles.
        QApplication::processEvents();
    }

    // Row centres are in viewport coordinates, so the mouse helpers must send their events to
    // list.viewport(), not to the list itself.
    QPoint Centre(int row) const { return list.visualItemRect(list.item(row)).center(); }

    // The entries' texts and the index in data of each entry's pointer.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetCount(); ++i)
            texts.push_back(list.GetText(i).toStdString());
        return texts;
    }
    // Subtracting data.data() turns each stored pointer back into its slot number, so a pointer to
    // data[2] yields 2. Every entry must carry a pointer into data for these numbers to be
    // indices.
    std::vector<int> DataOrder() const
    {
        std::vector<int> order;
        for (int i = 0; i < list.GetCount(); ++i)
            order.push_back(static_cast<int>(static_cast<int*>(list.GetItemDataPtr(i)) - data.data()));
        return order;
    }

    // Only the addresses of these slots matter; their values stay zero.
    std::array<int, 5> data{};
    CExListBox list;
};

TEST_F(MemberListBox, DraggingAnEntryMovesItWithItsItemData)
{
    struct Case {
        int from;
        int to;
        std::vector<int> order;
    };
    // Each order lists the original slot of each row after the drop. For example, dragging row 0
    // onto row 2 of e0..e3 takes e0 out and puts it back at index 2, giving e1 e2 e0 e3 and so {1,
    // 2, 0, 3}. Dragging row 2 onto row 1 gives e0 e2 e1 e3.
    const Case cases[] = {
        {0, 2, {1, 2, 0, 3}},
        {3, 0, {3, 0, 1, 2}},
        {1, 3, {0, 2, 3, 1}},
        {2, 1, {0, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Resetting before Fill restarts every case from e0..e3 pointing at slots 0..3. A spy
        // created inside the loop counts only this case's signals.
        list.ResetContent();
        Fill(4);
        QSignalSpy moved(&list, &CExListBox::moved);
        qv_test::mouse_press(list.viewport(), Centre(c.from));
        // The press alone records the pressed row as the drag source.
        EXPECT_EQ(list.DragIndex(), c.from);
        qv_test::mouse_move(list.viewport(), Centre(c.to));
        EXPECT_EQ(list.GetCurSel(), c.to) << "the selection follows the mouse";
        qv_test::mouse_release(list.viewport(), Centre(c.to));
        EXPECT_EQ(DataOrder(), c.order);
        std::vector<std::string> texts;
        // Texts and data pointers must move together, so the expected texts come from the same
        // order: {1, 2, 0, 3} expects "e1", "e2", "e0", "e3".
        for (int i : c.order)
            texts.push_back("e" + std::to_string(i));
        EXPECT_EQ(Texts(), texts);
        EXPECT_EQ(list.GetCurSel(), c.to);
        // After the release no drag is pending, and exactly one moved signal marks the end of the
        // press.
        EXPECT_EQ(list.DragIndex(), -1);
        EXPECT_EQ(moved.count(), 1);
    }
}

TEST_F(MemberListBox, PressAndReleaseWithoutMoveStillReportsTheEndOfThePress)
{
    Fill(3);
    QSignalSpy moved(&list, &CExListBox::moved);
    // A click without movement still emits moved once. It selects row 1 and leaves the order 0, 1,
    // 2 unchanged.
    qv_test::mouse_click(list.viewport(), Centre(1));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(DataOrder(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.DragIndex(), -1);
    // A release below the entries (no entry selected anew) is reported too.
    qv_test::mouse_click(list.viewport(), QPoint(10, list.viewport()->height() - 4));
    // The count reaches two, and the entries keep their order.
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(DataOrder(), (std::vector<int>{0, 1, 2}));
}

TEST_F(MemberListBox, ListOfOneEntryDoesNotDragButReportsTheRelease)
{
    Fill(1);
    QSignalSpy moved(&list, &CExListBox::moved);
    qv_test::mouse_press(list.viewport(), Centre(0));
    // With a single entry the press records no drag source, so DragIndex stays -1.
    EXPECT_EQ(list.DragIndex(), -1);
    // The move and release go 60 pixels below the only row. The release is still reported once,
    // and the list keeps its one entry and its data.
    qv_test::mouse_move(list.viewport(), Centre(0) + QPoint(0, 60));
    qv_test::mouse_release(list.viewport(), Centre(0) + QPoint(0, 60));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(DataOrder(), (std::vector<int>{0}));
}

TEST_F(MemberListBox, PressOnNoEntryStartsNoDrag)
{
    Fill(2);
    // Clearing the selection first means nothing is selected when the press lands below the two
    // entries. No drag may start from such a press.
    list.SetCurSel(-1);
    qv_test::mouse_press(list.viewport(), QPoint(10, list.viewport()->height() - 4));
    EXPECT_EQ(list.DragIndex(), -1);
    qv_test::mouse_release(list.viewport(), QPoint(10, list.viewport()->height() - 4));
    EXPECT_EQ(DataOrder(), (std::vector<int>{0, 1}));
}

TEST_F(MemberListBox, DeleteKeyAndDoubleClickAreReported)
{
    Fill(3);
    list.SetCurSel(1);
    QSignalSpy deleted(&list, &CExListBox::deletePressed);
    QSignalSpy doubleClicked(&list, &CExListBox::listDoubleClicked);
    // The Delete key only emits deletePressed and leaves all three entries in place. Down then
    // moves the selection from row 1 to row 2 without a second deletePressed.
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(list.GetCount(), 3) << "the list itself removes nothing";
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.GetCurSel(), 2) << "other keys work as usual";
    EXPECT_EQ(deleted.count(), 1);
    // A double click on row 0 emits listDoubleClicked once and also selects that row.
    qv_test::mouse_double_click(list.viewport(), Centre(0));
    EXPECT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(list.GetCurSel(), 0);
}

TEST_F(MemberListBox, SelectionAndEntriesByIndex)
{
    Fill(3);
    list.SetCurSel(2);
    EXPECT_EQ(list.GetCurSel(), 2);
    list.SetCurSel(-1);
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_EQ(list.currentItem(), nullptr);
    // An index past the three entries leaves the list without a selection.
    list.SetCurSel(7);
    EXPECT_EQ(list.GetCurSel(), -1);
    // An insert index within range places the text there, so "x" goes to 1. Index 99 appends,
    // returning 4 after four entries. New entries carry a null data pointer.
    EXPECT_EQ(list.InsertString(1, "x"), 1);
    EXPECT_EQ(list.InsertString(99, "y"), 4);
    EXPECT_EQ(list.GetItemDataPtr(1), nullptr);
    // Deleting at 99 or -1 removes nothing, so five texts remain.
    list.DeleteString(99);
    list.DeleteString(-1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"e0", "x", "e1", "e2", "y"}));
    EXPECT_EQ(list.GetText(9), "");
    EXPECT_EQ(list.GetItemDataPtr(9), nullptr);
}

TEST(TabColumns, EachTabMovesToTheNextStop)
{
    // The font metrics below need an application object to exist before they are built.
    qv_test::ensure_widget_application();
    const QFontMetrics metrics(QApplication::font());
    const int wide = metrics.horizontalAdvance("a very long key that passes the stop");
    struct Case {
        QStringList pieces;
        int stop;
        QList<int> offsets;
    };
    // The first piece starts at 0, and each later piece starts at the next multiple of the stop
    // past the end of the piece before it. An empty first piece still sends "value" to 100. With
    // stop 50 and wide = 230, (230 / 50 + 1) * 50 = 250, the first multiple above 230. For "a",
    // "b", "c" with stop 80 the starts are 0, 80, 160.
    const Case cases[] = {
        {{"key"}, 100, {0}},
        {{"key", "value"}, 100, {0, 100}},
        {{"", "value"}, 100, {0, 100}},
        {{"a very long key that passes the stop", "v"}, 50, {0, (wide / 50 + 1) * 50}},
        {{"a", "b", "c"}, 80, {0, 80, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces.join("|").toStdString());
        EXPECT_EQ(CTabColumnDelegate::PieceOffsets(c.pieces, metrics, c.stop), c.offsets);
    }
}

TEST_F(MemberListBox, TabStopsAtHalfTheWidthAndScrollRangeFollowsTheLongestEntry)
{
    // The tab stop is half the viewport width with integer division: a 197-pixel viewport gives
    // 98.
    EXPECT_EQ(list.TabStopWidth(), list.viewport()->width() / 2);
    list.AddString("key\tvalue");
    list.AddString("short");
    QApplication::processEvents();
    // Two short entries fit inside the viewport, so the scroll bar has no range.
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    const QString longValue(200, QLatin1Char('w'));
    list.AddString("key\t" + longValue);
    QApplication::processEvents();
    // The longest entry needs the tab stop plus the width of its value plus 16. The scroll range
    // plus the visible width must reach at least that much.
    const int needed = list.TabStopWidth() + QFontMetrics(list.font()).horizontalAdvance(longValue) + 16;
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), needed);
}

} // namespace
