#include "foundation/widgets/field_focus_first.h"

#include "foundation/widgets/application_rule.h"
#include "foundation/widgets/assistive_listening.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>

namespace {

constexpr const char* kRuleName = "qv_field_focus_first";

// The reasons for which a field selects its whole text as it takes the focus.
bool selects_on_focus(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// Selects the field's text as it would have on taking the focus by the keys.
void select_as_focused(QWidget& field)
{
    if (auto* box = qobject_cast<QAbstractSpinBox*>(&field)) {
        box->selectAll();
        return;
    }
    auto* line = qobject_cast<QLineEdit*>(&field);
    if (line != nullptr && line->inputMask().isEmpty() && !line->hasSelectedText())
        line->selectAll();
}

class FieldFocusFirst : public qv::ApplicationRule {
public:
    using ApplicationRule::ApplicationRule;

protected:
    // A filter of the application sees the focus before the field does.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_handing || event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* field = static_cast<QWidget*>(watched);
        const bool selects = qobject_cast<QLineEdit*>(field) != nullptr ||
                             qobject_cast<QAbstractSpinBox*>(field) != nullptr;
        if (!selects || !selects_on_focus(reason) || !qv::assistive_technology_listens())
            return false;
        // The focus without the selection; Qt tells the focus once the field
        // has handled it, and the selection follows from the event loop.
        QFocusEvent quiet(QEvent::FocusIn, Qt::OtherFocusReason);
        m_handing = true;
        QCoreApplication::sendEvent(field, &quiet);
        m_handing = false;
        QMetaObject::invokeMethod(
            field,
            [field = QPointer<QWidget>(field)] {
                // Still the control its window gives the keys to (the window
                // may have lost and regained them meanwhile).
                if (field != nullptr && field->window()->focusWidget() == field)
                    select_as_focused(*field);
            },
            Qt::QueuedConnection);
        return true;
    }

private:
    bool m_handing = false;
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
