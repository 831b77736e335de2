// The folder picker's OK rules: the path edit, the doubled separator, the
// question about a missing folder and its creation, and the result's one "/".

#include "foundation/widgets/select_folder_dialog.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"
#include "support/widget_application.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Each test gets its own widget application, scripted message answers and a fresh temporary root
// folder; members are built in declaration order, so the scoped routing is made only after the
// messages object it refers to exists.
class SelectFolderTest : public ::testing::Test {
protected:
    // Builds the tree every case works from: the folders shown and shown/inner, and a_file.txt, a
    // plain file that the OK rules must never take as a folder.
    void SetUp() override
    {
        qv_test::ensure_english_texts();
        root.mkdir("shown/inner");
        root.write("a_file.txt", "x");
    }

    // Joins a path onto the temporary root, keeping any trailing separator, so Path("shown/")
    // matches the "/"-ended folder path the dialog returns.
    std::string Path(const std::string& relative) const { return root / relative; }

    qv_test::WidgetApplication app;
    qv::ScriptedUserMessages messages;
    // While this object lives, user messages go to the scripted messages, which record each
    // message shown and answer from a queue.
    qv::ScopedUserMessages scoped{messages};
    qv_test::TempFolder root{"qv-select-folder"};
};

TEST_F(SelectFolderTest, OpensWithCaptionLabelsAndTheInitialFolderInThePathEdit)
{
    CSelectFolderDialog dialog(false, Path("shown"));
    EXPECT_EQ(dialog.windowTitle().toStdString(), lang_text(22127));
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept).toStdString(), lang_text(22128));
    EXPECT_EQ(dialog.PathEdit()->text().toStdString(), Path("shown"));
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), Path("shown"));
    dialog.show();
    EXPECT_TRUE(dialog.PathEdit()->isVisible());
    auto* name_edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    // The name edit and the type combo are looked up by their Qt object names and checked only
    // when the dialog has them; either must be hidden when no file types are asked for.
    if (name_edit != nullptr) {
        EXPECT_FALSE(name_edit->isVisible());
    }
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    if (types != nullptr) {
        EXPECT_FALSE(types->isVisible());
    }
}

TEST_F(SelectFolderTest, PathEditFollowsTheBrowsedFolder)
{
    CSelectFolderDialog dialog(false, Path("shown/inner"));
    dialog.show();
    // Qt's own up button, found by its object name; clicking it from shown/inner must put shown
    // into the path edit.
    auto* up = dialog.findChild<QAbstractButton*>("toParentButton");
    ASSERT_NE(up, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(dialog.PathEdit()->text().toStdString(), Path("shown"));
}

// What OK makes of the edit's text; the answer to the creation question is Yes
// unless the case says No.
TEST_F(SelectFolderTest, OkChoosesTheFolderByTheRules)
{
    // questions counts Yes/No messages and errors counts all others; error_text_start is the
    // prefix every error's text must begin with.
    struct Case {
        const char* name;
        std::string typed; // relative to root unless absolute or empty
        bool answer_no;
        bool accepted;
        std::string chosen; // relative to root
        int questions;
        int errors;
        std::string error_text_start;
    };
    const Case cases[] = {
        {"an existing folder", "shown/inner", false, true, "shown/inner/", 0, 0, ""},
        {"a trailing / gives the same folder", "shown/inner/", false, true, "shown/inner/", 0, 0, ""},
        {"an empty edit takes the shown folder", "", false, true, "shown/", 0, 0, ""},
        {"a relative path lies below the shown folder", "inner", false, true, "shown/inner/", 0, 0, ""},
        {"a doubled separator is refused", "shown//inner", false, false, "", 0, 1, lang_text(22130)},
        {"a missing folder two levels deep is created on Yes", "new/deeper", false, true, "new/deeper/", 1, 0, ""},
        {"No accepts a missing folder as it is", "missing", true, true, "missing/", 1, 0, ""},
        {"a folder that cannot be made keeps the dialog open", "a_file.txt/sub", false, false, "", 1, 1,
         lang_text(22132) + ":\n"},
        {"an existing file is no folder", "a_file.txt", false, false, "", 1, 1, lang_text(22132) + ":\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // One answer is queued per case; it is meant for the creation question, which only cases
        // about a missing folder or a file raise.
        messages.answers = {c.answer_no ? qv::MessageAnswer::No : qv::MessageAnswer::Yes};
        CSelectFolderDialog dialog(false, Path("shown"));
        dialog.show();
        // An empty edit and "inner" are typed as they are, so the dialog resolves them against the
        // shown folder; every other path is made absolute under the root.
        const std::string typed = c.typed.empty() || c.typed == "inner" ? c.typed : Path(c.typed);
        dialog.PathEdit()->setText(QString::fromStdString(typed));
        // Runs OK's rules directly; a refused OK leaves the dialog shown, with an empty folder
        // path.
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.GetFolderPath(), Path(c.chosen));
        } else {
            EXPECT_EQ(dialog.GetFolderPath(), "");
        }
        int questions = 0, errors = 0;
        for (const auto& m : messages.shown) {
            if (m.buttons == qv::MessageButtons::YesNo) {
                ++questions;
                EXPECT_NE(m.text.find("\n\n" + lang_text(22131)), std::string::npos);
            } else {
                ++errors;
                // A prefix test: rfind from position 0 matches only at the start, so for
                // "a_file.txt/sub" the one error must begin with lang_text(22132) followed by
                // ":\n".
                EXPECT_EQ(m.text.rfind(c.error_text_start, 0), 0u) << m.text;
            }
        }
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(errors, c.errors);
    }
    // Checked after all cases: Yes made both levels of new/deeper, while No on missing accepted
    // the path without making it.
    EXPECT_TRUE(fs::is_directory(root / "new/deeper"));
    EXPECT_FALSE(fs::exists(root / "missing"));
}

TEST_F(SelectFolderTest, RootFolderKeepsItsOneSeparator)
{
    // The root path already ends in its separator, and the chosen path must not gain a second one.
    CSelectFolderDialog dialog(false, "/");
    dialog.PathEdit()->setText("/");
    dialog.accept();
    EXPECT_EQ(dialog.GetFolderPath(), "/");
}

TEST_F(SelectFolderTest, FileTypesShowOnlyWithFilesAndAFilter)
{
    // The true argument asks for files as well, and with a filter given the type combo must show.
    CSelectFolderDialog dialog(true, Path("shown"), "Pictures (*.png *.jpg)");
    dialog.show();
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    EXPECT_TRUE(types->isVisible());
}

} // namespace
