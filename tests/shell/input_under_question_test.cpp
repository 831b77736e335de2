// The user's input and a question that comes unasked meanwhile, in the
// program as main() builds it, with its questions as Qt dialogs on an X
// server of the test's own:
// - the reload question about a changed PLC project waits while a mouse
//   button is held, and is asked once after the release; it waits while
//   another window of the program has the keys (a property dialog, a class
//   member's dialog, the element list), at any typing speed, and is asked
//   once the keys are back on the page (so also while another program has
//   them); on the page itself it waits while the user types, and comes in a
//   pause;
// - it waits while a popup of the program is open (the main window's menu,
//   opened by a key still unread as the change is polled; a combo box's
//   list), and the letters typed go into the popup;
// - a key pressed as a question reaches the screen (a letter, Enter, Alt with
//   its access key, a key held from then) answers nothing; a key pressed once
//   the user has had time to see it answers it. The times compared are the X
//   server's, the map's and the key's own, also when the program maps the
//   question late and reads the key late, and when assistive technology
//   delivers the key again;
// - a question makes no widget of its owner a window of the X server's;
// - a question that opens under the held button (the end's save question
//   after SIGTERM) takes the release: the drag ends where it was, and the
//   mouse moves with no button held after the answer move nothing;
// - no key pressed before a question was shown answers it (the reload
//   question, the end's questions after a signal, the apply question when the
//   selection moves): keys the X server made before it land where they were
//   typed, the repeats of a key held from before (also one that Qt reads
//   apart from its release) and a key queued for the question's window before
//   it showed answer nothing; a key pressed once it is shown answers it;
// - a page switch (Ctrl+Tab) reported just before the reload question shows,
//   typed or sent by no key of the keyboard, leaves the question to its own
//   page: nothing is asked over the page made active but that page's own
//   change, and the first page's change is asked about once it is active
//   again.
// The mouse is delivered through the main window as the window system
// delivers it; the keys come from the X server's keyboard (XTest, through
// xdotool) to the window with its keyboard focus, as the user types them, or
// are sent through the X server where their timing is the case.
// The clocks of the page's file watch and of the record of key presses are
// the test's own; the X server's clock is read (support/x_server_clock.h).

#include "dialog_program.h"
#include "watched_project.h"

#include "shell/command_ids.h"
#include "shell/end_requests.h"

#include "canvas/widgets/diagram_editor.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/lang_strings.h"
#include "foundation/widgets/key_presses.h"
#include "foundation/widgets/question_keys.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "support/loop_deadline.h"
#include "support/file_bytes.h"
#include "support/modal_answer.h"
#include "support/scoped_value.h"
#include "support/shell_command.h"
#include "support/signal_action.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/x_server_clock.h"
#include "support/x_test_main.h"
#include "support/x_window_facts.h"
#include "uml/qt/class_attribute_property_dialog.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "webexport/qt/element_list_dlg.h"
#include "widgets/qt/uml_entity_label_page.h"
#include "widgets/uml_entity_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using shell_test::WatchedProject;

// The button "ButtonON" of the sample page.
constexpr const char* kButtonOn = "QvbI5";

// The mouse on the canvas of the active page, through the main window.
class CanvasMouse {
public:
    explicit CanvasMouse(shell_test::ShellProgram& program) : m_program(program) {}

    // The client point of the canvas at the centre of the element.
    QPoint CentreOf(const CDiagramEntity& element) const
    {
        qv::Rect place = element.GetRect();
        m_program.Editor()->VirtualToScreen(place);
        return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    }
    void Press(QPoint client) { QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(client)); }
    void Move(QPoint client) { QTest::mouseMove(Window(), InWindow(client)); }
    void Release(QPoint client) { QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(client)); }
    void Click(QPoint client) { QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(client)); }
    void DoubleClick(QPoint client) { QTest::mouseDClick(Window(), Qt::LeftButton, {}, InWindow(client)); }

private:
    QWindow* Window() const { return m_program.Frame().windowHandle(); }
    QPoint InWindow(QPoint client) const
    {
        return m_program.Editor()->viewport()->mapTo(&m_program.Frame(), client);
    }

    shell_test::ShellProgram& m_program;
};

// The left sides and tops of an element.
qv::Point top_left(const CDiagramEntity& element)
{
    const qv::Rect place = element.GetRect();
    return {place.left, place.top};
}

// ------------------------------------------------------------------ the reload question

class ReloadDuringADrag : public ::testing::Test, public shell_test::ShellProgram {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        ASSERT_TRUE(KeysToTheMainWindow());
        Frame().GetActiveDocument()->SetTickSource(shell_test::watch_clock);
    }
    void TearDown() override
    {
        if (Frame().GetActiveDocument() != nullptr)
            Frame().GetActiveDocument()->SetTickSource(nullptr);
    }

    std::size_t Questions() const
    {
        std::size_t asked = 0;
        for (const qv::ShownMessage& shown : messages.shown)
            asked += shown.text == lang_text(CMainFrame::kReloadQuestion) ? 1 : 0;
        return asked;
    }

    CanvasMouse mouse{*this};
    WatchedProject project{*this};
};

TEST_F(ReloadDuringADrag, TheQuestionWaitsUntilTheButtonIsReleased)
{
    CUMLEntity* button = Page()->FindEntityByName(kButtonOn);
    ASSERT_NE(button, nullptr);
    const qv::Point before = top_left(*button);
    const QPoint from = mouse.CentreOf(*button);
    const QPoint to = from + QPoint(30, 20);

    mouse.Press(from);
    ASSERT_EQ(Editor()->GetInteractMode(), CDiagramEditor::ModeMoving) << "the press reached the canvas";
    mouse.Move(to);
    project.TouchDeviceFile();
    project.TickSeveralTimes();
    EXPECT_EQ(Questions(), 0u) << "asked while the button is held";

    mouse.Release(to);
    EXPECT_EQ(top_left(*button), (qv::Point{before.x + 30, before.y + 20})) << "the drag went on to its release";
    project.TickSeveralTimes();
    EXPECT_EQ(Questions(), 1u) << "asked once after the release";
}

// ------------------------------------------------------------------ the end's question

// SIGTERM ends the test program unless the program under test handles it.
class DragUnderTheEndsQuestion : public ::testing::Test, public shell_test::DialogProgram {
protected:
    qv_test::ScopedSetting<struct sigaction> m_term = qv_test::scoped_signal_handler(SIGTERM, SIG_DFL);
    CanvasMouse mouse{*this};
};

TEST_F(DragUnderTheEndsQuestion, TheReleaseOnTheQuestionEndsTheDrag)
{
    std::optional<qv_test::LoopDeadline> deadline;
    const int code = RunProgram({QString::fromStdString(CopyOfSample())}, [&] {
        deadline.emplace();
        Frame().activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &Frame(); }));
        CUMLEntity* button = Page()->FindEntityByName(kButtonOn);
        ASSERT_NE(button, nullptr);
        const qv::Point before = top_left(*button);
        const QPoint from = mouse.CentreOf(*button);
        const QPoint to = from + QPoint(30, 20);

        // A first drag, released on the canvas, modifies the page.
        mouse.Press(from);
        mouse.Move(to);
        mouse.Release(to);
        ASSERT_TRUE(Page()->IsModified());
        // The second is under way when the end's question opens.
        mouse.Press(to);
        ASSERT_EQ(Editor()->GetInteractMode(), CDiagramEditor::ModeMoving);
        mouse.Move(to + QPoint(40, 0));
        const qv::Point dragged = top_left(*button);
        ASSERT_EQ(dragged, (qv::Point{before.x + 70, before.y + 20}));
        {
            qv_test::ModalAnswer<QMessageBox> question([&](QMessageBox& box) {
                EXPECT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &box; }));
                QPushButton* cancel = static_cast<QPushButton*>(box.button(QMessageBox::Cancel));
                ASSERT_NE(cancel, nullptr);
                // The user lets the button go over the question.
                QTest::mouseRelease(box.windowHandle(), Qt::LeftButton, {},
                                    cancel->mapTo(&box, cancel->rect().center()));
                EXPECT_EQ(Editor()->GetInteractMode(), CDiagramEditor::ModeNone) << "the question ended the drag";
                cancel->click();
            });
            ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
            ASSERT_TRUE(qv_test::wait_until([&] { return question.Seen() == 1 && qv_test::open_modal_widget() == nullptr; }));
        }
        ASSERT_TRUE(Frame().isVisible()) << "Cancel keeps the program running";
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &Frame(); }));
        EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);

        // The mouse moves on with no button held: the button stays where the drag left it.
        mouse.Move(to + QPoint(120, 60));
        mouse.Move(to + QPoint(160, 90));
        EXPECT_EQ(top_left(*button), dragged);
        EXPECT_EQ(Editor()->GetInteractMode(), CDiagramEditor::ModeNone);

        qv_test::ModalAnswer<QMessageBox> save([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
        Frame().OnCommand(ID_APP_EXIT);
        EXPECT_EQ(save.Seen(), 1);
    });
    EXPECT_FALSE(deadline && deadline->Passed()) << "the program ran on after Exit";
    EXPECT_EQ(code, 0);
}

// ------------------------------------------------------------------ keys and questions

// The label "Teplota vody" of the sample page.
constexpr const char* kLabel = "QvbI1";
const QString kLabelText = QStringLiteral("Teplota vody");

