// The messages and questions of both programs, as their main() builds them,
// under a window manager (openbox) on a screen of the test's own, in English
// and in Czech:
// - each stands centred over the window it was opened from (its frame kept
//   within the screen's free area), not where the program guessed before its
//   owner or its size was known (the screen's top-left corner);
// - once it closes, the window it stood over has the keys: the window manager
//   names it the active window and the X server's keyboard focus is in it, so
//   an access key (Alt+W) works at once, without a click;
// - the packer's Shift+F10 opens its window's menu, as the Menu key does;
// - a message that no window owns, sized before the window manager framed
//   it, lies within the screen with its frame, its text whole, its scroll
//   bar shown exactly when the text is taller than the screen holds.
//
// The program starts its own Xvfb and openbox, on a screen of 800 x 600, or
// of the size its --screen=WIDTHxHEIGHTxDEPTH option names.

#include "dialog_program.h"
#include "on_screen.h"

#include "bundlery/app/bundlery_app.h"
#include "bundlery/app/bundlery_dlg.h"
#include "bundlery/export_fixture.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/html_message_box.h"
#include "foundation/widgets/message_area.h"
#include "foundation/widgets/qt_dialog_messages.h"
#include "foundation/widgets/screen_fit.h"
#include "support/message_shown_whole.h"
#include "support/modal_answer.h"
#include "support/popup_menu_answer.h"
#include "support/shell_command.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/window_manager.h"
#include "support/x_test_main.h"
#include "support/x_window_facts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using shell_test::framed_within_screen;
using shell_test::text_of;

// Whether the window has the keys as the user sees it: the window manager
// names it the active window, the X server's keyboard focus is in it, and
// the program's active window is it; waited for.
::testing::AssertionResult has_the_keys(QWidget& window)
{
    const auto id = static_cast<xcb_window_t>(window.winId());
    const bool has = qv_test::wait_until([&] {
        return qv_test::net_active_window() == id && qv_test::input_focus_in(id)
               && QApplication::activeWindow() == &window;
    });
    if (has)
        return ::testing::AssertionSuccess();
    QWidget* active = QApplication::activeWindow();
    return ::testing::AssertionFailure()
           << window.metaObject()->className() << " has not the keys: the window manager names window "
           << qv_test::net_active_window() << " active (it is " << id << "), the keyboard focus is "
           << (qv_test::input_focus_in(id) ? "in it" : "elsewhere") << ", the program's active window is "
           << (active != nullptr ? active->metaObject()->className() : "none");
}

// Checks the message shown over its owner: centred over the owner's frame,
// within the screen, once it has settled (waited for).
void expect_over_owner(QMessageBox& box, QWidget& owner)
{
    EXPECT_TRUE(shell_test::centred_over(box, owner)) << "\"" << box.text().left(40).toStdString() << "\"";
}

// The message's button of the role clicked, as the user answers it.
void answer(QMessageBox& box, QMessageBox::StandardButton button)
{
    QAbstractButton* chosen = box.button(button);
    ASSERT_NE(chosen, nullptr);
    chosen->click();
}

// ------------------------------------------------------------------ the table

enum class Program { Quillvane, Packer };

// How a case brings up its message.
enum class Opening {
    StopTheExport,    // the page check's question before an export
    NotExported,      // the export's failure
    NoConnection,     // the export's missing PLC connection
    ReplaceOnSaveAs,  // Save As's question about a file that exists
    PackerZipCreated, // the packer's message after packing
    PackerReplaceZip, // the packer's question about an archive that exists
};

struct PlacementCase {
    const char* name;
    const char* language; // "EN" or "CZ"
    Opening opening;
};

Program program_of(Opening opening)
{
    return opening == Opening::PackerZipCreated || opening == Opening::PackerReplaceZip ? Program::Packer
                                                                                         : Program::Quillvane;
}

class MessagePlacement : public shell_test::DialogProgram, public ::testing::TestWithParam<PlacementCase> {
protected:
    // The program's message of the text, over the window that has the keys
    // (as the export shows it), answered by the button; checked over the
    // owner and, once closed, the owner's keys.
    void ShowOverTheMainWindow(const std::string& text, qv::MessageButtons buttons, QMessageBox::StandardButton button)
    {
        ASSERT_TRUE(KeysToTheMainWindow());
        qv_test::ModalAnswer<QMessageBox> answered([&](QMessageBox& box) {
            expect_over_owner(box, Frame());
            answer(box, button);
        });
        qv::user_messages().show(text, "Quillvane", buttons, qv::MessageIcon::Warning);
        EXPECT_EQ(answered.Seen(), 1);
        EXPECT_TRUE(has_the_keys(Frame()));
    }

