#include "shell/lock_keys.h"

#include <QGuiApplication>

// Xlib's macros (Bool, None, Status ...) come after every Qt header.
#include <X11/XKBlib.h>

namespace qv {

std::optional<LockKeys> read_lock_keys()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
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
