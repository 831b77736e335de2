// The packer's windows as its start-up shows them, on an X server of the
// test's own (a file dialog or a message opens only where someone can answer
// it), in English and in Czech. Started with no argument, the packer asks for
// the export's index list (a file of the wrong format first: it says so and
// asks again), lists the export's pages, opens its about box from its menu,
// asks where to save the archive, whether to overwrite it, and tells that it
// is made. Every title, label, button, tip and name a screen reader reads is
// the packer's own words: none reads "???" or is empty, every control is
// named, and the file dialogs show the packer's labels in its language (it
// loads no language bundle of the main program). An archive named without
// its ending is asked about once, as one named with it.

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bundlery/app/about_dlg.h"
#include "bundlery/app/bundlery_app.h"
#include "bundlery/app/bundlery_dlg.h"
#include "bundlery/dialog_texts.h"
#include "bundlery/msg_table.h"
#include "bundlery/packer_language.h"
#include "export_fixture.h"
#include "foundation/qt/qt_translations.h"
#include "support/modal_answer.h"
#include "support/packer_language_scope.h"
#include "support/popup_menu_answer.h"
#include "support/scoped_value.h"
#include "support/unnamed_controls.h"
#include "support/x_test_main.h"

namespace {

using qv::packer::packer_language;

bool reads_unknown(const QString& text)
{
    return text.contains(QLatin1String("???"));
}

// What is wrong with the words of a shown window: a text that reads "???"
// (a text that was not found), a label or button that shows nothing, a
// control that a screen reader would announce without a name.
std::vector<std::string> faulty_words(QWidget& window)
{
    std::vector<std::string> faults;
    if (window.windowTitle().trimmed().isEmpty() || reads_unknown(window.windowTitle()))
        faults.push_back("the title reads \"" + window.windowTitle().toStdString() + "\"");
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisible())
            continue;
        const std::string path = qv_test::control_path(*w);
        const QString name = QString::fromStdString(qv_test::accessible_name(*w));
        if (reads_unknown(name) || reads_unknown(w->toolTip()))
            faults.push_back(path + " is read \"" + name.toStdString() + "\"");
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (reads_unknown(label->text()) || (label->text().trimmed().isEmpty() && label->pixmap().isNull()))
                faults.push_back(path + " shows \"" + label->text().toStdString() + "\"");
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            const bool shows_nothing = button->text().trimmed().isEmpty() && button->toolTip().trimmed().isEmpty();
            if (reads_unknown(button->text()) || shows_nothing)
                faults.push_back(path + " shows \"" + button->text().toStdString() + "\"");
        }
    }
    for (const std::string& control : qv_test::unnamed_controls(window))
        faults.push_back("no name: " + control);
    return faults;
}

void expect_own_words(QWidget& window, const std::string& which)
{
    SCOPED_TRACE(which + " \"" + window.windowTitle().toStdString() + "\"");
    for (const std::string& fault : faulty_words(window))
        ADD_FAILURE() << fault;
}

// A file dialog shows the packer's labels and the file type asked for.
void expect_packer_file_dialog(QFileDialog& dialog, const std::string& which, packer_language language,
                               const QString& file_type)
{
    expect_own_words(dialog, which);
    const qv::packer::file_dialog_words& words = qv::packer::file_dialog_text(language);
    EXPECT_EQ(dialog.labelText(QFileDialog::LookIn).toStdString(), words.look_in) << which;
    EXPECT_EQ(dialog.labelText(QFileDialog::FileName).toStdString(), words.file_name) << which;
    EXPECT_EQ(dialog.labelText(QFileDialog::FileType).toStdString(), words.file_type) << which;
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject).toStdString(), words.cancel) << which;
    const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr) << "not Qt's own file dialog";
    EXPECT_EQ(types->currentText(), file_type) << which;
}

