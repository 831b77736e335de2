#include "foundation/widgets/combo_box_value.h"

#include "foundation/qt/accessible_text.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// A drop-down list as Qt shows it, with its value as its text.
class ComboBoxAccessible : public QAccessibleWidget, public qv::AccessibleText {
public:
    explicit ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The list it opens, then the field typed into, where there is one.
    int childCount() const override { return Combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(Combo()->view());
        if (index == 1 && Combo()->isEditable())
            return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        if (child->object() == Combo()->view())
            return 0;
        if (Combo()->isEditable() && child->object() == Combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (Combo()->isEditable() && Combo()->lineEdit()->rect().contains(Combo()->lineEdit()->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }

    // The field typed into has the focus for its list.
    QAccessibleInterface* focusChild() const override { return Combo()->isEditable() ? child(1) : nullptr; }

    // On Linux the value is the name (the label is linked).
    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Name || t == QAccessible::Value)
            text = Value();
        else if (t == QAccessible::Accelerator)
            text = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = isValid() && Combo()->view()->isVisible();
        s.editable = Combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction())
            return;
        if (Combo()->view()->isVisible())
            Combo()->hidePopup();
        else
            Combo()->showPopup();
    }

    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

    // The text: the value, read only, with no cursor or selection of its own.
    QString Shown() const override { return Value(); }
    QString text(int start, int end) const override { return AccessibleText::text(start, end); }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

    QString Value() const
    {
        return Combo()->isEditable() && Combo()->lineEdit() != nullptr ? Combo()->lineEdit()->text()
                                                                         : Combo()->currentText();
    }
};

QAccessibleInterface* combo_box_factory(const QString& /*className*/, QObject* object)
{
    // Asked first for the object's own class: a list of a class of its own
    // (a font list) is one too.
    auto* combo = qobject_cast<QComboBox*>(object);
    return combo != nullptr ? new ComboBoxAccessible(combo) : nullptr;
}

bool g_installed = false;

} // namespace

void qv::read_combo_boxes_with_their_value()
{
    if (g_installed)
        return;
    QAccessible::installFactory(combo_box_factory);
    g_installed = true;
}

bool qv::combo_boxes_read_with_their_value()
{
    return g_installed;
}
