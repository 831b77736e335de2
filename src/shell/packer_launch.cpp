/*
 * Builds the packer's launch as the program under programFolder, with the verify switch if asked,
 * else the export folder when one is given.
 */
#include "shell/packer_launch.h"

namespace qv {

ProcessLaunch packer_launch(const std::string& programFolder, bool verify, const std::string& exportFolder)
{
    ProcessLaunch launch;
    launch.program = programFolder + "/" + kPackerProgram;
    if (verify)
        launch.arguments.push_back(kPackerVerifySwitch);
    else if (!exportFolder.empty())
        launch.arguments.push_back(exportFolder);
    return launch;
}

} // namespace qv
