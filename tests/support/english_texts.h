#pragma once
// Loads the English language bundle of the program folder once, so dialogs
// under test show their real captions and messages; and puts back the
// language texts after a case that loads another bundle.

#include "foundation/lang_strings.h"
#include "support/scoped_value.h"

#include <memory>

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

// The chosen bundle and the loaded texts as they are now, put back when the
// scope ends: const auto languageTexts = qv_test::keep_language_texts();
inline ScopedSetting<std::shared_ptr<const LangStringsState>> keep_language_texts()
{
    return ScopedSetting<std::shared_ptr<const LangStringsState>>(lang_strings_state, restore_lang_strings);
}

} // namespace qv_test
