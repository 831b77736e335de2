/*
 * Checks three values FONTITEM derives. The alignment name gives left, center and right for 0, 1
 * and 2, and center for every other value. The applet size is turned to 0 by default_size. The
 * Java family is found by an exact match of the face, with Dialog for anything else.
 */
#include "plc/items/font_item.h"

#include <gtest/gtest.h>

namespace {

TEST(FontItem, AlignNameTable)
{
    const std::pair<int, const char*> cases[] = {
        {0, "left"}, {1, "center"}, {2, "right"}, {3, "center"}, {-1, "center"}};
    for (const auto& [alignment, name] : cases) {
        FONTITEM f;
        f.alignment = alignment;
        EXPECT_EQ(f.GetAlignName(), name) << alignment;
    }
}

TEST(FontItem, AppletSizeIsZeroWithTheDefaultSizeFlag)
{
    FONTITEM f;
    f.size = 18;
    EXPECT_EQ(f.GetAppletSize(), 18);
    f.default_size = 1;
    EXPECT_EQ(f.GetAppletSize(), 0);
}

TEST(FontItem, JavaFamilyMatchesFacesExactly)
{
    // A difference in case or a trailing space breaks the match and falls back to Dialog.
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "Dialog"},
        {"arial", "Dialog"},          // by the fallback, not by the match
        {"Courier New", "MonoSpaced"},
        {"courier new", "Dialog"},
        {"Times New Roman", "Serif"},
        {"Times New Roman ", "Dialog"},
        {"Dialog", "Dialog"},
        {"", "Dialog"},
    };
    for (const auto& [face, family] : cases) {
        FONTITEM f;
        f.face = face;
        EXPECT_EQ(f.GetJavaFamily(), family) << face;
    }
}

} // namespace
