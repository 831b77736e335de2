// The page's applet settings section: the page-wide lines, the background
// picture as the export registers it, the elements of the current package,
// and the check messages the run leaves behind.

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "page/element_exporter.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"

#include "support/english_texts.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A generator standing in for the export's: an element titled "broken"
// fails with kind 2, every other one gives "prvek:<name>". Files it finds
// are named "target/<file name>"; the program folder is `programFolder`.
class StandInGenerator : public qv::ElementExporter {
public:
    // The generator keeps a reference to the fixture's `calls` vector, so that vector must outlive
    // it. Each file lookup is appended there, letting a case compare both which lookups happened
    // and their order.
    StandInGenerator(std::vector<std::string>& calls, std::string programFolder)
        : calls_(calls), programFolder_(std::move(programFolder))
    {
    }
    // The kind argument is ignored and the result depends on the title alone. An element titled
    // "broken" yields an Error record that points back at the element, with message "cannot" and
    // the page key. Any other element yields Information with "prvek:" plus its name: element "A"
    // gives "prvek:A", the line the tests expect for it.
    void GenerateElement(const std::string& /*kind*/, CUMLEntity* element, CExportData* out) override
    {
        if (element->GetTitle() == "broken") {
            out->kind = CExportData::Error;
            out->message = "cannot";
            out->entity = element;
            out->page_key = "STRINGVALUEARRAY";
            return;
        }
        out->kind = CExportData::Information;
        out->text = "prvek:" + element->GetName();
    }
    // Logs "file <path>" before passing the path to the base registry, so even a lookup of a
    // deleted picture shows up in `calls`.
    int AddFile(const std::string& path, const std::string& folder) override
    {
        calls_.push_back("file " + path);
        return ExportFileRegistry::AddFile(path, folder);
    }
    // Logs "program <name>" and registers the name joined to the program folder: "null.gif"
    // becomes "<programFolder>/null.gif". Whether that file exists on disk is what each case
    // controls.
    int AddProgramFile(const std::string& name, const std::string& folder) override
    {
        calls_.push_back("program " + name);
        return ExportFileRegistry::AddFile(programFolder_ + "/" + name, folder);
    }
    // Prefixes "target/" to the registry's target path. A "pozadi" value starting with "target/"
    // therefore came through this registry, while a bare "null.gif" did not.
    std::string GetTargetPath(int index) const override
    {
        return "target/" + ExportFileRegistry::GetTargetPath(index);
    }

private:
    // A reference, not a copy: records land in the fixture's own vector.
    std::vector<std::string>& calls_;
    std::string programFolder_;
};

// Creates a "label" element with the given name, package and title and hands ownership to the
// page. The returned pointer stays usable only while the page holds the element.
CUMLEntity* add_element(CUMLEntityContainer& page, const std::string& name, const std::string& package = "",
                        const std::string& title = "")
{
    auto e = std::make_unique<CUMLEntity>();
    e->SetName(name);
    e->SetTitle(title);
    e->SetPackage(package);
    e->SetElementKind("label");
    CUMLEntity* raw = e.get();
    page.Add(std::move(e));
    return raw;
}

// Links the right side of `from` to the left side of `to`. Such a segment counts toward
// "pocet_zon" but has no line of its own.
void add_segment(CUMLEntityContainer& page, const std::string& name, const std::string& from, const std::string& to)
{
    auto s = std::make_unique<CUMLLineSegment>();
    s->SetName(name);
    s->SetLink(LinkStart, from);
    s->SetLinkType(LinkStart, LinkRight);
    s->SetLink(LinkEnd, to);
    s->SetLinkType(LinkEnd, LinkLeft);
    page.Add(std::move(s));
}

// The page-wide lines of a default page with the given "pozadi" value.
std::vector<std::string> page_lines(const std::string& pozadi, int objects)
{
    // The tests index into these positions: [6] is "pozadi", [7] "editor_color" and [12]
    // "apptitulek". The title line uses the same text SetUp gives the fixture's page.
    return {
        "<!-------------------cast INI----------------------->",
        "",
        "<!--************spolecna nastaveni****************-->",
        "pocet_zon = " + std::to_string(objects),
        "refresh = 5",
        "kontejner_box = w:800;h:600;",
        "pozadi = " + pozadi,
        "editor_color = b:255,255,255;",
        "errormode = 0",
        "",
        "appwindowmode = 0",
        "",
        "apptitulek= " + lang_text(22163),
        "",
        "showipmode = 1",
        "",
    };
}

// Closes every section and follows directly after any element lines.
const std::vector<std::string> kClosing = {"", "<!---------------------------------------------->"};

