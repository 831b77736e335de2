#pragma once
// Copying a page's pictures into another folder: the background picture and
// the pictures of every multi-state image, each into the folder under its own
// file name, after which the page points at the copies. The page file itself
// is not copied.

#include <string>

class CUMLEntityContainer;

namespace qv {

// False when the folder is no existing folder, a source path has no folder
// part, two different pictures share a file name (the clash is shown and
// nothing is copied), or a copy fails (the copies made so far stay and the
// page is not re-pointed). A picture listed twice is copied once; one that
// lies in the folder already is not copied. A read-only target is replaced.
bool copy_page_pictures(CUMLEntityContainer& page, const std::string& folder);

} // namespace qv
