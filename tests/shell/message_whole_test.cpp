// The program's messages with long and short texts, as main() builds the
// program, under a window manager (openbox) on a screen of the test's own, in
// English and in Czech: each stands centred over the window it was opened
// from, the one shown during the start-up (a page whose PLC project is
// missing, given on the command line) included; and every line its text
// paints shows in its window, or its scroll bar shows and the keys (Tab to the
// text, then Page Down) bring the last line into view, as a keyboard user
// reads it.
//
// The program starts its own Xvfb and openbox, on a screen of 800 x 600, or
// of the size its --screen=WIDTHxHEIGHTxDEPTH option names.

#include "dialog_program.h"
#include "on_screen.h"

#include "shell/html_message_box.h"
#include "shell/recovery.h"
#include "shell/recovery_offer_dialog.h"
#include "shell/recovery_record.h"
#include "shell/recovery_store.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/html_message_box.h"
#include "support/file_bytes.h"
#include "support/message_shown_whole.h"
#include "support/modal_answer.h"
#include "support/wait_until.h"
#include "support/window_manager.h"
#include "support/x_test_main.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using shell_test::framed_within_screen;

// How a case brings up its message.
enum class Opening {
    StartUpPage,   // the page given on the command line, its project missing
    OpenedPage,    // the same page opened by File > Open once the program runs
    RecoveredPages, // Recover of left copies of pages whose project is missing
    ShortBox,      // the program's message box with a line of text
    LongBox,       // the program's message box with many long lines
    LongFormatted, // a formatted message with many lines
};

struct WholeCase {
    const char* name;
    const char* language; // "EN" or "CZ"
    Opening opening;
    int pages; // of RecoveredPages
};

class MessageWhole : public shell_test::DialogProgram, public ::testing::TestWithParam<WholeCase> {
protected:
    void SetUp() override
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", GetParam().language);
    }

    // A page whose PLC project lies nowhere near it; its path.
    std::string PageWithoutProject(const std::string& name)
    {
        return Files().write("alone/" + name, qv_test::TempFolder::read(shell_test::sample_page()));
    }

    // Runs the opening with the answer armed for the message of that type,
    // which the answer checks and closes.
    template <class Message>
    void Expect(const std::function<void()>& open)
    {
        qv_test::ModalAnswer<Message> answered([&](Message& message) {
            ExpectWholeOverItsOwner(message);
            message.reject();
        });
        open();
        EXPECT_TRUE(qv_test::wait_until([&] { return answered.Seen() == 1; }));
    }

    // The program started, its splash gone and the main window with the keys.
    void StartWith(const QStringList& arguments)
    {
        ASSERT_TRUE(Start(arguments));
        ASSERT_TRUE(CloseSplash());
        ASSERT_TRUE(KeysToTheMainWindow());
    }

    // Recover of copies left by a run that died, each of a page whose
    // project is missing, as the start's offer makes it: Enter recovers.
    void RecoverPages(int count)
    {
        StartWith({});
        ASSERT_TRUE(qv_test::wait_until([&] { return App().GetRecovery().LookedForLeftCopies(); }));
        const std::string run = qv::recovery_folder() + "/run-1-1";
        const std::string bytes = qv_test::TempFolder::read(shell_test::sample_page());
        for (int i = 1; i <= count; ++i) {
            const std::string name = "pump-station-" + std::to_string(i) + ".qvb";
            const std::string page = Files() / ("alone/" + name);
            qv::RecoveryRecord record;
            record.page = page;
            record.title = name;
            record.relative_to = page;
            record.written = 1765000000;
            record.copy = qv::RecoveryFingerprint::of(bytes);
            qv_test::write_bytes(run + "/" + std::to_string(i) + ".record", qv::format_recovery_record(record));
            qv_test::write_bytes(run + "/" + std::to_string(i) + ".qvb", bytes);
        }
        qv_test::ModalAnswer<CRecoveryOfferDlg> recover([](CRecoveryOfferDlg& offer) {
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &offer; }));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        Expect<CMessageBoxDlg>([&] { App().GetRecovery().OfferLeftCopies(); });
        EXPECT_EQ(recover.Seen(), 1);
    }

    static void ExpectWholeOverItsOwner(QWidget& message)
    {
        QWidget* owner = message.parentWidget() != nullptr ? message.parentWidget()->window() : nullptr;
        ASSERT_NE(owner, nullptr);
        ASSERT_TRUE(framed_within_screen(message));
        EXPECT_TRUE(shell_test::centred_over(message, *owner));
        qv_test::expect_message_shown_whole(message);
        EXPECT_TRUE(qv_test::text_painted_within_reach(message));
    }
};

