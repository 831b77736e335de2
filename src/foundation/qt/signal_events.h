#pragma once
// Signals sent to the process from outside (SIGTERM, SIGHUP, SIGINT) handled
// as events of the event loop of the thread that watches them. The signal
// handler only writes the signal's number into a pipe; the event loop
// watches the pipe's other end and calls the callback there, where any code
// may run (questions, saves). Signals that arrived together are handled as
// one, the first of them.
//
// One watch at a time in the process. While it lives, the signals it names
// no longer end the process by their default action; when it goes, each is
// handled as it was before. A signal that the process ignores when the watch
// begins (started by nohup, or as a background job of a shell) stays ignored.

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace qv {

class SignalEvents {
public:
    using Callback = std::function<void(int signal)>;

    SignalEvents(const std::vector<int>& wanted, Callback callback);
    ~SignalEvents();

    SignalEvents(const SignalEvents&) = delete;
    SignalEvents& operator=(const SignalEvents&) = delete;

    // False when the pipe or a handler could not be set up; every signal then
    // keeps its former handling.
    bool IsWatching() const { return m_notifier != nullptr; }

private:
    void OnReadable();
    void Restore();

    // The signals watched, each with the handling it had before.
    std::vector<int> m_signals;
    std::vector<struct sigaction> m_former;
    Callback m_callback;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace qv
