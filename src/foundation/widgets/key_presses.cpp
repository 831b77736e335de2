#include "foundation/widgets/key_presses.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace qv {
namespace {

constexpr const char* kRecordName = "qv_key_presses";

std::chrono::milliseconds steady_now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

KeyClock& clock_hook()
{
    static KeyClock clock;
    return clock;
}

} // namespace

std::chrono::milliseconds key_clock_now()
{
    return clock_hook() ? clock_hook()() : steady_now();
}

namespace {

// Between the key's own time and the time now, on the 32-bit clock.
std::uint32_t delay_of(const QKeyEvent& key)
{
    return static_cast<std::uint32_t>(key_clock_now().count()) - static_cast<std::uint32_t>(key.timestamp());
}

// The time of the last press, watched on the application: every event goes
// through it before its receiver.
class KeyPressRecord : public QObject {
public:
    explicit KeyPressRecord(QCoreApplication& application) : QObject(&application)
    {
        setObjectName(QLatin1String(kRecordName));
        application.installEventFilter(this);
    }

    std::optional<std::chrono::milliseconds> last;
    // The least delay seen between a key's own time and its handling, on
    // the 32-bit clock of the window system's input, which wraps.
    std::optional<std::uint32_t> leastDelay;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        if (const auto& key = static_cast<const QKeyEvent&>(*event); key.timestamp() != 0) {
            const std::uint32_t delay = delay_of(key);
            if (!leastDelay || static_cast<std::int32_t>(delay - *leastDelay) < 0)
                leastDelay = delay;
        }
        // A key that a shortcut takes is offered as an override and never
        // comes as a press.
        if (pressed_on_keyboard(*event))
            last = key_clock_now();
        return false;
    }
};

KeyPressRecord* record()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return nullptr;
    return dynamic_cast<KeyPressRecord*>(
        application->findChild<QObject*>(QLatin1String(kRecordName), Qt::FindDirectChildrenOnly));
}

} // namespace

bool pressed_on_keyboard(const QEvent& event)
{
    // A key of the keyboard has its scan code; one that a program makes up
    // (a test's) has none. Whether the window system delivered it does not
    // matter: assistive technology (the accessibility bridge) holds each
    // press and delivers it again, no longer spontaneous, scan code and all.
    const QEvent::Type type = event.type();
    return (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)
           && static_cast<const QKeyEvent&>(event).nativeScanCode() != 0;
}

void record_key_presses()
{
    if (QCoreApplication* application = QCoreApplication::instance(); application != nullptr && record() == nullptr)
        new KeyPressRecord(*application);
}

bool key_presses_recorded()
{
    return record() != nullptr;
}

std::chrono::milliseconds pressed_at(const QKeyEvent& key)
{
    const std::chrono::milliseconds now = key_clock_now();
    const KeyPressRecord* watch = record();
    if (key.timestamp() == 0 || watch == nullptr || !watch->leastDelay)
        return now;
    // Handled that much later than the key handled the soonest.
    const auto later = static_cast<std::int32_t>(delay_of(key) - *watch->leastDelay);
    return now - std::chrono::milliseconds(std::max(later, 0));
}

bool user_is_typing()
{
    const KeyPressRecord* watch = record();
    return watch != nullptr && watch->last.has_value() && key_clock_now() - *watch->last < kTypingPause;
}

KeyClock key_clock()
{
    return clock_hook();
}

void set_key_clock(KeyClock clock)
{
    clock_hook() = std::move(clock);
    // A time of another clock says nothing on this one.
    if (KeyPressRecord* watch = record()) {
        watch->last.reset();
        watch->leastDelay.reset();
    }
}

} // namespace qv
