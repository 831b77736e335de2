#pragma once
// A call that needs something the program installs at start-up (a dialog, a
// handler) and finds nothing there: a debug assertion, and the user is told
// that the function is not available, so the click is never lost in silence.

namespace qv {

// hook: the key of the function's name in the bundle section "program hooks"
// ("channel_picker" ...); the message names it in the user's language.
void report_missing_hook(const char* file, int line, const char* hook);

} // namespace qv

#define QV_MISSING_HOOK(hook) ::qv::report_missing_hook(__FILE__, __LINE__, hook)
