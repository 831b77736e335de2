/*
 * Tests the variables manager dialog, which edits a project path over a shared CProjectSymbols,
 * and checks the file-filter conversion it uses. The fixture copies the sample plant folder twice,
 * so a test can switch between two real projects. It also installs a counting channel picker and
 * scripted user messages, so no real picker or file dialog appears. Each test opens the dialog on
 * a path and drives it by keys or clicks: the bold warning, OK, Show variables, Cancel and Browse.
 * It then checks the warning text, the dialog's result and which project the symbols hold.
 */
#include "shell/variables_manager.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/html_static.h"
#include "plc/project_symbols.h"
#include "support/english_texts.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Stands for the channel picker: counts how often it is offered and picks nothing.
struct CountingPicker : ChannelPicker {
    // How many times the dialog offered the picker; the tests expect it to stay 0 after OK or
    // Cancel alone, and to rise by one for each Show variables on an existing project.
    int shown = 0;
    bool Pick(const CHANNELELEMLIST&, const CHANNELELEM*&, SYMBINFO&) override
    {
        ++shown;
        // Returning false means no channel is chosen, so the picker never changes the symbols the
        // tests check.
        return false;
    }
};

class VariablesManager : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    void SetUp() override
    {
        qv_test::ensure_english_texts();
        // Two copies, "first" and "second", so loading one over the other shows in GetProjectPath
        // which project is loaded.
        for (const char* copy : {"first", "second"})
            std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/plant", folder / copy,
                                  std::filesystem::copy_options::recursive);
    }

    std::string project(const char* copy) const { return folder / (std::string(copy) + "/plant.prj"); }
    // After a load, GetProjectPath reports the .xml beside the .prj rather than the .prj the
    // dialog was given, so expectations compare with this path.
    std::string descriptor(const char* copy) const { return folder / (std::string(copy) + "/plant.xml"); }

    // A manager over the symbols, opened on the path.
    std::unique_ptr<CUMLEditorSpravcePromDlg> open(const std::string& path)
    {
        // The dialog works on the fixture's symbols, so what it loads or clears is visible to the
        // test after the dialog closes.
        auto dialog = std::make_unique<CUMLEditorSpravcePromDlg>(&symbols);
        // Set before show(), so the dialog opens with this path in its field and its warning
        // already worked out.
        dialog->m_path = path;
        dialog->show();
        return dialog;
    }
    // Buttons are found by object name; "1" is OK and "2" is Cancel, as the Accepted and Rejected
    // results show.
    QPushButton* button(CUMLEditorSpravcePromDlg& dialog, const char* id)
    {
        return dialog.findChild<QPushButton*>(id);
    }

    qv_test::TempFolder folder;
    CountingPicker picker;
    // Installs the counting picker through set_channel_picker for the fixture's lifetime, so Show
    // variables reaches it instead of a real picker.
    qv_test::ScopedSetting<ChannelPicker*> installedPicker{channel_picker, set_channel_picker, &picker};
    qv::ScriptedUserMessages messages;
    // Routes user messages, including file requests, to the scripted object, so Browse takes its
    // answers from messages.files.
    qv::ScopedUserMessages scoped{messages};
    CProjectSymbols symbols;
};

// The bold warning under the path.
std::string missing_warning()
{
    // The warning is the language text wrapped in bold tags, and it is compared as exact HTML.
    return "<b>" + lang_text(22150) + "</b>";
}

