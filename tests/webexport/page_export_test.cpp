// The page export as a whole: the sample page's export byte for byte against
// the stored expected export, the page template's options (start options,
// extra files, escaped settings), the folder and start-page rules, and the
// failures that stop it.
//
// The expected export is written anew only on purpose: run this test with
// QV_WRITE_EXPECTED_EXPORT=1 after a deliberate change of the export.

#include "export_fixture.h"

#include "arkhive/expstrings.h"
#include "foundation/encoding.h"
#include "foundation/qt/load_image.h"
#include "foundation/safe_file_save.h"
#include "support/file_bytes.h"
#include "support/scoped_value.h"
#include "webexport/element_list_rows.h"
#include "webexport/html_page_export.h"
#include "webexport/html_page_text.h"
#include "page/uml_line_segment.h"
#include "widgets/uml_entity_bit_array.h"
#include "widgets/uml_entity_button_url.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_monitor.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using webexport_test::ExportFixture;

const std::string kExpectedPage = std::string(QV_SOURCE_DIR) + "/tests/webexport/expected/sample_index.html";

class PageExport : public ExportFixture, public ::testing::Test {
protected:
    int Export() { return qv::ExportHTML(&page, hooks); }
    std::string PageText() { return qv_test::read_bytes(exportFolder + "/index.html"); }

    qv::HtmlExportHooks hooks;
};

TEST_F(PageExport, TheSamplePageExportsAsItComes)
{
    const std::string copy = folder.write("pages/sample.qvb",
                                          qv_test::read_bytes(std::string(QV_SOURCE_DIR) + "/samples/pages/sample.qvb"));
    // Its pictures beside it, as beside the sample: the export copies them.
    std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/pages/images", folder.path() + "/pages/images");
    ASSERT_TRUE(page.Load(copy));
    page.SetExportDirectory(exportFolder);
    page.SetShowExportDialog(0);
    page.SetQuietExport(1);
    int summaries = 0;
    // The link line has no element form: go on when asked whether to stop.
    messages.answers = {qv::MessageAnswer::No};
    {
        const qv_test::ScopedSetting shower(qv::export_summary_shower, qv::set_export_summary_shower,
                                            [&summaries](CUMLEntityContainer&) { ++summaries; });
        ASSERT_EQ(Export(), 1) << ::testing::PrintToString(Texts());
    }
    EXPECT_EQ(summaries, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].buttons, qv::MessageButtons::YesNo);

    const std::string bytes = PageText();
    if (std::getenv("QV_WRITE_EXPECTED_EXPORT") != nullptr)
        qv_test::write_bytes(kExpectedPage, bytes);
    EXPECT_EQ(bytes, qv_test::read_bytes(kExpectedPage));
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.find("\n", 0), bytes.find("\r\n", 0) + 1);
    EXPECT_EQ(ExportList(),
              (std::list<std::string>{"index.html", "valve_closed.png", "valve_open.png", "viz.js", "viz.css"}));
    EXPECT_EQ(qv_test::read_bytes(exportFolder + "/viz.js"), "// runtime\n");
    // Every widget of the sample is a bound element of its row.
    EXPECT_FALSE(qv::plc_summary_rows(page.GetPlcList()).empty());
}

