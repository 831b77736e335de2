// A copy's write stopped at each of its steps (the base, the record, the
// copy), by a full disk or by a kill (before the step, or with its bytes
// half written): what the next start reads from the run's folder is the
// copy before the write, or the new one, whole with its base, and never a
// copy its record does not vouch for. A first write stopped so leaves no
// copy at all.
//
// So for a copy's move into a new run's folder (Recover takes it over),
// stopped at each of its steps by a failure or a kill: the next start finds
// the copy once, whole, with its record and its base, in the one folder or
// the other, and the leftovers it removes then take nothing of it.

#include "recovery_copy_files.h"

#include "shell/recovery_store.h"

#include "foundation/safe_file_save.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using State = qv::LeftCopyState;

const std::string kBase = "paper$20,700,560;\r\n";
const std::string kOld = "paper$20,700,560;\r\numl_label$VERSION#0,1;POSITION#1,20,30,200,60,;\r\n";
const std::string kNew = kOld + "uml_label$VERSION#0,1;POSITION#1,20,90,200,120,;\r\n";

using shell_test::CopyFile;

// How the write stops at its step.
enum class How { fails, killed_before, killed_inside };

struct Case {
    std::optional<CopyFile> step; // none: the write goes through
    How how;
    bool later; // a copy was written before
};

std::string name_of(const Case& c)
{
    static const char* const steps[] = {"base", "record", "copy"};
    static const char* const hows[] = {"fails", "killed before it", "killed inside it"};
    return std::string(c.later ? "a later write, " : "the first write, ") +
           (c.step ? steps[static_cast<int>(*c.step)] + std::string(": ") + hows[static_cast<int>(c.how)]
                   : std::string("not stopped"));
}

// A write as the recovery makes it after a failed one: the base, then the
// copy with its record.
bool write_copy(qv::RecoveryRun& run, const std::string& copy, const std::string& page, std::string& error)
{
    qv::RecoveryRecord record;
    record.page = "/pages/plant.qvb";
    record.title = "plant.qvb";
    record.relative_to = record.page;
    record.written = 1765000000;
    record.has_base = true;
    return run.write_base(copy, kBase, error) && run.write(copy, page, record, error);
}

// Exit codes of the run's process.
constexpr int kWriteFailed = 1;
constexpr int kNotStopped = 2;
constexpr int kNoFirstCopy = 3;

// Runs a run in a process of its own (killed with this one) that sends the
// path of its copy back once it knows it, then ends with the exit code the
// run gives, unless it is stopped; the path, or "" when it sent none.
std::string in_own_process(const std::function<int(const std::function<void(const std::string&)>& send)>& run,
                           int& status)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::_exit(run([&](const std::string& copy) {
            (void)!::write(ready[1], copy.data(), copy.size());
            ::close(ready[1]);
        }));
    }
    ::close(ready[1]);
    std::string copy;
    char buffer[512];
    for (ssize_t n; pid > 0 && (n = ::read(ready[0], buffer, sizeof buffer)) > 0;)
        copy.append(buffer, static_cast<std::size_t>(n));
    ::close(ready[0]);
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return copy;
}

// A run in a process of its own that writes the case's copies and is
// stopped as the case says; the path of its copy, or "" when it could not start.
std::string run_stopped(const std::string& recovery, const Case& c, int& status)
{
    return in_own_process(
        [&](const auto& send) {
            qv::RecoveryRun run;
            std::string error;
            if (!run.open(recovery, error))
                return kNoFirstCopy;
            const std::string copy = run.new_copy_path();
            send(copy);
            if (c.later && !write_copy(run, copy, kOld, error))
                return kNoFirstCopy;
            const std::string stopped = c.step ? shell_test::copy_file_path(*c.step, copy) : std::string();
            const qv::scoped_safe_save_fault stop([&](qv::safe_save_step at, const std::string& target) {
                if (!c.step || target != stopped)
                    return 0;
                const bool inside = at == qv::safe_save_step::write;
                if ((c.how == How::killed_before && !inside) || (c.how == How::killed_inside && inside))
                    ::kill(::getpid(), SIGKILL);
                return c.how == How::fails && inside ? ENOSPC : 0;
            });
            return write_copy(run, copy, kNew, error) ? kNotStopped : kWriteFailed;
        },
        status);
}

