// Our symbol files and hardware-model files: what reads, what is refused (in
// both languages), and the lookups of members, array elements and bits.
#include <gtest/gtest.h>

#include "plc/hardware_model.h"
#include "plc/symbol_table.h"
#include "plc_project_fixture.h"
#include "support/english_texts.h"

#include <functional>

namespace {

// Every refusal of the reader, in English as the cases give it and in Czech in
// words of their own.
struct Refusal {
    std::string text;
    const char* error;
};
// Runs parse over every case twice: first with the English texts, where each refusal must match
// its expected message exactly, then with the Czech bundle, where each must be refused again with
// a message of its own.
void expect_refusals(const std::vector<Refusal>& cases,
                     const std::function<bool(const std::string& text, std::string& error)>& parse)
{
    plc_test::load_english_texts();
    std::vector<std::string> english;
    for (const Refusal& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        english.push_back(error);
    }
    const auto languageTexts = qv_test::keep_language_texts();
    set_lang_bundle(std::string(QV_SOURCE_DIR) + "/resources/lang/cz");
    // LoadLangStrings reads the bundle set just above, so the second pass gets the Czech messages.
    LoadLangStrings();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string error;
        EXPECT_FALSE(parse(cases[i].text, error)) << cases[i].text;
        EXPECT_EQ(error.find("???"), std::string::npos) << error;
        EXPECT_NE(error, english[i]);
        EXPECT_EQ(error.rfind("řádek ", 0), 0u) << error;
    }
}

TEST(SymbolFile, RefusesBadLinesWithTheirLineNumber)
{
    expect_refusals(
        {
            {"", "line 0: the file does not start with \"QVSYM 1\""},
            {"QVSYM 2\n", "line 1: the file does not start with \"QVSYM 1\""},
            {"QVSYM 1\na word 0x10\n", "line 2: expected name, type, address, size [value mask [count stride]]"},
            {"QVSYM 1\na nothing 0x10 2\n", "line 2: unknown type \"nothing\""},
            {"QVSYM 1\na word 0x100000000 2\n", "line 2: bad address"},
            {"QVSYM 1\na word 1 0x100000000\n", "line 2: bad size"},
            {"QVSYM 1\na word 1 2 0x10000 0\n", "line 2: bad value"},
            {"QVSYM 1\na word 1 2 0 0x100\n", "line 2: bad mask"},
            {"QVSYM 1\na array 1 2\n", "line 2: an array needs its element count and stride"},
            {"QVSYM 1\na array 1 2 0 0 0 1\n", "line 2: bad element count"},
            {"QVSYM 1\na array 1 2 0 0 2 x\n", "line 2: bad stride"},
            {"QVSYM 1\na word 1 2\n# note\nA word 3 2\n", "line 4: symbol \"A\" is given twice"},
            {"QVSYM 1\na[4] word 1 2\n", "line 2: a name holds a control character or a bracket outside \"[]\""},
            {"QVSYM 1\na\x01 word 1 2\n", "line 2: a name holds a control character or a bracket outside \"[]\""},
        },
        [](const std::string& text, std::string& error) {
            symbol_table table;
            const bool read = table.parse(text, error);
            // A refused text must leave the table empty, even when the lines before the bad one
            // were valid.
            EXPECT_EQ(table.size(), 0u);
            return read;
        });
}

TEST(SymbolFile, LooksUpMembersElementsAndBits)
{
    symbol_table table;
    std::string error;
    // The text opens with a UTF-8 byte order mark and mixes CR LF and LF line ends, and a type may
    // be given as a number: 8 reads as a longword below.
    ASSERT_TRUE(table.parse("\xEF\xBB\xBFQVSYM 1\r\n"
                            "Tank.level word 0x100 2 5 0\r\n"
                            "safe safe_word 0x104 2\r\n"
                            "code 8 0x108 4\r\n"
                            "Pump array 0x200 40 0 0 4 10\n"
                            "Pump[].speed word 0x200 2\n"
                            "Pump[].run bit 0x204 1 0 0x02\n"
                            "raw array 0x300 8 0 0 4 2\n"
                            "bits array 0x400 2 0 0 16 1\n"
                            "bits[] bit 0x400 1 0 0x04\n",
                            error))
        << error;
    // bigEndian is the byte order passed to find.
    struct Case {
        const char* name;
        int bigEndian;
        bool found;
        int type;
        uint32_t address;
        uint8_t mask;
    };
    // An element's address is the template's address plus index times stride: Pump[3].speed is
    // 0x200 + 3·10 = 0x21E, raw[3] is 0x300 + 3·2 = 0x306. In the bit array the index counts bits
    // up from the template's mask: bits[6] is bit 2 + 6 = 8, the lowest bit of the second byte,
    // 0x401 mask 0x01. In big-endian order the two bytes trade places, so it lands at 0x400 and
    // bits[0] at 0x401. Lookups ignore letter case.
    const Case cases[] = {
        {"tank.LEVEL", 0, true, symbol_type_word, 0x100, 0},
        {"safe", 0, true, symbol_type_safe_word, 0x104, 0},
        {"code", 0, true, symbol_type_longword, 0x108, 0},
        {"Pump[3].speed", 0, true, symbol_type_word, 0x21E, 0},
        {"Pump[1].run", 1, true, symbol_type_bit, 0x20E, 0x02}, // a struct's bit: no byte order
        {"Pump[4].speed", 0, false, 0, 0, 0},                    // past the count
        {"Pump[x].speed", 0, false, 0, 0, 0},
        {"Pump[0x1].speed", 0, false, 0, 0, 0},
        {"Pump[1", 0, false, 0, 0, 0},
        {"Tank[0].level", 0, false, 0, 0, 0},                    // no array
        {"raw[3]", 0, true, symbol_type_word, 0x306, 0},         // no template: the stride's bytes
        {"bits[0]", 0, true, symbol_type_bit, 0x400, 0x04},
        {"bits[6]", 0, true, symbol_type_bit, 0x401, 0x01},
        {"bits[6]", 1, true, symbol_type_bit, 0x400, 0x01},
        {"bits[0]", 1, true, symbol_type_bit, 0x401, 0x04},
        {"none", 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        symbol_record r;
        ASSERT_EQ(table.find(c.name, c.bigEndian, r), c.found) << c.name;
        if (!c.found)
            continue;
        // The record carries the name as asked for, "tank.LEVEL", not as spelled in the file.
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.type, c.type) << c.name;
        EXPECT_EQ(r.address, c.address) << c.name;
        EXPECT_EQ(r.mask, c.mask) << c.name;
    }
}

