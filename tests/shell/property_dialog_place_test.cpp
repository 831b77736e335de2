// The property dialogs under a window manager (openbox) that frames them, on
// a screen of the test's own, with the program as main() makes it: every
// property dialog opens where the last one stood (its frame's top-left
// corner where the last one's was), moved only as far as its own size needs
// to keep its frame within the screen's free area, whatever kind each is.
// A dialog that grows as it fills its pages is framed while Qt is told of
// places the window passes through; none of them may send it to the
// screen's corner.
//
// Each kind of dialog opens after each other kind (a walk through the kinds
// that takes every ordered pair once), the last one left by the user at the
// screen's bottom-right corner, at its top-left corner or in the middle; over
// a main window shown normal, and over one maximised (whose frame, without
// edges, is not the one the dialog gets). The
// program starts its own Xvfb and openbox, on a screen of 800 x 600, or of
// the size its --screen=WIDTHxHEIGHTxDEPTH option names.

#include "dialog_program.h"
#include "on_screen.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "support/modal_answer.h"
#include "support/shell_command.h"
#include "support/wait_until.h"
#include "support/window_manager.h"
#include "support/x_test_main.h"
#include "support/x_window_facts.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using shell_test::framed_within_screen;
using shell_test::free_area;
using shell_test::text_of;
using shell_test::window_manager_caught_up;

struct DialogKind {
    const char* name;
    const char* page;    // the sample page it is on
    const char* element; // the element whose dialog it is
};

const DialogKind kKinds[] = {
    {"Text", "sample.qvb", "QvbI1"},
    {"Monitor", "sample.qvb", "QvbI2"},
    {"MultiStatePicture", "sample.qvb", "QvbI9"},
    {"LinkLine", "classes.qvb", "QvbI7"},
    {"Class", "classes.qvb", "QvbI1"},
    {"Interface", "classes.qvb", "QvbI3"},
    {"ClassTemplate", "classes.qvb", "QvbI4"},
    {"Package", "classes.qvb", "QvbI5"},
};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

// The kinds in an order in which every ordered pair of two kinds follows
// each other once (a closed walk through all the pairs).
std::vector<int> walk_through_all_pairs()
{
    std::vector<std::vector<int>> next(kKindCount);
    for (int from = 0; from < kKindCount; ++from)
        for (int to = kKindCount - 1; to >= 0; --to)
            if (to != from)
                next[from].push_back(to);
    std::vector<int> walk;
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const int at = stack.back();
        if (next[at].empty()) {
            walk.push_back(at);
            stack.pop_back();
        } else {
            stack.push_back(next[at].back());
            next[at].pop_back();
        }
    }
    return {walk.rbegin(), walk.rend()};
}

// Where the user leaves a dialog before the next one opens.
enum class Spot { BottomRight, TopLeft, Middle };

const char* spot_name(Spot spot)
{
    switch (spot) {
    case Spot::BottomRight:
        return "the bottom-right corner";
    case Spot::TopLeft:
        return "the top-left corner";
    default:
        return "the middle";
    }
}

// The top-left corner of a frame of the size at the spot of the free area.
QPoint frame_at(Spot spot, const QSize& frame, const QRect& free)
{
    switch (spot) {
    case Spot::BottomRight:
        return free.bottomRight() + QPoint(1, 1) - QPoint(frame.width(), frame.height());
    case Spot::TopLeft:
        return free.topLeft();
    default:
        return free.topLeft() + QPoint(free.width() / 5, free.height() / 6);
    }
}

// A frame of the size with its top-left corner at the place, moved only as
// far as it must to lie within the free area (its top-left corner first).
QRect moved_only_to_fit(const QPoint& place, const QSize& frame, const QRect& free)
{
    QRect fitted(place, frame);
    fitted.moveLeft(std::max(free.left(), std::min(fitted.left(), free.right() + 1 - fitted.width())));
    fitted.moveTop(std::max(free.top(), std::min(fitted.top(), free.bottom() + 1 - fitted.height())));
    return fitted;
}

// The top-left corner of a frame, as "x,y".
std::string corner_of(const QRect& frame)
{
    return std::to_string(frame.left()) + "," + std::to_string(frame.top());
}

// What the window system told the program while openbox framed a dialog,
// as traced: the window at the screen's top-left corner (where the window
// manager makes the frame before it puts the frame in place), told at once.
void tell_the_place_of_a_frame_being_made(QWidget& dialog)
{
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        dialog.windowHandle(), QRect(QPoint(0, 0), dialog.size()));
}

struct OwnerCase {
    const char* name;
    bool maximised; // the main window maximised
};

class PropertyDialogPlace : public shell_test::DialogProgram, public ::testing::TestWithParam<OwnerCase> {
protected:
    // The element's dialog on its page, opened as the page opens it.
    CDiagramPropertyDlg* Open(const DialogKind& kind)
    {
        CChildFrame* page = Frame().FindPage(SampleCopyFolder() + "/" + kind.page);
        if (page == nullptr) {
            ADD_FAILURE() << kind.page << " is not open";
            return nullptr;
        }
        Frame().GetMdiArea()->setActiveSubWindow(page);
        return ShowDialogOf(kind.element);
    }

