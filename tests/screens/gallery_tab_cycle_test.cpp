// Every window of the screen gallery, in both languages: Tab from the first
// control goes through every control that takes focus, in the order of the
// window's focus chain, and comes back to the first; Shift+Tab the same way
// back. A table is one stop, a group of option buttons too. The focus is
// read after each key once the window's timers have had their turn, so a
// window that takes the focus back a moment later fails.

#include "gallery_walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qv_gallery::describe;
using qv_gallery::open_screen;

// The option buttons that one group with the button: Tab enters a group
// once, the arrow keys move within it.
std::vector<QAbstractButton*> option_group(QAbstractButton* button)
{
    if (!button->isCheckable())
        return {};
    if (QButtonGroup* group = button->group()) {
        const QList<QAbstractButton*> members = group->buttons();
        return group->exclusive() ? std::vector<QAbstractButton*>(members.begin(), members.end())
                                  : std::vector<QAbstractButton*>();
    }
    if (!button->autoExclusive())
        return {};
    std::vector<QAbstractButton*> group;
    for (QAbstractButton* sibling : button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (sibling->autoExclusive() && sibling->isCheckable())
            group.push_back(sibling);
    return group;
}

// The controls that Tab takes in turn, in the order of the focus chain: the
// enabled ones, a group of option buttons once (its first button standing for it),
// not a frame of a window in a window (its control takes the focus).
std::vector<QWidget*> tab_turns(QWidget* window)
{
    std::vector<QWidget*> turns;
    for (QWidget* stop : qv_gallery::tab_chain(window)) {
        if (!stop->isEnabled() || stop->inherits("QMdiSubWindow"))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(stop); button != nullptr && !option_group(button).empty()) {
            const std::vector<QAbstractButton*> group = option_group(button);
            if (std::any_of(turns.begin(), turns.end(), [&](QWidget* turn) {
                    return std::find(group.begin(), group.end(), turn) != group.end();
                }))
                continue;
        }
        turns.push_back(stop);
    }
    return turns;
}

// The turn of Tab that holds the focus widget (a spin box for its field, a
// group for its option button), else the focus widget itself.
QWidget* focused_turn(const std::vector<QWidget*>& turns)
{
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* up = focus; up != nullptr; up = up->parentWidget()) {
        if (std::find(turns.begin(), turns.end(), up) != turns.end())
            return up;
        if (auto* button = qobject_cast<QAbstractButton*>(up))
            for (QAbstractButton* member : option_group(button))
                if (std::find(turns.begin(), turns.end(), member) != turns.end())
                    return member;
    }
    return focus;
}

using GalleryTabCycle = qv_gallery::GalleryCase;

TEST_P(GalleryTabCycle, TabAndShiftTabGoThroughEveryControlAndComeBack)
{
    ASSERT_TRUE(m_texts.Loaded());
    // Sees the timers of every window made from here on.
    const qv_test::TimerWatch timers;
    int walked = 0;
    for (const qv_screens::Screen& screen : qv_screens::registry()) {
        SCOPED_TRACE(screen.name + "-" + GetParam());
        const std::unique_ptr<QWidget> window = open_screen(screen, m_folder.path());
        if (window == nullptr)
            continue;
        const std::vector<QWidget*> chain = tab_turns(window.get());
        if (chain.empty())
            continue;
        ++walked;
        const qv_gallery::OpenedWindowCloser closer(window.get());
        for (const bool forward : {true, false}) {
            chain.front()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            std::vector<QWidget*> expected;
            if (forward) {
                expected.assign(chain.begin() + 1, chain.end());
                expected.push_back(chain.front());
            } else {
                expected.assign(chain.rbegin(), chain.rend());
            }
            std::vector<QWidget*> visited;
            for (std::size_t step = 0; step < chain.size(); ++step) {
                QWidget* focus = QApplication::focusWidget();
                if (focus == nullptr || focus->window() != window.get())
                    break;
                // The focus is read once what the key set going has run.
                qv_gallery::press_and_let_run(timers, {closer.Timer()}, focus,
                                              forward ? Qt::Key_Tab : Qt::Key_Backtab,
                                              forward ? Qt::NoModifier : Qt::ShiftModifier);
                visited.push_back(focused_turn(chain));
            }
            EXPECT_EQ(visited, expected) << (forward ? "Tab" : "Shift+Tab") << " goes:"
                                         << describe(visited, window.get())
                                         << "\nthe controls, in the window's order:"
                                         << describe(chain, window.get());
        }
        EXPECT_EQ(closer.Closed(), std::vector<std::string>()) << "Tab opened a window";
    }
    EXPECT_GT(walked, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryTabCycle, ::testing::Values("EN", "CZ"));

} // namespace
