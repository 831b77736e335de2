// The one safe writer: a replaced file holds its old or its whole new content,
// keeps its permissions and links, and what cannot be written is refused with
// the system's text and no leftover temporary file.
#include "foundation/safe_file_save.h"

#include "arkhive/temp_folder.h"
#include "support/file_size_limit.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <algorithm>
#include <map>
#include <vector>
#include <system_error>

namespace {

// The system's text for an error number; the save's error string is expected to hold exactly this
// text.
std::string text_of(int code) { return std::system_category().message(code); }

// The permission bits together with setuid, setgid and sticky. A failed stat gives 0, so a missing
// file compares as mode 0.
unsigned mode_of(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

TEST(SafeFileSave, ANewFileIsWrittenWithTheUsualPermissions)
{
    temp_folder dir;
    // error starts out non-empty, to show that a successful save clears it.
    std::string error = "old";
    ASSERT_TRUE(qv::save_file_safely(dir / "new.txt", "content\r\n", error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(temp_folder::read(dir / "new.txt"), "content\r\n");
    // The umask can only be read by setting it, so it is set to 0 and put straight back. A new
    // file gets 0666 minus the mask, for example 0644 under 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(mode_of(dir / "new.txt"), 0666u & ~mask);
    EXPECT_EQ(dir.entry_count(), 1u) << "no temporary file left";
}

TEST(SafeFileSave, AReplacedFileKeepsItsPermissions)
{
    temp_folder dir;
    // The old content is longer than "new", so any old tail left after the save would show up as
    // wrong content.
    const std::string path = dir.write("list.txt", "a long old content");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(qv::save_file_safely(path, "new", error)) << error;
    EXPECT_EQ(temp_folder::read(path), "new");
    EXPECT_EQ(mode_of(path), 0640u);
    EXPECT_EQ(dir.entry_count(), 1u);
}

TEST(SafeFileSave, ALinkIsFollowedAndStaysALink)
{
    struct Case {
        const char* name;
        const char* link_to; // relative to the link's folder
        const char* written; // the file that must receive the content
    };
    // link.txt points somewhere different in each row. The save must reach the link's final
    // target, making it if it is missing, and link.txt must stay a symlink. In link_to_a_link the
    // chain is link.txt to hop.txt to real.txt.
    const Case cases[] = {
        {"link_to_a_file", "real.txt", "real.txt"},
        {"link_to_a_file_not_there_yet", "later.txt", "later.txt"},
        {"link_into_a_subfolder", "sub/deep.txt", "sub/deep.txt"},
        {"link_to_a_link", "hop.txt", "real.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder dir;
        dir.write("real.txt", "old");
        dir.write("sub/deep.txt", "old");
        ASSERT_EQ(::symlink("real.txt", (dir / "hop.txt").c_str()), 0);
        ASSERT_EQ(::symlink(c.link_to, (dir / "link.txt").c_str()), 0);
        std::string error;
        ASSERT_TRUE(qv::save_file_safely(dir / "link.txt", "new", error)) << error;
        EXPECT_EQ(temp_folder::read(dir / c.written), "new");
        struct stat st {};
        ASSERT_EQ(::lstat((dir / "link.txt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link itself stays";
    }
}

TEST(SafeFileSave, RefusalsLeaveTheFolderAsItWas)
{
    struct Case {
        const char* name;
        std::function<std::string(temp_folder&)> target; // prepares the folder, gives the path
        int error;
    };
    // Each row builds its own obstacle and names the error it expects. An empty path must come
    // back as ENOENT.
    const Case cases[] = {
        {"folder_in_the_way", [](temp_folder& d) { return d.mkdir("taken.txt"); }, EISDIR},
        {"missing_folder", [](temp_folder& d) { return d / "no/such/file.txt"; }, ENOENT},
        {"link_loop",
         [](temp_folder& d) {
             ::symlink("b", (d / "a").c_str());
             ::symlink("a", (d / "b").c_str());
             return d / "a";
         },
         ELOOP},
        {"empty_name", [](temp_folder&) { return std::string(); }, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder dir;
        const std::string path = c.target(dir);
        // The entries are counted after the obstacle is built, so only something left behind by
        // the failed save could change the count.
        const std::size_t entries = dir.entry_count();
        std::string error;
        EXPECT_FALSE(qv::save_file_safely(path, "new", error));
        EXPECT_EQ(error, text_of(c.error));
        EXPECT_EQ(dir.entry_count(), entries);
    }
}

TEST(SafeFileSave, AReadOnlyFileIsRefusedAlsoForRoot)
{
    temp_folder dir;
    const std::string path = dir.write("locked.txt", "keep");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // The test checks the mode rather than access(), because root may write a 0444 file. The save
    // must still refuse with EACCES and leave both the content and the mode alone.
    ASSERT_EQ(mode_of(path) & 0222, 0u) << "no write bit: read-only for everybody";
    std::string error;
    EXPECT_FALSE(qv::save_file_safely(path, "new", error));
    EXPECT_EQ(error, text_of(EACCES));
    EXPECT_EQ(temp_folder::read(path), "keep");
    EXPECT_EQ(dir.entry_count(), 1u);
    EXPECT_EQ(mode_of(path), 0444u);
}

TEST(SafeFileSave, AWriteCutShortLeavesTheOldFileAndNoTemporaryFile)
{
    temp_folder dir;
    const std::string path = dir.write("page.txt", "the old content");
    std::string error;
    bool saved = true;
    {
        // While limit lives, a file may not grow past 1024 bytes, so the 4096-byte write fails
        // with EFBIG. The braces end the cap before the file is read back.
        qv_test::file_size_limit limit(1024);
        saved = qv::save_file_safely(path, std::string(4096, 'x'), error);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, text_of(EFBIG));
    EXPECT_EQ(temp_folder::read(path), "the old content");
    EXPECT_EQ(dir.entry_count(), 1u);
}

TEST(SafeFileSave, InAFolderWithoutRoomForATemporaryFileTheTargetIsWrittenInPlace)
{
    temp_folder dir;
    // The page is 0666 inside a 0555 folder, so no file can be made beside it but the page itself
    // can be written. The saves run unprivileged, since root would ignore the folder's mode.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string path = dir.write("locked/page.txt", "a longer old content");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);
    if (!qv_test::run_unprivileged([&] { return ::access(path.c_str(), W_OK) == 0; }))
        GTEST_SKIP() << "an unprivileged user cannot reach " << path;

    EXPECT_TRUE(qv_test::run_unprivileged([&] {
        std::string error;
        return qv::save_file_safely(path, "short", error);
    }));
    // The in-place write must also cut the longer old content down to the 5 bytes of "short".
    EXPECT_EQ(temp_folder::read(path), "short") << "written and cut to the new length";
    EXPECT_EQ(dir.entry_count("locked"), 1u);
    EXPECT_FALSE(qv_test::run_unprivileged([&] {
        std::string error;
        return qv::save_file_safely(dir / "locked/new.txt", "x", error);
    })) << "nor can a new file be made there";
    ::chmod((dir / "locked").c_str(), 0755);
}

// A save onto a full disk or into a folder that refuses new files: where the
// system refuses (as the fault makes it), what the save gives, and the
// target's content after it. Only a folder that refuses new files to the
// user is written in place, and only once room for the whole content is
// reserved; a private file never is.
TEST(SafeFileSave, AFullDiskNeverLeavesHalfAFile)
{
    using Step = qv::safe_save_step;
    // faults maps a step to the error the hook makes that step fail with; a step not in the map
    // gets 0. For a user file, EACCES or EPERM on create_temporary leads to the in-place path.
    // There, ENOSPC from reserve refuses, while EOPNOTSUPP still saves. The other errors are
    // refused as they are given.
    struct Case {
        const char* name;
        std::map<Step, int> faults;
        qv::safe_save_kind kind;
        int error; // 0: saved
    };
    const auto user = qv::safe_save_kind::user_file;
    const Case cases[] = {
        {"no_free_inode", {{Step::create_temporary, ENOSPC}}, user, ENOSPC},
        {"over_the_quota", {{Step::create_temporary, EDQUOT}}, user, EDQUOT},
        {"no_room_for_the_bytes", {{Step::write, ENOSPC}}, user, ENOSPC},
        {"read_only_file_system", {{Step::create_temporary, EROFS}}, user, EROFS},
        {"refusing_folder_and_no_room", {{Step::create_temporary, EACCES}, {Step::reserve, ENOSPC}}, user, ENOSPC},
        {"refusing_folder_without_reserving", {{Step::create_temporary, EPERM}, {Step::reserve, EOPNOTSUPP}}, user, 0},
        {"refusing_folder_with_room", {{Step::create_temporary, EACCES}}, user, 0},
        {"refusing_folder_of_a_private_file", {{Step::create_temporary, EACCES}}, qv::safe_save_kind::private_file,
         EACCES},
    };
    const std::string old_content = "the user's page, which is longer than the new one";
    // The new content is much bigger than the old, so a save in place has to grow the page, which
    // is why the room is reserved first.
    const std::string new_content(3000, 'n');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder dir;
        const std::string path = dir.write("page.qvb", old_content);
        std::vector<Step> asked;
        qv::scoped_safe_save_fault fault([&](Step step, const std::string& target) {
            EXPECT_EQ(target, path);
            asked.push_back(step);
            const auto found = c.faults.find(step);
            return found == c.faults.end() ? 0 : found->second;
        });
        std::string error;
        bool saved = false;
        {
            qv::safe_file_writer writer;
            saved = writer.open(path, 0600, c.kind) && writer.write(new_content) && writer.commit();
            error = writer.error();
        }
        EXPECT_EQ(saved, c.error == 0);
        EXPECT_EQ(error, c.error == 0 ? "" : text_of(c.error));
        EXPECT_EQ(temp_folder::read(path), c.error == 0 ? new_content : old_content);
        EXPECT_EQ(dir.entry_count(), 1u) << "no temporary file left";
        // Every fault in the row must actually have been asked for; otherwise the row would pass
        // without reaching the path it is meant to test.
        for (const auto& [step, code] : c.faults)
            EXPECT_NE(std::find(asked.begin(), asked.end(), step), asked.end()) << "the fault was never met";
    }
}

// A private file (recovery copies, session records) replaces whatever is in
// its place, a link included, without writing through it, and gets exactly
// its mode whatever the umask.
TEST(SafeFileSave, APrivateFileReplacesALinkAndKeepsItsMode)
{
    temp_folder dir;
    const std::string other = dir.write("other.qvb", "another page");
    const std::string path = dir / "1.qvb";
    // path is a symlink to other.qvb. The save must put a regular file in its place and leave
    // other.qvb untouched.
    ASSERT_EQ(::symlink(other.c_str(), path.c_str()), 0);
    // With the umask at 0 during the save, a result of 0600 can only come from the save's own
    // mode.
    const mode_t mask = ::umask(0);
    std::string error;
    const bool saved = qv::save_private_file(path, "copy", error);
    ::umask(mask);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(temp_folder::read(other), "another page");
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(temp_folder::read(path), "copy");
    EXPECT_FALSE(qv::save_private_file(dir.mkdir("folder.qvb"), "x", error));
    EXPECT_EQ(error, text_of(EISDIR));
}

// /dev/null is written into rather than replaced. /dev/full fails every write with ENOSPC, and
// that must come back as the error.
TEST(SafeFileSave, ADeviceIsWrittenInPlaceAndItsWriteErrorsReported)
{
    std::string error;
    EXPECT_TRUE(qv::save_file_safely("/dev/null", "gone", error)) << error;
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(qv::save_file_safely("/dev/full", "never", error));
    EXPECT_EQ(error, text_of(ENOSPC));
}

TEST(SafeFileWriter, WrittenPiecesAppearOnlyOnCommit)
{
    temp_folder dir;
    const std::string path = dir.write("out.bin", "old");
    {
        qv::safe_file_writer writer;
        ASSERT_TRUE(writer.open(path));
        ASSERT_TRUE(writer.write("ne", 2));
        // Before commit the target still reads "old", so written pieces go somewhere else until
        // then.
        EXPECT_EQ(temp_folder::read(path), "old");
        // Dropped without commit.
    }
    EXPECT_EQ(temp_folder::read(path), "old");
    EXPECT_EQ(dir.entry_count(), 1u);

    qv::safe_file_writer writer;
    ASSERT_TRUE(writer.open(path));
    ASSERT_TRUE(writer.write("ne", 2));
    ASSERT_TRUE(writer.write(std::string_view("w")));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(temp_folder::read(path), "new");
    // Once committed, the writer refuses both a second commit and further writes.
    EXPECT_FALSE(writer.commit()) << "nothing left to commit";
    EXPECT_FALSE(writer.write("x", 1));
    EXPECT_EQ(dir.entry_count(), 1u);
}

// A copy replaces the target whole; a source that cannot be read leaves the
// target as it was, with the system's text; a new copy keeps the source's
// permissions only when asked.
TEST(CopyFileSafely, TheTargetIsTheSourcesBytesOrAsItWas)
{
    temp_folder dir;
    // i * 7 cut to a char gives a repeating pattern that begins with a zero byte, so the copy
    // cannot rely on text or on a terminating zero.
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    const std::string source = dir.write("picture.png", bytes);
    ASSERT_EQ(::chmod(source.c_str(), 0640), 0);
    const std::string target = dir.write("copy.png", "old");
    std::string error = "old";
    ASSERT_TRUE(qv::copy_file_safely(source, target, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(temp_folder::read(target), bytes);

    // The fourth argument asks that the source's 0640 be kept on the new copy.
    ASSERT_TRUE(qv::copy_file_safely(source, dir / "kept.png", error, true)) << error;
    EXPECT_EQ(mode_of(dir / "kept.png"), 0640u);

    struct Case {
        const char* name;
        std::string source;
        int code;
    };
    ::mkdir((dir / "folder").c_str(), 0755);
    const Case cases[] = {
        {"a missing source", dir / "missing.png", ENOENT},
        {"a folder", dir / "folder", EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string untouched = dir.write("untouched.png", "as it was");
        EXPECT_FALSE(qv::copy_file_safely(c.source, untouched, error));
        EXPECT_EQ(error, text_of(c.code));
        EXPECT_EQ(temp_folder::read(untouched), "as it was");
    }
    // The five entries are picture.png, copy.png, kept.png, folder and untouched.png; anything
    // more would be a leftover temporary file.
    EXPECT_EQ(dir.entry_count(), 5u) << "no temporary file left";
}

} // namespace
