// A drag on the page canvas and a question that would come meanwhile, in the
// program as main() builds it, with its questions as Qt dialogs on an X
// server of the test's own and the mouse delivered through the main window
// as the window system delivers it:
// - the reload question about a changed PLC project waits while a mouse
//   button is held, and is asked once after the release;
// - a question that opens under the held button (the end's save question
//   after SIGTERM) takes the release: the drag ends where it was, and the
//   mouse moves with no button held after the answer move nothing.

#include "dialog_program.h"

#include "shell/command_ids.h"

#include "canvas/widgets/diagram_editor.h"
#include "foundation/lang_strings.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "support/loop_deadline.h"
#include "support/modal_answer.h"
#include "support/signal_action.h"
#include "support/wait_until.h"
#include "support/x_test_main.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/time.h>

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>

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
        Frame().activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &Frame(); }));
        Frame().GetActiveDocument()->SetTickSource(fake_tick);
    }
    void TearDown() override
    {
        if (Frame().GetActiveDocument() != nullptr)
            Frame().GetActiveDocument()->SetTickSource(nullptr);
    }

    // A device file of the project gets a new modification time.
    void TouchDeviceFile()
    {
        stamp += 100;
        const struct timeval times[2] = {{stamp, 0}, {stamp, 0}};
        const std::string path = Files() / "plant/devices/pumps.dnl";
        ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
    }
    // Ticks of timer 9 enough for a change to be reported and asked about.
    void TickSeveralTimes()
    {
        for (int i = 0; i < 8; ++i) {
            g_now += CDirChangeWatchesVar::quiet_ms + 50;
            Frame().FileWatchTimerProc();
        }
    }
    std::size_t Questions() const
    {
        std::size_t asked = 0;
        for (const qv::ShownMessage& shown : messages.shown)
            asked += shown.text == lang_text(CMainFrame::kReloadQuestion) ? 1 : 0;
        return asked;
    }

    CanvasMouse mouse{*this};
    time_t stamp = 1700000000;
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
    TouchDeviceFile();
    TickSeveralTimes();
    EXPECT_EQ(Questions(), 0u) << "asked while the button is held";

    mouse.Release(to);
    EXPECT_EQ(top_left(*button), (qv::Point{before.x + 30, before.y + 20})) << "the drag went on to its release";
    TickSeveralTimes();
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

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "drag_under_question_test");
}