    // The dialog's frame once the window manager has put it on and the
    // window has settled (the X server has it where the program has it, and
    // so once more after the window manager has caught up and the events
    // that were due then are handled): empty when it does not settle within
    // the screen.
    static QRect SettledFrame(CDiagramPropertyDlg& dialog)
    {
        QRect frame;
        ::testing::AssertionResult settled = framed_within_screen(dialog, &frame);
        if (settled) {
            EXPECT_TRUE(window_manager_caught_up()) << "the window manager did not answer";
            qv_test::handle_due_events();
            settled = framed_within_screen(dialog, &frame);
        }
        Unsettled() = settled ? std::string() : std::string(settled.message());
        return settled ? frame : QRect();
    }

    // Why the last frame asked for did not settle within the screen.
    static std::string& Unsettled()
    {
        static std::string why;
        return why;
    }

    // The main window maximised, as the user maximises it, and framed so.
    void Maximise()
    {
        Frame().showMaximized();
        ASSERT_TRUE(qv_test::wait_until([&] {
            return qv_test::frame_extents(Frame()).has_value()
                   && qv_test::place_on_screen(Frame()).size() == Frame().size()
                   && Frame().frameGeometry().width() >= free_area(Frame()).width();
        })) << "the main window was not maximised";
    }

    // Moves the dialog's frame to the spot, as the user drags it there
    // (through the window manager); the frame where it then stands.
    static QRect LeaveAt(CDiagramPropertyDlg& dialog, Spot spot)
    {
        const QMargins margins = qv_test::frame_extents(dialog).value_or(QMargins());
        const QSize frame = dialog.size().grownBy(margins);
        const QRect free = free_area(dialog);
        const QPoint inside =
            moved_only_to_fit(frame_at(spot, frame, free), frame, free).topLeft() + QPoint(margins.left(), margins.top());
        const qv_test::ShellResult moved = qv_test::run_shell("xdotool windowmove " + std::to_string(dialog.winId())
                                                              + " " + std::to_string(inside.x()) + " "
                                                              + std::to_string(inside.y()));
        if (moved.exit_code != 0) {
            ADD_FAILURE() << moved.output;
            return QRect();
        }
        QRect at;
        qv_test::wait_until([&] {
            at = SettledFrame(dialog);
            return at.topLeft() + QPoint(margins.left(), margins.top()) == inside;
        });
        return SettledFrame(dialog);
    }
};

TEST_P(PropertyDialogPlace, EachKindOpensWhereTheLastOneStoodMovedOnlyToFit)
{
    ASSERT_TRUE(StartOnSamplePage("sample.qvb", "EN"));
    ASSERT_NE(App().OpenDocumentFile(CopyOfSamplePage("classes.qvb")), nullptr);
    if (GetParam().maximised) {
        ASSERT_NO_FATAL_FAILURE(Maximise());
    }
    const std::vector<int> walk = walk_through_all_pairs();
    ASSERT_EQ(walk.size(), static_cast<std::size_t>(kKindCount * (kKindCount - 1) + 1));

    QRect last;
    for (std::size_t step = 0; step < walk.size(); ++step) {
        const DialogKind& kind = kKinds[walk[step]];
        const Spot spot = static_cast<Spot>(step % 3);
        const std::string pair =
            step == 0 ? std::string(kind.name) : std::string(kKinds[walk[step - 1]].name) + " then " + kind.name;
        SCOPED_TRACE(pair);
        CDiagramPropertyDlg* dialog = Open(kind);
        ASSERT_NE(dialog, nullptr);
        // Every other dialog is told, as it opens, the place of the frame
        // being made for it: Qt tells it so when it reads the place while
        // openbox frames it, which a loaded machine or a fast program meets.
        const bool toldTheCorner = step % 2 == 1;
        if (toldTheCorner)
            tell_the_place_of_a_frame_being_made(*dialog);
        SCOPED_TRACE(toldTheCorner ? "told the corner while framed" : "framed");
        const QRect frame = SettledFrame(*dialog);
        ASSERT_FALSE(frame.isEmpty()) << "the dialog did not settle within the screen: " << Unsettled();
        if (step > 0) {
            const QRect expected = moved_only_to_fit(last.topLeft(), frame.size(), free_area(*dialog));
            EXPECT_EQ(corner_of(frame), corner_of(expected))
                << "frame " << text_of(frame) << "; the last one's stood at " << text_of(last)
                << ", which would put this one at " << text_of(expected);
        }
        // The size the dialog chose stays: the window is no smaller than its
        // pages need (unless the screen holds no more).
        const QSize room = free_area(*dialog).size().shrunkBy(qv_test::frame_extents(*dialog).value_or(QMargins()));
        const QSize window = qv_test::place_on_screen(*dialog).size();
        EXPECT_EQ(window.expandedTo(dialog->minimumSize().boundedTo(room)), window)
            << "the window is " << window.width() << "x" << window.height() << ", its pages need "
            << dialog->minimumWidth() << "x" << dialog->minimumHeight();
        last = LeaveAt(*dialog, spot);
        ASSERT_FALSE(last.isEmpty()) << "the dialog was not left at " << spot_name(spot);
        dialog->accept();
        ASSERT_TRUE(qv_test::wait_until([&] { return !dialog->isVisible(); }));
    }
}

