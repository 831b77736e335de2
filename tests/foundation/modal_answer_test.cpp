// The helper that answers modal dialogs in the window tests: it answers the
// dialog it waits for, also one opened above another; a dialog that never
// opens, stays open or is not the expected one fails the case and is closed,
// so the program goes on.

#include "support/modal_answer.h"
#include "support/widget_application.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QInputDialog>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using qv_test::ModalAnswer;

// Short, so a case that waits for the deadline takes no time; the dialogs
// under test open at once.
constexpr auto kShortDeadline = 200ms;

class ModalAnswerTest : public ::testing::Test, public qv_test::WidgetApplication {};

TEST_F(ModalAnswerTest, AnswersTheDialogItWaitsFor)
{
    QInputDialog dialog;
    ModalAnswer<QInputDialog> answer([](QInputDialog& open) {
        open.setTextValue("typed");
        open.accept();
    });
    EXPECT_EQ(answer.Seen(), 0);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(answer.Seen(), 1);
    EXPECT_EQ(dialog.textValue(), "typed");
}

TEST_F(ModalAnswerTest, AnswersADialogOpenedAboveAnother)
{
    QInputDialog outer;
    QDialog inner(&outer);
    int innerResult = -1;
    ModalAnswer<QInputDialog> outerAnswer([&](QInputDialog& open) {
        // Any dialog type: the outer one, open already, is not its own.
        ModalAnswer<QDialog> innerAnswer([](QDialog& above) { above.accept(); });
        innerResult = inner.exec();
        EXPECT_EQ(innerAnswer.Seen(), 1);
        open.reject();
    });
    EXPECT_EQ(outer.exec(), QDialog::Rejected);
    EXPECT_EQ(innerResult, QDialog::Accepted);
}

TEST_F(ModalAnswerTest, ADialogThatNeverOpensFailsWhenTheAnswerEnds)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ModalAnswer<QInputDialog> answer([](QInputDialog& open) { open.accept(); });
        },
        "the expected dialog QInputDialog did not open");

    // Armed again, the round before is checked first.
    ModalAnswer<QInputDialog> answer;
    answer.Arm([](QInputDialog& open) { open.accept(); });
    EXPECT_NONFATAL_FAILURE(answer.Arm([](QInputDialog& open) { open.reject(); }), "did not open");
    QInputDialog dialog;
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(ModalAnswerTest, ADialogLeftOpenIsReportedAndRejected)
{
    QInputDialog dialog;
    dialog.setWindowTitle("Left open");
    ModalAnswer<QInputDialog> answer([](QInputDialog&) {}, kShortDeadline);
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "QInputDialog \"Left open\" stayed open after its answer");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(answer.Seen(), 1);
}

TEST_F(ModalAnswerTest, ADialogOfAnotherTypeIsReportedWithTheExpectedOneAndRejected)
{
    QDialog other;
    ModalAnswer<QInputDialog> answer([](QInputDialog& open) { open.accept(); }, kShortDeadline);
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = other.exec(), "expected the dialog QInputDialog, but QDialog opened");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(answer.Seen(), 0);
}

TEST_F(ModalAnswerTest, ARoundThatExpectsNoDialogRejectsOne)
{
    ModalAnswer<QDialog> answer;
    answer.ExpectNone();
    qv_test::handle_due_events();

    QDialog unexpected;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = unexpected.exec(), "no answer waits for the dialog QDialog");
    EXPECT_EQ(result, QDialog::Rejected);
}

} // namespace