TEST_F(PageExport, APageWithoutWidgetsHasAnEmptyBody)
{
    ASSERT_EQ(Export(), 1);
    const std::string text = PageText();
    EXPECT_NE(text.find("style=\"background:#ffffff\">\r\n</body>"), std::string::npos) << text;
    EXPECT_TRUE(qv::plc_summary_rows(page.GetPlcList()).empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PageExport, StartOptions)
{
    struct Case {
        int passwordOn;
        int password;
        int xyc;
        unsigned dto;
        const char* onload;
    };
    const Case cases[] = {
        {0, 907318, 0, 0, "KvIni({'xyc':0})"},
        {1, 1234, 0, 0, "KvIni({'pass':1234,'xyc':0})"},
        {0, 1234, -2, 30, "KvIni({'xyc':-2,'dto':30})"},
        {1, 5, 3, 1, "KvIni({'pass':5,'xyc':3,'dto':1})"},
    };
    for (const Case& c : cases) {
        page.SetPasswordEnabled(c.passwordOn);
        page.SetPassword(c.password);
        HTMLPAGEOPTIONS options;
        options.xyc = c.xyc;
        options.dto = c.dto;
        page.SetHtmlPageOptions(options);
        EXPECT_EQ(qv::html_onload_value(page), c.onload);
    }
}

TEST_F(PageExport, ExtraFiles)
{
    struct Case {
        const char* items;
        bool ok;
        const char* lines;
    };
    const Case cases[] = {
        {"", true, ""},
        {" a.css ; ;b.JS", true,
         "<link rel=\"stylesheet\" type=\"text/css\" href=\"a.css\">\n"
         "<script type=\"text/javascript\" src=\"b.JS\"></script>\n"},
        {"x", true, ""},
        {"x;\t;a.CSS", true, "<link rel=\"stylesheet\" type=\"text/css\" href=\"a.CSS\">\n"},
        {"xy", false, ""},
        {".js", false, ""},
        {".css", false, ""},
        {"a.js;b.txt", false, "<script type=\"text/javascript\" src=\"a.js\"></script>\n"},
        {"\"><x.js", true, "<script type=\"text/javascript\" src=\"&quot;&gt;&lt;x.js\"></script>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        std::string lines;
        EXPECT_EQ(qv::html_extra_head_lines(c.items, lines), c.ok);
        EXPECT_EQ(lines, c.lines);
    }

    // An item that is neither stops the export.
    HTMLPAGEOPTIONS options;
    options.extraFiles = "a.css;xy";
    page.SetHtmlPageOptions(options);
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{lang_text(22146), lang_text(22140)}));
    EXPECT_FALSE(fs::exists(exportFolder + "/index.html"));
}

TEST_F(PageExport, SettingsAreEscapedWhereTheyAreWritten)
{
    page.SetAppTitle("A & <b>\"title\"</b>");
    page.SetConnectionMode(2);
    page.SetIpAddress("1.2.3.4\" onclick=\"x");
    page.SetIpPort("80<");
    folder.write("pics/it's.png", "");
    ASSERT_EQ(Export(), 1);
    const std::string text = PageText();
    EXPECT_NE(text.find("<title>A &amp; &lt;b&gt;&quot;title&quot;&lt;/b&gt;</title>\r\n<meta"), std::string::npos);
    EXPECT_NE(text.find(";1.2.3.4&quot; onclick=&quot;x:80&lt;;1\""), std::string::npos) << text;
}

// An export folder path of exactly that many characters below the test's
// folder, its names made of the letter (one character, in UTF-8).
std::string folder_of_length(const std::string& base, std::size_t length, const std::string& letter = "f")
{
    std::string path = base;
    std::size_t characters = qv::utf8_character_count(base);
    while (characters < length) {
        const std::size_t name = std::min<std::size_t>(length - characters - 1, 60);
        path += "/";
        for (std::size_t i = 0; i < name; ++i)
            path += letter;
        characters += name + 1;
    }
    return path;
}

