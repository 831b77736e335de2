// The page document as a user meets it: pages that cannot be opened, a save
// that fails, the save question, the offer of the variables manager after
// the page's PLC project failed to load, and copying the page's pictures.

#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/html_message_box.h"
#include "shell/variables_manager.h"

#include "foundation/lang_strings.h"
#include "support/modal_answer.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_nstate.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using qv::MessageAnswer;
using shell_test::ShellProgram;

// Each test gets a program started by the shared fixture, and gtest runs the test body against
// that program's frame and scripted messages.
class PageDocumentTest : public ShellProgram, public ::testing::Test {
protected:
    // ASSERT_TRUE here stops the test before its body runs when the program fails to start.
    void SetUp() override { ASSERT_TRUE(Start()); }

    // Opens the file as the user does: File, Open, the file chosen.
    CQuillvaneDoc* OpenThroughMenu(const std::string& path)
    {
        // The path is queued as the scripted file-dialog answer before the command runs, so the
        // Open command receives this path.
        messages.files.push_back(path);
        Frame().OnCommand(ID_FILE_OPEN);
        // Returns null when no document opened; the tests take null to mean the open failed.
        return Frame().GetActiveDocument();
    }
};

TEST_F(PageDocumentTest, AFileThatCannotBeReadOpensNoWindowAndSaysWhy)
{
    struct Case {
        const char* name;
        // The "/" marker makes the loop create a directory at the path instead of writing bytes.
        const char* bytes; // null: no file; "/": a folder
        std::string reason;
    };
    // The system's reasons in the language it speaks.
    const std::string noPage = "neither page settings nor any element";
    // A missing file expects the ENOENT text and a folder the EISDIR text. An empty file and
    // unrelated text both expect the noPage wording.
    const Case cases[] = {
        {"missing.qvb", nullptr, std::system_category().message(ENOENT)},
        {"folder.qvb", "/", std::system_category().message(EISDIR)},
        {"empty.qvb", "", noPage},
        {"notes.qvb", "shopping list\r\nmilk; bread\r\n", noPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the one-message check below counts only this case's messages.
        messages.shown.clear();
        const std::string path = Files() / c.name;
        if (c.bytes != nullptr && std::string(c.bytes) == "/")
            std::filesystem::create_directory(path);
        else if (c.bytes != nullptr)
            Files().write(c.name, c.bytes);

        EXPECT_EQ(OpenThroughMenu(path), nullptr);

        EXPECT_TRUE(Frame().GetChildren().empty());
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string& text = messages.shown[0].text;
        EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);
        // rfind with position 0 succeeds only at index 0, so this checks that the text starts with
        // the prefix and the path.
        EXPECT_EQ(text.rfind("The page cannot be opened:\n" + path + "\n\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        // For a written file, its bytes must be unchanged after the failed open. A missing file or
        // a folder has no bytes to compare.
        if (c.bytes != nullptr && std::string(c.bytes) != "/") {
            EXPECT_EQ(qv_test::TempFolder::read(path), c.bytes);
        }
    }
}

TEST_F(PageDocumentTest, AFileReadInPartOpensWithWhatItHolds)
{
    // Element lines without a page line, and a page line followed by a line
    // no element reads.
    const std::string sample = qv_test::TempFolder::read(shell_test::sample_page());
    // The page line includes its CRLF. If the first "\r\n" is at index 40, pageLine is substr(0,
    // 42) and elements is everything from index 42 on.
    const std::string pageLine = sample.substr(0, sample.find("\r\n") + 2);
    const std::string elements = sample.substr(pageLine.size());
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"elements only.qvb", elements},
        {"damaged line.qvb", pageLine + "uml_wobble$VERSION#0,1;\r\n" + elements},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuillvaneDoc* document = OpenThroughMenu(Files().write(c.name, c.bytes));
        ASSERT_NE(document, nullptr);
        // A size above zero shows the element lines were read despite the missing or damaged page
        // line.
        EXPECT_GT(document->GetPage()->GetSize(), 0);
        // Not cleared between cases, so this also checks that the first case said nothing.
        EXPECT_TRUE(messages.shown.empty());
    }
    // Each case leaves its window open, one per case.
    EXPECT_EQ(Frame().GetChildren().size(), 2u);
}

