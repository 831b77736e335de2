/*
 * Tests the check-message window against a page of three elements shown in an editor. Scene builds
 * that page, its four check messages and a window that reads the page's own message list and asks
 * a callback for the editor. Each test then drives the window's handlers directly or by simulated
 * input and checks the row text and colours, what gets selected, raised or blinked, and what the
 * property dialog is asked to show. The tests also check how the rows follow elements leaving the
 * page, clearing, closing and reopening.
 */
#include "shell/check_messages_wnd.h"

#include "canvas/widgets/diagram_editor.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "canvas/property_dialog_hook.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "support/english_texts.h"
#include "support/page_canvas_window.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Records what the element's property dialog was asked to show.
class RecordingDialog : public qv::PropertyDialogHook {
public:
    void SetEntity(CDiagramEntity* entity) override { m_entity = entity; }
    CDiagramEntity* GetEntity() const override { return m_entity; }
    bool HasWindow() const override { return m_created; }
    // The assignment yields true, so Create always reports success, and HasWindow answers true
    // from then until DestroyWindow.
    bool Create(unsigned, QWidget*) override { return m_created = true; }
    void DestroyWindow() override { m_created = false; }
    bool ShowWindow(bool show) override
    {
        // Keeps the last show flag. The double-click tests read it, and the removal cases expect
        // it to stay false.
        shown = show;
        return true;
    }
    void SetValues() override {}
    void SetFocus() override {}
    // Keeps the key the dialog was asked to open at; the double-click test expects the message's
    // page_key, "MEMITEM".
    void SelectPage(const std::string& key) override { page = key; }

    bool shown = false;
    std::string page;

private:
    CDiagramEntity* m_entity = nullptr;
    bool m_created = false;
};

// A page with three elements (the pump under the valve), two of them named by
// the user, shown in a canvas
// window, four check messages and the page's check-message window over them.
struct Scene : qv_test::WidgetApplication {
    CUMLEntityContainer page;
    CDiagramEditor editor;
    // Added before the valve, so it has the lower index, and the rectangles overlap (10..110
    // against 20..120); the go-to test relies on both.
    CUMLEntity* pump = nullptr;  // under the valve
    CUMLEntity* valve = nullptr;
    CUMLEntity* nameless = nullptr;
    RecordingDialog pumpDialog;
    // The destructor resets this first, before the page and editor it points into.
    std::unique_ptr<COutputDlg> window;

    Scene()
    {
        qv_test::ensure_english_texts();
        page.SetSnapToGrid(false);
        editor.Create(&page);
        editor.resize(600, 400);
        pump = add("Push button", "Pump1", 10, 10, 110, 40);
        valve = add("Input box", "Valve2", 20, 20, 120, 50);
        nameless = add("Label", "", 200, 10, 260, 30);
        // Only the pump gets the recording dialog, so pumpDialog.shown tells whether the pump's
        // properties were opened.
        pump->SetPropertyDialog(&pumpDialog, 245);

        // The messages are added in this order, and the row tests index them by it: row 0 pump
        // error, row 1 valve warning, row 2 page information with no element, row 3 nameless
        // warning.
        message(CExportData::Error, pump, "The variable \"PumpRun\" was not found in PLC 1.", "MEMITEM");
        message(CExportData::Warning, valve, "The value range is empty.", "MINMAX");
        message(CExportData::Information, nullptr, "The page has no background picture.", "");
        message(CExportData::Warning, nameless, "The text is longer than the label.", "");

        window = std::make_unique<COutputDlg>(&page);
        // The window reads the page's own list through this pointer, so messages added to the page
        // later show after FillList.
        window->m_pMessageList = &page.GetCheckMessages();
        // The editor is given as a callback, which the window calls when a row has to act on the
        // canvas.
        window->SetEditorSource([this] { return &editor; });
        window->show();
    }

    ~Scene() { window.reset(); }

