#include "foundation/lang_strings.h"

#include "foundation/debug_assert.h"

#include "support/english_texts.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using qv_test::TempFolder;

// The text expected for every id, so a loaded value shows which line it came from.
std::string text_of(int id) { return "text " + std::to_string(id); }

// A bundle file with every language text ("text <id>") except the ids left out.
std::string full_bundle(const std::vector<int>& left_out = {})
{
    // The header line and a [strings] section come first. Without the header,
    // FaultyBundlesAreRefusedAsAWhole shows the bundle is refused.
    std::string content = "QVLANG 1\n[strings]\n";
    for (int id = lang_text_first_id; id <= lang_text_last_id; ++id)
        if (std::find(left_out.begin(), left_out.end(), id) == left_out.end())
            content += std::to_string(id) + "\t" + text_of(id) + "\n";
    return content;
}

class LangStringsTest : public ::testing::Test {
protected:
    // Debug assertions since the case began (or since the last restart).
    int assertion_count() const { return qv::debug_assert_count() - m_assertsBefore; }
    // Lets one case count the assertions of a single step after setup steps that may raise their
    // own.
    void restart_assertion_count() { m_assertsBefore = qv::debug_assert_count(); }

    // Chooses the bundle and loads the texts from it.
    bool load(const std::string& path)
    {
        // Choosing alone changes no text; the new language shows only after LoadLangStrings, as
        // ChoosingAnotherBundleKeepsTheLoadedTexts checks.
        const bool chosen = set_lang_bundle(path);
        LoadLangStrings();
        return chosen;
    }

    TempFolder m_folder;
    // The cases load bundles of their own; the program's texts come back after each.
    const qv_test::ScopedSetting<std::shared_ptr<const LangStringsState>> m_texts = qv_test::keep_language_texts();
    // Taken at construction, so the count covers everything the case does.
    int m_assertsBefore = qv::debug_assert_count();
};

// ---------------------------------------------------------------- loading

TEST_F(LangStringsTest, CompleteBundleFillsEveryText)
{
    m_folder.write("texts.txt", full_bundle());
    ASSERT_TRUE(load(m_folder.path()));
    for (int id = lang_text_first_id; id <= lang_text_last_id; ++id)
        EXPECT_EQ(lang_text(id), text_of(id)) << id;
    // The texts nothing shows are loaded like the others.
    for (const int id : {22116, 22117, 22118, 22119, 22133})
        EXPECT_EQ(lang_text(id), text_of(id));
    EXPECT_EQ(assertion_count(), 0);
    // The folder reported is the one the loaded texts came from.
    EXPECT_EQ(lang_bundle_folder(), m_folder.path());
}

TEST_F(LangStringsTest, BundleWithoutOneIdLeavesOnlyThatTextUnknown)
{
    m_folder.write("texts.txt", full_bundle({22100}));
    ASSERT_TRUE(load(m_folder.path()));
    for (int id = lang_text_first_id; id <= lang_text_last_id; ++id)
        EXPECT_EQ(lang_text(id), id == 22100 ? "???" : text_of(id)) << id;
    // Exactly one assertion, for the missing id alone, and its message names that id.
    EXPECT_EQ(assertion_count(), 1);
    EXPECT_STREQ(qv::last_trace_message(), "Unknown resource string id : 22100");
}

TEST_F(LangStringsTest, MissingBundleLeavesEveryTextUnknown)
{
    EXPECT_FALSE(load(m_folder.path() + "/QuillvaneresXX"));
    for (int id = lang_text_first_id; id <= lang_text_last_id; ++id)
        EXPECT_EQ(lang_text(id), "???") << id;
    // One assertion per language text, because every lookup misses.
    EXPECT_EQ(assertion_count(), lang_text_count);
    EXPECT_EQ(lang_bundle_folder(), "");
    EXPECT_EQ(LoadLangString(22001), "???");
}

