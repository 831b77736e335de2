#pragma once
// Calls that must all answer within a deadline of seconds: when they have
// not returned by then, the test program ends at once with exit code 1 and a
// message naming the call under way. A call that never returns (a loop
// without end) holds the thread that waits for it; only another thread can
// tell.
//
//     qv_test::AnswerDeadline deadline("reading \"ab\"");
//     deadline.Asking("the word at the end");
//     field.textAtOffset(2, QAccessible::WordBoundary, &start, &end);

#include "support/wait_until.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace qv_test {

class AnswerDeadline {
public:
    explicit AnswerDeadline(std::string call, std::chrono::milliseconds deadline = kWaitDeadline)
        : m_watch([this, call = std::move(call), deadline] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (m_answered.wait_for(lock, deadline, [this] { return m_done; }))
                  return;
              std::fprintf(stderr, "No answer within %lld s: %s: %s\n",
                           static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(deadline).count()),
                           call.c_str(), m_asking.c_str());
              std::fflush(stderr);
              std::_Exit(1);
          })
    {
    }
    ~AnswerDeadline()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_answered.notify_all();
        m_watch.join();
    }
    AnswerDeadline(const AnswerDeadline&) = delete;
    AnswerDeadline& operator=(const AnswerDeadline&) = delete;

    // Names the call under way, for the message.
    void Asking(std::string call)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_asking = std::move(call);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_done = false;
    std::string m_asking;
    std::thread m_watch;
};

} // namespace qv_test
