#include "shell/lock_keys.h"

#include <QGuiApplication>

// Xlib's macros (Bool, None, Status ...) come after every Qt header.
#include <X11/XKBlib.h>

namespace qv {

std::optional<LockKeys> read_lock_keys()
{
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    // Qt's own connection where its X11 interface gives one, else one of
    // ours to the same display, opened once for the run.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        static Display* const own = XOpenDisplay(nullptr);
        display = own;
    }
    if (display == nullptr)
        return std::nullopt;
    bool known = true;
    const auto indicator = [&](const char* name) {
        Bool on = False;
        const Atom atom = XInternAtom(display, name, False);
        if (atom == 0 || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
            known = false;
        return on != False;
    };
    LockKeys keys;
    keys.caps = indicator("Caps Lock");
    keys.num = indicator("Num Lock");
    keys.scroll = indicator("Scroll Lock");
    if (!known)
        return std::nullopt;
    return keys;
}

} // namespace qv
