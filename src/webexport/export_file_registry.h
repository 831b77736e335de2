#pragma once
// The export file registry: one program-wide, ordered list of the files an
// export copies besides the page itself (the web runtime files, the page's
// background picture, the pictures of picture lists, the applet's files),
// each with the folder inside the export that receives it. The export empties
// it at its start, the page check and the export register files, and the
// export's last steps copy them all and write the export list (.efl) beside
// the page: the page's own name first, then each file's path inside the
// export.
//
// The element counter numbers the applet elements of one export; it lives
// and is reset with the registry. User-interface thread only. The registry is
// the static part of the applet generator (webexport/applet_generator.h).

#include "webexport/applet_generator.h"

#include <string>

// Creates every missing folder of the folder part of a file path ("/" or "\"
// separated). True when the folder exists afterwards (a path without a folder
// part counts as done).
bool create_file_folder(const std::string& filePath);
