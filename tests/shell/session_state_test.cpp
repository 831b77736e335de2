// The session's record of the program's state (shell/session_state.h): what
// is written reads back as it was, paths with the characters that would break
// a line or a field included; a name from the command line never reaches
// outside the records' folder; a damaged record is refused with its reason.

#include "shell/session_state.h"

#include "support/temp_folder.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <string>

namespace {

// What is written comes back unchanged from its file under $XDG_STATE_HOME.
TEST(SessionRecord, ReadsBackWhatWasWrittenUnderTheStateFolder)
{
    const qv_test::TempFolder state("qv-session-state");
    // Points the state folder at this test's temporary folder, so the record lands there.
    const auto home = qv_test::scoped_env("XDG_STATE_HOME", state.path());
    qv::SessionState written;
    // Record lines split fields on tabs, as the damaged texts below show. The second path holds a
    // tab, a backslash, a percent sign, a newline, a carriage return and non-ASCII letters. The
    // third page has no path, only a recovery copy.
    written.pages = {{"/home/u/pages/a.qvb", ""},
                     {"/home/u/odd\tname\\n%0A\n\r\u010dern\u00fd.qvb", state.path() + "/recovery/1.qvb"},
                     {"", state.path() + "/recovery/untitled 2.qvb"}};
    // Points at the second page, the one with the awkward path.
    written.active = 1;
    // Hex digits only, unlike the "xyz" that the damaged-record cases refuse as a window.
    written.window = "01d9d0cb0003";
    std::string error;
    // A name of the underscore-joined form that the name cases below accept.
    ASSERT_TRUE(qv::write_session_state("1a2b_1700000000_42", written, error)) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(state / "quillvane/sessions/1a2b_1700000000_42"));
    const std::optional<qv::SessionState> read = qv::read_session_state("1a2b_1700000000_42", error);
    ASSERT_TRUE(read) << error;
    // Compares the whole state, so pages, the active index and the window must all survive.
    EXPECT_EQ(*read, written);
}

