/*
 * Tests the element list window and the PLC summary dialog over one page canvas. Scene installs
 * the export dialogs and adds a push button on PLC 5, an input box on PLC 2 and a label with no
 * binding. Its helpers read a list column, collect the page's selected elements and click a row
 * through OnClickList. The window is found through the page, so each list test first opens it with
 * ShowElementList. Its rows point at records owned by the page's PLC list, which BuildPlcList
 * rebuilds and RemoveEntity shrinks.
 */
#include "webexport/qt/element_list_dlg.h"
#include "webexport/qt/export_dialogs.h"
#include "webexport/qt/plc_summary_dlg.h"

#include "foundation/widgets/xp_style_button.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "plc/items/mem_item.h"
#include "support/modal_answer.h"
#include "support/page_canvas_window.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A page canvas with three elements on PLCs 2, 5 and none, and its element list.
struct Scene : qv_test::PageCanvasWindow {
    CUMLEntity* pump = nullptr;
    CUMLEntity* valve = nullptr;
    CUMLEntity* lamp = nullptr;

    Scene()
    {
        // The dialogs as the program installs them at start-up.
        install_export_dialogs();
        pump = add("Push button", "Pump1", 10, 10, 110, 40, 5);
        valve = add("Input box", "Valve2", 20, 60, 120, 90, 2);
        lamp = add("Label", "Lamp", 200, 10, 260, 30, -1);
    }

    CUMLEntity* add(const std::string& caption, const std::string& name, double l, double t, double r, double b,
                    int plc)
    {
        CUMLEntity* e = element(l, t, r, b);
        e->SetTypeCaption(caption);
        e->SetUserName(name);
        MEMITEM* item = e->GetMemItem0();
        // A negative plc marks the direct binding invalid, and the list shows it as "-".
        item->valid = plc >= 0 ? 1 : 0;
        item->active_user = 1;
        item->kind = MEMITEM::KIND_DIRECT;
        item->plc = plc;
        return e;
    }

    // The window is looked up on every call, so the helpers always see the one the canvas has now.
    CSeznamDlg* window() { return find_element_list_window(page); }
    QTableWidget& list() { return *window()->List(); }
    std::vector<std::string> column(int c)
    {
        std::vector<std::string> out;
        for (int r = 0; r < list().rowCount(); ++r)
            out.push_back(list().item(r, c)->text().toStdString());
        return out;
    }
    std::vector<CDiagramEntity*> selected()
    {
        std::vector<CDiagramEntity*> out;
        for (int i = 0; i < page.GetSize(); ++i)
            if (page.GetAt(i)->IsSelected())
                out.push_back(page.GetAt(i));
        return out;
    }
    void click_row(int row)
    {
        // Setting the current cell alone selects nothing; OnClickList then acts on the current
        // row.
        list().setCurrentCell(row, 0);
        window()->OnClickList();
    }
};

class ElementListWindow : public ::testing::Test, public Scene {};

TEST_F(ElementListWindow, ShowsOneRowPerElementSortedByPlcWithItsHeaders)
{
    ASSERT_TRUE(editor.ShowElementList());
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(list().horizontalHeaderItem(0)->text().toStdString(), "Element");
    EXPECT_EQ(list().horizontalHeaderItem(1)->text().toStdString(), "Variable");
    EXPECT_EQ(list().horizontalHeaderItem(2)->text().toStdString(), "data2");
    EXPECT_EQ(list().horizontalHeaderItem(3)->text().toStdString(), "Visibility");
    EXPECT_EQ(list().horizontalHeaderItem(4)->text().toStdString(), "Event");
    // Rows are sorted by PLC with the unbound label first: Lamp (none), Valve2 (2), Pump1 (5).
    EXPECT_EQ(column(0), (std::vector<std::string>{"Label  'Lamp'", "Input box  'Valve2'", "Push button  'Pump1'"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"-", "plc 2", "plc 5"}));
    EXPECT_EQ(column(2), (std::vector<std::string>{"-", "-", "-"}));
    // No row has been clicked yet, so Blink is disabled.
    EXPECT_FALSE(window()->BlinkButton()->isEnabled());
}

