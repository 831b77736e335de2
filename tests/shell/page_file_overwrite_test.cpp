// Two windows on one page file, as two programs would hold it: a save that
// would replace what the other one saved asks first, and the file keeps the
// other's work until the user says to overwrite it. Where nobody else wrote
// the file, saving is as it always was.

#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/shell_texts.h"

#include "foundation/lang_strings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fcntl.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qv::MessageAnswer;
using shell_test::ShellProgram;

// A page document of its own on the file: what a second program shows.
struct PageWindow {
    CQuillvaneDoc document{nullptr};

    explicit PageWindow(const std::string& path) { EXPECT_TRUE(document.OnOpenDocument(path)); }

    CUMLEntityContainer& Page() { return *document.GetPage(); }
    // The page's text as its file would hold it.
    std::string Text()
    {
        std::string text;
        Page().GetText(text, document.GetPathName());
        return text;
    }
};

// The first element of that type deleted, as the canvas does it.
void delete_element(CUMLEntityContainer& page, const std::string& type)
{
    for (int i = 0; i < page.GetSize(); ++i) {
        if (page.GetAt(i)->GetType() == type) {
            page.RemoveAt(i);
            page.SetModified(true);
            return;
        }
    }
    ADD_FAILURE() << "no " << type << " on the page";
}

class PageFileOverwrite : public ShellProgram, public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        path = CopyOfSample();
    }

    // The overwrite question for the file, as it was shown.
    void ExpectOverwriteQuestion(const qv::ShownMessage& shown, const std::string& file)
    {
        EXPECT_EQ(shown.text, format_text(shell_text("changed_on_disk"), {file}));
        EXPECT_NE(shown.text.find(file), std::string::npos);
        EXPECT_EQ(shown.buttons, qv::MessageButtons::YesNo);
        EXPECT_EQ(shown.icon, qv::MessageIcon::Warning);
    }

    std::string path;
};

