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
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(RecoveryRecord, ReadsBackWhatWasWrittenWhateverThePathsHold)
{
    // The three paths are an ordinary one, one holding a tab, a newline, a carriage return, a
    // literal "%0A" and a non-ASCII letter (characters a line-and-tab record has to keep apart
    // from its own separators), and an empty one.
    for (const std::string& path : {std::string("/home/me/page.qvb"), std::string("/tmp/a\tb\nc\rd%0A%/é.qvb"),
                                    std::string()}) {
        qv::RecoveryRecord written;
        written.page = path;
        written.title = "Untitled 3 % \t";
        // An empty page still needs a relative_to, because a record with neither path is refused
        // (see the "names no path" case below), so the empty case takes a copy's path in a run
        // folder.
        written.relative_to = path.empty() ? "/state/run-1-2/1.qvb" : path;
        written.written = 1765000000;
        written.pid = 4242;
        // has_base follows whether a path is named, and previous and base are set only then, so
        // the round trip covers records both with and without these fingerprints.
        written.has_base = !path.empty();
        // Each case's copy fingerprint is taken over a different text, so a parser that mixed up
        // the cases would fail the comparison.
        written.copy = qv::RecoveryFingerprint::of(path + "copy");
        if (!path.empty()) {
            written.previous = qv::RecoveryFingerprint::of("");
            written.base = qv::RecoveryFingerprint::of(path);
        }
        qv::RecoveryRecord read;
        std::string error;
        // The record goes out through format_recovery_record and back through
        // parse_recovery_record; on failure the parser's reason is streamed into the message.
        ASSERT_TRUE(qv::parse_recovery_record(qv::format_recovery_record(written), read, error)) << error;
        EXPECT_EQ(read.page, written.page);
        EXPECT_EQ(read.title, written.title);
        EXPECT_EQ(read.relative_to, written.relative_to);
        EXPECT_EQ(read.written, written.written);
        EXPECT_EQ(read.pid, written.pid);
        EXPECT_EQ(read.has_base, written.has_base);
        // The whole-record comparison also covers copy, previous and base, which get no
        // field-by-field check above.
        EXPECT_EQ(read, written);
    }
}

// Each text must make the parser return false and give exactly its reason; ensure_english_texts
// lets the reasons be compared as English strings.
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
        {"QVRECOVERY 1\npage\t/a.qvb\ntitle\ta\nrelative_to\t/a.qvb\nwritten\t5\ncopy\t12 -3\n",
         "the record's copy is no length and checksum"},
        {"QVRECOVERY 1\npage\t/a.qvb\ntitle\ta\nrelative_to\t/a.qvb\nwritten\t5\nbase_copy\t-1 0\n",
         "the record's base_copy is no length and checksum"},
    };
    for (const auto& c : cases) {
        // The trace names the offending text when one case fails.
        SCOPED_TRACE(c.text);
        qv::RecoveryRecord record;
        std::string error;
        EXPECT_FALSE(qv::parse_recovery_record(c.text, record, error));
        EXPECT_EQ(error, c.reason);
    }
}

