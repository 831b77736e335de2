#pragma once
// The handling of a signal in the test's own process, set for a scope and
// put back after it (a test program may have been started with a signal
// ignored, as a background job of a shell is).

#include "support/scoped_value.h"

#include <csignal>

namespace qv_test {

inline struct sigaction signal_action(int signal)
{
    struct sigaction action = {};
    ::sigaction(signal, nullptr, &action);
    return action;
}

// handler: SIG_DFL, SIG_IGN or a function of the test.
inline ScopedSetting<struct sigaction> scoped_signal_handler(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    return ScopedSetting<struct sigaction>([signal] { return signal_action(signal); },
                                           [signal](struct sigaction a) { ::sigaction(signal, &a, nullptr); }, action);
}

} // namespace qv_test
