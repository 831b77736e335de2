/*
 * Checks the item classes built on BASEITEM through one instance of each of the nine concrete
 * types. GetTypeName must return the class name, and IsNamed must accept only that exact text.
 * Every item starts unused in mode 0 until Enable or SetUsed marks it valid. Further cases pin the
 * default field values of the value items and show that copy construction and assignment carry the
 * base fields along with the text fields.
 */
#include "plc/items/base_item.h"

#include "plc/items/color_item.h"
#include "plc/items/color_min_max.h"
#include "plc/items/font_item.h"
#include "plc/items/look_item.h"
#include "plc/items/mem_item.h"
#include "plc/items/min_max.h"
#include "plc/items/show_format.h"
#include "plc/items/string_array.h"
#include "plc/items/string_value_array.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// The order here must match the names array in the test below, which pairs items with names by
// index.
std::vector<std::unique_ptr<BASEITEM>> one_of_each()
{
    std::vector<std::unique_ptr<BASEITEM>> items;
    items.push_back(std::make_unique<COLORITEM>());
    items.push_back(std::make_unique<COLORMINMAX>());
    items.push_back(std::make_unique<FONTITEM>());
    items.push_back(std::make_unique<LOOKITEM>());
    items.push_back(std::make_unique<MEMITEM>());
    items.push_back(std::make_unique<MINMAX>());
    items.push_back(std::make_unique<SHOWFORMAT>());
    items.push_back(std::make_unique<STRINGARRAY>());
    items.push_back(std::make_unique<STRINGVALUEARRAY>());
    return items;
}

TEST(BaseItem, TypeNamesAreTheClassNamesAndIsNamedMatchesExactly)
{
    const char* names[] = {"COLORITEM", "COLORMINMAX", "FONTITEM",   "LOOKITEM",        "MEMITEM",
                           "MINMAX",    "SHOWFORMAT",  "STRINGARRAY", "STRINGVALUEARRAY"};
    auto items = one_of_each();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const BASEITEM& item = *items[i];
        EXPECT_STREQ(item.GetTypeName(), names[i]);
        EXPECT_TRUE(item.IsNamed(names[i]));
        // Builds an all-lowercase copy of the name, so the check below shows that matching is
        // case-sensitive.
        std::string lower = names[i];
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_FALSE(item.IsNamed(lower.c_str())) << "case matters";
        // A trailing space is enough to make the name differ.
        EXPECT_FALSE(item.IsNamed((std::string(names[i]) + " ").c_str()));
        EXPECT_FALSE(item.IsNamed(""));
        EXPECT_FALSE(item.IsNamed(nullptr));
        // Every item starts unused in mode 0.
        EXPECT_FALSE(item.IsValid());
        EXPECT_EQ(item.mode, 0);
    }
}

TEST(BaseItem, EnableSetsValidFlagAndModeByte)
{
    MINMAX m;
    m.Enable(2);
    EXPECT_TRUE(m.IsValid());
    EXPECT_EQ(m.mode, 2);
    MINMAX n;
    // SetUsed marks the item valid but, unlike Enable, leaves mode at 0.
    n.SetUsed();
    EXPECT_TRUE(n.IsValid());
    EXPECT_EQ(n.mode, 0);
}

TEST(BaseItem, DefaultsOfTheValueItems)
{
    COLORITEM c;
    EXPECT_EQ(c.back_color, 0xC0C0C0u);
    EXPECT_EQ(c.fore_color, 0u);
    EXPECT_EQ(c.back_set, 0);
    EXPECT_EQ(c.fore_set, 0);

    COLORMINMAX cm;
    EXPECT_EQ(cm.first_limit, 0.0);
    EXPECT_EQ(cm.second_limit, 0.0);
    EXPECT_EQ(cm.first.back_color, 0xC0C0C0u);
    // The nested colour items of COLORMINMAX start unused as well.
    EXPECT_EQ(cm.second.valid, 0);

    FONTITEM f;
    EXPECT_EQ(f.size, 12);
    EXPECT_EQ(f.face, "Dialog");
    EXPECT_EQ(f.style, 0);
    EXPECT_EQ(f.align_enabled, 0);
    EXPECT_EQ(f.alignment, 1);
    EXPECT_EQ(f.spare_value, 0);
    EXPECT_EQ(f.second_value, 1);
    EXPECT_EQ(f.default_size, 0);

    LOOKITEM l;
    EXPECT_EQ(l.orientation, 0);
    EXPECT_EQ(l.value_shown, 1);
    EXPECT_EQ(l.border_shown, 1);
    EXPECT_EQ(l.fourth_option, 0);
    EXPECT_EQ(l.orientation_offered + l.value_offered + l.border_offered + l.fourth_offered, 0);
    EXPECT_EQ(l.size_cx, 100);
    EXPECT_EQ(l.size_cy, 100);

    MINMAX mm;
    EXPECT_EQ(mm.minimum, 0.0);
    EXPECT_EQ(mm.maximum, 100.0);

    SHOWFORMAT s;
    EXPECT_EQ(s.plus_sign, 0);
    EXPECT_EQ(s.old_present, 0);
    EXPECT_EQ(s.format_mode, 1);
    EXPECT_EQ(s.precision, -1);
    EXPECT_EQ(s.width, -1);
    EXPECT_TRUE(s.prefix.empty() && s.suffix.empty() && s.text.empty());
    EXPECT_EQ(s.text_flag, 0);

    STRINGVALUEARRAY v;
    EXPECT_EQ(v.list_mode, 0);
    EXPECT_EQ(v.selected, -1);
    EXPECT_EQ(v.flag, 1);
    EXPECT_EQ(v.size_field, 0);
    // With nothing stored the list reports size 0, matching size_field.
    EXPECT_EQ(v.GetSize(), 0);
}

TEST(BaseItem, CopyingTakesTheBaseFieldsAndTheTexts)
{
    SHOWFORMAT s;
    s.Enable(1);
    s.prefix = "pre";
    s.precision = 3;
    // Copy construction keeps valid and mode from the base as well as the texts and numbers.
    SHOWFORMAT copy = s;
    EXPECT_EQ(copy.valid, 1);
    EXPECT_EQ(copy.mode, 1);
    EXPECT_EQ(copy.prefix, "pre");
    EXPECT_EQ(copy.precision, 3);

    FONTITEM f;
    f.Enable(0);
    f.face = "Arial";
    // The value is set to show that assignment takes every field.
    f.spare_value = 5; // copied although never stored
    FONTITEM g;
    g = f;
    EXPECT_EQ(g.face, "Arial");
    EXPECT_EQ(g.spare_value, 5);
    EXPECT_EQ(g.valid, 1);
}

} // namespace
