// Directory and archive collection into the ordered maps.
#include "arkhive/collect_paths.h"
#include "arkhive/zip_archive.h"
#include "temp_folder.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>
#include <vector>

namespace {

using Files = std::vector<std::pair<std::string, long long>>;

// Turns the map into sorted name-and-size pairs per key, so a comparison ignores the walk's order
// and the identity of the lists the map points to.
std::map<std::string, Files> flatten(const dir_file_mapA& map)
{
    std::map<std::string, Files> out;
    for (const auto& [key, list] : map) {
        auto& files = out[key];
        for (const auto& f : *list)
            files.emplace_back(f.name, f.size);
        std::sort(files.begin(), files.end()); // the walk's order is the file system's
    }
    return out;
}

// Lists the keys in the map's own order, so a test can check the comparator's ordering. Each key
// is rebuilt from its characters, so any key type with begin and end works.
std::vector<std::string> keys_of(const auto& map)
{
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.emplace_back(entry.first.begin(), entry.first.end());
    return keys;
}

} // namespace

TEST(CollectDirectory, FilesAreFiledByFolderWithTheirSizes)
{
    temp_folder dir;
    dir.write("index.html", "12345");
    dir.write("index.efl", std::string(1024, 'x'));
    dir.write("images/a.png", "png");
    dir.write("images/deep/b.js", "");
    dir.mkdir("empty");
    dir_file_mapA map;
    // Files directly in the walked folder go under ".", and deeper folders go under their relative
    // path joined with "/". A folder with no files still gets a key with an empty list.
    ASSERT_EQ(collect_paths_directory_recursive(map, dir.path().c_str(), nullptr), 0);
    const std::map<std::string, Files> expected = {
        {".", {{"index.efl", 1024}, {"index.html", 5}}},
        {"empty", {}},
        {"images", {{"a.png", 3}}},
        {"images/deep", {{"b.js", 0}}},
    };
    EXPECT_EQ(flatten(map), expected);
    // "empty" sorts before "images", and a nested folder follows its parent.
    EXPECT_EQ(keys_of(map), (std::vector<std::string>{".", "empty", "images", "images/deep"}));
}

TEST(CollectDirectory, FoldersDifferingInLetterCaseStayApart)
{
    temp_folder dir;
    dir.write("Images/a.png", "A");
    dir.write("images/b.png", "bb");
    dir.write("IMAGES.txt", "");
    dir_file_mapA map;
    // "Images" and "images" get separate keys, and "IMAGES.txt" is a file at the top.
    ASSERT_EQ(collect_paths_directory_recursive(map, dir.path().c_str(), nullptr), 0);
    const std::map<std::string, Files> expected = {
        {".", {{"IMAGES.txt", 0}}},
        {"Images", {{"a.png", 1}}},
        {"images", {{"b.png", 2}}},
    };
    EXPECT_EQ(flatten(map), expected);
    // The ordering may ignore case, but a key that differs only in case is not found.
    EXPECT_EQ(map.count("IMAGES"), 0u) << "lookups are exact";
}