// The records name the user's pages: the folder is the user's only, each
// record too whatever the umask, and a link in a record's place is replaced,
// never written through.
TEST(SessionRecord, TheFolderAndTheRecordsAreTheUsersOnly)
{
    const qv_test::TempFolder state("qv-session-state");
    const auto home = qv_test::scoped_env("XDG_STATE_HOME", state.path());
    const std::string other = state.write("other.txt", "someone's file");
    // The folder is made with every permission bit set beforehand, so the write has to narrow it
    // to 0700 itself.
    std::filesystem::create_directories(qv::session_records_folder());
    std::filesystem::permissions(qv::session_records_folder(), std::filesystem::perms::all);
    // A link waits where the record goes, pointing at a file outside the folder.
    std::filesystem::create_symlink(other, qv::session_record_path("a_1"));
    // With no umask, nothing but the writer's own mode keeps the record at 0600.
    const mode_t mask = ::umask(0);
    std::string error;
    const bool written = qv::write_session_state("a_1", {}, error);
    ::umask(mask);
    ASSERT_TRUE(written) << error;
    struct stat st {};
    ASSERT_EQ(::stat(qv::session_records_folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // lstat, not stat, so the check sees a link left in place rather than the file it points to.
    ASSERT_EQ(::lstat(qv::session_record_path("a_1").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // The linked file is untouched: the write did not go through the link.
    EXPECT_EQ(qv_test::TempFolder::read(other), "someone's file");
}

TEST(SessionRecord, TheFolderFollowsTheXdgRules)
{
    {
        const auto state = qv_test::scoped_env("XDG_STATE_HOME", "/var/st");
        // An absolute XDG_STATE_HOME is used as given, with quillvane/sessions appended.
        EXPECT_EQ(qv::session_records_folder(), "/var/st/quillvane/sessions");
    }
    // A relative XDG_STATE_HOME is ignored, as the rules say.
    const auto state = qv_test::scoped_env("XDG_STATE_HOME", "st");
    {
        const auto home = qv_test::scoped_env("HOME", "/home/u");
        // Falls back to $HOME/.local/state.
        EXPECT_EQ(qv::session_records_folder(), "/home/u/.local/state/quillvane/sessions");
    }
    // Without a home no record is written anywhere else.
    const auto home = qv_test::scoped_env("HOME", "");
    // An empty path means the record has nowhere to go.
    EXPECT_EQ(qv::session_record_path("a_1"), "");
    std::string error;
    EXPECT_FALSE(qv::write_session_state("a_1", {}, error));
    // The reason names HOME.
    EXPECT_NE(error.find("HOME"), std::string::npos) << error;
}

struct NameCase {
    const char* name;
    bool allowed;
};

class SessionName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SessionName, NeverReachesOutsideTheFolder)
{
    EXPECT_EQ(qv::is_session_name(GetParam().name), GetParam().allowed) << GetParam().name;
    // A refused name also gets no path, so a name can never reach outside the folder.
    EXPECT_EQ(qv::session_record_path(GetParam().name).empty(), !GetParam().allowed);
}

// The first name has three underscore-joined parts, and a hyphen and inner dots pass. Empty, "..",
// a leading dot, a slash, a space and a newline are refused.
INSTANTIATE_TEST_SUITE_P(Names, SessionName,
                         ::testing::Values(NameCase{"10a1b2c3d4000170000000000001234_1700000000_123456", true},
                                           NameCase{"a-b.c", true}, NameCase{"", false}, NameCase{"..", false},
                                           NameCase{".hidden", false}, NameCase{"../../etc/passwd", false},
                                           NameCase{"a/b", false}, NameCase{"a b", false},
                                           NameCase{"a\nb", false}));

struct DamagedCase {
    const char* name;
    const char* text;
};

class DamagedRecord : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedRecord, IsRefusedWithItsReason)
{
    std::string error;
    // Parses text directly, without a file.
    EXPECT_FALSE(qv::read_session_state_text(GetParam().text, error));
    EXPECT_FALSE(error.empty());
}

// All but Empty and OtherFile start with the right header and break one later line. HugeIndex is
// too large for an index, and BadEscape uses an escape the reader does not know. PageOfNothing has
// neither a path nor a recovery copy.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedRecord,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"OtherFile", "[General]\nx=1\n"},
                      DamagedCase{"BadIndex", "quillvane session 1\nactive x\n"},
                      DamagedCase{"HugeIndex", "quillvane session 1\nactive 99999999999999999999\n"},
                      DamagedCase{"BadEscape", "quillvane session 1\npage /a\\q.qvb\t\n"},
                      DamagedCase{"PageOfNothing", "quillvane session 1\npage \t\n"},
                      DamagedCase{"BadGeometry", "quillvane session 1\nwindow xyz\n"}),
    [](const ::testing::TestParamInfo<DamagedCase>& p) { return std::string(p.param.name); });

TEST(SessionRecord, AnActivePageBeyondThePagesMeansNone)
{
    std::string error;
    const std::optional<qv::SessionState> read =
        qv::read_session_state_text("quillvane session 1\nactive 3\npage /a.qvb\t\n", error);
    ASSERT_TRUE(read) << error;
    // An index past the one page is read as no active page (-1), not refused.
    EXPECT_EQ(read->active, -1);
}

TEST(SessionRecord, AMissingRecordIsNamedInTheReason)
{
    const qv_test::TempFolder state("qv-session-state");
    const auto home = qv_test::scoped_env("XDG_STATE_HOME", state.path());
    std::string error;
    EXPECT_FALSE(qv::read_session_state("gone_1", error));
    // A missing file is refused, and the reason names the record.
    EXPECT_NE(error.find("gone_1"), std::string::npos) << error;
}

} // namespace
