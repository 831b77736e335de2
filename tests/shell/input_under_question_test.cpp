// The user's input and a question that comes unasked meanwhile, in the
// program as main() builds it, with its questions as Qt dialogs on an X
// server of the test's own:
// - the reload question about a changed PLC project waits while a mouse
//   button is held, and is asked once after the release; it waits while the
//   user types into a property dialog, and is asked once after a pause;
// - a question that opens under the held button (the end's save question
//   after SIGTERM) takes the release: the drag ends where it was, and the
//   mouse moves with no button held after the answer move nothing;
// - no key pressed before a question was shown answers it (the reload
//   question, the end's questions after a signal, the apply question when the
//   selection moves): keys the X server made before it land where they were
//   typed, the repeats of a key held from before and a key queued for the
//   question's window before it showed answer nothing; a key pressed once it
//   is shown answers it.
// The mouse is delivered through the main window as the window system
// delivers it; the keys come from the X server's keyboard (XTest, through
// xdotool) to the window with its keyboard focus, as the user types them.
// The clocks of the page's file watch and of the record of key presses are
// the test's own.

#include "dialog_program.h"

#include "shell/command_ids.h"
#include "shell/end_requests.h"

#include "canvas/widgets/diagram_editor.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/lang_strings.h"
#include "foundation/widgets/key_presses.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "support/loop_deadline.h"
#include "support/modal_answer.h"
#include "support/scoped_value.h"
#include "support/shell_command.h"
#include "support/signal_action.h"
#include "support/wait_until.h"
#include "support/x_test_main.h"
#include "widgets/qt/uml_entity_label_page.h"
#include "widgets/uml_entity_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/time.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

// The clock the page's file watch reads.
std::uint32_t g_now = 1000;
std::uint32_t fake_tick()
{
    return g_now;
}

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

// The PLC project of the page's copy changing on disk, and the ticks of
// timer 9, the watch's clock moved on by the test.
class WatchedProject {
public:
    explicit WatchedProject(shell_test::ShellProgram& program) : m_program(program) {}

    // A device file of the project gets a new modification time.
    void TouchDeviceFile()
    {
        m_stamp += 100;
        const struct timeval times[2] = {{m_stamp, 0}, {m_stamp, 0}};
        const std::string path = m_program.Files() / "plant/devices/pumps.dnl";
        ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
    }
    // One tick, the watch's quiet time passed since the last.
    void Tick()
    {
        g_now += CDirChangeWatchesVar::quiet_ms + 50;
        m_program.Frame().FileWatchTimerProc();
    }
    // Ticks enough for a change to be reported and asked about.
    void TickSeveralTimes()
    {
        for (int i = 0; i < 8; ++i)
            Tick();
    }

private:
    shell_test::ShellProgram& m_program;
    time_t m_stamp = 1700000000;
};

// ------------------------------------------------------------------ the reload question

class ReloadDuringADrag : public ::testing::Test, public shell_test::ShellProgram {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        Frame().activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &Frame(); }));
        Frame().GetActiveDocument()->SetTickSource(fake_tick);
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

// Counts the repeats of a held key that reach a window, watched while the scope lasts.
class Repeats : public QObject {
public:
    explicit Repeats(QObject& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->isAutoRepeat())
            ++count;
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
    void Open()
    {
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        ASSERT_TRUE(CloseSplash());
        Frame().GetActiveDocument()->SetTickSource(fake_tick);
        Frame().activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &Frame(); }));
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
    // the box is the active window; notes the button the key pressed, and
    // before the key, what before does.
    qv_test::ModalAnswer<QMessageBox> AnswerByKey(const std::string& key, std::function<void(QMessageBox&)> before = {})
    {
        return qv_test::ModalAnswer<QMessageBox>([this, key, before](QMessageBox& box) {
            QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                             [this, &box](QAbstractButton* button) { clicked = box.standardButton(button); });
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &box; }));
            if (before)
                before(box);
            press_keys(key);
        });
    }

    CanvasMouse mouse{*this};
    WatchedProject project{*this};
    std::chrono::milliseconds keyTime{100000};
    const qv_test::ScopedSetting<qv::KeyClock> keyClock{qv::key_clock, qv::set_key_clock,
                                                         qv::KeyClock([this] { return keyTime; })};
    CDiagramPropertyDlg* dialog = nullptr;
    QLineEdit* field = nullptr;
    QMessageBox::StandardButton clicked = QMessageBox::NoButton;
};

