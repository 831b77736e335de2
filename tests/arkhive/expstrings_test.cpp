// String-list files through the library's exports: narrow and wide lists and
// paths, files on disk, and what a failed write or read leaves behind.
#include "arkhive/expstrings.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace expstrings;

namespace {

// Non-ASCII letters, an empty name between others and a one-letter name, so order, empty entries
// and UTF-8 all survive the file.
const std::list<std::string> kNames = {"obrázek.qvb", "pages/Příliš žluťoučký kůň.png", "", "x"};
// U+1F600 lies outside the Basic Multilingual Plane and takes 4 bytes in UTF-8; it must come back
// whole.
const std::list<std::wstring> kWide = {L"obrázek.qvb", L"Żółw \U0001F600", L"", L"x"};

} // namespace

TEST(StringListFile, NarrowRoundTripThroughNarrowAndWidePaths)
{
    temp_folder dir;
    const std::string path = dir / "seznam.efl";
    ASSERT_TRUE(ToFile(path.c_str(), kNames));
    // A short list fits in the minimum image of one KiB.
    EXPECT_EQ(temp_folder::read(path).size(), 1024u);
    // FromFile appends after what the list already holds.
    std::list<std::string> out = {"first"};
    ASSERT_TRUE(FromFile(out, path.c_str()));
    std::list<std::string> expected = {"first"};
    expected.insert(expected.end(), kNames.begin(), kNames.end());
    EXPECT_EQ(out, expected);

    // Wide paths, with letters outside ASCII, whatever the locale.
    const std::wstring wide_path = std::wstring(dir.path().begin(), dir.path().end()) + L"/Žluťoučký.efl";
    // The name given in wide characters must appear on disk under its UTF-8 spelling, which exists
    // checks with a narrow name.
    ASSERT_TRUE(ToFile(wide_path.c_str(), kNames));
    EXPECT_TRUE(dir.exists("Žluťoučký.efl"));
    out.clear();
    ASSERT_TRUE(FromFile(out, wide_path.c_str()));
    EXPECT_EQ(out, kNames);
}

TEST(StringListFile, WideListsRoundTripThroughBuffers)
{
    dynamic_buffer<unsigned char> image;
    ToOutBuf(image, kWide);
    ASSERT_EQ(image.size(), 1024u);
    std::list<std::wstring> wide;
    ASSERT_TRUE(FromInBuf(wide, image.data(), image.size()));
    EXPECT_EQ(wide, kWide);

    // The same image read as narrow strings gives their UTF-8.
    ToOutBuf(image, kWide);
    std::list<std::string> narrow;
    ASSERT_TRUE(FromInBuf(narrow, image.data(), image.size()));
    EXPECT_EQ(narrow.front(), "obrázek.qvb");
    EXPECT_EQ(*std::next(narrow.begin()), "Żółw \xF0\x9F\x98\x80");

    // Text that is not UTF-8 becomes an empty wide string; the list still reads.
    ToOutBuf(image, std::list<std::string>{"ok", "bad \xFF"});
    wide.clear();
    ASSERT_TRUE(FromInBuf(wide, image.data(), image.size()));
    // Conversion works string by string: only the invalid one becomes L"", and the read still
    // succeeds.
    EXPECT_EQ(wide, (std::list<std::wstring>{L"ok", L""}));
}

TEST(StringListFile, EmptyListWritesOneKiBThatReadsFalse)
{
    temp_folder dir;
    const std::string path = dir / "empty.efl";
    // Writing an empty list succeeds, but reading it fails because there is no non-empty string.
    ASSERT_TRUE(ToFile(path.c_str(), {}));
    EXPECT_EQ(temp_folder::read(path).size(), 1024u);
    std::list<std::string> out = {"kept"};
    EXPECT_FALSE(FromFile(out, path.c_str()));
    EXPECT_EQ(out, std::list<std::string>{"kept"});
}

TEST(StringListFile, UnreadableFilesAreRefusedWithTheListUnchanged)
{
    temp_folder dir;
    ASSERT_TRUE(ToFile((dir / "good.efl").c_str(), kNames));
    const std::string good = temp_folder::read(dir / "good.efl");
    dir.write("empty.efl", "");
    // The short file is cut below one KiB, and the long one carries a byte past the image.
    // Together with a missing file, an empty file and a folder, each must fail and leave out as it
    // was.
    dir.write("short.efl", good.substr(0, 1000));
    dir.write("long.efl", good + "x");
    dir.mkdir("folder.efl");
    for (const char* name : {"missing.efl", "empty.efl", "short.efl", "long.efl", "folder.efl"}) {
        std::list<std::string> out = {"kept"};
        EXPECT_FALSE(FromFile(out, (dir / name).c_str())) << name;
        EXPECT_EQ(out, std::list<std::string>{"kept"}) << name;
    }
    std::list<std::string> out;
    EXPECT_FALSE(FromFile(out, static_cast<const char*>(nullptr)));
    // A lone high surrogate has no UTF-8 form, so this path is refused.
    EXPECT_FALSE(FromFile(out, L"/no/such/\xD800.efl")) << "a path without UTF-8 form";
}

TEST(StringListFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    temp_folder dir;
    // A folder where the list should go: the file cannot replace it.
    dir.mkdir("taken.efl");
    EXPECT_FALSE(ToFile((dir / "taken.efl").c_str(), kNames));
    // Only the folder remains: the failed write left no temporary file beside it.
    EXPECT_EQ(dir.entry_count(), 1u);
    EXPECT_FALSE(ToFile((dir / "no/such/folder.efl").c_str(), kNames));
    EXPECT_FALSE(ToFile(L"/no/such/\xD800.efl", kNames));
    EXPECT_FALSE(ToFile(static_cast<const char*>(nullptr), kNames));
    EXPECT_EQ(dir.entry_count(), 1u);
}

TEST(StringListFile, AReadOnlyListIsNotReplaced)
{
    temp_folder dir;
    const std::string path = dir / "list.efl";
    ASSERT_TRUE(ToFile(path.c_str(), {"old"}));
    const std::string before = temp_folder::read(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // With mode 0444 the writer refuses to replace the file; its bytes and the folder's single
    // entry stay as before.
    EXPECT_FALSE(ToFile(path.c_str(), {"new"})) << "no write bit, whoever writes";
    EXPECT_EQ(temp_folder::read(path), before);
    EXPECT_EQ(dir.entry_count(), 1u);
}

TEST(StringListFile, RewritingReplacesTheContentAndKeepsPermissions)
{
    temp_folder dir;
    const std::string path = dir / "list.efl";
    ASSERT_TRUE(ToFile(path.c_str(), {"old"}));
    // A rewrite must carry mode 0640 over to the new file and leave just one entry, which stat and
    // entry_count check below.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(ToFile(path.c_str(), {"new", "list"}));
    std::list<std::string> out;
    ASSERT_TRUE(FromFile(out, path.c_str()));
    EXPECT_EQ(out, (std::list<std::string>{"new", "list"}));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.entry_count(), 1u);
}
