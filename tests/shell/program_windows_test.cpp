// The program's windows on a real X server, with messages and questions as Qt
// dialogs as main() makes them:
// - a page file on the command line that cannot be opened is refused with its
//   message, which the splash screen neither owns nor covers; the program goes
//   on with its main window and no page;
// - the page's check-message window is owned by the main window, each
//   failed export brings it back to the top, active, and it goes with its page;
// - Exit ends the event loop whatever small windows are open, also one that
//   no other window owns, and also by Ctrl+Q pressed in the small window (the
//   check-message window, the element list, a property dialog); the keys that
//   edit the page do not reach it from there;
// - once a window opened from another closes (a property dialog by OK,
//   Cancel or Escape, a question, a message, the about box), the window it
//   was opened from has the keys: the keys typed next land in it.
//
// The program starts its own Xvfb. No window manager runs: the tests read what
// the program asks of one (a window's owner, WM_TRANSIENT_FOR) and the
// stacking order that the X server keeps.

#include "dialog_program.h"

#include "shell/about_box.h"
#include "shell/check_messages_wnd.h"
#include "shell/command_ids.h"
#include "shell/splash.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity.h"
#include "foundation/user_messages.h"
#include "support/loop_deadline.h"
#include "support/modal_answer.h"
#include "support/shell_command.h"
#include "support/widget_events.h"
#include "support/x_test_main.h"
#include "support/x_window_facts.h"
#include "webexport/qt/element_list_dlg.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using qv_test::stacked_above;
using qv_test::transient_for;

bool is_active(QWidget& window)
{
    return qv_test::wait_until([&] { return QApplication::activeWindow() == &window; });
}

// The key pressed as the user presses it once a small window of the
// program, not the main window, is the active window: at its focused control.
void press_in_small_window(QWidget& mainWindow, QKeyCombination key)
{
    ASSERT_TRUE(qv_test::wait_until([&] {
        QWidget* active = QApplication::activeWindow();
        return active != nullptr && active != &mainWindow;
    })) << "no small window is active";
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != QApplication::activeWindow())
        target = QApplication::activeWindow();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

// ------------------------------------------------------------------ the program as main() makes it

// The program with its messages and questions as Qt dialogs.
class ProgramWindows : public shell_test::DialogProgram {
public:
    // An unfilled multi-text label placed below the page's elements, as the
    // user places it: the page check fails on its empty value list.
    void PlaceUnfilledMultiTextLabel()
    {
        int bottom = 0;
        for (int i = 0; i < Page()->GetSize(); ++i)
            bottom = std::max(bottom, static_cast<int>(Page()->GetAt(i)->GetRect().bottom));
        const int before = Page()->GetSize();
        Frame().OnCommand(ID_INSERT_LABELMULTY);
        const QPoint at(400, bottom + 12);
        qv_test::mouse_press(Editor()->viewport(), at);
        qv_test::mouse_release(Editor()->viewport(), at);
        ASSERT_EQ(Page()->GetSize(), before + 1);
    }

    // Page > Generate web page into a folder of the test's own, with no
    // settings dialog first.
    void GeneratePage()
    {
        Page()->SetExportDirectory(Files() / "web");
        Page()->SetShowExportDialog(0);
        Frame().OnCommand(ID_GENERATE_PAGE);
    }

    COutputDlg& CheckWindow() { return *Frame().GetActiveDocument()->GetCheckMessageWindow(); }

    // A window shown that no other window owns (Qt's count of open windows
    // keeps the event loop running for it).
    void ShowUnownedWindow()
    {
        m_unowned = std::make_unique<QWidget>();
        m_unowned->setWindowTitle(QStringLiteral("unowned"));
        m_unowned->show();
        ASSERT_TRUE(m_unowned->isVisible());
    }

private:
    std::unique_ptr<QWidget> m_unowned;
};

// ------------------------------------------------------------------ a page that cannot be opened at start

