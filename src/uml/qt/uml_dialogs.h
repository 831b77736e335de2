#pragma once
// Installs the property dialogs of the class-diagram shapes (class, class
// template, interface, package) as the dialog makers of their page-file
// types, so a double click or the Properties command opens them.

#include <string>
#include <vector>

void install_uml_dialogs();

// The page-file types of the shapes that have a property dialog.
std::vector<std::string> uml_dialog_types();
