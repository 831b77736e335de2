// Telling whether a file was written by someone else since the program read
// or wrote it: by its size, and by its bytes where the size and the time do
// not tell.

#include "foundation/file_stamp.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using qv::FileChange;

const std::string kContent = "paper$20,700,560\r\numl_label$POSITION#1,20,60,200,100\r\n";

// The file's modification time set back to what it was, as when a second
// write falls into the same tick of the file system's clock.
void keep_time(const std::string& path, const struct stat& before)
{
    // utimensat takes the access time first and the modification time second; both are restored
    // from the earlier stat.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Each case writes a fresh file, remembers it with its own content, runs meanwhile on it, then
// compares check() with the expected change.
TEST(FileStamp, TellsWhatHappenedToTheFileSinceItWasRemembered)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> meanwhile;
        FileChange expected;
    };
    // Together the cases show that a newer time with the same bytes stays Unchanged, a different
    // byte with the same size and time is Changed, a missing file or folder is Gone, and a
    // directory at the path is Changed.
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, FileChange::Unchanged},
        {"the same bytes written again, and later",
         [](const std::string& path) {
             struct stat old {};
             ASSERT_EQ(::stat(path.c_str(), &old), 0);
             qv_test::write_bytes(path, kContent);
             // Both times are moved 5 seconds past the old modification time, so only the time
             // differs from what was remembered.
             const timespec later[2] = {{old.st_mtim.tv_sec + 5, 0}, {old.st_mtim.tv_sec + 5, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
         },
         FileChange::Unchanged},
        {"one byte other, same size, same time",
         [](const std::string& path) {
             struct stat old {};
             ASSERT_EQ(::stat(path.c_str(), &old), 0);
             std::string other = kContent;
             // Replaces the '6' of "60,200" with '7', which keeps the size the same.
             other[other.find("60,200")] = '7';
             qv_test::write_bytes(path, other);
             // Putting the old times back means neither the size nor the time shows the change, so
             // only the bytes can.
             keep_time(path, old);
         },
         FileChange::Changed},
        {"a line more", [](const std::string& path) { qv_test::write_bytes(path, kContent + "uml_note$\r\n"); },
         FileChange::Changed},
        {"emptied", [](const std::string& path) { qv_test::write_bytes(path, ""); }, FileChange::Changed},
        {"deleted", [](const std::string& path) { std::filesystem::remove(path); }, FileChange::Gone},
        {"its folder deleted",
         [](const std::string& path) { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); },
         FileChange::Gone},
        {"a folder in its place",
         [](const std::string& path) {
             // A directory left at the file's path counts as Changed, not Gone.
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         },
         FileChange::Changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own temporary folder, because some cases delete the file or the
        // folder that holds it.
        qv_test::TempFolder folder;
        const std::string path = folder.write("pages/page.qvb", kContent);
        qv::FileStamp stamp;
        stamp.remember(path, kContent);

        c.meanwhile(path);

        EXPECT_EQ(stamp.check(), c.expected);
    }
}

// With nothing remembered, is_for is false and check reports Unchanged. Once remembered, is_for
// matches the same file through "..", "." and a symbolic link, but not another file, a missing one
// or an empty path.
TEST(FileStamp, KnowsTheFileUnderEveryNameAndNothingWhenNothingIsRemembered)
{
    qv_test::TempFolder folder;
    const std::string path = folder.write("pages/page.qvb", kContent);
    const std::string other = folder.write("pages/other.qvb", kContent);
    const std::string link = folder / "link.qvb";
    std::filesystem::create_symlink(path, link);

    qv::FileStamp stamp;
    EXPECT_FALSE(stamp.is_for(path));
    qv_test::write_bytes(path, "changed");
    // The file was just rewritten, but with nothing remembered check still reports Unchanged.
    EXPECT_EQ(stamp.check(), FileChange::Unchanged);

    stamp.remember(path, kContent);
    EXPECT_TRUE(stamp.is_for(path));
    EXPECT_TRUE(stamp.is_for(folder / "pages/../pages/./page.qvb"));
    EXPECT_TRUE(stamp.is_for(link));
    EXPECT_FALSE(stamp.is_for(other));
    EXPECT_FALSE(stamp.is_for(folder / "pages/new.qvb"));
    EXPECT_FALSE(stamp.is_for(""));
    EXPECT_EQ(stamp.check(), FileChange::Changed);

    // After forget the stamp behaves as if nothing had been remembered.
    stamp.forget();
    EXPECT_FALSE(stamp.is_for(path));
    EXPECT_EQ(stamp.check(), FileChange::Unchanged);
}

} // namespace