// The limit counts characters, not the bytes of their UTF-8 form.
TEST_F(PageExport, FolderLengthRule)
{
    struct Case {
        std::size_t length;
        const char* letter;
        int result;
    };
    const Case cases[] = {
        {239, "f", 1}, {240, "f", 0}, {300, "f", 0},
        {160, "\xC5\x99", 1}, // "ř": 160 characters, more than 239 bytes
        {239, "\xC5\xBE", 1}, {240, "\xC5\xBE", 0}, // "ž"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + c.letter);
        messages.shown.clear();
        const std::string target = folder_of_length(folder.path(), c.length, c.letter);
        ASSERT_EQ(qv::utf8_character_count(target), c.length);
        if (std::string(c.letter) != "f") {
            ASSERT_GT(target.size(), qv::kMaxExportFolderLength);
        }
        page.SetExportDirectory(target);
        EXPECT_EQ(Export(), c.result);
        if (c.result == 0) {
            EXPECT_EQ(Texts(), std::vector<std::string>{lang_text(22141)});
            EXPECT_FALSE(fs::exists(target));
        } else {
            EXPECT_TRUE(fs::exists(target + "/index.html"));
            EXPECT_TRUE(messages.shown.empty()) << Texts()[0];
        }
    }
}

// A page file that cannot be written stops the export with the file's path
// and the system's reason below the message.
TEST_F(PageExport, APageFileThatCannotBeWrittenIsNamedWithTheReason)
{
    struct Case {
        const char* label;
        bool rootWritesIt; // root writes into a read-only folder
        std::function<void(const std::string& pageFile)> prepare;
        std::function<void(const std::string& pageFile)> undo;
    };
    const Case cases[] = {
        {"a folder in the page file's place", false, [](const std::string& file) { fs::create_directories(file + "/x"); },
         [](const std::string& file) { fs::remove_all(file); }},
        {"read-only export folder", true,
         [](const std::string& file) {
             fs::permissions(fs::path(file).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         },
         [](const std::string& file) { fs::permissions(fs::path(file).parent_path(), fs::perms::owner_all); }},
        {"read-only page file", false,
         [](const std::string& file) {
             qv_test::write_bytes(file, "mine");
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         [](const std::string& file) { fs::permissions(file, fs::perms::owner_all); }},
    };
    fs::create_directories(exportFolder);
    const std::string pageFile = exportFolder + "/index.html";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.rootWritesIt && ::geteuid() == 0)
            continue;
        messages.shown.clear();
        c.prepare(pageFile);
        std::string reason;
        ASSERT_FALSE(qv::save_file_safely(pageFile, "probe", reason));
        ASSERT_FALSE(reason.empty());
        EXPECT_EQ(Export(), 0);
        EXPECT_EQ(Texts(), std::vector<std::string>{lang_text(22140) + "\n\n" + pageFile + "\n" + reason});
        EXPECT_EQ(messages.shown.back().icon, qv::MessageIcon::Warning);
        c.undo(pageFile);
    }
    EXPECT_EQ(qv_test::read_bytes(pageFile), "mine") << "the read-only page file kept";
}

TEST_F(PageExport, StartPageRule)
{
    struct Case {
        const char* startPage;
        bool ok;
        const char* written; // below the export folder
        const char* list;
    };
    const Case cases[] = {
        {"index.html", true, "index.html", "index.efl"},
        {"sub/page.html", true, "sub/page.html", "page.efl"},
        {"/tmp/abs.html", false, nullptr, nullptr},
        {"../up.html", false, nullptr, nullptr},
        {"a/../../b.html", false, nullptr, nullptr},
        {"a\\..\\..\\b.html", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startPage);
        messages.shown.clear();
        page.SetStartPage(c.startPage);
        EXPECT_EQ(Export(), c.ok ? 1 : 0);
        if (c.ok) {
            EXPECT_TRUE(fs::exists(exportFolder + "/" + c.written));
            EXPECT_EQ(ExportList(c.list).front(), c.startPage);
        } else {
            EXPECT_EQ(Texts(), std::vector<std::string>{lang_text(22047)});
        }
    }
    EXPECT_FALSE(fs::exists(folder / "up.html"));
    EXPECT_FALSE(fs::exists(folder / "b.html"));
}