// Chooses the file as the user does who types its path and presses the
// dialog's button.
void choose(QFileDialog& dialog, const std::string& path)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(name != nullptr && buttons != nullptr) << "not Qt's own file dialog";
    name->setText(QString::fromStdString(path));
    QPushButton* button = buttons->button(dialog.acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                                           : QDialogButtonBox::Save);
    ASSERT_NE(button, nullptr);
    button->click();
}

void press(QMessageBox& box, QMessageBox::StandardButton button)
{
    ASSERT_NE(box.button(button), nullptr) << box.text().toStdString();
    box.button(button)->click();
}

TEST(PackerWindows, EveryWindowSaysThePackersOwnWordsInItsLanguage)
{
    struct Case {
        const char* system;
        packer_language language;
    };
    for (const Case& c : {Case{"en_GB.UTF-8", packer_language::english}, Case{"cs_CZ.UTF-8", packer_language::czech}}) {
        SCOPED_TRACE(c.system);
        const auto language = qv_test::use_packer_language(packer_language::english);
        const qv_test::ScopedSetting<std::string> qtTexts{installed_qt_translations, install_qt_translations};
        fixture::temp_dir dir;
        const std::string e = dir / "export";
        fixture::write_plain_export(e);
        fixture::write_text(dir / "other/index.efl", "x");
        fixture::write_text(dir / "export.zip", "an older archive");
        const QString index_type = QString::fromUtf8(qv::packer::file_dialog_text(c.language).index_filter);

        // The index list: one of the wrong format is refused, then the export's is taken.
        qv_test::ModalAnswer<QFileDialog> wrongList([&](QFileDialog& dialog) {
            expect_packer_file_dialog(dialog, "the index list's dialog", c.language, index_type);
            choose(dialog, dir / "other/index.efl");
        });
        qv_test::ModalAnswer<QMessageBox> wrongFormat([](QMessageBox& box) {
            expect_own_words(box, "the wrong format's message");
            press(box, QMessageBox::Ok);
        });
        qv_test::ModalAnswer<QFileDialog> indexList([&](QFileDialog& dialog) {
            expect_packer_file_dialog(dialog, "the index list's dialog asked again", c.language, index_type);
            choose(dialog, e + "/index.efl");
        });
        qv_test::ModalAnswer<qv::packer::CBundleryDlg> packer([&](qv::packer::CBundleryDlg& dlg) {
            ASSERT_TRUE(qv_test::wait_until([&] { return dlg.started(); }));
            ASSERT_EQ(dlg.page_list()->count(), 1);
            expect_own_words(dlg, "the packer's dialog");

            // The about box from the dialog's menu.
            qv_test::ModalAnswer<qv::packer::CAboutDlg> about([](qv::packer::CAboutDlg& box) {
                expect_own_words(box, "the about box");
                box.accept();
            });
            qv_test::PopupMenuAnswer menu([](QMenu& shown) {
                ASSERT_EQ(shown.actions().size(), 1);
                QAction* entry = shown.actions().front();
                EXPECT_FALSE(entry->text().trimmed().isEmpty() || reads_unknown(entry->text()));
                shown.close();
                entry->trigger();
            });
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(20, 20), dlg.mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(&dlg, &event);
            EXPECT_EQ(menu.Seen(), 1);
            EXPECT_EQ(about.Seen(), 1);

            // The archive over an older one.
            qv_test::ModalAnswer<QFileDialog> save([&](QFileDialog& dialog) {
                expect_packer_file_dialog(dialog, "the archive's dialog", c.language,
                                          QString::fromLatin1(qv::packer::kZipFilter));
                choose(dialog, dir / "export.zip");
            });
            qv_test::ModalAnswer<QMessageBox> overwrite([](QMessageBox& box) {
                expect_own_words(box, "the overwrite question");
                press(box, QMessageBox::Yes);
            });
            qv_test::ModalAnswer<QMessageBox> made([](QMessageBox& box) {
                expect_own_words(box, "the message that the archive is made");
                press(box, QMessageBox::Ok);
            });
            auto* exportButton = dlg.findChild<QPushButton*>(QStringLiteral("exportZip"));
            ASSERT_NE(exportButton, nullptr);
            exportButton->click();
            EXPECT_EQ(save.Seen(), 1);
            EXPECT_EQ(overwrite.Seen(), 1);
            EXPECT_EQ(made.Seen(), 1);
            dlg.reject();
        });

        qv::packer::CBundleryApp app;
        app.InitInstance("", c.system);
        EXPECT_EQ(qv::packer::current_language(), c.language);
        EXPECT_EQ(wrongList.Seen(), 1);
        EXPECT_EQ(wrongFormat.Seen(), 1);
        EXPECT_EQ(indexList.Seen(), 1);
        EXPECT_EQ(packer.Seen(), 1);
        EXPECT_GT(fixture::size_of(dir / "export.zip"), 100u) << "the archive was not made";
    }
}