TEST_F(LangStringsTest, ChoosingAnotherBundleKeepsTheLoadedTexts)
{
    TempFolder english;
    // Each bundle leaves 22001 out of the generated part and adds it once, because a second 22001
    // would refuse the bundle. Id 500 lies outside the language texts and is read only by
    // LoadLangString.
    m_folder.write("texts.txt", full_bundle({22001}) + "22001\tAhoj\n500\tTřída\n");
    english.write("texts.txt", full_bundle({22001}) + "22001\tHello\n500\tClass\n");

    load(m_folder.path());
    ASSERT_EQ(lang_text(22001), "Ahoj");
    // The choice succeeds, yet the lookups below still return the first bundle's texts and folder
    // until LoadLangStrings runs.
    ASSERT_TRUE(set_lang_bundle(english.path()));
    // Until the texts are loaded again, the old language stays, single loads included.
    EXPECT_EQ(lang_text(22001), "Ahoj");
    EXPECT_EQ(LoadLangString(500), "Třída");
    EXPECT_EQ(lang_bundle_folder(), m_folder.path());
    LoadLangStrings();
    EXPECT_EQ(lang_text(22001), "Hello");
    EXPECT_EQ(LoadLangString(500), "Class");
    EXPECT_EQ(lang_bundle_folder(), english.path());
}

TEST_F(LangStringsTest, StringsOutsideTheLanguageTextsLoadById)
{
    // 0 and 65535 are the smallest and largest ids accepted; 65536 is refused in
    // FaultyBundlesAreRefusedAsAWhole.
    m_folder.write("texts.txt", full_bundle() + "0\tzero\n209\tChoose the folder\n65535\tlast\n");
    load(m_folder.path());
    restart_assertion_count();
    EXPECT_EQ(LoadLangString(0), "zero");
    EXPECT_EQ(LoadLangString(209), "Choose the folder");
    EXPECT_EQ(LoadLangString(65535), "last");
    EXPECT_EQ(assertion_count(), 0);
    EXPECT_EQ(LoadLangString(210), "???");
    EXPECT_EQ(assertion_count(), 1);
    EXPECT_STREQ(qv::last_trace_message(), "Unknown resource string id : 210");
}

TEST_F(LangStringsTest, IdOutsideTheLanguageTextsIsAnInternalError)
{
    // lang_text serves only the language text range. 22001 and 22225 load elsewhere without
    // assertions, so 22000 and 22226 fall just past its ends, and each of these ids raises one
    // assertion.
    for (const int id : {0, 22000, 22226, -1}) {
        restart_assertion_count();
        EXPECT_EQ(lang_text(id), "???") << id;
        EXPECT_EQ(assertion_count(), 1) << id;
    }
}

TEST_F(LangStringsTest, TextsAreReadAsWritten)
{
    struct Case {
        const char* name;
        std::string content;
        std::string expected; // text 22001
    };
    const Case cases[] = {
        {"lf", "QVLANG 1\n[strings]\n22001\tplain\n", "plain"},
        {"crlf", "QVLANG 1\r\n[strings]\r\n22001\tplain\r\n", "plain"},
        {"cr", "QVLANG 1\r[strings]\r22001\tplain\r", "plain"},
        {"no final line end", "QVLANG 1\n[strings]\n22001\tplain", "plain"},
        {"bom", "\xEF\xBB\xBFQVLANG 1\n[strings]\n22001\tplain\n", "plain"},
        {"escapes", "QVLANG 1\n[strings]\n22001\ta\\nb\\tc\\\\d\n", "a\nb\tc\\d"},
        {"escaped backslash before n", "QVLANG 1\n[strings]\n22001\tC:\\\\new\n", "C:\\new"},
        {"blanks kept", "QVLANG 1\n[strings]\n22001\t  two  \n", "  two  "},
        {"tab inside text", "QVLANG 1\n[strings]\n22001\ta\tb\n", "a\tb"},
        {"empty text", "QVLANG 1\n[strings]\n22001\t\n", ""},
        {"comments and blank lines",
         "QVLANG 1\n# comment\n\n  \n[strings]\n# 22001\tnot this\n22001\t# this\n", "# this"},
        {"utf-8", "QVLANG 1\n[strings]\n22001\tŽluťoučký kůň „%s“ 😀\n", "Žluťoučký kůň „%s“ 😀"},
        {"section name with blanks", "QVLANG 1\n[ strings ]\n22001\tplain\n", "plain"},
        {"leading zeros", "QVLANG 1\n[strings]\n022001\tlead\n", "???"},
    };
    // The other texts come from a second file of the bundle folder.
    m_folder.write("b-rest.txt", full_bundle({22001}));
    // Each case rewrites a-case.txt, while b-rest.txt stays and supplies every other text, so a
    // refused case also loses 22002.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_folder.write("a-case.txt", c.content);
        const bool accepted = load(m_folder.path());
        // Six digits are no string id: that bundle is refused.
        EXPECT_EQ(accepted, c.expected != "???");
        EXPECT_EQ(lang_text(22001), c.expected);
        EXPECT_EQ(lang_text(22002), accepted ? text_of(22002) : "???");
    }
}