TEST_F(PageExport, QuestionsOfAnExportThatAsks)
{
    page.SetQuietExport(0);
    // The folder is missing: No stops without more.
    messages.answers = {qv::MessageAnswer::No};
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{format_lang_text(22142, {exportFolder})});
    EXPECT_FALSE(fs::exists(exportFolder));
    // Yes creates it; the page is written.
    messages.shown.clear();
    messages.answers = {qv::MessageAnswer::Yes};
    EXPECT_EQ(Export(), 1);
    // Now the page exists: No keeps it.
    qv_test::write_bytes(exportFolder + "/index.html", "mine");
    messages.shown.clear();
    messages.answers = {qv::MessageAnswer::No};
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{lang_text(22143)});
    EXPECT_EQ(PageText(), "mine");

    // A quiet export overwrites without asking.
    page.SetQuietExport(1);
    messages.shown.clear();
    EXPECT_EQ(Export(), 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_NE(PageText(), "mine");
}

// A plain file where the export folder should be gets the folder question
// too; its wording holds for both cases. No stops; Yes cannot make the folder
// and the page is not exported. The file stays as it was either way.
TEST_F(PageExport, APlainFileInTheWayOfTheFolderGetsTheFolderQuestion)
{
    page.SetQuietExport(0);
    qv_test::write_bytes(exportFolder, "not a folder");
    const std::string question = format_lang_text(22142, {exportFolder});
    EXPECT_NE(question.find(exportFolder), std::string::npos);

    messages.answers = {qv::MessageAnswer::No};
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{question});

    messages.shown.clear();
    messages.answers = {qv::MessageAnswer::Yes};
    EXPECT_EQ(Export(), 0);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0], question);
    EXPECT_EQ(Texts()[1].rfind(lang_text(22140), 0), 0u) << Texts()[1];
    EXPECT_EQ(qv_test::read_bytes(exportFolder), "not a folder");
}

TEST_F(PageExport, TheSettingsDialogComesFirstWhenAsked)
{
    int asked = 0;
    bool accept = false;
    hooks.editExportSettings = [&] {
        ++asked;
        return accept;
    };
    page.SetShowExportDialog(1);
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(asked, 1);
    accept = true;
    EXPECT_EQ(Export(), 1);
    EXPECT_EQ(asked, 2);
    // Without a folder the dialog is shown; still none afterwards stops.
    page.SetShowExportDialog(0);
    page.SetExportDirectory("");
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(asked, 3);
}

TEST_F(PageExport, FailuresThatStopIt)
{
    int summaries = 0;
    const qv_test::ScopedSetting shower(qv::export_summary_shower, qv::set_export_summary_shower,
                                        [&summaries](CUMLEntityContainer&) { ++summaries; });

    // No connection.
    page.SetConnectionMode(0);
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{lang_text(22145), lang_text(22140)}));
    page.SetConnectionMode(3);

    // A background picture that cannot be loaded.
    messages.shown.clear();
    page.SetBackgroundImage(folder.write("pics/broken.png", "not a picture"));
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Texts().back(), lang_text(22140));
    EXPECT_NE(std::find(Texts().begin(), Texts().end(), lang_text(22144)), Texts().end());
    page.SetBackgroundImage("");

    // A runtime file missing from the program folder.
    messages.shown.clear();
    fs::remove(programFolder + "/viz.css");
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{format_lang_text(22147, {"Quillvane", "viz.css"}),
                                                 lang_text(22140)}));
    folder.write("program/viz.css", "");

    // An export list that cannot be written ends it without a summary.
    messages.shown.clear();
    fs::create_directories(exportFolder + "/index.efl");
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{lang_text(22074) + ": " + exportFolder + "/index.efl"});
    EXPECT_EQ(summaries, 0);
    fs::remove(exportFolder + "/index.efl");

    messages.shown.clear();
    EXPECT_EQ(Export(), 1);
    EXPECT_EQ(summaries, 1);
}

