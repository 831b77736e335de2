// The page symbol object on small fixture projects and on the sample project:
// loading and reloading, the failures of a load in both languages, symbol and
// channel lookups, picking, common symbols.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "plc/channel_xml.h"
#include "plc/dir_watches.h"
#include "plc/items/mem_item.h"
#include "plc/project_symbols.h"
#include "plc/project_xml_file.h"
#include "plc/symbol_library.h"
#include "plc_project_fixture.h"
#include "support/english_texts.h"
#include "support/scoped_value.h"

namespace {

using plc_test::DeviceSpec;
using plc_test::set_mtime;
using plc_test::TempFolder;

// Root of the sample project in the source tree; the last test loads it as it stands, without
// writing any files.
const std::string sample = std::string(QV_SOURCE_DIR) + "/samples/plant";

// A channel "<name>" with symbol <symbol> at <address>.
std::string channel(const std::string& name, const std::string& symbol, const std::string& address,
                    const std::string& type = "word", const std::string& more = "")
{
    // Both the channel and its single typedef carry the same symbol, attrib_0 holds the channel's
    // name and the range is fixed at 2, so a test varies only the name, symbol, address, type and
    // extra typedef attributes.
    return "<channel symbol=\"" + symbol + "\" attrib_0=\"" + name + "\"><typedef symbol=\"" + symbol +
           "\" address=\"" + address + "\" range=\"2\" type=\"" + type + "\" " + more + "/></channel>\n";
}

// Members are built in declaration order, so dir exists before commonSymbols reads dir.path() and
// common symbol lookups go to the temporary folder. symbols is declared last, so it is destroyed
// first, while the scripted messages and installed settings are still in place.
class ProjectSymbols : public ::testing::Test {
protected:
    // Each test compares errors with lang_text, so the English bundle must be loaded before any
    // lookup; the load itself happens only once per process.
    void SetUp() override { plc_test::load_english_texts(); }

