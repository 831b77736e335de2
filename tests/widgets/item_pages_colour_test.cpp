// The colour page and the colour-by-range page, driven through their
// controls: what a stored colour shows and writes back (bit 31 as the
// transparency box, bits 24 to 30 dropped), colours that do not apply, a
// colour picked in the colour box, and the limits' number check.

#include "support/page_controls.h"

#include "foundation/user_messages.h"
#include "foundation/widgets/colour_box.h"
#include "page/uml_entity.h"
#include "widgets/qt/colour_page.h"
#include "widgets/qt/colour_range_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace {

using qv_test::click;
using qv_test::retype;

// The colour box answers as if the user chose this colour in the dialog.
void choose_next(CColorBox* box, std::uint32_t colour)
{
    // The chooser ignores its arguments and always returns this colour. It must be set before the
    // box is clicked for the click to take the colour.
    box->SetColorChooser([colour](std::uint32_t, std::uint32_t*, QWidget*) { return std::optional(colour); });
}

// Worked rows: 0x7F123456 has bits 24 to 30 set and bit 31 clear, so it shows 0x123456, is not
// transparent and is written as 0x00123456. 0xFF0000FF has bit 31 set, so it is transparent and
// written as 0x800000FF. For an unused colour, 0x40ABCDEF is written as 0x00ABCDEF.
struct StoredColourCase {
    std::uint32_t stored;
    int used;
    std::uint32_t shown;   // the box's colour
    bool transparent;      // the transparency box
    std::uint32_t written;
};

// Every colour of both pages goes through the same rule.
const StoredColourCase kColourCases[] = {
    {0x00C0C0C0, 1, 0xC0C0C0, false, 0x00C0C0C0},
    {0x80FFFFFF, 1, 0xFFFFFF, true, 0x80FFFFFF},
    {0x7F123456, 1, 0x123456, false, 0x00123456},
    {0xFF0000FF, 1, 0x0000FF, true, 0x800000FF},
    {0x01000000, 1, 0x000000, false, 0x00000000},
    // A colour that does not apply keeps its colour and transparency.
    {0x80ABCDEF, 0, 0xABCDEF, true, 0x80ABCDEF},
    {0x40ABCDEF, 0, 0xABCDEF, false, 0x00ABCDEF},
};

// A colour item with the case's colour as both its colours.
COLORITEM both_colours(const StoredColourCase& c)
{
    // The colour and used flag go on both sides, so each case checks background and foreground
    // alike.
    COLORITEM item;
    item.SetUsed();
    item.back_color = c.stored;
    item.back_set = c.used;
    item.fore_color = c.stored;
    item.fore_set = c.used;
    return item;
}

// The box and transparency check must be enabled exactly when the colour is used.
void expect_shown(const qv::ColourChoice& choice, const StoredColourCase& c)
{
    EXPECT_EQ(choice.UsedCheck()->isChecked(), c.used != 0) << std::hex << c.stored;
    EXPECT_EQ(choice.Box()->GetColor(), c.shown) << std::hex << c.stored;
    EXPECT_EQ(choice.TransparentCheck()->isChecked(), c.transparent) << std::hex << c.stored;
    EXPECT_EQ(choice.Box()->isEnabled(), c.used != 0) << std::hex << c.stored;
    EXPECT_EQ(choice.TransparentCheck()->isEnabled(), c.used != 0) << std::hex << c.stored;
}

class ColourPages : public qv_test::PageTestBase, public ::testing::Test {
protected:
    ColourPages()
    {
        // The range page is activated last so the limit cases can check where it puts focus.
        colours.show();
        ranges.show();
        ranges.activateWindow();
    }

    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope{messages};
    idlgCColor colours;
    idlgCColorMinMax ranges;
};

// Each case stores into a fresh entity, and the result must pass IsValid.
TEST_F(ColourPages, ColoursAreShownAndWrittenBackWithOnlyBit31AboveTheColour)
{
    for (const StoredColourCase& c : kColourCases) {
        colours.SetItem(both_colours(c));
        expect_shown(colours.Background(), c);
        expect_shown(colours.Foreground(), c);
        ASSERT_TRUE(colours.Validate());
        CUMLEntity widget;
        colours.Store(widget);
        const COLORITEM& out = *std::as_const(widget).GetColorItem();
        EXPECT_EQ(out.back_color, c.written) << std::hex << c.stored;
        EXPECT_EQ(out.fore_color, c.written) << std::hex << c.stored;
        EXPECT_EQ(out.back_set, c.used);
        EXPECT_EQ(out.fore_set, c.used);
        EXPECT_TRUE(out.IsValid());
    }
}

// Each case checks four colour choices: back and fore of both ranges. GetEditedItem reads the
// result without Store.
TEST_F(ColourPages, RangeColoursFollowTheSameRule)
{
    for (const StoredColourCase& c : kColourCases) {
        COLORMINMAX item;
        item.SetUsed();
        item.first = both_colours(c);
        item.second = both_colours(c);
        ranges.SetItem(item);
        for (const idlgCColorMinMax::Range* range : {&ranges.First(), &ranges.Second()}) {
            expect_shown(range->back, c);
            expect_shown(range->fore, c);
        }
        ASSERT_TRUE(ranges.Validate());
        const COLORMINMAX out = ranges.GetEditedItem();
        for (const COLORITEM* colour : {&out.first, &out.second}) {
            EXPECT_EQ(colour->back_color, c.written) << std::hex << c.stored;
            EXPECT_EQ(colour->fore_color, c.written) << std::hex << c.stored;
        }
    }
}

