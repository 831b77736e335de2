// The child dialog placed over a placeholder or at a point, and its
// notifications to the parent.

#include "foundation/widgets/generic_child_dialog.h"

#include "foundation/debug_assert.h"
#include "support/widget_application.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Child whose BuildControls adds two line edits in a layout, giving the tab-order test two stops
// inside the child.
class SampleChild : public CGenericChildDialog {
public:
    int GetTemplateID() const override { return 4711; }
    QLineEdit* edit = nullptr;
    QLineEdit* second = nullptr;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        second = new QLineEdit(this);
        layout->addWidget(edit);
        layout->addWidget(second);
    }
};

struct Notification {
    int child;
    int message;
    std::intptr_t value;
};

// Records each notification and answers 77, so a test can tell this host's answer from the 0 given
// by a parent that is no host.
class HostDialog : public QWidget, public CChildDialogHost {
public:
    std::vector<Notification> received;
    std::intptr_t OnChildNotify(int child_id, int message, std::intptr_t value) override
    {
        received.push_back({child_id, message, value});
        return 77;
    }
};

class ChildDialogTest : public ::testing::Test {
protected:
    qv_test::WidgetApplication app;
};

TEST_F(ChildDialogTest, CoversThePlaceholderAndFollowsItInTheTabOrder)
{
    HostDialog parent;
    parent.resize(400, 300);
    auto* before = new QPushButton("before", &parent);
    auto* frame = new QWidget(&parent);
    frame->setGeometry(5, 5, 300, 200);
    auto* placeholder = new QWidget(frame); // nested: the rectangle is in the parent's coordinates
    placeholder->setGeometry(5, 15, 200, 100);
    placeholder->setFocusPolicy(Qt::TabFocus);
    auto* after = new QPushButton("after", &parent);
    QWidget::setTabOrder(before, placeholder);
    QWidget::setTabOrder(placeholder, after);

    parent.show();
    SampleChild child;
    // The placeholder sits at (5, 15) inside a frame at (5, 5), so the child takes (10, 20) in the
    // parent's coordinates with the placeholder's 200 by 100 size.
    child.CreateInPlaceholder(&parent, placeholder, 12);
    EXPECT_EQ(child.parentWidget(), &parent);
    EXPECT_EQ(child.geometry(), QRect(10, 20, 200, 100));
    EXPECT_EQ(child.OwnId(), 12);
    ASSERT_NE(child.edit, nullptr);
    // The tab stops after the placeholder: the child's controls, then the rest.
    auto next_stop = [](QWidget* from) {
        // Follows the focus chain, skipping widgets without tab focus, and stops if it comes back
        // to the start.
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    EXPECT_EQ(next_stop(placeholder), child.edit);
    EXPECT_EQ(next_stop(child.edit), child.second);
    EXPECT_EQ(next_stop(child.second), after);

    // The placeholder moved by its parent's layout: the child goes along.
    placeholder->setGeometry(10, 30, 250, 120);
    // The frame's (5, 5) plus the new (10, 30) gives (15, 35), and the size follows as well.
    EXPECT_EQ(child.geometry(), QRect(15, 35, 250, 120));
    child.setParent(nullptr);
}

TEST_F(ChildDialogTest, CreatedAtAPointPlusTheOffset)
{
    HostDialog parent;
    SampleChild child;
    const QRect offset(7, 3, 0, 0);
    // The offset's top-left is added to the point, giving (20 + 7, 30 + 3), and the size is the
    // child's size hint.
    child.CreateAt(&parent, QPoint(20, 30), 5, &offset);
    EXPECT_EQ(child.pos(), QPoint(27, 33));
    EXPECT_EQ(child.size(), child.sizeHint());
    SampleChild plain;
    plain.CreateAt(&parent, QPoint(20, 30), 6);
    EXPECT_EQ(plain.pos(), QPoint(20, 30));
    child.setParent(nullptr);
    plain.setParent(nullptr);
}

TEST_F(ChildDialogTest, NotifyParentCarriesTheChildsOwnIdentifier)
{
    HostDialog parent;
    SampleChild child;
    child.CreateAt(&parent, QPoint(0, 0), 42);
    // The child sends its own identifier 42 with the message and value, and returns whatever the
    // host answers.
    EXPECT_EQ(child.NotifyParent(0x6C0, 1), 77);
    ASSERT_EQ(parent.received.size(), 1u);
    EXPECT_EQ(parent.received[0].child, 42);
    EXPECT_EQ(parent.received[0].message, 0x6C0);
    EXPECT_EQ(parent.received[0].value, 1);

    // A parent that takes no notifications answers 0.
    QWidget plain_parent;
    SampleChild orphan;
    orphan.CreateAt(&plain_parent, QPoint(0, 0), 1);
    EXPECT_EQ(orphan.NotifyParent(1, 2), 0);
    child.setParent(nullptr);
    orphan.setParent(nullptr);
}

TEST_F(ChildDialogTest, MissingPlaceholderIsAnAssertionAndTheChildIsStillMade)
{
    HostDialog parent;
    QWidget stranger;
    SampleChild child;
    const int asserts = qv::debug_assert_count();
    // A placeholder outside the parent raises one debug assertion, yet the child is still parented
    // and its controls built.
    child.CreateInPlaceholder(&parent, &stranger, 3);
    EXPECT_EQ(qv::debug_assert_count() - asserts, 1);
    EXPECT_EQ(child.parentWidget(), &parent);
    EXPECT_NE(child.edit, nullptr);
    child.setParent(nullptr);
}

} // namespace