// The archive's dialog × the name typed without and with ".zip", in the
// folder of an archive of that name: the dialog adds the ending before anything is asked,
// and the packer's own question is the one question. No keeps the older
// archive, Yes replaces it; no file is made under the name as typed.
TEST(PackerWindows, AnArchiveNamedWithoutItsEndingIsAskedAboutOnce)
{
    const auto language = qv_test::use_packer_language(packer_language::english);
    fixture::temp_dir dir;
    const std::string e = dir / "export";
    fixture::write_plain_export(e);
    const std::string older = "an older archive";
    const std::string archive = dir / "archive.zip";

    qv_test::ModalAnswer<qv::packer::CBundleryDlg> packer([&](qv::packer::CBundleryDlg& dlg) {
        ASSERT_TRUE(qv_test::wait_until([&] { return dlg.started(); }));
        auto* exportButton = dlg.findChild<QPushButton*>(QStringLiteral("exportZip"));
        ASSERT_NE(exportButton, nullptr);
        for (const char* typed : {"archive", "archive.zip"}) {
            for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
                SCOPED_TRACE(std::string("typed \"") + typed + "\", " + (answer == QMessageBox::No ? "No" : "Yes"));
                fixture::write_text(archive, older);
                qv_test::ModalAnswer<QFileDialog> save([&](QFileDialog& dialog) {
                    dialog.setDirectory(QString::fromStdString(dir.path()));
                    choose(dialog, typed);
                });
                QString question;
                qv_test::ModalAnswer<QMessageBox> overwrite([&](QMessageBox& box) {
                    question = box.text();
                    press(box, answer);
                });
                // Yes: the message that the archive is made.
                std::optional<qv_test::ModalAnswer<QMessageBox>> made;
                if (answer == QMessageBox::Yes)
                    made.emplace([](QMessageBox& box) { press(box, QMessageBox::Ok); });
                exportButton->click();
                EXPECT_EQ(save.Seen(), 1);
                EXPECT_EQ(overwrite.Seen(), 1);
                EXPECT_TRUE(!made || made->Seen() == 1);
                EXPECT_EQ(question.toStdString(), qv::packer::msg(415));
                if (answer == QMessageBox::No)
                    EXPECT_EQ(fixture::temp_dir::read(archive), older);
                else
                    EXPECT_GT(fixture::size_of(archive), 100u) << "the archive was not made";
                EXPECT_FALSE(dir.exists("archive")) << "written as typed";
                EXPECT_FALSE(dir.exists("archive.zip.zip"));
            }
        }
        dlg.reject();
    });
    // The packer started on the export asks for its index list first.
    qv_test::ModalAnswer<QFileDialog> indexList([&](QFileDialog& dialog) { choose(dialog, e + "/index.efl"); });
    qv::packer::CBundleryApp app;
    app.InitInstance(e, "en_GB.UTF-8");
    EXPECT_EQ(indexList.Seen(), 1);
    EXPECT_EQ(packer.Seen(), 1);
}

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "bundlery_dlg_windows_words_test");
}