class ReloadWhileTyping : public ::testing::Test, public KeysAndQuestions {
protected:
    void SetUp() override
    {
        Open();
        OpenTheLabelsDialog();
    }
};

// Typed at four keys a second, the device file changing meanwhile.
TEST_F(ReloadWhileTyping, EveryKeyLandsInTheFieldAndTheQuestionComesOnceAfterThePause)
{
    const std::string letters = " abcdefghijklmnopqrstuvwxyz";
    QString typed = kLabelText;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        keyTime += std::chrono::milliseconds(250);
        press_keys(letters[i] == ' ' ? "space" : std::string(1, letters[i]));
        typed += QLatin1Char(letters[i]);
        ASSERT_TRUE(Landed(typed)) << "the field reads " << field->text().toStdString();
        if (i == 4)
            project.TouchDeviceFile();
        // No question: the program's own guard fails a dialog that nobody waits for.
        project.Tick();
    }
    {
        const auto question = AnswerByKey("n");
        keyTime += qv::kTypingPause;
        project.TickSeveralTimes();
        EXPECT_EQ(question.Seen(), 1) << "asked once the typing stopped";
    }
    EXPECT_EQ(clicked, QMessageBox::No);
    EXPECT_EQ(field->text(), typed);
    project.TickSeveralTimes();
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
    std::optional<HeldKey> held;
    std::optional<KeyForTheNextBox> queued;
    std::optional<Repeats> onThePage;
    std::optional<Repeats> onTheQuestion;
    switch (c.before) {
    case Before::Nothing:
        break;
    case Before::KeysTyped:
        press_keys("y n");
        typed += QStringLiteral("yn");
        break;
    case Before::KeyHeld:
        onThePage.emplace(*Frame().windowHandle());
        held.emplace("Escape");
        ASSERT_TRUE(qv_test::wait_until([&] { return onThePage->count >= 2; })) << "the server repeats the held key";
        break;
    case Before::KeyQueuedForTheBox:
        queued.emplace(Qt::Key_Return);
        break;
    }
    {
        const auto question = AnswerByKey(c.answerKey, [&](QMessageBox& box) {
            askedToApply = shell_test::asks_to_apply(box);
            if (!held)
                return;
            onTheQuestion.emplace(*box.windowHandle());
            ASSERT_TRUE(qv_test::wait_until([&] { return onTheQuestion->count >= 3 || !box.isVisible(); }));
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
        KeyCase{"ReloadKeysTyped", Question::Reload, Before::KeysTyped, "Escape", QMessageBox::No},
        KeyCase{"SignalKeysTyped", Question::Signal, Before::KeysTyped, "Escape", QMessageBox::Cancel},
        KeyCase{"SelectionMoveKeysTyped", Question::SelectionMove, Before::KeysTyped, "y", QMessageBox::Yes},
        KeyCase{"SignalKeyHeld", Question::Signal, Before::KeyHeld, "n", QMessageBox::No},
        KeyCase{"ReloadKeyQueuedForTheBox", Question::Reload, Before::KeyQueuedForTheBox, "n", QMessageBox::No},
        // Once the question is shown, its keys answer it.
        KeyCase{"ReloadY", Question::Reload, Before::Nothing, "y", QMessageBox::Yes},
        KeyCase{"ReloadN", Question::Reload, Before::Nothing, "n", QMessageBox::No},
        KeyCase{"ReloadEnter", Question::Reload, Before::Nothing, "Return", QMessageBox::Yes},
        KeyCase{"ReloadEscape", Question::Reload, Before::Nothing, "Escape", QMessageBox::No}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "input_under_question_test");
}