TEST(CollectDirectory, StopFlagMissingFolderAndLinks)
{
    temp_folder dir;
    dir.write("tree/a.txt", "a");
    dir.mkdir("empty");
    bool stop = true;
    dir_file_mapA map;
    // With the flag already set, a folder holding a file returns -1 and files nothing.
    EXPECT_EQ(collect_paths_directory_recursive(map, (dir / "tree").c_str(), &stop), -1);
    EXPECT_TRUE(map.empty());
    // A folder with no entries still returns 0 with the flag set, and the map stays empty through
    // all of these calls.
    EXPECT_EQ(collect_paths_directory_recursive(map, (dir / "empty").c_str(), &stop), 0);
    // The errors come back as errno values: a missing path and a null path give ENOENT, and a file
    // given as the folder gives ENOTDIR.
    EXPECT_EQ(collect_paths_directory_recursive(map, (dir / "missing").c_str(), nullptr), ENOENT);
    EXPECT_EQ(collect_paths_directory_recursive(map, (dir / "tree/a.txt").c_str(), nullptr), ENOTDIR);
    EXPECT_EQ(collect_paths_directory_recursive(map, static_cast<const char*>(nullptr), nullptr), ENOENT);
    EXPECT_TRUE(map.empty());

    // A link to a folder is listed as a folder but not walked into; a dangling
    // link is a file of unknown size.
    dir.write("outside/secret.txt", "s");
    boost::filesystem::create_directory_symlink(dir / "outside", dir / "tree/link");
    boost::filesystem::create_symlink(dir / "nowhere", dir / "tree/dangling");
    ASSERT_EQ(collect_paths_directory_recursive(map, (dir / "tree").c_str(), nullptr), 0);
    // secret.txt is absent because the link is not followed, and the dangling link's size is -1.
    const std::map<std::string, Files> expected = {{".", {{"a.txt", 1}, {"dangling", -1}}}, {"link", {}}};
    EXPECT_EQ(flatten(map), expected);
}

TEST(CollectDirectory, StopFlagSetFromAnotherThreadEndsTheWalk)
{
    temp_folder dir;
    // This writes 200 files into ten folders, f0 to f9, 20 in each, so a walk takes long enough to
    // see the flag.
    for (int i = 0; i < 200; ++i)
        dir.write("f" + std::to_string(i / 20) + "/" + std::to_string(i), "x");
    bool stop = false;
    dir_file_mapA map;
    int result = 0;
    // Walks again and again until a walk sees the flag: however the threads
    // are scheduled, the walk that follows the store is stopped.
    std::thread worker([&] {
        // Each completed walk returns 0 and starts again with a fresh map, so the loop ends only
        // on a walk that returns nonzero.
        while (result == 0) {
            dir_file_mapA fresh;
            result = collect_paths_directory_recursive(fresh, dir.path().c_str(), &stop);
        }
    });
    // The store goes through std::atomic_ref because the worker thread reads the same bool.
    std::atomic_ref<bool>(stop).store(true);
    worker.join();
    // result is read only after join, when the worker has ended.
    EXPECT_EQ(result, -1);
}

TEST(CollectDirectory, WideNamesWorkInAnyLocale)
{
    temp_folder dir;
    dir.write("Žluťoučký kůň/úterý.html", "abc");
    dir.write("ß.txt", "");
    dir_file_mapW map;
    // The folder path is widened one char per wide character. The non-ASCII names beneath it come
    // back already converted by the walk itself.
    const std::wstring folder(dir.path().begin(), dir.path().end());
    ASSERT_EQ(collect_paths_directory_recursive(map, folder.c_str(), nullptr), 0);
    // There are exactly two keys: "." for ß.txt and the folder.
    ASSERT_EQ(map.size(), 2u);
    ASSERT_TRUE(map.count(L"Žluťoučký kůň"));
    ASSERT_EQ(map[L"Žluťoučký kůň"]->size(), 1u);
    EXPECT_EQ(map[L"Žluťoučký kůň"]->front().name, L"úterý.html");
    EXPECT_EQ(map[L"Žluťoučký kůň"]->front().size, 3);
    EXPECT_EQ(map[L"."]->front().name, L"ß.txt");

    dir_file_mapA narrow;
    // The narrow walk keys the same folder by its narrow name.
    ASSERT_EQ(collect_paths_directory_recursive(narrow, dir.path().c_str(), nullptr), 0);
    ASSERT_TRUE(narrow.count("Žluťoučký kůň"));
}

