/*
 * Tests the helpers that store file and folder paths relative to a page file and turn them back
 * into absolute ones, along with path splitting, comparison, build date formatting and file name
 * checks. The page file's folder is the base. Files become relative only inside it or one level
 * up, folders any number of levels up, and a base with no folder changes nothing. Backslashes in
 * stored paths are read as separators and written as slashes.
 */
#include "foundation/paths.h"

#include "foundation/debug_assert.h"

#include "support/temp_folder.h"

#include <boost/filesystem.hpp>
#include <cerrno> // program_invocation_short_name
#include <gtest/gtest.h>

namespace fs = boost::filesystem;

namespace {

// base is the page file, whose folder paths are made relative to; in is the stored path and out
// what the call must leave in it.
struct FileCase {
    const char* base;
    const char* in;
    const char* out;
};

TEST(MakeFileRelative, InsideOrOneLevelUp)
{
    // Paths are normalised lexically before the level is judged, so '/p/../p/img/./a.png' counts
    // as inside '/p'.
    const FileCase cases[] = {
        {"/p/page.qvb", "/p/img/a.png", "./img/a.png"},
        {"/p/page.qvb", "/p/a.png", "./a.png"},
        {"/p/page.qvb", "/a.png", "../a.png"},
        {"/p/page.qvb", "/x/y/a.png", "../x/y/a.png"},        // one level up, then down
        {"/p/q/page.qvb", "/a.png", "/a.png"},                // two levels up: stays absolute
        {"/p/q/page.qvb", "/p/x/a.png", "../x/a.png"},
        {"/p/page.qvb", "img/a.png", "img/a.png"},            // relative: left alone
        {"/p/page.qvb", "img\\a.png", "img/a.png"},           // stored with "\": written with "/"
        {"\\p\\page.qvb", "\\p\\img\\a.png", "./img/a.png"}, // stored absolute paths understood
        {"/p/page.qvb", "/p/../p/img/./a.png", "./img/a.png"},
        {"page.qvb", "/p/a.png", "/p/a.png"},                 // base without a folder: nothing changes
    };
    for (const auto& c : cases) {
        std::string file = c.in;
        MakeFileRelative(c.base, file);
        EXPECT_EQ(file, c.out) << c.base << " | " << c.in;
    }
}

TEST(MakeFileAbsolute, JoinsAndResolves)
{
    struct Case {
        const char* base;
        const char* file;
        const char* out;
        bool clean;
    };
    // The return is false when the joined result still holds a wildcard, a doubled separator or a
    // leading '//', as IsCleanPath below judges, but out is written either way. Climbing above '/'
    // stops at the root, and a relative base such as 'rel/page.qvb' gives a relative result:
    // 'x/a.png'.
    const Case cases[] = {
        {"/p/page.qvb", "../a.png", "/a.png", true},
        {"/p/page.qvb", "./img/a.png", "/p/img/a.png", true},
        {"/p/page.qvb", "img\\a.png", "/p/img/a.png", true},
        {"/p/page.qvb", "..\\..\\..\\a.png", "/a.png", true},
        {"/p/page.qvb", "/abs/a.png", "/abs/a.png", true},
        {"/p/page.qvb", "\\abs\\a.png", "/abs/a.png", true},
        {"/p/page.qvb", "img/*.png", "/p/img/*.png", false},
        {"/p/page.qvb", "//net//a.png", "//net//a.png", false},
        {"/p/page.qvb", "img//a.png", "/p/img//a.png", false},
        {"/p/page.qvb", "img\\\\a.png", "/p/img//a.png", false},
        {"/p/page.qvb", "img/./../a.png", "/p/a.png", true},
        {"/p/page.qvb", "", "/p", true},
        {"/page.qvb", "a.png", "/a.png", true},
        {"rel/page.qvb", "../x/a.png", "x/a.png", true},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        EXPECT_EQ(MakeFileAbsolute(out, c.base, c.file), c.clean) << c.file;
        EXPECT_EQ(out, c.out) << c.file;
    }
    // Only a base with no folder leaves out as it was.
    std::string out = "old";
    EXPECT_FALSE(MakeFileAbsolute(out, "page.qvb", "a.png")) << "the base has no folder";
    EXPECT_EQ(out, "old");
}

// folder_ is declared before dir_, so it is constructed first and its path is ready when dir_
// copies it.
class FolderFunctions : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir_ / "sub"); }
    qv_test::TempFolder folder_{"qv-paths"};
    fs::path dir_{folder_.path()};
};

