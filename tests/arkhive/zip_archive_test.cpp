// zip_create's name rules and codes, and reading archives back through the
// reader functions.
#include "arkhive/zip_archive.h"
#include "support/small_file_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <zip.h>

namespace {

// Lists a zip's entries without keeping a reader (nullptr) and optionally hands back
// zip_collect_files' code.
std::list<_file_of_archive> list_archive(const std::string& zip, int* code = nullptr)
{
    std::list<_file_of_archive> files;
    const int result = zip_collect_files(zip.c_str(), files, nullptr);
    if (code)
        *code = result;
    return files;
}

// Keeps only the entry names, in the listed order.
std::vector<std::string> names_of(const std::list<_file_of_archive>& files)
{
    std::vector<std::string> names;
    for (const auto& f : files)
        names.push_back(f.name);
    return names;
}

// The general-purpose flags of the archive's local headers, walked from the
// start (the writer puts the sizes into every local header).
std::vector<std::uint16_t> local_header_flags(const std::string& zip)
{
    // Unsigned little-endian reads from the raw file bytes; the char cast keeps bytes above 0x7F
    // from sign-extending.
    const auto at = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(zip[i])); };
    const auto le16 = [&](std::size_t i) { return at(i) | at(i + 1) << 8; };
    const auto le32 = [&](std::size_t i) { return le16(i) | le16(i + 2) << 16; };
    std::vector<std::uint16_t> flags;
    // A local header starts with 0x04034b50, holds its flags at +6, the compressed size at +18,
    // and the name and extra lengths at +26 and +28, after a 30-byte fixed part. The walk stops at
    // the first other signature, the central directory.
    for (std::size_t p = 0; p + 30 <= zip.size() && le32(p) == 0x04034b50u;) {
        flags.push_back(static_cast<std::uint16_t>(le16(p + 6)));
        // Steps over the header, name, extra field and compressed data. For example, a 5-byte
        // name, no extra field and 12 stored bytes move 47 bytes ahead.
        p += 30 + le16(p + 26) + le16(p + 28) + le32(p + 18);
    }
    return flags;
}

// The smallest valid zip: an end-of-central-directory record and nothing else.
const std::string kEmptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');

} // namespace

TEST(ZipCreate, NamesAreCheckedAndRewritten)
{
    temp_folder dir;
    const std::string src = dir.write("src.txt", "data");
    // 512 letters of two UTF-8 bytes each: 1024 bytes, yet accepted, while 513 single-byte letters
    // are not. The limit counts characters, not bytes.
    const std::string czech512 = [] {
        std::string s;
        for (int i = 0; i < 512; ++i)
            s += "ž";
        return s;
    }();
    struct Case {
        bool is_dir;
        std::string name;
        unsigned flags;
        int code;
        std::string stored; // entry name in the archive (and the item's name afterwards)
    };
    // As the cases show, backslashes become slashes unless flag 1 is set, and directories get a
    // trailing slash. Empty names, absolute names, ".." parts and zero bytes give −2, over 512
    // characters gives −3, and invalid UTF-8 gives −6. With flag 1, backslashes are stored as
    // given yet still count as separators, so "\\etc\\passwd" and "a\\.." are refused. "..b" and
    // "c.." are plain names.
    const std::vector<Case> cases = {
        {true, "img", 0, 0, "img/"},
        {true, "img/", 0, 0, "img/"},
        {false, "pages\\img\\a.png", 0, 0, "pages/img/a.png"},
        {false, "pages\\img\\a.png", 1, 0, "pages\\img\\a.png"},
        {false, "a/..b/c..", 0, 0, "a/..b/c.."},
        {false, "obrázek.png", 0, 0, "obrázek.png"},
        {false, std::string(512, 'n'), 0, 0, std::string(512, 'n')},
        {false, czech512, 0, 0, czech512},
        {false, "", 0, -2, ""},
        {true, "", 0, -2, ""},
        {false, "/", 0, -2, "/"},
        {false, "\\", 1, -2, "\\"},
        {false, "/etc/passwd", 0, -2, "/etc/passwd"},
        {false, "\\etc\\passwd", 0, -2, "/etc/passwd"},
        {false, "\\etc\\passwd", 1, -2, "\\etc\\passwd"},
        {false, "../up.txt", 0, -2, "../up.txt"},
        {false, "a/../../up.txt", 0, -2, "a/../../up.txt"},
        {true, "a\\..", 1, -2, "a\\.."},
        {false, std::string(600, 'n'), 0, -3, std::string(600, 'n')},
        {false, std::string(513, 'n'), 1, -3, std::string(513, 'n')},
        {false, std::string(599, 'n') + "\\", 0, -3, std::string(599, 'n') + "\\"},
        {false, "bad \xFF name", 0, -6, "bad \xFF name"},
        // The zip library would read these names only up to the zero byte.
        {false, std::string(1, '\0'), 0, -2, std::string(1, '\0')},
        {false, std::string("a.png\0/../x", 11), 0, -2, std::string("a.png\0/../x", 11)},
    };
    for (const Case& c : cases) {
        const std::string zip = dir / "out.zip";
        std::list<_file_to_archive> items;
        // The item starts with a source path and an empty name; the name under test is set just
        // below.
        items.emplace_back(c.is_dir, src.c_str(), "");
        items.back().archive_name = c.name; // the field, so a zero byte stays in it
        EXPECT_EQ(zip_create(zip.c_str(), items, c.flags), c.code) << c.name;
        EXPECT_EQ(items.front().archive_name, c.stored) << c.name;
        if (c.code == 0) {
            EXPECT_EQ(names_of(list_archive(zip)), std::vector<std::string>{c.stored});
        } else {
            // A refused create leaves no file at the zip path.
            EXPECT_FALSE(dir.exists("out.zip")) << c.name;
        }
        // Clears the archive so the next case starts with none.
        std::remove(zip.c_str());
    }
}

