#pragma once
// Tab into each group of radio buttons of a window, on every page of its
// tabs, as a user does it: from the control before the group's checked
// button in the Tab chain (the group's other buttons passed over) Tab lands
// on the checked button, from the control after it Shift+Tab (as X reports
// it, Backtab) lands there too, and Tab from it leaves the group. The
// group's last button is checked for the time, so that landing on the first
// is told from landing on the checked one; the checks are put back. The
// window must be active.

#include "support/unnamed_controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace qv_test {

// The shown radio buttons of the window by their groups: an exclusive
// button group, else the auto-exclusive buttons of one widget.
inline std::vector<std::vector<QRadioButton*>> radio_groups(QWidget& window)
{
    std::map<const QObject*, std::vector<QRadioButton*>> groups;
    for (QRadioButton* radio : window.findChildren<QRadioButton*>()) {
        if (radio->window() != &window || !radio->isVisible() || !radio->isEnabled())
            continue;
        const QButtonGroup* group = radio->group();
        if (group != nullptr && group->exclusive())
            groups[group].push_back(radio);
        else if (group == nullptr && radio->autoExclusive())
            groups[radio->parentWidget()].push_back(radio);
    }
    std::vector<std::vector<QRadioButton*>> found;
    for (auto& [owner, members] : groups)
        if (members.size() > 1)
            found.push_back(members);
    return found;
}

// Whether Tab from the widget goes to the window (a text box or a list may
// take it for itself).
inline bool leaves_tab_to_window(const QWidget& w)
{
    return qobject_cast<const QTextEdit*>(&w) == nullptr && qobject_cast<const QPlainTextEdit*>(&w) == nullptr
           && qobject_cast<const QAbstractItemView*>(&w) == nullptr;
}

// Whether Tab can stop on the widget now.
inline bool tab_stops_at(const QWidget& w)
{
    return w.isVisible() && w.isEnabled() && (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus
           && w.focusProxy() == nullptr;
}

// The first widget before (step -1) or after (1) the button in the window's
// Tab chain that Tab stops at, past the other buttons of its group; null
// when none, or when it keeps Tab for itself.
inline QWidget* tab_stop_beside(QWidget& window, const std::vector<QRadioButton*>& group, QRadioButton* button,
                                int step)
{
    const auto in_group = [&group](const QWidget* w) {
        return std::find(group.begin(), group.end(), w) != group.end();
    };
    QWidget* w = button;
    for (int i = 0; i < 10000; ++i) {
        w = step < 0 ? w->previousInFocusChain() : w->nextInFocusChain();
        if (w == nullptr || w == &window)
            return nullptr;
        if (w->window() == &window && !in_group(w) && tab_stops_at(*w))
            return leaves_tab_to_window(*w) ? w : nullptr;
    }
    return nullptr;
}

// The group's buttons in the order of the window's Tab chain.
inline void order_by_chain(QWidget& window, std::vector<QRadioButton*>& group)
{
    std::map<const QWidget*, int> place;
    int index = 0;
    for (QWidget* w = window.nextInFocusChain(); w != nullptr && w != &window && index < 10000; w = w->nextInFocusChain())
        place.emplace(w, index++);
    std::stable_sort(group.begin(), group.end(),
                     [&place](const QWidget* a, const QWidget* b) { return place[a] < place[b]; });
}

inline std::string radio_text(const QRadioButton* radio)
{
    return radio != nullptr ? "\"" + radio->text().toStdString() + "\"" : std::string("(none)");
}

inline std::string focus_text()
{
    QWidget* focused = QApplication::focusWidget();
    if (const auto* radio = qobject_cast<const QRadioButton*>(focused))
        return radio_text(radio);
    return focused != nullptr ? control_path(*focused) : std::string("nothing");
}

// Puts back the checks of the group's buttons (none checked, too).
inline void put_checks_back(const std::vector<QRadioButton*>& group, const std::vector<bool>& was)
{
    for (std::size_t i = 0; i < group.size(); ++i)
        if (was[i])
            group[i]->setChecked(true);
    if (std::find(was.begin(), was.end(), true) == was.end()) {
        QRadioButton* checked = group.back();
        QButtonGroup* owner = checked->group();
        if (owner != nullptr)
            owner->setExclusive(false);
        const bool autoExclusive = checked->autoExclusive();
        checked->setAutoExclusive(false);
        checked->setChecked(false);
        checked->setAutoExclusive(autoExclusive);
        if (owner != nullptr)
            owner->setExclusive(true);
    }
    handle_due_events();
}

// How many groups of radio buttons the window shows, on all its pages.
inline int radio_group_count(QWidget& window)
{
    int count = 0;
    for_each_page(window, [&] { count += static_cast<int>(radio_groups(window).size()); });
    return count;
}

// The faults of Tab into the window's radio groups, each described.
inline std::vector<std::string> radio_group_tab_faults(QWidget& window)
{
    std::vector<std::string> faults;
    for_each_page(window, [&] {
        for (std::vector<QRadioButton*> group : radio_groups(window)) {
            order_by_chain(window, group);
            const std::string where = "the group of " + radio_text(group.front()) + " in "
                                      + control_path(*group.front());
            std::vector<bool> was;
            for (const QRadioButton* radio : group)
                was.push_back(radio->isChecked());
            QRadioButton* checked = group.back();
            checked->setChecked(true);
            handle_due_events();
            const auto lands = [&](QWidget* from, Qt::Key key, Qt::KeyboardModifiers modifiers, const char* how) {
                if (from == nullptr)
                    return;
                from->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(window.windowHandle(), key, modifiers);
                if (QApplication::focusWidget() != checked)
                    faults.push_back(std::string(how) + " into " + where + " lands on " + focus_text()
                                     + ", not on the checked " + radio_text(checked));
            };
            lands(tab_stop_beside(window, group, checked, -1), Qt::Key_Tab, Qt::NoModifier, "Tab");
            lands(tab_stop_beside(window, group, checked, 1), Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab");
            checked->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
            const QWidget* now = QApplication::focusWidget();
            if (std::find(group.begin(), group.end(), now) != group.end())
                faults.push_back("Tab from the checked " + radio_text(checked) + " stays in " + where + " on "
                                 + focus_text());
            put_checks_back(group, was);
        }
    });
    return faults;
}

} // namespace qv_test
