#pragma once
// Replacing a file so that it holds either its old content or the whole new
// content, never a part: the data goes to a temporary file in the target's
// folder, which is synced and then renamed over the target.

#include <string>
#include <string_view>

namespace qv {

// Writes data as the new content of path. A new file gets the usual
// permissions (0666 less the umask), an existing one keeps its own; a
// symbolic link is followed, so the file it names is replaced; an existing
// file the caller may not write is refused. On failure the
// target is untouched, the temporary file is removed, error holds the
// system's text of the failure, and the result is false.
bool save_file_safely(const std::string& path, std::string_view data, std::string& error);

} // namespace qv
