#pragma once
// The program as main() runs it on a copy of the class-diagram sample page,
// its questions as Qt dialogs: an element's property dialog opened from the
// keyboard, and the element's record in the page file, read before the
// program starts and after it has ended.

#include "dialog_program.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/lang_strings.h"
#include "page/uml_entity_container.h"
#include "support/loop_deadline.h"
#include "support/signal_action.h"
#include "support/temp_folder.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>

namespace shell_test {

class ClassPageProgram : public DialogProgram {
protected:
    // The element's own record in a page file's text: its line.
    static std::string RecordOf(const std::string& file, const std::string& element)
    {
        const std::size_t id = file.find("DEF#0," + element + ",");
        if (id == std::string::npos)
            return {};
        const std::size_t start = file.rfind('\n', id) + 1;
        return file.substr(start, file.find('\n', id) - start);
    }

    // The element's record in the page file as it is now.
    std::string SavedRecord(const std::string& element) const
    {
        return RecordOf(qv_test::TempFolder::read(m_path), element);
    }

    CDiagramEntity* Element(const char* id)
    {
        CUMLEntityContainer* page = Page();
        for (int i = 0; CDiagramEntity* obj = page->GetAt(i); ++i)
            if (obj->GetName() == id)
                return obj;
        return nullptr;
    }

    // Opens the element's dialog as the user does from the keyboard: the
    // element selected (as the element list selects it), then Ctrl+Enter on
    // the canvas.
    CDiagramPropertyDlg* OpenDialog(const char* id)
    {
        CDiagramEntity* element = Element(id);
        if (element == nullptr)
            return nullptr;
        Page()->SelectEntity(element);
        QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier);
        CDiagramPropertyDlg* dialog =
            CDiagramPropertyDlg::IsShownDialogValid() ? CDiagramPropertyDlg::GetShownDialog() : nullptr;
        return dialog != nullptr && dialog->GetEntity() == element ? dialog : nullptr;
    }

    // The splash closed (it hands the keys to the main window as it closes),
    // then the element's dialog opened and active.
    CDiagramPropertyDlg* OpenActiveDialog(const char* id)
    {
        if (!CloseSplash()) {
            ADD_FAILURE() << "the splash did not close";
            return nullptr;
        }
        CDiagramPropertyDlg* dialog = OpenDialog(id);
        if (dialog == nullptr) {
            ADD_FAILURE() << "Ctrl+Enter did not open the dialog of " << id;
            return nullptr;
        }
        EXPECT_FALSE(Frame().GetActiveDocument()->IsModified()) << "opening the dialog changed the page";
        if (!qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; })) {
            ADD_FAILURE() << "the dialog of " << id << " did not become active";
            return nullptr;
        }
        return dialog;
    }

    // Runs the program on a new copy of the sample page (PagePath) as main()
    // does; act does what the user does once the main window is shown. The
    // exit code. A case that has failed, or whose program still runs long
    // after act began, ends the program (with 1).
    int RunOnClassPage(const std::function<void()>& act)
    {
        m_path = m_folder.write("classes.qvb", SamplePage());
        std::optional<qv_test::LoopDeadline> deadline;
        const int code = RunProgram({QString::fromStdString(m_path)}, [&] {
            deadline.emplace();
            act();
            // A case that has failed does not wait for an end that may not come.
            if (::testing::Test::HasFailure() && Frame().isVisible())
                QCoreApplication::exit(1);
        });
        EXPECT_FALSE(deadline && deadline->Passed()) << "the program still ran long after the case began";
        return code;
    }

    // The sample page's file, and its record of the element.
    static std::string SamplePage()
    {
        return qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb");
    }
    static std::string SampleRecord(const std::string& element) { return RecordOf(SamplePage(), element); }

    // Handles events until the program's main window has closed (or the
    // case has failed on the way).
    void WaitForTheEnd()
    {
        EXPECT_TRUE(qv_test::wait_until([&] { return !Frame().isVisible() || ::testing::Test::HasFailure(); }))
            << "waited for the program's end";
    }

    const std::string& PagePath() const { return m_path; }

private:
    // SIGTERM ends the test program unless the program under test handles it.
    const qv_test::ScopedSetting<struct sigaction> m_term = qv_test::scoped_signal_handler(SIGTERM, SIG_DFL);
    qv_test::TempFolder m_folder{"qv-dialog-edits"};
    std::string m_path;
};

} // namespace shell_test
