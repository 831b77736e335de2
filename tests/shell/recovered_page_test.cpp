// A page recovered from its copy in the program as main() starts it is the
// page as its file would open:
// - its PLC project is loaded and watched: its export equals the export of
//   the page saved and opened from its file, and a change of the project
//   brings the reload question;
// - an untitled page takes a title no other page has;
// - a window of the page with changes of its own stays beside it;
// - Recover with a damaged copy in the list recovers the sound ones;
// - a copy of a run that still lives is not opened by the session's restart.
// Also: the offer's Discard asks first (Cancel the default), and a click or
// a double click on an element that moves nothing is no change (no copy).

#include "recovery_fixture.h"

#include "shell/command_ids.h"
#include "shell/recovery_offer_dialog.h"
#include "shell/session_state_window.h"
#include "shell/shell_texts.h"

#include "foundation/lang_strings.h"
#include "plc/project_symbols.h"
#include "support/file_bytes.h"
#include "support/modal_answer.h"
#include "support/scoped_value.h"
#include "support/widget_events.h"
#include "webexport/qt/plc_summary_dlg.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv_test::ModalAnswer;

// The clock the page's file watch reads.
std::uint32_t g_watchNow = 1000;
std::uint32_t watch_tick()
{
    return g_watchNow;
}

class RecoveredPage : public shell_test::RecoveryProgram {
protected:
    // Ends this run keeping its copies and starts again; the offer at the
    // start is answered with the button.
    void DieAndStartAgain(CRecoveryOfferDlg::Answer answer, const QStringList& arguments = {})
    {
        DieKeepingCopies();
        StartAnswering(answer, arguments);
    }
    void DieKeepingCopies()
    {
        m_clock.reset();
        Recovery().KeepCopiesAtEnd();
        Stop();
    }
    void StartAnswering(CRecoveryOfferDlg::Answer answer, const QStringList& arguments = {})
    {
        ModalAnswer<CRecoveryOfferDlg> offer([&](CRecoveryOfferDlg& shown) {
            for (int i = 0; i < shown.List()->topLevelItemCount(); ++i)
                offered.push_back(shown.List()->topLevelItem(i)->text(0).toStdString());
            shown.Button(answer)->click();
        });
        ASSERT_TRUE(Start(arguments));
        ASSERT_TRUE(qv_test::wait_until([&] { return Recovery().LookedForLeftCopies(); }));
    }

    // The active page exported as the view's generate command writes it:
    // the page of the export.
    std::string Export(const std::string& folder)
    {
        Page()->SetExportDirectory(folder);
        Page()->SetShowExportDialog(0);
        Page()->SetQuietExport(1);
        Page()->SetConnectionMode(1);
        messages.answers = {qv::MessageAnswer::No}; // the link line has no element form: go on
        ModalAnswer<CSeznamExportuDlg> summary([](CSeznamExportuDlg& shown) { shown.reject(); });
        EXPECT_TRUE(View()->OnCommand(ID_GENERATE_PAGE));
        return qv_test::read_bytes(folder + "/index.html");
    }

    std::vector<std::string> offered;
};

TEST_F(RecoveredPage, IsThePageWithItsProjectAsItsFileOpens)
{
    MoveFirstLabel();
    WriteCopy();
    DieAndStartAgain(CRecoveryOfferDlg::Answer::Recover);
    ASSERT_EQ(offered, std::vector<std::string>{"page.qvb"});
    CQuillvaneDoc* recovered = Frame().GetActiveDocument();
    ASSERT_NE(recovered, nullptr);
    ASSERT_EQ(recovered->GetPathName(), m_page);
    const std::string pumps = Files() / "plant/devices/pumps.dnl";
    EXPECT_TRUE(recovered->GetProjectSymbols()->IsLoaded());
    const std::vector<std::string> watched = recovered->GetWatchedFiles();
    EXPECT_NE(std::find(watched.begin(), watched.end(), pumps), watched.end());
    const std::string fromCopy = Export(Files() / "from-copy");

    // The project changes: the reload question comes.
    {
        const qv_test::ScopedValue<std::uint32_t> now{g_watchNow};
        const qv_test::ScopedValue<bool> settling{CMainFrame::s_fileSettling, false};
        recovered->SetTickSource(watch_tick);
        const struct TickSource {
            CQuillvaneDoc* document;
            ~TickSource() { document->SetTickSource(nullptr); }
        } tickSource{recovered};
        ASSERT_TRUE(KeysToTheMainWindow());
        const struct timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
        ASSERT_EQ(::utimes(pumps.c_str(), later), 0);
        messages.shown.clear();
        messages.answers = {qv::MessageAnswer::No};
        const auto asked = [this] {
            return std::count_if(messages.shown.begin(), messages.shown.end(), [](const qv::ShownMessage& shown) {
                return shown.text.rfind(lang_text(CMainFrame::kReloadQuestion), 0) == 0;
            });
        };
        for (int tick = 0; tick < 10 && asked() == 0; ++tick) {
            g_watchNow += CDirChangeWatchesVar::quiet_ms + 50;
            Frame().FileWatchTimerProc();
        }
        EXPECT_EQ(asked(), 1);
    }

    // The same page saved and opened from its file exports the same.
    Frame().GetAction(ID_FILE_SAVE)->trigger();
    ASSERT_FALSE(recovered->IsModified());
    ASSERT_TRUE(CloseActivePage());
    ASSERT_NE(App().OpenDocumentFile(m_page), nullptr);
    EXPECT_EQ(Export(Files() / "from-file"), fromCopy);
}

