#pragma once
// Loads the English language bundle of the program folder once, so dialogs
// under test show their real captions and messages.

#include "foundation/lang_strings.h"

namespace qv_test {

inline void ensure_english_texts()
{
    static const bool loaded = [] {
        const bool ok = set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, "EN"));
        LoadLangStrings();
        return ok;
    }();
    (void)loaded;
}

} // namespace qv_test
