// The recovery copies in the program as main() starts it (each run here ends
// by the fixture, so a "dead run" is one whose program object went while its
// copies were kept):
// - a changed page gets its copy in the state folder within seconds, as the
//   page file a save would write, and the page's own file stays untouched;
// - the copy goes when the page is saved, when its window closes after No or
//   after Yes, and at the normal end; an end that keeps copies keeps it;
// - a page opened from a copy is modified, under its own path, refers to its
//   pictures and project by the same paths, and Ctrl+S writes it to its own
//   file, asking first when that file changed on disk since the copy;
// - the offer at the start by keys: Enter recovers, Alt+D discards (once
//   confirmed), Escape keeps the copies for the next start; each row names
//   the page first, then why a copy is damaged, then the folder; Recover
//   opens what may open and one message says what did not open as its page;
//   Discard removes every kind of copy; a copy not vouched for as whole opens
//   only as a new untitled page (a whole copy of a new page opens as that
//   page, quietly), and a lost base makes Ctrl+S ask.

#include "recovery_fixture.h"

#include "shell/command_ids.h"
#include "shell/html_message_box.h"
#include "shell/recovery.h"
#include "shell/recovery_offer_dialog.h"
#include "shell/recovery_store.h"
#include "shell/session_state_window.h"

#include "foundation/lang_strings.h"
#include "foundation/widgets/dialog_owner.h"
#include "foundation/widgets/qt_dialog_messages.h"
#include "shell/shell_texts.h"
#include "support/file_bytes.h"
#include "support/message_shown_whole.h"
#include "support/modal_answer.h"
#include "support/painted_texts.h"
#include "support/scoped_env.h"

#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class RecoveryCopies : public shell_test::RecoveryProgram {
protected:
    // The start's own offer, which comes once its splash has closed, has
    // looked (finding nothing) before a case offers the copies itself.
    void SetUp() override
    {
        RecoveryProgram::SetUp();
        ASSERT_NO_FATAL_FAILURE(LetTheStartsOfferLook());
    }
    void DieKeepingCopiesAndStartAgain(const QStringList& arguments = {})
    {
        ASSERT_NO_FATAL_FAILURE(RecoveryProgram::DieKeepingCopiesAndStartAgain(arguments));
        ASSERT_NO_FATAL_FAILURE(LetTheStartsOfferLook());
    }
    // The copies left are held meanwhile, as by another start's offer.
    void LetTheStartsOfferLook()
    {
        qv::LeftRuns held;
        held.find(qv::recovery_folder());
        ASSERT_TRUE(CloseSplash());
        ASSERT_TRUE(qv_test::wait_until([&] { return Recovery().LookedForLeftCopies(); }));
    }

    // A key pressed on the offer once it is the active window (access keys
    // work in the active window only), at its focused control.
    static void PressOn(CRecoveryOfferDlg& offer, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        offer.activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &offer; }));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &offer, key, modifiers);
    }
    // Discard's question answered Delete.
    static void ConfirmDiscard(QMessageBox& question)
    {
        question.findChild<QPushButton*>(QStringLiteral("delete"))->click();
    }

    // The page's first label (or element of the type), deleted by the Delete
    // key as the user deletes it.
    void DeleteFirstLabel(const std::string& type = "uml_label")
    {
        CUMLEntity* label = FirstLabel(type);
        ASSERT_NE(label, nullptr);
        Page()->SelectEntity(label);
        QTest::keyClick(Editor(), Qt::Key_Delete);
        ASSERT_TRUE(Page()->CDiagramEntityContainer::IsModified());
    }

    static int Labels(CUMLEntityContainer& page)
    {
        int labels = 0;
        for (int i = 0; i < page.GetSize(); ++i)
            if (auto* element = page.GetUMLEntity(i); element != nullptr && element->GetType() == "uml_label")
                ++labels;
        return labels;
    }

    // A copy left in a run folder as a run writes it, its record vouching
    // for the page's bytes; its path.
    static std::string WriteLeftCopy(const std::string& run, const std::string& name, const std::string& page,
                                     const std::string& bytes)
    {
        qv::RecoveryRecord record;
        record.page = page;
        record.title = fs::path(page).filename().string();
        record.relative_to = page;
        record.written = 1765000000;
        record.copy = qv::RecoveryFingerprint::of(bytes);
        qv_test::write_bytes(run + "/" + name + ".record", qv::format_recovery_record(record));
        return qv_test::write_bytes(run + "/" + name + ".qvb", bytes);
    }

    // The main window, shown on the screen of that name (see qv_test_screens),
    // at 600 x 400, or over the screen's whole free area.
    void ShowFrameOn(const char* name, bool whole = false)
    {
        QScreen* screen = nullptr;
        for (QScreen* each : QGuiApplication::screens())
            if (each->name() == QLatin1String(name))
                screen = each;
        ASSERT_NE(screen, nullptr) << "run through ctest, which gives this test the screen " << name;
        Frame().showNormal();
        Frame().setScreen(screen);
        const QRect free = screen->availableGeometry();
        Frame().setGeometry(whole ? free.adjusted(8, 32, -8, -8) : QRect(free.topLeft() + QPoint(40, 40), QSize(600, 400)));
        ASSERT_TRUE(qv_test::wait_until([&] { return Frame().screen() == screen; }));
        QApplication::processEvents();
    }

    // The program's language from its next start on.
    static void UseLanguage(const char* language)
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", language);
    }

    // Waits for the written copy of the active page, as the timer writes it.
    std::string WaitForCopy()
    {
        std::string copy;
        EXPECT_TRUE(qv_test::wait_until([&] {
            copy = Recovery().CopyOf(Doc());
            return !copy.empty() && fs::exists(copy) && fs::exists(qv::recovery_record_path(copy));
        }));
        return copy;
    }
};

TEST_F(RecoveryCopies, AChangedPageGetsACopyInTheStateFolderAsItsSaveWouldWriteIt)
{
    DeleteFirstLabel();
    const std::string copy = WaitForCopy();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.rfind(StateFolder() + "/quillvane/recovery/run-", 0), 0u) << copy;
    std::string saved;
    Page()->GetText(saved, m_page);
    EXPECT_EQ(qv_test::TempFolder::read(copy), saved);
    qv::RecoveryRecord record;
    std::string error;
    ASSERT_TRUE(qv::parse_recovery_record(qv_test::TempFolder::read(qv::recovery_record_path(copy)), record, error))
        << error;
    EXPECT_EQ(record.page, m_page);
    // What the page's file held when the page read it.
    EXPECT_EQ(qv_test::TempFolder::read(qv::recovery_base_path(copy)), m_before);
    // Nothing beside the page, and its own file untouched.
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);
    EXPECT_EQ(fs::path(m_page).parent_path(), fs::path(SampleCopyFolder()));
    for (const auto& entry : fs::directory_iterator(SampleCopyFolder()))
        EXPECT_TRUE(entry.is_directory() || entry.path() == m_page) << entry.path();
}

// How the page's window or the program ends, and whether the copy stays.
enum class End { Save, CloseNo, CloseYes, ExitNo, KeptAtEnd };

struct EndCase {
    const char* name;
    End end;
    bool copyStays;
};

