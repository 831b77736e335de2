/*
 * Keeps the one process-wide language in an atomic, which is English until it is set. The language
 * is derived from a locale name by its first two letters.
 */
#include "bundlery/packer_language.h"

#include <atomic>

namespace qv::packer {
namespace {
std::atomic<packer_language> g_language{packer_language::english};
}

packer_language current_language() { return g_language.load(); }

void set_current_language(packer_language language) { g_language.store(language); }

packer_language language_from_locale_name(std::string_view name)
{
    // "cs" counts only when it is the whole name or is followed by _, -, . or @, so "csb_PL" stays
    // English.
    if (name.size() >= 2 && (name[0] == 'c' || name[0] == 'C') && (name[1] == 's' || name[1] == 'S')
        && (name.size() == 2 || name[2] == '_' || name[2] == '-' || name[2] == '.' || name[2] == '@'))
        return packer_language::czech;
    return packer_language::english;
}

} // namespace qv::packer