// A background picture of 16 bits a channel that fits the memory limit at 8
// bits is exported (here under a limit lowered to 1 MiB: 500 x 500 takes
// 1.9 MiB while read).
TEST_F(PageExport, ABackgroundOfSixteenBitsAChannelIsExported)
{
    const qv_test::ScopedSetting limit(image_memory_limit_mib, set_image_memory_limit_mib, 1);
    QImage deep(500, 500, QImage::Format_RGBX64);
    deep.fill(Qt::darkCyan);
    const std::string path = folder.mkdir("pics") + "/deep.png";
    ASSERT_TRUE(deep.save(QString::fromStdString(path), "png"));
    page.SetBackgroundImage(path);
    EXPECT_EQ(Export(), 1);
    EXPECT_TRUE(Texts().empty()) << Texts().front();
    EXPECT_NE(PageText().find("url('deep.png') no-repeat"), std::string::npos) << PageText();
}

// A variable that cannot be exported is told naming its element as the
// element list names it, and the variable as the element's dialog shows it
// (by its address where it has no name); the export goes on.
TEST_F(PageExport, AVariableThatCannotBeBuiltIsToldWithItsElementAndTheExportGoesOn)
{
    struct Case {
        const char* name;
        std::function<CUMLEntity*()> add; // the element, added to the page
        const char* userName;
        std::function<void(MEMITEM&)> bind;
        std::string told;
    };
    const std::string cannot = " cannot be exported: its address or size is not valid.";
    const Case cases[] = {
        {"a register of a size with no width, on a named element", [this] { return Add<CUMLEntityBitArray>(); },
         "Pumps",
         [](MEMITEM& m) {
             m.plc = 2;
             m.address = 130;
             m.size = 3;
         },
         "The variable at address 130 of PLC 2 of the element Bit array  'Pumps'" + cannot},
        {"the same on an element without a name", [this] { return Add<CUMLEntityMonitor>(); }, "",
         [](MEMITEM& m) { m.size = 3; }, "The variable at address 128 of PLC 0 of the element Monitor" + cannot},
    };
    std::vector<std::string> told;
    for (const Case& c : cases) {
        CUMLEntity* element = c.add();
        element->SetUserName(c.userName);
        MEMITEM binding = *element->GetMemItem0();
        c.bind(binding);
        element->SetMemItem0(binding);
        told.push_back(c.told);
    }
    ASSERT_EQ(Export(), 1) << ::testing::PrintToString(Texts());
    EXPECT_EQ(Texts(), told);
    // Written with count 1 (and the default width).
    EXPECT_NE(PageText().find("xd=\"0020000010100000080u%u\""), std::string::npos) << PageText();
}

// The question whether to stop names the entries that cannot be exported
// and the elements whose settings the page cannot show, each once, as the
// element list names them; Yes stops, No goes on.
TEST_F(PageExport, ElementsAndSettingsThePageCannotShowAreAskedByName)
{
    auto* line = Add<CUMLLineSegment>(10, 200, 200, 200);
    line->SetUserName("Pipe");
    auto* monitor = Add<CUMLEntityMonitor>();
    monitor->SetUserName("Temperature");
    MEMITEM third = *monitor->GetMemItem2();
    third.active_user = 5; // a third binding's mode beyond 3
    monitor->SetMemItem2(third);
    auto* link = Add<CUMLEntityButtonURL>(10, 100, 110, 130);
    link->SetUserName("Back");
    link->SetLinkMode("F"); // printing the page: no link of the web page
    const std::string question = "Elements that cannot be exported: 1\n    Link line  'Pipe'\n"
                                 "Settings that the web page does not support: 2\n    Monitor  'Temperature'\n"
                                 "    Link button  'Back'\n\nStop the export?";
    // Yes stops.
    messages.answers = {qv::MessageAnswer::Yes};
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{question, lang_text(22140)}));
    // No goes on.
    messages.shown.clear();
    messages.answers = {qv::MessageAnswer::No};
    EXPECT_EQ(Export(), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{question});
    EXPECT_NE(PageText().find("class=\"kv vdp\""), std::string::npos);
}

} // namespace