// The recovery folder is quillvane/recovery below XDG_STATE_HOME when that is absolute, otherwise
// below HOME/.local/state.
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
    // The constructor forks. The child opens a run in the given recovery folder, writes one copy,
    // reports 'y' or 'n' through the pipe and then stays alive. The parent blocks until that
    // report, so the copy exists before the test looks.
    explicit OtherRun(const std::string& recovery)
    {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        m_pid = fork();
        if (m_pid == 0) {
            // If the test process dies, the child is killed with it, so no paused process is left
            // behind.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            qv::RecoveryRun run;
            std::string error;
            qv::RecoveryRecord record;
            record.page = "/pages/a.qvb";
            record.relative_to = record.page;
            // The write is tried only if the run opened.
            const bool written = run.open(recovery, error) &&
                                 run.write(run.new_copy_path(), "paper$20,700,560;\r\n", record, error);
            const char answer = written ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            // The child never returns into the test's code; it waits here until SIGKILL.
            for (;;)
                pause();
        }
        // With the parent's write end closed, a child that dies before answering makes the read
        // return 0, so the test fails instead of hanging.
        close(ready[1]);
        char answer = 'n';
        EXPECT_EQ(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        EXPECT_EQ(answer, 'y');
    }
    ~OtherRun() { Kill(); }
    void Kill()
    {
        // The guard makes Kill idempotent, so the destructor does nothing after an explicit Kill.
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        // Reaping the child ensures the process has ended before the next find looks at its run.
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    // -1 means there is no child to kill.
    pid_t m_pid = -1;
};

TEST(RecoveryRuns, ALiveRunsCopiesAreNotFoundAndAnEndedRunsAre)
{
    const qv_test::TempFolder state("qv-recovery-runs");
    const std::string recovery = state / "recovery";
    // From here until Kill, the other run lives and holds its run.
    OtherRun other(recovery);
    {
        qv::LeftRuns left;
        left.find(recovery);
        // The live run's copy is not offered.
        EXPECT_TRUE(left.copies().empty());
    }
    other.Kill();
    std::string copy;
    {
        qv::LeftRuns left;
        left.find(recovery);
        // Once the process has ended, its single copy is found, with a readable record.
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
        // adopt returns the copy's new path inside this run's folder, or an empty string with
        // error set.
        const std::string taken = own.adopt(copy, error);
        ASSERT_FALSE(taken.empty()) << error;
        EXPECT_EQ(qv::recovery_run_of(taken), own.folder());
        EXPECT_TRUE(fs::exists(qv::recovery_record_path(taken)));
    }
    // This is checked after the block, once left, meanwhile and own have been destroyed.
    EXPECT_FALSE(fs::exists(qv::recovery_run_of(copy)));
}

using State = qv::LeftCopyState;

// The first line of kPage is exactly kUserFile, which is 19 bytes ("paper$20,700,560;" is 17, plus
// "\r\n"), so kPage.substr(19) is the label line alone.
const std::string kPage = "paper$20,700,560;\r\numl_label$VERSION#0,1;POSITION#1,20,30,200,60,;\r\n";
const std::string kUserFile = "paper$20,700,560;\r\n";

// Writes a copy of the page with the record that vouches for it (and its base).
void write_vouched(const std::string& copy, const std::string& page, bool base = true)
{
    // Every copy gets the same record values, which is what the cases expect as title and row
    // ("plant.qvb").
    qv::RecoveryRecord record;
    record.page = "/pages/plant.qvb";
    record.title = "plant.qvb";
    record.relative_to = record.page;
    record.written = 1765000000;
    record.has_base = base;
    // The copy fingerprint is taken over the page given, so any later change to the copy's bytes
    // breaks the vouching.
    record.copy = qv::RecoveryFingerprint::of(page);
    // Without a base, the record says so and no base file is written beside the copy.
    if (base) {
        record.base = qv::RecoveryFingerprint::of(kUserFile);
        qv_test::write_bytes(qv::recovery_base_path(copy), kUserFile);
    }
    qv_test::write_bytes(qv::recovery_record_path(copy), qv::format_recovery_record(record));
    qv_test::write_bytes(copy, page);
}

// A page line that names its page file, as a save writes it (field 33).
std::string page_naming(const std::string& file)
{
    // "paper$20" is field 1, and each of the 32 commas starts a new field, so the file name lands
    // in field 33.
    return "paper$20" + std::string(32, ',') + file + ",0;\r\n";
}

// Each case builds recovery/run-1-1/1.qvb in its own way and checks what read_left_copy makes of
// it: state, reason, lost base, the row's name and the title.
TEST(RecoveryRuns, ACopyCountsAsWholeOnlyWhenItsRecordVouchesForIt)
{
    qv_test::ensure_english_texts();
    struct Case {
        const char* name;
        std::function<void(const std::string& copy, const std::string& other)> make;
        State state;
        const char* error;
        bool baseLost;
        const char* title;
        const char* row; // the page as the offer's row and Recover's message name it
    };
    // relink replaces the file at path by a symbolic link to another file; the cases use it to
    // check that links are refused rather than followed.
    const auto relink = [](const std::string& path, const std::string& to) {
        fs::remove(path);
        fs::create_symlink(to, path);
    };
    const Case cases[] = {
        {"whole", [](const std::string& c, const std::string&) { write_vouched(c, kPage); }, State::whole, "", false,
         "plant.qvb", "plant.qvb"},
        {"cut_to_half",
         [](const std::string& c, const std::string&) {
             write_vouched(c, kPage);
             // Halving the copy leaves bytes the record's length and checksum no longer match.
             fs::resize_file(c, kPage.size() / 2);
         },
         State::incomplete, "the copy is incomplete", false, "plant.qvb", "plant.qvb"},
        {"killed_between_record_and_copy",
         [](const std::string& c, const std::string&) {
             // The record vouches for a longer page, and the copy is then put back to kPage with
             // previous naming kPage's fingerprint. A copy that matches previous counts as whole.
             write_vouched(c, kPage + "uml_label$VERSION#0,1;\r\n");
             qv::RecoveryRecord record;
             std::string error;
             ASSERT_TRUE(qv::parse_recovery_record(qv_test::read_bytes(qv::recovery_record_path(c)), record, error));
             record.previous = qv::RecoveryFingerprint::of(kPage);
             qv_test::write_bytes(qv::recovery_record_path(c), qv::format_recovery_record(record));
             qv_test::write_bytes(c, kPage);
         },
         State::whole, "", false, "plant.qvb", "plant.qvb"},
        {"record_of_an_older_version",
         [](const std::string& c, const std::string&) {
             write_vouched(c, kPage, false);
             // The record is replaced by one with only the header and text fields, so it carries
             // no copy fingerprint.
             qv_test::write_bytes(qv::recovery_record_path(c), "QVRECOVERY 1\npage\t/pages/plant.qvb\ntitle\t"
                                                               "plant.qvb\nrelative_to\t/pages/plant.qvb\nwritten\t5\n");
         },
         State::unvouched, "an older version wrote it without its length and checksum", false, "plant.qvb", "plant.qvb"},
        {"copy_is_a_link_to_another_page",
         [&](const std::string& c, const std::string& other) {
             // The record vouches for the other page's bytes, so only the link itself can make the
             // copy fail. The title is left unchecked.
             write_vouched(c, qv_test::read_bytes(other));
             relink(c, other);
         },
         State::not_regular, "1.qvb is not a regular file", false, "", "plant.qvb"},
        {"record_is_a_link",
         [&](const std::string& c, const std::string& other) {
             write_vouched(c, kPage);
             const std::string record = qv::recovery_record_path(c);
             qv_test::write_bytes(other + ".record", qv_test::read_bytes(record));
             // When the record is a link it is not read, so the row falls back to "unknown page".
             relink(record, other + ".record");
         },
         State::not_regular, "1.record is not a regular file", false, "", "unknown page"},
        {"base_is_a_link",
         [&](const std::string& c, const std::string& other) {
             write_vouched(c, kPage);
             // A linked base makes the copy not_regular, although the copy and its record are
             // fine.
             relink(qv::recovery_base_path(c), other);
         },
         State::not_regular, "1.base is not a regular file", false, "plant.qvb", "plant.qvb"},
        {"base_missing",
         [](const std::string& c, const std::string&) {
             write_vouched(c, kPage);
             // A missing base still leaves a whole copy, only with base_lost set.
             fs::remove(qv::recovery_base_path(c));
         },
         State::whole, "", true, "plant.qvb", "plant.qvb"},
        {"base_damaged",
         [](const std::string& c, const std::string&) {
             write_vouched(c, kPage);
             // A truncated base no longer matches its fingerprint: the copy is whole, but
             // base_lost is set.
             qv_test::write_bytes(qv::recovery_base_path(c), "paper$20,700");
         },
         State::whole, "", true, "plant.qvb", "plant.qvb"},
        {"no_record_with_a_named_page",
         [](const std::string& c, const std::string&) { qv_test::write_bytes(c, page_naming("/pages/pumps.qvb")); },
         State::no_record, "its recovery record is missing", false, "pumps.qvb", "pumps.qvb"},
        {"no_record_with_a_page_named_relatively",
         [](const std::string& c, const std::string&) { qv_test::write_bytes(c, page_naming("pages/pumps.qvb")); },
         State::no_record, "its recovery record is missing", false, "pumps.qvb", "pumps.qvb"},
        {"no_record_never_saved",
         [](const std::string& c, const std::string&) { qv_test::write_bytes(c, kPage); }, State::no_record,
         "its recovery record is missing", false, "untitled", "unknown page"},
        {"record_that_is_none",
         [](const std::string& c, const std::string&) {
             qv_test::write_bytes(c, page_naming("/pages/pumps.qvb"));
             // The parser's own reason becomes the copy's error, while the page named in the
             // copy's line still names it.
             qv_test::write_bytes(qv::recovery_record_path(c), "this is not a record\n");
         },
         State::no_record, "no recovery record", false, "pumps.qvb", "pumps.qvb"},
        {"record_empty",
         [](const std::string& c, const std::string&) {
             qv_test::write_bytes(c, page_naming("pages/pumps.qvb"));
             // An empty record file gives the parser's "the record is empty".
             qv_test::write_bytes(qv::recovery_record_path(c), "");
         },
         State::no_record, "the record is empty", false, "pumps.qvb", "pumps.qvb"},
        {"no_page",
         [](const std::string& c, const std::string&) { write_vouched(c, "no page here\n"); }, State::unreadable,
         "the copy holds no page", false, "", "plant.qvb"},
        {"copy_is_a_fifo",
         [](const std::string& c, const std::string&) {
             write_vouched(c, kPage);
             fs::remove(c);
             // The FIFO stands at the copy's name, so read_left_copy must refuse it by its type.
             ASSERT_EQ(::mkfifo(c.c_str(), 0600), 0);
         },
         State::not_regular, "1.qvb is not a regular file", false, "plant.qvb", "plant.qvb"},
        {"copy_is_a_folder",
         [](const std::string& c, const std::string&) {
             write_vouched(c, kPage);
             fs::remove(c);
             // Writing a file inside the copy's name leaves a folder where the copy was.
             qv_test::write_bytes(c + "/inside.qvb", kPage);
         },
         State::not_regular, "1.qvb is not a regular file", false, "plant.qvb", "plant.qvb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so no case sees another's files.
        const qv_test::TempFolder state("qv-recovery-damage");
        // The copy is named 1.qvb, which is why the reasons name "1.qvb", "1.record" and "1.base".
        const std::string copy = state.mkdir("recovery/run-1-1") + "/1.qvb";
        // The other page is the target of the links and must come out unchanged (checked at the
        // end).
        const std::string other = state.write("pages/other.qvb", page_naming("/pages/other.qvb"));
        c.make(copy, other);
        const qv::LeftCopy left = qv::read_left_copy(copy);
        EXPECT_EQ(left.state, c.state);
        EXPECT_EQ(left.error, c.error);
        EXPECT_EQ(left.base_lost, c.baseLost);
        EXPECT_EQ(qv::left_copy_name(left), c.row);
        if (c.state == State::no_record) {
            // The folder of the page its line names, where that is known.
            const bool named = c.name == std::string("no_record_with_a_named_page") ||
                               c.name == std::string("record_that_is_none");
            EXPECT_EQ(left.named_page, named ? "/pages/pumps.qvb" : "");
            // A page named by an absolute path gives its own folder. A relative name gives no
            // named_page, so the folder falls back to the copy's run folder.
            EXPECT_EQ(qv::left_copy_folder(left), named ? "/pages" : qv::recovery_run_of(copy));
        }
        // An empty title in a case means the title is not checked.
        if (*c.title != '\0') {
            EXPECT_EQ(left.record.title, c.title);
        }
        // Only a whole copy opens as a page; every other state does not.
        EXPECT_EQ(left.opens_as_page(), c.state == State::whole);
        if (left.state == State::whole && !c.baseLost) {
            EXPECT_EQ(left.base, kUserFile);
        }
        // The other page must still start with its paper line.
        EXPECT_EQ(qv_test::read_bytes(other).rfind("paper$20", 0), 0u) << "the other page is untouched";
    }
}

// Restores the write hook when it goes.
struct WriteHookScope {
    explicit WriteHookScope(std::function<void(const std::string&)> hook)
    {
        qv::set_recovery_write_hook(std::move(hook));
    }
    // Clearing the hook keeps it from running after the locals it captures are gone.
    ~WriteHookScope() { qv::set_recovery_write_hook(nullptr); }
};

// A kill inside a copy's write (its bytes written, not renamed yet): the first
// write leaves a record without its copy, a later one a copy its record
// vouches for; what has no copy goes with the run's leftovers.
TEST(RecoveryRuns, AKillInsideAWriteLeavesAVouchedCopyOrALeftoverThatGoes)
{
    const qv_test::TempFolder state("qv-recovery-kill");
    const std::string recovery = state / "recovery";
    std::string error;
    std::vector<std::optional<State>> seen;
    std::string copy;
    {
        qv::RecoveryRun run;
        ASSERT_TRUE(run.open(recovery, error)) << error;
        copy = run.new_copy_path();
        // The hook gets each copy path as it is written and records what stands there at that
        // moment: the copy's state, or nothing.
        const WriteHookScope hook([&](const std::string& written) {
            EXPECT_EQ(written, copy);
            std::error_code ec;
            // symlink_status also counts a dangling link as something standing at the copy's name.
            seen.push_back(fs::exists(fs::symlink_status(copy, ec)) ? std::optional(qv::read_left_copy(copy).state)
                                                                    : std::nullopt);
        });
        qv::RecoveryRecord record;
        record.page = "/pages/plant.qvb";
        record.relative_to = record.page;
        record.has_base = true;
        ASSERT_TRUE(run.write_base(copy, kUserFile, error)) << error;
        ASSERT_TRUE(run.write(copy, kPage, record, error)) << error;
        // The second write appends kPage's label line again, so the copy in place before it
        // differs from the new one.
        ASSERT_TRUE(run.write(copy, kPage + kPage.substr(19), record, error)) << error;
        // After both writes complete, the copy is whole and its base reads back as kUserFile.
        EXPECT_EQ(qv::read_left_copy(copy).state, State::whole);
        EXPECT_EQ(qv::read_left_copy(copy).base, kUserFile);
        // The copy that a first write was to give never came: only its record and base are left.
        fs::remove(copy);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::nullopt) << "the first write's record comes before its copy";
    EXPECT_EQ(seen[1], State::whole) << "the copy before the write is vouched for";
    {
        qv::LeftRuns left;
        left.find(recovery);
        EXPECT_TRUE(left.copies().empty()) << "a record without its copy is no copy";
    }
    EXPECT_FALSE(fs::exists(qv::recovery_run_of(copy))) << "its record and base went with the run";
}

// A run folder that is a link is no run; a copy that is a link is listed,
// and discarding it removes the link only.
TEST(RecoveryRuns, LinksAreNeverFollowed)
{
    const qv_test::TempFolder state("qv-recovery-links");
    const std::string recovery = state.mkdir("recovery");
    const std::string elsewhere = state.mkdir("elsewhere");
    write_vouched(elsewhere + "/1.qvb", kPage);
    // run-1-1 is a link to a folder holding a vouched copy; it must not be taken as a run.
    fs::create_directory_symlink(elsewhere, recovery + "/run-1-1");
    const std::string other = state.write("pages/other.qvb", kPage);
    const std::string run = state.mkdir("recovery/run-2-2");
    write_vouched(run + "/1.qvb", kPage);
    fs::remove(run + "/1.qvb");
    // In run-2-2, a real run folder, the copy is replaced by a link to the other page.
    fs::create_symlink(other, run + "/1.qvb");
    {
        qv::LeftRuns left;
        left.find(recovery);
        ASSERT_EQ(left.copies().size(), 1u);
        // Only the linked copy in run-2-2 is listed.
        EXPECT_EQ(left.copies()[0].copy, run + "/1.qvb");
        EXPECT_EQ(left.copies()[0].state, State::not_regular);
        left.discard();
    }
    // The other page and the copy behind the linked run folder both survive the discard.
    EXPECT_EQ(qv_test::read_bytes(other), kPage);
    EXPECT_TRUE(fs::exists(elsewhere + "/1.qvb"));
    // With its only copy discarded, the run folder itself is removed.
    EXPECT_FALSE(fs::exists(run));
}

// Discard removes each copy it lists, whatever stands at the copy's name: a
// folder goes with all it holds (a link in it without what it names), and
// the run's folder with them; nothing is left to offer again.
TEST(RecoveryRuns, DiscardRemovesEveryKindOfCopyItLists)
{
    const qv_test::TempFolder state("qv-recovery-discard");
    const std::string recovery = state.mkdir("recovery");
    const std::string other = state.write("pages/other.qvb", kPage);
    const std::string run = state.mkdir("recovery/run-1-1");
    // The kinds are a vouched copy, a FIFO, a folder holding a file and links to a file and a
    // folder, and a link to a folder.
    const std::vector<std::function<void(const std::string&)>> kinds = {
        [](const std::string& c) { write_vouched(c, kPage); },
        [](const std::string& c) {
            write_vouched(c, kPage);
            fs::remove(c);
            ASSERT_EQ(::mkfifo(c.c_str(), 0600), 0);
        },
        [&](const std::string& c) {
            write_vouched(c, kPage);
            fs::remove(c);
            qv_test::write_bytes(c + "/deeper/inside.qvb", kPage);
            fs::create_symlink(other, c + "/deeper/link.qvb");
            fs::create_directory_symlink(fs::path(other).parent_path(), c + "/pages");
        },
        [&](const std::string& c) {
            write_vouched(c, kPage);
            fs::remove(c);
            fs::create_directory_symlink(fs::path(other).parent_path(), c);
        },
    };
    // The copies are named 1.qvb to 4.qvb, one for each kind.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        kinds[i](run + "/" + std::to_string(i + 1) + ".qvb");
    {
        qv::LeftRuns left;
        left.find(recovery);
        ASSERT_EQ(left.copies().size(), kinds.size());
        // An empty string from discard means every listed copy was removed.
        EXPECT_EQ(left.discard(), "");
    }
    EXPECT_FALSE(fs::exists(run));
    EXPECT_EQ(qv_test::read_bytes(other), kPage) << "no link was followed";
    qv::LeftRuns next;
    next.find(recovery);
    // A later search offers nothing again.
    EXPECT_TRUE(next.copies().empty());
}

} // namespace
