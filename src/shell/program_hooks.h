#pragma once
// Everything the program plugs in before its first window: the widget classes
// of the page files, the widgets' property dialogs, the PLC pickers the
// symbol objects show and the handlers the item pages call. The application's
// start-up runs install_program_hooks and the tests start the program the
// same way, so what the tests see is what the user gets. A new hook is
// installed here and named in missing_program_hooks.

#include <string>
#include <vector>

class CQuillvaneApp;

void install_program_hooks(CQuillvaneApp& app);
// Removes what refers to the application (before it goes).
void remove_program_hooks();

// The hooks that are not installed, by name; empty after install_program_hooks.
std::vector<std::string> missing_program_hooks();
