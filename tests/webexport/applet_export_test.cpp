// The applet form of the export: the applet page's HTML lines, the connection
// file hobrel.ini for each connection mode, the export list, the failures
// that stop it (a missing jar, a connection file that cannot be written), the
// program folder's stand-ins, and the sample page exported in the applet mode
// byte for byte against the stored expected export.
//
// The expected export is written anew only on purpose: run this test with
// QV_WRITE_EXPECTED_EXPORT=1 after a deliberate change of the export.

#include "export_fixture.h"

#include "arkhive/expstrings.h"
#include "support/file_bytes.h"
#include "webexport/applet_generator.h"
#include "webexport/hobrel_ini.h"
#include "webexport/html_page_export.h"
#include "widgets/uml_entity_monitor.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using webexport_test::ExportFixture;

// Folder of the stored export that TheSamplePageExportsAsStored compares against; the test writes
// into it only when the environment switch is set.
const std::string kExpectedFolder = std::string(QV_SOURCE_DIR) + "/tests/webexport/expected/applet";
const std::string kProgramFolder = QV_PROGRAM_DIR;
// The order matters: GetSourcePath(i) and the export lists below are checked against it, and
// AMissingJarStopsTheExport moves each jar aside in this order.
const std::vector<std::string> kJars{"Hobrel.jar", "Hobrel1.jar", "Hobrel2.jar", "Hobrel3.jar"};

// Each test starts with the four jars and null.gif copied into the fixture's program folder. Tests
// that rename or remove a jar therefore change only that copy.
class AppletExport : public ExportFixture, public ::testing::Test {
protected:
    AppletExport()
    {
        // The program folder's applet files, as the build makes them.
        for (const std::string& name : kJars)
            fs::copy_file(kProgramFolder + "/" + name, programFolder + "/" + name);
        fs::copy_file(kProgramFolder + "/null.gif", programFolder + "/null.gif");
        // false selects the applet form of the export rather than the HTML form.
        page.SetHtmlMode(false);
    }
    // ExportHTML returns 1 when the export completes and 0 when a failure stops it, as the tests
    // below check.
    int Export() { return qv::ExportHTML(&page, hooks); }
    std::string Read(const std::string& name) { return qv_test::read_bytes(exportFolder + "/" + name); }

    qv::HtmlExportHooks hooks;
};

TEST_F(AppletExport, ThePageLines)
{
    // The vector starts non-empty to show that GenerateAppletPage appends after existing lines
    // instead of replacing them.
    std::vector<std::string> lines{"kept"};
    CJAVAgenerator generator(&page);
    // The colour is passed as six hex digits already, and the body line shows it without a '#'.
    ASSERT_TRUE(generator.GenerateAppletPage(640, 480, "Boiler", "index.html", lines, "ff0000"));
    // Besides the kept first line, the generator writes 24 lines, the last two of them empty. This
    // is the size TitleColourAndParameterFile checks, where index 2 is the title, 5 the coloured
    // body and 14 mainINI.
    const std::vector<std::string> want{"kept",
                                        "<html>",
                                        "<head>",
                                        "<title>Boiler</title>",
                                        "</head>",
                                        "<body>",
                                        "<body bgcolor=ff0000>",
                                        "",
                                        "<basefont size=-1>",
                                        "",
                                        "<center>",
                                        "",
                                        "<applet",
                                        "       code=VirODozo.class",
                                        "       archive=\"Hobrel.jar\"",
                                        "       mainINI=\"index.html\"",
                                        "       width=640",
                                        "       height=480>",
                                        "",
                                        "<param name=\"overlay\" value=\"true\">",
                                        "<param name=\"bgcolor\" value=\"#ffffff\">",
                                        "</body>",
                                        "</html>",
                                        "",
                                        ""};
    EXPECT_EQ(lines, want);
    // The four jars, in order, from the program folder.
    ASSERT_EQ(CJAVAgenerator::GetFileCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CJAVAgenerator::GetSourcePath(i), programFolder + "/" + kJars[static_cast<std::size_t>(i)]);
}