TEST_F(VariablesManager, TypingShowsTheWarningUntilThePathNamesAFile)
{
    auto dialog = open("");
    // A dialog opened on an empty path shows no warning, unlike a path emptied later.
    EXPECT_EQ(dialog->Warning()->HTMLText(), "");
    const std::string path = project("first");
    QLineEdit* edit = dialog->PathEdit();
    // Types the path one character at a time; every prefix names no file, so the warning shows;
    // only the full path clears it, and one more 'x' brings it back.
    for (std::size_t n = 1; n <= path.size(); ++n) {
        QTest::keyClick(edit, path[n - 1]);
        ASSERT_EQ(dialog->m_path, path.substr(0, n));
        ASSERT_EQ(dialog->Warning()->HTMLText(), n < path.size() ? missing_warning() : "") << dialog->m_path;
    }
    QTest::keyClick(edit, 'x');
    EXPECT_EQ(dialog->Warning()->HTMLText(), missing_warning());
    // An emptied path leaves the warning as it was.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(dialog->m_path, "");
    EXPECT_EQ(dialog->Warning()->HTMLText(), missing_warning());
}

TEST_F(VariablesManager, OpensWithTheWarningForAMissingProject)
{
    auto dialog = open(folder / "gone/plant.prj");
    EXPECT_EQ(dialog->PathEdit()->text().toStdString(), folder / "gone/plant.prj");
    EXPECT_EQ(dialog->Warning()->HTMLText(), missing_warning());
    EXPECT_EQ(open(project("first"))->Warning()->HTMLText(), "");
}

