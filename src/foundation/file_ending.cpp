/*
 * Completes a file name for saving by adding "." and an ending when the last name in the path has
 * no dot.
 */
#include "foundation/file_ending.h"

namespace qv {

std::string with_file_ending(const std::string& path, const std::string& ending)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    // Only dots after the last '/' count, so "v1.2/notes" still gets the ending.
    if (ending.empty() || name == path.size() || path.find('.', name) != std::string::npos)
        return path;
    return path + "." + ending;
}

} // namespace qv
