// The program as main() starts it, in both languages, on the sample pages:
// every control of the main window and of the property dialog of each
// element, on every page of its tabs, and of the dialogs the class dialog
// opens for a member, has a name a screen reader reads (a drop-down list its
// linked label).

#include "shell_fixture.h"

#include "support/modal_answer.h"
#include "support/unnamed_controls.h"
#include "uml/qt/uml_class_property_dialog.h"

#include <QDialog>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

void expect_all_named(QWidget& window)
{
    for (const std::string& control : qv_test::unnamed_controls(window))
        ADD_FAILURE() << "no name: " << control;
}

// A dialog of a page: the element whose property dialog opens, and what
// opens from there the dialog looked at (none: the property dialog itself).
struct DialogCase {
    const char* name;
    const char* element;
    std::function<void(QWidget&)> opener;
};

struct PageCase {
    const char* file;
    std::vector<DialogCase> dialogs;
};

const PageCase kPages[] = {
    {"sample.qvb",
     {{"label", "QvbI1", {}},        {"monitor", "QvbI2", {}},   {"input box", "QvbI3", {}},
      {"multi-text label", "QvbI4", {}}, {"button", "QvbI5", {}}, {"link button", "QvbI6", {}},
      {"bit array", "QvbI7", {}},    {"spin box", "QvbI8", {}},  {"multi-state picture", "QvbI9", {}},
      {"radio button", "QvbI10", {}}, {"note", "QvbI11", {}},    {"slider", "QvbI12", {}},
      {"calendar", "QvbI13", {}},    {"text string", "QvbI14", {}}, {"clock", "QvbI15", {}},
      {"page line", "QvbI16", {}}}},
    {"classes.qvb",
     {{"class", "QvbI2", {}},
      {"class's attribute", "QvbI2",
       [](QWidget& w) { dynamic_cast<CUMLClassPropertyDialog&>(w).OnAddAttribute(); }},
      {"class's operation", "QvbI2",
       [](QWidget& w) { dynamic_cast<CUMLClassPropertyDialog&>(w).OnAddOperation(); }},
      {"interface", "QvbI3", {}},
      {"link", "QvbI9", {}}}},
};

class ProgramNames : public ShellProgram, public ::testing::TestWithParam<const char*> {
protected:
    void StartOn(const std::string& page)
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", GetParam());
        CopySampleFolders();
        const std::string copy = Files().write(
            "pages/" + page, qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/" + page));
        ASSERT_TRUE(Start({QString::fromStdString(copy)}) && CloseSplash());
    }
};

TEST_P(ProgramNames, EveryControlOfTheMainWindowAndThePropertyDialogsHasAName)
{
    for (const PageCase& page : kPages) {
        SCOPED_TRACE(page.file);
        StartOn(page.file);
        {
            SCOPED_TRACE("the main window");
            expect_all_named(Frame());
        }
        for (const DialogCase& c : page.dialogs) {
            SCOPED_TRACE(std::string("the ") + c.name + " dialog");
            CDiagramPropertyDlg* dialog = ShowDialogOf(c.element);
            ASSERT_NE(dialog, nullptr);
            if (c.opener) {
                qv_test::ModalAnswer<QDialog> opened([](QDialog& shown) {
                    expect_all_named(shown);
                    shown.reject();
                });
                c.opener(*dialog);
                EXPECT_EQ(opened.Seen(), 1) << "no dialog opened";
            } else {
                expect_all_named(*dialog);
            }
            if (dialog->isVisible())
                dialog->OnCancel();
        }
        Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramNames, ::testing::Values("EN", "CZ"));

} // namespace