// Starting from a default item, only the background box is enabled after its box is ticked. Making
// the foreground transparent adds bit 31, giving 0x80102030. At least five edits are reported: two
// ticks, two picks and one transparency click.
TEST_F(ColourPages, TheUserTurnsAColourOnPicksItAndMarksItTransparent)
{
    COLORITEM item;
    item.SetUsed();
    colours.SetItem(item);
    QSignalSpy edits(&colours, &CItemPage::pageModified);

    click(colours.Background().UsedCheck());
    EXPECT_TRUE(colours.Background().Box()->isEnabled());
    EXPECT_TRUE(colours.Background().TransparentCheck()->isEnabled());
    EXPECT_FALSE(colours.Foreground().Box()->isEnabled());
    choose_next(colours.Background().Box(), 0x3366CC);
    QTest::mouseClick(colours.Background().Box(), Qt::LeftButton);
    click(colours.Foreground().UsedCheck());
    choose_next(colours.Foreground().Box(), 0x102030);
    QTest::mouseClick(colours.Foreground().Box(), Qt::LeftButton);
    click(colours.Foreground().TransparentCheck());
    EXPECT_GE(edits.size(), 5);

    const COLORITEM out = colours.GetEditedItem();
    EXPECT_EQ(out.back_set, 1);
    EXPECT_EQ(out.back_color, 0x003366CCu);
    EXPECT_EQ(out.fore_set, 1);
    EXPECT_EQ(out.fore_color, 0x80102030u);

    // Turned off again: the box is disabled and the colour stays.
    click(colours.Background().UsedCheck());
    EXPECT_FALSE(colours.Background().Box()->isEnabled());
    EXPECT_EQ(colours.GetEditedItem().back_set, 0);
    EXPECT_EQ(colours.GetEditedItem().back_color, 0x003366CCu);
}

// A limit is enabled while either colour of its range is used. The first range has only back_set,
// and the second has none until its fore box is ticked. A second limit below the first (20 under
// 80) is accepted without any message.
TEST_F(ColourPages, ALimitFieldIsEnabledWhileEitherOfItsColoursApplies)
{
    COLORMINMAX item;
    item.SetUsed();
    item.first.back_set = 1;
    item.first_limit = 80;
    item.second_limit = 20; // below the first: accepted
    ranges.SetItem(item);
    EXPECT_TRUE(ranges.First().limit.Edit()->isEnabled());
    EXPECT_FALSE(ranges.Second().limit.Edit()->isEnabled());

    click(ranges.Second().fore.UsedCheck());
    EXPECT_TRUE(ranges.Second().limit.Edit()->isEnabled());
    EXPECT_TRUE(ranges.Second().fore.Box()->isEnabled());
    EXPECT_FALSE(ranges.Second().back.Box()->isEnabled());
    click(ranges.Second().fore.UsedCheck());
    EXPECT_FALSE(ranges.Second().limit.Edit()->isEnabled());

    // A disabled limit is written back as it was.
    ASSERT_TRUE(ranges.Validate());
    EXPECT_EQ(ranges.GetEditedItem().first_limit, 80.0);
    EXPECT_EQ(ranges.GetEditedItem().second_limit, 20.0);
    EXPECT_TRUE(messages.shown.empty());
}

struct LimitCase {
    const char* first;
    const char* second;
    const char* message; // "" when accepted
    bool focusOnSecond;
};

TEST_F(ColourPages, ALimitMustBeANumber)
{
    COLORMINMAX item;
    item.SetUsed();
    item.first.back_set = 1;
    item.second.fore_set = 1;
    item.first_limit = 1;
    item.second_limit = 2;
    // 1e300 fits in a double and is accepted. 1e400 does not, and the message gives the double
    // range. An empty field counts as not a float. Focus goes to whichever field was refused.
    const LimitCase cases[] = {
        {"75.5", "-3", "", false},
        {"1e300", "0", "", false},
        {"high", "3", "Enter a float.", false},
        {"3", "", "Enter a float.", true},
        {"3", "1e400", "Float out of range {-1.79769e+308, 1.79769e+308}.", true},
    };
    for (const LimitCase& c : cases) {
        ranges.SetItem(item);
        messages.shown.clear();
        retype(ranges.First().limit.Edit(), c.first);
        retype(ranges.Second().limit.Edit(), c.second);
        // An empty message marks an accepted row, which can be tested from its first character.
        const bool accepted = *c.message == '\0';
        ASSERT_EQ(ranges.Validate(), accepted) << c.first << " " << c.second;
        if (accepted) {
            CUMLEntity widget;
            ranges.Store(widget);
            // Accepted limits are checked through Store, so what a widget receives is what was
            // typed.
            EXPECT_EQ(widget.GetColorMinMax()->first_limit, std::stod(c.first));
            EXPECT_EQ(widget.GetColorMinMax()->second_limit, std::stod(c.second));
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        QLineEdit* field = c.focusOnSecond ? ranges.Second().limit.Edit() : ranges.First().limit.Edit();
        EXPECT_EQ(ranges.focusWidget(), field) << c.first << " " << c.second;
        // The item keeps the limits it had.
        EXPECT_EQ(ranges.GetEditedItem().first_limit, 1.0);
        EXPECT_EQ(ranges.GetEditedItem().second_limit, 2.0);
    }
}

} // namespace
