#include "foundation/widgets/enter_as_ok.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

constexpr const char* kWatchName = "qv_enter_as_ok";

bool is_enter(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Watches the dialog: a key press reaches it only when the focused control
// did not take the key.
class EnterAsOk : public QObject {
public:
    EnterAsOk(QWidget* dialog, QAbstractButton* ok) : QObject(dialog), m_dialog(dialog), m_ok(ok)
    {
        setObjectName(QLatin1String(kWatchName));
        dialog->installEventFilter(this);
    }

    void SetButton(QAbstractButton* ok) { m_ok = ok; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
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