TEST_F(LangStringsTest, FaultyBundlesAreRefusedAsAWhole)
{
    // reason only needs to appear inside the trace message; file must appear there as well.
    struct Case {
        const char* name;
        std::string content;
        const char* reason; // part of the trace message
    };
    const Case cases[] = {
        {"empty file", "", "first line"},
        {"no header", "[strings]\n22001\ta\n", "line 1"},
        {"newer format", "QVLANG 2\n[strings]\n22001\ta\n", "line 1"},
        {"no tab", "QVLANG 1\n[strings]\n22001 a\n", "line 3: an entry needs a TAB"},
        {"entry before a section", "QVLANG 1\n22001\ta\n", "line 2: an entry before"},
        {"unknown escape", "QVLANG 1\n[strings]\n22001\ta\\qb\n", "unknown escape \\q"},
        {"lone backslash at the end", "QVLANG 1\n[strings]\n22001\ta\\\n", "lone backslash"},
        {"id not a number", "QVLANG 1\n[strings]\n22x01\ta\n", "string id"},
        {"negative id", "QVLANG 1\n[strings]\n-5\ta\n", "string id"},
        {"id too large", "QVLANG 1\n[strings]\n65536\ta\n", "string id"},
        {"id given twice", "QVLANG 1\n[strings]\n22001\ta\n22002\tb\n22001\tc\n",
         "line 5: string id 22001 is given twice"},
        {"section not closed", "QVLANG 1\n[strings\n22001\ta\n", "line 2"},
        {"empty section name", "QVLANG 1\n[ ]\n", "section name"},
        {"key with blanks", "QVLANG 1\n[dialog 229]\n 256\ta\n", "line 3"},
        {"key given twice", "QVLANG 1\n[menu 1]\nx\ta\nx\tb\n", "given twice"},
        {"not utf-8", "QVLANG 1\n[strings]\n22001\t\xE9t\xE9\n", "not UTF-8"},
        {"overlong utf-8", "QVLANG 1\n[strings]\n22001\t\xC0\xAF\n", "not UTF-8"},
        {"nul byte", std::string("QVLANG 1\n[strings]\n22001\ta") + '\0' + "b\n", "not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A single file is passed here rather than its folder, and write returns that file's path.
        const std::string file = m_folder.write("case.txt", c.content);
        EXPECT_FALSE(set_lang_bundle(file));
        const std::string trace = qv::last_trace_message();
        EXPECT_NE(trace.find(file), std::string::npos) << trace;
        EXPECT_NE(trace.find(c.reason), std::string::npos) << trace;
    }
    // What a refused bundle leaves: every text unknown, and nothing fails.
    m_folder.write("case.txt", full_bundle() + "1\tbad \\x escape\n");
    // The bundle is complete except for one line with an unknown escape; that line alone refuses
    // all of it.
    EXPECT_FALSE(load(m_folder.path()));
    EXPECT_EQ(lang_text(22001), "???");
    EXPECT_EQ(lang_text(22002), "???");
}

TEST_F(LangStringsTest, BundleFolderReadsAllItsFilesTogether)
{
    // The bundle is split across two files, and 22225 comes from dialogs.txt. The .md file and the
    // icons folder are passed over without a fault.
    m_folder.write("texts.txt", full_bundle({22225}));
    m_folder.write("dialogs.txt",
                   "QVLANG 1\n[dialog 229]\n256\tExport folder:\n[strings]\n22225\tlast one\n");
    m_folder.write("notes.md", "not a bundle file");
    m_folder.mkdir("icons");
    ASSERT_TRUE(load(m_folder.path()));
    EXPECT_EQ(lang_text(22224), text_of(22224));
    EXPECT_EQ(lang_text(22225), "last one");
    EXPECT_EQ(assertion_count(), 0);

    std::string text = "untouched";
    // Sections other than [strings] are looked up by their name and their key.
    EXPECT_TRUE(lang_section_text("dialog 229", "256", text));
    EXPECT_EQ(text, "Export folder:");
    text = "untouched";
    EXPECT_FALSE(lang_section_text("dialog 229", "257", text));
    EXPECT_FALSE(lang_section_text("dialog 230", "256", text));
    // The [strings] section cannot be reached through lang_section_text. A miss returns false and
    // leaves the text as it was.
    EXPECT_FALSE(lang_section_text("strings", "22225", text));
    EXPECT_EQ(text, "untouched");

    // The same id in two files of one bundle is a fault.
    m_folder.write("more.txt", "QVLANG 1\n[strings]\n22001\tagain\n");
    EXPECT_FALSE(set_lang_bundle(m_folder.path()));
    EXPECT_NE(std::string(qv::last_trace_message()).find("string id 22001 is given twice"),
              std::string::npos);
}

TEST_F(LangStringsTest, FolderWithoutBundleFilesIsRefused)
{
    m_folder.write("readme.md", "nothing here");
    // A folder with no bundle file, and an empty path, are both refused.
    EXPECT_FALSE(set_lang_bundle(m_folder.path()));
    EXPECT_FALSE(set_lang_bundle(""));
}

TEST(LangBundlePath, JoinsFolderAndLanguage)
{
    // A trailing slash on the folder is not doubled, and an empty folder gives the bare bundle
    // name.
    EXPECT_EQ(lang_bundle_path("/opt/quillvane", "CZ"), "/opt/quillvane/QuillvaneresCZ");
    EXPECT_EQ(lang_bundle_path("/opt/quillvane/", "EN"), "/opt/quillvane/QuillvaneresEN");
    EXPECT_EQ(lang_bundle_path("", "EN"), "QuillvaneresEN");
}

// ---------------------------------------------------------------- formatting

TEST(FormatText, FillsPlaceholdersInOrder)
{
    struct Case {
        const char* format;
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {"%s and %s", {"a", "b"}, "a and b"},
        {"\"%s\" was not found in PLC %d.", {"K1", "3"}, "\"K1\" was not found in PLC 3."},
        {"no placeholders", {"extra"}, "no placeholders"},
        {"%d%%", {"50"}, "50%"},
        {"%%s", {"a"}, "%s"},
        // Missing arguments give nothing; the format is never read past.
        {"%s|%s|%s", {"x"}, "x||"},
        {"%d", {}, ""},
        {"%", {"a"}, "%"},
        {"100%", {}, "100%"},
        // What is no placeholder stays as it is and takes no argument.
        {"%y %s", {"a"}, "%y a"},
        {"%*d", {"5", "3"}, "%*d"},
        {"%1$s", {"a"}, "%1$s"},
        {"%n%p", {"a"}, "%n%p"},
        // Length modifiers of every kind.
        {"%ld %lld %I64u %hs %zu %lu", {"1", "2", "3", "x", "4", "5"}, "1 2 3 x 4 5"},
        {"%i %u %x %X %o %c %S %ls", {"1", "2", "ff", "FF", "7", "c", "s", "w"}, "1 2 ff FF 7 c s w"},
        // Widths and flags.
        {"[%5d]", {"42"}, "[   42]"},
        {"[%-5s]", {"ab"}, "[ab   ]"},
        {"[%05d]", {"-42"}, "[-0042]"},
        {"[%05s]", {"ab"}, "[   ab]"},
        {"%02u:%02u:%02u", {"7", "5", "12"}, "07:05:12"},
        {"[%2d]", {"12345"}, "[12345]"},
        {"[%4s]", {"čš"}, "[  čš]"},
        {"%+d %+d % d %+s", {"5", "-5", "5", "t"}, "+5 -5  5 t"},
        {"[%-+5d]", {"3"}, "[+3   ]"},
        // Precision cuts texts by characters and rounds plain numbers.
        {"%.3s", {"abcdef"}, "abc"},
        {"%.2s", {"čšř"}, "čš"},
        {"%.0s|", {"abc"}, "|"},
        {"%.2f", {"3.14159"}, "3.14"},
        {"%.1f", {"-0.05"}, "-0.1"},
        {"%.2f", {"+2"}, "2.00"},
        {"%.0f", {"2.5"}, "2"},
        {"%8.3f|", {"1"}, "   1.000|"},
        {"%.1e", {"12345"}, "1.2e+04"},
        {"%.3G", {"0.000012345"}, "1.23E-05"},
        {"%.3g", {"100000"}, "1e+05"},
        {"%.2f", {"n/a"}, "n/a"},
        {"%.2f", {"1.5kg"}, "1.5kg"},
        {"%.2f", {"+-1"}, "+-1"},
        {"%.2f", {""}, ""},
        {"%.2d", {"7"}, "7"},
        {"%f %g", {"1.23456789", "1e5"}, "1.23456789 1e5"},
        {"%5.3f MB", {"4.194305"}, "4.194 MB"},
        {"%5.3f MB", {"1e-06"}, "0.000 MB"},
        // An argument is never read as a format.
        {"%s|%s", {"50%d", "x"}, "50%d|x"},
    };
    // A braced argument list needs a size fixed at compile time, so each argument count used by
    // the cases gets its own call. A count with no call fails the case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        std::vector<std::string_view> views(c.args.begin(), c.args.end());
        std::string result;
        switch (views.size()) {
        case 0: result = format_text(c.format, {}); break;
        case 1: result = format_text(c.format, {views[0]}); break;
        case 2: result = format_text(c.format, {views[0], views[1]}); break;
        case 3: result = format_text(c.format, {views[0], views[1], views[2]}); break;
        case 4: result = format_text(c.format, {views[0], views[1], views[2], views[3]}); break;
        case 6:
            result = format_text(c.format, {views[0], views[1], views[2], views[3], views[4], views[5]});
            break;
        case 8:
            result = format_text(c.format, {views[0], views[1], views[2], views[3], views[4], views[5],
                                            views[6], views[7]});
            break;
        default: FAIL() << "no call for " << views.size() << " arguments";
        }
        EXPECT_EQ(result, c.expected);
    }
}

