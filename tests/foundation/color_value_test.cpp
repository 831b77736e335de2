// Colour values 0x00BBGGRR with the "no colour" flag in bit 31.

#include "foundation/color_value.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ColorValue, ChannelsFlagAndText)
{
    struct Case {
        std::uint32_t color;
        int red, green, blue;
        bool none;
        const char* text;
    };
    const Case cases[] = {
        {0x00000000, 0, 0, 0, false, "0,0,0"},
        {0x00102030, 0x30, 0x20, 0x10, false, "48,32,16"}, // red is the lowest byte
        {0x00FFFFFF, 255, 255, 255, false, "255,255,255"},
        {0x80FF0001, 1, 0, 255, true, "1,0,255"}, // the flag keeps the channels
        {0x7F000000, 0, 0, 0, false, "0,0,0"},    // bits 24 to 30 are no channel
        {0xFFFFFFFF, 255, 255, 255, true, "255,255,255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(qv::color_red(c.color), c.red);
        EXPECT_EQ(qv::color_green(c.color), c.green);
        EXPECT_EQ(qv::color_blue(c.color), c.blue);
        EXPECT_EQ(qv::is_no_color(c.color), c.none);
        EXPECT_EQ(qv::color_rgb_text(c.color), c.text);
    }
}

TEST(ColorValue, MadeFromChannelsWithTheFlagClear)
{
    static_assert(qv::make_color(0x30, 0x20, 0x10) == 0x00102030u);
    EXPECT_EQ(qv::make_color(255, 0, 0), 0x000000FFu);
    EXPECT_EQ(qv::make_color(256 + 1, -1, 0), 0x0000FF01u) << "each channel modulo 256";
    EXPECT_FALSE(qv::is_no_color(qv::make_color(255, 255, 255)));
}

} // namespace
