// Every dialog of the program in which the user names a file to write, as
// main() starts the program, on an X server of the test's own: a name typed
// without its ending gets it before the dialog asks whether to replace a file
// of that name, so "plan" asks about "plan.qvb" as "plan.qvb" does. One
// question, never none and never two: No keeps the file, Yes replaces it.

#include "dialog_program.h"
#include "shell_fixture.h"

#include "shell/command_ids.h"

#include "support/modal_answer.h"
#include "support/x_test_main.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr char kOtherFile[] = "another file's bytes\n";

// What a question asked, and how often one was asked.
struct Asked {
    int count = 0;
    QString text;
};

// The accepting button of a dialog's button box.
QPushButton* accept_button(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        if (box->window() == &dialog && box->button(which) != nullptr)
            return box->button(which);
    return nullptr;
}

// Presses the dialog's button; the question that comes gets the answer. A
// dialog that stays open after it (No to the question) is cancelled, as the
// user would close it.
Asked press_and_answer(QDialog& dialog, QPushButton* button, QMessageBox::StandardButton answer)
{
    Asked asked;
    EXPECT_NE(button, nullptr) << "no such button";
    if (button == nullptr)
        return asked;
    {
        qv_test::ModalAnswer<QMessageBox> question([&](QMessageBox& box) {
            asked.text = box.text();
            ASSERT_NE(box.button(answer), nullptr) << box.text().toStdString();
            box.button(answer)->click();
        });
        button->click();
        asked.count = question.Seen();
    }
    if (dialog.isVisible())
        dialog.reject();
    return asked;
}

// Types the name into a save dialog showing the folder and presses Save.
Asked save_in(QFileDialog& dialog, const std::string& folder, const std::string& typed,
              QMessageBox::StandardButton answer)
{
    dialog.setDirectory(QString::fromStdString(folder));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_NE(name, nullptr) << "not Qt's own file dialog";
    if (name == nullptr)
        return {};
    name->setText(QString::fromStdString(typed));
    return press_and_answer(dialog, accept_button(dialog, QDialogButtonBox::Save), answer);
}

// Chooses the print to a file in the print dialog, types the file's path
// into its field and presses Print.
Asked print_to(QPrintDialog& dialog, const std::string& folder, const std::string& typed,
               QMessageBox::StandardButton answer)
{
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    EXPECT_TRUE(printers != nullptr && field != nullptr) << "not Qt's own print dialog";
    if (printers == nullptr || field == nullptr)
        return {};
    // The print to a PDF file is the list's last entry.
    printers->setCurrentIndex(printers->count() - 1);
    EXPECT_TRUE(field->isEnabled());
    field->setText(QString::fromStdString(folder + "/" + typed));
    return press_and_answer(dialog, accept_button(dialog, QDialogButtonBox::Ok), answer);
}

// Opens a dialog of that type and acts in it: what its question asked.
template <class Dialog>
Asked in_dialog(const std::function<void()>& open, const std::function<Asked(Dialog&)>& act)
{
    Asked asked;
    qv_test::ModalAnswer<Dialog> dialog([&](Dialog& shown) { asked = act(shown); });
    open();
    EXPECT_EQ(dialog.Seen(), 1);
    return asked;
}

class SaveDialogs : public shell_test::DialogProgram, public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())})); }

    // A page of its own opened in a window of the program, as File › Open
    // opens it.
    CQuillvaneDoc* OpenCopy(const std::string& name)
    {
        CQuillvaneDoc* document = App().OpenDocumentFile(CopyOfSample(name));
        EXPECT_NE(document, nullptr);
        return document;
    }
};