TEST_F(AppletExport, TitleColourAndParameterFile)
{
    struct Case {
        const char* what;
        std::string title;
        std::string pagePath;
        std::uint32_t colour;
        std::string titleLine;
        std::string bodyLine;
        std::string mainIniLine;
    };
    // applet_page_colour swaps the red and blue bytes: 0x0000FF gives ff0000 and 0x123456 gives
    // 563412, always six lower-case digits. Only the file name of pagePath reaches mainINI,
    // whether the folder is split by / or by \\.
    const Case cases[] = {
        {"pure red", "Boiler", "index.html", 0x0000FF, "<title>Boiler</title>", "<body bgcolor=ff0000>",
         "       mainINI=\"index.html\""},
        {"a title escaped for HTML", "<b>A & B</b> \"x\"", "index.html", 0xFFFFFF,
         "<title>&lt;b&gt;A &amp; B&lt;/b&gt; &quot;x&quot;</title>", "<body bgcolor=ffffff>",
         "       mainINI=\"index.html\""},
        {"a title with a line break stays one line", "one\nprvek0 = x", "index.html", 0x123456,
         "<title>one prvek0 = x</title>", "<body bgcolor=563412>", "       mainINI=\"index.html\""},
        {"a start page in a folder names its file", "", "pages/start.htm", 0, "<title></title>",
         "<body bgcolor=000000>", "       mainINI=\"start.htm\""},
        {"a backslash folder too", "Kotelna – ukázka", "pages\\start.htm", 0x00FF00,
         "<title>Kotelna – ukázka</title>", "<body bgcolor=00ff00>", "       mainINI=\"start.htm\""},
    };
    // A fresh generator and an empty vector for each case keep indices 2, 5 and 14 on the title,
    // coloured body and mainINI lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines;
        CJAVAgenerator generator(&page);
        ASSERT_TRUE(
            generator.GenerateAppletPage(10, 20, c.title, c.pagePath, lines, qv::applet_page_colour(c.colour)));
        ASSERT_EQ(lines.size(), 24u);
        EXPECT_EQ(lines[2], c.titleLine);
        EXPECT_EQ(lines[5], c.bodyLine);
        EXPECT_EQ(lines[14], c.mainIniLine);
    }
}

