#pragma once
// Non-aborting debug assertion: logs the source file and line (not in the
// optimised Release program, which writes nothing), counts the failure (tests
// read the count) and lets the caller go on with its failure value.

namespace qv {

void debug_assert_failed(const char* file, int line, const char* expression);

// Number of failed assertions since the start or the last reset.
int debug_assert_count();
void reset_debug_assert_count();

// A diagnostic line for developers (stderr); tests can read the last one.
void trace_message(const char* text);
const char* last_trace_message();

// Whether failed assertions and trace messages are written to stderr (they
// are by default). Off, they are still counted and the last trace message is
// still kept; a fuzzing run turns them off so that its output is the fuzzer's.
void set_diagnostics_written(bool written);
bool diagnostics_written();

} // namespace qv

// Evaluates to the condition's truth value, so "if (!QV_ASSERT(p)) return false;" works.
#define QV_ASSERT(cond) \
    ((cond) ? true : (::qv::debug_assert_failed(__FILE__, __LINE__, #cond), false))
