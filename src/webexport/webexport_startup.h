#pragma once
// What the program installs of the web page generation at start-up: the
// page's export bridge (page/element_exporter.h) then gives the elements'
// applet parameters from the applet generator and registers the page's files
// in the program-wide export file registry, and the registry takes the
// program's files (the web runtime, the applet's jars) from the program folder.

#include <string>

namespace qv {

void install_web_export(const std::string& programFolder);
// Whether the page's export bridge is installed.
bool web_export_installed();

} // namespace qv
