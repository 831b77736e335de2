// Folder change watches: one handle per folder, quiet time, per-file comparison of
// modification times, limits and batches.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "foundation/debug_assert.h"
#include "plc/dir_watches.h"
#include "plc_project_fixture.h"

namespace {

using plc_test::set_mtime;
using plc_test::TempFolder;

// Every watch set here reads the clock through fake_tick. SetUp resets it to 1000, and tests
// advance it by quiet_ms instead of waiting.
uint32_t fake_now = 1000;
uint32_t fake_tick() { return fake_now; }

struct Reported {
    std::vector<std::string> paths;
    // Records the path of each reported watch. The cast holds because every watch these tests add
    // comes from the one-argument AddWatch, which returns CDirChangeWatch_Modif.
    static void callback(CDirChangeWatch_Generic* watch, void* user)
    {
        static_cast<Reported*>(user)->paths.push_back(static_cast<CDirChangeWatch_Modif*>(watch)->GetPath());
    }
};

class DirWatches : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake_now = 1000;
        // The tick source and callback are set before any watch exists, so every poll in a test
        // runs on the fake clock.
        watches.SetTickSource(&fake_tick);
        watches.SetCallback(&Reported::callback, &reported);
    }
    // The poll that sees the signals, then one after the quiet time.
    unsigned settle()
    {
        watches.PollAll();
        fake_now += CDirChangeWatchesVar::quiet_ms;
        // Only the second poll's count is returned, since that is the poll that can report.
        return watches.PollAll();
    }

    TempFolder dir;
    CDirChangeWatchesVar watches;
    Reported reported;
};

TEST_F(DirWatches, PollWithoutWatchesReturnsZero)
{
    EXPECT_EQ(watches.Poll(nullptr, nullptr, 10), 0u);
    EXPECT_EQ(watches.PollAll(), 0u);
    EXPECT_EQ(watches.IsPending(), 0u);
}

TEST_F(DirWatches, FilesOfOneFolderShareOneHandleWhateverTheSpelling)
{
    const std::string a = dir.write("dev/a.dnl", "a");
    const std::string b = dir.write("dev/b.dnl", "b");
    // DEV is a symlink to dev, so "DEV/b.dnl" and "dev/./missing.dnl" resolve to the same folder
    // as a. The three watches share one handle, and the file in other adds a second handle.
    boost::filesystem::create_directory_symlink(dir / "dev", dir / "DEV");
    const std::string other = dir.write("other/c.dnl", "c");
    ASSERT_NE(watches.AddWatch(a), nullptr);
    ASSERT_NE(watches.AddWatch(dir / "DEV/b.dnl"), nullptr);
    ASSERT_NE(watches.AddWatch(dir / "dev/./missing.dnl"), nullptr); // a missing file is watched too
    EXPECT_EQ(watches.GetHandleCount(), 1u);
    ASSERT_NE(watches.AddWatch(other), nullptr);
    EXPECT_EQ(watches.GetHandleCount(), 2u);
    (void)b;
}

TEST_F(DirWatches, RefusedWatchesCreateNothing)
{
    const int asserts = qv::debug_assert_count();
    // The call with 2 as first argument returns nullptr and raises exactly one debug assertion.
    EXPECT_EQ(watches.AddWatch(2, dir / "x.dnl"), nullptr);
    EXPECT_EQ(qv::debug_assert_count() - asserts, 1);
    // A watch in a folder that does not exist is refused too, and neither refusal leaves a handle.
    EXPECT_EQ(watches.AddWatch(dir / "no/such/folder/x.dnl"), nullptr);
    EXPECT_EQ(watches.GetHandleCount(), 0u);
}

TEST_F(DirWatches, ChangedFileIsReportedOnceAfterTheQuietTimeAndItsSiblingNot)
{
    const std::string a = dir.write("dev/a.dnl", "a");
    const std::string b = dir.write("dev/b.dnl", "b");
    set_mtime(a, 1600000000);
    set_mtime(b, 1600000000);
    CDirChangeWatch_Modif* wa = watches.AddWatch(a);
    ASSERT_NE(watches.AddWatch(b), nullptr);
    EXPECT_EQ(watches.PollAll(), 0u); // a new watch never reports by itself

    // Several signals of the folder before its examination.
    set_mtime(a, 1600000100);
    // The file is rewritten between the two mtime changes. All three changes land before any poll
    // and are examined together once the quiet time has passed.
    dir.write("dev/a.dnl", "a2");
    set_mtime(a, 1600000200);
    // The first poll only notes the signal and starts the quiet time; it reports nothing.
    EXPECT_EQ(watches.PollAll(), 0u);
    EXPECT_NE(watches.IsPending(), 0u);
    fake_now += CDirChangeWatchesVar::quiet_ms - 1;
    EXPECT_EQ(watches.PollAll(), 0u); // still inside the quiet time
    EXPECT_NE(watches.IsPending(), 0u);
    fake_now += 1;
    EXPECT_EQ(watches.PollAll(), 1u);
    EXPECT_EQ(watches.IsPending(), 0u);
    EXPECT_EQ(reported.paths, std::vector<std::string>{a});
    // GetCurrent holds the modification time in nanoseconds: the last time set, 1600000200
    // seconds, times 10^9. The earlier times were not reported separately.
    EXPECT_EQ(wa->GetCurrent(), 1600000200LL * 1000000000LL);
    EXPECT_EQ(watches.PollAll(), 0u);
}

