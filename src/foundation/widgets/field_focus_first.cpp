#include "foundation/widgets/field_focus_first.h"

#include "foundation/widgets/application_rule.h"
#include "foundation/widgets/assistive_listening.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace {

constexpr const char* kRuleName = "qv_field_focus_first";

// The reasons for which a field selects its whole text as it takes the focus.
bool selects_on_focus(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

class FieldFocusFirst : public qv::ApplicationRule {
public:
    using ApplicationRule::ApplicationRule;

protected:
    // Before the field handles its focus (and selects): a filter of the
    // application sees the event first.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType() ||
            !selects_on_focus(static_cast<QFocusEvent*>(event)->reason()) || !qv::assistive_technology_listens())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != QApplication::focusWidget())
            return false;
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(widget);
        if (field == nullptr || field->editableTextInterface() == nullptr)
            return false;
        QAccessibleEvent focus(field, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        return false;
    }
};

} // namespace

void qv::tell_field_focus_first()
{
    ApplicationRule::Install<FieldFocusFirst>(kRuleName);
}

bool qv::tells_field_focus_first()
{
    return ApplicationRule::Installed(kRuleName);
}