// Keys pressed on the X server's keyboard, by xdotool's names ("y",
// "Escape", "space"): they go to the window with the server's keyboard
// focus. When this returns the server has made their events; the program
// handles them when it next reads its events.
void press_keys(const std::string& keys)
{
    const qv_test::ShellResult pressed = qv_test::run_shell("xdotool key --delay 0 " + keys);
    ASSERT_EQ(pressed.exit_code, 0) << pressed.output;
}

// A key held down on the X server's keyboard, which the server repeats until
// it is let go; let go at the latest when the scope ends.
class HeldKey {
public:
    explicit HeldKey(std::string key) : m_key(std::move(key))
    {
        const qv_test::ShellResult down = qv_test::run_shell("xdotool keydown " + m_key);
        EXPECT_EQ(down.exit_code, 0) << down.output;
    }
    ~HeldKey() { Release(); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

    void Release()
    {
        if (std::exchange(m_held, false))
            qv_test::run_shell("xdotool keyup " + m_key);
    }

private:
    std::string m_key;
    bool m_held = true;
};

// Whether the question is open and no key has answered it: none of its
// buttons clicked, or on its way to be (a button that a key clicks is shown
// pressed a moment first).
bool unanswered(QMessageBox& box)
{
    const QList<QAbstractButton*> buttons = box.buttons();
    return box.isVisible() && box.clickedButton() == nullptr
           && std::none_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) { return b->isDown(); });
}

// A key event of the key with that code, at that time on the X server's
// clock, sent to the window through the X server as the server makes them:
// each is read on its own.
void send_key(QWidget& window, std::uint8_t type, quint32 code, quint64 time, std::uint16_t state = 0)
{
    xcb_connection_t* connection = qv_test::qt_connection();
    ASSERT_NE(connection, nullptr);
    xcb_key_press_event_t key;
    std::memset(&key, 0, sizeof key);
    key.response_type = type;
    key.detail = static_cast<xcb_keycode_t>(code);
    key.time = static_cast<xcb_timestamp_t>(time);
    key.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    key.event = static_cast<xcb_window_t>(window.windowHandle()->winId());
    key.state = state;
    key.same_screen = 1;
    const std::uint32_t mask = type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
    xcb_send_event(connection, 0, key.event, mask, reinterpret_cast<const char*>(&key));
    xcb_flush(connection);
}

// The key with the symbol on the X server's keyboard; 0 for none.
xcb_keycode_t keycode_of(xcb_keysym_t symbol)
{
    xcb_connection_t* connection = qv_test::qt_connection();
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    if (map == nullptr)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
    const int perKey = map->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int i = 0; i < count * perKey && found == 0; ++i) {
        if (symbols[i] == symbol)
            found = static_cast<xcb_keycode_t>(setup->min_keycode + i / perKey);
    }
    std::free(map);
    return found;
}

// Key symbols of the X server's keyboard.
constexpr xcb_keysym_t kSymY = 0x79;
constexpr xcb_keysym_t kSymN = 0x6e;
constexpr xcb_keysym_t kSymReturn = 0xff0d;
constexpr std::uint16_t kAltState = XCB_MOD_MASK_1;

// The key events that reach a window, counted while the scope lasts: the
// presses, the repeats among them, the releases; and the scan code and time
// of the last press and release.
class KeysReaching : public QObject {
public:
    explicit KeysReaching(QObject& window) { window.installEventFilter(this); }
    int presses = 0;
    int repeats = 0;
    int releases = 0;
    quint32 scanCode = 0;
    quint64 releasedAt = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (type == QEvent::KeyRelease) {
            ++releases;
            releasedAt = key.timestamp();
            return false;
        }
        ++presses;
        repeats += key.isAutoRepeat() ? 1 : 0;
        scanCode = key.nativeScanCode();
        return false;
    }
};

// Posts a key press to the window of each message box as the box is shown,
// before it is on the screen: a key event queued for the question before it
// was shown.
class KeyForTheNextBox : public QObject {
public:
    explicit KeyForTheNextBox(Qt::Key key) : m_key(key) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() == QEvent::Show && box != nullptr && box->windowHandle() != nullptr)
            QCoreApplication::postEvent(box->windowHandle(), new QKeyEvent(QEvent::KeyPress, m_key, Qt::NoModifier));
        return false;
    }

private:
    Qt::Key m_key;
};

// The program on a copy of the sample page, its questions Qt's message boxes,
// the clock of the record of key presses the test's own.
class KeysAndQuestions : public shell_test::DialogProgram {
protected:
    void Open(const std::string& page = {})
    {
        ASSERT_TRUE(Start({QString::fromStdString(page.empty() ? CopyOfSample() : page)}));
        ASSERT_TRUE(CloseSplash());
        Frame().GetActiveDocument()->SetTickSource(shell_test::watch_clock);
        ASSERT_TRUE(KeysToTheMainWindow());
    }
    // The label's property dialog, opened by a double click, active, with
    // the keys at the end of its text.
    void OpenTheLabelsDialog()
    {
        CUMLEntity* label = Page()->FindEntityByName(kLabel);
        ASSERT_NE(label, nullptr);
        mouse.DoubleClick(mouse.CentreOf(*label));
        dialog = CDiagramPropertyDlg::GetShownDialog();
        ASSERT_NE(dialog, nullptr);
        auto* page = dialog->findChild<CUMLEntityLabelPage*>();
        ASSERT_NE(page, nullptr);
        field = page->TextEdit();
        ASSERT_EQ(field->text(), kLabelText);
        dialog->activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; }));
        field->setFocus();
        field->end(false);
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::focusWidget() == field; }));
    }

    // The key typed into the field has landed there.
    bool Landed(const QString& text) const
    {
        return qv_test::wait_until([&] { return field->text() == text; });
    }

    // Answers the next message box by the key, pressed on the keyboard once
    // the box is the active window and the user has had time to see it;
    // notes the button the key pressed, and before the key, what before does.
    qv_test::ModalAnswer<QMessageBox> AnswerByKey(const std::string& key, std::function<void(QMessageBox&)> before = {})
    {
        return qv_test::ModalAnswer<QMessageBox>([this, key, before](QMessageBox& box) {
            QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                             [this, &box](QAbstractButton* button) { clicked = box.standardButton(button); });
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &box; }));
            if (before)
                before(box);
            SeenLongEnough(box);
            press_keys(key);
        });
    }

    // When the question reached the screen, on the X server's clock.
    std::uint32_t ShownAt(QMessageBox& box)
    {
        EXPECT_TRUE(qv_test::wait_until([&] { return qv::question_shown_at(box).has_value(); }));
        return static_cast<std::uint32_t>(qv::question_shown_at(box).value_or(std::chrono::milliseconds(0)).count());
    }
    // Waits until the user has had time to see the question: a key pressed
    // from now on answers it.
    void SeenLongEnough(QMessageBox& box)
    {
        const std::uint32_t shown = ShownAt(box);
        ASSERT_TRUE(serverClock.WaitFor(shown + static_cast<std::uint32_t>(qv::kReactionTime.count())));
    }
    // The key pressed and let go at that time of the X server's clock (once
    // the clock has reached it: a time to come would hold up Qt's requests),
    // sent to the window through the server; returns once its release has
    // reached the window.
    void PressAt(QWidget& window, xcb_keysym_t symbol, std::uint16_t state, std::uint32_t time)
    {
        const xcb_keycode_t code = keycode_of(symbol);
        ASSERT_NE(code, 0);
        ASSERT_TRUE(serverClock.WaitFor(time));
        const KeysReaching onTheWindow(*window.windowHandle());
        send_key(window, XCB_KEY_PRESS, code, time, state);
        send_key(window, XCB_KEY_RELEASE, code, time, state);
        ASSERT_TRUE(qv_test::wait_until([&] { return onTheWindow.releases >= 1 || !window.isVisible(); }));
    }

    // The reload question once it is active: a key pressed as it reached the
    // screen (the user's next key, aimed at the page) answers nothing;
    // Escape, pressed once the user has seen it, answers No.
    void AnswerNoAfterAKeyTooSoon(QMessageBox& box)
    {
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &box; }));
        QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                         [this, &box](QAbstractButton* button) { clicked = box.standardButton(button); });
        PressAt(box, kSymY, 0, ShownAt(box));
        ASSERT_TRUE(unanswered(box)) << "y, pressed as the question showed, answered it";
        SeenLongEnough(box);
        press_keys("Escape");
    }


    CanvasMouse mouse{*this};
    WatchedProject project{*this};
    qv_test::XServerClock serverClock;
    std::chrono::milliseconds keyTime{100000};
    const qv_test::ScopedSetting<qv::KeyClock> keyClock{qv::key_clock, qv::set_key_clock,
                                                         qv::KeyClock([this] { return keyTime; })};
    CDiagramPropertyDlg* dialog = nullptr;
    QLineEdit* field = nullptr;
    QMessageBox::StandardButton clicked = QMessageBox::NoButton;
};

// Where the user types while the project changes, and what a key does there.
enum class Place {
    PropertyField, // letters into the label's text, in its property dialog
    MemberDialog,  // letters into the name of a new attribute, in the dialog over the class's dialog
    ElementList,   // Down in the element list
    Canvas,        // Right on the page's canvas: the selected label moves
};

