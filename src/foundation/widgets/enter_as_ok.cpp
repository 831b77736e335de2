#include "foundation/widgets/enter_as_ok.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {

constexpr const char* kWatchName = "qv_enter_as_ok";

bool is_enter(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Watches the window: a key press reaches it only when the focused control
// (and each control around it) did not take the key. It comes before the
// window's own handling, so a dialog's default button is never pressed in
// place of the focused button.
class EnterAsOk : public QObject {
public:
    EnterAsOk(QWidget* dialog, QAbstractButton* ok) : QObject(dialog), m_dialog(dialog)
    {
        setObjectName(QLatin1String(kWatchName));
        SetButton(ok);
        dialog->installEventFilter(this);
    }

    void SetButton(QAbstractButton* ok)
    {
        m_ok = ok;
        if (auto* push = qobject_cast<QPushButton*>(ok))
            push->setDefault(true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Show && qobject_cast<QPushButton*>(m_ok.data()) == nullptr)
            QMetaObject::invokeMethod(this, &EnterAsOk::DropChosenDefault, Qt::QueuedConnection);
        if (watched != m_dialog || event->type() != QEvent::KeyPress || !is_enter(*static_cast<QKeyEvent*>(event)))
            return false;
        QAbstractButton* button = m_ok;
        // A focused button (not a check box or an option) is the one Enter presses.
        auto* focused = qobject_cast<QAbstractButton*>(m_dialog->focusWidget());
        if (focused != nullptr && !focused->isCheckable() && m_dialog->isAncestorOf(focused))
            button = focused;
        if (button != nullptr && button->isVisible() && button->isEnabled())
            button->click();
        return true;
    }

private:
    // A dialog shown without a default push button makes its first push
    // button the default; where OK is no push button, or there is none, Enter
    // does not press that one, so it does not look it.
    void DropChosenDefault()
    {
        for (QPushButton* button : m_dialog->findChildren<QPushButton*>())
            if (button->isDefault() && !button->hasFocus())
                button->setDefault(false);
    }

    QWidget* m_dialog;
    QPointer<QAbstractButton> m_ok;
};

} // namespace

void qv::take_enter_as_ok(QWidget* dialog, QAbstractButton* ok)
{
    auto* watch = dynamic_cast<EnterAsOk*>(dialog->findChild<QObject*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly));
    if (watch != nullptr)
        watch->SetButton(ok);
    else
        new EnterAsOk(dialog, ok);
}
