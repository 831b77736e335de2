#include "foundation/widgets/unmatched_alt_keys.h"

#include "foundation/widgets/application_rule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

constexpr const char* kRuleName = "qv_unmatched_alt_keys";

// A character typed with Alt held, AltGr not: what a control would take as
// text (a letter, a digit, a sign, a space).
bool typed_with_alt(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (!modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::GroupSwitchModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint();
}

// Watches the application: a key press reaches it for each widget it is
// delivered to, the focused one first, and only when no shortcut took the
// key before.
class UnmatchedAltKeys : public qv::ApplicationRule {
public:
    using ApplicationRule::ApplicationRule;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
            || !typed_with_alt(*static_cast<QKeyEvent*>(event)))
            return false;
        // An open menu matches its items' access keys itself.
        if (qobject_cast<QMenu*>(watched) != nullptr)
            return false;
        event->accept();
        return true;
    }
};

} // namespace

bool qv::drops_unmatched_alt_keys()
{
    return ApplicationRule::Installed(kRuleName);
}

void qv::drop_unmatched_alt_keys()
{
    ApplicationRule::Install<UnmatchedAltKeys>(kRuleName);
}