// Whether File > New comes before the untitled page's copy is recovered.
struct TitleCase {
    const char* name;
    bool newFirst;
};

class RecoveredTitle : public RecoveredPage, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(RecoveredTitle, AnUntitledPageTakesATitleNoOtherPageHas)
{
    CQuillvaneDoc* untitled = App().OnFileNew();
    untitled->GetPage()->SetPageColor(0x102030);
    const std::string copy = WriteCopy();
    DieAndStartAgain(CRecoveryOfferDlg::Answer::Later);
    if (GetParam().newFirst)
        App().OnFileNew();
    ASSERT_NE(Recovery().OpenFromCopy(copy), nullptr);
    if (!GetParam().newFirst)
        App().OnFileNew();
    std::set<std::string> titles;
    for (CChildFrame* child : Frame().GetChildren())
        EXPECT_TRUE(titles.insert(child->GetDocument()->GetTitle()).second) << child->GetDocument()->GetTitle();
}

INSTANTIATE_TEST_SUITE_P(Orders, RecoveredTitle,
                         ::testing::Values(TitleCase{"NewAfter", false}, TitleCase{"NewBefore", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(RecoveredPage, AWindowOfThePageWithChangesOfItsOwnStays)
{
    MoveFirstLabel();
    const std::string copy = WriteCopy();
    DieAndStartAgain(CRecoveryOfferDlg::Answer::Later, {QString::fromStdString(m_page)});
    CQuillvaneDoc* own = &Doc();
    own->GetPage()->SetPageColor(0x102030);

    CQuillvaneDoc* recovered = Recovery().OpenFromCopy(copy);
    ASSERT_NE(recovered, nullptr);
    ASSERT_EQ(Frame().GetChildren().size(), 2u);
    EXPECT_NE(recovered, own);
    EXPECT_TRUE(own->IsModified());
    EXPECT_EQ(own->GetPage()->GetPageColor(), 0x102030u);
    EXPECT_EQ(recovered->GetPathName(), m_page);
}

TEST_F(RecoveredPage, RecoverWithADamagedCopyInTheListRecoversTheSoundOnes)
{
    MoveFirstLabel();
    WriteCopy();
    std::string sound;
    Page()->GetText(sound, m_page);
    DieKeepingCopies();
    // A run that ended before, with a copy that holds no page.
    const std::string run = StateFolder() + "/quillvane/recovery/run-1-1";
    fs::create_directories(run);
    qv::RecoveryRecord record;
    record.page = Files() / "pages/other.qvb";
    record.relative_to = record.page;
    record.written = 1;
    qv_test::write_bytes(run + "/1.qvb", "no page here\n");
    qv_test::write_bytes(run + "/1.record", qv::format_recovery_record(record));

    StartAnswering(CRecoveryOfferDlg::Answer::Recover);
    ASSERT_EQ(offered.size(), 2u);
    ASSERT_EQ(Frame().GetChildren().size(), 1u);
    EXPECT_EQ(Doc().GetPathName(), m_page);
    EXPECT_TRUE(Doc().IsModified());
    std::string text;
    Page()->GetText(text, m_page);
    EXPECT_EQ(text, sound);
    // The damaged one is named in one message, with where it stays.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("other.qvb was not opened: the copy holds no page. Its copy stays in " + run),
              std::string::npos)
        << messages.shown[0].text;
}

TEST_F(RecoveredPage, ACopyOfARunThatLivesIsNotOpenedByTheSessionsRestart)
{
    MoveFirstLabel();
    const std::string copy = WriteCopy();
    const std::string run = Recovery().RunFolder();
    DieKeepingCopies();
    // The run lives on in another program: it holds the run's lock.
    const int lock = ::open((run + "/lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    struct Closing {
        int fd;
        ~Closing() { ::close(fd); }
    } closing{lock};
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(qv_test::wait_until([&] { return Recovery().LookedForLeftCopies(); }));

    qv::SessionState state;
    state.pages = {{m_page, copy}};
    state.active = 0;
    messages.shown.clear();
    qv::restore_session_state(App(), state);
    // The page opens from its file, and the copy stays its run's.
    ASSERT_EQ(Frame().GetChildren().size(), 1u);
    EXPECT_EQ(Doc().GetPathName(), m_page);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(Recovery().CopyOf(Doc()), "");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(shell_text("recovery_copy_in_use")), std::string::npos)
        << messages.shown[0].text;
}

// A key on the question of Discard, and whether the copies go.
struct DiscardCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool deleted;
};

class RecoveryDiscard : public RecoveredPage, public ::testing::WithParamInterface<DiscardCase> {};

TEST_P(RecoveryDiscard, DiscardAsksFirstWithCancelTheDefault)
{
    MoveFirstLabel();
    ASSERT_NE(App().OpenDocumentFile(CopyOfSample("second.qvb")), nullptr);
    MoveFirstLabel();
    ASSERT_TRUE(Recovery().WriteAllNow());
    DieKeepingCopies();

    std::string question;
    std::string defaultButton;
    int asked = 0;
    ModalAnswer<CRecoveryOfferDlg> offer([&](CRecoveryOfferDlg& shown) {
        ModalAnswer<QMessageBox> ask([&](QMessageBox& box) {
            question = box.text().toStdString();
            defaultButton = box.defaultButton()->objectName().toStdString();
            box.activateWindow();
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &box; }));
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused != nullptr ? focused : &box, GetParam().key, GetParam().modifiers);
        });
        shown.Button(CRecoveryOfferDlg::Answer::Discard)->click();
        asked = ask.Seen();
        // The offer stays after Cancel: Later keeps the copies.
        if (shown.isVisible())
            shown.Button(CRecoveryOfferDlg::Answer::Later)->click();
    });
    ASSERT_TRUE(Start());
    ASSERT_TRUE(qv_test::wait_until([&] { return Recovery().LookedForLeftCopies(); }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(question, "Delete the recovery copies of 2 pages? Their changes cannot be brought back.");
    EXPECT_EQ(defaultButton, "cancel");

    Stop();
    qv::LeftRuns next;
    next.find(qv::recovery_folder());
    EXPECT_EQ(next.copies().size(), GetParam().deleted ? 0u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Keys, RecoveryDiscard,
                         ::testing::Values(DiscardCase{"EnterCancels", Qt::Key_Return, Qt::NoModifier, false},
                                           DiscardCase{"EscapeCancels", Qt::Key_Escape, Qt::NoModifier, false},
                                           DiscardCase{"AltDDeletes", Qt::Key_D, Qt::AltModifier, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A gesture of the mouse on an element, and whether it changes the page.
enum class Gesture { Click, DoubleClick, Drag };

struct GestureCase {
    const char* name;
    Gesture gesture;
    bool changes;
};

class RecoveryGesture : public RecoveredPage, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(RecoveryGesture, OnlyAChangeTheUserCouldSaveGetsACopy)
{
    CUMLEntity* label = FirstLabel();
    ASSERT_NE(label, nullptr);
    const qv::Rect place = label->GetRect();
    const QPoint middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    const std::uint64_t changes = Page()->GetChangeCount();
    const int undo = Page()->IsUndoPossible();
    switch (GetParam().gesture) {
    case Gesture::Click:
        qv_test::mouse_click(Editor()->viewport(), middle);
        break;
    case Gesture::DoubleClick:
        qv_test::mouse_double_click(Editor()->viewport(), middle);
        ASSERT_NE(CDiagramPropertyDlg::GetShownDialog(), nullptr);
        CDiagramPropertyDlg::GetShownDialog()->OnCancel();
        break;
    case Gesture::Drag:
        qv_test::mouse_drag(Editor()->viewport(), middle, middle + QPoint(40, 0));
        break;
    }
    EXPECT_EQ(Page()->CDiagramEntityContainer::IsModified(), GetParam().changes);
    EXPECT_EQ(Page()->GetChangeCount() != changes, GetParam().changes);
    EXPECT_EQ(Page()->IsUndoPossible() != undo, GetParam().changes);
    ASSERT_TRUE(Recovery().WriteAllNow());
    EXPECT_EQ(Recovery().CopyOf(Doc()).empty(), !GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Gestures, RecoveryGesture,
                         ::testing::Values(GestureCase{"Click", Gesture::Click, false},
                                           GestureCase{"DoubleClick", Gesture::DoubleClick, false},
                                           GestureCase{"Drag", Gesture::Drag, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