TEST(ZipCreate, EarlierItemsStayRewrittenWhenALaterOneFails)
{
    temp_folder dir;
    std::list<_file_to_archive> items;
    // Items are rewritten in order until one fails. "a\\b" becomes "a/b/", the empty second name
    // stops the run with −2, and the third keeps "c" as given. No file is created.
    items.emplace_back(true, "", "a\\b");
    items.emplace_back(false, "", "");
    items.emplace_back(true, "", "c");
    EXPECT_EQ(zip_create((dir / "x.zip").c_str(), items, 0), -2);
    EXPECT_EQ(items.front().archive_name, "a/b/");
    EXPECT_EQ(items.back().archive_name, "c");
    EXPECT_EQ(dir.entry_count(), 0u);
}

TEST(ZipCreate, ErrorCodesKeepAnOlderArchiveAndLeaveNoNewFile)
{
    temp_folder dir;
    const std::string good = dir.write("good.txt", "good");
    const std::string missing = dir / "missing.txt";
    dir.mkdir("a-folder");
    struct Case {
        const char* what;
        std::vector<_file_to_archive> items;
        unsigned flags;
        int code;
    };
    // Codes as the cases show: −1 for an empty list; −8 for a source that can't be added or a
    // repeated file entry; −7 for a repeated directory; −6 for a name not in UTF-8. Flag 2 checks
    // sources up front and reports a missing one as −4, and a directory item needs no source.
    const std::vector<Case> cases = {
        {"empty list", {}, 0, -1},
        {"missing source", {{false, good.c_str(), "a.txt"}, {false, missing.c_str(), "b.txt"}}, 0, -8},
        {"missing source, checked first", {{false, missing.c_str(), "b.txt"}}, 2, -4},
        {"source is a folder", {{false, (dir / "a-folder").c_str(), "f"}}, 0, -8},
        {"duplicate entry", {{false, good.c_str(), "a.txt"}, {false, good.c_str(), "a.txt"}}, 0, -8},
        {"duplicate directory", {{true, "", "d"}, {true, "", "d/"}}, 0, -7},
        {"name that is no UTF-8", {{false, good.c_str(), "a.txt"}, {false, good.c_str(), "\xC5.txt"}}, 0, -6},
        {"directory needs no source", {{true, missing.c_str(), "d"}}, 2, 0},
    };
    for (const Case& c : cases) {
        // Each case runs twice, once with no file before and once over an older file that a
        // failure must leave intact.
        for (const bool older : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (older ? ", over an older file" : ", no file before"));
            const std::string zip = dir / "out.zip";
            std::remove(zip.c_str());
            if (older)
                dir.write("out.zip", "an older archive");
            std::list<_file_to_archive> items(c.items.begin(), c.items.end());
            EXPECT_EQ(zip_create(zip.c_str(), items, c.flags), c.code);
            if (c.code == 0)
                EXPECT_EQ(names_of(list_archive(zip)), std::vector<std::string>{"d/"});
            else if (older)
                EXPECT_EQ(temp_folder::read(zip), "an older archive") << "a failure loses nothing";
            else
                EXPECT_FALSE(dir.exists("out.zip"));
            // The folder holds good.txt and a-folder, plus out.zip after success or when an older
            // file was written: 3 entries, otherwise 2.
            EXPECT_EQ(dir.entry_count(), c.code == 0 || older ? 3u : 2u) << "no stray file";
        }
    }

    // A zip path the system refuses: the code and the system's reason.
    struct Refused {
        std::string path;
        const char* reason;
    };
    // A path under a missing folder, or one naming a folder, gives −5; the overload with a reason
    // receives the system's error text.
    for (const Refused& r : {Refused{dir / "no/such/folder.zip", "No such file or directory"},
                             Refused{dir / "a-folder", "Is a directory"}}) {
        SCOPED_TRACE(r.path);
        std::list<_file_to_archive> items;
        items.emplace_back(false, good.c_str(), "a.txt");
        std::string reason = "left over";
        EXPECT_EQ(zip_create(r.path.c_str(), items, 0, reason), -5);
        EXPECT_EQ(reason, r.reason);
        EXPECT_EQ(zip_create(r.path.c_str(), items, 0), -5);
    }
    std::list<_file_to_archive> items;
    items.emplace_back(false, good.c_str(), "a.txt");
    std::string reason = "left over";
    // A null path also gives −5 but sets the reason to an empty string, replacing "left over".
    EXPECT_EQ(zip_create(nullptr, items, 0, reason), -5);
    EXPECT_EQ(reason, "");
}

