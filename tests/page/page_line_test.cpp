// The page's settings and its page line: defaults, the exact line of a new
// page, reading every older version with its connection-mode rules, newer
// versions, lines that are not page lines, limits on what a file may set, and
// the texts that could break the line.

#include "page/uml_entity_container.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/record_text.h"
#include "foundation/user_messages.h"
#include "page/page_document.h"
#include "page/page_line.h"
#include "plc/items/item_load_context.h"
#include "support/c_locale.h"
#include "support/english_texts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Stands in for the page's document; only the path it returns matters here, because the page
// writes that path into field 33 of its line and resolves its export folder against it.
class FakeDocument : public qv::PageDocument {
public:
    explicit FakeDocument(std::string path) : m_path(std::move(path)) {}
    std::string GetPathName() const override { return m_path; }

private:
    std::string m_path;
};

// A page line of the given version whose fields 2 to 34 are the given texts.
std::string line_of(int version, const std::vector<std::string>& fields)
{
    // Field 1 is the version, so entry i of fields becomes field i + 2; for example line_of(3,
    // {"1", "2"}) gives "paper$3,1,2;".
    std::string line = "paper$" + std::to_string(version);
    for (const std::string& field : fields)
        line += "," + field;
    return line + ";";
}

// Fields 2 to 34 of a line, every one different from the page's defaults.
std::vector<std::string> distinct_fields()
{
    // Thirty-three entries, one for each of fields 2 to 34. Callers cut the list to a version's
    // length or overwrite one entry, so the index must stay field number minus 2.
    return {
        "1024", "768", "/pics/back.png", "0", "0", "1", "7", "/export", "start.html", // 2-10
        "2", "10.0.0.7", "502", "4711", "50001", "0", "10002", "1", "0",             // 11-19
        "/plc/project.prj", "16", "3", "2", "My app", "0", "255", "1", "4", "30",   // 20-29
        "1", "1", "extra.js", "/old/page.qvb", "1",                                  // 30-34
    };
}

// The version is added last, so a caller can cut it off with rfind on its "|-1|" or "|20|" ending.
std::string settings_of(const CUMLEntityContainer& page)
{
    // Every setting the line carries, in one text, for "nothing changed" checks.
    std::string s;
    // Texts are appended as they are, and numbers go through std::to_string. A bool picks the int
    // overload and so reads as 0 or 1.
    auto add = [&s](const auto& value) {
        if constexpr (std::is_convertible_v<decltype(value), std::string>)
            s += std::string(value);
        else
            s += std::to_string(value);
        s += "|";
    };
    add(page.GetVirtualSize().cx);
    add(page.GetVirtualSize().cy);
    add(page.GetBackgroundImage());
    add(page.GetSnapToGrid());
    add(page.IsGridVisible());
    add(page.GetShowOutline());
    add(page.GetRefresh());
    add(page.GetExportDirectoryAsStored());
    add(page.GetStartPage());
    add(page.GetConnectionMode());
    add(page.GetIpAddress());
    add(page.GetIpPort());
    add(page.GetPassword());
    add(page.GetLocalPcPort());
    add(page.GetPasswordEnabled());
    add(page.GetMode1Port());
    add(page.GetQuietExport());
    add(page.GetShowExportDialog());
    add(page.GetProjectPath());
    add(page.GetGridSize().cx);
    add(page.GetGridSize().cy);
    add(page.GetErrorMode());
    add(page.GetAppWindowMode());
    add(page.GetAppTitle());
    add(page.GetShowIpMode());
    add(page.GetPageColor());
    add(page.GetLogFile());
    add(page.GetHtmlPageOptions().xyc);
    add(page.GetHtmlPageOptions().dto);
    add(page.GetHtmlPageOptions().removeAds);
    add(page.GetHtmlMode());
    add(page.GetHtmlPageOptions().extraFiles);
    add(page.GetPreviousPagePath());
    add(page.GetShortAddress());
    add(page.GetPageLineVersion());
    return s;
}

