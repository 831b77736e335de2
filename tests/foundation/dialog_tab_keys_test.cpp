// The keys that turn a window's tabs, on windows made for the purpose: which
// tab widget of a window turns (the one that holds the focus, the innermost
// of two, else the outermost), tabs that cannot be chosen passed over, and a
// window whose tab widgets have nothing to turn leaving the keys to its
// controls.

#include "foundation/widgets/dialog_tab_keys.h"

#include "support/scoped_application_rule.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A tab page holding a text field (and what else it is given).
QWidget* page_with_field(QLineEdit** field, QWidget* more = nullptr)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    *field = new QLineEdit(page);
    layout->addWidget(*field);
    if (more != nullptr)
        layout->addWidget(more);
    return page;
}

// A dialog with tabs inside tabs and OK below them. The outer tabs: 0 holds
// a field and the inner tabs (two pages, a field each), 1 a field, 2 is
// disabled, 3 hidden, 4 a field. Before them a hidden and a disabled tab
// widget, after them one of a single page.
struct NestedTabs {
    QDialog window;
    QTabWidget* outer = new QTabWidget;
    QTabWidget* inner = new QTabWidget;
    QTabWidget* single = new QTabWidget;
    QTabWidget* hidden = new QTabWidget;
    QTabWidget* disabled = new QTabWidget;
    QLineEdit* outerField = nullptr;
    QLineEdit* innerField = nullptr;
    QLineEdit* unused = nullptr;
    QPushButton* ok = new QPushButton(QStringLiteral("OK"));

    NestedTabs()
    {
        inner->addTab(page_with_field(&innerField), QStringLiteral("i0"));
        inner->addTab(page_with_field(&unused), QStringLiteral("i1"));
        outer->addTab(page_with_field(&outerField, inner), QStringLiteral("o0"));
        for (const char* title : {"o1", "o2", "o3", "o4"})
            outer->addTab(page_with_field(&unused), QString::fromLatin1(title));
        outer->setTabEnabled(2, false);
        outer->setTabVisible(3, false);
        single->addTab(page_with_field(&unused), QStringLiteral("s0"));
        hidden->addTab(page_with_field(&unused), QStringLiteral("h0"));
        hidden->addTab(page_with_field(&unused), QStringLiteral("h1"));
        hidden->hide();
        disabled->addTab(page_with_field(&unused), QStringLiteral("d0"));
        disabled->addTab(page_with_field(&unused), QStringLiteral("d1"));
        disabled->setEnabled(false);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(hidden);
        layout->addWidget(disabled);
        layout->addWidget(outer);
        layout->addWidget(single);
        layout->addWidget(ok);
    }
};

enum class Focus { InnerPage, InnerTabBar, OuterPage, OkButton };

struct TurnCase {
    const char* name;
    Focus focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int outerFrom;
    int outerAfter;
    int innerAfter; // from 0
};

