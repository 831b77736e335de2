// When the recovery copies are written, on the recovery's test clock, in the
// program as main() starts it:
// - whatever the changes' rhythm, no change waits for its copy more than the
//   quiet time after the last change, nor more than the longest wait after
//   the first change no copy holds (a steady stream of changes included);
// - a page already changed when the recovery starts to follow it gets its copy;
// - while copies cannot be written, the status bar says why and where,
//   without taking the keys, and the notice goes once a copy is written.

#include "recovery_fixture.h"

#include "shell/command_ids.h"
#include "shell/copy_notice.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QLabel>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

using RecoveryTiming = shell_test::RecoveryProgram;

// The changes of a case, in ms from its start.
struct RhythmCase {
    const char* name;
    std::vector<int> changes;
};

std::vector<int> every(int from, int step, int to)
{
    std::vector<int> times;
    for (int t = from; t <= to; t += step)
        times.push_back(t);
    return times;
}

std::vector<int> joined(std::vector<int> first, const std::vector<int>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class RecoveryRhythm : public RecoveryTiming, public ::testing::WithParamInterface<RhythmCase> {};

TEST_P(RecoveryRhythm, NoChangeWaitsLongerThanPromised)
{
    constexpr int kStep = 50;
    UseTestClock();
    const std::vector<int>& changes = GetParam().changes;
    auto next = changes.begin();
    // The changes no copy holds yet: when the first and the last came.
    std::optional<int> first;
    int last = 0;
    std::uint64_t copies = Recovery().CopiesWritten();
    for (int t = 0; t <= changes.back() + 2 * CRecovery::kLongestWait.count(); t += kStep) {
        if (next != changes.end() && *next == t) {
            MoveFirstLabel();
            if (!first)
                first = t;
            last = t;
            ++next;
        }
        m_clock->Advance(milliseconds(kStep));
        const int now = t + kStep;
        if (Recovery().CopiesWritten() != copies) {
            copies = Recovery().CopiesWritten();
            first.reset();
            continue;
        }
        if (!first)
            continue;
        ASSERT_LT(now - last, CRecovery::kQuietTime.count()) << "no copy " << now << " ms in";
        ASSERT_LT(now - *first, CRecovery::kLongestWait.count()) << "no copy " << now << " ms in";
    }
    // The last copy holds the page as it is.
    std::string text;
    Page()->GetText(text, m_page);
    EXPECT_EQ(qv_test::TempFolder::read(Recovery().CopyOf(Doc())), text);
}

INSTANTIATE_TEST_SUITE_P(
    Rhythms, RecoveryRhythm,
    ::testing::Values(RhythmCase{"OneChange", {0}},
                      RhythmCase{"EveryHalfSecondForTenSeconds", every(0, 500, 10000)},
                      RhythmCase{"EachJustBeforeTheQuietTimeEnds", every(0, 1950, 9750)},
                      RhythmCase{"TwoBurstsWithAPause", joined(every(0, 300, 1500), every(6000, 300, 7500))}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(RecoveryTiming, APageChangedBeforeTheRecoveryFollowsItGetsItsCopy)
{
    UseTestClock();
    CQuillvaneDoc document(&App().GetPasteList());
    ASSERT_TRUE(document.OnOpenDocument(m_page));
    CUMLEntity* element = document.GetPage()->GetUMLEntity(0);
    ASSERT_NE(element, nullptr);
    element->SetRect(element->GetLeft() + 10, element->GetTop(), element->GetRight() + 10, element->GetBottom());
    document.GetPage()->SetModified(true);

    QObject lifetime;
    Recovery().Watch(document, lifetime);
    m_clock->Advance(CRecovery::kQuietTime);
    const std::string copy = Recovery().CopyOf(document);
    ASSERT_FALSE(copy.empty());
    std::string text;
    document.GetPage()->GetText(text, m_page);
    EXPECT_EQ(qv_test::TempFolder::read(copy), text);
}

// What keeps the copies from being written.
enum class Block { RunFolderGone, NoStateFolder };

struct NoticeCase {
    const char* name;
    Block block;
    const char* reason; // in the notice
};

class RecoveryNotice : public RecoveryTiming, public ::testing::WithParamInterface<NoticeCase> {
protected:
    std::string Notice() { return Frame().GetCopyNotice()->Text(); }
    bool NoticeShown() { return Frame().GetCopyNotice()->isVisibleTo(&Frame()); }
};

TEST_P(RecoveryNotice, TheStatusBarSaysWhyCopiesAreNotWrittenUntilOneIs)
{
    std::string folder;
    if (GetParam().block == Block::NoStateFolder) {
        // The program starts without a folder for its copies.
        Stop();
        fs::remove_all(StateFolder() + "/quillvane");
        qv_test::write_bytes(StateFolder() + "/quillvane", "in the way");
        ASSERT_TRUE(Start({QString::fromStdString(m_page)}));
        ASSERT_EQ(Recovery().RunFolder(), "");
        folder = qv::recovery_folder();
    } else {
        folder = Recovery().RunFolder();
        fs::remove_all(folder);
    }
    UseTestClock();
    ASSERT_TRUE(KeysToTheMainWindow());
    EXPECT_FALSE(NoticeShown());
    MoveFirstLabel();
    QWidget* focused = QApplication::focusWidget();
    m_clock->Advance(CRecovery::kQuietTime);

    ASSERT_TRUE(NoticeShown());
    // Why, in the status bar; where, in its tip.
    EXPECT_EQ(Notice(), std::string("Recovery copies cannot be written: ") + GetParam().reason);
    const std::string tip = Frame().GetCopyNotice()->toolTip().toStdString();
    EXPECT_NE(tip.find(folder), std::string::npos) << tip;
    EXPECT_NE(tip.find(GetParam().reason), std::string::npos) << tip;
    EXPECT_EQ(Frame().GetCopyNotice()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_EQ(Frame().GetCopyNotice()->accessibleName().toStdString(), Notice());
    // The session's end writes them as the timer does: the notice stays.
    EXPECT_FALSE(Recovery().WriteAllNow());
    EXPECT_TRUE(NoticeShown());

    // Room again: the next try writes the copy (in a run folder made now,
    // where the start could not make one) and the notice goes.
    if (GetParam().block == Block::RunFolderGone)
        fs::create_directory(folder);
    else
        fs::remove(StateFolder() + "/quillvane");
    m_clock->Advance(CRecovery::kRetryTime);
    const std::string copy = Recovery().CopyOf(Doc());
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.rfind(folder, 0), 0u) << copy;
    // Whole again: the base went with the folder, or was never written.
    EXPECT_TRUE(fs::exists(qv::recovery_base_path(copy)));
    EXPECT_FALSE(NoticeShown());

    // Nothing left to keep: the copy and the notice go.
    Frame().GetAction(ID_FILE_SAVE)->trigger();
    EXPECT_TRUE(Recovery().WriteAllNow());
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(NoticeShown());
}

INSTANTIATE_TEST_SUITE_P(Blocks, RecoveryNotice,
                         ::testing::Values(NoticeCase{"RunFolderGone", Block::RunFolderGone, "No such file or directory"},
                                           NoticeCase{"NoStateFolder", Block::NoStateFolder, "Not a directory"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace

namespace {

// The notice at a width of the main window: what it shows fits the status
// bar, the whole text or its start with "…".
class RecoveryNoticeWidth : public RecoveryTiming, public ::testing::WithParamInterface<int> {};

TEST_P(RecoveryNoticeWidth, TheNoticeKeepsToWhatFits)
{
    const std::string folder = Recovery().RunFolder();
    fs::remove_all(folder);
    UseTestClock();
    MoveFirstLabel();
    m_clock->Advance(CRecovery::kQuietTime);
    const CCopyNotice& notice = *Frame().GetCopyNotice();
    ASSERT_TRUE(notice.isVisibleTo(&Frame()));
    Frame().showNormal();
    Frame().resize(GetParam(), 600);
    const QLabel* text = nullptr;
    for (QLabel* label : notice.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            text = label;
    ASSERT_NE(text, nullptr);
    const auto fits = [&] {
        return text->width() > 0 &&
               text->fontMetrics().horizontalAdvance(text->text()) <= text->contentsRect().width();
    };
    EXPECT_TRUE(qv_test::wait_until(fits)) << notice.ShownText() << " in " << text->contentsRect().width() << " px";
    const QString whole = QString::fromStdString(notice.Text());
    const QString shown = text->text();
    EXPECT_TRUE(shown == whole || (shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1))))
        << shown.toStdString();
    EXPECT_EQ(notice.Text(), "Recovery copies cannot be written: No such file or directory");
    EXPECT_NE(notice.toolTip().toStdString().find(folder), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Widths, RecoveryNoticeWidth, ::testing::Values(1040, 800, 480),
                         [](const auto& tested) { return std::to_string(tested.param); });

// A start that cannot make its run's folder tries again at each copy due;
// the trace says why once while the reason stays the same, also where the
// folder's name changes at each try (a state folder whose path leaves no
// room for a run's folder name: the system refuses each new name).
struct TraceCase {
    const char* name;
    bool longPath;
};

class RecoveryStartTrace : public RecoveryTiming, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(RecoveryStartTrace, WhyCopiesCannotBeWrittenIsTracedOncePerReason)
{
    Stop();
    std::string state = StateFolder();
    if (GetParam().longPath) {
        // Room for the recovery folder, none for a run's folder in it.
        const std::string tail = "/quillvane/recovery";
        while (state.size() + tail.size() + 200 < 4070)
            state += "/" + std::string(200, 'd');
        state += "/" + std::string(4070 - state.size() - tail.size(), 'e');
        fs::create_directories(state + tail);
    } else {
        fs::remove_all(state + "/quillvane");
        qv_test::write_bytes(state + "/quillvane", "in the way");
    }
    const auto home = qv_test::scoped_env("XDG_STATE_HOME", state);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Start({QString::fromStdString(m_page)}));
    ASSERT_EQ(Recovery().RunFolder(), "");
    UseTestClock();
    MoveFirstLabel();
    m_clock->Advance(CRecovery::kQuietTime + 3 * CRecovery::kRetryTime);
    const std::string output = testing::internal::GetCapturedStderr();
    int said = 0;
    for (std::size_t at = output.find("no recovery copies: "); at != std::string::npos;
         at = output.find("no recovery copies: ", at + 1))
        ++said;
    EXPECT_EQ(said, 1) << output;
    EXPECT_TRUE(Frame().GetCopyNotice()->isVisibleTo(&Frame()));
    m_clock.reset();
    Stop();
}

INSTANTIATE_TEST_SUITE_P(Blocks, RecoveryStartTrace,
                         ::testing::Values(TraceCase{"NoStateFolder", false}, TraceCase{"NoRoomForARunsName", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
