#pragma once
// The ending a name to save under gets when it is typed without one: the
// save dialog adds it before it asks whether to replace a file of that name,
// and every caller that names a file for saving completes the name the same
// way, so the file asked about is the file written.

#include <string>

namespace qv {

// The path with "." and the ending after its file name when that name holds
// no dot (Qt's file dialog adds its default suffix by the same rule). A name
// with an ending of its own, a path to a folder ("dir/") and an empty ending
// leave the path as it is.
std::string with_file_ending(const std::string& path, const std::string& ending);

} // namespace qv
