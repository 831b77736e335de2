#pragma once
// The packer speaks one language for the whole process, chosen at start-up
// from the system's; Qt's own texts (the buttons of its message boxes, its
// file dialogs) and the locale of the sizes and dates they show follow it.

#include <string>

namespace qv::packer {

// locale_name: the system's, such as "cs_CZ.UTF-8".
void choose_packer_language(const std::string& locale_name);

} // namespace qv::packer
