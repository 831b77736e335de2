#pragma once
// The packer's own texts come in Czech and English; one language is chosen for
// the whole process at start-up (Czech when the system language is Czech).

#include <string_view>

namespace qv::packer {

enum class packer_language { czech, english };

packer_language current_language();
void set_current_language(packer_language language);

// Czech for a locale name such as "cs", "cs_CZ" or "cs_CZ.UTF-8", else English.
packer_language language_from_locale_name(std::string_view name);

} // namespace qv::packer