TEST(PageLine, ANewPageWritesTheDefaultLine)
{
    // The application title's default is a language text.
    const auto languageTexts = qv_test::keep_language_texts();
    // The default title is looked up in the English bundle, so the expected line can be built from
    // the same text the page uses.
    ASSERT_TRUE(set_lang_bundle(std::string(QV_SOURCE_DIR) + "/resources/lang/en"));
    LoadLangStrings();
    ASSERT_EQ(lang_text(22163), "Visualisation");

    // The comma in the path must come out escaped in field 33, or it would split the field in two.
    FakeDocument document("/home/user/pages/page, one.qvb");
    CUMLEntityContainer page;
    page.SetDocument(&document);

    std::string title = lang_text(22163);
    // The title goes through the same escaping the page applies, so the expected text does not
    // depend on how the title is spelled.
    escape_record_text(title);
    // Thirty-four fields in all: version 20 and then the thirty-three defaults, with the escaped
    // document path next to last.
    const std::string expected = "paper$20,800,600,,1,1,0,5,,index.html,0,192.168.0.100,10001,907318,50000,1,"
                                 "10001,0,1,,8,0,0," + title + ",1,16777215,0,0,0,0,1,,"
                                 "/home/user/pages/page\\comma one.qvb,0;";
    EXPECT_EQ(page.GetString(), expected);
    // A page that has not read a line reports -1, not the version it writes.
    EXPECT_EQ(page.GetPageLineVersion(), -1);
}

TEST(PageLine, WithoutADocumentThePathFieldIsEmpty)
{
    CUMLEntityContainer page;
    const std::string line = page.GetString();
    // Field 31 (HTML mode 1), the empty field 32, an empty field 33 where the path would go, and
    // field 34 (0) at the end.
    EXPECT_NE(line.find(",1,,,0;"), std::string::npos) << line;
}

TEST(PageLine, EveryVersionReadsItsOwnFieldsAndKeepsTheRest)
{
    // Per version: the fields a line of that version carries (fields 2 to 34
    // from distinct_fields cut to the version's count) and what the page must
    // hold afterwards. Settings the version lacks keep the defaults.
    const int fieldsUpTo[21] = {4, 8, 10, 13, 14, 17, 19, 20, 21, 22, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 34};
    for (int version = 0; version <= 20; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        std::vector<std::string> fields = distinct_fields();
        // One less than fieldsUpTo, because field 1, the version, is not part of the list.
        fields.resize(static_cast<std::size_t>(fieldsUpTo[version] - 1));
        CUMLEntityContainer page;
        ASSERT_TRUE(page.FromString(line_of(version, fields)));

        EXPECT_EQ(page.GetPageLineVersion(), version);
        EXPECT_EQ(page.GetVirtualSize(), (qv::Size{1024, 768}));
        EXPECT_EQ(page.GetBackgroundImage(), "/pics/back.png");
        // A version-0 line turns snap and grid off; later ones read them (0 here).
        EXPECT_FALSE(page.GetSnapToGrid());
        EXPECT_FALSE(page.IsGridVisible());
        EXPECT_EQ(page.GetShowOutline(), version >= 1);
        EXPECT_EQ(page.GetRefresh(), version >= 1 ? 7 : 5);
        EXPECT_EQ(page.GetExportDirectoryAsStored(), version >= 2 ? "/export" : "");
        EXPECT_EQ(page.GetStartPage(), version >= 2 ? "start.html" : "index.html");
        EXPECT_EQ(page.GetConnectionMode(), version >= 3 ? 2 : 0);
        EXPECT_EQ(page.GetIpAddress(), version >= 3 ? "10.0.0.7" : "192.168.0.100");
        EXPECT_EQ(page.GetIpPort(), version >= 3 ? "502" : "10001");
        EXPECT_EQ(page.GetPassword(), version >= 4 ? 4711 : 907318);
        EXPECT_EQ(page.GetLocalPcPort(), version >= 5 ? "50001" : "50000");
        // Field 16 of distinct_fields is 0, while the page's default is enabled; the same
        // inversion holds for the show-export-dialog flag in field 19.
        EXPECT_EQ(page.GetPasswordEnabled(), version < 5);
        EXPECT_EQ(page.GetMode1Port(), version >= 5 ? "10002" : "10001");
        EXPECT_EQ(page.GetQuietExport(), version >= 6);
        EXPECT_EQ(page.GetShowExportDialog(), version < 6);
        EXPECT_EQ(page.GetProjectPath(), version >= 7 ? "/plc/project.prj" : "");
        EXPECT_EQ(page.GetGridSize(), (version >= 8 ? qv::Size{16, 16} : qv::Size{8, 8}));
        EXPECT_EQ(page.GetErrorMode(), version >= 9 ? 3 : 0);
        EXPECT_EQ(page.GetAppWindowMode(), version >= 10 ? 2 : 0);
        EXPECT_EQ(page.GetAppTitle(), version >= 10 ? "My app" : lang_text(22163));
        EXPECT_EQ(page.GetShowIpMode(), version >= 11 ? 0 : 1);
        // 0xFFFFFF is the default colour written as 16777215 in the default line.
        EXPECT_EQ(page.GetPageColor(), version >= 12 ? 255u : 0xFFFFFFu);
        EXPECT_EQ(page.GetLogFile(), version >= 13 ? 1 : 0);
        EXPECT_EQ(page.GetHtmlPageOptions().xyc, version >= 14 ? 4 : 0);
        EXPECT_EQ(page.GetHtmlPageOptions().dto, version >= 14 ? 30u : 0u);
        EXPECT_EQ(page.GetHtmlPageOptions().removeAds, version >= 15 ? 1 : 0);
        // A line older than the HTML mode field means the applet export.
        EXPECT_EQ(page.GetHtmlMode(), version >= 16);
        EXPECT_EQ(page.GetHtmlPageOptions().extraFiles, version >= 17 ? "extra.js" : "");
        EXPECT_EQ(page.GetPreviousPagePath(), version >= 18 ? "/old/page.qvb" : "");
        // A line older than the short-address field means short addresses.
        EXPECT_TRUE(page.GetShortAddress());
    }
}