struct TypingCase {
    const char* name;
    Place place;
    std::chrono::milliseconds gap; // between two keys
};

void PrintTo(const TypingCase& c, std::ostream* out)
{
    *out << c.name;
}

// The class page, its PLC project the sample's.
std::string class_page_with_project(shell_test::ShellProgram& program)
{
    program.CopySampleFolders();
    std::string page = qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb");
    const std::string noProject = ",10001,0,1,,10,";
    const std::size_t at = page.find(noProject);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        page.replace(at, noProject.size(), ",10001,0,1,../plant/plant.prj,10,");
    return program.Files().write("pages/classes.qvb", page);
}

class ReloadWhileTyping : public ::testing::TestWithParam<TypingCase>, public KeysAndQuestions {
protected:
    static constexpr int kKeys = 8;
    // How often timer 9 ticks between two keys, on the clock of the key presses.
    static constexpr std::chrono::milliseconds kTickEvery{350};

    // Types the key kKeys times, one every gap; the project changes before
    // the second key and before the sixth. Timer 9 ticks as each key has
    // landed (landed(i) says when the i-th has) and every kTickEvery between.
    // On the page a change is asked about when it comes (changed() then).
    void Type(const std::function<std::string(int)>& key, const std::function<bool(int)>& landed,
              const std::function<void()>& changed)
    {
        const std::chrono::milliseconds gap = GetParam().gap;
        for (int i = 1; i <= kKeys; ++i) {
            if (i == 2 || i == 6) {
                project.TouchDeviceFile();
                changed();
            }
            const std::chrono::milliseconds pressedAt = keyTime + gap;
            while (keyTime + kTickEvery < pressedAt) {
                keyTime += kTickEvery;
                project.Tick();
            }
            keyTime = pressedAt;
            press_keys(key(i));
            ASSERT_TRUE(landed(i)) << "key " << i << " did not land where it was typed";
            project.Tick();
        }
    }

    // The questions answered: each a key pressed as it showed that answers
    // nothing, then Escape.
    int asked = 0;
    std::optional<qv_test::ModalAnswer<QMessageBox>> question;
    void ExpectAQuestion()
    {
        if (question && question->Seen() == 0)
            return; // the one armed asks about both changes
        question.emplace([this](QMessageBox& box) {
            ++asked;
            AnswerNoAfterAKeyTooSoon(box);
        });
    }
    // Ticks once the user has paused on the page: a change not asked about yet is.
    void PauseOnThePage()
    {
        keyTime += qv::kTypingPause;
        project.TickSeveralTimes();
        question.reset();
    }
};

TEST_P(ReloadWhileTyping, EveryKeyLandsWhereItWasTypedAndOnlyAKeyPressedOnTheQuestionAnswersIt)
{
    const TypingCase& c = GetParam();
    const std::string letters = "abcdefgh";
    const auto letter = [&](int i) { return std::string(1, letters[static_cast<std::size_t>(i - 1)]); };
    const auto typed = [&](const QString& before, int i) {
        return before + QString::fromStdString(letters.substr(0, static_cast<std::size_t>(i)));
    };
    // While another window has the keys, no question comes: the program's
    // own guard fails a dialog that nobody waits for.
    const auto elsewhere = [] {};
    int changesAsked = 1;
    switch (c.place) {
    case Place::PropertyField: {
        Open();
        OpenTheLabelsDialog();
        const KeysReaching inTheDialog(*dialog->windowHandle());
        Type(letter, [&](int i) { return Landed(typed(kLabelText, i)) && inTheDialog.presses == i; }, elsewhere);
        dialog->GetOkButton()->click();
        const auto* label = dynamic_cast<const CUMLEntityLabel*>(Page()->FindEntityByName(kLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(QString::fromStdString(label->GetText()), typed(kLabelText, kKeys));
        break;
    }
    case Place::MemberDialog: {
        Open(class_page_with_project(*this));
        auto* classDialog = OpenByDoubleClick<CUMLClassPropertyDialog>("Motor");
        ASSERT_NE(classDialog, nullptr);
        classDialog->activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == classDialog; }));
        qv_test::ModalAnswer<CClassAttributePropertyDialog> member([&](CClassAttributePropertyDialog& attribute) {
            attribute.activateWindow();
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &attribute; }));
            QLineEdit* name = attribute.NameEdit();
            name->setFocus();
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::focusWidget() == name; }));
            Type(letter, [&](int i) { return qv_test::wait_until([&] { return name->text() == typed({}, i); }); },
                 elsewhere);
            attribute.TypeEdit()->setText(QStringLiteral("int"));
            attribute.accept();
        });
        QTest::mouseClick(classDialog->Button(163), Qt::LeftButton);
        ASSERT_EQ(member.Seen(), 1);
        // Back in the class's dialog, the keys are still not on the page.
        classDialog->activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == classDialog; }));
        keyTime += qv::kTypingPause;
        project.TickSeveralTimes();
        classDialog->GetOkButton()->click();
        break;
    }
    case Place::ElementList: {
        Open();
        Frame().OnCommand(ID_SHOW_ELEMENT_LIST);
        CSeznamDlg* list = find_element_list_window(*Page());
        ASSERT_NE(list, nullptr);
        QWidget* window = list->window();
        window->activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == window; }));
        const KeysReaching inTheList(*window->windowHandle());
        Type([](int) { return std::string("Down"); },
             [&](int i) { return qv_test::wait_until([&] { return inTheList.presses == i; }); }, elsewhere);
        window->close();
        break;
    }
    case Place::Canvas: {
        Open();
        CUMLEntity* label = Page()->FindEntityByName(kLabel);
        ASSERT_NE(label, nullptr);
        mouse.Click(mouse.CentreOf(*label));
        ASSERT_TRUE(qv_test::wait_until([&] { return label->IsSelected() && Frame().isAncestorOf(QApplication::focusWidget()); }));
        int left = top_left(*label).x;
        // Each change comes in a pause long enough; typed faster, both in the one after the typing.
        changesAsked = c.gap >= qv::kTypingPause ? 2 : 1;
        Type([](int) { return std::string("Right"); },
             [&](int) {
                 const bool moved = qv_test::wait_until([&] { return top_left(*label).x > left; });
                 left = top_left(*label).x;
                 return moved;
             },
             [this] { ExpectAQuestion(); });
        break;
    }
    }
    ASSERT_TRUE(KeysToTheMainWindow());
    if (asked < changesAsked)
        ExpectAQuestion();
    PauseOnThePage();
    EXPECT_EQ(asked, changesAsked);
    EXPECT_EQ(clicked, QMessageBox::No);
}

INSTANTIATE_TEST_SUITE_P(
    Rhythms, ReloadWhileTyping,
    ::testing::Values(TypingCase{"PropertyField100ms", Place::PropertyField, std::chrono::milliseconds(100)},
                      TypingCase{"PropertyField1400ms", Place::PropertyField, std::chrono::milliseconds(1400)},
                      TypingCase{"PropertyField5s", Place::PropertyField, std::chrono::milliseconds(5000)},
                      TypingCase{"MemberDialog100ms", Place::MemberDialog, std::chrono::milliseconds(100)},
                      TypingCase{"MemberDialog1400ms", Place::MemberDialog, std::chrono::milliseconds(1400)},
                      TypingCase{"MemberDialog5s", Place::MemberDialog, std::chrono::milliseconds(5000)},
                      TypingCase{"ElementList100ms", Place::ElementList, std::chrono::milliseconds(100)},
                      TypingCase{"ElementList1400ms", Place::ElementList, std::chrono::milliseconds(1400)},
                      TypingCase{"ElementList5s", Place::ElementList, std::chrono::milliseconds(5000)},
                      TypingCase{"Canvas100ms", Place::Canvas, std::chrono::milliseconds(100)},
                      TypingCase{"Canvas1400ms", Place::Canvas, std::chrono::milliseconds(1400)},
                      TypingCase{"Canvas5s", Place::Canvas, std::chrono::milliseconds(5000)}),
    [](const ::testing::TestParamInfo<TypingCase>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ keys as the question shows

// The reload question on the page, the keys on the page's canvas.
class KeysOnTheQuestion : public ::testing::Test, public KeysAndQuestions {
protected:
    void SetUp() override { Open(); }

    // Brings the reload question about; act runs once it is active, and notes
    // the button that answers it.
    void AskToReload(const std::function<void(QMessageBox&)>& act)
    {
        qv_test::ModalAnswer<QMessageBox> question([&](QMessageBox& box) {
            QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                             [this, &box](QAbstractButton* button) { clicked = box.standardButton(button); });
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &box; }));
            act(box);
        });
        keyTime += qv::kTypingPause;
        project.TouchDeviceFile();
        project.TickSeveralTimes();
        EXPECT_EQ(question.Seen(), 1);
    }
};

