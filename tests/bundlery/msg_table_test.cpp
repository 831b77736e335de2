#include "bundlery/msg_table.h"

#include <gtest/gtest.h>

#include "bundlery/packer_language.h"
#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "support/packer_language_scope.h"

using namespace qv::packer;

TEST(MsgTable, EveryIdHasTextInBothLanguages)
{
    // The ids 399 and 416 on either side of the range are checked below to return null.
    for (int id = 400; id <= 415; ++id) {
        ASSERT_NE(find_message_text(id, packer_language::czech), nullptr) << id;
        ASSERT_NE(find_message_text(id, packer_language::english), nullptr) << id;
    }
    EXPECT_EQ(find_message_text(399, packer_language::english), nullptr);
    EXPECT_EQ(find_message_text(416, packer_language::czech), nullptr);
}

TEST(MsgTable, TableFollowsTheLanguage)
{
    {
        // The object returned is held for the block, so each braced block sets its own language
        // while the block runs.
        const auto czech = qv_test::use_packer_language(packer_language::czech);
        EXPECT_EQ(msg(409), "Upozornění");
        EXPECT_EQ(msg(413), "ZIP archiv byl úspěšně vytvořen.");
        EXPECT_EQ(msg(401), " - byl vygenerován při exportu index.html (úvodní stánky vizualizace) ve Quillvane");
    }
    {
        const auto english = qv_test::use_packer_language(packer_language::english);
        EXPECT_EQ(msg(400), "Select the file ");
        EXPECT_EQ(msg(403), "An error occured during browsing the directory.");
        EXPECT_EQ(msg(415), "Overwrite the existing file?");
        // The packer hands over the exact size in MB; the text rounds it.
        EXPECT_EQ(format_text(msg(408), {"4.194305"}),
                  "The size of files to pack is 4.194 MB.\nContinue anyway?\n\nWe recommend reducing the size of "
                  "images. The presence of big images can slow down the pages.");
    }
}

TEST(MsgTable, UnknownIdGivesQuestionMarksAndAnAssertion)
{
    // The count is read first, so only the assertion raised by this one call is measured.
    const int asserts = qv::debug_assert_count();
    EXPECT_EQ(MsgLoad(399), "???");
    EXPECT_EQ(qv::debug_assert_count() - asserts, 1);
    EXPECT_STREQ(qv::last_trace_message(), "Unknown resource string id : 399\n");
}

TEST(MsgTable, LanguageFromLocaleName)
{
    // Czech is chosen for "cs", with or without a region and encoding; "csb_PL" also starts with
    // "cs" but gives English, so the match is more than a plain prefix test, and every other name
    // falls back to English.
    EXPECT_EQ(language_from_locale_name("cs_CZ"), packer_language::czech);
    EXPECT_EQ(language_from_locale_name("cs"), packer_language::czech);
    EXPECT_EQ(language_from_locale_name("cs_CZ.UTF-8"), packer_language::czech);
    EXPECT_EQ(language_from_locale_name("en_US"), packer_language::english);
    EXPECT_EQ(language_from_locale_name("sk_SK"), packer_language::english);
    EXPECT_EQ(language_from_locale_name("C"), packer_language::english);
    EXPECT_EQ(language_from_locale_name("csb_PL"), packer_language::english);
}
