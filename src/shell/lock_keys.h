#pragma once
// The state of the caps-lock, num-lock and scroll-lock keys for the status
// bar's indicators, where the platform tells it: on X11 from the keyboard
// extension's indicators; nothing elsewhere (Wayland, the offscreen platform).

#include <optional>

namespace qv {

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

std::optional<LockKeys> read_lock_keys();

} // namespace qv
