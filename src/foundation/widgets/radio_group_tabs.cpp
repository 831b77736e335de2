/*
 * Makes Tab into a group of radio buttons land on its checked button, through one event filter on
 * the application object. For each radio button whose membership, enabling or visibility may have
 * changed, and on each toggle, share_tab recomputes the whole group. It strips Tab focus from
 * every other button and keeps each button's earlier policy in a property, so later passes can
 * restore it.
 */
#include "foundation/widgets/radio_group_tabs.h"

#include "foundation/widgets/application_rule.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr const char* kRuleName = "qv_radio_group_tabs";
// The focus policy the button had before the rule took its Tab away.
constexpr const char* kOwnPolicy = "qv_radio_own_focus_policy";
// Set once the rule follows the button's checks.
constexpr const char* kFollowed = "qv_radio_checks_followed";

// Once the rule has taken a button's Tab, its stored policy counts as its own, so repeated passes
// never strip Tab twice or forget it.
Qt::FocusPolicy own_policy(const QWidget& button)
{
    const QVariant own = button.property(kOwnPolicy);
    return own.isValid() ? static_cast<Qt::FocusPolicy>(own.toInt()) : button.focusPolicy();
}

bool takes_tab(Qt::FocusPolicy policy)
{
    return (policy & Qt::TabFocus) == Qt::TabFocus;
}

// The radio buttons of the button's group, itself among them, as Qt makes
// them exclude one another.
QList<QRadioButton*> group_of(QRadioButton& button)
{
    QList<QRadioButton*> members;
    if (const QButtonGroup* group = button.group()) {
        if (group->exclusive())
            for (QAbstractButton* member : group->buttons())
                if (auto* radio = qobject_cast<QRadioButton*>(member))
                    members.append(radio);
    } else if (button.autoExclusive() && button.parentWidget() != nullptr) {
        for (QRadioButton* radio : button.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (radio->autoExclusive() && radio->group() == nullptr)
                members.append(radio);
    }
    // A button missing from its own group (a group that is not exclusive, or a button that is not
    // auto-exclusive) is a group of one, which share_tab leaves with its own policy.
    if (!members.contains(&button))
        members = {&button};
    return members;
}

// Gives the group's Tab to its checked button alone, where Tab can reach
// that button, else back to every button.
void share_tab(QRadioButton& button)
{
    QList<QRadioButton*> members = group_of(button);
    members.removeIf([](const QRadioButton* member) { return !takes_tab(own_policy(*member)); });
    const auto checked = std::find_if(members.begin(), members.end(), [](const QRadioButton* member) {
        return member->isChecked() && member->isEnabled() && !member->isHidden();
    });
    // With buttons A, B and C and B checked, A and C lose Tab and B keeps it. A lone button, or a
    // group with nothing checked that Tab can reach, gets every policy back.
    const QRadioButton* stop = checked != members.end() && members.size() > 1 ? *checked : nullptr;
    for (QRadioButton* member : members) {
        const Qt::FocusPolicy own = own_policy(*member);
        if (stop == nullptr || member == stop) {
            member->setFocusPolicy(own);
            // Clearing the property makes a later setFocusPolicy by the button's own code count as
            // its own.
            member->setProperty(kOwnPolicy, QVariant());
        } else {
            member->setProperty(kOwnPolicy, static_cast<int>(own));
            member->setFocusPolicy(static_cast<Qt::FocusPolicy>(own & ~Qt::TabFocus));
        }
    }
}

class RadioGroupTabs : public qv::ApplicationRule {
public:
    using ApplicationRule::ApplicationRule;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // These are the events after which a group's members, or which of them Tab can reach, may
        // differ. Returning false lets each event go on.
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::ParentChange:
        case QEvent::EnabledChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (auto* button = qobject_cast<QRadioButton*>(watched)) {
                Follow(*button);
                share_tab(*button);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Follow(QRadioButton& button)
    {
        // Polish and the other events recur, so toggled is connected only once per button.
        if (button.property(kFollowed).toBool())
            return;
        button.setProperty(kFollowed, true);
        connect(&button, &QAbstractButton::toggled, this, [&button] { share_tab(button); });
    }
};

} // namespace

bool qv::tabs_to_checked_radio_buttons()
{
    return ApplicationRule::Installed(kRuleName);
}

void qv::tab_to_checked_radio_buttons()
{
    ApplicationRule::Install<RadioGroupTabs>(kRuleName);
}
