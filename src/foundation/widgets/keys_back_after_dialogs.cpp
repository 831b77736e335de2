#include "foundation/widgets/keys_back_after_dialogs.h"

#include "foundation/widgets/application_rule.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <map>
#include <utility>

namespace {

constexpr const char* kRuleName = "qv_keys_back_after_dialogs";

// The window the user aimed the keys at last, while it is shown.
QPointer<QWindow>& aimed_window()
{
    static QPointer<QWindow> aimed;
    return aimed;
}

class KeysBackAfterDialogs : public qv::ApplicationRule {
public:
    KeysBackAfterDialogs(QCoreApplication& application, const char* name) : ApplicationRule(application, name)
    {
        // The window system's activation of a dialog may come after the
        // dialog closed (it closed at once, or the program was slow): it
        // leaves the keys with a window nobody sees.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
            if (now != nullptr && !now->isVisible() && now == m_closed.data())
                Later(m_closedHad);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || (!window->isModal() && window->windowType() != Qt::Dialog))
            return false;
        if (type == QEvent::Show) {
            // Shown before the window system activates it: the active window
            // is still the one that had the keys.
            QWidget* had = QApplication::activeWindow();
            m_had[window] = had != window ? had : nullptr;
            return false;
        }
        const auto found = m_had.find(window);
        if (found == m_had.end())
            return false;
        const QPointer<QWidget> had = found->second;
        m_had.erase(found);
        m_closed = window->windowHandle();
        m_closedHad = had;
        // Closed with the keys (Qt may have taken its activation already);
        // not when another window of the program has them. At once, before
        // what follows the close asks for another window.
        if (QWidget* active = QApplication::activeWindow(); active == window || active == nullptr)
            GiveBack(had.data(), window);
        return false;
    }

private:
    // Once the window system's activation has been handled.
    void Later(const QPointer<QWidget>& had)
    {
        QMetaObject::invokeMethod(this, [had] { GiveBack(had.data(), nullptr); }, Qt::QueuedConnection);
    }

    // Gives the keys back to had; closing: the dialog that closes now, not
    // counted as open.
    static void GiveBack(QWidget* had, const QWidget* closing)
    {
        if (had == nullptr || !had->isVisible() || had->isMinimized())
            return;
        // Taken by the close it was aimed for.
        if (const QPointer<QWindow> aimed = std::exchange(aimed_window(), nullptr); aimed != nullptr && aimed->isVisible())
            return;
        if (QApplication::activePopupWidget() != nullptr)
            return;
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != had && modal != closing)
            return;
        QWidget* active = QApplication::activeWindow();
        if (active == had || (active != nullptr && active != closing && active->isVisible()))
            return;
        had->activateWindow();
    }

    // The window active as each dialog shown showed.
    std::map<const QWidget*, QPointer<QWidget>> m_had;
    // The window of the dialog closed last, and the window that had the keys before it.
    QPointer<QWindow> m_closed;
    QPointer<QWidget> m_closedHad;
};

} // namespace

bool qv::gives_keys_back_after_dialogs()
{
    return ApplicationRule::Installed(kRuleName);
}

void qv::give_keys_back_after_dialogs()
{
    ApplicationRule::Install<KeysBackAfterDialogs>(kRuleName);
}

void qv::keys_aimed_at(QWindow& window)
{
    aimed_window() = &window;
}
