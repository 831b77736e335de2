#include "foundation/widgets/enter_as_ok.h"

#include <QAbstractButton>
#include <QApplication>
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
        // Qt moves the default look with the focus by rules of its own (a
        // push button that had the focus keeps it where no OK push button is
        // named); the look is set again after each move, once the move is
        // done (the focus also moves while controls are being deleted).
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if ((old != nullptr && m_dialog->isAncestorOf(old)) || (now != nullptr && m_dialog->isAncestorOf(now)))
                QMetaObject::invokeMethod(this, &EnterAsOk::ShowDefault, Qt::QueuedConnection);
        });
    }

    void SetButton(QAbstractButton* ok)
    {
        m_ok = ok;
        if (m_dialog->isVisible())
            ShowDefault();
        else if (auto* push = qobject_cast<QPushButton*>(ok))
            push->setDefault(true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A dialog that shows picks a default push button of its own after
        // its show event.
        if (watched == m_dialog && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(this, &EnterAsOk::ShowDefault, Qt::QueuedConnection);
        if (watched != m_dialog || event->type() != QEvent::KeyPress || !is_enter(*static_cast<QKeyEvent*>(event)))
            return false;
        QAbstractButton* button = Pressed();
        if (button != nullptr && button->isVisible() && button->isEnabled())
            button->click();
        return true;
    }

private:
    // The button Enter presses now: the focused button (not a check box or an
    // option), else OK.
    QAbstractButton* Pressed() const
    {
        auto* focused = qobject_cast<QAbstractButton*>(m_dialog->focusWidget());
        if (focused != nullptr && !focused->isCheckable() && m_dialog->isAncestorOf(focused))
            return focused;
        return m_ok;
    }

    // The push button that Enter presses looks the default, and no other;
    // where Enter presses no push button (OK is a tool button, or there is
    // none), none does.
    void ShowDefault()
    {
        QPushButton* pressed = qobject_cast<QPushButton*>(Pressed());
        const QList<QPushButton*> buttons = m_dialog->findChildren<QPushButton*>();
        for (QPushButton* button : buttons)
            if (button != pressed && button->window() == m_dialog->window())
                button->setDefault(false);
        if (pressed != nullptr)
            pressed->setDefault(true);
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
