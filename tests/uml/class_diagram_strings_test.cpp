// The class-diagram strings loaded by id are in both language bundles.

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "support/english_texts.h"

#include <gtest/gtest.h>

#include <string>

TEST(UmlStrings, BothBundlesHoldEveryClassDiagramString)
{
    const int ids[] = {122, 123, 126, 127, 129, 130, 131, 132, 133, 135, 207, 208, 209,
                       210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221};
    const auto languageTexts = qv_test::keep_language_texts();
    for (const std::string language : {"CZ", "EN"}) {
        SCOPED_TRACE(language);
        const int asserts = qv::debug_assert_count();
        ASSERT_TRUE(set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, language)));
        LoadLangStrings();
        for (int id : ids) {
            const std::string text = LoadLangString(id);
            EXPECT_NE(text, "???") << id;
            EXPECT_FALSE(text.empty()) << id;
            // Shown as they stand: no placeholder.
            EXPECT_EQ(text.find('%'), std::string::npos) << id;
        }
        EXPECT_EQ(qv::debug_assert_count() - asserts, 0);
        // A new class or template is named by its string, which holds no blank.
        for (int id : {122, 220})
            EXPECT_EQ(LoadLangString(id).find(' '), std::string::npos) << id;
    }
}
