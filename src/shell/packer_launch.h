#pragma once
// How the main program starts the export packer: the program folder's
// "bundlery", with "/verif" to verify an archive, else with the active page's
// export folder, or with no argument when no page is active.

#include "shell/process_launch.h"

#include <string>

namespace qv {

inline constexpr char kPackerProgram[] = "bundlery";
inline constexpr char kPackerVerifySwitch[] = "/verif";

// programFolder without a trailing "/"; exportFolder empty for none.
ProcessLaunch packer_launch(const std::string& programFolder, bool verify, const std::string& exportFolder);

} // namespace qv