class RecoveryCopyEnds : public RecoveryCopies, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RecoveryCopyEnds, TheCopyGoesUnlessTheEndKeepsIt)
{
    DeleteFirstLabel();
    const std::string copy = WaitForCopy();
    ASSERT_FALSE(copy.empty());
    const std::string run = Recovery().RunFolder();
    switch (GetParam().end) {
    case End::Save:
        Frame().GetAction(ID_FILE_SAVE)->trigger();
        EXPECT_EQ(Recovery().CopyOf(Doc()), "");
        break;
    case End::CloseNo:
    case End::CloseYes:
        messages.answers = {GetParam().end == End::CloseNo ? qv::MessageAnswer::No : qv::MessageAnswer::Yes};
        ASSERT_TRUE(CloseActivePage());
        break;
    case End::ExitNo:
        messages.answers = {qv::MessageAnswer::No};
        Frame().close();
        App().ExitInstance();
        EXPECT_FALSE(fs::exists(run)) << "the run's folder stays after a normal end";
        break;
    case End::KeptAtEnd:
        Recovery().KeepCopiesAtEnd();
        Frame().CloseUnasked();
        App().ExitInstance();
        break;
    }
    EXPECT_EQ(fs::exists(copy), GetParam().copyStays);
    EXPECT_EQ(fs::exists(qv::recovery_record_path(copy)), GetParam().copyStays);
    EXPECT_EQ(fs::exists(qv::recovery_base_path(copy)), GetParam().copyStays);
}

INSTANTIATE_TEST_SUITE_P(Ends, RecoveryCopyEnds,
                         ::testing::Values(EndCase{"Save", End::Save, false},
                                           EndCase{"CloseNo", End::CloseNo, false},
                                           EndCase{"CloseYes", End::CloseYes, false},
                                           EndCase{"ExitNo", End::ExitNo, false},
                                           EndCase{"KeptAtEnd", End::KeptAtEnd, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(RecoveryCopies, APageFromItsCopyIsModifiedUnderItsOwnPathWithItsPicturesWhereTheyWere)
{
    // A picture beside the page: the page file names it relative to itself.
    const std::string picture = SampleCopyFolder() + "/images/" +
                                fs::directory_iterator(SampleCopyFolder() + "/images")->path().filename().string();
    Page()->SetBackgroundImage(picture);
    DeleteFirstLabel();
    const int labels = Labels(*Page());
    const std::string project = Page()->GetProjectPath();
    ASSERT_TRUE(Recovery().WriteAllNow());
    const std::string copy = Recovery().CopyOf(Doc());
    ASSERT_FALSE(copy.empty());
    DieKeepingCopiesAndStartAgain();

    CQuillvaneDoc* recovered = Recovery().OpenFromCopy(copy);
    ASSERT_NE(recovered, nullptr);
    EXPECT_EQ(recovered->GetPathName(), m_page);
    EXPECT_EQ(Labels(*recovered->GetPage()), labels);
    EXPECT_TRUE(recovered->IsModified());
    EXPECT_EQ(recovered->GetPage()->GetBackgroundImage(), picture);
    EXPECT_EQ(recovered->GetPage()->GetProjectPath(), project);
    // The copy is this run's now.
    EXPECT_EQ(qv::recovery_run_of(Recovery().CopyOf(*recovered)), Recovery().RunFolder());
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);

    Frame().GetAction(ID_FILE_SAVE)->trigger();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(recovered->IsModified());
    std::string written;
    recovered->GetPage()->GetText(written, m_page);
    EXPECT_EQ(qv_test::TempFolder::read(m_page), written);
    EXPECT_NE(written, m_before);
    EXPECT_EQ(Recovery().CopyOf(*recovered), "");
}

TEST_F(RecoveryCopies, SavingARecoveredPageOverAFileChangedSinceTheCopyAsksFirst)
{
    DeleteFirstLabel();
    ASSERT_TRUE(Recovery().WriteAllNow());
    const std::string copy = Recovery().CopyOf(Doc());
    DieKeepingCopiesAndStartAgain();
    // Someone else saves the page meanwhile.
    const std::string theirs = m_before + "uml_label$VERSION#0,1;POSITION#1,20,300,200,340,;\r\n";
    qv_test::write_bytes(m_page, theirs);

    CQuillvaneDoc* recovered = Recovery().OpenFromCopy(copy);
    ASSERT_NE(recovered, nullptr);
    messages.answers = {qv::MessageAnswer::No};
    Frame().GetAction(ID_FILE_SAVE)->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(m_page), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(qv_test::TempFolder::read(m_page), theirs);
    EXPECT_TRUE(recovered->IsModified());
}

TEST_F(RecoveryCopies, TheWindowOfTheUnchangedFileGivesWayToItsCopy)
{
    DeleteFirstLabel();
    ASSERT_TRUE(Recovery().WriteAllNow());
    const std::string copy = Recovery().CopyOf(Doc());
    Recovery().KeepCopiesAtEnd();
    Stop();
    ASSERT_TRUE(Start({QString::fromStdString(m_page)}));
    ASSERT_NO_FATAL_FAILURE(LetTheStartsOfferLook());
    const int before = Labels(*Page());

    CQuillvaneDoc* recovered = Recovery().OpenFromCopy(copy);
    ASSERT_NE(recovered, nullptr);
    EXPECT_EQ(Frame().GetChildren().size(), 1u);
    EXPECT_EQ(Frame().GetActiveDocument(), recovered);
    EXPECT_EQ(Labels(*recovered->GetPage()), before - 1);
}

// The answer to the offer by keys, and what stays.
struct OfferCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool opened;     // the page opens from its copy
    bool offeredNext; // the next start offers it again
};

class RecoveryOffer : public RecoveryCopies, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RecoveryOffer, TheKeysAnswerTheOffer)
{
    DeleteFirstLabel();
    ASSERT_TRUE(Recovery().WriteAllNow());
    DieKeepingCopiesAndStartAgain();