// While another program has the keys, the user is not looking: the change
// waits for the keys to come back to the page.
TEST_F(KeysOnTheQuestion, WhileAnotherProgramHasTheKeysTheQuestionWaits)
{
    xcb_connection_t* connection = qv_test::qt_connection();
    ASSERT_NE(connection, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The X server's keyboard focus moved, as a window manager moves it.
    const auto focus = [](xcb_window_t window) {
        const qv_test::ShellResult moved = qv_test::run_shell("xdotool windowfocus --sync " + std::to_string(window));
        EXPECT_EQ(moved.exit_code, 0) << moved.output;
    };
    focus(root);
    ASSERT_TRUE(qv_test::wait_until([] { return QApplication::activeWindow() == nullptr; }));
    keyTime += qv::kTypingPause;
    project.TouchDeviceFile();
    // No question: the program's own guard fails a dialog that nobody waits for.
    project.TickSeveralTimes();

    focus(static_cast<xcb_window_t>(Frame().windowHandle()->winId()));
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &Frame(); }));
    qv_test::ModalAnswer<QMessageBox> question([this](QMessageBox& box) { AnswerNoAfterAKeyTooSoon(box); });
    project.TickSeveralTimes();
    EXPECT_EQ(question.Seen(), 1);
    EXPECT_EQ(clicked, QMessageBox::No);
}

struct TooSoonCase {
    const char* name;
    // Pressed that long after the question reached the screen.
    xcb_keysym_t key;
    std::uint16_t state;
    std::chrono::milliseconds after;
    const char* answerKey;
    QMessageBox::StandardButton answer;
};

void PrintTo(const TooSoonCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeysAsTheQuestionShows : public KeysOnTheQuestion, public ::testing::WithParamInterface<TooSoonCase> {};

TEST_P(KeysAsTheQuestionShows, AnswerNothingAndAKeyPressedLaterAnswersIt)
{
    const TooSoonCase& c = GetParam();
    AskToReload([&](QMessageBox& box) {
        PressAt(box, c.key, c.state, ShownAt(box) + static_cast<std::uint32_t>(c.after.count()));
        ASSERT_TRUE(unanswered(box)) << c.name << ", pressed as the question showed, answered it";
        SeenLongEnough(box);
        press_keys(c.answerKey);
    });
    EXPECT_EQ(clicked, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysAsTheQuestionShows,
    ::testing::Values(TooSoonCase{"YAtTheMap", kSymY, 0, std::chrono::milliseconds(0), "Escape", QMessageBox::No},
                      // A plain letter is typing, however late: it answers nothing.
                      TooSoonCase{"YAfterTheGuard", kSymY, 0, qv::kReactionTime + std::chrono::milliseconds(100),
                                  "alt+y", QMessageBox::Yes},
                      TooSoonCase{"EnterAt150ms", kSymReturn, 0, std::chrono::milliseconds(150), "alt+n", QMessageBox::No},
                      // No's access key: its offer to the shortcuts is dropped too.
                      TooSoonCase{"AltNAt299ms", kSymN, kAltState, qv::kReactionTime - std::chrono::milliseconds(1),
                                  "alt+y", QMessageBox::Yes}),
    [](const ::testing::TestParamInfo<TooSoonCase>& p) { return std::string(p.param.name); });

// Pressed as the question reached the screen and held: neither the press
// nor its repeats, which the X server makes as a release and a press at one
// time, answer it.
TEST_F(KeysOnTheQuestion, AKeyHeldFromTheShowAnswersNothing)
{
    AskToReload([&](QMessageBox& box) {
        const KeysReaching onTheQuestion(*box.windowHandle());
        const std::uint32_t shown = ShownAt(box);
        const xcb_keycode_t y = keycode_of(kSymY);
        send_key(box, XCB_KEY_PRESS, y, shown);
        std::uint32_t at = shown + static_cast<std::uint32_t>(qv::kReactionTime.count());
        for (int repeat = 0; repeat < 3; ++repeat, at += 40) {
            ASSERT_TRUE(serverClock.WaitFor(at));
            send_key(box, XCB_KEY_RELEASE, y, at);
            send_key(box, XCB_KEY_PRESS, y, at);
        }
        ASSERT_TRUE(qv_test::wait_until([&] { return onTheQuestion.presses == 4 || !box.isVisible(); }));
        ASSERT_TRUE(unanswered(box)) << "the held key answered the question";
        send_key(box, XCB_KEY_RELEASE, y, at);
        press_keys("Escape");
    });
    EXPECT_EQ(clicked, QMessageBox::No);
}

// The X server repeats a held key as a release and a press at one time; Qt
// marks the press a repeat only when it reads both together. Read apart, the
// press is still a repeat.
TEST_F(KeysOnTheQuestion, APressAtTheTimeOfItsReleaseIsARepeat)
{
    AskToReload([&](QMessageBox& box) {
        const KeysReaching onTheQuestion(*box.windowHandle());
        const std::uint32_t shown = ShownAt(box);
        const xcb_keycode_t y = keycode_of(kSymY);
        // Pressed too soon to answer, let go once the user has seen the question.
        send_key(box, XCB_KEY_PRESS, y, shown);
        const std::uint32_t at = shown + static_cast<std::uint32_t>(qv::kReactionTime.count()) + 100;
        ASSERT_TRUE(serverClock.WaitFor(at));
        send_key(box, XCB_KEY_RELEASE, y, at);
        ASSERT_TRUE(qv_test::wait_until([&] { return onTheQuestion.releases == 1; }));
        send_key(box, XCB_KEY_PRESS, y, at);
        ASSERT_TRUE(qv_test::wait_until([&] { return onTheQuestion.presses == 2; }));
        EXPECT_FALSE(onTheQuestion.repeats > 0) << "read apart, yet Qt marked the press a repeat";
        ASSERT_TRUE(unanswered(box)) << "the repeat answered the question";
        send_key(box, XCB_KEY_RELEASE, y, at);
        press_keys("Escape");
    });
    EXPECT_EQ(clicked, QMessageBox::No);
}

// Where a popup of the program is open as the project changes.
enum class Popup {
    MainMenu,  // the main window's first menu, opened by its access key still queued as the change is polled
    ComboList, // a combo box's list in the label's property dialog
};

class PopupOpen : public KeysOnTheQuestion, public ::testing::WithParamInterface<Popup> {};

// A popup has the keys though its window stays the active one: while it is
// open the reload question waits and the letters typed go into the popup.
// Once it is closed and the keys are back on the page, the question comes.
TEST_P(PopupOpen, TheQuestionWaitsUntilItCloses)
{
    keyTime += qv::kTypingPause;
    project.TouchDeviceFile();
    switch (GetParam()) {
    case Popup::MainMenu: {
        const QList<QAction*> menus = Frame().menuBar()->actions();
        ASSERT_FALSE(menus.isEmpty());
        const QKeySequence accessKey = QKeySequence::mnemonic(menus.first()->text());
        ASSERT_FALSE(accessKey.isEmpty());
        const QString letter = QString(QChar(accessKey[0].key())).toLower();
        press_keys("alt+" + letter.toStdString());
        // Read by the program only as the question is about to show.
        project.TickSeveralTimes();
        break;
    }
    case Popup::ComboList: {
        OpenTheLabelsDialog();
        // The first tab with a combo box shown.
        auto* tabs = dialog->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        QComboBox* combo = nullptr;
        for (int i = 0; i < tabs->count() && combo == nullptr; ++i) {
            combo = tabs->widget(i)->findChild<QComboBox*>();
            tabs->setCurrentIndex(i);
        }
        ASSERT_NE(combo, nullptr) << "no combo box in the label's dialog";
        ASSERT_TRUE(qv_test::wait_until([&] { return combo->isVisible(); }));
        combo->setFocus();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::focusWidget() == combo; }));
        press_keys("alt+Down");
        break;
    }
    }
    ASSERT_TRUE(qv_test::wait_until([] { return QApplication::activePopupWidget() != nullptr; }))
        << "the popup did not open";
    QWidget* popup = QApplication::activePopupWidget();
    // Where a popup's keys go.
    const KeysReaching inThePopup(popup->focusWidget() != nullptr ? *popup->focusWidget() : *popup);
    press_keys("y b w");
    ASSERT_TRUE(qv_test::wait_until([&] { return inThePopup.presses == 3; })) << "the letters did not reach the popup";
    keyTime += qv::kTypingPause;
    project.TickSeveralTimes(); // no question: none is awaited
    ASSERT_EQ(QApplication::activePopupWidget(), popup);

    press_keys("Escape");
    ASSERT_TRUE(qv_test::wait_until([] { return QApplication::activePopupWidget() == nullptr; }));
    if (dialog != nullptr)
        dialog->GetOkButton()->click();
    ASSERT_TRUE(KeysToTheMainWindow());
    qv_test::ModalAnswer<QMessageBox> question([this](QMessageBox& box) { AnswerNoAfterAKeyTooSoon(box); });
    keyTime += qv::kTypingPause;
    project.TickSeveralTimes();
    EXPECT_EQ(question.Seen(), 1);
    EXPECT_EQ(clicked, QMessageBox::No);
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupOpen, ::testing::Values(Popup::MainMenu, Popup::ComboList),
                         [](const ::testing::TestParamInfo<Popup>& p) {
                             return std::string(p.param == Popup::MainMenu ? "MainMenu" : "ComboList");
                         });

// Holds the program's event loop as each message box is shown, before its
// window is mapped, for as long as the user needs to see a question: as a
// busy machine does.
class HoldBeforeTheMap : public QObject {
public:
    explicit HoldBeforeTheMap(qv_test::XServerClock& clock) : m_clock(clock) { qApp->installEventFilter(this); }
    // When the show was handled, on the X server's clock.
    std::optional<std::uint32_t> shownAt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || qobject_cast<QMessageBox*>(watched) == nullptr)
            return false;
        shownAt = m_clock.Now();
        EXPECT_TRUE(shownAt && m_clock.HoldFor(*shownAt + static_cast<std::uint32_t>(qv::kReactionTime.count())));
        return false;
    }

