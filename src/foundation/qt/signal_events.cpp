#include "foundation/qt/signal_events.h"

#include "foundation/debug_assert.h"

#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace qv {
namespace {

// The pipe's writing end while a watch lives, else -1.
volatile std::sig_atomic_t g_writeEnd = -1;

void write_signal_number(int signal)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // Non-blocking: with the pipe full the byte is dropped, and the requests
    // waiting in it stand for this one.
    (void)!::write(g_writeEnd, &number, 1);
    errno = savedErrno;
}

} // namespace

SignalEvents::SignalEvents(const std::vector<int>& wanted, Callback callback) : m_callback(std::move(callback))
{
    if (!QV_ASSERT(g_writeEnd == -1))
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    g_writeEnd = m_writeEnd;

    struct sigaction action = {};
    action.sa_handler = write_signal_number;
    sigemptyset(&action.sa_mask);
    // A system call that the signal interrupts goes on.
    action.sa_flags = SA_RESTART;
    for (const int signal : wanted) {
        struct sigaction former = {};
        if (::sigaction(signal, nullptr, &former) != 0 || former.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(signal, &action, nullptr) != 0) {
            Restore();
            return;
        }
        m_signals.push_back(signal);
        m_former.push_back(former);
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
}

SignalEvents::~SignalEvents()
{
    m_notifier.reset();
    Restore();
}

void SignalEvents::Restore()
{
    for (std::size_t i = 0; i < m_former.size(); ++i)
        ::sigaction(m_signals[i], &m_former[i], nullptr);
    m_signals.clear();
    m_former.clear();
    if (m_writeEnd != -1) {
        g_writeEnd = -1;
        ::close(m_writeEnd);
        ::close(m_readEnd);
        m_writeEnd = -1;
        m_readEnd = -1;
    }
}

void SignalEvents::OnReadable()
{
    int first = 0;
    unsigned char numbers[64];
    for (;;) {
        const ssize_t got = ::read(m_readEnd, numbers, sizeof numbers);
        if (got > 0) {
            if (first == 0)
                first = numbers[0];
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        break;
    }
    if (first == 0)
        return;
    // The callback may run an event loop of its own (a question), in which
    // the pipe is read again: nothing of this object is used after it.
    m_callback(first);
}

} // namespace qv