TEST_F(PageFileOverwrite, ASaveAsksOnlyWhenSomeoneElseWroteTheFileSinceThisWindowReadOrSavedIt)
{
    struct Case {
        const char* name;
        // What happens to the file after the window opened it.
        std::function<void(PageFileOverwrite& t, PageWindow& window)> meanwhile;
        bool asked;
    };
    const Case cases[] = {
        {"nothing", [](PageFileOverwrite&, PageWindow&) {}, false},
        {"this window saved an edit",
         [](PageFileOverwrite&, PageWindow& window) {
             delete_element(window.Page(), "uml_slider");
             ASSERT_TRUE(window.document.OnFileSave());
         },
         false},
        {"another program wrote the same bytes again, later",
         [](PageFileOverwrite& t, PageWindow&) {
             t.Files().write("pages/page.qvb", t.Files().read(t.path));
             const timespec later[2] = {{0, UTIME_NOW}, {::time(nullptr) + 60, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, t.path.c_str(), later, 0), 0);
         },
         false},
        {"the file was deleted", [](PageFileOverwrite& t, PageWindow&) { std::filesystem::remove(t.path); },
         false},
        // The two windows: the other one deleted another element and saved.
        {"another window saved its edit",
         [](PageFileOverwrite& t, PageWindow&) {
             PageWindow other(t.path);
             delete_element(other.Page(), "uml_label");
             ASSERT_TRUE(other.document.OnFileSave());
         },
         true},
        {"another program changed one number",
         [](PageFileOverwrite& t, PageWindow&) {
             std::string bytes = t.Files().read(t.path);
             bytes.replace(bytes.find("POSITION#1,20,60,"), 17, "POSITION#1,20,64,");
             t.Files().write("pages/page.qvb", bytes);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyOfSample();
        messages.shown.clear();
        PageWindow window(path);
        c.meanwhile(*this, window);
        const std::string onDisk = Files().read(path);
        delete_element(window.Page(), "uml_note");

        messages.answers = {MessageAnswer::No};
        const bool saved = window.document.OnFileSave();

        if (!c.asked) {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(Files().read(path), window.Text());
            EXPECT_FALSE(window.document.IsModified());
            continue;
        }
        // No: the other's work stays on disk, this page stays modified.
        EXPECT_FALSE(saved);
        ASSERT_EQ(messages.shown.size(), 1u);
        ExpectOverwriteQuestion(messages.shown[0], path);
        EXPECT_EQ(Files().read(path), onDisk);
        EXPECT_TRUE(window.document.IsModified());

        // Asked again on the next save; Yes overwrites.
        messages.answers = {MessageAnswer::Yes};
        EXPECT_TRUE(window.document.OnFileSave());
        EXPECT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(Files().read(path), window.Text());
        EXPECT_FALSE(window.document.IsModified());

        // The file is this window's again: the next save asks nothing.
        delete_element(window.Page(), "uml_slider");
        EXPECT_TRUE(window.document.OnFileSave());
        EXPECT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(Files().read(path), window.Text());
    }
}

TEST_F(PageFileOverwrite, SaveAsAsksOnlyAboutThePagesOwnFile)
{
    const std::string other = Files().write("pages/other.qvb", Files().read(path));
    PageWindow window(path);
    PageWindow otherWindow(other);
    PageWindow second(path);
    delete_element(second.Page(), "uml_label");
    ASSERT_TRUE(second.document.OnFileSave());
    const std::string secondSave = Files().read(path);
    delete_element(window.Page(), "uml_note");

    // Onto its own file, which the other window wrote: asked, as Save asks.
    messages.files = {path};
    messages.answers = {MessageAnswer::No};
    EXPECT_FALSE(window.document.OnFileSaveAs());
    ASSERT_EQ(messages.shown.size(), 1u);
    ExpectOverwriteQuestion(messages.shown[0], path);
    EXPECT_EQ(Files().read(path), secondSave);

    // Onto another page file: the file dialog asked already, nothing more.
    std::string mine;
    window.Page().GetText(mine, other);
    messages.files = {other};
    EXPECT_TRUE(window.document.OnFileSaveAs());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(window.document.GetPathName(), other);
    EXPECT_EQ(Files().read(other), mine);
    EXPECT_EQ(Files().read(path), secondSave);

    // The window that had that file open now asks before saving over it.
    delete_element(otherWindow.Page(), "uml_slider");
    messages.answers = {MessageAnswer::No};
    EXPECT_FALSE(otherWindow.document.OnFileSave());
    ASSERT_EQ(messages.shown.size(), 2u);
    ExpectOverwriteQuestion(messages.shown[1], other);
}

TEST_F(PageFileOverwrite, AnUntitledPageIsSavedWithoutTheQuestion)
{
    CQuillvaneDoc document(nullptr);
    ASSERT_TRUE(document.OnNewDocument());
    document.SetTitle("Page1");
    // A file of that name exists: the file dialog asked about it.
    const std::string target = Files().write("pages/new.qvb", "left by someone\r\n");
    messages.files = {target};

    EXPECT_TRUE(document.OnFileSave());
    EXPECT_TRUE(document.OnFileSave());

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(messages.file_requests.size(), 1u);
    EXPECT_EQ(document.GetPathName(), target);
    EXPECT_EQ(Files().read(target).rfind("paper$", 0), 0u);
}

TEST_F(PageFileOverwrite, ClosingAPageOrTheProgramStopsWhenTheOverwriteIsDeclined)
{
    // The program's window on the page, and a second program's, which saves first.
    CQuillvaneDoc* document = App().OpenDocumentFile(path);
    ASSERT_NE(document, nullptr);
    {
        PageWindow other(path);
        delete_element(other.Page(), "uml_label");
        ASSERT_TRUE(other.document.OnFileSave());
    }
    const std::string otherSave = Files().read(path);
    delete_element(*Page(), "uml_note");

    // The save question's Yes, then No to overwriting: nothing closes and
    // nothing is written.
    struct Case {
        const char* name;
        std::function<bool(PageFileOverwrite&)> close;
    };
    const Case cases[] = {
        {"the page's window", [](PageFileOverwrite& t) { return t.CloseActivePage(); }},
        {"File > Close",
         [](PageFileOverwrite& t) {
             t.Frame().OnCommand(ID_FILE_CLOSE);
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             return t.Frame().GetChildren().empty();
         }},
        {"the program", [](PageFileOverwrite& t) { return t.Frame().close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        messages.answers = {MessageAnswer::Yes, MessageAnswer::No};

        EXPECT_FALSE(c.close(*this));

        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[0].buttons, qv::MessageButtons::YesNoCancel);
        ExpectOverwriteQuestion(messages.shown[1], path);
        ASSERT_EQ(Frame().GetChildren().size(), 1u);
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(Files().read(path), otherSave);
    }

    // Yes to both: the page is saved over the other's and closes.
    messages.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    std::string mine;
    Page()->GetText(mine, path);
    EXPECT_TRUE(CloseActivePage());
    EXPECT_TRUE(Frame().GetChildren().empty());
    EXPECT_EQ(Files().read(path), mine);
}

} // namespace