TEST_F(AppletExport, AMissingJarStopsTheExport)
{
    // Each jar in turn is moved aside. In every case the message must name that jar, and neither
    // the page nor the list file index.efl may be written.
    for (const std::string& name : kJars) {
        SCOPED_TRACE(name);
        // The messages and the static file list are reset so that nothing from the previous case
        // carries over.
        messages.shown.clear();
        CJAVAgenerator::ClearFiles();
        fs::rename(programFolder + "/" + name, programFolder + "/" + name + ".away");
        EXPECT_EQ(Export(), 0);
        // The first message is formatted with the program name and the missing jar's name, and a
        // second fixed text follows it.
        EXPECT_EQ(Texts(), (std::vector<std::string>{format_lang_text(22147, {"Quillvane", name}),
                                                     lang_text(22140)}));
        EXPECT_FALSE(fs::exists(exportFolder + "/index.html"));
        EXPECT_FALSE(fs::exists(exportFolder + "/index.efl"));
        // The jar is put back so the next case finds only its own jar missing.
        fs::rename(programFolder + "/" + name + ".away", programFolder + "/" + name);
    }
    // The generator alone: no lines and no question for an index it has not.
    fs::remove(programFolder + "/Hobrel.jar");
    // With the main jar removed, GenerateAppletPage fails before it appends any line.
    CJAVAgenerator::ClearFiles();
    std::vector<std::string> lines;
    CJAVAgenerator generator(&page);
    EXPECT_FALSE(generator.GenerateAppletPage(1, 1, "t", "index.html", lines, "ffffff"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(AppletExport, ConnectionFileForEachMode)
{
    struct Case {
        const char* what;
        int mode;
        int passwordOn;
        int logFile;
        const char* bytes; // nullptr: no file
    };
    // Mode 0 writes no file, even with a password set. Mode 1 writes the serial port, mode 2 the
    // address and port, and mode 3 the fixed ip local_pc with the local PC port. A password line
    // follows only when passwordOn is set, and a logfile line only when logFile is nonzero. An
    // unknown mode such as 7 keeps only those two. Each line ends in CR LF.
    const Case cases[] = {
        {"no connection: no file", 0, 1, 3, nullptr},
        {"serial port", 1, 0, 0, "port = COM3\r\n"},
        {"address and port", 2, 0, 0, "ip = 10.0.0.7\r\nport = 10002\r\n"},
        {"local PC with password and log file", 3, 1, 3, "ip = local_pc\r\nport = 50001\r\npassword = 4321\r\nlogfile = 3\r\n"},
        {"address with password", 2, 1, 0, "ip = 10.0.0.7\r\nport = 10002\r\npassword = 4321\r\n"},
        {"an unknown mode: only the rest", 7, 1, 1, "password = 4321\r\nlogfile = 1\r\n"},
    };
    // The connection values are set once; only the mode, the password switch and the log file
    // change from case to case.
    page.SetMode1Port("COM3");
    page.SetIpAddress("10.0.0.7");
    page.SetIpPort("10002");
    page.SetLocalPcPort("50001");
    page.SetPassword(4321);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The export folder is emptied in each case, so a hobrel.ini left by an earlier mode
        // cannot pass the no-file case.
        fs::remove_all(exportFolder);
        messages.shown.clear();
        page.SetConnectionMode(c.mode);
        page.SetPasswordEnabled(c.passwordOn);
        page.SetLogFile(c.logFile);
        ASSERT_EQ(Export(), 1) << ::testing::PrintToString(Texts());
        std::list<std::string> list = ExportList();
        ASSERT_GE(list.size(), 2u);
        // The page always comes first in the export list, and hobrel.ini, when written, comes
        // right after it.
        EXPECT_EQ(list.front(), "index.html");
        if (c.bytes == nullptr) {
            EXPECT_FALSE(fs::exists(exportFolder + "/hobrel.ini"));
            EXPECT_EQ(std::find(list.begin(), list.end(), "hobrel.ini"), list.end());
            continue;
        }
        EXPECT_EQ(Read("hobrel.ini"), c.bytes);
        EXPECT_EQ(*std::next(list.begin()), "hobrel.ini");
    }
}

TEST_F(AppletExport, AStartPageInAFolderWithoutConnection)
{
    // No connection: the HTML stage's message shows, the applet page is
    // still written (its folder made), without a connection file.
    page.SetConnectionMode(0);
    page.SetStartPage("sub/start.html");
    ASSERT_EQ(Export(), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{lang_text(22145)});
    const std::string bytes = Read("sub/start.html");
    // mainINI names only start.html, even though the page lies in sub.
    EXPECT_NE(bytes.find("\r\n       mainINI=\"start.html\"\r\n"), std::string::npos) << bytes;
    // The jars are copied next to the page, into sub.
    EXPECT_TRUE(fs::is_regular_file(exportFolder + "/sub/Hobrel.jar"));
    EXPECT_FALSE(fs::exists(exportFolder + "/hobrel.ini"));
    // ExportList reads the list file named after the start page, here start.efl. The page keeps
    // its folder in the list, while null.gif and the jars are listed by bare name.
    EXPECT_EQ(ExportList("start.efl"), (std::list<std::string>{"sub/start.html", "null.gif", "Hobrel.jar",
                                                              "Hobrel1.jar", "Hobrel2.jar", "Hobrel3.jar"}));
}

// hobrel_ini_lines turns each line break, whether CR LF or LF alone, into one space. A value
// therefore cannot start a line of its own, such as a password line.
TEST_F(AppletExport, ConnectionValuesStayOneLine)
{
    page.SetConnectionMode(2);
    page.SetIpAddress("10.0.0.7\r\npassword = 1");
    page.SetIpPort("1\n2");
    EXPECT_EQ(qv::hobrel_ini_lines(page), (std::vector<std::string>{"ip = 10.0.0.7 password = 1", "port = 1 2"}));
}

TEST_F(AppletExport, AConnectionFileThatCannotBeWrittenStopsIt)
{
    page.SetConnectionMode(1);
    // A non-empty directory with the connection file's name makes the write of hobrel.ini fail.
    fs::create_directories(exportFolder + "/hobrel.ini/inside");
    EXPECT_EQ(Export(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The only message names the full path of the connection file and has no icon, and no list
    // file is left behind.
    EXPECT_EQ(messages.shown[0].text, format_lang_text(22148, {exportFolder + "/hobrel.ini"}));
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::None);
    EXPECT_FALSE(fs::exists(exportFolder + "/index.efl"));
}

TEST_F(AppletExport, ThePageFileHoldsPageAndParameters)
{
    page.SetConnectionMode(1);
    // 0x0000FF becomes bgcolor ff0000 on the page and b:255,0,0 in the parameters after the byte
    // swap.
    page.SetPageColor(0x0000FF);
    // The CR LF in the title becomes one space, both in <title> and in apptitulek.
    page.SetAppTitle("Line\r\nbreak");
    auto* monitor = Add<CUMLEntityMonitor>();
    // The element's LF becomes a space in prvek0_name.
    monitor->SetUserName("A\nB");
    ASSERT_EQ(Export(), 1) << ::testing::PrintToString(Texts());
    const std::string bytes = Read("index.html");
    // CR LF throughout, also inside an element's block.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_EQ(bytes[at - 1], '\r') << at;
    // rfind with position 0 checks only the start of the file. The page file opens with the HTML
    // block, and the parameters follow after </html>, two blank lines and the cast INI marker
    // line.
    EXPECT_EQ(bytes.rfind("<html>\r\n<head>\r\n<title>Line break</title>\r\n", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("\r\n<body bgcolor=ff0000>\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n       mainINI=\"index.html\"\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("</html>\r\n\r\n\r\n<!-------------------cast INI----------------------->\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("\r\napptitulek= Line break\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\neditor_color = b:255,0,0;\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nprvek0_name = A B\r\n"), std::string::npos);
    EXPECT_EQ(ExportList(), (std::list<std::string>{"index.html", "hobrel.ini", "null.gif", "Hobrel.jar",
                                                    "Hobrel1.jar", "Hobrel2.jar", "Hobrel3.jar"}));
    // The jars are copied byte for byte from the program folder.
    EXPECT_EQ(Read("Hobrel.jar"), qv_test::read_bytes(kProgramFolder + "/Hobrel.jar"));
}

TEST_F(AppletExport, TheSamplePageExportsAsStored)
{
    // The sample and its images are copied into the fixture folder, so loading and exporting never
    // write into the source tree.
    const std::string copy = folder.write("pages/sample.qvb",
                                          qv_test::read_bytes(std::string(QV_SOURCE_DIR) + "/samples/pages/sample.qvb"));
    fs::copy(std::string(QV_SOURCE_DIR) + "/samples/pages/images", folder.path() + "/pages/images");
    ASSERT_TRUE(page.Load(copy));
    // The loaded file brings its own settings, so the export folder, dialog, quiet mode, applet
    // mode and connection are set after Load to make the run repeatable.
    page.SetExportDirectory(exportFolder);
    page.SetShowExportDialog(0);
    page.SetQuietExport(1);
    page.SetHtmlMode(false);
    page.SetConnectionMode(3);
    page.SetPasswordEnabled(1);
    page.SetLogFile(2);
    ASSERT_EQ(Export(), 1) << ::testing::PrintToString(Texts());
    EXPECT_TRUE(messages.shown.empty()) << ::testing::PrintToString(Texts());

    for (const char* name : {"index.html", "hobrel.ini", "index.efl"}) {
        SCOPED_TRACE(name);
        const std::string bytes = Read(name);
        const std::string expected = kExpectedFolder + "/" + name;
        // With the switch set, the stored file is first rewritten from this run, so the comparison
        // below then matches by construction.
        if (std::getenv("QV_WRITE_EXPECTED_EXPORT") != nullptr) {
            fs::create_directories(kExpectedFolder);
            qv_test::write_bytes(expected, bytes);
        }
        // index.html and hobrel.ini must match the stored files byte for byte.
        if (std::string(name) != "index.efl") {
            EXPECT_EQ(bytes, qv_test::read_bytes(expected));
            continue;
        }
        // The list file is scrambled with a seed of the moment it was
        // written: its strings are what must stay the same.
        std::list<std::string> stored;
        // FromFile reads back the strings of the stored list file. Those strings and the file size
        // must match, while the bytes themselves may differ.
        ASSERT_TRUE(expstrings::FromFile(stored, expected.c_str()));
        EXPECT_EQ(ExportList(), stored);
        EXPECT_EQ(bytes.size(), qv_test::read_bytes(expected).size());
    }
    // The images the sample uses are listed after null.gif and before the jars.
    EXPECT_EQ(ExportList(),
              (std::list<std::string>{"index.html", "hobrel.ini", "null.gif", "valve_closed.png", "valve_open.png",
                                      "Hobrel.jar", "Hobrel1.jar", "Hobrel2.jar", "Hobrel3.jar"}));
    for (const std::string& name : ExportList())
        EXPECT_TRUE(fs::is_regular_file(exportFolder + "/" + name)) << name;
}

// The program folder's stand-ins are what their names promise.
TEST(AppletStandIns, NullGifIsOneTransparentPixel)
{
    const QImage picture(QString::fromStdString(kProgramFolder + "/null.gif"));
    // The picture must load as one pixel with alpha 0, that is, fully transparent.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
}

TEST(AppletStandIns, EachJarIsAZipWithItsManifestFirst)
{
    for (const std::string& name : kJars) {
        SCOPED_TRACE(name);
        const std::string bytes = qv_test::read_bytes(kProgramFolder + "/" + name);
        // More than 30 bytes are needed for the zip local file header's fixed part, which ends
        // before byte 30.
        ASSERT_GT(bytes.size(), 30u);
        // A zip local file header starts with PK\x03\x04. The file name's length is the
        // little-endian 16-bit value in bytes 26 and 27, and the name itself starts at byte 30, so
        // this reads the first entry's name.
        EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
        const std::size_t nameLength = static_cast<unsigned char>(bytes[26]) |
                                       (static_cast<std::size_t>(static_cast<unsigned char>(bytes[27])) << 8);
        EXPECT_EQ(bytes.substr(30, nameLength), "META-INF/MANIFEST.MF");
        // No code inside.
        EXPECT_EQ(bytes.find(".class"), std::string::npos);
    }
}

} // namespace