TEST_F(PageDocumentTest, ASaveOntoAReadOnlyFileSaysWhyAndKeepsThePageModified)
{
    const std::string path = CopyOfSample("read only.qvb");
    CQuillvaneDoc* document = OpenThroughMenu(path);
    ASSERT_NE(document, nullptr);
    Page()->GetAt(0)->MoveRect(8, 0);
    Page()->SetModified(true);
    // The file is made read-only only after the open succeeds, so the save, not the open, meets
    // EACCES.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Snapshot used to prove the failed save wrote nothing.
    const std::string before = qv_test::TempFolder::read(path);

    Frame().OnCommand(ID_FILE_SAVE);

    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find(std::system_category().message(EACCES)), std::string::npos) << text;
    // After the failed save, the document is still modified and still bound to the same path.
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(qv_test::TempFolder::read(path), before);
    EXPECT_EQ(document->GetPathName(), path);

    // Closing asks the save question; No closes without writing.
    messages.answers = {MessageAnswer::No};
    // The scripted No is consumed by the save question that closing raises.
    CloseActivePage();
    EXPECT_EQ(messages.shown.size(), 2u);
    // The second message is the save question, offered with three buttons.
    EXPECT_EQ(messages.shown[1].buttons, qv::MessageButtons::YesNoCancel);
    EXPECT_TRUE(Frame().GetChildren().empty());
    EXPECT_EQ(qv_test::TempFolder::read(path), before);
}

TEST_F(PageDocumentTest, TheSaveQuestionComesOnlyForAPageThatDiffersFromItsFile)
{
    const std::string path = CopyOfSample();
    CQuillvaneDoc* document = OpenThroughMenu(path);
    ASSERT_NE(document, nullptr);

    // Moved and moved back: the same text as the file, no question.
    Page()->GetAt(0)->MoveRect(16, 0);
    // Moving back restores the file's text. SaveModified returns true without asking even though
    // the modified flag is set, because the page text equals the file.
    Page()->GetAt(0)->MoveRect(-16, 0);
    Page()->SetModified(true);
    EXPECT_TRUE(document->SaveModified());
    EXPECT_TRUE(messages.shown.empty());

    // Moved for good: Cancel keeps the window open, Yes saves.
    Page()->GetAt(0)->MoveRect(16, 0);
    Page()->SetModified(true);
    // Cancel leaves the window open. This first question counts toward the two messages checked
    // below.
    messages.answers = {MessageAnswer::Cancel};
    CloseActivePage();
    EXPECT_EQ(Frame().GetChildren().size(), 1u);
    messages.answers = {MessageAnswer::Yes};
    CloseActivePage();
    EXPECT_TRUE(Frame().GetChildren().empty());
    EXPECT_EQ(messages.shown.size(), 2u);
    // The saved file holds the element's moved position, so Yes wrote the page.
    EXPECT_NE(Files().read(path).find("POSITION#1,36,60,"), std::string::npos);
}

// A copy of the sample page whose PLC project file is not where the page says.
std::string page_with_moved_project(ShellProgram& program)
{
    // The sample is loaded, pointed at a project path under a folder never created, and saved
    // under a new name.
    CUMLEntityContainer page;
    page.Load(shell_test::sample_page());
    page.SetProjectPath(program.Files() / "moved away/plant.prj");
    const std::string path = program.Files() / "lost project.qvb";
    page.Save(path);
    return path;
}

TEST_F(PageDocumentTest, APageWhoseProjectIsGoneOffersTheVariablesManagerOnceItIsShown)
{
    const std::string path = page_with_moved_project(*this);
    bool shownFirst = false;
    qv_test::ModalAnswer<CMessageBoxDlg> answer([&](CMessageBoxDlg& offer) {
        // Records, at the moment the offer appears, whether exactly one page window exists and is
        // visible.
        shownFirst = Frame().GetChildren().size() == 1 && Frame().GetChildren()[0]->isVisible();
        EXPECT_EQ(offer.m_message, lang_text(22110));
        offer.OkButton()->click();
    });
    ASSERT_NE(OpenThroughMenu(path), nullptr);
    // A count of zero right after the open shows the offer is posted, not shown during the open.
    EXPECT_EQ(answer.Seen(), 0); // posted, not shown during the open
    ASSERT_TRUE(qv_test::wait_until([&] { return answer.Seen() == 1; }));
    EXPECT_TRUE(shownFirst);

    // Once only.
    answer.ExpectNone();
    // Pending events are run so that a second, posted offer would reach ExpectNone.
    qv_test::handle_due_events();
}