    // Save As over a page file that exists: the question stands over the file
    // dialog; No leaves the keys with the file dialog, and its Cancel with the
    // main window.
    void ReplaceOnSaveAs()
    {
        ASSERT_TRUE(KeysToTheMainWindow());
        SaveAsOverAnExistingPage(
            [&](QMessageBox& box, QFileDialog& dialog) {
                expect_over_owner(box, dialog);
                answer(box, QMessageBox::No);
            },
            [&](QFileDialog& dialog) { EXPECT_TRUE(has_the_keys(dialog)); });
        EXPECT_TRUE(has_the_keys(Frame()));
    }

    // The packer as its main() runs it, on an export of the test's own: the
    // index chosen, the archive packed (over one that exists, for the
    // replace question) and the message after it checked over the packer's
    // window, which has the keys once the message closes.
    void Pack(bool overExisting)
    {
        qv_test::TempFolder dir;
        const std::string folder = dir / "export";
        fixture::write_plain_export(folder);
        fixture::write_sized(folder + "/pages/p.html", 40);
        fixture::write_list(folder + "/pages/p.efl", {"p.html"});
        const std::string zip = dir / "export.zip";
        if (overExisting)
            fixture::write_sized(zip, 10);
        const auto choose = [](const std::string& path) {
            return [path](QFileDialog& dialog) {
                auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(QString::fromStdString(path));
                static_cast<QDialog&>(dialog).accept();
            };
        };
        qv_test::ModalAnswer<QFileDialog> index(choose(folder + "/index.efl"));
        qv_test::ModalAnswer<qv::packer::CBundleryDlg> packer([&](qv::packer::CBundleryDlg& dlg) {
            ASSERT_TRUE(qv_test::wait_until([&] { return dlg.started(); }));
            EXPECT_TRUE(has_the_keys(dlg));
            qv_test::ModalAnswer<QFileDialog> target(choose(zip));
            std::optional<qv_test::ModalAnswer<QMessageBox>> replace;
            if (overExisting)
                replace.emplace([&](QMessageBox& box) {
                    expect_over_owner(box, dlg);
                    answer(box, QMessageBox::Yes);
                });
            qv_test::ModalAnswer<QMessageBox> created([&](QMessageBox& box) {
                expect_over_owner(box, dlg);
                answer(box, QMessageBox::Ok);
            });
            auto* pack = dlg.findChild<QPushButton*>(QStringLiteral("exportZip"));
            ASSERT_NE(pack, nullptr);
            pack->click();
            if (replace.has_value()) {
                EXPECT_EQ(replace->Seen(), 1);
            }
            EXPECT_EQ(created.Seen(), 1);
            EXPECT_TRUE(has_the_keys(dlg));
            // The window's menu by Shift+F10, as by the Menu key, typed on
            // the X server's keyboard.
            for (const char* keys : {"Menu", "shift+F10"}) {
                SCOPED_TRACE(keys);
                qv_test::PopupMenuAnswer menu([](QMenu& open) { open.close(); });
                const qv_test::ShellResult typed = qv_test::run_shell(std::string("xdotool key --delay 0 ") + keys);
                ASSERT_EQ(typed.exit_code, 0) << typed.output;
                EXPECT_TRUE(qv_test::wait_until([&] { return menu.Seen() == 1; })) << "no menu opened";
                EXPECT_TRUE(has_the_keys(dlg));
            }
            dlg.reject();
        });
        qv::packer::theApp.InitInstance("\"" + folder + "\"",
                                        std::strcmp(GetParam().language, "CZ") == 0 ? "cs_CZ.UTF-8" : "en_US.UTF-8");
        EXPECT_EQ(packer.Seen(), 1);
        EXPECT_EQ(index.Seen(), 1);
    }
};