TEST(PageLine, ConnectionModesLeaveThePortTheModeUses)
{
    // Each case gives the line, the mode the page should hold and the port it should keep for that
    // mode.
    struct Case {
        const char* what;
        std::string line;
        int mode;
        const char* ipPort;
    };
    // Mode 1 takes its port from field 17 when the version has one, otherwise from the default
    // 10001. Mode 3 becomes mode 1 with the port from field 15, the local PC port (50002 here).
    const Case cases[] = {
        {"version 3, mode 1: the default mode-1 port",
         "paper$3,640,480,,1,1,0,5,,index.html,1,192.168.1.5,777;", 1, "10001"},
        {"version 5, mode 1: the line's mode-1 port",
         "paper$5,640,480,,1,1,0,5,,index.html,1,192.168.1.5,777,1,50002,1,10009;", 1, "10009"},
        {"mode 3 reads as mode 1 through the local PC",
         "paper$5,640,480,,1,1,0,5,,index.html,3,192.168.1.5,777,1,50002,1,10009;", 1, "50002"},
        {"mode 2 keeps the line's port",
         "paper$5,640,480,,1,1,0,5,,index.html,2,192.168.1.5,777,1,50002,1,10009;", 2, "777"},
        {"mode 0 keeps the line's port",
         "paper$5,640,480,,1,1,0,5,,index.html,0,192.168.1.5,777,1,50002,1,10009;", 0, "777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityContainer page;
        // Set before reading so that fields beyond the line's version show up as keeping the
        // page's earlier values, not as reset to defaults.
        page.SetPassword(1234);
        page.SetQuietExport(true);
        ASSERT_TRUE(page.FromString(c.line));
        EXPECT_EQ(page.GetConnectionMode(), c.mode);
        EXPECT_EQ(page.GetIpPort(), c.ipPort);
        EXPECT_EQ(page.GetVirtualSize(), (qv::Size{640, 480}));
    }

    // The version-3 case in full: later settings keep their values.
    CUMLEntityContainer page;
    page.SetPassword(1234);
    page.SetQuietExport(true);
    ASSERT_TRUE(page.FromString(cases[0].line));
    // A version-3 line stops at field 13, so the password in field 14 keeps 1234 and quiet export
    // stays on.
    EXPECT_EQ(page.GetPassword(), 1234);
    EXPECT_TRUE(page.GetQuietExport());
    EXPECT_FALSE(page.GetHtmlMode());
    EXPECT_TRUE(page.GetShortAddress());
}

TEST(PageLine, LinesThatAreNoPageLinesChangeNothing)
{
    // Cases: empty, a key alone, no dollar sign, the wrong case of key, a longer key, a space
    // inside the key, a second dollar sign, the wrong separator, another record kind, and a
    // negative version.
    const char* lines[] = {
        "",
        "paper",
        "paper20,800,600;",
        "Paper$20,800,600;",
        "papers$20,800,600;",
        "paper x$20,800,600;",
        "paper$20,800,$600;",
        "paper:800,600;",
        "uml_label$VERSION#1,0;",
        "paper$-1,800,600;",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        CUMLEntityContainer page;
        // A value other than the default, so a read that reset the settings would show.
        page.SetPassword(99);
        const std::string before = settings_of(page);
        // Counts the debug assertions raised during the read, so the check below can tell the
        // negative version apart from the others.
        const int asserts = qv::debug_assert_count();
        EXPECT_FALSE(page.FromString(line));
        EXPECT_EQ(settings_of(page), before);
        // Only the negative version is reported (a page line that cannot be).
        EXPECT_EQ(qv::debug_assert_count() - asserts, std::string(line).find("-1") != std::string::npos ? 1 : 0);
        int version = 0;
        // The bare version reader rejects the same lines as the full read.
        EXPECT_FALSE(qv::read_page_line_version(line, version));
    }
}

TEST(PageLine, BlanksAroundTheKeyAndTheFieldsAreAllowed)
{
    CUMLEntityContainer page;
    // Blanks and tabs around the key, the dollar sign, the version and the semicolon are skipped.
    // A version-20 line with only eight fields is still accepted, and it gives its size.
    ASSERT_TRUE(page.FromString("  paper \t$ 20,300,200,,1,1,0,5 ;  "));
    EXPECT_EQ(page.GetVirtualSize(), (qv::Size{300, 200}));
    int version = -1;
    EXPECT_TRUE(qv::read_page_line_version("  paper \t$ 20,300,200;", version));
    EXPECT_EQ(version, 20);
}

TEST(PageLine, ANewerVersionWarnsOncePerLoadAndReadsAsTheNewest)
{
    qv::ScriptedUserMessages messages;
    // Collects the messages the page would show the user, so the warnings can be counted.
    qv::ScopedUserMessages scope(messages);

    std::vector<std::string> fields = distinct_fields();
    // A field 35 that version 20 does not know; it has to be skipped, not rejected.
    fields.push_back("future field");
    const std::string line = line_of(21, fields);
    {
        qv::ItemLoadContext load;
        // Both reads fall inside one load scope, so the second read of the same newer line must
        // not warn again.
        qv::ItemLoadScope loading(load);
        CUMLEntityContainer page;
        ASSERT_TRUE(page.FromString(line));
        ASSERT_TRUE(page.FromString(line));
        // The stored version stays 21, while the fields are read by the rules of the newest known
        // version.
        EXPECT_EQ(page.GetPageLineVersion(), 21);
        EXPECT_EQ(page.GetRefresh(), 7);
        EXPECT_TRUE(page.GetShortAddress());
        EXPECT_EQ(page.GetPreviousPagePath(), "/old/page.qvb");
    }
    EXPECT_EQ(messages.shown.size(), 1u);

    // The next load warns again.
    CUMLEntityContainer page;
    // LoadFromData starts a load of its own, which is why the warning appears a second time.
    EXPECT_TRUE(page.LoadFromData(line + "\r\n", "/tmp/page.qvb"));
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST(PageLine, WhatAFileSetsIsHeldWithinTheCanvasLimits)
{
    struct Case {
        const char* what;
        // Fields 2 and 3 give the page width and height; field 21 gives the grid.
        std::string sizes; // fields 2 and 3
        std::string grid;  // field 21
        qv::Size page;
        int gridSize;
    };
    // A grid of 0, a negative grid, or one that does not fit a 32-bit int falls to the minimum; a
    // merely large grid is capped at the maximum. A page width of 0 or below rises to
    // kMinPageWidth while the height stays 0, and text that is not a number reads like 0.
    const Case cases[] = {
        {"ordinary values", "800,600", "10", {800, 600}, 10},
        {"grid 0 would divide by zero", "800,600", "0", {800, 600}, CUMLEntityContainer::kMinGridSize},
        {"negative grid", "800,600", "-8", {800, 600}, CUMLEntityContainer::kMinGridSize},
        {"huge grid", "800,600", "4294967295", {800, 600}, CUMLEntityContainer::kMinGridSize},
        {"grid beyond the limit", "800,600", "99999", {800, 600}, CUMLEntityContainer::kMaxGridSize},
        {"page of size 0", "0,0", "8", {CUMLEntityContainer::kMinPageWidth, 0}, 8},
        {"negative page", "-5,-7", "8", {CUMLEntityContainer::kMinPageWidth, 0}, 8},
        {"page of billions", "2000000000,99999999999999", "8",
         {CUMLEntityContainer::kMaxPageSide, CUMLEntityContainer::kMaxPageSide}, 8},
        {"no numbers at all", "x,y", "z", {CUMLEntityContainer::kMinPageWidth, 0}, CUMLEntityContainer::kMinGridSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityContainer page;
        // A full version-20 line; only the sizes and the grid field vary between cases.
        ASSERT_TRUE(page.FromString("paper$20," + c.sizes + ",,1,1,0,5,,index.html,0,a,1,2,3,1,4,0,1,," + c.grid +
                                    ",0,0,t,1,0,0,0,0,0,1,,,0;"));
        EXPECT_EQ(page.GetVirtualSize(), c.page);
        EXPECT_EQ(page.GetGridSize(), (qv::Size{c.gridSize, c.gridSize}));
    }
}

TEST(PageLine, EverySettingSurvivesWriteAndRead)
{
    // The path holds dollar, semicolon and bar signs, which must survive in field 33 and come back
    // as the earlier page path.
    FakeDocument document("/data/$pages;/site|1.qvb");
    CUMLEntityContainer page;
    page.SetDocument(&document);
    page.SetVirtualSize({1280, 1024});
    // Each text holds the field, line and record separators, so a round trip shows that the
    // escaping reverses exactly.
    page.SetBackgroundImage("/pics/a,b;c$d|e.png");
    page.SetSnapToGrid(false);
    page.SetGridVisible(false);
    page.SetShowOutline(true);
    // Negative and out-of-range numbers (refresh -3, password -77, error mode 200, window mode -2)
    // are meant to round-trip unchanged as well.
    page.SetRefresh(-3);
    page.SetExportDirectory("../web, export");
    page.SetStartPage("main.html");
    page.SetConnectionMode(2);
    page.SetIpAddress("10.1.2.3");
    page.SetIpPort("8080");
    page.SetPassword(-77);
    page.SetLocalPcPort("50005");
    page.SetPasswordEnabled(false);
    page.SetMode1Port("10005");
    page.SetQuietExport(true);
    page.SetShowExportDialog(false);
    page.SetProjectPath("/plc/a\r\nb.prj");
    page.SetGridSize(25);
    page.SetErrorMode(200);
    page.SetAppWindowMode(-2);
    page.SetAppTitle("Kotelna, čerpadla; $ | # \"quoted\"\r\nline 2");
    page.SetShowIpMode(3);
    page.SetPageColor(0x80FFEEDD);
    page.SetLogFile(2);
    page.SetHtmlPageOptions({-4, 29, 1, "a.js, b.css;c"});
    page.SetHtmlMode(false);
    page.SetShortAddress(true);

    const std::string line = page.GetString();
    // Line breaks in the project path and the title must be escaped, because the line is one
    // record of the file.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    CUMLEntityContainer back;
    ASSERT_TRUE(back.FromString(line));
    EXPECT_EQ(back.GetPageLineVersion(), 20);
    EXPECT_EQ(back.GetPreviousPagePath(), "/data/$pages;/site|1.qvb");
    // Given the same document, the reading page writes the same field 33, so the two lines can be
    // compared whole.
    back.SetDocument(&document);
    EXPECT_EQ(back.GetString(), line);

    // Everything but the version and the earlier page path, which the
    // reading page learns from the line.
    page.SetPreviousPagePath(back.GetPreviousPagePath());
    std::string expected = settings_of(page);
    std::string actual = settings_of(back);
    // This removes the trailing version: -1 for a page that was never read, and 20 for the page
    // that read the line.
    expected.erase(expected.rfind("|-1|"));
    actual.erase(actual.rfind("|20|"));
    EXPECT_EQ(actual, expected);
}

TEST(PageLine, FieldsOfOlderFilesReadAsTheyStand)
{
    // Texts written before they were protected: a backslash path whose
    // folders begin like the escape words stays as it is.
    CUMLEntityContainer page;
    // The folder names beginning with "commands" and "dolar" look like escape words after a
    // backslash; a version-19 line keeps them literal.
    ASSERT_TRUE(page.FromString("paper$19,800,600,.\\barvy\\commands\\pic.png,1,1,0,5,..\\web,index.html,0,"
                                "192.168.0.100,10001,907318,50000,1,10001,0,1,C:\\plc\\dolar\\p.prj,8,300,0,"
                                "Title\\comma 2,1,16777215,0,0,0,0,1,,C:\\pages\\a.qvb,5;"));
    EXPECT_EQ(page.GetBackgroundImage(), ".\\barvy\\commands\\pic.png");
    EXPECT_EQ(page.GetExportDirectoryAsStored(), "..\\web");
    EXPECT_EQ(page.GetProjectPath(), "C:\\plc\\dolar\\p.prj");
    // The escaped texts are unescaped.
    EXPECT_EQ(page.GetAppTitle(), "Title, 2");
    EXPECT_EQ(page.GetPreviousPagePath(), "C:\\pages\\a.qvb");
    // The error mode keeps its low 8 bits; the flags read any nonzero value as set.
    EXPECT_EQ(page.GetErrorMode(), 300 & 0xFF);
    EXPECT_TRUE(page.GetShortAddress());
}

TEST(PageLine, FlagFieldsKeepTheNumberReadExceptHtmlModeAndShortAddress)
{
    // Each case puts a number into one flag field of a version-20 line; the
    // page holds it as read (or as 1), and writes it back the same way.
    struct Case {
        int field;
        const char* value;
        // The lambdas capture nothing, so they convert to plain function pointers.
        int (*get)(const CUMLEntityContainer&);
        int held;
    };
    const Case cases[] = {
        {7, "5", [](const CUMLEntityContainer& p) { return p.GetShowOutline(); }, 5},
        {16, "-2", [](const CUMLEntityContainer& p) { return p.GetPasswordEnabled(); }, -2},
        {18, "3", [](const CUMLEntityContainer& p) { return p.GetQuietExport(); }, 3},
        {19, "9", [](const CUMLEntityContainer& p) { return p.GetShowExportDialog(); }, 9},
        {31, "5", [](const CUMLEntityContainer& p) { return static_cast<int>(p.GetHtmlMode()); }, 1},
        {34, "7", [](const CUMLEntityContainer& p) { return static_cast<int>(p.GetShortAddress()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("field " + std::to_string(c.field));
        std::vector<std::string> fields = distinct_fields();
        // Entries of the list start at field 2, hence the minus 2.
        fields[static_cast<std::size_t>(c.field - 2)] = c.value;
        CUMLEntityContainer page;
        ASSERT_TRUE(page.FromString(line_of(20, fields)));
        EXPECT_EQ(c.get(page), c.held);

        // The field as written: the line is split at its commas (field 1 is
        // the version after "paper$").
        const std::string line = page.GetString();
        std::vector<std::string> written;
        // Splitting starts after the dollar sign, so written[0] is the version and written[field -
        // 1] is that field.
        std::size_t start = line.find('$') + 1;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            written.push_back(line.substr(start, comma - start));
        // The last piece runs to just before the closing semicolon.
        written.push_back(line.substr(start, line.size() - start - 1));
        ASSERT_EQ(written.size(), 34u) << line;
        // Field 31 and field 34 are written back as 1 even when the file held 5 or 7; the other
        // flags are written back with the number read.
        EXPECT_EQ(written[static_cast<std::size_t>(c.field - 1)], std::to_string(c.held));
    }
}

TEST(PageLine, NumbersIgnoreTheLocale)
{
    CUMLEntityContainer page;
    page.SetPassword(1234567);
    page.SetPageColor(0xABCDEF);
    // The line written under the starting locale is the reference for the Czech run.
    const std::string plain = page.GetString();

    const auto locale = qv_test::keep_c_locale();
    // The locale name is spelled two ways across systems; if neither is installed the test is
    // skipped, not failed.
    if (std::setlocale(LC_ALL, "cs_CZ.UTF-8") == nullptr && std::setlocale(LC_ALL, "cs_CZ.utf8") == nullptr)
        GTEST_SKIP() << "no Czech locale installed";
    const std::string czech = page.GetString();
    CUMLEntityContainer back;
    // Read while the Czech locale is still set, so both writing and parsing are tested under it.
    const bool read = back.FromString(czech);

    EXPECT_EQ(czech, plain);
    ASSERT_TRUE(read);
    EXPECT_EQ(back.GetPassword(), 1234567);
    EXPECT_EQ(back.GetPageColor(), 0xABCDEFu);
}

TEST(PageSettings, OnlyTheBackgroundAndThePageColourMarkThePageModified)
{
    CUMLEntityContainer page;
    page.SetModified(false);
    page.SetProjectPath("/x.prj");
    page.SetStartPage("a.html");
    page.SetPassword(1);
    // The qualified call reads the base container's own flag and bypasses any override of
    // IsModified.
    EXPECT_FALSE(page.CDiagramEntityContainer::IsModified());
    // Project path, start page and password left the flag clear; the background image is the first
    // to set it.
    page.SetBackgroundImage("/a.png");
    EXPECT_TRUE(page.CDiagramEntityContainer::IsModified());
    page.SetModified(false);
    page.SetPageColor(0x123456);
    EXPECT_TRUE(page.CDiagramEntityContainer::IsModified());
}

TEST(PageSettings, TheExportFolderIsResolvedAgainstThePageFile)
{
    FakeDocument document("/home/u/pages/page.qvb");
    struct Case {
        const char* stored;
        const char* resolved;
    };
    const Case cases[] = {
        {"", "/home/u/pages"},
        {"web", "/home/u/pages/web"},
        {"../web", "/home/u/web"},
        {"/srv/web", "/srv/web"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A fresh page for each case, so the document is attached only after the stored value has
        // been checked on its own.
        CUMLEntityContainer page;
        page.SetExportDirectory(c.stored);
        // Without a document, the stored text comes back unresolved.
        EXPECT_EQ(page.GetExportDirectory(), c.stored);
        page.SetDocument(&document);
        // With a document, an empty folder gives the page file's own folder, a relative one is
        // joined to it with ".." collapsed, and an absolute one stays as it is.
        EXPECT_EQ(page.GetExportDirectory(), c.resolved);
        EXPECT_EQ(page.GetExportDirectoryAsStored(), c.stored);
    }
}

} // namespace