TEST(RecoveryWriteSteps, AWriteStoppedAtAnyStepLeavesAWholeCopyOrNone)
{
    std::vector<Case> cases;
    for (const bool later : {false, true}) {
        cases.push_back({std::nullopt, How::fails, later});
        for (const CopyFile step : {CopyFile::base, CopyFile::record, CopyFile::copy})
            for (const How how : {How::fails, How::killed_before, How::killed_inside})
                cases.push_back({step, how, later});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(name_of(c));
        const qv_test::TempFolder state("qv-recovery-steps");
        const std::string recovery = state / "recovery";
        int status = 0;
        const std::string copy = run_stopped(recovery, c, status);
        ASSERT_FALSE(copy.empty());
        if (!c.step) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kNotStopped) << status;
        } else if (c.how == How::fails) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kWriteFailed) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        }

        // The next start's offer lists what the run left.
        qv::LeftRuns left;
        left.find(recovery);
        std::vector<std::string> listed;
        for (const qv::LeftCopy& found : left.copies()) {
            EXPECT_EQ(found.state, State::whole) << found.copy << ": " << found.error;
            EXPECT_EQ(found.copy, copy);
            EXPECT_TRUE(found.page == kOld || found.page == kNew) << found.page;
            EXPECT_FALSE(found.base_lost);
            EXPECT_EQ(found.base, kBase);
            listed.push_back(found.page == kNew ? "new" : "old");
        }
        const std::vector<std::string> expected = !c.step  ? std::vector<std::string>{"new"}
                                                  : c.later ? std::vector<std::string>{"old"}
                                                            : std::vector<std::string>{};
        EXPECT_EQ(listed, expected);
    }
}

using Step = qv::RecoveryMoveStep;

struct MoveCase {
    std::optional<Step> step; // none: the move goes through
    bool killed;              // else the step fails
};

std::string name_of(const MoveCase& c)
{
    static const char* const steps[] = {"link the base", "link the record", "move the copy", "unlink the record",
                                        "unlink the base"};
    return c.step ? steps[static_cast<int>(*c.step)] + std::string(c.killed ? ": killed" : ": fails")
                  : std::string("not stopped");
}

// The move's hook while it lives.
struct MoveHookScope {
    explicit MoveHookScope(std::function<int(Step)> hook) { qv::set_recovery_move_hook(std::move(hook)); }
    ~MoveHookScope() { qv::set_recovery_move_hook(nullptr); }
    MoveHookScope(const MoveHookScope&) = delete;
    MoveHookScope& operator=(const MoveHookScope&) = delete;
};

// Exit codes of the moving run's process.
constexpr int kMoved = 4;
constexpr int kNotMoved = 5;

// A run that left a copy with its record and base, then a run in a process
// of its own that takes the copy over, stopped as the case says; the copy's
// path before the move, or "" when the runs could not start.
std::string move_stopped(const std::string& recovery, const MoveCase& c, int& status)
{
    return in_own_process(
        [&](const auto& send) {
            std::string error;
            std::string copy;
            {
                qv::RecoveryRun left;
                if (!left.open(recovery, error))
                    return kNoFirstCopy;
                copy = left.new_copy_path();
                if (!write_copy(left, copy, kNew, error))
                    return kNoFirstCopy;
            }
            qv::RecoveryRun run;
            if (!run.open(recovery, error))
                return kNoFirstCopy;
            send(copy);
            const MoveHookScope stop([&](Step at) {
                if (!c.step || at != *c.step)
                    return 0;
                if (c.killed)
                    ::kill(::getpid(), SIGKILL);
                return ENOSPC;
            });
            return run.adopt(copy, error).empty() ? kNotMoved : kMoved;
        },
        status);
}

TEST(RecoveryMoveSteps, AMoveStoppedAtAnyStepKeepsTheCopyWithItsRecordAndBase)
{
    std::vector<MoveCase> cases = {{std::nullopt, false}};
    for (const Step step :
         {Step::link_base, Step::link_record, Step::move_copy, Step::unlink_record, Step::unlink_base})
        for (const bool killed : {false, true})
            cases.push_back({step, killed});
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(name_of(c));
        const qv_test::TempFolder state("qv-recovery-move");
        const std::string recovery = state / "recovery";
        int status = 0;
        const std::string copy = move_stopped(recovery, c, status);
        ASSERT_FALSE(copy.empty());
        // Once the copy has moved, only what it left behind can fail.
        const bool moved = !c.step || *c.step == Step::unlink_record || *c.step == Step::unlink_base;
        if (c.killed) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (moved ? kMoved : kNotMoved)) << status;
        }

        // The next start finds the copy once, whole, where it lies; and so
        // does the one after, once the leftovers have gone.
        for (const char* start : {"the next start", "the start after"}) {
            SCOPED_TRACE(start);
            qv::LeftRuns left;
            left.find(recovery);
            ASSERT_EQ(left.copies().size(), 1u);
            const qv::LeftCopy& found = left.copies().front();
            EXPECT_EQ(found.state, State::whole) << found.copy << ": " << found.error;
            EXPECT_EQ(found.page, kNew);
            EXPECT_FALSE(found.base_lost);
            EXPECT_EQ(found.base, kBase);
            EXPECT_EQ(qv::recovery_run_of(found.copy) != qv::recovery_run_of(copy), moved) << found.copy;
        }
    }
}

} // namespace
