#pragma once
// Texts of the web page generation that are not numbered language texts: the
// bundle's "webexport" section ("???" when the bundle lacks the key).

#include <string>

namespace qv {

std::string webexport_text(const std::string& key);

} // namespace qv