TEST(FormatText, HugeWidthsAndPrecisionsAreBounded)
{
    // The width is capped: 1023 blanks plus the digit make 1024 characters. A text precision never
    // pads past the text.
    EXPECT_EQ(format_text("%99999999999d", {"1"}), std::string(1023, ' ') + "1");
    EXPECT_EQ(format_text("%.99999999999s", {"abc"}), "abc");
    // 1e308 has 309 integer digits. With the point and 1024 decimals, the size shows the precision
    // is capped at 1024.
    const std::string rounded = format_text("%.99999999999f", {"1e308"});
    EXPECT_EQ(rounded.size(), 309u + 1u + 1024u);
}

TEST(FormatText, ListsThePlaceholders)
{
    // Placeholders come back in order with their flags, widths and modifiers. %%, %y and a
    // trailing lone % are not placeholders.
    EXPECT_EQ(format_placeholders("%s %d %% %.2f %5d %-8s %02u %y %ld %"),
              (std::vector<std::string>{"%s", "%d", "%.2f", "%5d", "%-8s", "%02u", "%ld"}));
    EXPECT_TRUE(format_placeholders("100%% sure").empty());
    EXPECT_TRUE(format_placeholders("").empty());
}

// ---------------------------------------------------------------- the real bundles

// Placeholders of the language texts that the program formats; every other
// text carries none.
const std::map<int, std::vector<std::string>>& formatted_texts()
{
    // Maps each id to its placeholders in order. An id that is not listed must have no
    // placeholders.
    static const std::map<int, std::vector<std::string>> texts = {
        {22021, {"%s", "%d"}},
        {22033, {"%s"}},
        {22040, {"%d", "%s"}},
        {22042, {"%s"}},
        {22138, {"%s", "%s"}},
        {22139, {"%d", "%s", "%d", "%s"}},
        {22142, {"%s"}},
        {22147, {"%s", "%s"}},
        {22148, {"%s"}},
        {22164, {"%s"}},
        {22219, {"%s", "%s"}},
    };
    return texts;
}

