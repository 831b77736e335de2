// A page its owner may write, in a folder that refuses new files, saved on a
// file system that is really full (a small tmpfs, no fault hook): the save in
// place reserves its room first, so content that does not fit is refused
// before its first byte and the page stays byte for byte as it was; content
// that fits in the page's own room, or on a disk with room, is saved.
#include "foundation/safe_file_save.h"

#include "support/small_file_system.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileSystemBytes = 64 * 1024;

// What the page holds, named for the report.
std::string content_name(const std::string& content, const std::string& old_content, const std::string& new_content)
{
    if (content == old_content)
        return "the old content";
    if (content == new_content)
        return "the new content";
    return std::to_string(content.size()) + " bytes of neither, starting with \"" + content.substr(0, 8) + "\"";
}

TEST(SafeFileSaveOnARealFullDisk, AWriteInPlaceIsRefusedBeforeItsFirstByteWhenItDoesNotFit)
{
    struct Case {
        const char* name;
        std::size_t old_size;
        std::size_t new_size;
        bool full;
        bool saved;
    };
    const Case cases[] = {
        {"longer_page_on_a_full_disk", 6000, 20000, true, false},
        {"shorter_page_on_a_full_disk", 6000, 3000, true, true},
        {"longer_page_with_room", 6000, 20000, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qv_test::TempFolder mount("qv-full-disk");
        const std::string old_content(c.old_size, 'o');
        const std::string new_content(c.new_size, 'n');
        const qv_test::SmallFileSystemRun run =
            qv_test::run_on_small_file_system(mount.path(), kFileSystemBytes, [&](const std::string& root) {
                const std::string folder = root + "/pages";
                const std::string page = folder + "/page.qvb";
                if (::mkdir(folder.c_str(), 0755) != 0)
                    return std::string("no pages folder");
                qv_test::write_bytes(page, old_content);
                if (::chmod(page.c_str(), 0644) != 0)
                    return std::string("no page");
                if (c.full)
                    qv_test::fill_up(root + "/filler");
                // The folder refuses new files: the save goes in place.
                ::chmod(folder.c_str(), 0555);
                if (::open((folder + "/new").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644) >= 0)
                    return std::string("the folder takes new files");
                std::string error;
                const bool saved = qv::save_file_safely(page, new_content, error);
                std::size_t entries = 0;
                for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
                    ++entries;
                return std::string(saved ? "saved" : "refused") + "; error: " + error +
                       "; entries: " + std::to_string(entries) +
                       "; page: " + content_name(qv_test::read_bytes(page), old_content, new_content);
            });
        if (!run.skipped.empty())
            GTEST_SKIP() << "no small file system of the test's own: " << run.skipped;
        ASSERT_TRUE(run.ok) << run.report;
        const std::string expected =
            c.saved ? "saved; error: ; entries: 1; page: the new content"
                    : "refused; error: " + std::system_category().message(ENOSPC) +
                          "; entries: 1; page: the old content";
        EXPECT_EQ(run.report, expected);
    }
}

} // namespace