TEST_F(FolderFunctions, MakeFolderAbsolute)
{
    const std::string base = (dir_ / "page.qvb").string();
    std::string folder;
    // An empty folder is refused and stays empty.
    EXPECT_FALSE(MakeFolderAbsolute(base, folder)) << "an empty folder";
    EXPECT_TRUE(folder.empty());

    folder = (dir_ / "sub").string();
    EXPECT_TRUE(MakeFolderAbsolute(base, folder)) << "an absolute folder that exists";
    EXPECT_EQ(folder, (dir_ / "sub").string());

    folder = (dir_ / "missing").string();
    EXPECT_FALSE(MakeFolderAbsolute(base, folder)) << "an absolute folder that does not exist";
    EXPECT_EQ(folder, (dir_ / "missing").string());

    // A relative folder is joined to the page's folder, with its backslash read as a separator,
    // and is not checked on disk.
    folder = "export\\web";
    EXPECT_TRUE(MakeFolderAbsolute(base, folder)) << "a relative folder need not exist";
    EXPECT_EQ(folder, (dir_ / "export" / "web").string());

    // '/p/q' plus '../x' resolves lexically to '/p/x'.
    folder = "../x";
    EXPECT_TRUE(MakeFolderAbsolute("/p/q/page.qvb", folder));
    EXPECT_EQ(folder, "/p/x");

    folder = "export";
    EXPECT_FALSE(MakeFolderAbsolute("page.qvb", folder));
    EXPECT_EQ(folder, "export");
}

TEST_F(FolderFunctions, MakeFolderRelativeAnyLevelsUp)
{
    // Folders climb as many levels as needed: '/a/b/c' from '/p/q' becomes '../../a/b/c'. The
    // page's own folder becomes '.', a trailing separator is dropped, and a relative folder only
    // has its backslashes turned into slashes.
    const FileCase cases[] = {
        {"/p/page.qvb", "/p/exp", "./exp"},
        {"/p/page.qvb", "/p", "."},
        {"/p/page.qvb", "/x/exp", "../x/exp"},
        {"/p/q/page.qvb", "/a/b/c", "../../a/b/c"},
        {"/p/page.qvb", "\\p\\exp\\", "./exp"},
        {"/p/page.qvb", "exp\\web", "exp/web"},
    };
    for (const auto& c : cases) {
        std::string folder = c.in;
        EXPECT_TRUE(MakeFolderRelative(c.base, folder)) << c.in;
        EXPECT_EQ(folder, c.out) << c.in;
    }
    std::string folder = "/p/exp";
    EXPECT_FALSE(MakeFolderRelative("page.qvb", folder));
    EXPECT_EQ(folder, "/p/exp");
}

TEST(MakeRelativePath, InOrBelowTheBase)
{
    struct Case {
        const char* base;
        const char* target;
        const char* out;
        bool inside;
    };
    // inside is true only when the target is the base or lies below it. Targets outside still get
    // a relative path, such as '../img' from '/p', but return false. When one side is relative and
    // the other absolute, out is emptied and false returned.
    const Case cases[] = {
        {"/p", "/p/img", "./img", true},      {"/p/", "/p/img/", "./img", true},
        {"/p", "/p", ".", true},              {"/p", "/img", "../img", false},
        {"/p/q", "/p/r/s", "../r/s", false},  {"/", "/a", "./a", true},
        {"/p", "img", "", false},             {"p", "/p/img", "", false},
        {"a/b", "a/b/c", "./c", true},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        EXPECT_EQ(MakeRelativePath(c.base, c.target, out), c.inside) << c.base << " -> " << c.target;
        EXPECT_EQ(out, c.out) << c.base << " -> " << c.target;
    }
}

