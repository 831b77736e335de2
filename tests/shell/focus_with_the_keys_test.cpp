// Only the control with the keys says it has the focus. An element selected
// from another window (a row of the element list or of the check messages,
// by a click, by the arrow keys, by a button or through the row's interface)
// is told selected, and the focus stays with the window's control, which a
// screen reader goes on reading: the canvas tells no focus, and its element
// has no focused state. With the keys on the canvas, a selection by its own
// keys is told as the focus on the element. The program as main() starts it,
// with a screen reader listening, on a copy of the sample page.

#include "shell_fixture.h"

#include "shell/check_messages_wnd.h"
#include "shell/command_ids.h"
#include "shell/quillvane_doc.h"

#include "canvas/widgets/canvas_element_accessible.h"
#include "foundation/widgets/assistive_listening.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "support/accessibility_on.h"
#include "support/accessibility_told.h"
#include "support/scoped_value.h"
#include "support/wait_until.h"
#include "support/widget_events.h"
#include "webexport/qt/element_list_dlg.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

// The focus events the program sends while it lives.
class FocusTold {
public:
    // Each focus told on the canvas or one of its elements since last
    // asked: its interface's name, as it was told.
    std::vector<std::string> TakeOnCanvas()
    {
        std::vector<std::string> onCanvas;
        for (const auto& event : m_all.Take()) {
            if (event.type != QAccessible::Focus)
                continue;
            const QAccessibleInterface* iface = QAccessible::accessibleInterface(event.id);
            if (dynamic_cast<const qv::CanvasElementAccessible*>(iface) != nullptr ||
                (canvasViewport != nullptr && event.object == canvasViewport))
                onCanvas.push_back(event.text);
        }
        return onCanvas;
    }

    QWidget* canvasViewport = nullptr;

private:
    qv_test::AccessibilityTold m_all;
};

// Where a row of a list window shows, in its list's viewport.
QPoint row_point(CRecordListWindow& window, int row)
{
    return window.List()->visualItemRect(window.List()->item(row, 0)).center();
}

class FocusWithTheKeys : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(accessibility.On());
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        ASSERT_NE(Page(), nullptr);
        ASSERT_TRUE(CloseSplash());
        told.canvasViewport = Editor()->viewport();
    }

    // The list window's list with the keys, its first row's element selected.
    void KeysToList(CRecordListWindow& window)
    {
        ASSERT_TRUE(window.isVisible());
        ASSERT_TRUE(KeysTo(window));
        window.List()->setFocus();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::focusWidget() == window.List(); }));
        qv_test::mouse_click(window.List()->viewport(), row_point(window, 0));
        ASSERT_TRUE(qv_test::wait_until([&] { return SelectedElements() == Elements(window.RowRecord(0)); }));
        Painted();
    }
    static std::vector<CDiagramEntity*> Elements(CExportData* record)
    {
        return record != nullptr && record->entity != nullptr ? std::vector<CDiagramEntity*>{record->entity}
                                                              : std::vector<CDiagramEntity*>{};
    }
    // Drawn as on a screen, where the canvas tells what changed.
    void Painted() { Editor()->viewport()->grab(); }

    CSeznamDlg* OpenElementList()
    {
        Frame().OnCommand(ID_SHOW_ELEMENT_LIST);
        return find_element_list_window(*Page());
    }
    // The check messages, one about each of the page's first four elements.
    COutputDlg* OpenCheckMessages()
    {
        AddCheckMessages(4);
        COutputDlg* window = Frame().GetActiveDocument()->GetCheckMessageWindow();
        window->FillList();
        window->show();
        return window;
    }

    qv_test::AccessibilityOn accessibility;
    // A screen reader listens as on the bus: the platform's own check answers.
    const qv_test::ScopedSetting<qv::ListeningCheck> listening{qv::listening_check, qv::set_listening_check, nullptr};
    FocusTold told;
};

// A window that selects on the canvas, and how a user does it there.
struct ElsewherePath {
    const char* what;
    bool checkMessages; // else the element list
    std::function<void(CRecordListWindow&, FocusWithTheKeys&)> act;
};