// An archive that does not fit on a really full disk (a small tmpfs): -10
// with the system's reason, and nothing left at the zip path.
TEST(ZipCreate, AFullDiskIsToldWithTheSystemsReasonAndLeavesNoFile)
{
    temp_folder dir;
    std::string big;
    // Varied numbers make a text that compression can't shrink to almost nothing, so the archive
    // needs space the filled file system lacks.
    for (int i = 0; i < 4000; ++i)
        big += std::to_string(i * 7919u % 100003u) + " ";
    const std::string source = dir.write("in/big.txt", big);
    // The second temporary folder is the mount point for a 16 KiB file system; the lambda runs
    // with its root.
    const temp_folder mount;
    const qv_test::SmallFileSystemRun run =
        qv_test::run_on_small_file_system(mount.path(), 16 * 1024, [&](const std::string& root) {
            // The filler takes the remaining space first, so writing out.zip must run out of room.
            qv_test::fill_up(root + "/filler");
            std::list<_file_to_archive> items;
            items.emplace_back(false, source.c_str(), "big.txt");
            std::string reason;
            const int code = zip_create((root + "/out.zip").c_str(), items, 0, reason);
            std::size_t entries = 0;
            for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(root))
                ++entries;
            // Code, reason and entry count are folded into one report. One entry means only the
            // filler remains, with no partial or temporary archive.
            return std::to_string(code) + "; " + reason + "; entries: " + std::to_string(entries);
        });
    // Skipped when the small file system can't be set up; run.skipped says why.
    if (!run.skipped.empty())
        GTEST_SKIP() << run.skipped;
    ASSERT_TRUE(run.ok) << run.report;
    EXPECT_EQ(run.report, "-10; No space left on device; entries: 1");
}