// Takes a copy, removes each %% pair and then counts the % signs left. For example, "%%%d" becomes
// "%d" and counts 1.
std::size_t count_percent_signs(std::string text)
{
    for (std::size_t at = text.find("%%"); at != std::string::npos; at = text.find("%%", at))
        text.erase(at, 2);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '%'));
}

TEST_F(LangStringsTest, ProgramBundlesHoldEveryTextWithMatchingPlaceholders)
{
    std::map<std::string, std::vector<std::string>> texts;
    for (const std::string language : {"CZ", "EN"}) {
        SCOPED_TRACE(language);
        restart_assertion_count();
        // QV_PROGRAM_DIR points at the bundles that ship with the program. With no assertions,
        // every id is present.
        ASSERT_TRUE(load(lang_bundle_path(QV_PROGRAM_DIR, language)));
        EXPECT_EQ(assertion_count(), 0);
        for (int id = lang_text_first_id; id <= lang_text_last_id; ++id) {
            const std::string& text = lang_text(id);
            EXPECT_NE(text, "???") << id;
            EXPECT_FALSE(text.empty()) << id;
            // A trailing blank is not allowed in any text.
            EXPECT_NE(text.back(), ' ') << id;
            // Every "%" starts a placeholder or is doubled.
            EXPECT_EQ(count_percent_signs(text), format_placeholders(text).size()) << id << ": " << text;
            const auto formatted = formatted_texts().find(id);
            EXPECT_EQ(format_placeholders(text), formatted == formatted_texts().end()
                                                     ? std::vector<std::string>{}
                                                     : formatted->second)
                << id << ": " << text;
            texts[language].push_back(text);
        }
        // Followed by a format of the program's own: no "%" at all.
        EXPECT_EQ(lang_text(22212).find('%'), std::string::npos);
        EXPECT_EQ(lang_text(22213).find('%'), std::string::npos);
        // The link actions begin with their letters.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(lang_text(22156 + i).substr(0, 3), std::string(1, static_cast<char>('A' + i)) + ": ");
    }
    // The two lists hold the texts in id order, so entry i is id lang_text_first_id + i in both
    // languages.
    for (std::size_t i = 0; i < texts["CZ"].size(); ++i)
        EXPECT_EQ(format_placeholders(texts["CZ"][i]), format_placeholders(texts["EN"][i]))
            << lang_text_first_id + static_cast<int>(i);
    // Runs after the EN bundle was loaded last. The text must place a period right after its
    // single %s.
    EXPECT_NE(format_lang_text(22033, {"Quillvane"}).find("Quillvane."), std::string::npos);
}

} // namespace
