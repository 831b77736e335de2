// The recovery folder on disk: the record beside a copy reads back what was
// written, whatever its paths hold, and a text that is no record is refused
// with its reason; the copies of a run that lives (another process holding
// its lock) are not found, those of a run that ended are, and a folder whose
// copies all went goes with them.

#include "shell/recovery_store.h"

#include "support/english_texts.h"
#include "support/file_bytes.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(RecoveryRecord, ReadsBackWhatWasWrittenWhateverThePathsHold)
{
    for (const std::string& path : {std::string("/home/me/page.qvb"), std::string("/tmp/a\tb\nc\rd%0A%/é.qvb"),
                                    std::string()}) {
        qv::RecoveryRecord written;
        written.page = path;
        written.title = "Untitled 3 % \t";
        written.relative_to = path.empty() ? "/state/run-1-2/1.qvb" : path;
        written.written = 1765000000;
        written.pid = 4242;
        written.has_base = !path.empty();
        qv::RecoveryRecord read;
        std::string error;
        ASSERT_TRUE(qv::parse_recovery_record(qv::format_recovery_record(written), read, error)) << error;
        EXPECT_EQ(read.page, written.page);
        EXPECT_EQ(read.title, written.title);
        EXPECT_EQ(read.relative_to, written.relative_to);
        EXPECT_EQ(read.written, written.written);
        EXPECT_EQ(read.pid, written.pid);
        EXPECT_EQ(read.has_base, written.has_base);
    }
}

TEST(RecoveryRecord, ATextThatIsNoRecordIsRefusedWithItsReason)
{
    qv_test::ensure_english_texts();
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "the record is empty"},
        {"paper$20,700,560\r\n", "no recovery record"},
        {"QVRECOVERY 1\npage\t/a.qvb\ntitle\ta.qvb\nwritten\t5\n", "the record names no relative_to"},
        {"QVRECOVERY 1\npage\t/a.qvb\ntitle\ta.qvb\nrelative_to\t/a.qvb\nwritten\tyesterday\n",
         "the record's time is no number"},
        {"QVRECOVERY 1\npage\t\ntitle\tx\nrelative_to\t\nwritten\t5\n",
         "the record names no path for the copy's paths"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        qv::RecoveryRecord record;
        std::string error;
        EXPECT_FALSE(qv::parse_recovery_record(c.text, record, error));
        EXPECT_EQ(error, c.reason);
    }
}

TEST(RecoveryFolder, TheStateFolderOfXdgOrTheHomeFolder)
{
    const auto state = qv_test::scoped_env("XDG_STATE_HOME", "/state/here");
    const auto home = qv_test::scoped_env("HOME", "/home/me");
    EXPECT_EQ(qv::recovery_folder(), "/state/here/quillvane/recovery");
    // A relative XDG path is not taken (XDG asks for an absolute one).
    const auto relative = qv_test::scoped_env("XDG_STATE_HOME", "state");
    EXPECT_EQ(qv::recovery_folder(), "/home/me/.local/state/quillvane/recovery");
}

// A copy written by a run in another process, which then waits until killed.
class OtherRun {
public:
    explicit OtherRun(const std::string& recovery)
    {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            qv::RecoveryRun run;
            std::string error;
            qv::RecoveryRecord record;
            record.page = "/pages/a.qvb";
            record.relative_to = record.page;
            const bool written = run.open(recovery, error) &&
                                 run.write(run.new_copy_path(), "paper$20,700,560;\r\n", record, error);
            const char answer = written ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char answer = 'n';
        EXPECT_EQ(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        EXPECT_EQ(answer, 'y');
    }
    ~OtherRun() { Kill(); }
    void Kill()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
};

TEST(RecoveryRuns, ALiveRunsCopiesAreNotFoundAndAnEndedRunsAre)
{
    const qv_test::TempFolder state("qv-recovery-runs");
    const std::string recovery = state / "recovery";
    OtherRun other(recovery);
    {
        qv::LeftRuns left;
        left.find(recovery);
        EXPECT_TRUE(left.copies().empty());
    }
    other.Kill();
    std::string copy;
    {
        qv::LeftRuns left;
        left.find(recovery);
        ASSERT_EQ(left.copies().size(), 1u);
        const qv::LeftCopy& found = left.copies().front();
        EXPECT_EQ(found.error, "");
        EXPECT_EQ(found.record.page, "/pages/a.qvb");
        copy = found.copy;
        // While this start holds the ended run, another does not find it.
        qv::LeftRuns meanwhile;
        meanwhile.find(recovery);
        EXPECT_TRUE(meanwhile.copies().empty());
        // Taken over by this run: the ended run's folder goes.
        qv::RecoveryRun own;
        std::string error;
        ASSERT_TRUE(own.open(recovery, error)) << error;
        const std::string taken = own.adopt(copy, error);
        ASSERT_FALSE(taken.empty()) << error;
        EXPECT_EQ(qv::recovery_run_of(taken), own.folder());
        EXPECT_TRUE(fs::exists(qv::recovery_record_path(taken)));
    }
    EXPECT_FALSE(fs::exists(qv::recovery_run_of(copy)));
}

} // namespace
