// Sectioned files: scanning of sections and binary blocks, header lines, reading
// a section's block.
#include <gtest/gtest.h>

#include <cstring>

#include "plc/super_file.h"
#include "plc_project_fixture.h"

namespace {

using plc_test::TempFolder;

// Cuts a section's content out of the original text by the byte offsets the scan recorded;
// content_end is exclusive, so the length is content_end minus content_start.
std::string section_content(const std::string& file, const SECTIONINFO& s)
{
    return file.substr(static_cast<std::size_t>(s.content_start),
                       static_cast<std::size_t>(s.content_end - s.content_start));
}

TEST(SuperFileScan, SectionsRunFromHeaderToNextHeaderAndLeadingTextBelongsToNone)
{
    TempFolder dir;
    const std::string text = "before\r\n$A Version 1 2 3\r\nx\r\n$B\r\ny";
    const std::string path = dir.write("f.dnl", text);
    CSuperFile f;
    ASSERT_TRUE(f.Open(path, CSuperFile::modeRead));
    ASSERT_NE(f.GetSections(), nullptr);
    ASSERT_EQ(f.GetSections()->size(), 2u);
    EXPECT_EQ(f.GetSections()->front().name, "$B"); // last section first

    SECTIONINFO a;
    a.name = "$A";
    ASSERT_TRUE(f.FindSection(a));
    // "before\r\n" takes bytes 0 to 7, so the $A header begins at offset 8.
    EXPECT_EQ(a.header_start, 8);
    // $A's content runs from after its header's line end up to the next header, so it keeps the CR
    // LF after x.
    EXPECT_EQ(section_content(text, a), "x\r\n");
    EXPECT_EQ(a.version[0], 1);
    EXPECT_EQ(a.version[1], 2);
    EXPECT_EQ(a.version[2], 3);
    SECTIONINFO b;
    b.name = "$B";
    ASSERT_TRUE(f.FindSection(b));
    // $B is the last section, so its content runs to the end of the file and has no line end.
    EXPECT_EQ(section_content(text, b), "y");
}

TEST(SuperFileScan, LineEndsCrLfAndLfAlikeAndTwoLfAreOneLineEnd)
{
    struct Case {
        const char* text;
        const char* content_of_b;
    };
    // Each case checks where $B's content begins after its header line, with lines ending in CR
    // LF, LF, two LF or a bare CR.
    const Case cases[] = {
        {"$A\r\n$B\r\nz\r\n", "z\r\n"},
        {"$A\n$B\nz\n", "z\n"},
        // The empty line between the two LF does not exist: the header's line end
        // swallows it, and the content starts at "z".
        {"$A\n$B\n\nz\n", "z\n"},
        {"$A\r$B\rz", "z"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        // The same file name is rewritten for every case, and a fresh CSuperFile opens it each
        // time.
        const std::string path = dir.write("f.dnl", c.text);
        CSuperFile f;
        ASSERT_TRUE(f.Open(path, CSuperFile::modeRead));
        SECTIONINFO b;
        b.name = "$B";
        ASSERT_TRUE(f.FindSection(b)) << c.text;
        EXPECT_EQ(section_content(c.text, b), c.content_of_b) << c.text;
    }
}

TEST(SuperFileScan, SecondSectionOfTheSameNameIsTheOneFound)
{
    TempFolder dir;
    const std::string text = "$X\nfirst\n$X\nsecond\n";
    const std::string path = dir.write("f.dnl", text);
    CSuperFile f;
    // OpenSection opens the file and selects the named section in one call; with the name given
    // twice, the later section is selected.
    ASSERT_TRUE(f.OpenSection(path, "$X", CSuperFile::modeRead));
    ASSERT_NE(f.GetCurrentSection(), nullptr);
    EXPECT_EQ(section_content(text, *f.GetCurrentSection()), "second\n");
}

TEST(SuperFileHeader, ParsesNameVersionBuildFirmwareAndSkipsOtherWords)
{
    struct Case {
        const char* line;
        bool header;
        const char* name;
        int version[3];
        int build[3]; // year, month, day
        int firmware[3];
    };
    // A number list stops at the first word that is not a number, so "Version 1 x 2" keeps only 1,
    // and at most three numbers are kept, so the 4 of "Version 1 2 3 4" is dropped. Build takes a
    // month name in any letter case, then day and year; "Build 12" has no month and leaves build
    // at zero. Missing numbers stay 0.
    const Case cases[] = {
        {"$S Build May 19 2022", true, "$S", {0, 0, 0}, {2022, 5, 19}, {0, 0, 0}},
        {"$S build may 19 2022", true, "$S", {0, 0, 0}, {2022, 5, 19}, {0, 0, 0}},
        {"$S Version 7 Build 12", true, "$S", {7, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"$S Firmware 2 7 word Version 1 2 3 4", true, "$S", {1, 2, 3}, {0, 0, 0}, {2, 7, 0}},
        {"$S Version 1 x 2", true, "$S", {1, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"*$S", true, "$S", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"$S Version 70000", true, "$S", {4464, 0, 0}, {0, 0, 0}, {0, 0, 0}}, // kept in 16 bits
        {"S$", false, "", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"plain text", false, "", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"", false, "", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    CSuperFile f;
    for (const Case& c : cases) {
        SECTIONINFO r;
        // ParseHeader needs no open file; the cases accept lines opening with $ or *$ and take the
        // name without the star.
        ASSERT_EQ(f.ParseHeader(c.line, r), c.header) << c.line;
        if (!c.header)
            continue;
        // The version 70000 comes back as 70000 − 65536 = 4464.
        EXPECT_EQ(r.name, c.name) << c.line;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(r.version[i], c.version[i]) << c.line;
            EXPECT_EQ(r.build[i], c.build[i]) << c.line;
            EXPECT_EQ(r.firmware[i], c.firmware[i]) << c.line;
        }
    }
}

TEST(SuperFileHeader, TimeTokenAsFormattedSetsTheSectionTime)
{
    const std::time_t before = std::time(nullptr);
    // FormatSectionTime gives a token ready to append to a header line: " Time " and sixteen
    // characters, 6 + 16 = 22 in all.
    const std::string written = FormatSectionTime();
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(written.size(), 22u);
    EXPECT_EQ(written.substr(0, 6), " Time ");
    CSuperFile f;
    SECTIONINFO r;
    ASSERT_TRUE(f.ParseHeader("$S Version 1" + written, r));
    // The parsed time must fall between the clock readings taken before and after formatting, so
    // the token round-trips to the current time_t.
    EXPECT_GE(r.time, before);
    EXPECT_LE(r.time, after);

    // A fixed value: 2024-03-04 08:15:00 local wall-clock time.
    ASSERT_TRUE(f.ParseHeader("$S Time 01DA6E0C2E4B9800", r));
    std::tm local{};
    // The fields are read through localtime_r, in the local time zone, to match how the token is
    // written.
    localtime_r(&r.time, &local);
    EXPECT_EQ(local.tm_year + 1900, 2024);
    EXPECT_EQ(local.tm_mon + 1, 3);
    EXPECT_EQ(local.tm_mday, 4);
    EXPECT_EQ(local.tm_hour, 8);
    EXPECT_EQ(local.tm_min, 15);
}

TEST(SuperFileBinary, BlockKeepsTheLineEndBeforeTheMarkerAndHidesHeaders)
{
    TempFolder dir;
    // The block's content is the bytes between the Binary marker line and the End_Of_Binary marker
    // line.
    const std::string path = dir.write("f.dnl", "$X\n*** Binary ***\nAB\n*** End_Of_Binary ***\n$Y\n");
    CSuperFile f;
    ASSERT_TRUE(f.OpenSection(path, "$X", CSuperFile::modeRead));
    // The length 3 is "AB" plus the LF that precedes the end marker.
    EXPECT_EQ(f.GetSectionLength(), 3);
    char buffer[8] = {};
    // ReadSectionData returns the count of bytes copied, 3 here though the buffer holds 8.
    EXPECT_EQ(f.ReadSectionData(buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), "AB\n");
    // The scan resumes after the end marker, so the $Y header that follows the block is still
    // found.
    EXPECT_TRUE(f.SelectSection("$Y"));

    // Inside a block a line that looks like a header is data, so only $X counts as a section.
    const std::string hidden = dir.write("g.dnl", "$X\n*** Binary ***\n$Z not a header\n*** End_Of_Binary ***\n");
    CSuperFile g;
    ASSERT_TRUE(g.Open(hidden, CSuperFile::modeRead));
    EXPECT_EQ(g.GetSections()->size(), 1u);
}

TEST(SuperFileBinary, BlockWithoutMarkerHidesItsSectionAndEveryLaterOne)
{
    TempFolder dir;
    // The block in $X has no end marker, so everything after it is taken as block data: $Y is
    // never seen as a header, while $A before it stays found.
    const std::string path = dir.write("f.dnl", "$A\nok\n$X\n*** Binary ***\nAB\n$Y\nmore\n");
    CSuperFile f;
    EXPECT_FALSE(f.OpenSection(path, "$X", CSuperFile::modeRead));
    EXPECT_EQ(f.TakeErrorText(), "Nelze najit sekci: $X");
    EXPECT_EQ(f.TakeErrorText(), ""); // handed out once
    // A failed OpenSection leaves the file closed.
    EXPECT_FALSE(f.IsOpen());
    EXPECT_FALSE(f.OpenSection(path, "$Y", CSuperFile::modeRead));
    EXPECT_TRUE(f.OpenSection(path, "$A", CSuperFile::modeRead));
}

TEST(SuperFileBinary, ReadsTheBlockInPiecesUntilItsEnd)
{
    TempFolder dir;
    // The block is "012345678" plus the LF before the end marker, 10 bytes.
    const std::string path = dir.write("f.dnl", "$X\n*** Binary ***\n012345678\n*** End_Of_Binary ***\n");
    CSuperFile f;
    ASSERT_TRUE(f.OpenSection(path, "$X", CSuperFile::modeRead));
    ASSERT_EQ(f.GetSectionLength(), 10);
    char buffer[4];
    // Each read continues where the last one stopped: 4 + 4 + 2 = 10 bytes, then 0 once the block
    // is used up.
    EXPECT_EQ(f.ReadSectionData(buffer, 4), 4u);
    EXPECT_EQ(f.ReadSectionData(buffer, 4), 4u);
    EXPECT_EQ(f.ReadSectionData(buffer, 4), 2u);
    EXPECT_EQ(std::string(buffer, 2), "8\n");
    EXPECT_EQ(f.ReadSectionData(buffer, 4), 0u);
}

TEST(SuperFileBinary, SectionWithoutBlockHasNoLengthAndNoData)
{
    TempFolder dir;
    const std::string path = dir.write("f.dnl", "$X\ntext only\n");
    CSuperFile f;
    ASSERT_TRUE(f.OpenSection(path, "$X", CSuperFile::modeRead));
    // -1 marks a section with no Binary marker; reading from it copies nothing.
    EXPECT_EQ(f.GetSectionLength(), -1);
    char buffer[4];
    EXPECT_EQ(f.ReadSectionData(buffer, 4), 0u);
}

TEST(SuperFileOpen, FailuresLeaveAMessageAndWritingForgetsTheSections)
{
    TempFolder dir;
    CSuperFile f;
    // A missing file fails to open, and the message names the file.
    EXPECT_FALSE(f.OpenSection(dir / "missing.dnl", "$X", CSuperFile::modeRead));
    EXPECT_NE(f.TakeErrorText().find("missing.dnl"), std::string::npos);

    const std::string empty = dir.write("empty.dnl", "");
    // An empty file has no sections, so the failure gives the same section-not-found message as a
    // missing section.
    EXPECT_FALSE(f.OpenSection(empty, "$X", CSuperFile::modeRead));
    EXPECT_EQ(f.TakeErrorText(), "Nelze najit sekci: $X");

    const std::string path = dir.write("f.dnl", "$X\nx\n");
    // modeReadWrite scans the sections just as modeRead does.
    ASSERT_TRUE(f.Open(path, CSuperFile::modeReadWrite));
    ASSERT_NE(f.GetSections(), nullptr);
    // Writing changes the file, so the section list from the scan is dropped and GetSections then
    // returns null.
    EXPECT_TRUE(f.WriteString("$Y\n"));
    EXPECT_EQ(f.GetSections(), nullptr);
}

} // namespace