TEST(HardwareModel, ReadsDriversNodesAndTypesAndWalksTheDriverList)
{
    hardware_model& model = current_hardware_model();
    std::string error;
    // The plc line gives type T followed by driver and node pairs, ETH with P and NET with N5; ETH
    // and P are not declared, yet the text is accepted.
    ASSERT_TRUE(model.parse("QVHWM 1\ndriver NET 0xFDFB\nnode N5 5\nplc T ETH P NET N5\n", error)) << error;
    std::string list;
    // A known type returns 1 and fills list, an unknown one returns 0; T is asked for again so
    // list holds T's pairs whatever the call for U left there.
    ASSERT_EQ(Grenmot_GetPlcNodeDrivers(list, "T"), 1);
    EXPECT_EQ(Grenmot_GetPlcNodeDrivers(list, "U"), 0);
    Grenmot_GetPlcNodeDrivers(list, "T");
    std::vector<std::pair<std::string, std::string>> walked;
    std::string driver;
    std::string node;
    // Each call takes the position in list, fills driver and node, and returns the position after
    // them, or null once no pair is left.
    for (const char* c = list.c_str(); (c = Grenmot_GetNextNodeDriver(driver, node, c)) != nullptr;)
        walked.emplace_back(driver, node);
    EXPECT_EQ(walked, (std::vector<std::pair<std::string, std::string>>{{"ETH", "P"}, {"NET", "N5"}}));
    // An undeclared driver gives id 0 and an undeclared node gives address -1.
    EXPECT_EQ(Grenmot_GetDriverId("NET"), hardware_driver_field_network);
    EXPECT_EQ(Grenmot_GetDriverId("ETH"), 0);
    EXPECT_EQ(Grenmot_GetTolvexAddr("N5"), 5);
    EXPECT_EQ(Grenmot_GetTolvexAddr("P"), -1);
    // The model is the shared current one, so it is cleared to keep these entries from later
    // tests.
    model.clear();
}

TEST(HardwareModel, RefusesBadLines)
{
    // 0 and 0x10000 lie just outside the 1 to 0xFFFF range of a driver id. The last case is built
    // with an explicit length of 20 so that its NUL byte stays inside the text.
    expect_refusals(
        {
            {"plc T\n", "line 1: the file does not start with \"QVHWM 1\""},
            {"QVHWM 1\ndriver D 0\n", "line 2: expected: driver NAME ID (1 to 0xFFFF)"},
            {"QVHWM 1\ndriver D 0x10000\n", "line 2: expected: driver NAME ID (1 to 0xFFFF)"},
            {"QVHWM 1\ndriver D 1\ndriver D 2\n", "line 3: driver \"D\" is given twice"},
            {"QVHWM 1\nnode N\n", "line 2: expected: node NAME ADDRESS"},
            {"QVHWM 1\nnode N 1\nnode N 2\n", "line 3: node \"N\" is given twice"},
            {"QVHWM 1\nplc T D\n", "line 2: expected: plc TYPE [DRIVER NODE]..."},
            {"QVHWM 1\nplc T D N\nplc T D N\n", "line 3: PLC type \"T\" is given twice"},
            {"QVHWM 1\nbus X\n", "line 2: unknown keyword \"bus\""},
            {std::string("QVHWM 1\nplc T D N\0X\n", 20), "line 2: the line holds a control character"},
        },
        [](const std::string& text, std::string& error) {
            hardware_model model;
            const bool read = model.parse(text, error);
            // A refused text must leave no drivers for T, even when a plc line for T came before
            // the bad one.
            EXPECT_EQ(model.drivers("T"), nullptr);
            return read;
        });
}

} // namespace