private:
    qv_test::XServerClock& m_clock;
};

// A busy machine: the program is held as the question shows, before its
// window is mapped, and again before it reads a key pressed 100 ms after the
// map. The time the user has to see the question counts from the map, and
// the key's own time is the one compared: the key answers nothing, though
// the program handles it long after the show.
TEST_F(KeysOnTheQuestion, OnABusyMachineTheTimesAreTheWindowSystems)
{
    const HoldBeforeTheMap hold(serverClock);
    AskToReload([&](QMessageBox& box) {
        ASSERT_TRUE(hold.shownAt);
        const std::uint32_t mapped = ShownAt(box);
        const auto sinceShow = static_cast<std::int32_t>(mapped - *hold.shownAt);
        ASSERT_GE(sinceShow, qv::kReactionTime.count()) << "mapped before the hold ended";
        const std::uint32_t pressed = mapped + 100;
        const xcb_keycode_t n = keycode_of(kSymN);
        ASSERT_TRUE(serverClock.WaitFor(pressed));
        const KeysReaching onTheQuestion(*box.windowHandle());
        send_key(box, XCB_KEY_PRESS, n, pressed);
        send_key(box, XCB_KEY_RELEASE, n, pressed);
        // Read 400 ms later, on every clock.
        ASSERT_TRUE(serverClock.HoldFor(pressed + 400));
        keyTime += std::chrono::milliseconds(400);
        ASSERT_TRUE(qv_test::wait_until([&] { return onTheQuestion.releases >= 1 || !box.isVisible(); }));
        ASSERT_TRUE(unanswered(box)) << "n, pressed 100 ms after the map, answered the question";
        SeenLongEnough(box);
        press_keys("Return");
    });
    EXPECT_EQ(clicked, QMessageBox::Yes);
}

// Assistive technology as the accessibility bridge works: it holds each key
// press and release the window system delivers and delivers a copy again
// (no longer spontaneous, with the scan code, and with the press's time, or
// without one) once it is done with it.
class KeysSentAgain : public QObject {
public:
    explicit KeysSentAgain(bool keepTime) : m_keepTime(keepTime) { qApp->installEventFilter(this); }
    ~KeysSentAgain() override { qDeleteAll(m_held); }
    KeysSentAgain(const KeysSentAgain&) = delete;
    KeysSentAgain& operator=(const KeysSentAgain&) = delete;

    int Held() const { return static_cast<int>(m_held.size()); }
    // Delivers the keys held, in order.
    void SendAgain()
    {
        const QList<QKeyEvent*> held = std::exchange(m_held, {});
        for (QKeyEvent* key : held) {
            if (m_target != nullptr)
                QCoreApplication::sendEvent(m_target, key);
            delete key;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (!event->spontaneous() || !watched->isWindowType() || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        auto* copy = new QKeyEvent(type, key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                                   key.nativeModifiers(), key.text(), key.isAutoRepeat());
        if (m_keepTime)
            copy->setTimestamp(key.timestamp());
        m_held.append(copy);
        m_target = watched;
        return true;
    }

private:
    const bool m_keepTime;
    QList<QKeyEvent*> m_held;
    QPointer<QObject> m_target;
};

class KeysFromAssistiveTechnology : public KeysOnTheQuestion, public ::testing::WithParamInterface<bool> {};

// A key delivered again answers the question as the window system's key
// does: not when pressed 110 ms or 225 ms after the question reached the
// screen (a letter, Alt with No's access key), once the user has seen it.
// Delivered again on the page, keys count as typing there: the question
// waits for a pause.
TEST_P(KeysFromAssistiveTechnology, AnswerOnlyOnceTheQuestionIsSeen)
{
    KeysSentAgain bridge(GetParam());
    CUMLEntity* label = Page()->FindEntityByName(kLabel);
    ASSERT_NE(label, nullptr);
    mouse.Click(mouse.CentreOf(*label));
    ASSERT_TRUE(qv_test::wait_until([&] { return label->IsSelected(); }));
    const int left = top_left(*label).x;
    keyTime += qv::kTypingPause;
    press_keys("Right");
    ASSERT_TRUE(qv_test::wait_until([&] { return bridge.Held() == 2; }));
    bridge.SendAgain();
    EXPECT_GT(top_left(*label).x, left) << "the key delivered again did not reach the canvas";
    project.TouchDeviceFile();
    project.TickSeveralTimes(); // the user is typing: no question

    qv_test::ModalAnswer<QMessageBox> question([&](QMessageBox& box) {
        QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                         [this, &box](QAbstractButton* button) { clicked = box.standardButton(button); });
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &box; }));
        const std::uint32_t shown = ShownAt(box);
        const xcb_keycode_t n = keycode_of(kSymN);
        for (const auto& [state, after] : {std::pair<std::uint16_t, std::uint32_t>{0, 110}, {kAltState, 225}}) {
            ASSERT_TRUE(serverClock.WaitFor(shown + after));
            send_key(box, XCB_KEY_PRESS, n, shown + after, state);
            send_key(box, XCB_KEY_RELEASE, n, shown + after, state);
        }
        ASSERT_TRUE(qv_test::wait_until([&] { return bridge.Held() == 4; }));
        bridge.SendAgain();
        ASSERT_TRUE(unanswered(box)) << "a key delivered again, pressed too soon, answered the question";
        // The same key, pressed again once the user has seen the question.
        SeenLongEnough(box);
        press_keys("alt+n");
        ASSERT_TRUE(qv_test::wait_until([&] { return bridge.Held() == 4 || !box.isVisible(); }));
        bridge.SendAgain();
    });
    keyTime += qv::kTypingPause;
    project.TickSeveralTimes();
    EXPECT_EQ(question.Seen(), 1);
    EXPECT_EQ(clicked, QMessageBox::No);
}

INSTANTIATE_TEST_SUITE_P(Copies, KeysFromAssistiveTechnology, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "WithTheTimeOfThePress" : "WithoutATime");
                         });

// ------------------------------------------------------------------ the question's window

// The windows that the X server holds inside a top-level window of the
// program, at any depth: each widget made native is one.
int native_child_windows(QWidget& window)
{
    xcb_connection_t* connection = qv_test::qt_connection();
    int count = 0;
    std::vector<xcb_window_t> parents{static_cast<xcb_window_t>(window.windowHandle()->winId())};
    while (!parents.empty()) {
        const xcb_window_t parent = parents.back();
        parents.pop_back();
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr);
        if (tree == nullptr)
            continue;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            ++count;
            parents.push_back(children[i]);
        }
        std::free(tree);
    }
    return count;
}

// The reload question over the main window, the end's question over the
// property dialog: neither window gets a native widget.
TEST_F(KeysOnTheQuestion, AQuestionMakesNoWidgetOfAnotherWindowNative)
{
    OpenTheLabelsDialog();
    ASSERT_EQ(native_child_windows(Frame()), 0);
    ASSERT_EQ(native_child_windows(*dialog), 0);
    ASSERT_TRUE(KeysToTheMainWindow());
    AskToReload([&](QMessageBox& box) { AnswerNoAfterAKeyTooSoon(box); });
    EXPECT_EQ(native_child_windows(Frame()), 0);
    EXPECT_EQ(native_child_windows(*dialog), 0);

    dialog->activateWindow();
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; }));
    press_keys("x");
    ASSERT_TRUE(Landed(kLabelText + QLatin1Char('x')));
    {
        const auto question = AnswerByKey("Escape", [&](QMessageBox& box) {
            EXPECT_TRUE(shell_test::asks_to_apply(box));
            EXPECT_EQ(box.parentWidget(), dialog) << "the question is the dialog's";
        });
        App().GetEndRequests()->OnSignal(SIGTERM);
        EXPECT_EQ(question.Seen(), 1);
    }
    EXPECT_EQ(clicked, QMessageBox::Cancel);
    EXPECT_EQ(native_child_windows(Frame()), 0);
    EXPECT_EQ(native_child_windows(*dialog), 0);
}

// Which question comes, and how.
enum class Question {
    Reload,        // the project changed: timer 9 asks (Yes, No)
    Signal,        // SIGTERM: the end asks to save the modified page (Yes, No, Cancel), or
                   // first to apply the property dialog's edit
    SelectionMove, // a click on another element asks to apply the dialog's edit (Yes, No)
};

// What the keyboard did before the question was shown.
enum class Before {
    Nothing,
    KeysTyped,          // "yn" typed into the label's field, still queued when the question opens
    ArrowsOnThePage,    // Right twice on the page's canvas, the label selected, still queued: the
                        // reload question, about to show, waits for a pause after them
    KeyHeld,            // Escape held down on the page, repeating
    KeyQueuedForTheBox, // Return queued for the question's window as it shows
};