    // An element with the name the user gave it (its Name field); its
    // internal name is the page's own, "QvbI" and a number.
    CUMLEntity* add(const std::string& caption, const std::string& userName, double l, double t, double r, double b)
    {
        auto entity = std::make_unique<CUMLEntity>();
        entity->SetTypeCaption(caption);
        entity->SetRect(l, t, r, b);
        entity->SetUserName(userName);
        CUMLEntity* raw = entity.get();
        page.Add(std::move(entity));
        // Renamed after Add, so GetSize already counts the new element: the three scene elements
        // become QvbI1, QvbI2 and QvbI3.
        page.RenameEntity(*raw, "QvbI" + std::to_string(page.GetSize()));
        return raw;
    }

    void message(int kind, CDiagramEntity* entity, const std::string& text, const std::string& key)
    {
        auto record = std::make_unique<CExportData>();
        record->kind = kind;
        record->entity = entity;
        record->message = text;
        record->page_key = key;
        page.GetCheckMessages().push_back(std::move(record));
    }

    QTableWidget& list() { return *window->List(); }
    std::string cell(int row, int column) { return list().item(row, column)->text().toStdString(); }
    // Sets the current row and calls the click handler directly, the way a mouse click on the row
    // would reach it.
    void click_row(int row)
    {
        list().setCurrentCell(row, 0);
        window->OnClickList();
    }
    // Walks the page in index order, so the result lists selected elements bottom to top.
    std::vector<CDiagramEntity*> selected()
    {
        std::vector<CDiagramEntity*> out;
        for (int i = 0; i < page.GetSize(); ++i)
            if (page.GetAt(i)->IsSelected())
                out.push_back(page.GetAt(i));
        return out;
    }
};

// Test is the first base, so gtest's part is built before the Scene; SetUp is not needed because
// the Scene constructor does all the building.
class CheckMessagesWindow : public ::testing::Test, public Scene {};

TEST_F(CheckMessagesWindow, RowsNameTheElementAndAreColouredBySeverity)
{
    EXPECT_EQ(list().horizontalHeaderItem(0)->text().toStdString(), "Element");
    EXPECT_EQ(list().horizontalHeaderItem(1)->text().toStdString(), "Type");
    EXPECT_EQ(list().horizontalHeaderItem(2)->text().toStdString(), "Message");
    struct Row {
        const char* element;
        const char* kind;
        QColor background;
        QColor text;
    };
    // The element column shows the type caption and the user name in quotes; with no user name it
    // shows only the caption ("Label"), and with no element it shows "(page)". Information is
    // shown as "Message".
    const Row rows[] = {
        {"Push button  'Pump1'", "Error", Qt::red, Qt::white},
        {"Input box  'Valve2'", "Warning", Qt::yellow, Qt::black},
        {"(page)", "Message", Qt::white, Qt::black},
        {"Label", "Warning", Qt::yellow, Qt::black},
    };
    ASSERT_EQ(list().rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(r, 0), rows[r].element);
        EXPECT_EQ(cell(r, 1), rows[r].kind);
        EXPECT_EQ(cell(r, 2), page.GetCheckMessages()[static_cast<std::size_t>(r)]->message);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(list().item(r, c)->background().color(), rows[r].background);
            EXPECT_EQ(list().item(r, c)->foreground().color(), rows[r].text);
        }
    }
}

// The columns keep their widths whatever the rows hold: a long element name
// is cut, not given a wider column; the last one fills the window.
TEST_F(CheckMessagesWindow, ColumnsKeepTheirWidths)
{
    // The 60-character name would need a much wider column than 150 if the width followed the
    // contents.
    CUMLEntity* longName = add("Push button", std::string(60, 'W'), 300, 10, 360, 30);
    message(CExportData::Error, longName, "The variable was not found.", "MEMITEM");
    window->FillList();
    ASSERT_EQ(list().rowCount(), 5);
    EXPECT_EQ(list().columnWidth(0), 150);
    EXPECT_EQ(list().columnWidth(1), 70);
    // The last column stretches, so it gets what the window leaves after 150 and 70.
    EXPECT_GE(list().columnWidth(2), 500) << "the message column takes what the window leaves";
}

