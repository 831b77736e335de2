#pragma once
// The applet's connection file "hobrel.ini" beside the applet page: how the
// applet reaches the PLC (the page's connection mode with its address and
// port), the numeric web password when it is on (the applet reads it here)
// and the log-file setting. Written only in the applet mode and only for a
// connection mode other than 0.

#include <string>
#include <vector>

class CUMLEntityContainer;

namespace qv {

inline constexpr const char* kConnectionFileName = "hobrel.ini";

// The file's lines (without line ends); every value is one line.
std::vector<std::string> hobrel_ini_lines(const CUMLEntityContainer& page);

// Writes the file into the export folder, anew, with CR LF line ends, through
// the safe writer. False when it cannot be written; path: the file's path.
bool write_hobrel_ini(const std::string& exportFolder, const CUMLEntityContainer& page, std::string& path);

} // namespace qv