TEST_F(ElementListWindow, RowsAreColouredByTheRecordsKind)
{
    ASSERT_TRUE(editor.ShowElementList());
    page.GetPlcList()[0]->kind = CExportData::Error;   // the pump
    page.GetPlcList()[1]->kind = CExportData::Warning; // the valve
    window()->FillList();
    // After sorting, the pump is row 2 and the valve row 1. An error row is red with white text
    // and a warning row yellow with black text in every column checked, while the lamp's row stays
    // white.
    EXPECT_EQ(list().item(2, 0)->background().color(), QColor(Qt::red));
    EXPECT_EQ(list().item(2, 0)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(list().item(1, 3)->background().color(), QColor(Qt::yellow));
    EXPECT_EQ(list().item(1, 3)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(list().item(0, 4)->background().color(), QColor(Qt::white));
}

TEST_F(ElementListWindow, AClickSelectsTheElementAndTheButtonFollowsTheSelection)
{
    ASSERT_TRUE(editor.ShowElementList());
    click_row(1);
    EXPECT_EQ(selected(), (std::vector<CDiagramEntity*>{valve}));
    EXPECT_TRUE(window()->BlinkButton()->isEnabled());
    click_row(2);
    EXPECT_EQ(selected(), (std::vector<CDiagramEntity*>{pump}));
}

TEST_F(ElementListWindow, TheKeyTimerSelectsTheRowTheKeyMovedTo)
{
    ASSERT_TRUE(editor.ShowElementList());
    list().setFocus();
    list().setCurrentCell(0, 0);
    QTest::keyClick(&list(), Qt::Key_Down);
    // A key move only starts the timer; the selection follows when the timer fires.
    EXPECT_TRUE(window()->IsKeyTimerActive());
    ASSERT_TRUE(qv_test::wait_until([&] { return !window()->IsKeyTimerActive(); }));
    EXPECT_EQ(selected(), (std::vector<CDiagramEntity*>{valve}));
}

TEST_F(ElementListWindow, BlinkBringsTheElementToTheFront)
{
    ASSERT_TRUE(editor.ShowElementList());
    click_row(0); // the lamp, added last
    list().setCurrentCell(2, 0);
    window()->OnButtonBlink();
    EXPECT_EQ(selected(), (std::vector<CDiagramEntity*>{pump}));
    // Blink selects the current row's element and moves it to the end of the page, the front.
    EXPECT_EQ(page.GetAt(page.GetSize() - 1), pump);
}

TEST_F(ElementListWindow, ARebuildOfTheListRefillsTheRowsAtOnce)
{
    ASSERT_TRUE(editor.ShowElementList());
    const std::vector<CExportData*> before = window()->RowRecords();
    valve->GetMemItem0()->plc = 9;
    // The export rebuilds the list without going through the window.
    ASSERT_TRUE(page.BuildPlcList());
    // The window refilled at once: the valve, now on PLC 9, sorts last, and each row's record is
    // one the rebuilt list owns.
    EXPECT_EQ(column(1), (std::vector<std::string>{"-", "plc 5", "plc 9"}));
    for (CExportData* record : window()->RowRecords()) {
        bool inList = false;
        for (const auto& owned : page.GetPlcList())
            inList = inList || owned.get() == record;
        EXPECT_TRUE(inList);
    }
    click_row(2);
    EXPECT_EQ(selected(), (std::vector<CDiagramEntity*>{valve}));
}

TEST_F(ElementListWindow, ARemovedElementLeavesTheRowsRightAfter)
{
    ASSERT_TRUE(editor.ShowElementList());
    page.Remove(valve);
    valve = nullptr;
    // Until the refill the stale rows do nothing.
    click_row(1);
    EXPECT_TRUE(selected().empty());
    // The refill is queued, so processing events drops the valve's row.
    QApplication::processEvents();
    EXPECT_EQ(column(0), (std::vector<std::string>{"Label  'Lamp'", "Push button  'Pump1'"}));
    click_row(1);
    EXPECT_EQ(selected(), (std::vector<CDiagramEntity*>{pump}));
}

TEST_F(ElementListWindow, RemoveEntityDropsItsRecordsAndClosingEmptiesTheRows)
{
    ASSERT_TRUE(editor.ShowElementList());
    // RemoveEntity drops the pump's records from the page's list and its row. Closing with reject
    // empties the rows but leaves the list as it is.
    window()->RemoveEntity(pump);
    EXPECT_EQ(page.GetPlcList().size(), 2u);
    EXPECT_EQ(list().rowCount(), 2);
    window()->reject();
    EXPECT_EQ(list().rowCount(), 0);
    EXPECT_EQ(page.GetPlcList().size(), 2u);
    // A rebuild while closed is shown at the next opening.
    ASSERT_TRUE(editor.ShowElementList());
    // Opening again rebuilds the list, so all three elements return.
    EXPECT_EQ(list().rowCount(), 3);
}

TEST_F(ElementListWindow, SortsByPlcNumberKeepingTheListOrderOfEqualRows)
{
    add("Monitor", "Ten", 300, 10, 340, 30, 10);
    add("Monitor", "TwoB", 300, 40, 340, 60, 2);
    ASSERT_TRUE(editor.ShowElementList());
    // Equal PLCs keep list order: TwoB, added after Valve2, follows it. PLC 10 sorts after 5 as a
    // number.
    EXPECT_EQ(column(0), (std::vector<std::string>{"Label  'Lamp'", "Input box  'Valve2'", "Monitor  'TwoB'",
                                                   "Push button  'Pump1'", "Monitor  'Ten'"}));
}

TEST_F(ElementListWindow, TheCanvasKeepsOneWindow)
{
    ASSERT_TRUE(editor.ShowElementList());
    CSeznamDlg* first = window();
    // A second call reuses the window instead of making another.
    ASSERT_TRUE(editor.ShowElementList());
    EXPECT_EQ(window(), first);
}

// The summary over the same page.
class PlcSummaryDialog : public ::testing::Test, public Scene {};

TEST_F(PlcSummaryDialog, CountsTheBindingsPerPlc)
{
    // A second binding on the valve to PLC 5 makes PLC 5 count two, the pump and the valve's
    // second binding. PLC 2 counts the valve's first binding, and the lamp falls under "Not
    // bound".
    valve->GetMemItem1()->valid = 1;
    valve->GetMemItem1()->active_user = 1;
    valve->GetMemItem1()->plc = 5;
    ASSERT_TRUE(page.BuildPlcList());
    CSeznamExportuDlg dialog;
    // The dialog reads its rows from m_pList, which is set before show.
    dialog.m_pList = &page.GetPlcList();
    dialog.show();
    QTableWidget& rows = *dialog.List();
    EXPECT_EQ(rows.horizontalHeaderItem(0)->text().toStdString(), "PLC");
    EXPECT_EQ(rows.horizontalHeaderItem(1)->text().toStdString(), "Number of elements");
    ASSERT_EQ(rows.rowCount(), 3);
    const char* expected[3][2] = {{"2", "1"}, {"5", "2"}, {"Not bound", "1"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rows.item(r, 0)->text().toStdString(), expected[r][0]);
        EXPECT_EQ(rows.item(r, 1)->text().toStdString(), expected[r][1]);
    }
    EXPECT_EQ(dialog.CloseButton()->toolTip().toStdString(), "Close");
    EXPECT_EQ(dialog.ShowListButton()->toolTip().toStdString(), "Show the element list");
}

TEST_F(PlcSummaryDialog, AnEmptyListShowsNoRows)
{
    qv::ExportDataList empty;
    CSeznamExportuDlg dialog;
    dialog.m_pList = &empty;
    dialog.show();
    EXPECT_EQ(dialog.List()->rowCount(), 0);
}

TEST_F(PlcSummaryDialog, ItsButtonClosesItAndShowsTheElementList)
{
    ASSERT_TRUE(page.BuildPlcList());
    // ModalAnswer runs the lambda on the modal dialog; clicking the button closes it and opens the
    // element list, which then has the same three rows.
    qv_test::ModalAnswer<CSeznamExportuDlg> answer([](CSeznamExportuDlg& dialog) {
        EXPECT_EQ(dialog.List()->rowCount(), 3);
        dialog.ShowListButton()->click();
    });
    show_plc_summary_dialog(page);
    EXPECT_EQ(answer.Seen(), 1);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(list().rowCount(), 3);
}

} // namespace