    TempFolder dir;
    qv_test::ScopedSetting<std::string> commonSymbols{GetCommonSymbolFolder, SetCommonSymbolFolder, dir.path()};
    qv_test::ScopedSetting<ChannelPicker*> installedPicker{channel_picker, set_channel_picker};
    qv_test::ScopedSetting<SymbolChooser*> installedChooser{symbol_chooser, set_symbol_chooser};
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scoped{messages};
    CProjectSymbols symbols;
};

// --- loading ---------------------------------------------------------------------

TEST_F(ProjectSymbols, EmptyPathAsksForTheProjectAndCancelKeepsTheLoadedOne)
{
    // One default DeviceSpec gives a.dnl on PLC 1 with no channel description, so the device file
    // is the bare header stub.
    const std::string xml = plc_test::write_project(dir, {{}});
    ASSERT_EQ(symbols.LoadProject(xml, 0, 0), xml);
    // A queued nullopt answers the next file request as cancelled.
    messages.files.push_back(std::nullopt);
    // An empty path makes LoadProject ask for a file. Cancelling returns an empty string, yet the
    // earlier project stays loaded, as the path check below shows.
    EXPECT_EQ(symbols.LoadProject("", 0, 0), "");
    ASSERT_EQ(messages.file_requests.size(), 1u);
    EXPECT_EQ(messages.file_requests[0].caption, lang_text(22034));
    EXPECT_EQ(symbols.GetProjectPath(), xml);

    // The second request is answered with the project file, and LoadProject returns that answer as
    // the loaded path.
    messages.files.push_back(dir / "plant.prj");
    EXPECT_EQ(symbols.LoadProject("", 0, 0), dir / "plant.prj");
}

TEST_F(ProjectSymbols, MissingDescriptorWarnsOnlyForAnExistingProjectFileWithTheFlag)
{
    // Only the project file is written, never plant.xml, so every load here fails and returns an
    // empty string; the cases differ only in whether a warning is shown.
    dir.write("plant.prj", "[project]\n");
    struct Case {
        std::string path;
        int warn;
        std::size_t shown;
    };
    const Case cases[] = {
        {dir / "plant.prj", 1, 1},
        {dir / "plant.prj", 0, 0},
        {dir / "PLANT.PRJ", 1, 0}, // no such project file
        {dir / "other.xml", 1, 0},
    };
    // Shown messages are cleared per case, so the count belongs to that case alone; a warning
    // needs both the flag and an existing project file.
    for (const Case& c : cases) {
        messages.shown.clear();
        EXPECT_EQ(symbols.LoadProject(c.path, c.warn, 0), "") << c.path;
        ASSERT_EQ(messages.shown.size(), c.shown) << c.path;
        if (c.shown) {
            EXPECT_EQ(messages.shown[0].text, lang_text(22035));
        }
    }
}

// The descriptor in UTF-16 with a byte-order mark.
std::string utf16le(const std::u16string& text)
{
    // The byte-order mark FF FE comes first, then each UTF-16 unit as low byte followed by high
    // byte, so the reader must detect little-endian UTF-16 from the mark.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// A project that is there but cannot be loaded: with the report flag the
// failure message says, in the interface's language, which file failed, where
// in it and why; the object is unloaded and its watches are gone either way.
TEST_F(ProjectSymbols, AProjectThatCannotBeLoadedIsReportedWithTheFileThePlaceAndTheReasonInBothLanguages)
{
    struct Fault {
        const char* file;
        const char* english;
        const char* czech;
    };
    // Each case gives the fault, the descriptor to write (nullopt keeps the good one from
    // write_project), the symbol file and model contents, and the faults expected in the message,
    // in order. Columns count characters: in the first case the unquoted value starts at character
    // 41 because "Čerpací stanice" is 15 characters. Counting UTF-8 bytes, Č and í would add one
    // each and give 43.
    const struct {
        const char* fault;
        std::optional<std::string> descriptor; // else the project's own
        std::string symbols;                   // the device's symbol file
        std::string model;                     // the hardware model
        std::vector<Fault> faults;
    } cases[] = {
        {"an unquoted attribute after Czech text and a CR LF",
         "<?xml version=\"1.0\"?>\r\n<project name=\"Čerpací stanice\" hwmodel=plant.hwm>\r\n</project>\r\n",
         "QVSYM 1\n", "QVHWM 1\n",
         {{"plant.xml", "line 2, column 41: a broken attribute", "řádek 2, sloupec 41: poškozený atribut"}}},
        {"an element left open at the end", "<project>\n  <device dnl=\"a.dnl\"/>\n", "QVSYM 1\n", "QVHWM 1\n",
         {{"plant.xml", "line 2, column 24: an end tag is missing or does not match its start tag",
           "řádek 2, sloupec 24: koncová značka chybí nebo neodpovídá počáteční značce"}}},
        {"the end tag of another element", "<project>\n<device></project>", "QVSYM 1\n", "QVHWM 1\n",
         {{"plant.xml", "line 2, column 11: an end tag is missing or does not match its start tag",
           "řádek 2, sloupec 11: koncová značka chybí nebo neodpovídá počáteční značce"}}},
        {"UTF-16: the place counts characters",
         utf16le(u"<project name=\"Čerpadla\">\n<device plc=2/>\n</project>"), "QVSYM 1\n", "QVHWM 1\n",
         {{"plant.xml", "line 2, column 13: a broken attribute", "řádek 2, sloupec 13: poškozený atribut"}}},
        {"Latin-1: the place counts characters",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<project name=\"\xE9\xE9\" x=1/>", "QVSYM 1\n",
         "QVHWM 1\n",
         {{"plant.xml", "line 2, column 22: a broken attribute", "řádek 2, sloupec 22: poškozený atribut"}}},
        {"a broken comment", "<project><!- a note --></project>", "QVSYM 1\n", "QVHWM 1\n",
         {{"plant.xml", "line 1, column 13: a broken comment", "řádek 1, sloupec 13: poškozený komentář"}}},
        {"an empty descriptor", "", "QVSYM 1\n", "QVHWM 1\n",
         {{"plant.xml", "the file holds no element", "soubor neobsahuje žádný element"}}},
        {"no project element", "<plant/>", "QVSYM 1\n", "QVHWM 1\n",
         {{"plant.xml", "the file holds no \"project\" element", "soubor neobsahuje element „project“"}}},
        {"a broken symbol file", std::nullopt, "no symbols here\n", "QVHWM 1\n",
         {{"a.sym", "line 1: the file does not start with \"QVSYM 1\"",
           "řádek 1: soubor nezačíná řádkem „QVSYM 1“"}}},
        {"a broken hardware model and symbol file", std::nullopt, "QVSYM 1\na word 0x100000000 2\n",
         "QVHWM 1\nbus X\n",
         {{"plant.hwm", "line 2: unknown keyword \"bus\"", "řádek 2: neznámé klíčové slovo „bus“"},
          {"a.sym", "line 2: bad address", "řádek 2: chybná adresa"}}},
    };
    // SetDocument hands the watches to the symbols object, so the handle count shows whether the
    // project's folder is watched.
    CDirChangeWatchesVar watches;
    symbols.SetDocument(&watches);
    // Held in a local for the whole test, around the bundle switches below.
    const auto languageTexts = qv_test::keep_language_texts();
    // Both bundles are loaded in turn, so lang_text(22035) in the expected text comes from
    // whichever language is current.
    for (const char* language : {"en", "cz"}) {
        set_lang_bundle(std::string(QV_SOURCE_DIR) + "/resources/lang/" + language);
        LoadLangStrings();
        const bool czech = std::string(language) == "cz";
        for (const auto& c : cases) {
            for (const int report : {0, 1}) {
                // The trace names the language, the fault and the report flag, so a failure points
                // at its exact case.
                SCOPED_TRACE(std::string(language) + ", " + c.fault + (report ? ", reported" : ", not reported"));
                // Every case starts from a freshly written good project that loads with one watch.
                // The failing load below is therefore seen tearing down a loaded state rather than
                // an empty one.
                plc_test::write_project(dir, {{}});
                ASSERT_EQ(symbols.LoadProject(dir / "plant.prj", 0, 0), dir / "plant.prj");
                ASSERT_EQ(watches.GetHandleCount(), 1u);
                if (c.descriptor)
                    dir.write("plant.xml", *c.descriptor);
                dir.write("a.sym", c.symbols);
                dir.write("plant.hwm", c.model);
                messages.shown.clear();
                // The third argument forces the reload, so the broken files are read even if their
                // times did not change within the same second.
                EXPECT_EQ(symbols.LoadProject(dir / "plant.prj", report, 1), "");
                EXPECT_FALSE(symbols.IsLoaded());
                EXPECT_EQ(symbols.GetProjectPath(), "");
                EXPECT_EQ(watches.GetHandleCount(), 0u);
                // The report flag alone decides whether one warning or none is shown.
                ASSERT_EQ(messages.shown.size(), static_cast<std::size_t>(report));
                if (report) {
                    // The expected text is message 22035, a newline, then one line per fault made
                    // of full path, colon and reason. In the two-fault case the hardware model's
                    // line comes before the symbol file's.
                    std::string expected = lang_text(22035) + "\n";
                    for (const Fault& fault : c.faults)
                        expected += "\n" + (dir / fault.file) + ": " + (czech ? fault.czech : fault.english);
                    EXPECT_EQ(messages.shown[0].text, expected);
                    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Warning);
                }
            }
        }
    }
}

// Every fault the XML reader can report has words of its own in both languages.
TEST_F(ProjectSymbols, EveryFaultOfTheXmlReaderHasItsTextInBothLanguages)
{
    const auto languageTexts = qv_test::keep_language_texts();
    std::map<std::string, std::vector<std::string>> texts;
    for (const char* language : {"en", "cz"}) {
        set_lang_bundle(std::string(QV_SOURCE_DIR) + "/resources/lang/" + language);
        LoadLangStrings();
        for (int status = pugi::status_file_not_found; status <= pugi::status_no_document_element; ++status) {
            const std::string text = xml_fault_text(static_cast<pugi::xml_parse_status>(status));
            EXPECT_NE(text, "???") << language << " " << status;
            texts[language].push_back(text);
        }
    }
    // Both vectors hold one text per status in the same order, so index i pairs the English and
    // Czech words for one status, and the two must differ.
    for (std::size_t i = 0; i < texts["en"].size(); ++i)
        EXPECT_NE(texts["en"][i], texts["cz"][i]) << texts["en"][i];
}

TEST_F(ProjectSymbols, DeviceFolderIsJoinedToTheDescriptorFolderWithoutASeparator)
{
    // a.dnl has one named channel, while b.dnl is a header stub without a channel description, so
    // only one channel tree is expected.
    dir.write("p/dev/a.dnl", plc_test::device_file(plc_test::channel_xml("addr=\"1\"", channel("K", "k", "0x100"))));
    dir.write("p/dev/b.dnl", "$HEADER\r\n");
    // The first path uses backslashes and ends in one. The second splits "dev" between path and
    // dnl: "../de" plus "v/b.dnl". Both reach p/dev only if path and dnl are appended to p/x/ as
    // plain text.
    dir.write("p/x/plant.xml", "<project>"
                               "<device path=\"..\\dev\\\" dnl=\"a.dnl\" plc=\"1\"/>"
                               "<device path=\"../de\" dnl=\"v/b.dnl\" plc=\"2\"/></project>");
    CDirChangeWatchesVar watches;
    symbols.SetDocument(&watches);
    ASSERT_EQ(symbols.LoadProject(dir / "p/x/plant.xml", 0, 0), dir / "p/x/plant.xml");
    EXPECT_EQ(symbols.GetChannelTreeCount(), 1u);
    // Both device files sit in the one folder p/dev, which takes a single watch.
    EXPECT_EQ(watches.GetHandleCount(), 1u);
    const std::string newest = symbols.GetNewestDeviceFile();
    // The two device files are written in the same moment, so either may count as newest.
    EXPECT_TRUE(newest == dir / "p/dev/a.dnl" || newest == dir / "p/dev/b.dnl") << newest;
}

class ProjectReload : public ProjectSymbols {
protected:
    // Device a.dnl with one channel named first, b.dnl with one channel B.
    void write_devices(const std::string& first, std::time_t timeA, std::time_t timeB)
    {
        // Each call rewrites the whole project, then sets the device times explicitly, so reload
        // decisions depend on these times and not on when the files were written.
        xml = plc_test::write_project(
            dir, {{"a.dnl", "LX210", 1, plc_test::channel_xml("addr=\"1\"", channel(first, "k", "0x100")), ""},
                  {"b.dnl", "LX210", 2, plc_test::channel_xml("addr=\"2\"", channel("B", "b", "0x100")), ""}});
        set_mtime(dir / "dev/a.dnl", timeA);
        set_mtime(dir / "dev/b.dnl", timeB);
    }
    std::string first_channel() const
    {
        // Tree 0 belongs to a.dnl. Its chain is read as a channel item to get the first channel's
        // name, which shows which content was loaded last.
        return static_cast<const visual::viz2channel_item*>(symbols.GetChannelTree(0).chain)->Name();
    }
    std::string xml;
};

TEST_F(ProjectReload, UnchangedDevicesKeepTheTreesAndANewerFileReloads)
{
    // a.dnl is dated 1600000000 and b.dnl 1600000100, so the newest time seen is 1600000100.
    write_devices("A1", 1600000000, 1600000100);
    ASSERT_EQ(symbols.LoadProject(xml, 0, 0), xml);
    EXPECT_EQ(first_channel(), "A1");

    write_devices("A2", 1600000000, 1600000100); // content changed, times as they were
    EXPECT_EQ(symbols.LoadProject(xml, 0, 0), xml);
    EXPECT_EQ(first_channel(), "A1");
    // A forced load ignores the times and reads A2.
    EXPECT_EQ(symbols.LoadProject(xml, 0, 1), xml); // forced
    EXPECT_EQ(first_channel(), "A2");

    // a.dnl moves to 1600000050, still before 1600000100, so the unforced load keeps A2.
    write_devices("A3", 1600000050, 1600000100); // still older than the newest file
    EXPECT_EQ(symbols.LoadProject(xml, 0, 0), xml);
    EXPECT_EQ(first_channel(), "A2");

    // 1600000200 is past 1600000100, so this unforced load reloads and reads A4.
    write_devices("A4", 1600000200, 1600000100); // now the newest
    EXPECT_EQ(symbols.LoadProject(xml, 0, 0), xml);
    EXPECT_EQ(first_channel(), "A4");
}

TEST_F(ProjectReload, MissingDeviceMakesEveryLoadAFullReloadAndIsStillWatched)
{
    write_devices("A1", 1600000000, 1600000100);
    // With b.dnl gone, only a.dnl's tree is built.
    boost::filesystem::remove(dir / "dev/b.dnl");
    CDirChangeWatchesVar watches;
    symbols.SetDocument(&watches);
    ASSERT_EQ(symbols.LoadProject(xml, 0, 0), xml);
    EXPECT_EQ(symbols.GetChannelTreeCount(), 1u);
    plc_test::write_project(dir, {{"a.dnl", "LX210", 1,
                                   plc_test::channel_xml("addr=\"1\"", channel("A2", "k", "0x100")), ""}});
    boost::filesystem::remove(dir / "dev/b.dnl");
    // a.dnl keeps its earlier time, so reading A2 below shows the reload was not chosen by time.
    set_mtime(dir / "dev/a.dnl", 1600000000);
    // The new descriptor drops the symbols attribute from b and still lists the missing b.dnl.
    dir.write("plant.xml", "<project><device path=\"dev/\" dnl=\"a.dnl\" plc=\"1\" symbols=\"a.sym\"/>"
                           "<device path=\"dev/\" dnl=\"b.dnl\" plc=\"2\"/></project>");
    ASSERT_EQ(symbols.LoadProject(xml, 0, 0), xml);
    EXPECT_EQ(first_channel(), "A2");
    // Both devices, present or not, share the dev folder and its one watch.
    EXPECT_EQ(watches.GetHandleCount(), 1u);

    // The missing file appears: its watch reports it.
    uint32_t (*tick)() = [] { static uint32_t t = 0; return t += 300; };
    // Each tick read adds 300 to a shared counter, so every poll sees time move on by a fixed
    // step.
    watches.SetTickSource(tick);
    dir.write("dev/b.dnl", "$HEADER\r\n");
    // The first poll's result is not checked; the second must report one change, the new b.dnl.
    watches.Poll(nullptr, nullptr, 10);
    EXPECT_EQ(watches.Poll(nullptr, nullptr, 10), 1u);
    // Clear returns 1 while a project is loaded and also drops the watch; a second Clear finds
    // nothing and returns 0.
    EXPECT_EQ(symbols.Clear(), 1);
    EXPECT_EQ(watches.GetHandleCount(), 0u);
    EXPECT_EQ(symbols.Clear(), 0);
}

TEST_F(ProjectSymbols, DevicePlcComesFromAddrOrFromTheHardwareModel)
{
    struct Case {
        std::string plc_attributes;
        int plc;
    };
    // A numeric addr decides the PLC, and a non-numeric addr gives 0. Without addr, the type is
    // looked up in the model: LX210 lists ETH on node P and NET on node N7, and the expected 7 is
    // N7's number, not P's 12. SOLO lists only ETH and gives 31, as does a type the model lacks.
    const Case cases[] = {
        {"addr=\"5\" type=\"LX210\"", 5},
        {"addr=\"x\"", 0},
        {"type=\"LX210\"", 7},      // its field-network node
        {"type=\"SOLO\"", 31},      // no field-network driver
        {"type=\"UNKNOWN\"", 31},
    };
    for (const Case& c : cases) {
        const std::string xml = plc_test::write_project(
            dir, {{"a.dnl", "LX210", 1, plc_test::channel_xml(c.plc_attributes, channel("K", "k", "0x100")), ""}},
            "driver NET 0xFDFB\ndriver ETH 0x0102\nnode N7 7\nnode P 12\n"
            "plc LX210 ETH P NET N7\nplc SOLO ETH P\n");
        // The load is forced because each case rewrites the files, possibly within the same
        // second, and the times alone might not trigger a reload.
        ASSERT_EQ(symbols.LoadProject(xml, 0, 1), xml);
        ASSERT_EQ(symbols.GetChannelTreeCount(), 1u);
        EXPECT_EQ(symbols.GetChannelTree(0).plc, c.plc) << c.plc_attributes;
    }
}

// --- project symbols ------------------------------------------------------------------

class Lookups : public ProjectSymbols {
protected:
    void SetUp() override
    {
        ProjectSymbols::SetUp();
        // Four devices: a on PLC 1 with the symbols under test, b and c both on PLC 2 so that PLC
        // is ambiguous, and d on PLC 31.
        xml = plc_test::write_project(
            dir,
            {{"a.dnl", "LX210", 1, "",
              "motor word 0x100 2 7 0\nfar word 0x30000100 2\nodd word 0x50000000 2\n"
              "flag bit 0x102 1 0 0x08\ntab array 0x200 40 0 0 10 4\ntab[].x word 0x200 2\n"
              "tab2 array 0x400 40 0 0 10 4\ntab2[].x word 0x402 2\n"},
             {"b.dnl", "LX210", 2, "", "motor word 0x300 2\n"},
             {"c.dnl", "LX210", 2, "", ""},
             {"d.dnl", "LX210", 31, "", ""}});
        ASSERT_EQ(symbols.LoadProject(xml, 0, 0), xml);
    }
    std::string xml;
};

TEST_F(Lookups, SymbolsOfAPlcAndTheirErrors)
{
    struct Case {
        int plc;
        std::string name;
        int shorten;
        int result;
        std::string error;
        uint32_t address;
    };
    // Names match in any case. With shorten set, "far" gets the short address 0x8110, while "odd"
    // has none and keeps its raw address with error 22044. tab[3].x is the member at 0x200 plus
    // three elements of four bytes each, giving 0x20C. PLC 32 and -1 share one error, PLC 4 has no
    // device, and PLC 2 has two.
    const Case cases[] = {
        {1, "motor", 0, 1, "", 0x100},
        {1, "MOTOR", 0, 1, "", 0x100},
        {1, "far", 0, 1, "", 0x30000100},
        {1, "far", 1, 1, "", 0x8110},
        {1, "odd", 1, 1, lang_text(22044), 0x50000000}, // no short form: raw address kept
        {1, "tab[3].x", 0, 1, "", 0x20C},
        {32, "motor", 0, 0, lang_text(22036), 0},
        {-1, "motor", 0, 0, lang_text(22036), 0},
        {1, "", 0, 0, format_lang_text(22042, {" "}), 0},
        {1, "nothing", 0, 0, format_lang_text(22042, {"nothing"}), 0},
        {4, "motor", 0, 0, lang_text(22039), 0},
        {2, "motor", 0, 0, lang_text(22037), 0},
    };
    for (const Case& c : cases) {
        SYMBINFO out;
        EXPECT_EQ(symbols.LookupSymbol(&out, c.plc, c.name, c.shorten, 0), c.result) << c.plc << " " << c.name;
        EXPECT_EQ(out.error, c.error) << c.plc << " " << c.name;
        if (c.result) {
            EXPECT_EQ(out.address, c.address) << c.name;
            EXPECT_EQ(out.plc, c.plc);
        }
    }
    // The message flag is 0 in every case above, so errors go only into out.error and nothing is
    // shown.
    EXPECT_TRUE(messages.shown.empty());

    SYMBINFO flag;
    ASSERT_EQ(symbols.LookupSymbol(&flag, 1, "flag", 0, 0), 1);
    EXPECT_EQ(flag.type, 0);
    EXPECT_EQ(flag.mask, 0x08);
    SYMBINFO motor;
    ASSERT_EQ(symbols.LookupSymbol(&motor, 1, "motor", 0, 0), 1);
    // motor's line "motor word 0x100 2 7 0" yields value 7 and size 2, and raw_address keeps
    // 0x100.
    EXPECT_EQ(motor.value, 7);
    EXPECT_EQ(motor.size, 2u);
    EXPECT_EQ(motor.raw_address, 0x100u);
}

TEST_F(Lookups, DuplicatePlcWithMessageFlagAsksAndPlc31AddsItsHint)
{
    SYMBINFO out;
    // With the message flag set, a lookup on PLC 2, which two devices share, shows a Question
    // message and fails.
    EXPECT_EQ(symbols.LookupSymbol(&out, 2, "motor", 0, 1), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Question);

    // A second device on PLC 31.
    const std::string text = "<project hwmodel=\"plant.hwm\"><device path=\"dev/\" dnl=\"a.dnl\" plc=\"31\" symbols=\"a.sym\"/>"
                             "<device path=\"dev/\" dnl=\"d.dnl\" plc=\"31\" symbols=\"d.sym\"/></project>";
    dir.write("plant.xml", text);
    // The load is forced so the rewritten descriptor is read. With two devices on PLC 31, the
    // duplicate error carries the extra text 22038.
    ASSERT_EQ(symbols.LoadProject(xml, 0, 1), xml);
    EXPECT_EQ(symbols.LookupSymbol(&out, 31, "motor", 0, 0), 0);
    EXPECT_EQ(out.error, lang_text(22037) + " " + lang_text(22038));

    dir.write("plant.xml", "<project><device path=\"dev/\" dnl=\"a.dnl\" plc=\"31\" symbols=\"a.sym\"/></project>");
    ASSERT_EQ(symbols.LoadProject(xml, 0, 1), xml);
    messages.shown.clear();
    // With one device on PLC 31 the lookup succeeds, and with the message flag it still shows text
    // 22043.
    EXPECT_EQ(symbols.LookupSymbol(&out, 31, "motor", 0, 1), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, lang_text(22043));
}

TEST_F(Lookups, NothingLoadedGivesTheSymbolsUnavailableText)
{
    // Never loaded: lookup, channel resolution and picking each fail with the same error, and
    // Clear reports nothing cleared.
    CProjectSymbols empty;
    SYMBINFO out;
    CHANNELREF ref;
    ref.Set(1, "motor", "", "");
    EXPECT_EQ(empty.LookupSymbol(&out, 1, "motor", 0, 0), 0);
    EXPECT_EQ(out.error, lang_text(22003));
    out.error.clear();
    EXPECT_EQ(empty.ResolveChannel(&out, &ref, 0, 0), 0);
    EXPECT_EQ(out.error, lang_text(22003));
    out.error.clear();
    EXPECT_EQ(empty.PickChannel(&out, &ref, 0), 0);
    EXPECT_EQ(out.error, lang_text(22003));
    EXPECT_EQ(empty.Clear(), 0);
}

TEST_F(ProjectSymbols, CommonSymbolsNeedNoProject)
{
    SYMBINFO out;
    // The common list is read from commonsymb.sym in the common symbol folder, which the fixture
    // points at the temporary folder, so before the file exists the lookup fails. Here the shorten
    // flag is the fourth argument, not the third as in LookupSymbol.
    EXPECT_EQ(LookupCommonSymbol(&out, "SYS_Year", 0, 0), 0); // no list yet
    EXPECT_EQ(out.error, lang_text(22003));
    dir.write("commonsymb.sym", "QVSYM 1\nSYS_Year word 0x24000106 2\nSYS_Bit bit 0x24000110 1 3 0x08\n");
    struct Case {
        std::string name;
        int shorten;
        int result;
        std::string error;
        uint32_t address;
    };
    const Case cases[] = {
        {"SYS_Year", 0, 1, "", 0x24000106},
        {"sys_year", 1, 1, "", 0x106},
        {"", 0, 0, format_lang_text(22042, {" "}), 0},
        {"SYS_None", 0, 0, format_lang_text(22042, {"SYS_None"}), 0},
    };
    for (const Case& c : cases) {
        SYMBINFO r;
        EXPECT_EQ(LookupCommonSymbol(&r, c.name, 0, c.shorten), c.result) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
        if (c.result) {
            // Every found common symbol reports PLC 31, whatever its address.
            EXPECT_EQ(r.plc, 31);
            EXPECT_EQ(r.address, c.address);
        }
    }
    // The list is read again when it changes.
    dir.write("commonsymb.sym", "QVSYM 1\nSYS_Year word 0x24000108 2\n");
    // Setting a distinct time makes the change visible even when the rewrite falls in the same
    // second as the first file.
    set_mtime(dir / "commonsymb.sym", 1700000000);
    ASSERT_EQ(LookupCommonSymbol(&out, "SYS_Year", 0, 0), 1);
    EXPECT_EQ(out.address, 0x24000108u);
}

// --- channels ------------------------------------------------------------------------

class Channels : public ProjectSymbols {
protected:
    void load(const std::string& xmlA, const std::string& xmlB, const std::string& symbolsA = "",
              const std::string& symbolsB = "")
    {
        xml = plc_test::write_project(dir, {{"a.dnl", "LX210", 1, xmlA, symbolsA}, {"b.dnl", "LX210", 2, xmlB, symbolsB}});
        // The load is forced because each test may rewrite and reload within the same second.
        ASSERT_EQ(symbols.LoadProject(xml, 0, 1), xml);
    }
    int resolve(int plc, const std::string& path, const std::string& name, const std::string& symbol, SYMBINFO& out)
    {
        CHANNELREF ref;
        // The reference gets the PLC, variable path, channel name and channel symbol in that
        // order, the fields the picking test checks.
        ref.Set(plc, path, name, symbol);
        return symbols.ResolveChannel(&out, &ref, 0, 0);
    }
    std::string xml;
};

TEST_F(Channels, ChannelNamesChooseThePlcOrTheOnlyChannel)
{
    load(plc_test::channel_xml("addr=\"1\"", channel("K1", "K1", "0x30000010", "word", "mask=\"4\"")),
         plc_test::channel_xml("addr=\"2\"", channel("K1", "K1", "0x30000020")));
    SYMBINFO out;
    // PLC 3 has no device. A name found on two PLCs gives 22225, an unknown name gives 22224, and
    // an empty path fails without touching error.
    EXPECT_EQ(resolve(3, "K1", "K1", "K1", out), 0);
    EXPECT_EQ(out.error, lang_text(22225));
    EXPECT_EQ(resolve(3, "K1", "K9", "K1", out), 0);
    EXPECT_EQ(out.error, lang_text(22224));
    out.error = "kept";
    EXPECT_EQ(resolve(3, "", "K1", "K1", out), 0);
    EXPECT_EQ(out.error, "kept");

    // A whole channel: path equal to the symbol in any case.
    ASSERT_EQ(resolve(1, "k1", "K1", "K1", out), 1);
    // out.name takes the path as given, "k1", and the address is the short form even though
    // shorten is 0; the mask 0x04 comes from the typedef's mask attribute.
    EXPECT_EQ(out.plc, 1);
    EXPECT_EQ(out.name, "k1");
    EXPECT_EQ(out.raw_address, 0x30000010u);
    EXPECT_EQ(out.address, 0x8020u); // short form, whatever the shorten flag says
    EXPECT_EQ(out.type, 3);
    EXPECT_EQ(out.value, 0);
    EXPECT_EQ(out.mask, 0x04);
    EXPECT_EQ(out.error, "");

    load(plc_test::channel_xml("addr=\"1\"", channel("K2", "K2", "0x10")),
         plc_test::channel_xml("addr=\"2\"", channel("K1", "K1", "0x30000020")));
    // Now only PLC 2 has a channel K1, so the name alone picks PLC 2 for a request on PLC 3.
    ASSERT_EQ(resolve(3, "K1", "K1", "K1", out), 1); // the one channel of that name
    EXPECT_EQ(out.plc, 2);
}

TEST_F(Channels, MembersFollowTheChannelsCurrentSymbol)
{
    const std::string symbolsA = "tab array 0x200 40 0 0 10 4\ntab[].x word 0x200 2\n"
                                 "tab2 array 0x400 40 0 0 10 4\ntab2[].x word 0x402 2\n";
    const std::string arrayChannel =
        "<channel symbol=\"tab[10]\" attrib_0=\"T\"><typedef symbol=\"tab[10]\" type=\"array\" count=\"10\" "
        "address=\"0x200\" range=\"40\"/></channel>";
    // The channel's symbol is tab[10], while the reference stores "tab" as symbol and tab[2].x as
    // path, giving 0x200 + 2*4 = 0x208.
    load(plc_test::channel_xml("addr=\"1\"", arrayChannel), "", symbolsA);
    SYMBINFO out;
    ASSERT_EQ(resolve(1, "tab[2].x", "T", "tab", out), 1) << out.error;
    EXPECT_EQ(out.address, 0x208u);
    EXPECT_EQ(out.name, "tab[2].x");

    std::string renamed = arrayChannel;
    // Every "tab[10]" (7 characters) is replaced, so both the channel and its typedef point at
    // tab2.
    for (std::size_t at; (at = renamed.find("tab[10]")) != std::string::npos;)
        renamed.replace(at, 7, "tab2[10]");
    load(plc_test::channel_xml("addr=\"1\"", renamed), "", symbolsA);
    // The reference still holds symbol "tab", yet channel T now carries tab2, so the path becomes
    // tab2[2].x at 0x402 + 2*4 = 0x40A.
    ASSERT_EQ(resolve(1, "tab[2].x", "T", "tab", out), 1) << out.error;
    EXPECT_EQ(out.name, "tab2[2].x");
    EXPECT_EQ(out.address, 0x40Au);
}

TEST_F(Channels, UnnamedChannelsStayOutOfTheMapAndResolveAsPlainSymbols)
{
    // The first channel has an empty name, so only N is mapped, and s is found through a.sym.
    load(plc_test::channel_xml("addr=\"1\"", channel("", "s", "0x100") + channel("N", "n", "0x200")), "",
         "s word 0x100 2\n");
    SYMBINFO out;
    EXPECT_EQ(resolve(1, "s", "", "", out), 1);
    EXPECT_EQ(out.address, 0x100u);
    // Even with a symbol given, an empty channel name resolves the path as a plain symbol of PLC
    // 1.
    EXPECT_EQ(resolve(1, "s", "", "s", out), 1); // no name: a plain symbol of its PLC
}

// A stray type node in the chain (a channel's second typedef) is skipped; the
// channels after it are still registered.
TEST_F(Channels, ChannelsAfterAStrayTypeNodeAreStillRegistered)
{
    const std::string body = "<channel symbol=\"k1\" attrib_0=\"K1\"><typedef symbol=\"k1\" type=\"word\" "
                             "address=\"0x100\" range=\"2\"/><typedef symbol=\"stray\" type=\"word\"/></channel>" +
                             channel("K2", "k2", "0x102");
    // The second typedef inside k1 is the stray node; k2 after it must still resolve, at its own
    // 0x102.
    load(plc_test::channel_xml("addr=\"1\"", body), "");
    SYMBINFO out;
    ASSERT_EQ(resolve(1, "k2", "K2", "k2", out), 1) << out.error;
    EXPECT_EQ(out.address, 0x102u);
}

// Picking: a scripted picker stands for the dialog.
class ScriptedPicker : public ChannelPicker {
public:
    // Pick takes the first non-head element at the given level whose node has this symbol and then
    // returns ok, so setting ok to false plays a cancel. With no match it returns false; offered
    // records how many elements were offered.
    std::string symbol_path; // the element whose node has this symbol at this level
    int level = 1;
    bool ok = true;
    std::size_t offered = 0;
    bool Pick(const CHANNELELEMLIST& elements, const CHANNELELEM*& picked, SYMBINFO& result) override
    {
        offered = elements.size();
        for (const CHANNELELEM& e : elements)
            if (!e.head && e.level == level && e.node->symbol == symbol_path) {
                picked = &e;
                result.name = symbol_path;
                return ok;
            }
        return false;
    }
};

class ScriptedChooser : public SymbolChooser {
public:
    std::size_t device = 0;
    std::string name;
    // An empty name stands for a cancelled choice.
    bool Choose(const DebugList&, std::size_t& d, std::string& n) override
    {
        d = device;
        n = name;
        return !name.empty();
    }
};

TEST_F(Channels, PickingAChannelFillsTheReferenceAndFallsBackToTheSymbolChoice)
{
    load(plc_test::channel_xml("addr=\"1\"", channel("K1", "k1", "0x100") + channel("", "s", "0x110")), "",
         "s word 0x110 2\nplain word 0x120 2\n");
    ScriptedPicker picker;
    ScriptedChooser chooser;
    // Both setters are among those the fixture holds in ScopedSetting members.
    set_channel_picker(&picker);
    set_symbol_chooser(&chooser);

    picker.symbol_path = "k1";
    SYMBINFO out;
    CHANNELREF ref;
    // The picked element fills the reference's PLC, path, channel name and symbol, and the address
    // comes from that channel.
    ASSERT_EQ(symbols.PickChannel(&out, &ref, 1), 1);
    EXPECT_EQ(picker.offered, 4u); // a head and a row element per channel
    EXPECT_EQ(ref.plc, 1);
    EXPECT_EQ(ref.variable_path, "k1");
    EXPECT_EQ(ref.channel_name, "K1");
    EXPECT_EQ(ref.channel_symbol, "k1");
    EXPECT_EQ(out.address, 0x100u);

    picker.symbol_path = "s"; // the unnamed channel: a plain symbol of its PLC
    ASSERT_EQ(symbols.PickChannel(&out, &ref, 1), 1);
    // Picking the unnamed channel leaves the channel name empty and takes s from the symbol file.
    EXPECT_EQ(ref.channel_name, "");
    EXPECT_EQ(out.address, 0x110u);

    picker.ok = false; // cancelled: the symbol choice follows
    chooser.name = "plain";
    // With the picker cancelled, the chooser's name becomes the variable path and the channel
    // symbol is cleared.
    ASSERT_EQ(symbols.PickChannel(&out, &ref, 0), 1);
    EXPECT_EQ(ref.variable_path, "plain");
    EXPECT_EQ(ref.channel_symbol, "");
    EXPECT_EQ(out.address, 0x120u);

    chooser.name = "";
    // An empty chooser name cancels, so picking fails.
    EXPECT_EQ(symbols.PickChannel(&out, &ref, 0), 0);
}

// --- the sample project --------------------------------------------------------------

TEST_F(ProjectSymbols, SampleProjectLoadsEveryDeviceWithItsPlcAndResolvesItsChannels)
{
    CDirChangeWatchesVar watches;
    symbols.SetDocument(&watches);
    // Loaded from the .prj with the report flag, the project path becomes the plant.xml descriptor
    // beside it.
    ASSERT_EQ(symbols.LoadProject(sample + "/plant.prj", 1, 0), sample + "/plant.prj");
    EXPECT_EQ(symbols.GetProjectPath(), sample + "/plant.xml");
    ASSERT_EQ(symbols.GetChannelTreeCount(), 3u);
    EXPECT_EQ(symbols.GetChannelTree(0).plc, 1);
    EXPECT_EQ(symbols.GetChannelTree(1).plc, 2);
    EXPECT_EQ(symbols.GetChannelTree(2).plc, 3);
    // One watch covers the whole sample.
    EXPECT_EQ(watches.GetHandleCount(), 1u);

    struct Case {
        int plc;
        const char* path;
        const char* name;
        const char* symbol;
        uint32_t raw;
        uint8_t mask;
    };
    // Each case resolves a channel reference against the sample's own files and checks the raw
    // address and mask found there.
    const Case cases[] = {
        {1, "Boiler1.temp", "Boiler 1", "Boiler1", 0x30000000, 0},
        {1, "Boiler2.burner_on", "Boiler 2", "Boiler2", 0x30000016, 0x01},
        {1, "Burner.flame.detected", "Burner", "Burner", 0x30000048, 0x08},
        {1, "HeatCurve[3].flow", "Heating curve", "HeatCurve", 0x2200010E, 0},
        {2, "Pump[2].hours", "Pumps", "Pump", 0x3000021A, 0},
        {2, "Valves[11]", "Valves", "Valves", 0x30000241, 0x08},
        {2, "Station", "Station", "Station", 0x30000270, 0},
        {3, "Heads[5].open", "Heads", "Heads", 0x30000436, 0x01},
        {3, "Line.recipe.fill_ml", "Filling line", "Line", 0x30000408, 0},
    };
    for (const Case& c : cases) {
        CHANNELREF ref;
        ref.Set(c.plc, c.path, c.name, c.symbol);
        SYMBINFO out;
        ASSERT_EQ(symbols.ResolveChannel(&out, &ref, 0, 0), 1) << c.path << ": " << out.error;
        EXPECT_EQ(out.plc, c.plc) << c.path;
        EXPECT_EQ(out.raw_address, c.raw) << c.path;
        EXPECT_EQ(out.mask, c.mask) << c.path;
    }
    SYMBINFO plain;
    // The sum of the two results is 2 only if each plain lookup returns 1.
    EXPECT_EQ(symbols.LookupSymbol(&plain, 2, "AI_PUM_Flush00", 0, 0) + symbols.LookupSymbol(&plain, 2, "DI_PUM_Switch03", 0, 0), 2);
}

} // namespace
