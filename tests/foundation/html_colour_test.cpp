/*
 * Tests html_parse_colour, which returns true and writes a 0x00BBGGRR value only for a value it
 * recognises and leaves the output alone otherwise. It also checks the list from html_colour_names
 * against Qt's colour table.
 */
#include "foundation/html_colour.h"

#include <QColor>
#include <QString>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Preloaded into the output so a case can see that a rejected value left it untouched.
constexpr std::uint32_t kUnchanged = 0x12345678;

struct ColourCase {
    const char* value;
    std::uint32_t colour; // 0x00BBGGRR, or kUnchanged when the value is no colour
};

class HtmlColourValue : public ::testing::TestWithParam<ColourCase> {};

TEST_P(HtmlColourValue, Reads)
{
    std::uint32_t colour = kUnchanged;
    // The return value must be true exactly when the case expects a colour.
    EXPECT_EQ(html_parse_colour(GetParam().value, colour), GetParam().colour != kUnchanged) << GetParam().value;
    EXPECT_EQ(colour, GetParam().colour) << GetParam().value;
}

// Hex bytes are stored reversed, so "#123456" gives 0x00563412. Digits after six are ignored, and
// a short form such as "#F00" is not expanded. Even malformed hex such as "#GG00zz" is accepted.
// Names ignore case, but a trailing blank and the "grey" spellings are rejected.
INSTANTIATE_TEST_SUITE_P(Values, HtmlColourValue, ::testing::Values(
    ColourCase{"red", 0x000000FF},
    ColourCase{"Red", 0x000000FF},
    ColourCase{"RED", 0x000000FF},
    ColourCase{"darkgray", 0x00A9A9A9},
    ColourCase{"LightGoldenrodYellow", 0x00D2FAFA},
    ColourCase{"aqua", 0x00FFFF00},
    ColourCase{"cyan", 0x00FFFF00},
    ColourCase{"fuchsia", 0x00FF00FF},
    ColourCase{"magenta", 0x00FF00FF},
    ColourCase{"#00ff00", 0x0000FF00},
    ColourCase{"#0000FF", 0x00FF0000},
    ColourCase{"#123456", 0x00563412},
    ColourCase{"#12345678", 0x00563412},
    ColourCase{"#F00", 0x00000F00},
    ColourCase{"#1", 0x00010000},
    ColourCase{"#", 0x00000000},
    ColourCase{"#GG00zz", 0x00000000},
    ColourCase{"#G1A0x2", 0x0002A001},
    ColourCase{"# F0000", 0x0000000F},
    ColourCase{"#F 0000", 0x0000000F},
    ColourCase{"grey", kUnchanged},
    ColourCase{"DarkGrey", kUnchanged},
    ColourCase{"transparent", kUnchanged},
    ColourCase{"rebeccapurple", kUnchanged},
    ColourCase{"red ", kUnchanged},
    ColourCase{"00FF00", kUnchanged},
    ColourCase{"rgb(1,2,3)", kUnchanged},
    ColourCase{"", kUnchanged}));

// Every named colour has the value the platform's colour table gives the
// same keyword, and the names spelt with "grey" are not known.
TEST(HtmlColourNames, MatchTheStandardKeywords)
{
    std::set<std::string> seen;
    for (const HtmlNamedColour& named : html_colour_names()) {
        const std::string name(named.name);
        // insert returns false for a name already in the set, which catches duplicates.
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        const QColor standard = QColor::fromString(QString::fromStdString(name));
        ASSERT_TRUE(standard.isValid()) << name;
        // The rgb field is compared in Qt's 0xRRGGBB order, with the alpha byte masked off.
        EXPECT_EQ(named.rgb, standard.rgb() & 0xFFFFFFu) << name;
        EXPECT_EQ(name.find("grey"), std::string::npos) << name;
    }
    // The list must hold exactly 140 distinct names.
    EXPECT_EQ(seen.size(), 140u);
}

} // namespace
