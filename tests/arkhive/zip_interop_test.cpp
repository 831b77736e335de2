// Archives the library writes pass the Info-ZIP tools; archives those tools
// write are read by the library.
#include "arkhive/zip_archive.h"
#include "support/shell_command.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace {

// Runs the POSIX "command -v" through the shell with all output discarded, so exit status 0 means
// the tool is found on PATH. The name goes into the command unquoted, so callers pass only literal
// tool names.
bool have(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

using qv_test::run_shell;
using qv_test::shell_quoted;

// Fails the test rather than skipping it, because GTEST_FAIL returns from the test body at the
// first missing tool. The macro has no closing semicolon, so the caller's semicolon ends the if
// statement.
#define REQUIRE_TOOLS(...)                                                                                    \
    for (const char* tool : {__VA_ARGS__})                                                                     \
        if (!have(tool))                                                                                      \
    GTEST_FAIL() << tool << " is not installed (scripts/install-deps.sh installs it)"

// About 3000 near-identical lines, which makes a text of tens of kilobytes that deflate shrinks
// well. The return values vary as i*31%97, for example 4*31 = 124 and 124 % 97 = 27.
const std::string kScript = [] {
    std::string s;
    for (int i = 0; i < 3000; ++i)
        s += "function f" + std::to_string(i) + "() { return " + std::to_string(i * 31 % 97) + "; }\n";
    return s;
}();

} // namespace

TEST(ZipInterop, InfoZipTestsAndListsWhatTheLibraryWrites)
{
    REQUIRE_TOOLS("unzip", "zipinfo");
    temp_folder dir;
    std::list<_file_to_archive> items;
    items.emplace_back(false, dir.write("src/index.html", "<html>hello</html>").c_str(), "index.html");
    // A directory entry with no source file, which the listing below must show as "stránky/".
    items.emplace_back(true, "", "stránky");
    // The name inside the archive uses a backslash, yet zipinfo and unzip must see
    // "stránky/skript.js", so the library has to write forward slashes.
    items.emplace_back(false, dir.write("src/s.js", kScript).c_str(), "stránky\\skript.js");
    const std::string zip = dir / "out.zip";
    ASSERT_EQ(zip_create(zip.c_str(), items, 0), 0);

    const auto tested = run_shell("unzip -t " + shell_quoted(zip));
    EXPECT_EQ(tested.exit_code, 0) << tested.output;
    EXPECT_NE(tested.output.find("No errors detected"), std::string::npos) << tested.output;

    // Deflated files at the normal level (7 lies within it); the directory stored.
    const auto listed = run_shell("zipinfo " + shell_quoted(zip));
    ASSERT_EQ(listed.exit_code, 0) << listed.output;
    const std::string& output = listed.output;
    std::map<std::string, std::string> method;
    std::size_t start = 0;
    // Splits the output into lines by hand. When the last line has no newline, end is set to the
    // size so that line is still read.
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        for (const char* name : {"index.html", "stránky/", "stránky/skript.js"}) {
            const std::string n = name;
            // The name must end the line and have a space before it, so a longer path that only
            // ends with the same text is not taken for the entry.
            if (line.size() > n.size() && line.compare(line.size() - n.size(), n.size(), n) == 0 &&
                line[line.size() - n.size() - 1] == ' ')
                method[name] = line;
        }
        start = end + 1;
    }
    // Exactly three keys means every expected entry, the directory included, appeared in the
    // listing.
    ASSERT_EQ(method.size(), 3u) << output;
    EXPECT_NE(method["index.html"].find(" defN "), std::string::npos) << method["index.html"];
    EXPECT_NE(method["stránky/skript.js"].find(" defN "), std::string::npos) << method["stránky/skript.js"];

    // -q keeps unzip quiet, -o overwrites without asking, and -d extracts into the out folder. The
    // extracted bytes are then compared with what was packed.
    const auto unpacked = run_shell("unzip -q -o " + shell_quoted(zip) + " -d " + shell_quoted(dir / "out"));
    ASSERT_EQ(unpacked.exit_code, 0) << unpacked.output;
    EXPECT_EQ(temp_folder::read(dir / "out/stránky/skript.js"), kScript);
    EXPECT_EQ(temp_folder::read(dir / "out/index.html"), "<html>hello</html>");
}

TEST(ZipInterop, LibraryReadsWhatInfoZipWrites)
{
    REQUIRE_TOOLS("zip");
    temp_folder dir;
    dir.write("tree/index.html", "<html>index</html>");
    dir.write("tree/obrázky/logo.png", std::string(300, '\x89'));
    dir.write("tree/obrázky/skript.js", kScript);
    // An empty folder, which "zip -r" still stores as its own "prázdná/" entry.
    dir.mkdir("tree/prázdná");
    // Level -7 deflates and -0 only stores, so the reader is checked on both compression methods.
    for (const char* level : {"-7", "-0"}) {
        const std::string zip = dir / (std::string("z") + level + ".zip");
        const auto zipped =
            run_shell("cd " + shell_quoted(dir / "tree") + " && zip -q -r " + level + " " + shell_quoted(zip) + " .");
        ASSERT_EQ(zipped.exit_code, 0) << zipped.output;

        _zip_archive_var reader;
        std::list<_file_of_archive> files;
        // Passing the reader keeps the archive open in it, so the locate and extract calls below
        // can use it.
        ASSERT_EQ(zip_collect_files(zip.c_str(), files, &reader), 0);
        std::map<std::string, const _file_of_archive*> by_name;
        // The map points into the list, which is safe to do because std::list never moves its
        // elements while files is alive.
        for (const auto& f : files)
            by_name[f.name] = &f;
        ASSERT_TRUE(by_name.count("index.html")) << level;
        ASSERT_TRUE(by_name.count("obrázky/")) << level;
        ASSERT_TRUE(by_name.count("obrázky/skript.js")) << level;
        ASSERT_TRUE(by_name.count("prázdná/")) << level;
        EXPECT_TRUE(by_name["obrázky/"]->is_dir);
        EXPECT_FALSE(by_name["index.html"]->is_dir);
        EXPECT_TRUE(by_name["obrázky/skript.js"]->supported);
        EXPECT_EQ(by_name["obrázky/skript.js"]->size, static_cast<long long>(kScript.size()));

        // Here every letter is upper case, Á included, and the lookup fails. In the second lookup
        // only the ASCII letters are upper case and á is kept, and that one succeeds.
        const int index = zip_reader_locate_file(&reader, "OBRÁZKY/SKRIPT.JS");
        EXPECT_EQ(index, -1) << "letter case is ignored only for ASCII letters";
        const int js = zip_reader_locate_file(&reader, "OBRázKY/SKRIPT.js");
        ASSERT_GE(js, 0);
        // The buffer is exactly the uncompressed size that was checked above.
        std::string mem(kScript.size(), '\0');
        ASSERT_TRUE(zip_reader_extract_to_mem(&reader, static_cast<unsigned>(js), mem.data(),
                                              static_cast<unsigned>(mem.size())));
        EXPECT_EQ(mem, kScript);
    }
}