TEST_F(PageDocumentTest, TheOffersExtraButtonOpensTheVariablesManagerOnThePagesProject)
{
    const std::string path = page_with_moved_project(*this);
    std::string pathShown;
    qv_test::ModalAnswer<CUMLEditorSpravcePromDlg> managerAnswer;
    qv_test::ModalAnswer<CMessageBoxDlg> offerAnswer([&](CMessageBoxDlg& offer) {
        // The manager handler is armed only inside the offer's handler, so it catches only a
        // manager opened by the extra button.
        managerAnswer.Arm([&](CUMLEditorSpravcePromDlg& manager) {
            pathShown = manager.m_path;
            manager.reject();
        });
        offer.ExtraButton()->click();
    });
    ASSERT_NE(OpenThroughMenu(path), nullptr);
    ASSERT_TRUE(qv_test::wait_until([&] { return managerAnswer.Seen() == 1; }));
    // The manager receives the project path stored in the page, even though that file does not
    // exist.
    EXPECT_EQ(pathShown, Files() / "moved away/plant.prj");
}

// A page with a background picture and one multi-state image, all in the
// test's folder.
struct PicturePage {
    CQuillvaneDoc document{nullptr};
    // Points into the widget that the page owns after Add. It stays valid only while the document
    // lives.
    CUMLEntityNState* nstate = nullptr;

    PicturePage(const std::string& background, const std::vector<std::string>& states)
    {
        CUMLEntityContainer* page = document.GetPage();
        page->SetBackgroundImage(background);
        auto widget = std::make_unique<CUMLEntityNState>();
        for (std::size_t i = 0; i < states.size(); ++i)
            widget->GetStateList()->SetAt(static_cast<int>(i), states[i], static_cast<float>(i));
        // The pointer is taken before the move, because after std::move the unique_ptr is empty.
        nstate = widget.get();
        page->Add(std::move(widget));
        // Clears the flag so the setup itself is not counted as a change.
        page->SetModified(false);
    }
};

std::string picture(const std::string& name)
{
    return qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/images/" + name);
}

TEST_F(PageDocumentTest, CopyingPicturesWithTheSameNameStopsBeforeCopyingAnything)
{
    // Two different files share the name tank.png. Copied into one folder, they would collide.
    const std::string a = Files().write("a/tank.png", picture("tank_full.png"));
    const std::string b = Files().write("b/tank.png", picture("tank_low.png"));
    const std::string valve = Files().write("b/valve.png", picture("valve_open.png"));
    const std::string target = Files().mkdir("target");
    PicturePage page(a, {valve, b});

    EXPECT_FALSE(page.document.CopyProjectTo(target));

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, format_lang_text(22219, {a, b}));
    // The target stays empty, so valve.png was not copied either: the name check comes before any
    // copy.
    EXPECT_TRUE(std::filesystem::is_empty(target));
    EXPECT_EQ(page.document.GetPage()->GetBackgroundImage(), a);
}

TEST_F(PageDocumentTest, CopyingPicturesPointsThePageAtTheCopies)
{
    const std::string target = Files().mkdir("target");
    const std::string background = Files().write("pictures/tank.png", picture("tank_full.png"));
    const std::string open = Files().write("pictures/valve open.png", picture("valve_open.png"));
    // A read-only picture of that name waits in the target folder.
    const std::string stale = Files().write("target/valve open.png", "old");
    ASSERT_EQ(::chmod(stale.c_str(), 0444), 0);
    // The same picture is used for both states, so it is copied once.
    PicturePage page(background, {open, open});

    ASSERT_TRUE(page.document.CopyProjectTo(target));

    EXPECT_EQ(Files().read(target + "/tank.png"), picture("tank_full.png"));
    EXPECT_EQ(Files().read(target + "/valve open.png"), picture("valve_open.png"));
    EXPECT_EQ(page.document.GetPage()->GetBackgroundImage(), target + "/tank.png");
    EXPECT_EQ(page.nstate->GetStateList()->GetText(1), target + "/valve open.png");
    EXPECT_EQ(page.nstate->GetStateList()->GetValue(1), 1.0f);
    // Copying rewrites the state texts but leaves the values and the selected state untouched.
    EXPECT_EQ(page.nstate->GetStateList()->selected, 0);
    EXPECT_TRUE(messages.shown.empty());

    // Copied again into the same folder: nothing to copy, the paths set again.
    page.document.GetPage()->SetModified(false);
    // The trailing slash yields the same picture paths as the first copy.
    EXPECT_TRUE(page.document.CopyProjectTo(target + "/"));
    EXPECT_EQ(page.document.GetPage()->GetBackgroundImage(), target + "/tank.png");
    // The flag is set again even though the paths did not change.
    EXPECT_TRUE(page.document.GetPage()->CDiagramEntityContainer::IsModified());
}

} // namespace
