// A recovered copy belongs to the run that recovered it from the moment it
// opens, in the program as main() starts it, also when the start could not
// make the run's folder (its state folder blocked by a file in the way, a
// real refusal of the file system): once the run has its folder the copy
// moves into it, or goes as soon as the page has a copy of its own there;
// the page's save, its close and the program's normal end leave no copy of
// it, where it was nor anywhere else; only an end that keeps the copies
// keeps it.

#include "recovery_fixture.h"

#include "shell/command_ids.h"
#include "shell/copy_notice.h"
#include "shell/recovery.h"
#include "shell/recovery_store.h"

#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What comes after the page was recovered while its run had no folder.
enum class Then { RoomAgain, RoomAgainAndAChange, SavedWhileFull, ClosedWhileFull, EndedWhileFull, KeptAtEnd };

struct TakeOverCase {
    const char* name;
    Then then;
    bool keptWhereItWas; // the recovered copy is still offered after the end
};

class RecoveryTakeOver : public shell_test::RecoveryProgram, public ::testing::WithParamInterface<TakeOverCase> {
protected:
    // The .qvb files below the folder, whatever run they lie in.
    static std::vector<std::string> CopiesBelow(const std::string& folder)
    {
        std::vector<std::string> copies;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->path().extension() == ".qvb")
                copies.push_back(it->path().string());
        return copies;
    }
    std::size_t Offered(const std::string& recovery)
    {
        qv::LeftRuns left;
        left.find(recovery);
        return left.copies().size();
    }
};

TEST_P(RecoveryTakeOver, TheCopyIsTheRunsFromItsOpening)
{
    const TakeOverCase& c = GetParam();
    MoveFirstLabel();
    const std::string written = WriteCopy();
    const std::string bytes = qv_test::TempFolder::read(written);
    m_clock.reset();
    Recovery().KeepCopiesAtEnd();
    Stop();
    // The copy stays where the session's record names it; this start's
    // state folder cannot hold a run's folder.
    const std::string kept = Files() / "kept-state";
    fs::create_directories(kept);
    fs::rename(StateFolder() + "/quillvane", kept + "/quillvane");
    const std::string copy = kept + "/quillvane/recovery/" + fs::relative(written, StateFolder() + "/quillvane/recovery").string();
    const std::string keptRecovery = kept + "/quillvane/recovery";
    qv_test::write_bytes(StateFolder() + "/quillvane", "in the way");
    ASSERT_TRUE(Start({QString::fromStdString(m_page)}));
    ASSERT_EQ(Recovery().RunFolder(), "");
    UseTestClock();

    CQuillvaneDoc* recovered = Recovery().OpenFromCopy(copy);
    ASSERT_NE(recovered, nullptr);
    ASSERT_EQ(Frame().GetChildren().size(), 1u);
    EXPECT_EQ(recovered->GetPathName(), m_page);
    EXPECT_TRUE(recovered->IsModified());
    EXPECT_TRUE(fs::exists(copy)) << "no folder to move it to yet";
    EXPECT_TRUE(Frame().GetCopyNotice()->isVisibleTo(&Frame()));

    switch (c.then) {
    case Then::RoomAgain:
    case Then::RoomAgainAndAChange: {
        fs::remove(StateFolder() + "/quillvane");
        if (c.then == Then::RoomAgainAndAChange)
            MoveFirstLabel();
        m_clock->Advance(CRecovery::kRetryTime);
        ASSERT_NE(Recovery().RunFolder(), "");
        const std::string own = Recovery().CopyOf(Doc());
        EXPECT_EQ(qv::recovery_run_of(own), Recovery().RunFolder());
        EXPECT_FALSE(fs::exists(copy)) << "moved into the run's folder, or gone for the page's own copy";
        EXPECT_FALSE(fs::exists(qv::recovery_record_path(copy)));
        if (c.then == Then::RoomAgain) {
            EXPECT_EQ(qv_test::TempFolder::read(own), bytes);
        }
        const qv::LeftCopy left = qv::read_left_copy(own);
        EXPECT_EQ(left.state, qv::LeftCopyState::whole);
        EXPECT_EQ(left.record.page, m_page);
        EXPECT_FALSE(Frame().GetCopyNotice()->isVisibleTo(&Frame()));
        Frame().GetAction(ID_FILE_SAVE)->trigger();
        EXPECT_EQ(Recovery().CopyOf(Doc()), "");
        EXPECT_FALSE(fs::exists(own));
        break;
    }
    case Then::SavedWhileFull:
        Frame().GetAction(ID_FILE_SAVE)->trigger();
        ASSERT_FALSE(recovered->IsModified());
        EXPECT_FALSE(fs::exists(copy)) << "the saved page needs no copy";
        break;
    case Then::ClosedWhileFull:
        messages.answers = {qv::MessageAnswer::No};
        ASSERT_TRUE(CloseActivePage());
        EXPECT_FALSE(fs::exists(copy)) << "the page closed without its changes";
        break;
    case Then::EndedWhileFull:
        messages.answers = {qv::MessageAnswer::No};
        Frame().close();
        App().ExitInstance();
        break;
    case Then::KeptAtEnd:
        Recovery().KeepCopiesAtEnd();
        break;
    }
    m_clock.reset();
    Stop();
    EXPECT_EQ(fs::exists(copy), c.keptWhereItWas);
    EXPECT_EQ(Offered(keptRecovery), c.keptWhereItWas ? 1u : 0u);
    EXPECT_EQ(CopiesBelow(kept).size(), c.keptWhereItWas ? 1u : 0u);
    std::error_code ec;
    if (fs::is_regular_file(StateFolder() + "/quillvane"))
        fs::remove(StateFolder() + "/quillvane", ec);
    EXPECT_EQ(Offered(StateFolder() + "/quillvane/recovery"), 0u);
    EXPECT_TRUE(CopiesBelow(StateFolder()).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RecoveryTakeOver,
                         ::testing::Values(TakeOverCase{"RoomAgain", Then::RoomAgain, false},
                                           TakeOverCase{"RoomAgainAndAChange", Then::RoomAgainAndAChange, false},
                                           TakeOverCase{"SavedWhileFull", Then::SavedWhileFull, false},
                                           TakeOverCase{"ClosedWhileFull", Then::ClosedWhileFull, false},
                                           TakeOverCase{"EndedWhileFull", Then::EndedWhileFull, false},
                                           TakeOverCase{"KeptAtEnd", Then::KeptAtEnd, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
