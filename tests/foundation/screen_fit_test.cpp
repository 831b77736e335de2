// The screen-fit rule on a small screen (800 x 600, see qv_test_screens):
// - a dialog taller than the screen scrolls its controls whatever its top
//   layout (a box, a grid, a form), with its trailing row of buttons below the
//   scroll area, whole and last in the Tab order; a grid keeps its columns;
// - a dialog opened without an owner stands over the active window.

#include "foundation/widgets/screen_fit.h"

#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Far more rows than the screen holds.
constexpr int kRows = 40;

struct TallDialog : QDialog {
    std::vector<QLineEdit*> left;
    std::vector<QLineEdit*> right;
    QDialogButtonBox* buttons = nullptr;
};

std::unique_ptr<TallDialog> box_dialog()
{
    auto dialog = std::make_unique<TallDialog>();
    auto* layout = new QVBoxLayout(dialog.get());
    for (int i = 0; i < kRows; ++i) {
        auto* row = new QHBoxLayout;
        dialog->left.push_back(new QLineEdit);
        dialog->right.push_back(new QLineEdit);
        row->addWidget(dialog->left.back());
        row->addWidget(dialog->right.back());
        layout->addLayout(row);
    }
    dialog->buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(dialog->buttons);
    return dialog;
}

// As the page's properties are laid out: boxes in a grid, the buttons in its
// last row across both columns.
std::unique_ptr<TallDialog> grid_dialog()
{
    auto dialog = std::make_unique<TallDialog>();
    auto* layout = new QGridLayout(dialog.get());
    for (int i = 0; i < kRows; ++i) {
        dialog->left.push_back(new QLineEdit);
        dialog->right.push_back(new QLineEdit);
        layout->addWidget(dialog->left.back(), i, 0);
        layout->addWidget(dialog->right.back(), i, 1);
    }
    dialog->buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(dialog->buttons, kRows, 0, 1, 2);
    return dialog;
}

std::unique_ptr<TallDialog> form_dialog()
{
    auto dialog = std::make_unique<TallDialog>();
    auto* layout = new QFormLayout(dialog.get());
    for (int i = 0; i < kRows; ++i) {
        dialog->right.push_back(new QLineEdit);
        layout->addRow(QStringLiteral("Field %1:").arg(i), dialog->right.back());
    }
    dialog->buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addRow(dialog->buttons);
    return dialog;
}

struct LayoutCase {
    const char* name;
    std::unique_ptr<TallDialog> (*make)();
};

class TallDialogFit : public ::testing::TestWithParam<LayoutCase>, public qv_test::WidgetApplication {
protected:
    qv::WindowsWithinScreen m_withinScreen;
};

TEST_P(TallDialogFit, ScrollsItsControlsAndKeepsItsButtonsWholeBelowThem)
{
    const std::unique_ptr<TallDialog> dialog = GetParam().make();
    ASSERT_GT(dialog->sizeHint().height(), 600) << "taller than the screen";
    dialog->show();
    const QRect free = dialog->screen()->availableGeometry();
    const auto scroll = [&] { return dialog->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly); };
    ASSERT_TRUE(qv_test::wait_until([&] { return scroll() != nullptr && dialog->height() <= free.height(); }))
        << "no scroll area, " << dialog->height() << " high";
    qv_test::handle_due_events();

    // Every control in the scroll area, the buttons below it, whole.
    for (const std::vector<QLineEdit*>* column : {&dialog->left, &dialog->right})
        for (const QLineEdit* field : *column)
            EXPECT_TRUE(scroll()->widget()->isAncestorOf(field));
    EXPECT_FALSE(scroll()->isAncestorOf(dialog->buttons));
    EXPECT_GE(dialog->buttons->mapTo(dialog.get(), QPoint(0, 0)).y(), scroll()->geometry().bottom());
    for (const QAbstractButton* button : dialog->buttons->buttons())
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << button->text().toStdString();
    // A grid keeps its columns: each row's second field right of its first.
    for (std::size_t i = 0; i < dialog->left.size(); ++i)
        EXPECT_GT(dialog->right[i]->x(), dialog->left[i]->x() + dialog->left[i]->width() / 2) << "row " << i;

    // The last field, given the focus, is scrolled into view; Tab goes from
    // it to the buttons.
    dialog->activateWindow();
    ASSERT_TRUE(qv_test::wait_until([&] { return dialog->isActiveWindow(); }));
    QLineEdit* last = dialog->right.back();
    last->setFocus();
    EXPECT_TRUE(qv_test::wait_until([&] { return last->visibleRegion().boundingRect() == last->rect(); }))
        << "the focused field is out of view";
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_TRUE(dialog->buttons->isAncestorOf(QApplication::focusWidget()))
        << "Tab went to " << QApplication::focusWidget()->metaObject()->className();
}

INSTANTIATE_TEST_SUITE_P(TopLayouts, TallDialogFit,
                         ::testing::Values(LayoutCase{"box", box_dialog}, LayoutCase{"grid", grid_dialog},
                                           LayoutCase{"form", form_dialog}),
                         [](const ::testing::TestParamInfo<LayoutCase>& c) { return std::string(c.param.name); });

class OwnerlessDialog : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    qv::WindowsWithinScreen m_withinScreen;
};

TEST_F(OwnerlessDialog, StandsOverTheActiveWindowAndOneWithAnOwnerKeepsIt)
{
    QWidget active;
    active.setGeometry(300, 200, 300, 200);
    active.show();
    active.activateWindow();
    ASSERT_TRUE(qv_test::wait_until([&] { return active.isActiveWindow(); }));

    QDialog ownerless;
    ownerless.show();
    ASSERT_NE(ownerless.windowHandle(), nullptr);
    EXPECT_EQ(ownerless.windowHandle()->transientParent(), active.windowHandle());
    // Placed as a dialog over its owner: over the window's middle (Qt allows
    // for a frame where it knows none).
    EXPECT_NEAR(ownerless.geometry().center().x(), active.geometry().center().x(), 16);
    EXPECT_NEAR(ownerless.geometry().center().y(), active.geometry().center().y(), 16);
    ownerless.hide();

    QWidget other;
    other.show();
    QDialog owned(&other);
    owned.show();
    EXPECT_EQ(owned.windowHandle()->transientParent(), other.windowHandle());
}

} // namespace