struct KeyCase {
    const char* name;
    Question question;
    Before before;
    // The key pressed once the question is shown, and the button it presses.
    const char* answerKey;
    QMessageBox::StandardButton answer;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeysBeforeAQuestion : public ::testing::TestWithParam<KeyCase>, public KeysAndQuestions {
protected:
    void SetUp() override { Open(); }

    // The page modified, as the user does it: the button deleted.
    void DeleteTheButton()
    {
        CUMLEntity* button = Page()->FindEntityByName(kButtonOn);
        ASSERT_NE(button, nullptr);
        Page()->SelectEntity(button);
        Frame().OnCommand(ID_DELETE_SELECTION);
        ASSERT_TRUE(Frame().GetActiveDocument()->IsModified());
    }

    // Brings the question about; returns once it has been answered.
    void Ask(Question question)
    {
        switch (question) {
        case Question::Reload:
            keyTime += qv::kTypingPause;
            project.TouchDeviceFile();
            project.TickSeveralTimes();
            // The keys handled as it was about to show were typing.
            keyTime += qv::kTypingPause;
            project.TickSeveralTimes();
            break;
        case Question::Signal:
            App().GetEndRequests()->OnSignal(SIGTERM);
            break;
        case Question::SelectionMove: {
            CUMLEntity* button = Page()->FindEntityByName(kButtonOn);
            ASSERT_NE(button, nullptr);
            mouse.Click(mouse.CentreOf(*button));
            break;
        }
        }
    }
};

TEST_P(KeysBeforeAQuestion, NoneAnswersIt)
{
    const KeyCase& c = GetParam();
    if (c.question == Question::Signal)
        DeleteTheButton();
    const bool typing = c.before == Before::KeysTyped;
    if (typing)
        OpenTheLabelsDialog();
    QString typed = typing ? kLabelText : QString();
    if (c.question == Question::SelectionMove) {
        // The edit that the question asks about.
        press_keys("x");
        typed += QLatin1Char('x');
        ASSERT_TRUE(Landed(typed));
    }

    bool askedToApply = false;
    CUMLEntity* arrowed = nullptr;
    int leftBefore = 0;
    std::optional<HeldKey> held;
    std::optional<KeyForTheNextBox> queued;
    std::optional<KeysReaching> onThePage;
    std::optional<KeysReaching> onTheQuestion;
    switch (c.before) {
    case Before::Nothing:
        break;
    case Before::KeysTyped:
        press_keys("y n");
        typed += QStringLiteral("yn");
        break;
    case Before::ArrowsOnThePage:
        arrowed = Page()->FindEntityByName(kLabel);
        ASSERT_NE(arrowed, nullptr);
        mouse.Click(mouse.CentreOf(*arrowed));
        ASSERT_TRUE(qv_test::wait_until([&] { return arrowed->IsSelected(); }));
        leftBefore = top_left(*arrowed).x;
        press_keys("Right Right");
        break;
    case Before::KeyHeld:
        onThePage.emplace(*Frame().windowHandle());
        held.emplace("Escape");
        ASSERT_TRUE(qv_test::wait_until([&] { return onThePage->repeats >= 2; })) << "the server repeats the held key";
        break;
    case Before::KeyQueuedForTheBox:
        queued.emplace(Qt::Key_Return);
        break;
    }
    {
        const auto question = AnswerByKey(c.answerKey, [&](QMessageBox& box) {
            askedToApply = shell_test::asks_to_apply(box);
            if (arrowed != nullptr) {
                EXPECT_GT(top_left(*arrowed).x, leftBefore) << "the keys typed before the question did not land first";
            }
            if (!held)
                return;
            onTheQuestion.emplace(*box.windowHandle());
            ASSERT_TRUE(qv_test::wait_until([&] { return onTheQuestion->repeats >= 3 || !box.isVisible(); }));
            ASSERT_TRUE(box.isVisible()) << "a repeat of the held key answered the question";
            held->Release();
        });
        Ask(c.question);
        EXPECT_EQ(question.Seen(), 1);
    }
    EXPECT_EQ(clicked, c.answer);
    if (typing && c.question == Question::SelectionMove) {
        // Yes applied the edit, the keys typed before the question in it.
        const auto* label = dynamic_cast<const CUMLEntityLabel*>(Page()->FindEntityByName(kLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(QString::fromStdString(label->GetText()), typed);
    } else if (typing) {
        EXPECT_EQ(field->text(), typed) << "the keys typed before the question land in the field";
    }
    // The keys typed before an end land first: the end asks about the edit
    // they made before it asks to save the page.
    if (typing && c.question == Question::Signal) {
        EXPECT_TRUE(askedToApply) << "the end did not ask about the edit typed before it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeysBeforeAQuestion,
    ::testing::Values(
        KeyCase{"ReloadArrowsOnThePage", Question::Reload, Before::ArrowsOnThePage, "Escape", QMessageBox::No},
        KeyCase{"SignalKeysTyped", Question::Signal, Before::KeysTyped, "Escape", QMessageBox::Cancel},
        KeyCase{"SelectionMoveKeysTyped", Question::SelectionMove, Before::KeysTyped, "y", QMessageBox::Yes},
        KeyCase{"SignalKeyHeld", Question::Signal, Before::KeyHeld, "n", QMessageBox::No},
        KeyCase{"ReloadKeyQueuedForTheBox", Question::Reload, Before::KeyQueuedForTheBox, "alt+n", QMessageBox::No},
        // Once the question is shown, its keys answer it: Alt with an access
        // key, Enter on the focused button, Escape.
        KeyCase{"ReloadAltY", Question::Reload, Before::Nothing, "alt+y", QMessageBox::Yes},
        KeyCase{"ReloadAltN", Question::Reload, Before::Nothing, "alt+n", QMessageBox::No},
        KeyCase{"ReloadEnter", Question::Reload, Before::Nothing, "Return", QMessageBox::Yes},
        KeyCase{"ReloadSpace", Question::Reload, Before::Nothing, "space", QMessageBox::Yes},
        KeyCase{"ReloadEscape", Question::Reload, Before::Nothing, "Escape", QMessageBox::No}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ times not known

// A window manager that has not got round to the program's new windows yet:
// while it holds them, their maps wait on the X server; Release maps them
// and hands the screen back.
class MapsHeld {
public:
    MapsHeld() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection) != 0)
            return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t* error = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, root, XCB_CW_EVENT_MASK, &mask));
        m_holding = error == nullptr;
        std::free(error);
    }
    ~MapsHeld() { Release(); }
    MapsHeld(const MapsHeld&) = delete;
    MapsHeld& operator=(const MapsHeld&) = delete;

    bool Holding() const { return m_holding; }
    // Whether the window's map waits.
    bool Waiting(xcb_window_t window)
    {
        while (xcb_generic_event_t* event = m_connection != nullptr ? xcb_poll_for_event(m_connection) : nullptr) {
            if ((event->response_type & 0x7f) == XCB_MAP_REQUEST)
                m_waiting.push_back(reinterpret_cast<xcb_map_request_event_t*>(event)->window);
            std::free(event);
        }
        return std::find(m_waiting.begin(), m_waiting.end(), window) != m_waiting.end();
    }
    void Release()
    {
        if (m_connection == nullptr)
            return;
        Waiting(XCB_WINDOW_NONE);
        for (const xcb_window_t window : m_waiting)
            xcb_map_window(m_connection, window);
        m_waiting.clear();
        xcb_flush(m_connection);
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }

private:
    xcb_connection_t* m_connection;
    bool m_holding = false;
    std::vector<xcb_window_t> m_waiting;
};

// Enter, delivered to the question's window as assistive technology
// delivers a key again: scan code and all, with that time of the press (0:
// none).
void deliver_enter_again(QMessageBox& box, quint64 time)
{
    const xcb_keycode_t code = keycode_of(kSymReturn);
    ASSERT_NE(code, 0);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, code, 0, 0, QStringLiteral("\r"));
        key.setTimestamp(time);
        QCoreApplication::sendEvent(box.windowHandle(), &key);
    }
}

// The question's window is not mapped yet (the window manager is slow): a
// key handled before the window system reports the map, with a time well
// after the question was made, answers nothing: nobody has seen the
// question.
TEST_F(KeysOnTheQuestion, AKeyHandledBeforeTheMapIsReportedAnswersNothing)
{
    MapsHeld maps;
    ASSERT_TRUE(maps.Holding()) << "another client manages the screen";
    qv_test::ModalAnswer<QMessageBox> question([&](QMessageBox& box) {
        QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                         [this, &box](QAbstractButton* button) { clicked = box.standardButton(button); });
        const auto window = static_cast<xcb_window_t>(box.windowHandle()->winId());
        ASSERT_TRUE(qv_test::wait_until([&] { return maps.Waiting(window); })) << "the question's map did not wait";
        ASSERT_FALSE(qv::question_shown_at(box).has_value());
        const std::optional<std::uint32_t> now = serverClock.Now();
        ASSERT_TRUE(now);
        ASSERT_TRUE(serverClock.WaitFor(*now + static_cast<std::uint32_t>(qv::kReactionTime.count()) + 100));
        deliver_enter_again(box, *now + static_cast<std::uint32_t>(qv::kReactionTime.count()) + 100);
        ASSERT_TRUE(unanswered(box)) << "a key handled before the map was reported answered the question";
        maps.Release();
        box.reject();
    });
    keyTime += qv::kTypingPause;
    project.TouchDeviceFile();
    project.TickSeveralTimes();
    EXPECT_EQ(question.Seen(), 1);
    EXPECT_EQ(clicked, QMessageBox::NoButton);
}

