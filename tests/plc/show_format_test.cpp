/*
 * Checks how SHOWFORMAT names its format_mode, with auto for 0 and for any value other than 1 or
 * 2, and that Enable(0) leaves mode at 0 while format_mode reads 1.
 */
#include "plc/items/show_format.h"

#include <gtest/gtest.h>

namespace {

TEST(ShowFormat, ModeNameTable)
{
    // The values 3 and -1 lie outside the named modes and fall back to auto.
    const std::pair<int, const char*> cases[] = {
        {0, "auto"}, {1, "fix"}, {2, "exp"}, {3, "auto"}, {-1, "auto"}};
    for (const auto& [mode, name] : cases) {
        SHOWFORMAT s;
        s.format_mode = mode;
        EXPECT_EQ(s.GetModeName(), name) << mode;
    }
}

TEST(ShowFormat, FormatModeIsNotTheItemMode)
{
    SHOWFORMAT s;
    s.Enable(0);
    EXPECT_EQ(s.mode, 0);
    EXPECT_EQ(s.format_mode, 1);
    EXPECT_EQ(s.GetModeName(), "fix");
}

} // namespace