TEST(ZipRead, RoundTripOfFilesAndDirectories)
{
    temp_folder dir;
    // About 20,000 lines, so the entry is large and compressed, yet must come back byte-for-byte.
    std::string big;
    for (int i = 0; i < 20000; ++i)
        big += "line " + std::to_string(i) + " of a page script\n";
    const std::string a = dir.write("in/a.html", "<p>hello</p>");
    const std::string b = dir.write("in/b.js", big);
    const std::string e = dir.write("in/empty", "");
    std::list<_file_to_archive> items;
    items.emplace_back(false, a.c_str(), "index.html");
    items.emplace_back(true, "", "pages");
    items.emplace_back(false, b.c_str(), "pages\\skript.js");
    items.emplace_back(false, e.c_str(), "pages/Žluťoučký.txt");
    const std::string zip = dir / "out.zip";
    ASSERT_EQ(zip_create(zip.c_str(), items, 0), 0);

    // Passing a reader keeps the archive open after listing, so entries can be located and
    // extracted by index.
    _zip_archive_var reader;
    std::list<_file_of_archive> files;
    ASSERT_EQ(zip_collect_files(zip.c_str(), files, &reader), 0);
    ASSERT_TRUE(reader.is_open());
    ASSERT_EQ(files.size(), 4u);
    struct Expect {
        const char* name;
        bool is_dir;
        long long size;
        bool utf8;
    };
    // Every name is flagged UTF-8, plain ASCII ones too.
    const Expect expected[] = {{"index.html", false, 12, true},
                               {"pages/", true, 0, true},
                               {"pages/skript.js", false, static_cast<long long>(big.size()), true},
                               {"pages/Žluťoučký.txt", false, 0, true}};
    unsigned index = 0;
    for (const auto& f : files) {
        EXPECT_EQ(f.name, expected[index].name);
        // Indexes follow the order of the items given to zip_create, the directory included.
        EXPECT_EQ(f.index, index);
        EXPECT_EQ(f.is_dir, expected[index].is_dir) << f.name;
        EXPECT_EQ(f.size, expected[index].size) << f.name;
        EXPECT_EQ(f.utf8_name, expected[index].utf8) << f.name;
        EXPECT_TRUE(f.supported) << f.name;
        ++index;
    }

    // The local headers carry the flag as the central directory does.
    EXPECT_EQ(local_header_flags(temp_folder::read(zip)), std::vector<std::uint16_t>(4, 0x0800));

    // Locating ignores letter case of ASCII letters.
    EXPECT_EQ(zip_reader_locate_file(&reader, "PAGES/SKRIPT.JS"), 2);
    // Non-ASCII letters match as stored.
    EXPECT_EQ(zip_reader_locate_file(&reader, "pages/Žluťoučký.txt"), 3);
    EXPECT_EQ(zip_reader_locate_file(&reader, "skript.js"), -1) << "the whole name counts";
    EXPECT_EQ(zip_reader_locate_file(&reader, nullptr), -1);

    // The buffer is exactly the entry's size. One byte less is refused rather than truncated, and
    // index 9, past the 4 entries, fails.
    std::string mem(big.size(), '\0');
    ASSERT_TRUE(zip_reader_extract_to_mem(&reader, 2, mem.data(), static_cast<unsigned>(mem.size())));
    EXPECT_EQ(mem, big);
    EXPECT_FALSE(zip_reader_extract_to_mem(&reader, 2, mem.data(), static_cast<unsigned>(mem.size() - 1)));
    EXPECT_FALSE(zip_reader_extract_to_mem(&reader, 9, mem.data(), static_cast<unsigned>(mem.size())));
    // Index 3 is the empty file, so a null buffer of length 0 is accepted.
    EXPECT_TRUE(zip_reader_extract_to_mem(&reader, 3, nullptr, 0)) << "an empty entry into no buffer";

    const std::string out = dir / "extracted.html";
    ASSERT_TRUE(zip_reader_extract_to_file(&reader, 0, out.c_str()));
    EXPECT_EQ(temp_folder::read(out), "<p>hello</p>");
    EXPECT_FALSE(zip_reader_extract_to_file(&reader, 0, (dir / "no/such/x").c_str()));
    // A bad index fails before any output file is made.
    EXPECT_FALSE(zip_reader_extract_to_file(&reader, 7, (dir / "bad-index").c_str()));
    EXPECT_FALSE(dir.exists("bad-index"));

    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("head:", f);
    // Extraction writes at the stream's current position, after "head:": 5 + 12 = 17 bytes in all.
    ASSERT_TRUE(zip_reader_extract_to_cfile(&reader, 0, f));
    std::rewind(f);
    char text[64] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, f), 17u);
    EXPECT_STREQ(text, "head:<p>hello</p>");
    std::fclose(f);

    // After closing, the reader reports not open. A second close returns false, and lookups and
    // extractions fail.
    EXPECT_TRUE(zip_reader_close(&reader));
    EXPECT_FALSE(reader.is_open());
    EXPECT_FALSE(zip_reader_close(&reader)) << "nothing left to close";
    EXPECT_FALSE(zip_reader_extract_to_mem(&reader, 0, mem.data(), 100));
    EXPECT_EQ(zip_reader_locate_file(&reader, "index.html"), -1);
}