// Enter, delivered again without the time of its press, long after the
// question was seen, the window system having reported no press of that key
// since the question was made: when it was pressed nobody can tell, and it
// answers nothing.
TEST_F(KeysOnTheQuestion, AKeyDeliveredAgainWithNoTimeAndNoPressSeenAnswersNothing)
{
    AskToReload([&](QMessageBox& box) {
        SeenLongEnough(box);
        deliver_enter_again(box, 0);
        ASSERT_TRUE(unanswered(box)) << "a key of unknown time answered the question";
        press_keys("Escape");
    });
    EXPECT_EQ(clicked, QMessageBox::No);
}

// While assistive technology listens, a screen reader may not have spoken
// the question for most of a second after it reached the screen: keys
// delivered again through it, pressed 500 ms and 900 ms after (Enter, Alt
// with No's access key), answer nothing; Alt+N after a second does.
TEST_F(KeysOnTheQuestion, WhileAssistiveTechnologyListensTheGuardLastsASecond)
{
    // Assistive technology listens, as the check set says.
    const qv_test::ScopedSetting<qv::ListeningCheck> listening{qv::listening_check, qv::set_listening_check,
                                                                qv::ListeningCheck([] { return true; })};
    ASSERT_EQ(qv::reaction_time(), qv::kHeardReactionTime);
    KeysSentAgain bridge(true);
    AskToReload([&](QMessageBox& box) {
        const std::uint32_t shown = ShownAt(box);
        const struct {
            xcb_keysym_t key;
            std::uint16_t state;
            std::uint32_t after;
        } keys[] = {{kSymReturn, 0, 500}, {kSymN, kAltState, 900}};
        for (const auto& key : keys) {
            ASSERT_TRUE(serverClock.WaitFor(shown + key.after));
            send_key(box, XCB_KEY_PRESS, keycode_of(key.key), shown + key.after, key.state);
            send_key(box, XCB_KEY_RELEASE, keycode_of(key.key), shown + key.after, key.state);
        }
        ASSERT_TRUE(qv_test::wait_until([&] { return bridge.Held() == 4 || !box.isVisible(); }));
        bridge.SendAgain();
        ASSERT_TRUE(unanswered(box)) << "a key delivered again within a second answered the question";
        ASSERT_TRUE(serverClock.WaitFor(shown + static_cast<std::uint32_t>(qv::kHeardReactionTime.count())));
        press_keys("alt+n");
        ASSERT_TRUE(qv_test::wait_until([&] { return bridge.Held() == 4 || !box.isVisible(); }));
        bridge.SendAgain();
    });
    EXPECT_EQ(clicked, QMessageBox::No);
}

// ------------------------------------------------------------------ what follows the answer

// The program's language, for the next start.
void use_language(const char* language)
{
    QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", language);
}

// The keys that press the question's button by its access key ("alt+a").
std::string access_key_of(QMessageBox& box, QMessageBox::StandardButton which)
{
    const QAbstractButton* button = box.button(which);
    const QKeySequence key = button != nullptr ? QKeySequence::mnemonic(button->text()) : QKeySequence();
    EXPECT_FALSE(key.isEmpty()) << "no access key on " << which;
    if (key.isEmpty())
        return "Escape";
    return "alt+" + QString(QChar(key[0].key())).toLower().toStdString();
}

// A PLC project that no longer loads.
enum class Fault {
    BrokenDescriptor,  // plant.xml overwritten with broken XML
    MissingDeviceFile, // a device added to plant.xml, its device file not there
};

struct FailedReloadCase {
    const char* name;
    const char* language;
    Fault fault;
};

void PrintTo(const FailedReloadCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailedReload : public ::testing::TestWithParam<FailedReloadCase>, public KeysAndQuestions {};

// Yes, pressed by its access key once the user has seen the question, on a
// project that no longer loads: the failure is told, as what follows the
// answer, in the program's language. The page goes on watching its project:
// its next change is asked about.
TEST_P(FailedReload, IsToldAndThePageWatchesOn)
{
    const FailedReloadCase& c = GetParam();
    use_language(c.language);
    Open();
    const std::string plant = Files() / "plant";
    switch (c.fault) {
    case Fault::BrokenDescriptor:
        qv_test::write_bytes(plant + "/plant.xml", "<?xml version=\"1.0\"?>\n<project name=\"Plant\"><device");
        break;
    case Fault::MissingDeviceFile: {
        std::string withTank = qv_test::read_bytes(plant + "/plant.xml");
        withTank.insert(withTank.find("</project>"), "\t<device name=\"Tank\" path=\"devices\\\" dnl=\"tank.dnl\" "
                                                     "type=\"LX210\" plc=\"4\" symbols=\"symbols/tank.sym\"/>\n");
        qv_test::write_bytes(plant + "/plant.xml", withTank);
        break;
    }
    }
    std::optional<qv_test::ModalAnswer<QMessageBox>> failure;
    std::string told;
    {
        qv_test::ModalAnswer<QMessageBox> question([&](QMessageBox& box) {
            ASSERT_EQ(box.text().toStdString(), lang_text(CMainFrame::kReloadQuestion));
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &box; }));
            failure.emplace([&](QMessageBox& message) {
                told = message.text().toStdString();
                message.reject();
            });
            SeenLongEnough(box);
            press_keys(access_key_of(box, QMessageBox::Yes));
        });
        keyTime += qv::kTypingPause;
        project.TouchDeviceFile();
        project.TickSeveralTimes();
        EXPECT_EQ(question.Seen(), 1);
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Seen(), 1) << "the failed reload was not told";
    EXPECT_EQ(told.rfind(lang_text(22035), 0), 0u) << told;
    EXPECT_FALSE(Frame().GetActiveDocument()->GetProjectSymbols()->IsLoaded());
    failure.reset();

    ASSERT_TRUE(KeysToTheMainWindow());
    qv_test::ModalAnswer<QMessageBox> again([&](QMessageBox& box) {
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &box; }));
        SeenLongEnough(box);
        press_keys("Escape");
    });
    keyTime += qv::kTypingPause;
    project.TouchDeviceFile();
    project.TickSeveralTimes();
    EXPECT_EQ(again.Seen(), 1) << "the page no longer watches its project";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedReload,
    ::testing::Values(FailedReloadCase{"BrokenDescriptor", "EN", Fault::BrokenDescriptor},
                      FailedReloadCase{"BrokenDescriptorInCzech", "CZ", Fault::BrokenDescriptor},
                      FailedReloadCase{"MissingDeviceFile", "EN", Fault::MissingDeviceFile},
                      FailedReloadCase{"MissingDeviceFileInCzech", "CZ", Fault::MissingDeviceFile}),
    [](const ::testing::TestParamInfo<FailedReloadCase>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ a click on a window the question blocks

struct TypingBackCase {
    const char* name;
    const char* language;
    const char* keys; // typed just after the click, as xdotool names them
    bool enter;       // the keys end with Enter, which applies the dialog
};

void PrintTo(const TypingBackCase& c, std::ostream* out)
{
    *out << c.name;
}

class TypingBack : public ::testing::TestWithParam<TypingBackCase>, public KeysAndQuestions {
protected:
    // A click at the end of the label's field, which the question (if one
    // is open) does not cover, and the keys typed at once after it.
    void ClickIntoTheFieldAndType(const std::string& keys, QWidget* question = nullptr)
    {
        const QPoint end = field->mapToGlobal(QPoint(field->width() - 3, field->height() / 2));
        if (question != nullptr && question->frameGeometry().adjusted(-20, -20, 20, 20).contains(end))
            question->move(end.x() >= question->width() + 40 ? 0 : end.x() + 40, question->y());
        xcb_flush(qv_test::qt_connection());
        const qv_test::ShellResult typed = qv_test::run_shell("xdotool mousemove " + std::to_string(end.x()) + " " +
                                                              std::to_string(end.y()) + " click 1 key --delay 0 " + keys);
        ASSERT_EQ(typed.exit_code, 0) << typed.output;
    }
};

// "abc" typed into the label's property dialog as the project changes; the
// main window gets the keys and the question comes. The user clicks back
// into the dialog's field and types on, a "y" among the letters: the
// question is put off, the dialog gets the keys and every letter, none
// answers the question, and the project is not reloaded. Once the keys are
// back on the page the change is asked about again.
TEST_P(TypingBack, KeepsEveryLetterAndAnswersNothing)
{
    const TypingBackCase& c = GetParam();
    use_language(c.language);
    Open();
    // Were it reloaded, the project would no longer load.
    qv_test::write_bytes(Files() / "plant/plant.xml", "<?xml version=\"1.0\"?>\n<project name=\"Plant\"><device");
    OpenTheLabelsDialog();
    press_keys("a b c");
    ASSERT_TRUE(Landed(kLabelText + QStringLiteral("abc")));
    project.TouchDeviceFile();
    project.TickSeveralTimes(); // the dialog has the keys: nothing is asked
    ASSERT_TRUE(KeysToTheMainWindow());

    const QPointer<CDiagramPropertyDlg> aimedAt = dialog;
    bool putOff = false;
    {
        qv_test::ModalAnswer<QMessageBox> question([&](QMessageBox& box) {
            QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                             [this, &box](QAbstractButton* button) { clicked = box.standardButton(button); });
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &box; }));
            SeenLongEnough(box);
            ClickIntoTheFieldAndType(c.keys, &box);
            putOff = qv_test::wait_until([&] { return !box.isVisible(); });
        });
        keyTime += qv::kTypingPause;
        project.TickSeveralTimes();
        EXPECT_EQ(question.Seen(), 1);
    }
    EXPECT_TRUE(putOff) << "the click left the question open";
    EXPECT_EQ(clicked, QMessageBox::NoButton) << "a key typed into the dialog answered the question";
    QString typed = kLabelText + QStringLiteral("abc");
    for (const QString& key : QString::fromLatin1(c.keys).split(QLatin1Char(' ')))
        typed += key.size() == 1 ? key : QString();
    if (c.enter) {
        const auto* label = dynamic_cast<const CUMLEntityLabel*>(Page()->FindEntityByName(kLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(qv_test::wait_until([&] { return QString::fromStdString(label->GetText()) == typed; }))
            << "the dialog did not apply every letter: " << label->GetText();
    } else {
        EXPECT_TRUE(Landed(typed)) << field->text().toStdString();
        EXPECT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == aimedAt; }))
            << "the keys are not with the dialog clicked";
        aimedAt->GetOkButton()->click();
    }
    EXPECT_TRUE(Frame().GetActiveDocument()->GetProjectSymbols()->IsLoaded()) << "the project was reloaded";

    ASSERT_TRUE(KeysToTheMainWindow());
    qv_test::ModalAnswer<QMessageBox> again([&](QMessageBox& box) { AnswerNoAfterAKeyTooSoon(box); });
    keyTime += qv::kTypingPause;
    project.TickSeveralTimes();
    EXPECT_EQ(again.Seen(), 1) << "the change put off was not asked about again";
}