    std::vector<std::string> rows;
    std::string intro;
    qv_test::ModalAnswer<CRecoveryOfferDlg> answer([&](CRecoveryOfferDlg& offer) {
        intro = offer.findChild<QLabel*>(QStringLiteral("intro"))->text().toStdString();
        for (int i = 0; i < offer.List()->topLevelItemCount(); ++i)
            rows.push_back(offer.List()->topLevelItem(i)->text(0).toStdString());
        std::optional<qv_test::ModalAnswer<QMessageBox>> asked;
        if (GetParam().key == Qt::Key_D)
            asked.emplace(ConfirmDiscard);
        PressOn(offer, GetParam().key, GetParam().modifiers);
        if (asked) {
            EXPECT_TRUE(qv_test::wait_until([&] { return asked->Seen() == 1; }));
        }
    });
    Recovery().OfferLeftCopies();
    EXPECT_EQ(answer.Seen(), 1);
    EXPECT_EQ(rows, std::vector<std::string>{"page.qvb"});
    // The run kept its copies as at the session's request.
    EXPECT_EQ(intro.rfind("Quillvane ended at the session's request last time", 0), 0u) << intro;
    ASSERT_EQ(Frame().GetActiveDocument() != nullptr, GetParam().opened);
    if (GetParam().opened) {
        EXPECT_EQ(Doc().GetPathName(), m_page);
        EXPECT_TRUE(Doc().IsModified());
    }
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);

    // What the next start finds to offer (this run ended normally).
    Stop();
    qv::LeftRuns next;
    next.find(qv::recovery_folder());
    EXPECT_EQ(next.copies().size(), GetParam().offeredNext ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, RecoveryOffer,
                         ::testing::Values(OfferCase{"EnterRecovers", Qt::Key_Return, Qt::NoModifier, true, false},
                                           OfferCase{"AltRRecovers", Qt::Key_R, Qt::AltModifier, true, false},
                                           OfferCase{"AltDDiscards", Qt::Key_D, Qt::AltModifier, false, false},
                                           OfferCase{"EscapeIsLater", Qt::Key_Escape, Qt::NoModifier, false, true},
                                           OfferCase{"AltLIsLater", Qt::Key_L, Qt::AltModifier, false, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The offer and Discard's question open centred on their owner, at a
// position the program gives (a window manager left to place a dialog
// whose owner it has not placed yet puts it at the screen's corner).
TEST_F(RecoveryCopies, TheOfferAndItsQuestionOpenCentredOnTheirOwner)
{
    DeleteFirstLabel();
    ASSERT_TRUE(Recovery().WriteAllNow());
    DieKeepingCopiesAndStartAgain();
    Frame().showNormal();
    Frame().setGeometry(160, 120, 700, 500);
    // The window takes its new place before the offer.
    QApplication::processEvents();
    const auto centred = [](QWidget& dialog, QWidget& owner) {
        EXPECT_TRUE(dialog.testAttribute(Qt::WA_Moved)) << "placed by the window manager's guess";
        const QPoint off = dialog.frameGeometry().center() - owner.frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 4)
            << dialog.metaObject()->className() << " off by " << off.x() << "," << off.y() << "; its frame "
            << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " "
            << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height() << "; the owner's "
            << owner.frameGeometry().x() << "," << owner.frameGeometry().y() << " " << owner.frameGeometry().width()
            << "x" << owner.frameGeometry().height();
    };
    qv_test::ModalAnswer<CRecoveryOfferDlg> answer([&](CRecoveryOfferDlg& offer) {
        centred(offer, Frame());
        qv_test::ModalAnswer<QMessageBox> asked([&](QMessageBox& question) {
            centred(question, offer);
            question.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        });
        offer.Button(CRecoveryOfferDlg::Answer::Discard)->click();
        EXPECT_EQ(asked.Seen(), 1);
        offer.Button(CRecoveryOfferDlg::Answer::Later)->click();
    });
    Recovery().OfferLeftCopies();
    EXPECT_EQ(answer.Seen(), 1);
}

// A row keeps the page's file name whole however long its folder is, in
// an offer as narrow as a small screen gives it: the folder is shortened.
TEST_F(RecoveryCopies, ARowKeepsThePagesNameWholeAndShortensTheFolder)
{
    std::string deep = SampleCopyFolder();
    for (int i = 0; i < 6; ++i)
        deep += "/a-folder-with-a-rather-long-name-" + std::to_string(i);
    fs::create_directories(deep);
    const std::string page = deep + "/boiler-room-overview.qvb";
    fs::copy_file(m_page, page);
    ASSERT_NE(App().OpenDocumentFile(page), nullptr);
    DeleteFirstLabel();
    ASSERT_TRUE(Recovery().WriteAllNow());
    DieKeepingCopiesAndStartAgain();
    qv_test::ModalAnswer<CRecoveryOfferDlg> answer([&](CRecoveryOfferDlg& offer) {
        offer.resize(offer.minimumSizeHint().width(), offer.height());
        QTreeWidget& list = *offer.List();
        ASSERT_EQ(list.topLevelItemCount(), 1);
        const QTreeWidgetItem& row = *list.topLevelItem(0);
        EXPECT_EQ(row.text(0).toStdString(), "boiler-room-overview.qvb");
        EXPECT_EQ(row.text(2).toStdString(), deep);
        EXPECT_TRUE(qv_test::wait_until([&] {
            return list.header()->sectionSize(0) >= list.fontMetrics().horizontalAdvance(row.text(0)) &&
                   list.header()->sectionViewportPosition(2) + list.fontMetrics().horizontalAdvance(row.text(2)) >
                       list.viewport()->width();
        })) << "the name takes " << list.header()->sectionSize(0) << " px";
        EXPECT_NE(row.toolTip(0).toStdString().find(page), std::string::npos);
        offer.Button(CRecoveryOfferDlg::Answer::Later)->click();
    });
    Recovery().OfferLeftCopies();
    EXPECT_EQ(answer.Seen(), 1);
}

// A run that ended, with a copy of each kind a kill, a cut or another tool
// leaves: each row names the page first (or "unknown page"), then why the
// copy is damaged, then the folder; Recover opens each copy that may open
// (those not vouched for as new untitled pages), and one message then names
// each copy that did not open as its page and why, and where it stays;
// Discard then removes every copy it lists, whatever it is.
TEST_F(RecoveryCopies, RecoverOpensWhatMayOpenAndSaysWhatItDidWithEachDamagedCopy)
{
    const std::string run = StateFolder() + "/quillvane/recovery/run-1-1";
    fs::create_directories(run);
    qv::RecoveryRecord record;
    record.page = m_page;
    record.title = "page.qvb";
    record.relative_to = m_page;
    record.written = 1;
    const auto vouched = [&](const std::string& name, const std::string& page) {
        qv::RecoveryRecord vouching = record;
        vouching.copy = qv::RecoveryFingerprint::of(page);
        qv_test::write_bytes(run + "/" + name + ".record", qv::format_recovery_record(vouching));
        qv_test::write_bytes(run + "/" + name + ".qvb", page);
    };
    vouched("1", "no page here\n");
    qv_test::write_bytes(run + "/2.record", qv::format_recovery_record(record));
    qv_test::write_bytes(run + "/2.base", m_before);
    qv_test::write_bytes(run + "/3.qvb", m_before); // its record deleted
    qv_test::write_bytes(run + "/4.qvb", m_before);
    qv_test::write_bytes(run + "/4.record", "QVRECOVERY 1\npage\t/x\n");
    vouched("5", m_before);
    fs::resize_file(run + "/5.qvb", m_before.size() / 2);
    vouched("6", m_before);
    fs::remove(run + "/6.qvb");
    fs::create_symlink(m_page, run + "/6.qvb");
    vouched("7", m_before);
    qv_test::write_bytes(run + "/7.qvb", m_before + "appended");
    vouched("8", m_before);
    fs::remove(run + "/8.qvb");
    ASSERT_EQ(::mkfifo((run + "/8.qvb").c_str(), 0600), 0);
    vouched("9", m_before);
    fs::remove(run + "/9.qvb");
    qv_test::write_bytes(run + "/9.qvb/inside/page.qvb", m_before);

    std::vector<std::vector<std::string>> rows;
    qv_test::ModalAnswer<CRecoveryOfferDlg> recover([&](CRecoveryOfferDlg& offer) {
        for (int i = 0; i < offer.List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = offer.List()->topLevelItem(i);
            rows.push_back({row->text(0).toStdString(), row->text(1).toStdString(), row->text(2).toStdString()});
        }
        PressOn(offer, Qt::Key_Return);
    });
    // The copies without a record (none, or none at its name) open as their
    // files would, relative to themselves: their project is not found there,
    // and the variables manager is offered once for both.
    qv_test::ModalAnswer<CMessageBoxDlg> projectOffer([](CMessageBoxDlg& offer) { offer.OkButton()->click(); });
    messages.shown.clear();
    Recovery().OfferLeftCopies();
    EXPECT_EQ(projectOffer.Seen(), 1);
    std::sort(rows.begin(), rows.end());
    const std::string pages = SampleCopyFolder();
    const std::vector<std::vector<std::string>> expected = {
        {"page.qvb", "6.qvb is not a regular file", pages},
        {"page.qvb", "8.qvb is not a regular file", pages},
        {"page.qvb", "9.qvb is not a regular file", pages},
        {"page.qvb", "the copy holds no page", pages},
        {"page.qvb", "the copy is incomplete", pages},
        {"page.qvb", "the copy is incomplete", pages},
        {"unknown page", "its recovery record is missing", run},
        {"unknown page", "the record names no title", run},
    };
    EXPECT_EQ(rows, expected);
    // The readable pages opened as new untitled pages, with the reason;
    // nothing opened under the page's own path.
    ASSERT_EQ(Frame().GetChildren().size(), 5u);
    for (CChildFrame* child : Frame().GetChildren()) {
        if (child->GetDocument()->GetPathName().empty()) {
            EXPECT_TRUE(child->GetDocument()->IsModified());
        }
    }
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);
    EXPECT_FALSE(fs::exists(run + "/2.record")) << "a record without its copy is a leftover";
    EXPECT_FALSE(fs::exists(run + "/2.base"));
    // One message: each copy that did not open as its page, and why, and
    // where each opened copy lies now: in this run's folder.
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& said = messages.shown[0].text;
    std::vector<std::string> lines = {
        "page.qvb was not opened: the copy holds no page. Its copy stays in " + run,
        "page.qvb was not opened: 6.qvb is not a regular file. Its copy stays in " + run,
        "page.qvb was not opened: 8.qvb is not a regular file. Its copy stays in " + run,
        "page.qvb was not opened: 9.qvb is not a regular file. Its copy stays in " + run,
        "unknown page opened as a new untitled page: its recovery record is missing",
        "unknown page opened as a new untitled page: the record names no title"};
    for (CChildFrame* child : Frame().GetChildren()) {
        if (!child->GetDocument()->GetPathName().empty())
            continue;
        const std::string copy = Recovery().CopyOf(*child->GetDocument());
        EXPECT_EQ(qv::recovery_run_of(copy), Recovery().RunFolder());
        if (child->GetDocument()->GetTitle().rfind("page.qvb", 0) == 0)
            lines.push_back("page.qvb opened as a new untitled page: the copy is incomplete. Check it before you save "
                            "it under a name of your choice (the copy: " + copy + ")");
    }
    EXPECT_EQ(lines.size(), 8u);
    for (const std::string& line : lines)
        EXPECT_NE(said.find(line), std::string::npos) << line << "\nin: " << said;

    // The next offer lists what did not open, and Discard removes it all.
    std::size_t offeredAgain = 0;
    qv_test::ModalAnswer<CRecoveryOfferDlg> discard([&](CRecoveryOfferDlg& offer) {
        offeredAgain = static_cast<std::size_t>(offer.List()->topLevelItemCount());
        qv_test::ModalAnswer<QMessageBox> asked(ConfirmDiscard);
        PressOn(offer, Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(qv_test::wait_until([&] { return asked.Seen() == 1; }));
    });
    messages.shown.clear();
    Recovery().OfferLeftCopies();
    EXPECT_EQ(discard.Seen(), 1);
    EXPECT_EQ(offeredAgain, 4u);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_FALSE(fs::exists(run));
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before) << "the link went, not the page it named";
    qv::LeftRuns next;
    next.find(qv::recovery_folder());
    EXPECT_TRUE(next.copies().empty());
}

// A new page's copy, whole or not, opened by the offer's Recover or by the
// session's restart (which names the copy): a whole one opens as that page,
// untitled, under a title no open page has, and nothing is said; one its
// record does not vouch for opens so too, with the reason.
enum class NewPageDamage { None, CutShort, OlderRecord };

struct NewPageCase {
    const char* name;
    NewPageDamage damage;
    bool byOffer;
    const char* reason; // "": no message
};

class NewPageCopy : public RecoveryCopies, public ::testing::WithParamInterface<NewPageCase> {};

TEST_P(NewPageCopy, OpensAsThatPageUnderATitleOfItsOwnAndWarnsOnlyWhenNotVouchedFor)
{
    const NewPageCase& c = GetParam();
    CQuillvaneDoc* fresh = App().OnFileNew();
    fresh->GetPage()->SetPageColor(0x102030);
    const std::string title = fresh->GetTitle();
    const std::string copy = WriteCopy();
    ASSERT_FALSE(copy.empty());
    DieKeepingCopiesAndStartAgain({QString::fromStdString(m_page)});
    switch (c.damage) {
    case NewPageDamage::None:
        break;
    case NewPageDamage::CutShort:
        fs::resize_file(copy, fs::file_size(copy) / 2);
        break;
    case NewPageDamage::OlderRecord: {
        std::string record = qv_test::TempFolder::read(qv::recovery_record_path(copy));
        record = record.substr(0, record.find("\ncopy\t") + 1);
        qv_test::write_bytes(qv::recovery_record_path(copy), record);
        break;
    }
    }
    // Another new page has the title already.
    App().OnFileNew()->SetTitle(title);
    messages.shown.clear();
    if (c.byOffer) {
        qv_test::ModalAnswer<CRecoveryOfferDlg> recover([](CRecoveryOfferDlg& offer) { PressOn(offer, Qt::Key_Return); });
        Recovery().OfferLeftCopies();
        EXPECT_EQ(recover.Seen(), 1);
    } else {
        ASSERT_NE(Recovery().OpenFromCopy(copy), nullptr);
    }
    ASSERT_EQ(Frame().GetChildren().size(), 3u);
    CQuillvaneDoc& opened = Doc();
    EXPECT_EQ(opened.GetPathName(), "");
    EXPECT_TRUE(opened.IsModified());
    if (c.damage == NewPageDamage::None) {
        EXPECT_EQ(opened.GetPage()->GetPageColor(), 0x102030u);
    }
    std::set<std::string> titles;
    for (CChildFrame* child : Frame().GetChildren())
        EXPECT_TRUE(titles.insert(child->GetDocument()->GetTitle()).second) << child->GetDocument()->GetTitle();
    if (*c.reason == '\0') {
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    } else {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find(c.reason), std::string::npos) << messages.shown[0].text;
    }
    // The copy is this run's now, and its page's.
    EXPECT_EQ(qv::recovery_run_of(Recovery().CopyOf(opened)), Recovery().RunFolder());
    EXPECT_FALSE(fs::exists(copy));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewPageCopy,
    ::testing::Values(NewPageCase{"WholeByRecover", NewPageDamage::None, true, ""},
                      NewPageCase{"WholeBySessionRestart", NewPageDamage::None, false, ""},
                      NewPageCase{"CutShortByRecover", NewPageDamage::CutShort, true, "the copy is incomplete"},
                      NewPageCase{"OlderRecordBySessionRestart", NewPageDamage::OlderRecord, false,
                                  "an older version wrote it without its length and checksum"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A copy not vouched for as whole that is opened all the same (a session's
// restart names it) opens as a new untitled page, with a message that says
// why, so Ctrl+S cannot put it over the page's own file.
struct NotVouchedCase {
    const char* name;
    void (*damage)(const std::string& copy);
    const char* reason;
};

class NotVouchedCopy : public RecoveryCopies, public ::testing::WithParamInterface<NotVouchedCase> {};

TEST_P(NotVouchedCopy, OpensOnlyAsANewUntitledPage)
{
    DeleteFirstLabel();
    ASSERT_TRUE(Recovery().WriteAllNow());
    const std::string copy = Recovery().CopyOf(Doc());
    DieKeepingCopiesAndStartAgain();
    GetParam().damage(copy);

    CQuillvaneDoc* opened = Recovery().OpenFromCopy(copy);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(std::any_of(messages.shown.begin(), messages.shown.end(), [](const qv::ShownMessage& shown) {
        return shown.text.find(GetParam().reason) != std::string::npos;
    }));
    EXPECT_EQ(opened->GetPathName(), "");
    EXPECT_EQ(opened->GetTitle(), "page.qvb (recovered copy)");
    EXPECT_TRUE(opened->IsModified());
    // Its new copy is this run's, written whole as the untitled page's.
    const qv::LeftCopy left = qv::read_left_copy(Recovery().CopyOf(*opened));
    EXPECT_EQ(left.state, qv::LeftCopyState::whole);
    EXPECT_EQ(left.record.page, "");
    EXPECT_FALSE(fs::exists(qv::recovery_base_path(Recovery().CopyOf(*opened))));
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, NotVouchedCopy,
    ::testing::Values(
        NotVouchedCase{"CutToHalf", [](const std::string& copy) { fs::resize_file(copy, fs::file_size(copy) / 2); },
                       "the copy is incomplete"},
        NotVouchedCase{"RecordOfAnOlderVersion",
                       [](const std::string& copy) {
                           // The lines of the length and checksum go.
                           std::string record = qv_test::TempFolder::read(qv::recovery_record_path(copy));
                           record = record.substr(0, record.find("\ncopy\t") + 1);
                           qv_test::write_bytes(qv::recovery_record_path(copy), record);
                       },
                       "an older version wrote it without its length and checksum"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Save As of a page recovered untitled starts at the page's own name, once,
// in the page's own folder where the copy tells them; else at its title.
enum class SaveAsCopy { WithoutRecord, CutShort, WholeNewPage };

struct SaveAsCase {
    const char* name;
    SaveAsCopy copy;
    bool inPagesFolder; // else the title, with ".qvb" once
};

class RecoveredSaveAs : public RecoveryCopies, public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(RecoveredSaveAs, StartsAtThePagesNameOnceInItsFolder)
{
    std::string copy;
    if (GetParam().copy == SaveAsCopy::WholeNewPage) {
        App().OnFileNew()->GetPage()->SetPageColor(0x102030);
        copy = WriteCopy();
    } else {
        DeleteFirstLabel();
        copy = WriteCopy();
    }
    DieKeepingCopiesAndStartAgain();
    switch (GetParam().copy) {
    case SaveAsCopy::WithoutRecord:
        ASSERT_TRUE(fs::remove(qv::recovery_record_path(copy)));
        // Its page line names the page's own file, as a save writes it.
        ASSERT_EQ(qv::read_left_copy(copy).named_page, m_page);
        break;
    case SaveAsCopy::CutShort:
        fs::resize_file(copy, fs::file_size(copy) / 2);
        break;
    case SaveAsCopy::WholeNewPage:
        break;
    }
    CQuillvaneDoc* opened = Recovery().OpenFromCopy(copy);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetPathName(), "");
    messages.files = {std::nullopt};
    Frame().GetAction(ID_FILE_SAVE_AS)->trigger();
    ASSERT_EQ(messages.file_requests.size(), 1u);
    const std::string start = messages.file_requests[0].start;
    if (GetParam().inPagesFolder) {
        EXPECT_EQ(start, m_page);
        EXPECT_EQ(opened->GetTitle(), "page.qvb (recovered copy)");
    } else {
        EXPECT_EQ(start, opened->GetTitle() + ".qvb");
    }
    EXPECT_EQ(start.find(".qvb.qvb"), std::string::npos) << start;
}

INSTANTIATE_TEST_SUITE_P(Copies, RecoveredSaveAs,
                         ::testing::Values(SaveAsCase{"WithoutRecord", SaveAsCopy::WithoutRecord, true},
                                           SaveAsCase{"CutShort", SaveAsCopy::CutShort, true},
                                           SaveAsCase{"WholeNewPage", SaveAsCopy::WholeNewPage, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The record says there is a base, and it is gone: what the page's file held
// is not known, so Ctrl+S asks as for a file changed on disk.
TEST_F(RecoveryCopies, AMissingBaseCountsAsAChangeOnDisk)
{
    DeleteFirstLabel();
    ASSERT_TRUE(Recovery().WriteAllNow());
    const std::string copy = Recovery().CopyOf(Doc());
    DieKeepingCopiesAndStartAgain();
    ASSERT_TRUE(fs::remove(qv::recovery_base_path(copy)));

    CQuillvaneDoc* recovered = Recovery().OpenFromCopy(copy);
    ASSERT_NE(recovered, nullptr);
    EXPECT_EQ(recovered->GetPathName(), m_page);
    messages.answers = {qv::MessageAnswer::No};
    Frame().GetAction(ID_FILE_SAVE)->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(m_page), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);
    EXPECT_TRUE(recovered->IsModified());
    // Its next copy still says the base is lost.
    DeleteFirstLabel("uml_note");
    ASSERT_TRUE(Recovery().WriteAllNow());
    const qv::LeftCopy left = qv::read_left_copy(Recovery().CopyOf(*recovered));
    EXPECT_EQ(left.state, qv::LeftCopyState::whole);
    EXPECT_TRUE(left.base_lost);
}

// A copy its record does not vouch for, opened by the offer's Recover or by
// the session's restart (which names the copy), in each language: it opens
// as a new untitled page whose title says that it is a recovered copy, not
// the page's file (two copies of one page are told apart); the message names
// the copy where it lies now, moved into this run's folder, and a copy
// without its record by the page its page line names, the reason after it.
enum class Untitled { CutShort, OlderRecord, NoRecord, TwoCutShort };

struct UntitledCase {
    const char* name;
    Untitled copy;
    bool byOffer;
    const char* language;
    const char* reason; // the key of the reason's text
    std::vector<std::string> titles;
};

class RecoveredUntitled : public RecoveryCopies, public ::testing::WithParamInterface<UntitledCase> {};

TEST_P(RecoveredUntitled, IsTitledAsACopyAndNamedWhereItLies)
{
    const UntitledCase& c = GetParam();
    DeleteFirstLabel();
    std::vector<std::string> copies = {WriteCopy()};
    ASSERT_FALSE(copies[0].empty());
    UseLanguage(c.language);
    DieKeepingCopiesAndStartAgain();
    if (c.copy == Untitled::TwoCutShort) {
        // A second copy of the page, left beside the first.
        const std::string second = qv::recovery_run_of(copies[0]) + "/99.qvb";
        for (const auto& path : {&qv::recovery_record_path, &qv::recovery_base_path})
            fs::copy_file(path(copies[0]), path(second));
        fs::copy_file(copies[0], second);
        copies.push_back(second);
    }
    for (const std::string& copy : copies) {
        switch (c.copy) {
        case Untitled::CutShort:
        case Untitled::TwoCutShort:
            fs::resize_file(copy, fs::file_size(copy) / 2);
            break;
        case Untitled::OlderRecord: {
            std::string record = qv_test::TempFolder::read(qv::recovery_record_path(copy));
            record = record.substr(0, record.find("\ncopy\t") + 1);
            qv_test::write_bytes(qv::recovery_record_path(copy), record);
            break;
        }
        case Untitled::NoRecord:
            ASSERT_TRUE(fs::remove(qv::recovery_record_path(copy)));
            break;
        }
    }
    messages.shown.clear();
    std::vector<std::string> rows;
    if (c.byOffer) {
        qv_test::ModalAnswer<CRecoveryOfferDlg> recover([&](CRecoveryOfferDlg& offer) {
            for (int i = 0; i < offer.List()->topLevelItemCount(); ++i)
                rows.push_back(offer.List()->topLevelItem(i)->text(0).toStdString());
            PressOn(offer, Qt::Key_Return);
        });
        Recovery().OfferLeftCopies();
        EXPECT_EQ(recover.Seen(), 1);
        EXPECT_EQ(rows, std::vector<std::string>(copies.size(), "page.qvb"));
    } else {
        for (const std::string& copy : copies)
            ASSERT_NE(Recovery().OpenFromCopy(copy), nullptr);
    }

    ASSERT_EQ(Frame().GetChildren().size(), copies.size());
    std::vector<std::string> titles;
    std::vector<std::string> said;
    const std::string reason = shell_text(c.reason);
    for (CChildFrame* child : Frame().GetChildren()) {
        CQuillvaneDoc& opened = *child->GetDocument();
        EXPECT_EQ(opened.GetPathName(), "");
        titles.push_back(opened.GetTitle());
        const std::string now = Recovery().CopyOf(opened);
        EXPECT_EQ(qv::recovery_run_of(now), Recovery().RunFolder());
        EXPECT_TRUE(fs::exists(now)) << now;
        said.push_back(c.byOffer ? format_text(shell_text("recovery_report_untitled"), {"page.qvb", reason, now})
                                 : format_text(shell_text("recovery_opened_untitled"), {now, reason}));
    }
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, c.titles);
    // The messages name where the copies lie now, never where they lay.
    ASSERT_EQ(messages.shown.size(), c.byOffer ? 1u : copies.size());
    std::string shown;
    for (const qv::ShownMessage& message : messages.shown)
        shown += message.text + "\n";
    for (const std::string& line : said)
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\nin: " << shown;
    for (const std::string& copy : copies) {
        EXPECT_EQ(shown.find(copy), std::string::npos) << copy << " is gone\nin: " << shown;
        EXPECT_FALSE(fs::exists(copy));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, RecoveredUntitled,
    ::testing::Values(
        UntitledCase{"CutShortByRecover", Untitled::CutShort, true, "EN", "recovery_incomplete",
                     {"page.qvb (recovered copy)"}},
        UntitledCase{"OlderRecordBySessionRestartInCzech", Untitled::OlderRecord, false, "CZ", "recovery_unvouched",
                     {"page.qvb (záchranná kopie)"}},
        UntitledCase{"WithoutItsRecordByRecoverInCzech", Untitled::NoRecord, true, "CZ", "recovery_record_gone",
                     {"page.qvb (záchranná kopie)"}},
        UntitledCase{"WithoutItsRecordBySessionRestart", Untitled::NoRecord, false, "EN", "recovery_record_gone",
                     {"page.qvb (recovered copy)"}},
        UntitledCase{"TwoCopiesOfOnePageByRecover", Untitled::TwoCutShort, true, "EN", "recovery_incomplete",
                     {"page.qvb (recovered copy 2)", "page.qvb (recovered copy)"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The offer's columns on a screen of 800 x 600 and on one of 1280 x 1024,
// in each language, with short and long folders and page names: the offer
// opens as wide as its rows want, up to its screen's room, within the
// screen; the copy's state shows whole, the page's name too unless it is
// longer than the room (then shortened, whole in the row's tip), nothing
// lies beyond the list's right edge behind a scroll bar, and the folder
// shows whole where there is room, else its end after an ellipsis.
enum class Names { Short, DeepFolder, LongName, LongCzechNameInLongFolder };

struct FolderCase {
    const char* name;
    const char* screen;
    const char* language;
    Names names;
    bool whole;     // the folder shows whole
    bool nameWhole; // the page's name shows whole
};

// The text painted in a cell of the list, as the user sees it (shortened
// with an ellipsis where it does not fit).
QString PaintedCell(QTreeWidget& list, int row, int column)
{
    const QRect cell = list.visualRect(list.model()->index(row, column));
    for (const qv_test::PaintedText& painted : qv_test::painted_texts(*list.viewport()))
        if (cell.contains(painted.at.toPoint()))
            return painted.text;
    return {};
}

class OfferFolders : public RecoveryCopies, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(OfferFolders, TheOfferTakesTheWidthItsRowsWantAndAFolderKeepsItsEnd)
{
    const FolderCase& c = GetParam();
    UseLanguage(c.language);
    Stop();
    ASSERT_TRUE(Start());
    ASSERT_NO_FATAL_FAILURE(LetTheStartsOfferLook());
    ShowFrameOn(c.screen);
    std::string folder = "/srv/panels/plant";
    std::string page = "boiler-room-overview.qvb";
    switch (c.names) {
    case Names::Short:
        break;
    case Names::DeepFolder:
        for (int i = 0; i < 6; ++i)
            folder += "/a-folder-with-a-rather-long-name-" + std::to_string(i);
        break;
    case Names::LongName:
        // A page's file name of 187 characters.
        page = "boiler-room-overview";
        while (page.size() < 183)
            page += "-line-" + std::to_string(page.size());
        page = page.substr(0, 183) + ".qvb";
        break;
    case Names::LongCzechNameInLongFolder: {
        // A long Czech name in a folder of 243 characters.
        page = "přehled-kotelny-a-čerpací-stanice-pro-noční-směnu-obsluhy-východního-okruhu.qvb";
        QString deep = QStringLiteral("/srv/panely/provoz");
        for (int i = 0; deep.size() < 243; ++i)
            deep += QStringLiteral("/složka-s-poměrně-dlouhým-jménem-%1").arg(i);
        deep.truncate(243);
        folder = deep.toStdString();
        break;
    }
    }
    const std::string run = StateFolder() + "/quillvane/recovery/run-1-1";
    WriteLeftCopy(run, "1", folder + "/" + page, m_before);
    // A copy of an older version: the longest state.
    const std::string older = WriteLeftCopy(run, "2", folder + "/pumps.qvb", m_before);
    std::string record = qv_test::TempFolder::read(qv::recovery_record_path(older));
    qv_test::write_bytes(qv::recovery_record_path(older), record.substr(0, record.find("\ncopy\t") + 1));

    qv_test::ModalAnswer<CRecoveryOfferDlg> answer([&](CRecoveryOfferDlg& offer) {
        QTreeWidget& list = *offer.List();
        const QHeaderView& header = *list.header();
        const QRect free = Frame().screen()->availableGeometry();
        EXPECT_EQ(offer.screen(), Frame().screen());
        EXPECT_TRUE(free.contains(offer.frameGeometry())) << qv_test::rect_text(offer.frameGeometry()) << " on "
                                                          << qv_test::rect_text(free);
        ASSERT_EQ(list.topLevelItemCount(), 2);
        EXPECT_EQ(list.topLevelItem(0)->text(2).toStdString(), folder);
        const QAbstractItemView& view = list;
        // The copy's state shows whole (its date too), the name where it
        // has room; every column within the list's width.
        EXPECT_TRUE(qv_test::wait_until([&] {
            return (!c.nameWhole || header.sectionSize(0) >= view.sizeHintForColumn(0))
                   && header.sectionSize(1) >= view.sizeHintForColumn(1);
        })) << "the name takes " << header.sectionSize(0) << " of " << view.sizeHintForColumn(0)
            << " px, the state " << header.sectionSize(1) << " of " << view.sizeHintForColumn(1);
        for (int column = 0; column < 3; ++column)
            EXPECT_LE(header.sectionViewportPosition(column) + header.sectionSize(column), list.viewport()->width())
                << "column " << column << " runs past the list's right edge";
        EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
        EXPECT_EQ(header.sectionSize(2) >= view.sizeHintForColumn(2), c.whole)
            << "the folder has " << header.sectionSize(2) << " of " << view.sizeHintForColumn(2) << " px";
        const QTreeWidgetItem& row = *list.topLevelItem(0);
        const QChar ellipsis(0x2026);
        // What the user sees: the folder whole, or its end after an ellipsis.
        const QString folderShown = PaintedCell(list, 0, 2);
        const QString folderText = QString::fromStdString(folder);
        if (c.whole) {
            EXPECT_EQ(folderShown, folderText);
        } else {
            EXPECT_TRUE(folderShown.startsWith(ellipsis)) << folderShown.toStdString();
            EXPECT_TRUE(folderShown.size() > 6 && folderText.endsWith(folderShown.mid(1)))
                << folderShown.toStdString() << " is not the end of " << folder;
        }
        // The state whole; the name whole, or shortened with its whole in the tip.
        EXPECT_EQ(PaintedCell(list, 0, 1), row.text(1));
        const QString nameShown = PaintedCell(list, 0, 0);
        if (!c.nameWhole) {
            EXPECT_TRUE(nameShown.contains(ellipsis)) << nameShown.toStdString();
            EXPECT_LT(list.fontMetrics().horizontalAdvance(nameShown), header.sectionSize(0));
        } else {
            EXPECT_EQ(nameShown, QString::fromStdString(page));
        }
        EXPECT_TRUE(row.toolTip(0).contains(QString::fromStdString(page))) << row.toolTip(0).toStdString();
        offer.Button(CRecoveryOfferDlg::Answer::Later)->click();
    });
    Recovery().OfferLeftCopies();
    EXPECT_EQ(answer.Seen(), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, OfferFolders,
                         ::testing::Values(FolderCase{"ShortFolderOn1280", "sxga", "EN", Names::Short, true, true},
                                           FolderCase{"ShortFolderOn1280InCzech", "sxga", "CZ", Names::Short, true, true},
                                           FolderCase{"ShortFolderOn800InCzech", "small", "CZ", Names::Short, true, true},
                                           FolderCase{"DeepFolderOn800", "small", "EN", Names::DeepFolder, false, true},
                                           FolderCase{"DeepFolderOn800InCzech", "small", "CZ", Names::DeepFolder, false,
                                                      true},
                                           FolderCase{"LongNameOn800", "small", "EN", Names::LongName, false, false},
                                           FolderCase{"LongNameOn1280InCzech", "sxga", "CZ", Names::LongName, false,
                                                      false},
                                           FolderCase{"LongCzechNameInLongFolderOn800InCzech", "small", "CZ",
                                                      Names::LongCzechNameInLongFolder, false, false},
                                           FolderCase{"LongCzechNameInLongFolderOn1280", "sxga", "EN",
                                                      Names::LongCzechNameInLongFolder, false, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The message after Recover for a run that left damaged copies in a deep
// state folder (long paths), shown as the program shows a message, over the
// main window on a screen of 1280 x 1024 and on one of 800 x 600, in each
// language: its whole text shows on the screen, its button too, over the
// middle of the main window.
class RecoveryReportOnScreens : public RecoveryCopies, public ::testing::WithParamInterface<const char*> {};

TEST_P(RecoveryReportOnScreens, ShowsItsWholeTextOnEachScreen)
{
    const std::string state = StateFolder() + "/operators-of-the-eastern-boiler-house-and-its-pumping-station/"
                                              "what-the-panel-editor-keeps-for-the-night-shift-of-the-boiler-house";
    const auto stateHome = qv_test::scoped_env("XDG_STATE_HOME", state);
    UseLanguage(GetParam());
    Stop();
    ASSERT_TRUE(Start());
    // The start's own offer looks once the splash has gone, 1.5 s on: the
    // copies written below are this case's to offer, not a late offer's
    // while a message shows.
    ASSERT_NO_FATAL_FAILURE(LetTheStartsOfferLook());
    const std::string run = qv::recovery_folder() + "/run-4000000-1765000000000";
    fs::resize_file(WriteLeftCopy(run, "1", m_page, m_before), m_before.size() / 2);
    WriteLeftCopy(run, "2", m_page, "no page here\n");
    qv_test::write_bytes(WriteLeftCopy(run, "3", m_page, m_before), m_before + "appended");
    fs::remove(WriteLeftCopy(run, "4", m_page, m_before));
    qv_test::write_bytes(run + "/4.qvb/inside.qvb", m_before);
    WriteLeftCopy(run, "5", m_page, m_before);
    qv_test::ModalAnswer<CRecoveryOfferDlg> recover([](CRecoveryOfferDlg& offer) { PressOn(offer, Qt::Key_Return); });
    messages.shown.clear();
    Recovery().OfferLeftCopies();
    EXPECT_EQ(recover.Seen(), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    const qv::ShownMessage& report = messages.shown[0];
    EXPECT_NE(report.text.find(run), std::string::npos) << report.text;

    for (const char* screen : {"sxga", "small"}) {
        SCOPED_TRACE(screen);
        ShowFrameOn(screen, true);
        const std::unique_ptr<QMessageBox> box =
            qv::make_message_box(report.text, report.caption, report.buttons, report.icon, &Frame());
        qv_test::ModalAnswer<QMessageBox> shown([&](QMessageBox& message) {
            QApplication::processEvents();
            EXPECT_EQ(message.screen(), Frame().screen());
            // Over the middle of its owner, as its caller placed it.
            const QPoint off = message.frameGeometry().center() - Frame().frameGeometry().center();
            EXPECT_LE(off.manhattanLength(), 4) << "off by " << off.x() << "," << off.y() << ": "
                                                << qv_test::rect_text(message.frameGeometry()) << " over "
                                                << qv_test::rect_text(Frame().frameGeometry());
            EXPECT_GT(qv_test::expect_message_shown_whole(message), 0);
            message.button(QMessageBox::Ok)->click();
        });
        qv::centre_on_owner(*box);
        box->exec();
        EXPECT_EQ(shown.Seen(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RecoveryReportOnScreens, ::testing::Values("EN", "CZ"));

// A page recovered untitled, its copy not vouched for as whole, is a
// recovered copy of its page file through every crash after, in each
// language: each start offers it by the page's file name and folder,
// Recover gives it its title again, and Save As starts at the page's own file.
enum class Unvouched { WithoutRecord, CutShort };

struct CrashesCase {
    const char* name;
    Unvouched copy;
    int crashes;
    const char* language;
    const char* title;
};

class RecoveredCopyThroughCrashes : public RecoveryCopies, public ::testing::WithParamInterface<CrashesCase> {};

TEST_P(RecoveredCopyThroughCrashes, KeepsItsPagesNameFolderTitleAndSaveAsStart)
{
    const CrashesCase& c = GetParam();
    DeleteFirstLabel();
    const std::string copy = WriteCopy();
    ASSERT_FALSE(copy.empty());
    UseLanguage(c.language);
    DieKeepingCopiesAndStartAgain();
    if (c.copy == Unvouched::WithoutRecord)
        ASSERT_TRUE(fs::remove(qv::recovery_record_path(copy)));
    else
        fs::resize_file(copy, fs::file_size(copy) / 2);
    for (int crash = 1; crash <= c.crashes; ++crash) {
        SCOPED_TRACE("the start after crash " + std::to_string(crash));
        std::vector<std::vector<std::string>> rows;
        qv_test::ModalAnswer<CRecoveryOfferDlg> recover([&](CRecoveryOfferDlg& offer) {
            for (int i = 0; i < offer.List()->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* row = offer.List()->topLevelItem(i);
                rows.push_back({row->text(0).toStdString(), row->text(2).toStdString()});
            }
            PressOn(offer, Qt::Key_Return);
        });
        Recovery().OfferLeftCopies();
        EXPECT_EQ(recover.Seen(), 1);
        EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"page.qvb", SampleCopyFolder()}}));
        ASSERT_EQ(Frame().GetChildren().size(), 1u);
        CQuillvaneDoc& opened = *Frame().GetChildren().front()->GetDocument();
        EXPECT_EQ(opened.GetPathName(), "");
        EXPECT_EQ(opened.GetTitle(), c.title);
        EXPECT_TRUE(opened.IsModified());
        messages.files = {std::nullopt};
        messages.file_requests.clear();
        Frame().GetAction(ID_FILE_SAVE_AS)->trigger();
        ASSERT_EQ(messages.file_requests.size(), 1u);
        EXPECT_EQ(messages.file_requests[0].start, m_page);
        if (crash < c.crashes) {
            ASSERT_NO_FATAL_FAILURE(DieKeepingCopiesAndStartAgain());
        }
    }
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, RecoveredCopyThroughCrashes,
    ::testing::Values(
        CrashesCase{"WithoutItsRecordOnce", Unvouched::WithoutRecord, 1, "EN", "page.qvb (recovered copy)"},
        CrashesCase{"WithoutItsRecordTwice", Unvouched::WithoutRecord, 2, "EN", "page.qvb (recovered copy)"},
        CrashesCase{"WithoutItsRecordThriceInCzech", Unvouched::WithoutRecord, 3, "CZ", "page.qvb (záchranná kopie)"},
        CrashesCase{"CutShortTwiceInCzech", Unvouched::CutShort, 2, "CZ", "page.qvb (záchranná kopie)"},
        CrashesCase{"CutShortThrice", Unvouched::CutShort, 3, "EN", "page.qvb (recovered copy)"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The folder of the run that left the copy refuses every change (as a
// read-only one does), round after round of Recover and a kill: the copy can
// neither move into the new run's folder nor go, yet each start offers the
// page once and Recover opens it once; the one message after Recover says
// what could not be done and where the old copy stays.
struct ReadOnlyCase {
    const char* name;
    int rounds;
    const char* language;
};

class ReadOnlyOldRun : public RecoveryCopies, public ::testing::WithParamInterface<ReadOnlyCase> {};

// A folder refusing changes, as long as the scope lives.
class RefusingFolder {
public:
    explicit RefusingFolder(std::string folder)
    {
        qv::set_recovery_take_hook([folder = std::move(folder)](const std::string& path) {
            return qv::recovery_run_of(path) == folder ? EROFS : 0;
        });
    }
    ~RefusingFolder() { qv::set_recovery_take_hook(nullptr); }
    RefusingFolder(const RefusingFolder&) = delete;
    RefusingFolder& operator=(const RefusingFolder&) = delete;
};

TEST_P(ReadOnlyOldRun, OffersAndOpensThePageOnceAndSaysWhatCouldNotBeDone)
{
    const ReadOnlyCase& c = GetParam();
    DeleteFirstLabel();
    const std::string copy = WriteCopy();
    ASSERT_FALSE(copy.empty());
    const std::string oldRun = qv::recovery_run_of(copy);
    UseLanguage(c.language);
    DieKeepingCopiesAndStartAgain();
    const RefusingFolder readOnly(oldRun);
    // The message's text before and after the reason.
    const std::string stays = format_text(shell_text("recovery_copy_stays"), {"page.qvb", "\x01", oldRun});
    const std::string before = stays.substr(0, stays.find('\x01'));
    const std::string after = stays.substr(stays.find('\x01') + 1);
    for (int round = 1; round <= c.rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int rows = 0;
        qv_test::ModalAnswer<CRecoveryOfferDlg> recover([&](CRecoveryOfferDlg& offer) {
            rows = offer.List()->topLevelItemCount();
            PressOn(offer, Qt::Key_Return);
        });
        messages.shown.clear();
        Recovery().OfferLeftCopies();
        EXPECT_EQ(recover.Seen(), 1);
        EXPECT_EQ(rows, 1);
        ASSERT_EQ(Frame().GetChildren().size(), 1u);
        EXPECT_EQ(Doc().GetPathName(), m_page);
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(qv::recovery_run_of(Recovery().CopyOf(Doc())), Recovery().RunFolder());
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string& said = messages.shown[0].text;
        EXPECT_NE(said.find(before), std::string::npos) << before << "\nin: " << said;
        EXPECT_NE(said.find(after), std::string::npos) << after << "\nin: " << said;
        EXPECT_TRUE(fs::exists(copy));
        if (round < c.rounds) {
            ASSERT_NO_FATAL_FAILURE(DieKeepingCopiesAndStartAgain());
        }
    }
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);
}

INSTANTIATE_TEST_SUITE_P(Rounds, ReadOnlyOldRun,
                         ::testing::Values(ReadOnlyCase{"Once", 1, "EN"}, ReadOnlyCase{"TwiceInCzech", 2, "CZ"},
                                           ReadOnlyCase{"Thrice", 3, "EN"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Recover of copies whose pages' PLC project is not where they lie (or the
// session's restart of them), in each language, beside a page whose project
// loads: one offer of the variables manager names each page whose project
// could not be loaded, and none other; no offer stacks over another.
struct ProjectsCase {
    const char* name;
    int missing;
    bool oneLoads;
    const char* language;
    bool bySession; // else by the offer's Recover
};

class RecoveredWithoutProjects : public RecoveryCopies, public ::testing::WithParamInterface<ProjectsCase> {};

TEST_P(RecoveredWithoutProjects, OneMessageNamesEachPage)
{
    const ProjectsCase& c = GetParam();
    UseLanguage(c.language);
    DieKeepingCopiesAndStartAgain();
    // The page's project lies beside the pages' folder, not beside this one.
    const std::string elsewhere = Files() / "elsewhere/pages";
    const std::string run = StateFolder() + "/quillvane/recovery/run-1-1";
    std::vector<std::string> pages;
    qv::SessionState session;
    for (int i = 1; i <= c.missing; ++i) {
        pages.push_back("pump-" + std::to_string(i) + ".qvb");
        const std::string path = elsewhere + "/" + pages.back();
        session.pages.push_back({path, WriteLeftCopy(run, std::to_string(i), path, m_before)});
    }
    if (c.oneLoads)
        session.pages.push_back({m_page, WriteLeftCopy(run, "99", m_page, m_before)});
    std::string offered;
    qv_test::ModalAnswer<CMessageBoxDlg> projects([&](CMessageBoxDlg& offer) {
        offered = offer.m_message;
        offer.OkButton()->click();
    });
    if (c.bySession) {
        qv::restore_session_state(App(), session);
    } else {
        qv_test::ModalAnswer<CRecoveryOfferDlg> recover([](CRecoveryOfferDlg& offer) { PressOn(offer, Qt::Key_Return); });
        Recovery().OfferLeftCopies();
        EXPECT_EQ(recover.Seen(), 1);
    }
    // An offer posted for later comes now.
    QApplication::processEvents();
    EXPECT_EQ(projects.Seen(), 1);
    EXPECT_EQ(Frame().GetChildren().size(), pages.size() + (c.oneLoads ? 1u : 0u));
    for (const std::string& page : pages)
        EXPECT_NE(offered.find(page), std::string::npos) << page << "\nin: " << offered;
    EXPECT_EQ(offered.find("page.qvb"), std::string::npos) << offered;
}

INSTANTIATE_TEST_SUITE_P(Pages, RecoveredWithoutProjects,
                         ::testing::Values(ProjectsCase{"One", 1, false, "EN", false},
                                           ProjectsCase{"SeventeenBesideOneThatLoads", 17, true, "EN", false},
                                           ProjectsCase{"ThreeInCzech", 3, false, "CZ", false},
                                           ProjectsCase{"FourBySessionRestartBesideOneThatLoads", 4, true, "EN",
                                                        true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
