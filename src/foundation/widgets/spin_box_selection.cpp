#include "foundation/widgets/spin_box_selection.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QLineEdit>
#include <QPointer>

namespace {

constexpr const char* kTellerName = "qv_spin_box_selection";

// Watches the inner field, a child of it (gone with it), on behalf of its
// spin box. Its cursor's moves Qt tells as the spin box's already.
class SelectionTeller : public QObject {
public:
    SelectionTeller(QLineEdit& field, QAbstractSpinBox& box) : QObject(&field), m_box(&box)
    {
        setObjectName(QLatin1String(kTellerName));
        connect(&field, &QLineEdit::selectionChanged, this, [this, &field] { TellSelection(field); });
    }

private:
    // As Qt tells a text field's: the selection with the cursor, or no
    // selection.
    void TellSelection(const QLineEdit& field)
    {
        if (m_box == nullptr || !QAccessible::isActive())
            return;
        int start = -1;
        int end = -1;
        if (field.hasSelectedText()) {
            start = field.selectionStart();
            end = field.selectionEnd();
        }
        QAccessibleTextSelectionEvent event(m_box.data(), start, end);
        event.setCursorPosition(field.cursorPosition());
        QAccessible::updateAccessibility(&event);
    }

    QPointer<QAbstractSpinBox> m_box;
};

} // namespace

void qv::tell_spin_box_selection(QAbstractSpinBox& box)
{
    auto* field = box.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (field == nullptr || field->findChild<QObject*>(QLatin1String(kTellerName), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    new SelectionTeller(*field, box);
}