// The splash screen stands as a window manager leaves it, the active window,
// until the case ends its display time (CloseSplash).
class SplashHeldApp : public CQuillvaneApp {
public:
    bool splashWasActive = false;

    void CloseSplash()
    {
        if (m_pSplash != nullptr && m_pSplash->Window() != nullptr)
            m_pSplash->Window()->OnTimer();
    }

protected:
    void StartSplash() override
    {
        SplashHooks hooks;
        hooks.startTimer = [](int) {};
        m_pSplash = new CSplash(kSplashBitmap, kSplashDisplayMs, SplashText(), 0, &m_pSplash, hooks);
        splashWasActive = qv_test::wait_until([this] {
            return m_pSplash->Window() != nullptr && QApplication::activeWindow() == m_pSplash->Window();
        });
    }
};

struct UnopenablePage {
    const char* name;
    // Makes the page file in the folder and returns its path.
    std::function<std::string(const qv_test::TempFolder&)> make;
    // Unreadable by permission: root reads it all the same.
    bool byPermission = false;
};

void PrintTo(const UnopenablePage& page, std::ostream* out)
{
    *out << page.name;
}

class UnopenablePageAtStart : public ProgramWindows, public ::testing::TestWithParam<UnopenablePage> {};

TEST_P(UnopenablePageAtStart, ItsMessageStandsOverTheSplashAndTheProgramGoesOnWithoutAPage)
{
    if (GetParam().byPermission && geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permission bits";
    const std::string path = GetParam().make(Files());
    auto app = std::make_unique<SplashHeldApp>();
    SplashHeldApp* starting = app.get();

    std::string text;
    QWidget* owner = nullptr;
    bool onTop = false;
    bool splashUp = false;
    QPoint boxCentre;
    qv_test::ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        text = box.text().toStdString();
        boxCentre = box.geometry().center();
        owner = box.parentWidget();
        onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        splashUp = starting->m_pSplash != nullptr && starting->m_pSplash->Window()->isVisible();
        // The splash's time ends while the box is open: the splash closes
        // and goes, the box stays and is answered.
        const QPointer<QMessageBox> guard(&box);
        starting->CloseSplash();
        EXPECT_TRUE(qv_test::wait_until([&] { return starting->m_pSplash == nullptr; }));
        ASSERT_FALSE(guard.isNull()) << "the message box went with the splash screen";
        EXPECT_TRUE(box.isVisible());
        box.button(QMessageBox::Ok)->click();
    });

    ASSERT_TRUE(Start({QString::fromStdString(path)}, std::move(app)));

    EXPECT_EQ(answer.Seen(), 1);
    EXPECT_TRUE(starting->splashWasActive);
    EXPECT_TRUE(splashUp);
    EXPECT_TRUE(onTop) << "the splash screen stays on top: a box under it cannot be answered";
    EXPECT_EQ(owner, &Frame());
    // Its owner is not shown yet: the box stands in the middle of the screen,
    // where the splash was, not where the main window will be.
    const QPoint screenCentre = Frame().screen()->availableGeometry().center();
    EXPECT_LE((boxCentre - screenCentre).manhattanLength(), 2) << "box centre " << boxCentre.x() << ","
                                                                << boxCentre.y();
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_EQ(App().ExitCode(), 0);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Frame().GetChildren().empty());

    // The same message as the program shows for the file later, by File > Open.
    std::string later;
    answer.Arm([&](QMessageBox& box) {
        later = box.text().toStdString();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(App().OpenDocumentFile(path), nullptr);
    EXPECT_EQ(answer.Seen(), 1);
    EXPECT_EQ(later, text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnopenablePageAtStart,
    ::testing::Values(
        UnopenablePage{"Missing", [](const qv_test::TempFolder& f) { return f / "missing.qvb"; }},
        UnopenablePage{"Empty", [](const qv_test::TempFolder& f) { return f.write("empty.qvb", ""); }},
        UnopenablePage{"PictureBytes",
                       [](const qv_test::TempFolder& f) {
                           static const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06";
                           return f.write("picture.qvb", std::string(png, sizeof png - 1));
                       }},
        UnopenablePage{"Folder", [](const qv_test::TempFolder& f) { return f.mkdir("folder.qvb"); }},
        UnopenablePage{"Unreadable",
                       [](const qv_test::TempFolder& f) {
                           const std::string path = f.write("unreadable.qvb", "[Page]\n");
                           chmod(path.c_str(), 0);
                           return path;
                       },
                       true}),
    [](const ::testing::TestParamInfo<UnopenablePage>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ the check-message window

class CheckMessagesWindow : public ProgramWindows, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        // The splash's time ends; it hands the activation to the main window.
        ASSERT_TRUE(qv_test::wait_until([this] { return App().m_pSplash == nullptr; }));
        ASSERT_TRUE(is_active(Frame()));
        PlaceUnfilledMultiTextLabel();
    }
};

TEST_F(CheckMessagesWindow, IsOwnedByTheMainWindowAndEachFailedExportBringsItToTheTop)
{
    GeneratePage();
    COutputDlg& window = CheckWindow();
    ASSERT_TRUE(window.isVisible());
    ASSERT_GE(window.List()->rowCount(), 1);
    EXPECT_EQ(window.List()->item(0, 1)->text(), COutputDlg::KindText(CExportData::Error));
    EXPECT_EQ(window.parentWidget(), &Frame());
    EXPECT_EQ(transient_for(window), Frame().winId());
    EXPECT_TRUE(is_active(window));

    // Wherever the window went since, the next failed export brings it up
    // over the main window again.
    struct Away {
        const char* name;
        std::function<void()> go;
    };
    const Away aways[] = {
        {"behind the main window (a click on the canvas)",
         [&] {
             Frame().raise();
             Frame().activateWindow();
             ASSERT_TRUE(is_active(Frame()));
             ASSERT_TRUE(stacked_above(Frame(), window));
         }},
        {"closed", [&] {
             window.close();
             ASSERT_FALSE(window.isVisible());
         }},
        {"minimised", [&] {
             window.showMinimized();
             ASSERT_TRUE(window.isMinimized());
         }},
    };
    for (const Away& away : aways) {
        SCOPED_TRACE(away.name);
        away.go();
        GeneratePage();
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.isMinimized());
        EXPECT_TRUE(is_active(window));
        EXPECT_TRUE(stacked_above(window, Frame()));
        EXPECT_EQ(transient_for(window), Frame().winId());
    }
}

// The window goes with its page: its rows point into the page.
TEST_F(CheckMessagesWindow, GoesWhenItsPageCloses)
{
    GeneratePage();
    const QPointer<COutputDlg> window = &CheckWindow();
    ASSERT_TRUE(window->isVisible());
    qv_test::ModalAnswer<QMessageBox> question([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });

    ASSERT_TRUE(CloseActivePage());

    EXPECT_EQ(question.Seen(), 1);
    EXPECT_TRUE(Frame().GetChildren().empty());
    EXPECT_TRUE(window.isNull()) << "the check-message window outlived its page";
}

// ------------------------------------------------------------------ Exit

struct OpenWindowAtExit {
    const char* name;
    std::function<void(ProgramWindows&)> open;
    // The answer to the save question; NoButton: no question comes.
    QMessageBox::StandardButton save;
    // By the main window's close button, not by File > Exit.
    bool closeButton = false;
    // By Ctrl+Q in the small window, which is the active window.
    bool ctrlQ = false;
};

void PrintTo(const OpenWindowAtExit& c, std::ostream* out)
{
    *out << c.name;
}

class ExitWithAWindowOpen : public ProgramWindows, public ::testing::TestWithParam<OpenWindowAtExit> {};

TEST_P(ExitWithAWindowOpen, EndsTheEventLoop)
{
    const OpenWindowAtExit& c = GetParam();
    // Counted from the program's start.
    std::optional<qv_test::LoopDeadline> deadline;

    const int code = RunProgram({QString::fromStdString(CopyOfSample())}, [&] {
        deadline.emplace();
        c.open(*this);
        qv_test::ModalAnswer<QMessageBox> question;
        if (c.save != QMessageBox::NoButton)
            question.Arm([&](QMessageBox& box) { box.button(c.save)->click(); });
        else
            question.ExpectNone();
        if (c.ctrlQ)
            press_in_small_window(Frame(), QKeyCombination(Qt::ControlModifier, Qt::Key_Q));
        else if (c.closeButton)
            Frame().windowHandle()->close();
        else
            Frame().OnCommand(ID_APP_EXIT);
        EXPECT_FALSE(Frame().isVisible());
    });

    EXPECT_FALSE(deadline && deadline->Passed()) << "the event loop ran on after Exit";
    EXPECT_EQ(code, 0);
}

void open_check_messages(ProgramWindows& program)
{
    program.PlaceUnfilledMultiTextLabel();
    program.GeneratePage();
    ASSERT_TRUE(program.CheckWindow().isVisible());
}

void open_element_list(ProgramWindows& program)
{
    program.Frame().OnCommand(ID_SHOW_ELEMENT_LIST);
    CSeznamDlg* list = find_element_list_window(*program.Page());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
}

void open_property_dialog(ProgramWindows& program)
{
    CUMLEntityContainer* page = program.Page();
    for (int i = 0; i < page->GetSize(); ++i) {
        if (dynamic_cast<CUMLEntity*>(page->GetAt(i)) != nullptr) {
            page->SelectEntity(page->GetAt(i));
            break;
        }
    }
    program.Frame().OnCommand(ID_OBJECT_PROPERTIES);
    CDiagramPropertyDlg* dialog = CDiagramPropertyDlg::GetShownDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ExitWithAWindowOpen,
    ::testing::Values(OpenWindowAtExit{"CheckMessagesThenNo", open_check_messages, QMessageBox::No},
                      OpenWindowAtExit{"CheckMessagesByTheCloseButtonThenYes", open_check_messages,
                                       QMessageBox::Yes, true},
                      OpenWindowAtExit{"ElementList", open_element_list, QMessageBox::NoButton},
                      OpenWindowAtExit{"PropertyDialog", open_property_dialog, QMessageBox::NoButton},
                      OpenWindowAtExit{"CheckMessagesByCtrlQThenNo", open_check_messages, QMessageBox::No, false,
                                       true},
                      OpenWindowAtExit{"ElementListByCtrlQ", open_element_list, QMessageBox::NoButton, false, true},
                      OpenWindowAtExit{"PropertyDialogByCtrlQ", open_property_dialog, QMessageBox::NoButton, false,
                                       true},
                      OpenWindowAtExit{"AWindowNothingOwns",
                                       [](ProgramWindows& program) { program.ShowUnownedWindow(); },
                                       QMessageBox::NoButton}),
    [](const ::testing::TestParamInfo<OpenWindowAtExit>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ the page's editing keys

struct SmallWindow {
    const char* name;
    std::function<void(ProgramWindows&)> open;
};

void PrintTo(const SmallWindow& w, std::ostream* out)
{
    *out << w.name;
}

class PageKeysInASmallWindow : public ProgramWindows, public ::testing::TestWithParam<SmallWindow> {};

// Keys that edit the page in the main window (undo, the clipboard, delete,
// properties) belong to the small window's controls while it is active: the
// page behind it stays as it is.
TEST_P(PageKeysInASmallWindow, LeaveThePageAsItIs)
{
    ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
    CUMLEntityContainer* page = Page();
    page->SelectEntity(page->GetAt(0));
    GetParam().open(*this);
    // What the keys would act on: a selected element, an undo step (where the
    // window's opening made one).
    ASSERT_GT(page->GetSelectCount(), 0);
    const int elements = page->GetSize();
    const int undoSteps = page->IsUndoPossible();
    CDiagramPropertyDlg* shownDialog = CDiagramPropertyDlg::GetShownDialog();
    const QKeyCombination keys[] = {
        QKeyCombination(Qt::Key_Delete),
        QKeyCombination(Qt::ControlModifier, Qt::Key_X),
        QKeyCombination(Qt::ControlModifier, Qt::Key_Z),
        QKeyCombination(Qt::AltModifier, Qt::Key_Return),
    };
    for (const QKeyCombination key : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        press_in_small_window(Frame(), key);
        EXPECT_EQ(page->GetSize(), elements);
        EXPECT_EQ(page->IsUndoPossible(), undoSteps);
        EXPECT_EQ(CDiagramPropertyDlg::GetShownDialog(), shownDialog);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PageKeysInASmallWindow,
                         ::testing::Values(SmallWindow{"CheckMessages", open_check_messages},
                                           SmallWindow{"ElementList", open_element_list},
                                           SmallWindow{"PropertyDialog", open_property_dialog}),
                         [](const ::testing::TestParamInfo<SmallWindow>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ the keys back to the owner

// The shift key typed on the X server's keyboard, and the window whose
// widget it reached first.
class ShiftTyped : public QObject {
public:
    ShiftTyped() { qApp->installEventFilter(this); }

    // Types it; true once it has reached a widget.
    bool Type()
    {
        xcb_flush(qv_test::qt_connection());
        const qv_test::ShellResult typed = qv_test::run_shell("xdotool key --delay 0 shift");
        EXPECT_EQ(typed.exit_code, 0) << typed.output;
        return qv_test::wait_until([&] { return m_reached; });
    }
    // The window of the widget it reached.
    QWidget* Window() const { return m_window.data(); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!m_reached && event->type() == QEvent::KeyPress && receiver->isWidgetType()
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) {
            m_reached = true;
            m_window = static_cast<QWidget*>(receiver)->window();
        }
        return false;
    }

private:
    bool m_reached = false;
    QPointer<QWidget> m_window;
};

// Whether the window has the keys with no window manager to hand them back:
// the program's active window is it, the X server's keyboard focus is in it
// (waited for), and a key typed on the keyboard reaches it.
::testing::AssertionResult has_the_keys(QWidget& window)
{
    const auto id = static_cast<xcb_window_t>(window.winId());
    const bool has = qv_test::wait_until(
        [&] { return QApplication::activeWindow() == &window && qv_test::input_focus_in(id); });
    ShiftTyped shift;
    const bool typed = shift.Type();
    if (has && typed && shift.Window() == &window)
        return ::testing::AssertionSuccess();
    QWidget* active = QApplication::activeWindow();
    return ::testing::AssertionFailure()
           << window.metaObject()->className() << " has not the keys: the program's active window is "
           << (active != nullptr ? active->metaObject()->className() : "none") << ", the keyboard focus is "
           << (qv_test::input_focus_in(id) ? "in it" : "elsewhere") << ", a key typed reached "
           << (!typed ? "no window" : shift.Window() != nullptr ? shift.Window()->metaObject()->className() : "?");
}

// Holds back, while it lives, Qt's reading of the X server's word that the
// keyboard focus came into the window (Qt would pass it on to a modal window
// over it, as it does for the window system's activation of a window that a
// modal one blocks).
class FocusInHeldBack : public QAbstractNativeEventFilter {
public:
    explicit FocusInHeldBack(QWidget& window) : m_window(static_cast<xcb_window_t>(window.winId()))
    {
        qApp->installNativeEventFilter(this);
    }
    ~FocusInHeldBack() override { qApp->removeNativeEventFilter(this); }
    FocusInHeldBack(const FocusInHeldBack&) = delete;
    FocusInHeldBack& operator=(const FocusInHeldBack&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        return (event->response_type & ~0x80) == XCB_FOCUS_IN
               && reinterpret_cast<const xcb_focus_in_event_t*>(event)->event == m_window;
    }

private:
    xcb_window_t m_window;
};

// The X server's keyboard focus put into the window, as the window system
// activates it, its word to Qt held back; with tellQt, Qt is told of it as
// its focus window through its platform interface (no longer passed on).
// True once the X server has the focus there.
bool window_system_gives_the_keys_to(QWidget& window, bool tellQt)
{
    const FocusInHeldBack held(window);
    xcb_connection_t* c = qv_test::qt_connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(c);
    if (!qv_test::wait_until([&] { return qv_test::input_focus_in(id); }))
        return false;
    // What Qt read meanwhile is handled while held back.
    qv_test::handle_due_events();
    if (tellQt) {
        QWindowSystemInterface::handleWindowActivated(window.windowHandle(), Qt::ActiveWindowFocusReason);
        QWindowSystemInterface::flushWindowSystemEvents();
    }
    return true;
}

// A question or message of the program over the window that has the keys,
// answered by clicking the button once it has the keys itself.
void ask(const std::string& text, qv::MessageButtons buttons, QMessageBox::StandardButton button)
{
    qv_test::ModalAnswer<QMessageBox> answer([button](QMessageBox& box) {
        ASSERT_TRUE(shell_test::ShellProgram::KeysTo(box));
        box.button(button)->click();
    });
    qv::user_messages().show(text, "Quillvane", buttons, qv::MessageIcon::Question);
    EXPECT_EQ(answer.Seen(), 1);
}

struct KeysBackCase {
    const char* name;
    // Closes a window (or a chain of them) opened from the main window,
    // which had the keys.
    std::function<void(ProgramWindows&)> close;
};

void PrintTo(const KeysBackCase& c, std::ostream* out)
{
    *out << c.name;
}

// The property dialog of the selected element, open with the keys.
CDiagramPropertyDlg* property_dialog_with_the_keys(ProgramWindows& program)
{
    open_property_dialog(program);
    CDiagramPropertyDlg* dialog = CDiagramPropertyDlg::GetShownDialog();
    if (dialog == nullptr || !shell_test::ShellProgram::KeysTo(*dialog)) {
        ADD_FAILURE() << "no property dialog with the keys";
        return nullptr;
    }
    return dialog;
}

// Escape typed on the X server's keyboard, into the window with the keys.
void type_escape()
{
    xcb_flush(qv_test::qt_connection());
    const qv_test::ShellResult typed = qv_test::run_shell("xdotool key --delay 0 Escape");
    ASSERT_EQ(typed.exit_code, 0) << typed.output;
}

enum class DialogClose { Ok, Cancel, Escape };

// The property dialog of the selected element, with the keys, closed that way.
void close_property_dialog(ProgramWindows& program, DialogClose close)
{
    CDiagramPropertyDlg* dialog = property_dialog_with_the_keys(program);
    ASSERT_NE(dialog, nullptr);
    switch (close) {
    case DialogClose::Ok: dialog->GetOkButton()->click(); break;
    case DialogClose::Cancel: dialog->GetCancelButton()->click(); break;
    case DialogClose::Escape: ASSERT_NO_FATAL_FAILURE(type_escape()); break;
    }
    ASSERT_TRUE(qv_test::wait_until([&] { return !dialog->isVisible(); })) << "the dialog stayed open";
}

class KeysBackToTheOwner : public ProgramWindows, public ::testing::TestWithParam<KeysBackCase> {};

// No window manager hands the keys back when a window closes, and Qt drops
// the closing window's activation as it hides: the window it was opened
// from has the keys again after each way of closing, the keys typed next
// land in it.
TEST_P(KeysBackToTheOwner, TheWindowItWasOpenedFromHasTheKeys)
{
    ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
    ASSERT_TRUE(CloseSplash());
    ASSERT_TRUE(KeysToTheMainWindow());
    ASSERT_TRUE(has_the_keys(Frame()));
    GetParam().close(*this);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(has_the_keys(Frame()));
}

INSTANTIATE_TEST_SUITE_P(
    Closes, KeysBackToTheOwner,
    ::testing::Values(
        KeysBackCase{"PropertyDialogOk", [](ProgramWindows& p) { close_property_dialog(p, DialogClose::Ok); }},
        KeysBackCase{"PropertyDialogCancel", [](ProgramWindows& p) { close_property_dialog(p, DialogClose::Cancel); }},
        KeysBackCase{"PropertyDialogEscape", [](ProgramWindows& p) { close_property_dialog(p, DialogClose::Escape); }},
        KeysBackCase{"QuestionOverAPropertyDialogThenItsEscape",
                     [](ProgramWindows& p) {
                         CDiagramPropertyDlg* dialog = property_dialog_with_the_keys(p);
                         ASSERT_NE(dialog, nullptr);
                         ask(lang_text(22139), qv::MessageButtons::YesNo, QMessageBox::No);
                         ASSERT_TRUE(has_the_keys(*dialog));
                         type_escape();
                         ASSERT_TRUE(qv_test::wait_until([&] { return !dialog->isVisible(); }));
                     }},
        // Save As over a page that exists, the replace question answered No,
        // the file dialog cancelled: where the window system activated the
        // file dialog only once the question stood over it (its keyboard
        // focus there already when the question closes, so that no word of
        // an activation comes again), Qt never made it its active window (it
        // passes such an activation on to the question) and still names the
        // main window when the question closes, or names none; the file
        // dialog has the keys all the same.
        KeysBackCase{"ReplaceQuestionOverAFileDialogQtNeverActivated",
                     [](ProgramWindows& p) {
                         p.SaveAsOverAnExistingPage(
                             [&](QMessageBox& box, QFileDialog& dialog) {
                                 ASSERT_TRUE(window_system_gives_the_keys_to(dialog, false));
                                 QApplication::setActiveWindow(&p.Frame());
                                 box.button(QMessageBox::No)->click();
                             },
                             [](QFileDialog& dialog) { EXPECT_TRUE(has_the_keys(dialog)); });
                     }},
        KeysBackCase{"ReplaceQuestionOverAFileDialogQtNamesNoActiveWindow",
                     [](ProgramWindows& p) {
                         p.SaveAsOverAnExistingPage(
                             [&](QMessageBox& box, QFileDialog& dialog) {
                                 ASSERT_TRUE(window_system_gives_the_keys_to(dialog, true));
                                 QApplication::setActiveWindow(nullptr);
                                 box.button(QMessageBox::No)->click();
                             },
                             [](QFileDialog& dialog) { EXPECT_TRUE(has_the_keys(dialog)); });
                     }},
        KeysBackCase{"QuestionYes",
                     [](ProgramWindows&) { ask(lang_text(22139), qv::MessageButtons::YesNo, QMessageBox::Yes); }},
        KeysBackCase{"MessageOk",
                     [](ProgramWindows&) { ask(lang_text(22140), qv::MessageButtons::Ok, QMessageBox::Ok); }},
        KeysBackCase{"AboutBoxOk",
                     [](ProgramWindows& p) {
                         qv_test::ModalAnswer<CAboutDlg> about([](CAboutDlg& box) {
                             ASSERT_TRUE(shell_test::ShellProgram::KeysTo(box));
                             box.accept();
                         });
                         p.App().OnAppAbout();
                         EXPECT_EQ(about.Seen(), 1);
                     }}),
    [](const ::testing::TestParamInfo<KeysBackCase>& p) { return std::string(p.param.name); });

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "program_windows_test");
}
