// A full disk in the program as main() starts it (the system's refusals
// made by the safe save's fault hook):
// - Ctrl+S of a page onto a full disk leaves the page file as it was, keeps
//   the page modified, and names the system's reason in the interface's
//   language;
// - a recovery copy that cannot be written leaves the last copy whole, is
//   tried again kRetryTime later, and is written once there is room.

#include "recovery_fixture.h"
#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/recovery.h"
#include "shell/recovery_store.h"

#include "foundation/safe_file_save.h"

#include <QTest>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using shell_test::ShellProgram;
using Step = qv::safe_save_step;

class FullDisk : public ShellProgram {
protected:
    // Starts the program in the language with a copy of the sample page.
    void StartWithPage(const char* language = "EN")
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", language);
        m_page = CopyOfSample();
        m_before = qv_test::TempFolder::read(m_page);
        ASSERT_TRUE(Start({QString::fromStdString(m_page)}));
        ASSERT_NE(Frame().GetActiveDocument(), nullptr);
    }
    CQuillvaneDoc& Doc() { return *Frame().GetActiveDocument(); }
    CRecovery& Recovery() { return App().GetRecovery(); }

    // Deletes the page's label, else its note, by the Delete key, as the user does.
    void DeleteAnElement()
    {
        CUMLEntity* label = nullptr;
        for (const char* type : {"uml_label", "uml_note"})
            for (int i = 0; i < Page()->GetSize() && label == nullptr; ++i)
                if (auto* element = Page()->GetUMLEntity(i); element != nullptr && element->GetType() == type)
                    label = element;
        ASSERT_NE(label, nullptr);
        Page()->UnselectAll();
        Page()->SelectEntity(label);
        QTest::keyClick(Editor(), Qt::Key_Delete);
        ASSERT_TRUE(Page()->CDiagramEntityContainer::IsModified());
    }

    std::string Text()
    {
        std::string text;
        Page()->GetText(text, m_page);
        return text;
    }

    std::string m_page;
    std::string m_before;
};

struct SaveCase {
    const char* name;
    const char* language;
    Step step;
    int code;
    const char* reason;
};

class FullDiskSave : public FullDisk, public ::testing::TestWithParam<SaveCase> {};

TEST_P(FullDiskSave, TheSaveFailsWithTheReasonAndThePageStaysAsItWas)
{
    const SaveCase& c = GetParam();
    StartWithPage(c.language);
    DeleteAnElement();
    {
        const qv::scoped_safe_save_fault full(
            [&](Step step, const std::string& target) { return step == c.step && target == m_page ? c.code : 0; });
        Frame().GetAction(ID_FILE_SAVE)->trigger();
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(c.reason), std::string::npos) << messages.shown[0].text;
    EXPECT_NE(messages.shown[0].text.find(m_page), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);
    EXPECT_TRUE(Doc().IsModified());
    for (const auto& entry : fs::directory_iterator(SampleCopyFolder()))
        EXPECT_TRUE(entry.is_directory() || entry.path() == m_page) << "left behind: " << entry.path();
    // With room again the same Ctrl+S saves.
    Frame().GetAction(ID_FILE_SAVE)->trigger();
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(qv_test::TempFolder::read(m_page), Text());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullDiskSave,
    ::testing::Values(SaveCase{"NoFreeInode", "EN", Step::create_temporary, ENOSPC, "No space left on device"},
                      SaveCase{"NoFreeInodeInCzech", "CZ", Step::create_temporary, ENOSPC,
                               "Na za\u0159\u00edzen\u00ed nen\u00ed voln\u00e9 m\u00edsto"},
                      SaveCase{"NoRoomForTheBytes", "EN", Step::write, ENOSPC, "No space left on device"},
                      SaveCase{"OverTheQuotaInCzech", "CZ", Step::write, EDQUOT,
                               "P\u0159ekro\u010dena diskov\u00e1 kv\u00f3ta"}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct RetryCase {
    const char* name;
    Step step;
    int code;
    bool copyBefore; // a copy was written before the disk filled
};

class FullDiskRetry : public FullDisk, public ::testing::TestWithParam<RetryCase> {};

TEST_P(FullDiskRetry, TheCopyIsWrittenAgainOnceThereIsRoom)
{
    const RetryCase& c = GetParam();
    StartWithPage();
    std::string before;
    if (c.copyBefore) {
        DeleteAnElement();
        ASSERT_TRUE(Recovery().WriteAllNow());
        before = Text();
    }
    const std::string run = Recovery().RunFolder();
    ASSERT_FALSE(run.empty());
    std::optional<qv::scoped_safe_save_fault> full;
    full.emplace([&](Step step, const std::string& target) {
        return step == c.step && target.rfind(run + "/", 0) == 0 ? c.code : 0;
    });
    // The change comes while the disk is full, so whenever the timer fires
    // until there is room, it fails, and it is set to try again.
    shell_test::RecoveryTestClock clock(Recovery());
    DeleteAnElement();
    EXPECT_FALSE(Recovery().WriteAllNow());
    EXPECT_EQ(Recovery().WriteDueAt(), clock.Now() + CRecovery::kRetryTime);
    const std::string copy = Recovery().CopyOf(Doc());
    if (c.copyBefore) {
        const qv::LeftCopy left = qv::read_left_copy(copy);
        EXPECT_EQ(left.state, qv::LeftCopyState::whole) << "the last copy stays whole";
        EXPECT_EQ(left.page, before);
    } else {
        std::error_code ec;
        EXPECT_TRUE(copy.empty() || !fs::exists(fs::symlink_status(copy, ec))) << "no copy yet";
    }

    full.reset();
    clock.Advance(CRecovery::kRetryTime);
    EXPECT_EQ(Recovery().WriteDueAt(), std::nullopt);
    const qv::LeftCopy left = qv::read_left_copy(Recovery().CopyOf(Doc()));
    EXPECT_EQ(left.state, qv::LeftCopyState::whole);
    EXPECT_EQ(left.page, Text());
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullDiskRetry,
    ::testing::Values(RetryCase{"NoFreeInodeForTheFirstCopy", Step::create_temporary, ENOSPC, false},
                      RetryCase{"NoFreeInodeForALaterCopy", Step::create_temporary, ENOSPC, true},
                      RetryCase{"NoRoomForTheBytes", Step::write, ENOSPC, true},
                      RetryCase{"OverTheQuota", Step::write, EDQUOT, false},
                      RetryCase{"AFolderThatRefusesNewFilesIsNotWrittenInPlace", Step::create_temporary, EACCES,
                                true}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
