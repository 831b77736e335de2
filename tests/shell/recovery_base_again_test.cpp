// After a copy's write that failed (a full disk), the next write writes the
// copy's base again: the copy that then succeeds has the base its record
// promises, so after a kill the recovered page's Ctrl+S saves its own file,
// which nobody changed, without asking whether it changed on disk. The
// program as main() starts it; the disk's refusals are the safe save's fault.

#include "recovery_copy_files.h"
#include "recovery_fixture.h"

#include "shell/command_ids.h"
#include "shell/recovery.h"
#include "shell/recovery_store.h"

#include "foundation/safe_file_save.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using shell_test::CopyFile;

struct BaseCase {
    const char* name;
    bool copyBefore;               // a copy was written before the disk filled
    std::vector<CopyFile> refusals; // the file the full disk refuses, for one failed write each in turn
    bool filesRemovedForRoom;      // the user then removes the copy's files to make room
};

class RecoveryBaseAgain : public shell_test::RecoveryProgram, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(RecoveryBaseAgain, TheCopyAfterAFailedWriteHasItsBaseAndCtrlSDoesNotAsk)
{
    const BaseCase& c = GetParam();
    UseTestClock();
    if (c.copyBefore) {
        MoveFirstLabel();
        WriteCopy();
    }
    for (const CopyFile refused : c.refusals) {
        MoveFirstLabel();
        int met = 0;
        {
            const qv::scoped_safe_save_fault full([&](qv::safe_save_step step, const std::string& target) {
                // The copy's path is known once its first write begins.
                const std::string copy = Recovery().CopyOf(Doc());
                if (step != qv::safe_save_step::create_temporary || copy.empty() || target != shell_test::copy_file_path(refused, copy))
                    return 0;
                ++met;
                return ENOSPC;
            });
            EXPECT_FALSE(Recovery().WriteAllNow()) << "the write went past the refused file";
        }
        EXPECT_EQ(met, 1) << "the write never reached the refused file";
    }
    if (c.filesRemovedForRoom)
        qv::remove_recovery_copy(Recovery().CopyOf(Doc()));

    MoveFirstLabel();
    const std::string copy = WriteCopy();
    std::string text;
    Page()->GetText(text, m_page);
    {
        const qv::LeftCopy left = qv::read_left_copy(copy);
        EXPECT_EQ(left.state, qv::LeftCopyState::whole);
        EXPECT_TRUE(left.record.has_base);
        EXPECT_FALSE(left.base_lost) << "the record promises a base that is not there";
        EXPECT_TRUE(left.base == m_before) << "the base is what the page's file held";
    }

    DieKeepingCopiesAndStartAgain();
    CQuillvaneDoc* recovered = Recovery().OpenFromCopy(copy);
    ASSERT_NE(recovered, nullptr);
    ASSERT_EQ(recovered->GetPathName(), m_page);
    messages.answers = {qv::MessageAnswer::No};
    Frame().GetAction(ID_FILE_SAVE)->trigger();
    EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown.front().text);
    EXPECT_FALSE(recovered->IsModified());
    EXPECT_TRUE(qv_test::TempFolder::read(m_page) == text) << "the page's file holds the recovered page";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryBaseAgain,
    ::testing::Values(BaseCase{"TheFirstCopysBaseRefused", false, {CopyFile::base}, false},
                      BaseCase{"ALaterRecordRefusedThenTheBaseWrittenAgainRefused", true,
                               {CopyFile::record, CopyFile::base}, false},
                      BaseCase{"ALaterCopyRefusedThenTheBaseWrittenAgainRefused", true,
                               {CopyFile::copy, CopyFile::base}, false},
                      BaseCase{"ALaterRecordRefusedAndTheCopysFilesRemovedForRoom", true, {CopyFile::record}, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
