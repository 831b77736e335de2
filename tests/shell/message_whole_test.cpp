// The program's messages with long and short texts, as main() builds the
// program, under a window manager (openbox) on a screen of the test's own, in
// English and in Czech: each stands centred over the window it was opened
// from, the one shown during the start-up (a page whose PLC project is
// missing, given on the command line) included; and every line its text
// paints shows in its window, or its scroll bar shows and the keys (Tab to the
// text, then Page Down) bring the last line into view, as a keyboard user
// reads it; a window opened from a message (the variables manager from the
// offer after a page whose project is missing) stands over its owner too. So
// also when the window system's reports come in another order
// (brought about on purpose through Qt's platform interface): the main
// window's place told only once the start-up's message stands framed; the
// first word of the framed message's size the size the window was made with,
// the right one after it or never.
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
#include "shell/variables_manager.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/html_message_box.h"
#include "support/file_bytes.h"
#include "support/message_shown_whole.h"
#include "support/modal_answer.h"
#include "support/wait_until.h"
#include "support/window_manager.h"
#include "support/x_test_main.h"
#include "support/x_window_facts.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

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

// The order in which the window system's reports reach the program.
enum class Reports {
    AsTheyCome,
    // The main window's place is told as it was before the window manager
    // placed it, until the message stands framed; the right one after.
    OwnersPlaceLate,
    // The framed message's size is first told as the size its window was
    // made with; the right one follows, or (Never) is not told at all.
    MadeWithSizeFirst,
    MadeWithSizeOnly,
};

struct WholeCase {
    const char* name;
    const char* language; // "EN" or "CZ"
    Opening opening;
    int pages = 0; // of RecoveredPages
    Reports reports = Reports::AsTheyCome;
};

// The size of a window made with a parent before anything sized it (Qt's
// default size of a child widget): the size the window system may tell of a
// dialog's window it has just framed.
constexpr QSize kMadeWithSize(100, 30);

// Reorders what the window system tells the program of a message's window of
// the type and of its owner, as the case names: what it tells is told
// through Qt's platform interface at once, as Qt hands on a report it reads;
// what it holds back is taken from Qt's reading of the X server's events.
template <class Message>
class ReportsInOrder : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ReportsInOrder(Reports reports) : m_reports(reports)
    {
        if (reports == Reports::AsTheyCome)
            return;
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~ReportsInOrder() override { qApp->removeNativeEventFilter(this); }

    ReportsInOrder(const ReportsInOrder&) = delete;
    ReportsInOrder& operator=(const ReportsInOrder&) = delete;

    // Tells the owner's place, framed, as the X server has it: the report
    // held back until now.
    ::testing::AssertionResult TellTheOwnersPlace()
    {
        if (m_owner == nullptr)
            return ::testing::AssertionFailure() << "the message has no owner";
        if (!qv_test::wait_until([&] { return qv_test::frame_extents(*m_owner).has_value(); }))
            return ::testing::AssertionFailure() << "the owner was not framed";
        m_holdBack = false;
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            m_owner->windowHandle(), qv_test::place_on_screen(*m_owner));
        return ::testing::AssertionSuccess();
    }

    // Whether the made-with size was told.
    bool ToldTheMadeWithSize() const { return m_toldSize; }

protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override
    {
        if (!m_holdBack || m_owner == nullptr || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_CONFIGURE_NOTIFY)
            return false;
        return reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window
               == static_cast<xcb_window_t>(m_owner->winId());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* message = qobject_cast<Message*>(watched);
        if (message == nullptr || (m_message != nullptr && message != m_message))
            return false;
        if (m_message == nullptr && event->type() == QEvent::Show && !event->spontaneous()) {
            m_message = message;
            m_owner = message->parentWidget() != nullptr ? message->parentWidget()->window() : nullptr;
            // Qt has the owner where it stood before the window manager
            // placed it (a quarter of the free area off), and hears of it no
            // more until told.
            if (m_reports == Reports::OwnersPlaceLate && m_owner != nullptr && m_owner->windowHandle() != nullptr) {
                m_holdBack = true;
                const QRect free = m_owner->screen()->availableGeometry();
                m_before = m_owner->geometry().translated(free.width() / 4, free.height() / 4);
            }
        }
        // Told again with each event of the message, should Qt have read
        // the owner's place elsewhere meanwhile (as it maps the owner).
        if (m_holdBack && m_owner != nullptr && m_owner->geometry() != m_before)
            QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
                m_owner->windowHandle(), m_before);
        const bool sizeRace = m_reports == Reports::MadeWithSizeFirst || m_reports == Reports::MadeWithSizeOnly;
        if (!sizeRace || m_toldSize || m_message == nullptr || !m_message->isVisible()
            || m_message->windowHandle() == nullptr || m_message->windowHandle()->frameMargins().top() <= 0)
            return false;
        // The first word of the window's size once Qt reads it framed: the
        // made-with one; the right one once what is due now is handled, or
        // never.
        m_toldSize = true;
        QWindow* window = m_message->windowHandle();
        const QRect right = qv_test::place_on_screen(*m_message);
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            window, QRect(right.topLeft(), kMadeWithSize));
        if (m_reports == Reports::MadeWithSizeFirst)
            QMetaObject::invokeMethod(
                this,
                [window = QPointer<QWindow>(window), shown = m_message] {
                    if (window != nullptr && shown != nullptr)
                        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
                            window, qv_test::place_on_screen(*shown));
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    Reports m_reports;
    QPointer<Message> m_message;
    QPointer<QWidget> m_owner;
    bool m_holdBack = false;
    QRect m_before;
    bool m_toldSize = false;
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
        ReportsInOrder<Message> reports(GetParam().reports);
        qv_test::ModalAnswer<Message> answered([&](Message& message) {
            if (GetParam().reports == Reports::OwnersPlaceLate) {
                // Once the message stands framed and its placing is done, over
                // the place Qt had.
                ASSERT_TRUE(framed_within_screen(message));
                ASSERT_TRUE(shell_test::window_manager_caught_up());
                qv_test::handle_due_events();
                ASSERT_TRUE(reports.TellTheOwnersPlace());
            }
            ExpectWholeOverItsOwner(message);
            if (GetParam().reports == Reports::MadeWithSizeFirst || GetParam().reports == Reports::MadeWithSizeOnly) {
                EXPECT_TRUE(reports.ToldTheMadeWithSize());
            }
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
        // Laid out at the size it settled at.
        qv_test::handle_due_events();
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
                      WholeCase{"LongFormattedEN", "EN", Opening::LongFormatted, 0},
                      WholeCase{"StartUpPageOwnersPlaceLateEN", "EN", Opening::StartUpPage, 0, Reports::OwnersPlaceLate},
                      WholeCase{"StartUpPageOwnersPlaceLateCZ", "CZ", Opening::StartUpPage, 0, Reports::OwnersPlaceLate},
                      WholeCase{"StartUpPageMadeWithSizeFirstEN", "EN", Opening::StartUpPage, 0,
                                Reports::MadeWithSizeFirst},
                      WholeCase{"StartUpPageMadeWithSizeOnlyEN", "EN", Opening::StartUpPage, 0,
                                Reports::MadeWithSizeOnly},
                      WholeCase{"ShortBoxOwnersPlaceLateEN", "EN", Opening::ShortBox, 0, Reports::OwnersPlaceLate},
                      WholeCase{"ShortBoxMadeWithSizeFirstCZ", "CZ", Opening::ShortBox, 0,
                                Reports::MadeWithSizeFirst}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ------------------------------------------------------------------ a window opened from a message

// What the window system tells a window of the type as it shows while the
// window manager frames it: the screen's corner, where the frame is made
// (told through Qt's platform interface once the show is done).
template <class Window>
class CornerToldOnShow : public QObject {
public:
    CornerToldOnShow() { qApp->installEventFilter(this); }

    int Told() const { return m_told; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<Window*>(watched);
        if (window == nullptr || event->type() != QEvent::Show || event->spontaneous())
            return false;
        QMetaObject::invokeMethod(
            this,
            [this, shown = QPointer<Window>(window)] {
                if (shown == nullptr || shown->windowHandle() == nullptr)
                    return;
                ++m_told;
                QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
                    shown->windowHandle(), QRect(QPoint(0, 0), shown->size()));
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    int m_told = 0;
};

class WindowFromAMessage : public shell_test::DialogProgram, public ::testing::TestWithParam<const char*> {};

// The offer of the variables manager after File > Open of a page whose
// project is missing: its "Variables manager..." button opens the manager,
// which stands over the main window like every other dialog, also when Qt
// is told the screen's corner as the window manager frames it.
TEST_P(WindowFromAMessage, TheVariablesManagerStandsOverTheMainWindow)
{
    QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", GetParam());
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(CloseSplash());
    ASSERT_TRUE(KeysToTheMainWindow());
    const std::string page =
        Files().write("alone/pump.qvb", qv_test::TempFolder::read(shell_test::sample_page()));
    CornerToldOnShow<CUMLEditorSpravcePromDlg> corner;
    qv_test::ModalAnswer<CUMLEditorSpravcePromDlg> manager([&](CUMLEditorSpravcePromDlg& shown) {
        EXPECT_TRUE(shell_test::centred_over(shown, Frame()));
        EXPECT_EQ(corner.Told(), 1);
        shown.reject();
    });
    qv_test::ModalAnswer<CMessageBoxDlg> offer([](CMessageBoxDlg& shown) { shown.ExtraButton()->click(); });
    ASSERT_NE(App().OpenDocumentFile(page), nullptr);
    EXPECT_TRUE(qv_test::wait_until([&] { return manager.Seen() == 1; }));
    EXPECT_EQ(offer.Seen(), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowFromAMessage, ::testing::Values("EN", "CZ"));

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server<qv_test::WindowManager>(argc, argv, "shell_message_whole_test",
                                                                   qv_test::screen_option(argc, argv, "800x600x24"));
}