TEST_F(DirWatches, DeletingAndCreatingAgainReportsEachOnce)
{
    const std::string a = dir.write("dev/a.dnl", "a");
    ASSERT_NE(watches.AddWatch(a), nullptr);
    // Removing the file counts as one change and writing it again as another, each reported after
    // its own quiet time.
    boost::filesystem::remove(a);
    EXPECT_EQ(settle(), 1u);
    dir.write("dev/a.dnl", "again");
    EXPECT_EQ(settle(), 1u);
    EXPECT_EQ(reported.paths, (std::vector<std::string>{a, a}));
}

TEST_F(DirWatches, LimitStopsAfterTheFolderThatReachedIt)
{
    const std::string a = dir.write("one/a.dnl", "a");
    const std::string b = dir.write("two/b.dnl", "b");
    set_mtime(a, 1600000000);
    set_mtime(b, 1600000000);
    ASSERT_NE(watches.AddWatch(a), nullptr);
    ASSERT_NE(watches.AddWatch(b), nullptr);
    set_mtime(a, 1600000001);
    set_mtime(b, 1600000001);
    // Each poll takes one signalled handle per batch.
    watches.PollAll();
    watches.PollAll();
    ASSERT_EQ(watches.IsPending(), 2u);
    fake_now += CDirChangeWatchesVar::quiet_ms;
    // With a limit of 1 the poll reports one folder and stops, leaving the other pending for the
    // next call.
    EXPECT_EQ(watches.Poll(&Reported::callback, &reported, 1), 1u);
    EXPECT_EQ(watches.IsPending(), 1u);
    EXPECT_EQ(watches.Poll(&Reported::callback, &reported, 1), 1u);
    EXPECT_EQ(watches.IsPending(), 0u);
    EXPECT_EQ(reported.paths.size(), 2u);
}

TEST_F(DirWatches, RemoveAllForgetsEverythingButTheCallback)
{
    const std::string a = dir.write("dev/a.dnl", "a");
    ASSERT_NE(watches.AddWatch(a), nullptr);
    set_mtime(a, 1600000000);
    watches.PollAll();
    ASSERT_NE(watches.IsPending(), 0u);
    // RemoveAll drops the pending signal and the handles, so the quiet time passing reports
    // nothing.
    watches.RemoveAll();
    EXPECT_EQ(watches.IsPending(), 0u);
    EXPECT_EQ(watches.GetHandleCount(), 0u);
    EXPECT_EQ(settle(), 0u);

    // After the watch is added again and the file changed, the report still goes through the
    // callback given in SetUp, which RemoveAll kept.
    ASSERT_NE(watches.AddWatch(a), nullptr);
    set_mtime(a, 1600000500);
    EXPECT_EQ(settle(), 1u); // the stored callback still reports
    EXPECT_EQ(reported.paths, std::vector<std::string>{a});
}

TEST_F(DirWatches, ChangeInTheSixtyFifthFolderIsSeenInTheSecondBatchOfOnePoll)
{
    std::string last;
    // Each of the 65 folders gets its own handle, and only the last file changes.
    for (int i = 0; i < 65; ++i) {
        last = dir.write("f" + std::to_string(i) + "/x.dnl", "x");
        set_mtime(last, 1600000000);
        ASSERT_NE(watches.AddWatch(last), nullptr);
    }
    ASSERT_EQ(watches.GetHandleCount(), 65u);
    set_mtime(last, 1600000001);
    // A single PollAll notices the change in the 65th handle, past the first batch, and the report
    // follows after the quiet time.
    watches.PollAll();
    EXPECT_EQ(watches.IsPending(), 1u);
    fake_now += CDirChangeWatchesVar::quiet_ms;
    EXPECT_EQ(watches.PollAll(), 1u);
    EXPECT_EQ(reported.paths, std::vector<std::string>{last});
}

TEST_F(DirWatches, PollWithoutCallbackStillCounts)
{
    CDirChangeWatchesVar plain;
    plain.SetTickSource(&fake_tick);
    const std::string a = dir.write("dev/a.dnl", "a");
    ASSERT_NE(plain.AddWatch(a), nullptr);
    set_mtime(a, 1600000000);
    EXPECT_EQ(plain.PollAll(), 0u); // no callback: PollAll does nothing
    EXPECT_EQ(plain.IsPending(), 0u);
    // Poll with a null callback still notes the signal, and after the quiet time it counts the
    // changed file even though nothing is called.
    plain.Poll(nullptr, nullptr, 10);
    fake_now += CDirChangeWatchesVar::quiet_ms;
    EXPECT_EQ(plain.Poll(nullptr, nullptr, 10), 1u);
}

} // namespace