TEST(ZipRead, Utf8FlagIsTheOneTheEntryHas)
{
    // Another writer flags only what it was told to, and may leave a comment
    // that holds bytes looking like the end of the central directory.
    struct Entry {
        const char* name;
        zip_flags_t encoding;
        bool utf8;
    };
    // Only the entry added as UTF-8 is flagged; guessed ASCII names and the CP437 one are not. The
    // reader must report each entry's own flag and hand back the name bytes as written.
    const Entry entries[] = {
        {"plain.txt", ZIP_FL_ENC_GUESS, false},
        {"obrázek.png", ZIP_FL_ENC_UTF_8, true},
        {"\x82t\x82.txt", ZIP_FL_ENC_CP437, false},
        {"ascii/", ZIP_FL_ENC_GUESS, false},
    };
    temp_folder dir;
    const std::string zip = dir / "other.zip";
    int error = 0;
    zip_t* za = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    for (const Entry& e : entries) {
        // Each entry gets the same 4 bytes; freep 0 tells the zip library not to free the static
        // buffer.
        zip_source_t* src = zip_source_buffer(za, "data", 4, 0);
        ASSERT_GE(zip_file_add(za, e.name, src, e.encoding), 0) << e.name;
    }
    ASSERT_EQ(zip_close(za), 0);
    // The comment follows the end record, which holds its length.
    std::string bytes = temp_folder::read(zip);
    // 22 bytes, the size of an end record, starting with its signature. A reader searching
    // backward from the file's end meets these bytes first.
    const std::string comment = std::string("PK\x05\x06", 4) + std::string(18, '\x01');
    // The end record written by zip_close is the last 22 bytes, and its final two bytes hold the
    // comment length, now set to 22.
    bytes[bytes.size() - 2] = static_cast<char>(comment.size());
    dir.write("other.zip", bytes + comment);

    int code = 0;
    const auto files = list_archive(zip, &code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(files.size(), std::size(entries));
    std::size_t i = 0;
    for (const auto& f : files) {
        EXPECT_EQ(f.name, entries[i].name);
        EXPECT_EQ(f.utf8_name, entries[i].utf8) << f.name;
        ++i;
    }
}

TEST(ZipRead, SuccessfulCreateReplacesAnExistingFile)
{
    temp_folder dir;
    // write returns the path of the file it wrote.
    const std::string zip = dir.write("out.zip", "not yet an archive");
    std::list<_file_to_archive> items;
    items.emplace_back(false, dir.write("a.txt", "a").c_str(), "a.txt");
    ASSERT_EQ(zip_create(zip.c_str(), items, 0), 0);
    EXPECT_EQ(names_of(list_archive(zip)), std::vector<std::string>{"a.txt"});
    // out.zip and a.txt only; the replacement left no temporary file.
    EXPECT_EQ(dir.entry_count(), 2u);
}

TEST(ZipRead, FilesThatAreNoArchives)
{
    temp_folder dir;
    std::list<_file_to_archive> items;
    items.emplace_back(false, dir.write("a.txt", std::string(5000, 'a')).c_str(), "a.txt");
    ASSERT_EQ(zip_create((dir / "good.zip").c_str(), items, 0), 0);
    const std::string good = temp_folder::read(dir / "good.zip");
    dir.write("empty.zip", "");
    dir.write("text.zip", "just some text, no archive at all");
    dir.write("cut.zip", good.substr(0, good.size() / 2));
    dir.mkdir("folder.zip");
    for (const char* name : {"empty.zip", "text.zip", "cut.zip", "folder.zip", "missing.zip"}) {
        std::list<_file_of_archive> files;
        // The entry already in the list shows that a failed open neither adds to nor clears it,
        // and the reader must stay closed.
        files.emplace_back("before", 0u, false, 1LL, false, true);
        _zip_archive_var reader;
        EXPECT_EQ(zip_collect_files((dir / name).c_str(), files, &reader), -1) << name;
        EXPECT_EQ(files.size(), 1u) << name;
        EXPECT_FALSE(reader.is_open()) << name;
    }
    int code = 0;
    // An end record alone is a valid archive with no entries: an empty list and code 0, unlike the
    // files above.
    dir.write("nothing.zip", kEmptyZip);
    EXPECT_TRUE(list_archive(dir / "nothing.zip", &code).empty());
    EXPECT_EQ(code, 0);
    // A null path gives −1 even without a reader.
    EXPECT_EQ(zip_collect_files(nullptr, *std::make_unique<std::list<_file_of_archive>>(), nullptr), -1);
}

TEST(ZipRead, DamagedDataFailsTheCrcCheck)
{
    temp_folder dir;
    std::list<_file_to_archive> items;
    // Stored data is easiest to damage: random-looking text barely compresses.
    std::string text;
    // A linear congruential generator gives repeatable text of 90 printable characters from '!'
    // on.
    unsigned x = 1;
    for (int i = 0; i < 4000; ++i) {
        x = x * 1103515245u + 12345u;
        text += static_cast<char>('!' + (x >> 16) % 90);
    }
    items.emplace_back(false, dir.write("a.txt", text).c_str(), "a.txt");
    const std::string zip = dir / "a.zip";
    ASSERT_EQ(zip_create(zip.c_str(), items, 0), 0);
    std::string bytes = temp_folder::read(zip);
    // Offset 135 is the 30-byte local header, plus the 5-byte name "a.txt", plus 100 bytes into
    // the data.
    bytes[30 + 5 + 100] ^= 0x55; // inside the entry's data, after its local header and name
    dir.write("bad.zip", bytes);

    _zip_archive_var reader;
    std::list<_file_of_archive> files;
    // Listing the damaged file still succeeds; the damage shows only when extracted data is
    // checked against the CRC.
    ASSERT_EQ(zip_collect_files((dir / "bad.zip").c_str(), files, &reader), 0);
    std::string mem(text.size(), '\0');
    EXPECT_FALSE(zip_reader_extract_to_mem(&reader, 0, mem.data(), static_cast<unsigned>(mem.size())));
    EXPECT_FALSE(zip_reader_extract_to_file(&reader, 0, (dir / "out.txt").c_str()));
    // A failed extraction to a file leaves nothing at its path.
    EXPECT_FALSE(dir.exists("out.txt")) << "a failed extraction leaves no file";
}

TEST(ZipRead, ReopeningAKeptReaderClosesTheOldOneFirst)
{
    temp_folder dir;
    std::list<_file_to_archive> items;
    items.emplace_back(false, dir.write("a.txt", "a").c_str(), "a.txt");
    ASSERT_EQ(zip_create((dir / "a.zip").c_str(), items, 0), 0);
    std::list<_file_of_archive> files;
    {
        _zip_archive_var reader;
        ASSERT_EQ(zip_collect_files((dir / "a.zip").c_str(), files, &reader), 0);
        ASSERT_EQ(zip_collect_files((dir / "a.zip").c_str(), files, &reader), 0); // the first reader must not leak
        // The list is not cleared between calls; each successful listing appends the archive's one
        // entry.
        EXPECT_EQ(files.size(), 2u);
        // A failed open still closes the reader kept from before.
        EXPECT_EQ(zip_collect_files((dir / "none.zip").c_str(), files, &reader), -1);
        EXPECT_FALSE(reader.is_open());
        // This reader is left open when it goes out of scope at the closing brace.
        ASSERT_EQ(zip_collect_files((dir / "a.zip").c_str(), files, &reader), 0);
    } // and one still open when the record goes is closed then (the leak checker watches)
}