TEST(GetPathPart, Selectors)
{
    struct Case {
        const char* path;
        int part;
        const char* out;
    };
    // Parts split at the last separator and the last dot, so the stem of 'b.tar.gz' is 'b.tar'; a
    // bare name has an empty parent and extension.
    const Case cases[] = {
        {"/a/b.tar.gz", path_part_parent, "/a"},   {"/a/b.tar.gz", path_part_stem, "b.tar"},
        {"/a/b.tar.gz", path_part_extension, ".gz"}, {"/a/b.tar.gz", path_part_filename, "b.tar.gz"},
        {"\\a\\b.tar.gz", path_part_parent, "/a"},   {"\\a\\b.tar.gz", path_part_filename, "b.tar.gz"},
        {"b", path_part_extension, ""},              {"b", path_part_parent, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPathPart(c.path, c.part), c.out) << c.path << " " << c.part;

    // Selector 3 raises exactly one debug assert and empties out.
    const int asserts = qv::debug_assert_count();
    std::string out = "old";
    GetPathPart("/a/b.tar.gz", out, 3);
    EXPECT_EQ(out, "");
    EXPECT_EQ(qv::debug_assert_count() - asserts, 1);
}

// The running test binary's folder: absolute, with no trailing slash, and holding the file the
// program was invoked as.
TEST(GetModuleFolder, TheRunningProgramsFolder)
{
    std::string folder;
    ASSERT_TRUE(GetModuleFolder(folder));
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::exists(fs::path(folder) / program_invocation_short_name));
}

TEST(IsSamePath, LexicallyNormalised)
{
    // A relative path resolves against the current directory, so 'b' equals cwd + '/b'. The
    // comparison is case sensitive; '.', '..', doubled or trailing separators and backslashes are
    // normalised away.
    const std::string cwd = fs::current_path().string();
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    const Case cases[] = {
        {"/a/b", "/a/b", true},      {"/a/b", "/A/b", false},    {"b", cwd + "/b", true},
        {"/a/./b/../b/", "/a/b", true}, {"\\a\\b", "/a/b", true}, {"/a/b", "/a/bc", false},
        {"/a//b", "/a/b", true},      {"x/../y", cwd + "/y", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSamePath(c.a, c.b), c.same) << c.a << " | " << c.b;
}

TEST(FormatBuildDate, CompilerDates)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // __DATE__-style text becomes 'dd. mm. yyyy', and surrounding spaces are tolerated. A
    // lower-case month, day 0, a missing or non-numeric year, an unknown month or empty text comes
    // back unchanged.
    const Case cases[] = {
        {"Jan  5 2021", "05. 01. 2021"}, {"Dec 31 2020", "31. 12. 2020"}, {"  May 7 1999 ", "07. 05. 1999"},
        {"dec 31 2020", "dec 31 2020"},  {"Jan 0 2021", "Jan 0 2021"},    {"Jan 5", "Jan 5"},
        {"Foo 5 2021", "Foo 5 2021"},    {"Jan 5 x", "Jan 5 x"},          {"", ""},
        {__DATE__, nullptr},
    };
    for (const auto& c : cases) {
        const std::string got = FormatBuildDate(c.in);
        // The __DATE__ row expects nullptr, since its text varies, and only checks that the real
        // build date is reformatted.
        if (c.out)
            EXPECT_EQ(got, c.out) << c.in;
        else
            EXPECT_NE(got, c.in) << "the compiler's own date reads";
    }
}

TEST(IsCleanPath, Table)
{
    // Wildcards, backslashes, a leading '//' and doubled slashes make a path unclean; an empty
    // path is clean.
    const std::pair<const char*, bool> cases[] = {
        {"/p/img/a.png", true}, {"img/a.png", true},  {"", true},          {"/p/*.png", false},
        {"/p\\a.png", false},   {"//net/a", false},   {"/p//a.png", false},
    };
    for (const auto& [path, clean] : cases)
        EXPECT_EQ(IsCleanPath(path), clean) << path;
}

TEST(IsHtmFileName, OnlyAPlainFileName)
{
    // Only a bare name ending in lower-case '.htm' or '.html' passes. Separators, parent
    // references, a drive prefix, capitals, an empty name or a doubled dot before the extension
    // fail.
    const std::pair<const char*, bool> cases[] = {
        {"index.html", true},       {"page.htm", true},         {"INDEX.HTM", false},
        {"index.txt", false},       {"web\\index.html", false}, {"web/index.html", false},
        {"../index.html", false},   {"..\\index.html", false},  {"/etc/x.htm", false},
        {"c:index.htm", false},     {"", false},                {"a..htm", false},
    };
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(IsHtmFileName(name), ok) << name;
}

} // namespace
