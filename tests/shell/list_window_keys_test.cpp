// The keys of the element list and of the check-message window, in each
// language, in the windows as the program shows them with a sample page's
// rows (the element list of the sample page, the check messages that
// generating the edge-case page gives):
// - Tab and Shift+Tab leave the table for a button of the window, which keeps
//   the focus once the list's timers have run, and select nothing on the
//   page; Space then presses that button;
// - every button carries one access key, and Alt with it presses the button.

#include "shell_fixture.h"

#include "shell/check_messages_wnd.h"
#include "shell/command_ids.h"
#include "shell/quillvane_doc.h"

#include "foundation/access_key.h"
#include "page/uml_entity_container.h"
#include "support/wait_until.h"
#include "webexport/qt/element_list_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using shell_test::ShellProgram;

// A window, and how the program comes to show it.
struct ListWindow {
    const char* name;
    CRecordListWindow* (*open)(ShellProgram&);
};

// Page > Element list on a copy of the sample page.
CRecordListWindow* open_element_list(ShellProgram& program)
{
    if (!program.Start({QString::fromStdString(program.CopyOfSample())}))
        return nullptr;
    program.Frame().OnCommand(ID_SHOW_ELEMENT_LIST);
    return find_element_list_window(*program.Page());
}

// Page > Generate web page on a copy of the edge-case page, whose check
// fails: the page's check-message window comes up with the messages.
CRecordListWindow* open_check_messages(ShellProgram& program)
{
    program.CopySampleFolders();
    const std::string sample = std::string(QV_SOURCE_DIR) + "/samples/pages/edge_cases.qvb";
    const std::string page = program.Files().write("pages/edge_cases.qvb", qv_test::TempFolder::read(sample));
    if (!program.Start({QString::fromStdString(page)}))
        return nullptr;
    program.Page()->SetExportDirectory(program.Files() / "web");
    program.Page()->SetShowExportDialog(0);
    program.Frame().OnCommand(ID_GENERATE_PAGE);
    return program.Frame().GetActiveDocument()->GetCheckMessageWindow();
}

class ListWindowKeys : public ShellProgram,
                       public ::testing::TestWithParam<std::tuple<ListWindow, const char*>> {
protected:
    void SetUp() override
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", std::get<1>(GetParam()));
        window = std::get<0>(GetParam()).open(*this);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(CloseSplash()) << "the splash closes";
        ASSERT_TRUE(window->isVisible());
        ASSERT_GE(list().rowCount(), 2) << "the window shows the page's rows";
        Activate();
    }

    QTableWidget& list() { return *window->List(); }

    // The window active with the keys in its table.
    void Activate()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == window; }))
            << "the window becomes active";
        list().setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), &list());
    }

    // A key pressed where the focus is, as the user presses it; then what it
    // set going has run: the list's key timer has fired or stopped, and the
    // events that its action posted are handled.
    void Press(QKeyCombination key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        ASSERT_TRUE(qv_test::wait_until([&] { return !window->IsKeyTimerActive(); }))
            << "the list's key timer runs on";
        qv_test::handle_due_events();
    }


    // The window's buttons, as they stand.
    std::vector<QAbstractButton*> Buttons()
    {
        const QList<QAbstractButton*> all = window->findChildren<QAbstractButton*>();
        std::vector<QAbstractButton*> shown;
        for (QAbstractButton* button : all)
            if (button->isVisibleTo(window))
                shown.push_back(button);
        return shown;
    }

    CRecordListWindow* window = nullptr;
};

TEST_P(ListWindowKeys, TabAndShiftTabLeaveTheTableForAButtonThatSpacePresses)
{
    // A row chosen by the keys: its element is selected on the page, and the
    // buttons that act on the row are enabled.
    Press(QKeyCombination(Qt::Key_Down));
    ASSERT_GE(list().currentRow(), 0);
    const CExportData* record = window->RowRecord(list().currentRow());
    ASSERT_NE(record, nullptr);
    if (record->entity != nullptr) {
        EXPECT_EQ(SelectedElements(), std::vector<CDiagramEntity*>{record->entity}) << "the list follows the keys";
    }

    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Tab), QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        Activate();
        Page()->UnselectAll();

        Press(key);
        EXPECT_TRUE(SelectedElements().empty()) << "the key selected the row's element on the page";
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        ASSERT_NE(button, nullptr) << "the focus is not on a button but on "
                                   << (QApplication::focusWidget() != nullptr
                                           ? QApplication::focusWidget()->metaObject()->className()
                                           : "nothing");
        EXPECT_EQ(button->window(), window);

        int pressed = 0;
        const QMetaObject::Connection counting =
            QObject::connect(button, &QAbstractButton::clicked, [&] { ++pressed; });
        Press(QKeyCombination(Qt::Key_Space));
        QObject::disconnect(counting);
        EXPECT_EQ(pressed, 1) << "Space on \"" << button->text().toStdString() << "\"";
    }
}

TEST_P(ListWindowKeys, EveryButtonHasOneAccessKeyThatPressesIt)
{
    const std::vector<QAbstractButton*> buttons = Buttons();
    ASSERT_GE(buttons.size(), 2u);
    for (QAbstractButton* button : buttons) {
        const std::string caption = button->text().toStdString();
        SCOPED_TRACE(caption);
        if (qv::access_keys(caption).size() != 1) {
            ADD_FAILURE() << "the caption does not mark one access key";
            continue;
        }
        // Closing is one of the buttons: the window comes back for the next.
        Activate();
        list().setCurrentCell(0, 0);
        int pressed = 0;
        const QMetaObject::Connection counting =
            QObject::connect(button, &QAbstractButton::clicked, [&] { ++pressed; });
        const QKeyCombination key = QKeySequence::mnemonic(button->text())[0];
        QTest::keyClick(&list(), key.key(), key.keyboardModifiers());
        EXPECT_TRUE(qv_test::wait_until([&] { return pressed == 1; }))
            << QKeySequence(key).toString().toStdString() << " does not press it";
        QObject::disconnect(counting);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndLanguages, ListWindowKeys,
    ::testing::Combine(::testing::Values(ListWindow{"ElementList", open_element_list},
                                         ListWindow{"CheckMessages", open_check_messages}),
                       ::testing::Values("EN", "CZ")),
    [](const ::testing::TestParamInfo<std::tuple<ListWindow, const char*>>& p) {
        return std::string(std::get<0>(p.param).name) + std::get<1>(p.param);
    });

} // namespace