TEST(CollectAddItem, KeyRuleForFilesAndDirectories)
{
    struct Case {
        const char* path;
        int is_dir;
        const char* key;
        const char* file; // null: no file added
    };
    // The key is the directory part without a trailing "/", and "." stands for none. A leading "/"
    // or "./" is dropped. Only is_dir 1 makes a folder entry, which adds a key with no file; -1 is
    // filed like 0, as a file.
    const Case cases[] = {
        {"a/b.txt", 0, "a", "b.txt"}, {"x.txt", 0, ".", "x.txt"},  {"a/b/c.txt", -1, "a/b", "c.txt"},
        {"sub/", 1, "sub", nullptr},   {"sub", 1, "sub", nullptr}, {"", 1, ".", nullptr},
        {"/", 1, ".", nullptr},        {"/x.txt", 0, ".", "x.txt"}, {"./y.txt", 0, ".", "y.txt"},
    };
    for (const Case& c : cases) {
        dir_file_mapA map;
        collect_paths_add_itemA(map, c.path, c.is_dir, 42);
        ASSERT_EQ(map.size(), 1u) << c.path;
        ASSERT_EQ(map.begin()->first, c.key) << c.path;
        const auto& list = *map.begin()->second;
        if (c.file) {
            ASSERT_EQ(list.size(), 1u) << c.path;
            EXPECT_EQ(list.front().name, c.file);
            EXPECT_EQ(list.front().size, 42);
        } else {
            EXPECT_TRUE(list.empty()) << c.path;
        }

        dir_file_mapW wide;
        const std::string p = c.path;
        // Widening the ASCII paths byte by byte must give the same keys in the wide map.
        collect_paths_add_itemW(wide, std::wstring(p.begin(), p.end()).c_str(), c.is_dir, 42);
        ASSERT_EQ(wide.size(), 1u) << c.path;
        const std::string k = c.key;
        EXPECT_EQ(wide.begin()->first, std::wstring(k.begin(), k.end()));
    }
    // Lists keep the order of adding; a folder added later keeps its files.
    dir_file_mapA map;
    // The files are added before their folder, in an order opposite to name order.
    collect_paths_add_itemA(map, "d/2.txt", 0, 2);
    collect_paths_add_itemA(map, "d/1.txt", 0, 1);
    // Adding the folder later does not reset its list, and the front stays "2.txt", the first one
    // added.
    collect_paths_add_itemA(map, "d", 1, -1);
    ASSERT_EQ(map["d"]->size(), 2u);
    EXPECT_EQ(map["d"]->front().name, "2.txt");
    // A null path adds nothing, so the map keeps its single key.
    collect_paths_add_itemA(map, nullptr, 0, 0);
    EXPECT_EQ(map.size(), 1u);
}

TEST(CollectArchive, EntriesAreFiledByDirectoryWithTheirWholeNames)
{
    std::list<_file_of_archive> files;
    files.emplace_back("images/", 0u, true, 0LL, false, true);
    files.emplace_back("images/a.png", 1u, false, 10LL, false, true);
    files.emplace_back("index.efl", 2u, false, 1024LL, false, true);
    files.emplace_back("/", 3u, true, 0LL, false, true);
    files.emplace_back("", 4u, false, 0LL, false, true);
    files.emplace_back("Images/b.png", 5u, false, 7LL, false, true);
    arch_dir_mapA map;
    std::vector<bool> added;
    for (const auto& f : files)
        added.push_back(collect_arch_paths_add_item(map, f));
    // Only the empty name is refused. The "/" directory entry files under ".".
    EXPECT_EQ(added, (std::vector<bool>{true, true, true, true, false, true}));
    // "Images" sorts before "images", and the "images/" entry adds its key only once.
    EXPECT_EQ(keys_of(map), (std::vector<std::string>{".", "Images", "images"}));
    ASSERT_EQ(map["images"]->size(), 1u);
    // Archive entries keep their whole stored name, unlike the directory walk, which keeps only
    // the leaf.
    EXPECT_EQ(map["images"]->front().name, "images/a.png");
    // An entry points at its record in the list, so that list must outlive the map. A std::list
    // does not move its elements as it grows.
    EXPECT_EQ(map["images"]->front().file, &*std::next(files.begin()));
    ASSERT_EQ(map["."]->size(), 1u);
    EXPECT_EQ(map["."]->front().name, "index.efl");

    // The wide map widens names with the ctype facet of the default locale passed in.
    const std::locale locale;
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(locale);
    arch_dir_mapW wide;
    for (const auto& f : files)
        collect_arch_paths_add_item(wide, f, facet);
    ASSERT_TRUE(wide.count(L"images"));
    EXPECT_EQ(wide[L"images"]->front().name, L"images/a.png");
}

