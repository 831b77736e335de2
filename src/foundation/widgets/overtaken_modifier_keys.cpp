#include "foundation/widgets/overtaken_modifier_keys.h"

#include "foundation/widgets/application_rule.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>

namespace {

constexpr const char* kRuleName = "qv_overtaken_modifier_keys";

// Presses remembered; a reader hands back far fewer at a time, each within
// moments. Older ones were never held (no reader listened then).
constexpr std::size_t kPressesKept = 64;
constexpr std::chrono::seconds kHeldLongest{10};

bool is_modifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

// Watches the application. A key pressed on the keyboard is offered to the
// shortcuts first, as the window system's own event; the press itself then
// goes to the bridge, which hands it back later, posted. Each reaches the
// filter once for each widget it goes to, the first one first.
class OvertakenModifierKeys : public qv::ApplicationRule {
public:
    using ApplicationRule::ApplicationRule;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const auto now = std::chrono::steady_clock::now();
        while (!m_pressed.empty() && now - m_pressed.front().at > kHeldLongest)
            m_pressed.pop_front();
        // A press handed back is offered to the shortcuts again before it is
        // delivered, as a key the program makes up (no scan code): the menu
        // bar would take the offer of an Alt for Alt pressed alone, and the
        // Alt's release, handed back or not, would make the bar active under
        // the window the combination opened.
        if (type == QEvent::ShortcutOverride && key.nativeScanCode() == 0
            && OvertakenModifier(key.key())) {
            event->accept();
            return true;
        }
        // A key a program makes up (a test's) has no scan code.
        if (key.nativeScanCode() == 0 || PassedOn(key, static_cast<QWidget*>(watched)))
            return false;
        if (type == QEvent::ShortcutOverride && event->spontaneous()) {
            m_pressed.push_back({key.nativeScanCode(), key.key(), now});
            if (m_pressed.size() > kPressesKept)
                m_pressed.pop_front();
            return false;
        }
        if (type != QEvent::KeyPress || event->spontaneous())
            return false;
        // A press handed back: those pressed before it that never came back
        // were kept by the reader or taken by a shortcut.
        const auto own = std::find_if(m_pressed.begin(), m_pressed.end(),
                                      [&](const Pressed& pressed) { return pressed.scanCode == key.nativeScanCode(); });
        if (own == m_pressed.end())
            return false;
        const bool overtaken = own + 1 != m_pressed.end();
        m_pressed.erase(m_pressed.begin(), own + 1);
        if (!overtaken || !is_modifier(key.key()))
            return false;
        event->accept();
        return true;
    }

private:
    // Whether the oldest press of the modifier not yet handed back is one
    // that a later press overtook: the one a hand-back brings next.
    bool OvertakenModifier(int code) const
    {
        if (!is_modifier(code))
            return false;
        const auto own = std::find_if(m_pressed.begin(), m_pressed.end(),
                                      [&](const Pressed& pressed) { return pressed.key == code; });
        return own != m_pressed.end() && own + 1 != m_pressed.end();
    }

    // Whether the event is the one seen last, passed on from a widget to its
    // parent (a new event may come at the address of one gone).
    bool PassedOn(const QKeyEvent& key, QWidget* widget)
    {
        const bool passedOn = &key == m_event && key.type() == m_type && key.spontaneous() == m_spontaneous
                              && key.nativeScanCode() == m_scanCode && m_widget != nullptr
                              && widget->isAncestorOf(m_widget.data());
        m_event = &key;
        m_type = key.type();
        m_spontaneous = key.spontaneous();
        m_scanCode = key.nativeScanCode();
        m_widget = widget;
        return passedOn;
    }

    // The keys pressed on the keyboard, not yet handed back, in the order
    // pressed: their scan codes, keys and when.
    struct Pressed {
        quint32 scanCode;
        int key;
        std::chrono::steady_clock::time_point at;
    };
    std::deque<Pressed> m_pressed;
    // The event seen last and the widget it reached.
    const QEvent* m_event = nullptr;
    QEvent::Type m_type = QEvent::None;
    bool m_spontaneous = false;
    quint32 m_scanCode = 0;
    QPointer<QWidget> m_widget;
};

} // namespace

bool qv::drops_overtaken_modifier_presses()
{
    return ApplicationRule::Installed(kRuleName);
}

void qv::drop_overtaken_modifier_presses()
{
    ApplicationRule::Install<OvertakenModifierKeys>(kRuleName);
}