TEST_F(VariablesManager, OkLoadsTheProjectOrClearsTheSymbols)
{
    const struct {
        const char* name;
        std::string path;
        bool loaded;
    } cases[] = {
        {"valid project", project("second"), true},
        {"empty path", "", false},
        {"missing file", folder / "gone/plant.prj", false},
        {"not a project", folder / "first/plant.hwm", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with "first" loaded, so a case that clears the symbols can be told
        // apart from one that leaves them alone.
        ASSERT_FALSE(symbols.LoadProject(project("first"), 0, 0).empty());
        auto dialog = open(c.path);
        QTest::mouseClick(button(*dialog, "1"), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->m_path, c.path);
        EXPECT_EQ(symbols.IsLoaded(), c.loaded);
        // For the valid case the expected path is the second copy's plant.xml; every other case
        // expects an empty path.
        EXPECT_EQ(symbols.GetProjectPath(), c.loaded ? descriptor("second") : "");
    }
    EXPECT_EQ(picker.shown, 0);
}

TEST_F(VariablesManager, ShowVariablesOpensThePickerAndTheDialogStaysOpen)
{
    auto dialog = open(project("first"));
    QTest::mouseClick(dialog->ShowVariablesButton(), Qt::LeftButton);
    EXPECT_EQ(picker.shown, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(symbols.GetProjectPath(), descriptor("first"));

    // Nothing to load: no picker, and the symbols are cleared.
    dialog->PathEdit()->setText(QString::fromStdString(folder / "gone/plant.prj"));
    QTest::mouseClick(dialog->ShowVariablesButton(), Qt::LeftButton);
    EXPECT_EQ(picker.shown, 1);
    EXPECT_FALSE(symbols.IsLoaded());
}

// By keyboard: Tab from a typed path to "Show variables…" and Enter opens the
// picker and keeps the dialog open; Enter in the path is OK.
TEST_F(VariablesManager, EnterPressesTheFocusedButtonElseOk)
{
    ASSERT_FALSE(symbols.LoadProject(project("first"), 0, 0).empty());
    auto dialog = open("");
    dialog->activateWindow();
    ASSERT_TRUE(qv_test::wait_until([&] { return dialog->isActiveWindow(); }));
    dialog->PathEdit()->setFocus();
    QTest::keyClicks(dialog->PathEdit(), QString::fromStdString(project("second")));
    // At most ten Tabs, so a focus chain that never reaches the button fails at the assertion
    // below instead of looping forever.
    for (int tabs = 0; tabs < 10 && QApplication::focusWidget() != dialog->ShowVariablesButton(); ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->ShowVariablesButton());
    QTest::keyClick(dialog->ShowVariablesButton(), Qt::Key_Return);
    EXPECT_EQ(picker.shown, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(symbols.GetProjectPath(), descriptor("second"));

    dialog->PathEdit()->setFocus();
    // Keypad Enter in the path field accepts the dialog without offering the picker again; the
    // count stays at one.
    QTest::keyClick(dialog->PathEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->m_path, project("second"));
    EXPECT_EQ(picker.shown, 1);
}

// Cancel puts back the page's own symbols whatever "Show variables" loaded or cleared.
TEST_F(VariablesManager, CancelAfterShowVariablesRestoresThePagesSymbols)
{
    const struct {
        const char* name;
        const char* own; // the page's project before the dialog, or none
        std::string shown;
    } cases[] = {
        {"another project", "first", project("second")},
        {"no project before", nullptr, project("second")},
        {"a missing file", "first", folder / "gone/plant.prj"},
        {"the same project", "first", project("first")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first, so the case with no project of its own starts empty whatever the previous
        // case loaded.
        symbols.Clear();
        if (c.own) {
            ASSERT_FALSE(symbols.LoadProject(project(c.own), 0, 0).empty());
        }
        auto dialog = open(c.shown);
        QTest::mouseClick(dialog->ShowVariablesButton(), Qt::LeftButton);
        QTest::mouseClick(button(*dialog, "2"), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(symbols.IsLoaded(), c.own != nullptr);
        // Whatever Show variables loaded or cleared, Cancel leaves the symbols as they were before
        // the dialog opened.
        EXPECT_EQ(symbols.GetProjectPath(), c.own ? descriptor(c.own) : "");
    }
}

TEST_F(VariablesManager, CancelWithoutShowVariablesTouchesNothing)
{
    ASSERT_FALSE(symbols.LoadProject(project("first"), 0, 0).empty());
    auto dialog = open("");
    dialog->reject();
    EXPECT_EQ(symbols.GetProjectPath(), descriptor("first"));
}

TEST_F(VariablesManager, BrowsePutsTheChosenFileIntoThePath)
{
    auto dialog = open(folder / "gone/plant.prj");
    // The first file request answers with the second project; std::nullopt answers the next one as
    // a cancelled dialog.
    messages.files = {project("second"), std::nullopt};
    QTest::mouseClick(dialog->BrowseButton(), Qt::LeftButton);
    ASSERT_EQ(messages.file_requests.size(), 1u);
    EXPECT_EQ(messages.file_requests[0].filter, "PLC project (*.prj);;All files (*)");
    // The file dialog starts at the current path, even though that file does not exist.
    EXPECT_EQ(messages.file_requests[0].start, folder / "gone/plant.prj");
    EXPECT_FALSE(messages.file_requests[0].for_saving);
    EXPECT_EQ(dialog->m_path, project("second"));
    EXPECT_EQ(dialog->Warning()->HTMLText(), "");

    // The second click gets the nullopt answer, so the path and the warning stay as the first
    // click left them.
    QTest::mouseClick(dialog->BrowseButton(), Qt::LeftButton); // cancelled
    EXPECT_EQ(dialog->m_path, project("second"));
}

TEST(FileFilter, BarSeparatedFiltersBecomeQtFilters)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"PLC project (*.prj)|*.prj|All files (*.*)|*.*||", "PLC project (*.prj);;All files (*)"},
        {"Pictures|*.png;*.jpg||", "Pictures (*.png *.jpg)"},
        {"Pages (*.qvb)|*.qvb|", "Pages (*.qvb)"},
        {"", ""},
        {"Lonely name", ""},
        {"(*.prj)|*.prj||", "(*.prj)"},
    };
    // Bar-separated name and pattern pairs become Qt filters joined by ";;". For example,
    // "Pictures|*.png;*.jpg||" gives "Pictures (*.png *.jpg)". A name with no pattern after it, or
    // an empty input, gives an empty filter.
    for (const auto& c : cases)
        EXPECT_EQ(qt_file_filter(c.in), c.out) << c.in;
}

} // namespace