TEST(CollectArchive, NamesBecomeUtf8WhateverTheirFlag)
{
    struct Case {
        const char* raw;
        bool utf8_flag;
        const char* name;
    };
    const Case cases[] = {
        {"ob\xC3\xA1zek.png", true, "obázek.png"},
        {"ob\xC3\xA1zek.png", false, "obázek.png"}, // UTF-8 written without the flag
        {"\xA7luva.txt", false, "žluva.txt"},       // the legacy DOS code page
        {"\xA7luva.txt", true, "žluva.txt"},        // flagged, but not UTF-8
    };
    const std::locale locale;
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(locale);
    for (const Case& c : cases) {
        // Each case has one record at the top, so its name is looked up under ".".
        const _file_of_archive record(c.raw, 0u, false, 1LL, c.utf8_flag, true);
        arch_dir_mapA map;
        ASSERT_TRUE(collect_arch_paths_add_item(map, record));
        EXPECT_EQ(map["."]->front().name, c.name) << c.raw;
        arch_dir_mapW wide;
        ASSERT_TRUE(collect_arch_paths_add_item(wide, record, facet));
        // Every expected name holds exactly one letter that takes two bytes in UTF-8.
        EXPECT_EQ(wide[L"."]->front().name.size(), std::string(c.name).size() - 1) << "one letter of two bytes";
    }
}

TEST(CollectArchive, ListsAnArchiveAndFilesTheListAgainOnASecondCall)
{
    temp_folder dir;
    std::list<_file_to_archive> items;
    items.emplace_back(true, "", "images");
    items.emplace_back(false, dir.write("a.png", "png").c_str(), "images/a.png");
    items.emplace_back(false, dir.write("index.efl", "efl").c_str(), "index.efl");
    const std::string zip = dir / "a.zip";
    // The archive holds a directory entry "images" and two files, one of them inside it.
    ASSERT_EQ(zip_create(zip.c_str(), items, 0), 0);

    arch_dir_mapA map;
    std::list<_file_of_archive> files;
    _zip_archive_var reader;
    ASSERT_EQ(collect_arch_paths_recursive(map, files, zip.c_str(), &reader), 0);
    // A reader passed in is left open after the call.
    EXPECT_TRUE(reader.is_open());
    EXPECT_EQ(keys_of(map), (std::vector<std::string>{".", "images"}));
    // The "images" directory entry is not listed in its own list; only a.png is.
    EXPECT_EQ(map["images"]->size(), 1u);
    ASSERT_EQ(collect_arch_paths_recursive(map, files, zip.c_str(), nullptr), 0);
    // The second call appends its 3 records to the same list rather than clearing it, so 3 + 3
    // gives 6.
    EXPECT_EQ(files.size(), 6u);
    // All 6 records in the list are filed into the map, which already held one a.png. That adds
    // two more a.png entries under "images", making 3.
    EXPECT_EQ(map["images"]->size(), 3u) << "the first call's records filed again";
    // An archive that cannot be opened gives -1.
    EXPECT_EQ(collect_arch_paths_recursive(map, files, (dir / "none.zip").c_str(), nullptr), -1);

    arch_dir_mapW wide;
    std::list<_file_of_archive> wide_files;
    const std::wstring wide_zip(zip.begin(), zip.end());
    ASSERT_EQ(collect_arch_paths_recursive(wide, wide_files, wide_zip.c_str(), nullptr), 0);
    EXPECT_EQ(wide[L"images"]->front().name, L"images/a.png");
    // A wide path that fails, here one holding a lone surrogate, gives -1 and leaves the passed
    // reader closed, though the first call had left it open.
    EXPECT_EQ(collect_arch_paths_recursive(wide, wide_files, L"/no/\xD800.zip", &reader), -1);
    EXPECT_FALSE(reader.is_open());
}