// Takes `lines` by value, so the caller's vector is never changed.
std::vector<std::string> joined(std::vector<std::string> lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// Members initialise in declaration order, so `folder` exists before `programFolder`, `picture`
// and `deleted` are derived from it. `picture` is a written file with content "png"; `deleted` is
// a path that is never written.
struct AppletSection : ::testing::Test {
    qv_test::TempFolder folder{"qv-applet"};
    std::string programFolder = folder.mkdir("program");
    std::string picture = folder.write("back.png", "png");
    std::string deleted = folder / "gone.png";
    std::vector<std::string> calls;
    // While the fixture lives, the export's generator for any container is a StandInGenerator
    // writing into `calls` and using the fixture's program folder.
    qv::ScopedElementExporterMaker maker{[this](CUMLEntityContainer*) {
        return std::make_unique<StandInGenerator>(calls, programFolder);
    }};
    CUMLEntityContainer page;

    void SetUp() override
    {
        // The English texts must be loaded before lang_text is used, both here and in page_lines.
        qv_test::ensure_english_texts();
        page.SetAppTitle(lang_text(22163));
    }
};

} // namespace

// In applet mode, both the picture and the fallback "null.gif" are looked up through the registry.
// In HTML mode only a set picture is looked up; the fallback is written as the bare name.
TEST_F(AppletSection, BackgroundPicture)
{
    struct Case {
        const char* what;
        bool applet;
        bool nullGifShipped;
        std::string picture;
        std::string pozadi;
        std::vector<std::string> calls;
        std::string warningNames; // empty: no check message
    };
    // Used to delete the program's "null.gif" for the one case that needs it missing; the other
    // cases write it again first.
    const std::string nullGif = programFolder + "/null.gif";
    const Case cases[] = {
        {"applet mode without picture", true, true, "", "target/null.gif", {"program null.gif"}, ""},
        {"HTML mode without picture", false, true, "", "null.gif", {}, ""},
        {"HTML mode with a picture", false, true, picture, "target/back.png", {"file " + picture}, ""},
        {"applet mode with a picture", true, true, picture, "target/back.png", {"file " + picture}, ""},
        {"applet mode, picture deleted", true, true, deleted, "target/null.gif",
         {"file " + deleted, "program null.gif"}, deleted},
        {"HTML mode, picture deleted", false, true, deleted, "null.gif", {"file " + deleted}, deleted},
        // The warning names the program's empty picture, not an empty path.
        {"applet mode, program folder without null.gif", true, false, "", "null.gif",
         {"program null.gif", "program null.gif"}, "null.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.nullGifShipped)
            folder.write("program/null.gif", "gif");
        else
            std::filesystem::remove(nullGif);
        // Cleared per case so `calls` holds only this run's lookups.
        calls.clear();
        page.SetHtmlMode(!c.applet);
        page.SetBackgroundImage(c.picture);
        // Messages of an earlier run are gone.
        page.GetCheckMessages().push_back(std::make_unique<CExportData>());

        std::vector<std::string> out;
        // A missing picture still returns true: it gives a warning, not a failure.
        EXPECT_TRUE(page.ExportAppletIni(out));

        // The page holds no objects, so "pocet_zon" is 0 and no element lines come between the
        // page lines and the closing lines.
        EXPECT_EQ(out, joined(page_lines(c.pozadi, 0), kClosing));
        EXPECT_EQ(calls, c.calls);
        // The blank record pushed above must be gone too, showing the export drops earlier
        // messages.
        if (c.warningNames.empty()) {
            EXPECT_TRUE(page.GetCheckMessages().empty());
            continue;
        }
        // Exactly one warning, page-wide (no entity). It names the missing file: the deleted path,
        // or "null.gif" when the program folder lacks it.
        ASSERT_EQ(page.GetCheckMessages().size(), 1U);
        const CExportData& warning = *page.GetCheckMessages().front();
        EXPECT_EQ(warning.kind, CExportData::Warning);
        EXPECT_EQ(warning.entity, nullptr);
        EXPECT_NE(warning.message.find(c.warningNames), std::string::npos) << warning.message;
        EXPECT_NE(warning.message.find("cannot be found"), std::string::npos) << warning.message;
    }
}

// A and C sit at top level, B in package "P". With no current package only A and C produce lines;
// with "P" only B does.
TEST_F(AppletSection, ElementsOfTheCurrentPackage)
{
    struct Case {
        const char* what;
        std::string package;
        bool withBroken;
        std::vector<std::string> elementLines;
        bool result;
        int checkErrors;
    };
    // In the third case, D fails in the generator: it gets no line, the export returns false and
    // one Error record remains.
    const Case cases[] = {
        {"top level", "", false, {"prvek:A", "prvek:C"}, true, 0},
        {"inside a package", "P", false, {"prvek:B"}, true, 0},
        {"a failing element is left out", "", true, {"prvek:A", "prvek:C"}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh page per case, so no element or message carries over from the previous case.
        CUMLEntityContainer onPage;
        add_element(onPage, "A");
        add_element(onPage, "B", "P");
        add_element(onPage, "C");
        CUMLEntity* broken = c.withBroken ? add_element(onPage, "D", "", "broken") : nullptr;
        add_segment(onPage, "s1", "A", "C");
        onPage.SetCurrentPackage(c.package);
        // Taken before the export so any debug assert raised while writing the section is caught.
        const int asserts = qv::debug_assert_count();

        std::vector<std::string> out;
        EXPECT_EQ(onPage.ExportAppletIni(out), c.result);

        // Every object counts, other packages and link segments included.
        const int objects = c.withBroken ? 5 : 4;
        // 4 objects are A, B, C and s1; the fifth is D. Element lines follow the page lines
        // directly.
        std::vector<std::string> want = joined(page_lines("null.gif", objects), c.elementLines);
        EXPECT_EQ(out, joined(want, kClosing));
        // The link segment has no form in the section: left out quietly, as a
        // page may well hold link lines.
        EXPECT_EQ(qv::debug_assert_count(), asserts);
        // Only the failing element adds an Error; the top-level and package cases add none.
        EXPECT_EQ(onPage.CountExportData(CExportData::Error), c.checkErrors);
        // The generator's record is kept unchanged: same element pointer, message and page key.
        if (broken != nullptr) {
            const CExportData& record = *onPage.GetCheckMessages().front();
            EXPECT_EQ(record.entity, broken);
            EXPECT_EQ(record.message, "cannot");
            EXPECT_EQ(record.page_key, "STRINGVALUEARRAY");
        }
    }
}

// The applet slot of Export must give exactly the lines ExportAppletIni gives.
TEST_F(AppletSection, ExportSlot)
{
    add_element(page, "A");
    std::vector<std::string> bySlot;
    std::vector<std::string> direct;
    EXPECT_TRUE(page.Export(bySlot, CUMLEntityContainer::kExportFormatApplet));
    EXPECT_TRUE(page.ExportAppletIni(direct));
    EXPECT_EQ(bySlot, direct);

    // The class-code formats are no export of a page.
    for (const unsigned format : {0U, 1U, 3U}) {
        // Each of formats 0, 1 and 3 must return false, leave `out` empty and raise exactly one
        // debug assert.
        const int asserts = qv::debug_assert_count();
        std::vector<std::string> out;
        EXPECT_FALSE(page.Export(out, format));
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(qv::debug_assert_count(), asserts + 1);
    }
}

// Without the export's generator the section still comes out: pictures are
// looked for on disk and named by their file name, every element checks clean.
TEST(AppletSectionWithoutGenerator, PicturesAreCheckedOnDisk)
{
    qv_test::ensure_english_texts();
    // An empty maker is installed for this scope, so the export finds no generator.
    qv::ScopedElementExporterMaker none{qv::ElementExporterMaker{}};
    qv_test::TempFolder folder{"qv-applet"};
    // The picture sits in a subfolder, yet "pozadi" gets only its file name.
    const std::string picture = folder.write("pics/back.png", "png");
    struct Case {
        const char* what;
        std::string picture;
        std::string pozadi;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"picture on disk", picture, "back.png", 0},
        {"picture missing", folder / "gone.png", "null.gif", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityContainer page;
        page.SetAppTitle("Panel");
        page.SetBackgroundImage(c.picture);
        page.SetPageColor(0x00336699);
        add_element(page, "A");
        std::vector<std::string> out;
        EXPECT_TRUE(page.ExportAppletIni(out));
        // 19 = 16 page lines + one element line + 2 closing lines; the element's line is at index
        // 16.
        ASSERT_EQ(out.size(), 19U);
        EXPECT_EQ(out[6], "pozadi = " + c.pozadi);
        // Red first: 0x99, 0x66, 0x33.
        EXPECT_EQ(out[7], "editor_color = b:153,102,51;");
        EXPECT_EQ(out[12], "apptitulek= Panel");
        EXPECT_EQ(out[16], ""); // the element's (empty) parameter text
        // Only the missing picture adds a check message; element A adds none.
        EXPECT_EQ(page.GetCheckMessages().size(), c.warnings);
    }
}

// A line break in a value would start a line of its own in the applet's
// settings: every value is written as one line.
TEST(AppletSectionValues, LineBreaksAreWrittenAsBlanks)
{
    qv_test::ensure_english_texts();
    qv::ScopedElementExporterMaker none{qv::ElementExporterMaker{}};
    qv_test::TempFolder folder{"qv-applet"};
    // The file name itself holds a line feed; the expected "pozadi" value has a blank in its
    // place.
    const std::string picture = folder.write("pics/two\nlines.png", "png");
    struct Case {
        const char* what;
        std::string title;
        std::string line;
    };
    const Case cases[] = {
        {"line feed", "Boiler\nrefresh = 1", "apptitulek= Boiler refresh = 1"},
        {"CR LF is one blank", "a\r\nb", "apptitulek= a b"},
        {"lone CR", "a\rb", "apptitulek= a b"},
        {"none", "plain", "apptitulek= plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityContainer page;
        page.SetAppTitle(c.title);
        page.SetBackgroundImage(picture);
        std::vector<std::string> out;
        EXPECT_TRUE(page.ExportAppletIni(out));
        // Stops the case before out[12] is read if the section came out too short.
        ASSERT_GT(out.size(), 12U);
        EXPECT_EQ(out[6], "pozadi = two lines.png");
        EXPECT_EQ(out[12], c.line);
    }
}
