/*
 * Picks the packer's language from the system locale name and stores it for the whole process. It
 * then installs Qt's own translations for the matching code, and writes a trace when they are not
 * installed.
 */
#include "bundlery/app/packer_qt_language.h"

#include "bundlery/packer_language.h"
#include "foundation/debug_assert.h"
#include "foundation/qt/qt_translations.h"

namespace qv::packer {

void choose_packer_language(const std::string& locale_name)
{
    const packer_language language = language_from_locale_name(locale_name);
    set_current_language(language);
    const std::string qt_language = language == packer_language::czech ? "CZ" : "EN";
    if (!install_qt_translations(qt_language))
        qv::trace_message(("Qt's translation for " + qt_language + " is not installed").c_str());
}

} // namespace qv::packer
