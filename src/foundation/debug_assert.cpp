/*
 * Keeps the failure count, the written switch and the last trace message in file-scope state; the
 * flags are atomic, while the trace string is read and written under a mutex.
 */
#include "foundation/debug_assert.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace qv {
namespace {
std::atomic<int> g_failures{0};
std::mutex g_trace_mutex;
std::string g_last_trace;
std::atomic<bool> g_written{true};
} // namespace

void debug_assert_failed(const char* file, int line, const char* expression)
{
    ++g_failures;
#ifdef QV_QUIET_DEBUG_ASSERTS
    (void)file;
    (void)line;
    (void)expression;
#else
    if (g_written)
        std::fprintf(stderr, "debug assertion failed: %s(%d): %s\n", file, line, expression);
#endif
}

int debug_assert_count() { return g_failures.load(); }
void reset_debug_assert_count() { g_failures = 0; }
void set_diagnostics_written(bool written) { g_written = written; }
bool diagnostics_written() { return g_written.load(); }

void trace_message(const char* text)
{
    std::lock_guard lock(g_trace_mutex);
    g_last_trace = text ? text : "";
    if (g_written)
        std::fprintf(stderr, "%s\n", g_last_trace.c_str());
}

const char* last_trace_message()
{
    std::lock_guard lock(g_trace_mutex);
    // The pointer refers to the kept string and stays good only until the next trace_message
    // replaces it.
    return g_last_trace.c_str();
}

} // namespace qv