// The click into the dialog is still unread as the change is polled and
// the question is about to show (the main window still has the keys, no
// button is held): the question is put off, not shown, the dialog gets the
// keys and the letters typed after the click.
TEST_F(TypingBack, AClickJustBeforeTheQuestionPutsItOff)
{
    Open();
    OpenTheLabelsDialog();
    project.TouchDeviceFile();
    project.TickSeveralTimes(); // the dialog has the keys: nothing is asked
    ASSERT_TRUE(KeysToTheMainWindow());
    keyTime += qv::kTypingPause;
    ClickIntoTheFieldAndType("d e f y");
    project.TickSeveralTimes(); // no question: none is awaited
    EXPECT_TRUE(Landed(kLabelText + QStringLiteral("defy")));
    EXPECT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; }));
    dialog->GetOkButton()->click();

    ASSERT_TRUE(KeysToTheMainWindow());
    qv_test::ModalAnswer<QMessageBox> again([&](QMessageBox& box) { AnswerNoAfterAKeyTooSoon(box); });
    keyTime += qv::kTypingPause;
    project.TickSeveralTimes();
    EXPECT_EQ(again.Seen(), 1) << "the change put off was not asked about again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingBack,
    ::testing::Values(TypingBackCase{"Letters", "EN", "d e f y g h i", false},
                      // Czech's Yes is "Ano": its letter too.
                      TypingBackCase{"LettersInCzech", "CZ", "d e f y a g h i", false},
                      TypingBackCase{"LettersThenEnter", "EN", "d e f y g h i Return", true},
                      TypingBackCase{"LettersThenEnterInCzech", "CZ", "d e f y a g h i Return", true}),
    [](const ::testing::TestParamInfo<TypingBackCase>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ a page switch just before the question

// How the page switch comes just before the reload question shows.
enum class Switch {
    Typed,   // Ctrl+Tab typed on the X server's keyboard: the user is typing
    NoPress, // Ctrl+Tab that no key of the keyboard pressed (a program sends it through Qt's input)
};

struct SwitchCase {
    const char* name;
    Switch by;
    // The other page is a copy of the page on a copy of the project, whose
    // device file changed too; else classes.qvb, which has no PLC project.
    bool ownChange;
};

void PrintTo(const SwitchCase& c, std::ostream* out)
{
    *out << c.name;
}

class PageSwitchBeforeTheQuestion : public ::testing::TestWithParam<SwitchCase>, public KeysAndQuestions {
protected:
    // The program on the sample page, the other page opened (it becomes
    // active), then the sample page active again with the keys.
    void OpenBothPages()
    {
        Open();
        page = Frame().GetActiveDocument()->GetPathName();
        if (GetParam().ownChange) {
            other = shell_test::page_of_a_project_copy(*this, page);
            ASSERT_FALSE(other.empty());
        } else {
            other = Files().write("pages/classes.qvb", qv_test::read_bytes(std::string(QV_SOURCE_DIR)
                                                                           + "/samples/pages/classes.qvb"));
        }
        ASSERT_NE(App().OpenDocumentFile(other), nullptr);
        ASSERT_EQ(ActivePage(), other);
        Frame().GetActiveDocument()->SetTickSource(shell_test::watch_clock);
        Frame().GetMdiArea()->setActiveSubWindow(Frame().FindPage(page));
        ASSERT_EQ(ActivePage(), page);
        ASSERT_TRUE(KeysToTheMainWindow());
    }

    std::string ActivePage()
    {
        CQuillvaneDoc* active = Frame().GetActiveDocument();
        return active == nullptr ? std::string() : active->GetPathName();
    }

    // Ctrl+Tab, reported to the program and not yet handled.
    void QueueCtrlTab()
    {
        if (GetParam().by == Switch::Typed) {
            press_keys("ctrl+Tab");
            return;
        }
        // As the keyboard's: Ctrl down, Tab, Ctrl up (the page area switches
        // pages once Ctrl is let go).
        QWindow* window = Frame().windowHandle();
        const auto queue = [window](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, type, key,
                                                                                                modifiers);
        };
        queue(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        queue(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        queue(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
        queue(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    }

    // Ticks until the reload question has come and been answered by the
    // button, the page active as it showed noted; false when it does not
    // come. A pause in the typing first.
    bool AskedAndAnswered(QMessageBox::StandardButton button)
    {
        keyTime += qv::kTypingPause;
        qv_test::ModalAnswer<QMessageBox> question([&](QMessageBox& box) {
            EXPECT_EQ(box.text().toStdString(), lang_text(CMainFrame::kReloadQuestion));
            askedOver.push_back(ActivePage());
            box.button(button)->click();
        });
        project.TickUntil([&] { return question.Seen() == 1; });
        return question.Seen() == 1;
    }

    std::string page;
    std::string other;
    // The page active as each reload question showed.
    std::vector<std::string> askedOver;
};

// The page's change falls due on the tick that also finds the user's Ctrl+Tab
// reported: the question is not shown over the page made active, the change
// stays pending on its own page, the other page is asked about its own
// change alone (its No leaves the first page's pending), and the first
// page's change is asked about once its page is active again, over it.
TEST_P(PageSwitchBeforeTheQuestion, LeavesTheQuestionToItsOwnPage)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothPages());
    project.TouchDeviceFile();
    if (GetParam().ownChange) {
        const std::string device = Files() / "plant2/devices/boiler.dnl";
        const struct timeval times[2] = {{1800000000, 0}, {1800000000, 0}};
        ASSERT_EQ(::utimes(device.c_str(), times), 0);
    }
    keyTime += qv::kTypingPause;
    ASSERT_NO_FATAL_FAILURE(QueueCtrlTab());
    // No question is awaited: one that comes fails the case.
    for (int i = 0; i < 8 && ActivePage() == page; ++i)
        project.Tick();
    ASSERT_EQ(ActivePage(), other) << "Ctrl+Tab was not handled as the question was about to show";
    EXPECT_EQ(askedOver, std::vector<std::string>{});

    // The other page active, the user no longer typing: only its own change
    // is asked about.
    ASSERT_TRUE(KeysToTheMainWindow());
    if (GetParam().ownChange) {
        EXPECT_TRUE(AskedAndAnswered(QMessageBox::No)) << "the other page's own change was not asked about";
    }
    keyTime += qv::kTypingPause;
    project.TickSeveralTimes();
    EXPECT_EQ(askedOver, std::vector<std::string>(GetParam().ownChange ? 1 : 0, other));

    // The first page active again: its change is asked about once, over it.
    askedOver.clear();
    Frame().GetMdiArea()->setActiveSubWindow(Frame().FindPage(page));
    ASSERT_EQ(ActivePage(), page);
    ASSERT_TRUE(KeysToTheMainWindow());
    EXPECT_TRUE(AskedAndAnswered(QMessageBox::No)) << "the first page's change was not asked about";
    keyTime += qv::kTypingPause;
    project.TickSeveralTimes();
    EXPECT_EQ(askedOver, std::vector<std::string>{page});
}

INSTANTIATE_TEST_SUITE_P(
    Switches, PageSwitchBeforeTheQuestion,
    ::testing::Values(SwitchCase{"TypedToAPageWithoutAProject", Switch::Typed, false},
                      SwitchCase{"TypedToAPageWhoseOwnProjectChanged", Switch::Typed, true},
                      SwitchCase{"NotTypedToAPageWithoutAProject", Switch::NoPress, false},
                      SwitchCase{"NotTypedToAPageWhoseOwnProjectChanged", Switch::NoPress, true}),
    [](const ::testing::TestParamInfo<SwitchCase>& p) { return std::string(p.param.name); });

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "input_under_question_test");
}