void PrintTo(const TurnCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

const TurnCase kTurnCases[] = {
    {"InnerPageTurnsInner", Focus::InnerPage, Qt::Key_Tab, kCtrl, 0, 0, 1},
    {"InnerTabBarTurnsInner", Focus::InnerTabBar, Qt::Key_PageDown, kCtrl, 0, 0, 1},
    {"OuterPageTurnsOuter", Focus::OuterPage, Qt::Key_Tab, kCtrl, 0, 1, 0},
    {"OkTurnsOuter", Focus::OkButton, Qt::Key_PageDown, kCtrl, 0, 1, 0},
    // Round the ends.
    {"BackRoundTheStart", Focus::OkButton, Qt::Key_Backtab, kCtrlShift, 0, 4, 0},
    {"PageUpRoundTheStart", Focus::OuterPage, Qt::Key_PageUp, kCtrl, 0, 4, 0},
    {"OnRoundTheEnd", Focus::OkButton, Qt::Key_Tab, kCtrl, 4, 0, 0},
    // Over the disabled and the hidden tab, both ways.
    {"OnOverDisabledAndHidden", Focus::OkButton, Qt::Key_Tab, kCtrl, 1, 4, 0},
    {"BackOverHiddenAndDisabled", Focus::OkButton, Qt::Key_Tab, kCtrlShift, 4, 1, 0},
    // Keys with other modifiers are no turns.
    {"CtrlShiftPageDownTurnsNothing", Focus::OkButton, Qt::Key_PageDown, kCtrlShift, 0, 0, 0},
    {"CtrlAltTabTurnsNothing", Focus::OkButton, Qt::Key_Tab, kCtrl | Qt::AltModifier, 0, 0, 0},
};

class TurnTabs : public qv_test::WidgetApplication, public ::testing::TestWithParam<TurnCase> {
protected:
    qv_test::ScopedApplicationRule m_rule{qv::turn_tabs_by_keys};
    NestedTabs m_tabs;
};

TEST_P(TurnTabs, TurnTheTabsThatHoldTheFocusElseTheOuter)
{
    const TurnCase& c = GetParam();
    m_tabs.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_tabs.window, qv_test::kWaitDeadlineMs));
    m_tabs.outer->setCurrentIndex(c.outerFrom);
    QWidget* focused = c.focus == Focus::InnerPage     ? static_cast<QWidget*>(m_tabs.innerField)
                       : c.focus == Focus::InnerTabBar ? m_tabs.inner->tabBar()
                       : c.focus == Focus::OuterPage   ? static_cast<QWidget*>(m_tabs.outerField)
                                                       : m_tabs.ok;
    focused->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), focused);
    QTest::keyClick(m_tabs.window.windowHandle(), c.key, c.modifiers);
    EXPECT_EQ(m_tabs.outer->currentIndex(), c.outerAfter);
    EXPECT_EQ(m_tabs.inner->currentIndex(), c.innerAfter);
}

INSTANTIATE_TEST_SUITE_P(Keys, TurnTabs, ::testing::ValuesIn(kTurnCases),
                         [](const ::testing::TestParamInfo<TurnCase>& p) { return std::string(p.param.name); });

// Counts the presses of keys other than Ctrl and Shift that reach a control.
class KeyCount : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Control && key != Qt::Key_Shift)
                ++presses;
        }
        return false;
    }
};

// A dialog without tabs to turn: its one tab widget has a single page.
class NothingToTurn : public qv_test::WidgetApplication, public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_dialog);
        auto* tabs = new QTabWidget;
        QLineEdit* unused = nullptr;
        tabs->addTab(page_with_field(&unused), QStringLiteral("only"));
        m_field = new QLineEdit;
        layout->addWidget(tabs);
        layout->addWidget(m_field);
        m_field->installEventFilter(&m_count);
        m_dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog, qv_test::kWaitDeadlineMs));
        m_field->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), m_field);
    }

    qv_test::ScopedApplicationRule m_rule{qv::turn_tabs_by_keys};
    KeyCount m_count;
    QDialog m_dialog;
    QLineEdit* m_field = nullptr;
};

// The keys reach the focused control, which may have a use for them. (A
// window owned in a page area keeps Ctrl+Tab from the area: the program's
// dialogs over a page show it.)
TEST_F(NothingToTurn, KeysReachTheControl)
{
    int presses = 0;
    for (const auto& [key, modifiers] : {std::pair(Qt::Key_Tab, kCtrl), std::pair(Qt::Key_Backtab, kCtrlShift),
                                         std::pair(Qt::Key_PageDown, kCtrl), std::pair(Qt::Key_PageUp, kCtrl)}) {
        QTest::keyClick(m_dialog.windowHandle(), key, modifiers);
        EXPECT_EQ(m_count.presses, ++presses) << "key " << key;
        EXPECT_EQ(QApplication::focusWidget(), m_field) << "key " << key;
    }
}

} // namespace