// Each dialog × the name typed without and with its ending, onto a file of
// that name, answered No and then Yes.
TEST_F(SaveDialogs, ANameTypedWithoutItsEndingAsksAboutTheFileWritten)
{
    using Answer = QMessageBox::StandardButton;
    // Opens the dialog, types the name (in the folder) and answers the question.
    using Save = std::function<Asked(SaveDialogs&, const std::string& folder, const std::string& typed, Answer)>;
    const auto file_dialog_of = [](std::function<void(SaveDialogs&)> open) -> Save {
        return [open](SaveDialogs& t, const std::string& folder, const std::string& typed, Answer answer) {
            return in_dialog<QFileDialog>([&] { open(t); },
                                          [&](QFileDialog& shown) { return save_in(shown, folder, typed, answer); });
        };
    };
    const auto save_as = file_dialog_of([](SaveDialogs& t) { t.Choose("file", ID_FILE_SAVE_AS); });
    const struct Case {
        const char* name;
        const char* stem; // of the file there
        const char* ending;
        Save save;
        // What makes the page's window, and the file there before it.
        std::function<void(SaveDialogs&, const std::string& file)> before;
        // Whether the file holds what the dialog's program wrote.
        std::function<bool(const std::string& bytes)> written;
    } cases[] = {
        // The issue: another page's file beside the page.
        {"File > Save as, onto another page", "plan", "qvb", save_as,
         [](SaveDialogs& t, const std::string&) {
             t.OpenCopy("page_for_plan.qvb");
             t.Files().write("pages/plan.qvb", kOtherFile);
         },
         [](const std::string& bytes) { return bytes.rfind("paper$", 0) == 0; }},
        // The page's own file, which another program changed meanwhile: the
        // dialog's question is the one asked, the program asks no other.
        {"File > Save as, onto the page's own file changed by another program", "own", "qvb", save_as,
         [](SaveDialogs& t, const std::string&) {
             t.OpenCopy("own.qvb");
             t.Files().write("pages/own.qvb", kOtherFile);
         },
         [](const std::string& bytes) { return bytes.rfind("paper$", 0) == 0; }},
        {"File > Print, to a file", "plan", "pdf",
         [](SaveDialogs& t, const std::string& folder, const std::string& typed, Answer answer) {
             return in_dialog<QPrintDialog>([&] { t.Choose("file", ID_FILE_PRINT); },
                                            [&](QPrintDialog& shown) { return print_to(shown, folder, typed, answer); });
         },
         [](SaveDialogs& t, const std::string&) { t.Files().write("pages/plan.pdf", kOtherFile); },
         [](const std::string& bytes) { return bytes.rfind("%PDF-", 0) == 0; }},
        {"the print preview's Print, to a file", "preview", "pdf",
         [](SaveDialogs& t, const std::string& folder, const std::string& typed, Answer answer) {
             return in_dialog<QPrintPreviewDialog>(
                 [&] { t.Choose("file", ID_FILE_PRINT_PREVIEW); },
                 [&](QPrintPreviewDialog& preview) {
                     QAction* print = nullptr;
                     for (QAction* action : preview.findChildren<QAction*>())
                         if (action->text() == QPrintPreviewDialog::tr("Print"))
                             print = action;
                     EXPECT_NE(print, nullptr);
                     const Asked asked =
                         print == nullptr ? Asked{}
                                          : in_dialog<QPrintDialog>([print] { print->trigger(); }, [&](QPrintDialog& shown) {
                                                return print_to(shown, folder, typed, answer);
                                            });
                     if (preview.isVisible())
                         preview.reject();
                     return asked;
                 });
         },
         [](SaveDialogs& t, const std::string&) { t.Files().write("pages/preview.pdf", kOtherFile); },
         [](const std::string& bytes) { return bytes.rfind("%PDF-", 0) == 0; }},
        {"the canvas's picture export", "picture", "svg",
         file_dialog_of([](SaveDialogs& t) { t.Editor()->ExportPicture(); }),
         [](SaveDialogs& t, const std::string&) { t.Files().write("pages/picture.svg", kOtherFile); },
         [](const std::string& bytes) { return bytes.find("<svg") != std::string::npos; }},
    };
    const std::string folder = SampleCopyFolder();
    for (const Case& c : cases) {
        const std::string name = std::string(c.stem) + "." + c.ending;
        const std::string file = folder + "/" + name;
        for (const std::string& typed : {std::string(c.stem), name}) {
            for (const Answer answer : {QMessageBox::No, QMessageBox::Yes}) {
                SCOPED_TRACE(std::string(c.name) + ", typed \"" + typed + "\", "
                             + (answer == QMessageBox::No ? "No" : "Yes"));
                c.before(*this, file);
                const Asked asked = c.save(*this, folder, typed, answer);
                EXPECT_EQ(asked.count, 1);
                EXPECT_TRUE(asked.text.contains(QString::fromStdString(name))) << asked.text.toStdString();
                const std::string bytes = Files().read(file);
                if (answer == QMessageBox::No)
                    EXPECT_EQ(bytes, kOtherFile);
                else
                    EXPECT_TRUE(c.written(bytes)) << bytes.substr(0, 80);
                EXPECT_FALSE(Files().exists("pages/" + typed + "." + c.ending + "." + c.ending));
                EXPECT_TRUE(typed == name || !Files().exists("pages/" + typed)) << "written as typed";
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "save_dialogs_test");
}
