#include "bundlery/msg_table.h"

#include <gtest/gtest.h>

#include "bundlery/packer_language.h"
#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"

using namespace qv::packer;

namespace {
struct language_scope {
    explicit language_scope(packer_language l) : saved(current_language()) { set_current_language(l); }
    ~language_scope() { set_current_language(saved); }
    packer_language saved;
};
} // namespace

TEST(MsgTable, EveryIdHasTextInBothLanguages)
{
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
        language_scope cz(packer_language::czech);
        publish_msg_table(std::make_unique<_msg_table>());
        EXPECT_EQ(msg(409), "Upozornění");
        EXPECT_EQ(msg(413), "ZIP archiv byl úspěšně vytvořen.");
        EXPECT_EQ(msg(401), " - byl vygenerován při exportu index.html (úvodní stánky vizualizace) ve Quillvane");
    }
    {
        language_scope en(packer_language::english);
        publish_msg_table(std::make_unique<_msg_table>());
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
    qv::reset_debug_assert_count();
    EXPECT_EQ(MsgLoad(399), "???");
    EXPECT_EQ(qv::debug_assert_count(), 1);
    EXPECT_STREQ(qv::last_trace_message(), "Unknown resource string id : 399\n");
    qv::reset_debug_assert_count();
}

TEST(MsgTable, LanguageFromLocaleName)
{
    EXPECT_EQ(language_from_locale_name("cs_CZ"), packer_language::czech);
    EXPECT_EQ(language_from_locale_name("cs"), packer_language::czech);
    EXPECT_EQ(language_from_locale_name("cs_CZ.UTF-8"), packer_language::czech);
    EXPECT_EQ(language_from_locale_name("en_US"), packer_language::english);
    EXPECT_EQ(language_from_locale_name("sk_SK"), packer_language::english);
    EXPECT_EQ(language_from_locale_name("C"), packer_language::english);
    EXPECT_EQ(language_from_locale_name("csb_PL"), packer_language::english);
}
