#include "plc/items/color_item.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorItem, UsedWhenEitherColourApplies)
{
    COLORITEM c;
    EXPECT_FALSE(c.IsUsed());
    c.fore_set = 1;
    EXPECT_TRUE(c.IsUsed());
    c.fore_set = 0;
    c.back_set = 1;
    EXPECT_TRUE(c.IsUsed());
}

TEST(ColorItem, RgbTextIsRedGreenBlueInDecimalWithoutTheMarkBit)
{
    COLORITEM c;
    EXPECT_EQ(c.GetBackRgbText(), "192,192,192");
    EXPECT_EQ(c.GetForeRgbText(), "0,0,0");
    c.back_color = 0x00102030; // blue 0x10, green 0x20, red 0x30
    c.fore_color = 0x80FF0001; // bit 31 marks "no colour"; it is no part of the text
    EXPECT_EQ(c.GetBackRgbText(), "48,32,16");
    EXPECT_EQ(c.GetForeRgbText(), "1,0,255");
}

} // namespace