// Every way an element leaves the page drops its rows, and a row picked
// before the refill acts on nothing (the sanitizer would catch a deleted record).
TEST(CheckMessagesWindowRows, FollowElementsLeavingThePage)
{
    const struct {
        const char* name;
        std::function<void(Scene&)> remove;
        int rowsLeft;
    } cases[] = {
        {"delete", [](Scene& t) { t.page.Remove(t.pump); }, 3},
        {"cut", [](Scene& t) { t.page.UnselectAll(); t.pump->Select(true); t.editor.Cut(); }, 3},
        {"undo", [](Scene& t) { t.page.Snapshot(); t.page.Undo(); }, 1},
        {"clear", [](Scene& t) { t.page.Clear(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene t;
        c.remove(t);
        QCoreApplication::processEvents();
        ASSERT_EQ(t.list().rowCount(), c.rowsLeft);
        for (int r = 0; r < t.list().rowCount(); ++r)
            EXPECT_EQ(t.cell(r, 0).find("Pump1"), std::string::npos);
        EXPECT_EQ(t.list().rowCount(), static_cast<int>(t.page.GetCheckMessages().size()));

        // A fresh scene where a row is current before the removal. The handlers then run on that
        // stale row, and none of them may select anything or open the pump's dialog.
        Scene u;
        u.list().setCurrentCell(0, 0);
        c.remove(u);
        u.window->OnClickList();
        u.window->OnDblClickList();
        u.window->OnGoTo();
        EXPECT_TRUE(u.selected().empty());
        EXPECT_FALSE(u.pumpDialog.shown);
    }
}

TEST_F(CheckMessagesWindow, ListRebuiltBehindItsBackIsNotActedOn)
{
    list().setCurrentCell(1, 0);
    // The list is cleared and refilled without calling FillList. OnGoTo must not act on the old
    // row 1, and afterwards the table holds only the new message.
    page.GetCheckMessages().clear();
    message(CExportData::Error, nameless, "Rebuilt.", "");
    window->OnGoTo();
    EXPECT_TRUE(selected().empty());
    ASSERT_EQ(list().rowCount(), 1);
    EXPECT_EQ(cell(0, 2), "Rebuilt.");
}

TEST_F(CheckMessagesWindow, ClickSelectsOnlyTheRowsElement)
{
    valve->Select(true);
    click_row(0);
    EXPECT_EQ(selected(), std::vector<CDiagramEntity*>{pump});
    // Row 2 is the page's own message, so clicking it leaves the pump as the only selected
    // element.
    click_row(2); // about the page: selects nothing
    EXPECT_EQ(selected(), std::vector<CDiagramEntity*>{pump});
}

TEST_F(CheckMessagesWindow, ArrowKeysSelectEachRowsElementShortlyAfter)
{
    list().setFocus();
    list().setCurrentCell(0, 0);
    QTest::keyClick(&list(), Qt::Key_Down);
    // The arrow only starts a timer; nothing is selected until it runs out.
    EXPECT_TRUE(window->IsKeyTimerActive());
    EXPECT_TRUE(selected().empty());
    qv_test::wait_until([&] { return !window->IsKeyTimerActive(); });
    EXPECT_EQ(selected(), std::vector<CDiagramEntity*>{valve});
    QTest::keyClick(&list(), Qt::Key_Down);
    // Two quick presses pass row 2, the page message, and land on row 3. Only the last row's
    // element is selected when the timer ends.
    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_TRUE(window->IsKeyTimerActive());
    qv_test::wait_until([&] { return !window->IsKeyTimerActive(); });
    EXPECT_EQ(selected(), std::vector<CDiagramEntity*>{nameless});
}

TEST_F(CheckMessagesWindow, DoubleClickOpensThePropertiesAtTheMessagesPage)
{
    click_row(0);
    window->OnDblClickList();
    EXPECT_TRUE(pumpDialog.shown);
    EXPECT_EQ(pumpDialog.page, "MEMITEM");
}

TEST_F(CheckMessagesWindow, GoToBringsACoveredElementToTheFrontAndBlinksIt)
{
    ASSERT_LT(page.Find(pump), page.Find(valve));
    list().setCurrentCell(0, 0);
    QTest::mouseClick(window->GoToButton(), Qt::LeftButton);
    EXPECT_EQ(selected(), std::vector<CDiagramEntity*>{pump});
    // The highest index is the front, so go-to moved the covered pump above the valve; timer 101
    // running on the editor is the blink.
    EXPECT_EQ(page.Find(pump), page.GetSize() - 1);
    EXPECT_TRUE(editor.IsTimerRunning(101));
}

TEST_F(CheckMessagesWindow, ClearDeletesEveryMessage)
{
    QTest::mouseClick(window->ClearButton(), Qt::LeftButton);
    EXPECT_EQ(list().rowCount(), 0);
    EXPECT_TRUE(page.GetCheckMessages().empty());
    // Clear removes messages only; all three elements stay on the page.
    EXPECT_EQ(page.GetSize(), 3);
}

TEST_F(CheckMessagesWindow, ClosingEmptiesTheRowsAndShowingAgainRefills)
{
    // Closing empties the table but keeps all four messages. After nameless is removed, showing
    // again refills with the three that remain.
    window->accept();
    EXPECT_EQ(list().rowCount(), 0);
    EXPECT_EQ(page.GetCheckMessages().size(), 4u);
    page.Remove(nameless);
    window->show();
    EXPECT_EQ(list().rowCount(), 3);
}

TEST_F(CheckMessagesWindow, RemoveEntityItemsDropsThatElementsMessages)
{
    window->RemoveEntityItems(valve);
    EXPECT_EQ(page.GetCheckMessages().size(), 3u);
    ASSERT_EQ(list().rowCount(), 3);
    // With the valve's row gone, the page message moves up to row 1.
    EXPECT_EQ(cell(1, 0), "(page)");
}

TEST_F(CheckMessagesWindow, WithoutAPageTheRowsDoNothing)
{
    // A window without a page still fills its four rows, but clicking a row and go-to select
    // nothing.
    COutputDlg modal(nullptr);
    modal.m_pMessageList = &page.GetCheckMessages();
    modal.show();
    modal.List()->setCurrentCell(0, 0);
    modal.OnClickList();
    modal.OnGoTo();
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(modal.List()->rowCount(), 4);
}

// On a page shown by the page canvas, a double click goes through the page to
// the canvas, which opens a link segment's own dialog.
TEST(CheckMessagesWindowOnPageCanvas, DoubleClickOnALinksMessageOpensTheLinkDialog)
{
    qv_test::PageCanvasWindow w;
    CUMLEntity* a = w.element(100, 100, 200, 140);
    CUMLEntity* b = w.element(400, 100, 500, 140);
    // link returns the link's segments; the message is attached to the first one.
    CUMLLineSegment* s = w.link({{200, 120, 400, 120}}, a, LinkRight, 20, b, LinkLeft, 20)[0];
    auto message = std::make_unique<CExportData>();
    message->kind = CExportData::Warning;
    message->entity = s;
    message->message = "The link is not shown in the applet.";
    w.page.GetCheckMessages().push_back(std::move(message));

    COutputDlg window(&w.page);
    window.m_pMessageList = &w.page.GetCheckMessages();
    window.SetEditorSource([&w]() -> CDiagramEditor* { return &w.editor; });
    window.show();
    window.List()->setCurrentCell(0, 0);
    window.OnClickList();
    window.OnDblClickList();
    auto* dialog = dynamic_cast<CUMLLinkPropertyDialog*>(s->GetPropertyDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Cancels the opened dialog so the test leaves no window open.
    dialog->GetCancelButton()->click();
}

} // namespace
