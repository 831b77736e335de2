// Picking a row of the element list or of the check-message window selects
// its element on the page and opens no property dialog; a property dialog
// that is already shown follows to the newly selected element; a double
// click opens one. The program as it starts, on a copy of the sample page.

#include "shell_fixture.h"

#include "shell/check_messages_wnd.h"
#include "shell/command_ids.h"
#include "shell/quillvane_doc.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "support/wait_until.h"
#include "support/widget_events.h"
#include "webexport/qt/element_list_dlg.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

// The property dialog on the screen now, or null.
CDiagramPropertyDlg* shown_dialog()
{
    return CDiagramPropertyDlg::IsShownDialogValid() ? CDiagramPropertyDlg::GetShownDialog() : nullptr;
}

// The element whose property dialog is on the screen now, or null.
CDiagramEntity* shown_dialogs_element()
{
    CDiagramPropertyDlg* dialog = shown_dialog();
    return dialog != nullptr ? dialog->GetEntity() : nullptr;
}

// Element list or check-message window, and how the test opens it.
struct ListWindow {
    const char* name;
    CRecordListWindow* (*open)(ShellProgram&);
};

CRecordListWindow* open_element_list(ShellProgram& program)
{
    program.Frame().OnCommand(ID_SHOW_ELEMENT_LIST);
    return find_element_list_window(*program.Page());
}

// The page's own check-message window with a message about each of the
// first four elements of the page.
CRecordListWindow* open_check_messages(ShellProgram& program)
{
    program.AddCheckMessages(4);
    COutputDlg* window = program.Frame().GetActiveDocument()->GetCheckMessageWindow();
    window->FillList();
    window->show();
    return window;
}

class ListSelection : public ShellProgram, public ::testing::TestWithParam<ListWindow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        ASSERT_NE(Page(), nullptr);
        window = GetParam().open(*this);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        ASSERT_GE(list().rowCount(), 4);
    }

    QTableWidget& list() { return *window->List(); }
    QPoint row_point(int row) { return list().visualItemRect(list().item(row, 0)).center(); }
    CDiagramEntity* row_element(int row)
    {
        CExportData* record = window->RowRecord(row);
        return record != nullptr ? record->entity : nullptr;
    }
    void click_row(int row) { qv_test::mouse_click(list().viewport(), row_point(row)); }
    void double_click_row(int row) { qv_test::mouse_double_click(list().viewport(), row_point(row)); }

    CRecordListWindow* window = nullptr;
};

TEST_P(ListSelection, AClickSelectsTheRowsElementAndOpensNoDialog)
{
    for (int row : {0, 1, 2}) {
        click_row(row);
        ASSERT_NE(row_element(row), nullptr);
        EXPECT_EQ(SelectedElements(), std::vector<CDiagramEntity*>{row_element(row)}) << "row " << row;
        EXPECT_EQ(shown_dialog(), nullptr) << "a click on row " << row << " opened a property dialog";
    }
}

TEST_P(ListSelection, ADoubleClickOpensTheDialogWhichThenFollowsTheClickedRow)
{
    double_click_row(0);
    ASSERT_NE(shown_dialog(), nullptr) << "a double click opens the property dialog";
    EXPECT_EQ(shown_dialogs_element(), row_element(0));
    CDiagramPropertyDlg* first = shown_dialog();

    click_row(1);
    EXPECT_EQ(SelectedElements(), std::vector<CDiagramEntity*>{row_element(1)});
    ASSERT_NE(shown_dialog(), nullptr) << "the shown dialog stays open";
    EXPECT_EQ(shown_dialogs_element(), row_element(1)) << "the dialog follows to the clicked row";
    EXPECT_FALSE(first->isVisible()) << "the first row's dialog is hidden";
    EXPECT_TRUE(messages.shown.empty()) << "nothing was edited, so nothing is asked";
}

TEST_P(ListSelection, AClickOnTheRowWhoseDialogIsShownKeepsItsEditsAndAsksNothing)
{
    double_click_row(0);
    CDiagramPropertyDlg* dialog = shown_dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->OnPageModified(true);
    click_row(0);
    EXPECT_EQ(shown_dialog(), dialog);
    EXPECT_TRUE(dialog->IsEdited()) << "the unapplied edits stay";
    EXPECT_TRUE(messages.shown.empty()) << "the same element's dialog asks nothing";

    // Another row: the question whether to apply, then the dialog follows.
    messages.answers = {qv::MessageAnswer::No};
    click_row(1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(shown_dialogs_element(), row_element(1));
}

TEST_P(ListSelection, WalkingTheRowsWithTheKeysMovesAShownDialogAlong)
{
    ASSERT_TRUE(CloseSplash()) << "the splash closes";
    // A key goes where the keyboard focus is, as the user's would.
    const auto key_down = [&] {
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::focusWidget() == &list(); }))
            << "the list has the keys after a row's action";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    };
    click_row(0);
    EXPECT_EQ(shown_dialog(), nullptr);

    // Without a dialog the walk opens none.
    key_down();
    ASSERT_TRUE(
        qv_test::wait_until([&] { return SelectedElements() == std::vector<CDiagramEntity*>{row_element(1)}; }));
    EXPECT_EQ(shown_dialog(), nullptr);

    // With one shown, it goes where the walk goes, and the list keeps the keys.
    double_click_row(1);
    ASSERT_EQ(shown_dialogs_element(), row_element(1));
    for (int row : {2, 3}) {
        key_down();
        ASSERT_TRUE(
            qv_test::wait_until([&] { return SelectedElements() == std::vector<CDiagramEntity*>{row_element(row)}; }));
        EXPECT_EQ(shown_dialogs_element(), row_element(row));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ListSelection,
                         ::testing::Values(ListWindow{"ElementList", open_element_list},
                                           ListWindow{"CheckMessages", open_check_messages}),
                         [](const ::testing::TestParamInfo<ListWindow>& p) { return p.param.name; });

} // namespace