const ElsewherePath kElsewhere[] = {
    {"a click on the element list's third row", false,
     [](CRecordListWindow& w, auto&) { qv_test::mouse_click(w.List()->viewport(), row_point(w, 2)); }},
    {"Down in the element list", false, [](CRecordListWindow& w, auto&) { qv_test::key_press(w.List(), Qt::Key_Down); }},
    {"the element list's blink button", false,
     [](CRecordListWindow& w, auto&) {
         w.List()->setCurrentCell(2, 0);
         static_cast<CSeznamDlg&>(w).OnButtonBlink();
     }},
    {"the element list's row selected through its interface", false,
     [](CRecordListWindow& w, auto&) {
         QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w.List());
         ASSERT_NE(table, nullptr);
         ASSERT_NE(table->tableInterface(), nullptr);
         ASSERT_TRUE(table->tableInterface()->selectRow(2));
     }},
    {"a click on a check message", true,
     [](CRecordListWindow& w, auto&) { qv_test::mouse_click(w.List()->viewport(), row_point(w, 2)); }},
    {"Down in the check messages", true,
     [](CRecordListWindow& w, auto&) { qv_test::key_press(w.List(), Qt::Key_Down); }},
    {"the check messages' Go to", true,
     [](CRecordListWindow& w, auto&) {
         w.List()->setCurrentCell(2, 0);
         static_cast<COutputDlg&>(w).GoToButton()->click();
     }},
};

TEST_F(FocusWithTheKeys, AnElementSelectedFromAnotherWindowLeavesTheFocusWithItsControl)
{
    for (const ElsewherePath& path : kElsewhere) {
        SCOPED_TRACE(path.what);
        Page()->UnselectAll();
        CRecordListWindow* window = path.checkMessages ? static_cast<CRecordListWindow*>(OpenCheckMessages())
                                                       : static_cast<CRecordListWindow*>(OpenElementList());
        ASSERT_NE(window, nullptr);
        ASSERT_GE(window->List()->rowCount(), 3);
        KeysToList(*window);
        told.TakeOnCanvas();

        path.act(*window, *this);
        const int current = window->List()->currentRow();
        ASSERT_GT(current, 0) << "the action moved to another row";
        const std::vector<CDiagramEntity*> element = Elements(window->RowRecord(current));
        ASSERT_EQ(element.size(), 1u);
        ASSERT_TRUE(qv_test::wait_until([&] { return SelectedElements() == element; }))
            << "the row's element is selected";
        Painted();
        qv_test::handle_due_events();

        EXPECT_EQ(told.TakeOnCanvas(), std::vector<std::string>{}) << "the canvas told the focus without the keys";
        QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
        QAccessibleInterface* child = canvas->child(Page()->Find(element.front()));
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->state().selected);
        EXPECT_FALSE(child->state().focused) << "the element claims the focus the list has";
        EXPECT_EQ(QApplication::focusWidget(), window->List()) << "the list keeps the keys";
        window->hide();
    }
}

// With the keys on the canvas, its own keys select and the focus follows.
TEST_F(FocusWithTheKeys, TheCanvasWithTheKeysTellsTheFocusOnWhatItsKeysSelect)
{
    ASSERT_TRUE(KeysToTheMainWindow());
    Editor()->setFocus();
    ASSERT_TRUE(qv_test::wait_until([&] { return Editor()->hasFocus(); }));
    Page()->UnselectAll();
    Painted();
    qv_test::handle_due_events();
    told.TakeOnCanvas();

    qv_test::key_press(Editor(), Qt::Key_Tab);
    ASSERT_EQ(SelectedElements().size(), 1u);
    Painted();
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
    QAccessibleInterface* child = canvas->child(Page()->Find(SelectedElements().front()));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(told.TakeOnCanvas(), std::vector<std::string>{child->text(QAccessible::Name).toStdString()});
    EXPECT_TRUE(child->state().focused);
}

} // namespace
