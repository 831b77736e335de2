#include "foundation/debug_assert.h"
#include "foundation/record_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct EscapeCase {
    std::string plain;
    std::string escaped;
    std::string read_back; // what unescaping the escaped text gives
};

const EscapeCase kEscapeCases[] = {
    {"a$b;c,d|e#f", "a\\dolarb\\semicolonc\\commad\\bare\\hashf", "a$b;c,d|e#f"},
    {"x\r\ny", "x\\newliney", "x\r\ny"},
    {"", "", ""},
    {"plain text: ok", "plain text: ok", "plain text: ok"},
    {"back\\slash", "back\\slash", "back\\slash"},
    {"$$", "\\dolar\\dolar", "$$"},
    // A lone LF or CR would break the record's line: it is written as a line break too.
    {"x\ny", "x\\newliney", "x\r\ny"},
    {"x\ry", "x\\newliney", "x\r\ny"},
    {"x\r\r\ny", "x\\newline\\newliney", "x\r\n\r\ny"},
    {"x\n\ry", "x\\newline\\newliney", "x\r\n\r\ny"},
    {"\n", "\\newline", "\r\n"},
    {"a\r", "a\\newline", "a\r\n"},
};

TEST(RecordText, EscapesAndReadsBack)
{
    for (const EscapeCase& c : kEscapeCases) {
        std::string text = c.plain;
        escape_record_text(text);
        EXPECT_EQ(text, c.escaped) << c.plain;
        EXPECT_EQ(text.find_first_of("$;,|#\r\n"), std::string::npos) << c.plain;
        unescape_record_text(text);
        EXPECT_EQ(text, c.read_back) << c.plain;
    }
}

TEST(RecordText, UnescapesEveryWordAndLeavesTheRest)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\\commab", "a,b"},             // typed by a user, still reads as ","
        {"\\colon", ":"},                 // read although never written
        {"\\semicolon", ";"},             // not "\semi" + ":"
        {"\\dolar\\bar\\hash", "$|#"},
        {"\\newline", "\r\n"},
        {"\\Comma", "\\Comma"},           // words are case-sensitive
        {"\\xyz", "\\xyz"},
        {"\\dollar", "\\dollar"},         // the word has one l
        {"end\\", "end\\"},
        {"\\\\comma", "\\,"},             // a backslash before a word stays
        {"\\comm", "\\comm"},
        {"no backslash, here", "no backslash, here"},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        unescape_record_text(text);
        EXPECT_EQ(text, out) << in;
    }
}

struct TagCase {
    const char* tag;
    std::string text;
    bool found;
    std::string value;
};

const TagCase kTagCases[] = {
    {"DEF#", "VERSION#0,1;DEF#0,name;MISC#1;", true, "0,name"},
    {"VERSION#", "VERSION#0,1;DEF#0,name;", true, "0,1"},
    {"MEMITEM[1]#", "MEMITEM[0]#a;MEMITEM[1]#b,c;", true, "b,c"},
    {"DEF#", "XDEF#0;", false, ""},         // letter before the tag
    {"DEF#", "1DEF#0;", true, "0"},         // a digit is no letter
    {"DEF#", "DEF#;", false, ""},           // empty value
    {"DEF#", "DEF#0", false, ""},           // not closed
    {"DEF#", "nothing here;", false, ""},
    // Only the first occurrence counts: the longer tag hides the shorter one.
    {"MINMAX#", "COLORMINMAX#1;MINMAX#2;", false, ""},
    {"MINMAX#", "MINMAX#2;COLORMINMAX#1;", true, "2"},
};

TEST(RecordText, ExtractsTaggedValues)
{
    for (const TagCase& c : kTagCases) {
        std::string text = c.text;
        EXPECT_EQ(extract_tagged_value(c.tag, text), c.found) << c.tag << " in " << c.text;
        EXPECT_EQ(text, c.found ? c.value : c.text) << c.tag << " in " << c.text;
    }
    std::string text = "DEF#1;";
    EXPECT_FALSE(extract_tagged_value(nullptr, text));
    EXPECT_EQ(text, "DEF#1;");
}

TEST(RecordText, AddsNamesUnlessPresentWithOrWithoutHash)
{
    struct Case {
        std::vector<std::string> list;
        std::string name;
        bool added;
    };
    const Case cases[] = {
        {{"#a"}, "a", false},
        {{"a"}, "#a", false},
        {{"a"}, "a", false},
        {{"b"}, "a", true},
        {{}, "a", true},
        {{"x"}, "##x", true},  // only one "#" is ignored
        {{"##x"}, "x", true},
        {{"#include"}, "include", false},
        {{"A"}, "a", true},    // case-sensitive
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = c.list;
        add_unique_ignore_hash(c.name, list);
        std::vector<std::string> expected = c.list;
        if (c.added)
            expected.push_back(c.name);
        EXPECT_EQ(list, expected) << c.name;

        std::vector<std::string> other = c.list; // the list-first overload does the same
        add_unique_ignore_hash(other, c.name);
        EXPECT_EQ(other, expected) << c.name;
    }
}

TEST(RecordText, ProgramFolderIsTheExecutablesFolderWithASlash)
{
    const std::string folder = get_program_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(folder, exe.parent_path().string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(RecordText, ColourAsHexText)
{
    const std::pair<std::uint32_t, std::string> cases[] = {
        {0x030201, "123"},    {0xFFFFFF, "ffffff"}, {0x1000FF, "ff010"},
        {0x000000, "000"},    {0x80FFFFFF, "ffffff"}, // the no-colour bit is not part of it
        {0x00AB0C, "cab0"},
    };
    for (const auto& [colour, text] : cases)
        EXPECT_EQ(color_to_hex_text(colour), text) << std::hex << colour;
}

} // namespace
