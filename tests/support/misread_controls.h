#pragma once
// The controls of a window that a screen reader reads wrong, on every page of
// its tabs, as Qt's accessibility interfaces (what the accessibility bus
// reads) report them:
//   - two controls of one kind that are read alike while both are shown,
//     unless they lie in different titled group boxes, which the reader
//     announces on the way in (a text field and a list under one label are
//     told apart by their kinds, which the reader says with the name);
//   - a control with a visible label (a label whose buddy it is, or the
//     label of its form row) that is not read with that label's words (the
//     labels linked to it, which the reader says before its name, count);
//   - a part that the window shows to a screen reader as focused while the
//     eye does not see it (a page tab of a hidden tab bar), beside the
//     control that has the focus.
// A drop-down list is read on Linux by its value and the labels linked to it
// (its group box's title among them), so its labels are what it is read by.

#include "foundation/widgets/accessible_names.h"
#include "support/unnamed_controls.h"

#include <QAccessible>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace qv_test {

// What a screen reader reads the control by: its linked labels, then its
// name where that does not already hold them; for a drop-down list the
// names of its linked labels alone.
inline QString read_name(QWidget& w)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&w);
    if (accessible == nullptr)
        return {};
    QStringList labels;
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name).simplified();
    const QString said = labels.join(QStringLiteral(" / "));
    if (qobject_cast<const QComboBox*>(&w) != nullptr)
        return said;
    const QString name = accessible->text(QAccessible::Name).simplified();
    if (said.isEmpty() || name.contains(said, Qt::CaseInsensitive))
        return name;
    return (said + QLatin1Char(' ') + name).simplified();
}

// The visible label the control is shown with: the one whose buddy it is,
// else the label of its form row; null when none.
inline const QLabel* visible_label(const QWidget& w)
{
    for (const QLabel* label : w.window()->findChildren<QLabel*>())
        if (label->buddy() == &w && label->isVisible() && !label->text().trimmed().isEmpty())
            return label;
    if (const QWidget* parent = w.parentWidget())
        for (const QFormLayout* form : parent->findChildren<QFormLayout*>())
            if (const auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(&w)));
                label != nullptr && label->isVisible() && !label->text().trimmed().isEmpty())
                return label;
    return nullptr;
}

// The titled group box the control lies in, the innermost; null when none.
inline const QGroupBox* announced_group(const QWidget& w)
{
    for (const QWidget* up = w.parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(up); group != nullptr && !group->title().isEmpty())
            return group;
    return nullptr;
}

// The parts of the accessibility tree under the interface that are told
// focused though not shown, each as its role and name.
inline void hidden_focused_parts(QAccessibleInterface* iface, std::vector<std::string>& found, int depth = 0)
{
    // Deeper than any window's tree: a part that is its own ancestor.
    constexpr int kDepthLimit = 64;
    if (iface == nullptr || depth > kDepthLimit)
        return;
    const QAccessible::State state = iface->state();
    if (state.focused && state.invisible)
        found.push_back("told focused though not shown: role " + std::to_string(static_cast<int>(iface->role()))
                        + " \"" + iface->text(QAccessible::Name).toStdString() + "\"");
    for (int i = 0; i < iface->childCount(); ++i)
        hidden_focused_parts(iface->child(i), found, depth + 1);
}

// The misread controls of the window, each fault once, described with
// control_path; the window is left on its last pages.
inline std::vector<std::string> misread_controls(QWidget& window)
{
    std::set<std::string> seen;
    std::vector<std::string> found;
    const auto report = [&](const std::string& fault) {
        if (seen.insert(fault).second)
            found.push_back(fault);
    };
    for_each_page(window, [&] {
        std::vector<std::string> hidden;
        hidden_focused_parts(QAccessible::queryAccessibleInterface(&window), hidden);
        for (const std::string& fault : hidden)
            report(fault);
        using Key = std::tuple<int, QString, const QGroupBox*>;
        std::map<Key, std::vector<const QWidget*>> alike;
        for (QWidget* w : shown_controls(window)) {
            const QString name = read_name(*w);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
            if (!name.isEmpty() && accessible != nullptr)
                alike[{static_cast<int>(accessible->role()), name, announced_group(*w)}].push_back(w);
            if (const QLabel* label = visible_label(*w)) {
                const QString words = qv::caption_as_name(label->text());
                if (!name.contains(words, Qt::CaseInsensitive))
                    report("read \"" + name.toStdString() + "\", not as its label \"" + words.toStdString()
                           + "\": " + control_path(*w));
            }
        }
        for (const auto& [key, controls] : alike) {
            if (controls.size() < 2)
                continue;
            std::string fault = "read alike \"" + std::get<1>(key).toStdString() + "\":";
            for (const QWidget* w : controls)
                fault += "\n    " + control_path(*w);
            report(fault);
        }
    });
    return found;
}

} // namespace qv_test