// Lines of long paths, as a message that names the files it could not write.
std::string long_lines(int count)
{
    std::string text = "These files could not be written:\n";
    for (int i = 1; i <= count; ++i)
        text += "/home/operator/panels/eastern-boiler-house/pumping-station/night-shift/panel-" + std::to_string(i)
                + ".qvb: Permission denied\n";
    return text + "(the last line)";
}

TEST_P(MessageWhole, ShowsEveryLineOverItsOwner)
{
    const WholeCase& c = GetParam();
    switch (c.opening) {
    case Opening::StartUpPage: {
        const std::string page = PageWithoutProject("pump.qvb");
        Expect<CMessageBoxDlg>([&] { ASSERT_TRUE(Start({QString::fromStdString(page)})); });
        break;
    }
    case Opening::OpenedPage: {
        StartWith({});
        const std::string page = PageWithoutProject("pump.qvb");
        Expect<CMessageBoxDlg>([&] { ASSERT_NE(App().OpenDocumentFile(page), nullptr); });
        break;
    }
    case Opening::RecoveredPages:
        RecoverPages(c.pages);
        break;
    case Opening::ShortBox:
    case Opening::LongBox:
        StartWith({QString::fromStdString(CopyOfSample())});
        Expect<QMessageBox>([&] {
            qv::user_messages().show(c.opening == Opening::ShortBox ? lang_text(22140) : long_lines(60), "Quillvane",
                                     qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        });
        break;
    case Opening::LongFormatted:
        StartWith({QString::fromStdString(CopyOfSample())});
        Expect<CHTMLMessageBox>([&] {
            CHTMLMessageBox box(&Frame());
            QString html = QString::fromStdString(long_lines(60)).toHtmlEscaped();
            html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
            box.m_message = html.toStdString();
            box.exec();
        });
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageWhole,
    ::testing::Values(WholeCase{"StartUpPageEN", "EN", Opening::StartUpPage, 0},
                      WholeCase{"StartUpPageCZ", "CZ", Opening::StartUpPage, 0},
                      WholeCase{"OpenedPageEN", "EN", Opening::OpenedPage, 0},
                      WholeCase{"TwoRecoveredPagesEN", "EN", Opening::RecoveredPages, 2},
                      WholeCase{"ElevenRecoveredPagesEN", "EN", Opening::RecoveredPages, 11},
                      WholeCase{"TwoRecoveredPagesCZ", "CZ", Opening::RecoveredPages, 2},
                      WholeCase{"ElevenRecoveredPagesCZ", "CZ", Opening::RecoveredPages, 11},
                      // Taller than the small screen holds: it scrolls there.
                      WholeCase{"FortyRecoveredPagesEN", "EN", Opening::RecoveredPages, 40},
                      WholeCase{"ShortBoxEN", "EN", Opening::ShortBox, 0},
                      WholeCase{"ShortBoxCZ", "CZ", Opening::ShortBox, 0},
                      WholeCase{"LongBoxEN", "EN", Opening::LongBox, 0},
                      WholeCase{"LongFormattedEN", "EN", Opening::LongFormatted, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server<qv_test::WindowManager>(argc, argv, "shell_message_whole_test",
                                                                   qv_test::screen_option(argc, argv, "800x600x24"));
}
