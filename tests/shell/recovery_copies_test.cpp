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
//   confirmed), Escape keeps the copies for the next start; damaged copies
//   are listed with their reason, recover nothing and can be discarded; a
//   copy not vouched for as whole opens only as a new untitled page, and a
//   lost base makes Ctrl+S ask.

#include "recovery_fixture.h"

#include "shell/command_ids.h"
#include "shell/html_message_box.h"
#include "shell/recovery.h"
#include "shell/recovery_offer_dialog.h"
#include "shell/recovery_store.h"

#include "support/file_bytes.h"
#include "support/modal_answer.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RecoveryCopies : public shell_test::RecoveryProgram {
protected:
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
    qv_test::ModalAnswer<CRecoveryOfferDlg> answer([&](CRecoveryOfferDlg& offer) {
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
    EXPECT_EQ(rows, std::vector<std::string>{m_page});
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

// A run that ended, with a copy of each kind a kill, a cut or another tool
// leaves: the rows of the offer, and what Recover opens.
TEST_F(RecoveryCopies, DamagedCopiesAreListedWithTheirReasonAndOnlyTheSoundOnesRecover)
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
    qv_test::write_bytes(run + "/3.qvb", m_before); // a first write cut short before its record
    qv_test::write_bytes(run + "/4.qvb", m_before);
    qv_test::write_bytes(run + "/4.record", "QVRECOVERY 1\npage\t/x\n");
    vouched("5", m_before);
    fs::resize_file(run + "/5.qvb", m_before.size() / 2);
    vouched("6", m_before);
    fs::remove(run + "/6.qvb");
    fs::create_symlink(m_page, run + "/6.qvb");

    std::vector<std::string> rows;
    qv_test::ModalAnswer<CRecoveryOfferDlg> recover([&](CRecoveryOfferDlg& offer) {
        for (int i = 0; i < offer.List()->topLevelItemCount(); ++i)
            rows.push_back(offer.List()->topLevelItem(i)->text(0).toStdString());
        PressOn(offer, Qt::Key_Return);
    });
    // The copy without its record opens as its file would, relative to
    // itself: its project is not found there, and the variables manager is
    // offered as for any page whose project is gone.
    qv_test::ModalAnswer<CMessageBoxDlg> projectOffer([](CMessageBoxDlg& offer) { offer.OkButton()->click(); });
    Recovery().OfferLeftCopies();
    EXPECT_TRUE(qv_test::wait_until([&] { return projectOffer.Seen() == 1; }));
    std::sort(rows.begin(), rows.end());
    const std::vector<std::string> expected = {
        "Damaged copy " + run + "/1.qvb: the copy holds no page",
        "Damaged copy " + run + "/4.qvb: the record names no title",
        "Damaged copy " + run + "/6.qvb: 6.qvb is not a regular file",
        "Damaged copy of " + m_page + " (" + run + "/5.qvb): the copy is incomplete",
        "untitled (untitled)",
    };
    EXPECT_EQ(rows, expected);
    // The whole page without its record opened as a new page; nothing else did.
    ASSERT_EQ(Frame().GetChildren().size(), 2u);
    EXPECT_EQ(Doc().GetPathName(), "");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);
    EXPECT_FALSE(fs::exists(run + "/2.record")) << "a record without its copy is a leftover";
    EXPECT_FALSE(fs::exists(run + "/2.base"));

    qv_test::ModalAnswer<CRecoveryOfferDlg> discard([](CRecoveryOfferDlg& offer) {
        qv_test::ModalAnswer<QMessageBox> asked(ConfirmDiscard);
        PressOn(offer, Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(qv_test::wait_until([&] { return asked.Seen() == 1; }));
    });
    Recovery().OfferLeftCopies();
    EXPECT_EQ(discard.Seen(), 1);
    EXPECT_FALSE(fs::exists(run));
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before) << "the link went, not the page it named";
}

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
    EXPECT_EQ(opened->GetTitle(), "page.qvb");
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

} // namespace