TEST_P(MessagePlacement, StandsOverItsOwnerWhichHasTheKeysOnceItCloses)
{
    const PlacementCase& c = GetParam();
    if (program_of(c.opening) == Program::Quillvane) {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", c.language);
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        ASSERT_TRUE(CloseSplash());
    }
    switch (c.opening) {
    case Opening::StopTheExport:
        ShowOverTheMainWindow(lang_text(22139), qv::MessageButtons::YesNo, QMessageBox::Yes);
        break;
    case Opening::NotExported:
        ShowOverTheMainWindow(lang_text(22140), qv::MessageButtons::Ok, QMessageBox::Ok);
        break;
    case Opening::NoConnection:
        ShowOverTheMainWindow(lang_text(22145), qv::MessageButtons::Ok, QMessageBox::Ok);
        break;
    case Opening::ReplaceOnSaveAs:
        ReplaceOnSaveAs();
        break;
    case Opening::PackerZipCreated:
        Pack(false);
        break;
    case Opening::PackerReplaceZip:
        Pack(true);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessagePlacement,
    ::testing::Values(PlacementCase{"StopTheExportEN", "EN", Opening::StopTheExport},
                      PlacementCase{"StopTheExportCZ", "CZ", Opening::StopTheExport},
                      PlacementCase{"NotExportedEN", "EN", Opening::NotExported},
                      PlacementCase{"NotExportedCZ", "CZ", Opening::NotExported},
                      PlacementCase{"NoConnectionEN", "EN", Opening::NoConnection},
                      PlacementCase{"NoConnectionCZ", "CZ", Opening::NoConnection},
                      PlacementCase{"ReplaceOnSaveAsEN", "EN", Opening::ReplaceOnSaveAs},
                      PlacementCase{"ReplaceOnSaveAsCZ", "CZ", Opening::ReplaceOnSaveAs},
                      PlacementCase{"PackerZipCreatedEN", "EN", Opening::PackerZipCreated},
                      PlacementCase{"PackerZipCreatedCZ", "CZ", Opening::PackerZipCreated},
                      PlacementCase{"PackerReplaceZipEN", "EN", Opening::PackerReplaceZip},
                      PlacementCase{"PackerReplaceZipCZ", "CZ", Opening::PackerReplaceZip}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ------------------------------------------------------------------ a message without an owner

// A message that no window owns (opened before any window of the program
// shows) sizes itself before the window manager has framed it: once framed,
// its frame lies within the screen, its whole text shows, and its scroll
// bar shows exactly when its text is taller than the screen holds.
enum class Tallness { Fits, Taller };

struct UnownedCase {
    const char* name;
    bool formatted; // a formatted message, else the programs' message box
    Tallness tallness;
};

// A text that fits on the screen once the window is made wider for it (a
// paragraph of words, which wraps at any width, so that the width chosen
// leaves the text within a line of the height it was chosen for), or lines
// more than any width holds.
QString text_for(const QScreen& screen, Tallness tallness)
{
    const QFontMetrics metrics(QApplication::font());
    const QRect free = screen.availableGeometry();
    QString text;
    if (tallness == Tallness::Fits) {
        const int lines = (free.height() - 150) / metrics.lineSpacing();
        const int perLine = (free.width() - 100) / metrics.averageCharWidth();
        for (int i = 0; text.size() < lines * perLine * 3 / 5; ++i)
            text += QStringLiteral("word%1 ").arg(i);
        return text;
    }
    const QString path = QStringLiteral("/home/operator/.local/state/quillvane/recovery/run-4000000-1765000000000/");
    for (int i = 0; i < free.height() / metrics.lineSpacing() * 4 / 3; ++i)
        text += path + QString::number(i) + QStringLiteral(".qvb: Permission denied\n");
    return text;
}

class UnownedMessage : public ::testing::TestWithParam<UnownedCase> {
protected:
    qv::WindowsWithinScreen m_withinScreen;
};

TEST_P(UnownedMessage, ShowsWholeWithinTheScreenOnceFramed)
{
    const UnownedCase& c = GetParam();
    const QString text = text_for(*QGuiApplication::primaryScreen(), c.tallness);
    std::unique_ptr<QDialog> window;
    if (c.formatted) {
        auto box = std::make_unique<CHTMLMessageBox>();
        QString html = text.toHtmlEscaped();
        html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        box->m_message = html.toStdString();
        window = std::move(box);
    } else {
        window = qv::make_message_box(text.toStdString(), "Quillvane", qv::MessageButtons::YesNo,
                                      qv::MessageIcon::Warning, nullptr);
    }
    window->show();
    EXPECT_TRUE(framed_within_screen(*window));
    // Settled: no fitting left to do.
    QApplication::processEvents();
    qv_test::expect_message_shown_whole(*window);
    auto* area = window->findChild<qv::MessageArea*>();
    ASSERT_NE(area, nullptr);
    const bool scrolls = c.tallness == Tallness::Taller;
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), scrolls) << "the scroll bar shows when the text scrolls";
    if (scrolls) {
        EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    }
    window->close();
}

INSTANTIATE_TEST_SUITE_P(Texts, UnownedMessage,
                         ::testing::Values(UnownedCase{"BoxAsTallAsTheScreenHolds", false, Tallness::Fits},
                                           UnownedCase{"BoxTallerThanTheScreen", false, Tallness::Taller},
                                           UnownedCase{"FormattedAsTallAsTheScreenHolds", true, Tallness::Fits},
                                           UnownedCase{"FormattedTallerThanTheScreen", true, Tallness::Taller}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server<qv_test::WindowManager>(argc, argv, "shell_message_placement_test",
                                                                   qv_test::screen_option(argc, argv, "800x600x24"));
}