// A dialog hidden and shown again at once (while its placing as it was
// framed may not have run yet), told the corner place as openbox frames it
// again: it opens where it stood.
TEST_P(PropertyDialogPlace, ShownAgainAtOnceOpensWhereItStood)
{
    ASSERT_TRUE(StartOnSamplePage("sample.qvb", "EN"));
    ASSERT_NE(App().OpenDocumentFile(CopyOfSamplePage("classes.qvb")), nullptr);
    if (GetParam().maximised) {
        ASSERT_NO_FATAL_FAILURE(Maximise());
    }
    CDiagramPropertyDlg* dialog = Open(kKinds[4]);
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(SettledFrame(*dialog).isEmpty());
    const QRect left = LeaveAt(*dialog, Spot::Middle);
    ASSERT_FALSE(left.isEmpty());
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again == 0 ? "hidden and shown" : "hidden and shown once more");
        dialog->hide();
        dialog->show();
        tell_the_place_of_a_frame_being_made(*dialog);
        const QRect frame = SettledFrame(*dialog);
        ASSERT_FALSE(frame.isEmpty()) << "the dialog did not settle within the screen: " << Unsettled();
        EXPECT_EQ(corner_of(frame), corner_of(left)) << "frame " << text_of(frame) << "; it stood at " << text_of(left);
    }
    dialog->accept();
}

// The user edits one element's dialog and opens another's: the question
// whether to apply the edits comes over the first, and answered No, hides it
// (the edits dropped); the other opens where the first stood.
TEST_P(PropertyDialogPlace, AfterTheEditsQuestionAnsweredNoTheNextOpensWhereTheLastStood)
{
    ASSERT_TRUE(StartOnSamplePage("sample.qvb", "EN"));
    ASSERT_NE(App().OpenDocumentFile(CopyOfSamplePage("classes.qvb")), nullptr);
    if (GetParam().maximised) {
        ASSERT_NO_FATAL_FAILURE(Maximise());
    }
    struct Pair {
        int edited;
        int next;
        Spot left;
    };
    for (const Pair& pair : {Pair{4, 5, Spot::Middle}, Pair{5, 4, Spot::TopLeft}, Pair{4, 7, Spot::BottomRight}}) {
        SCOPED_TRACE(std::string(kKinds[pair.edited].name) + " edited, left at " + spot_name(pair.left) + ", then "
                     + kKinds[pair.next].name);
        CDiagramPropertyDlg* edited = Open(kKinds[pair.edited]);
        ASSERT_NE(edited, nullptr);
        ASSERT_FALSE(SettledFrame(*edited).isEmpty());
        const QRect left = LeaveAt(*edited, pair.left);
        ASSERT_FALSE(left.isEmpty());
        QLineEdit* field = nullptr;
        for (QLineEdit* each : edited->findChildren<QLineEdit*>())
            if (field == nullptr && each->isVisible() && each->isEnabled() && !each->isReadOnly())
                field = each;
        ASSERT_NE(field, nullptr) << "no field to edit";
        QTest::keyClicks(field, "x");
        ASSERT_TRUE(edited->IsEdited());
        // Answered as a user answers it: once it stands framed on the screen.
        qv_test::ModalAnswer<QMessageBox> no([](QMessageBox& question) {
            EXPECT_TRUE(qv_test::wait_until([&] { return qv_test::frame_extents(question).has_value(); }))
                << "the question was not framed";
            question.button(QMessageBox::No)->click();
        });
        CDiagramPropertyDlg* next = Open(kKinds[pair.next]);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(no.Seen(), 1);
        EXPECT_FALSE(edited->isVisible());
        const QRect frame = SettledFrame(*next);
        ASSERT_FALSE(frame.isEmpty()) << "the dialog did not settle within the screen: " << Unsettled();
        const QRect expected = moved_only_to_fit(left.topLeft(), frame.size(), free_area(*next));
        EXPECT_EQ(corner_of(frame), corner_of(expected))
            << "frame " << text_of(frame) << "; the edited one stood at " << text_of(left);
        next->accept();
        ASSERT_TRUE(qv_test::wait_until([&] { return !next->isVisible(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Owners, PropertyDialogPlace,
                         ::testing::Values(OwnerCase{"OverAMainWindowShownNormal", false},
                                           OwnerCase{"OverAMaximisedMainWindow", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server<qv_test::WindowManager>(argc, argv, "shell_property_dialog_place_test",
                                                                   qv_test::screen_option(argc, argv, "800x600x24"));
}
