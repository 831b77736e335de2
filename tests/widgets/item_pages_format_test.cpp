// The display-format and value-range pages, driven through their controls:
// what a stored format shows and writes back (numbers the lists lack
// included), the mode captions, the locked format mode, and the range's
// refusals.

#include "support/page_controls.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "page/uml_entity.h"
#include "widgets/qt/value_range_page.h"
#include "widgets/qt/display_format_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

using qv_test::pick;
using qv_test::retype;

// Builds a format item from its three numbers. Decimals and minimum length are narrowed to
// std::int8_t, so only -128 to 127 come through unchanged; every case below stays in that range,
// with 127 at the top.
SHOWFORMAT format(int mode, int decimals, int minLength)
{
    SHOWFORMAT item;
    item.Enable(0);
    item.format_mode = mode;
    item.precision = static_cast<std::int8_t>(decimals);
    item.width = static_cast<std::int8_t>(minLength);
    return item;
}

// stored() returns a copy of the first show format of the widget that stored_widget() gives, so
// the checks read what the page wrote out rather than what its controls display.
class FormatPage : public qv_test::PageTest<idlgCShowFormat> {
protected:
    SHOWFORMAT stored() { return *stored_widget()->GetShowFormat0(); }
};

// The minimum length has its own written column because it can be written differently from how it
// was stored, while decimals in these cases are always written back as given.
struct StoredNumberCase {
    int mode, decimals, minLength;
    const char* modeShown;
    const char* decimalsShown;
    const char* minLengthShown;
    int minLengthWritten;
};

TEST_F(FormatPage, StoredNumbersAreShownAndWrittenBackAsTheListsCanHoldThem)
{
    // Each row gives a stored mode, decimals and minimum length, the texts the three lists then
    // display, and the width read back. For example, {1, 3, 1} shows "FIX", "3" and "auto" and
    // writes a width of -1.
    const StoredNumberCase cases[] = {
        {1, -1, -1, "FIX", "auto", "auto", -1},
        {0, 0, 2, "AUTO", "0", "2", 2},
        {2, 16, 16, "EXP", "16", "16", 16},
        // No minimum length below 2: shown as "auto" and written as -1.
        {1, 3, 1, "FIX", "3", "auto", -1},
        {1, 3, 0, "FIX", "3", "auto", -1},
        // Numbers the lists do not offer stay what they were.
        {1, 20, 20, "FIX", "20", "20", 20},
        {1, -3, -5, "FIX", "-3", "-5", -5},
        {1, 100, 127, "FIX", "100", "127", 127},
        // A mode the list lacks shows none.
        {7, 2, 4, "", "2", "4", 4},
    };
    // The same page is reused, so each SetItem must fully replace what the previous case loaded.
    for (const StoredNumberCase& c : cases) {
        page.SetItem(format(c.mode, c.decimals, c.minLength));
        EXPECT_EQ(page.ModeList()->currentText(), c.modeShown);
        EXPECT_EQ(page.DecimalsList()->currentText(), c.decimalsShown) << c.decimals;
        EXPECT_EQ(page.MinLengthList()->currentText(), c.minLengthShown) << c.minLength;
        const SHOWFORMAT out = stored();
        EXPECT_EQ(out.format_mode, c.mode);
        EXPECT_EQ(out.precision, c.decimals);
        // Only the width can differ from what was stored. The precision and mode are compared with
        // the stored values directly.
        EXPECT_EQ(out.width, c.minLengthWritten) << c.minLength;
    }
    // Numbers the lists lack are displayed and kept, not refused, so no case may raise a message.
    EXPECT_TRUE(messages.shown.empty());
}

// Starts from 20 and 20, which neither list offers. Picking a list entry must then win: "auto"
// writes -1 and "5" writes 5.
TEST_F(FormatPage, PickedNumbersReplaceOnesTheListsLacked)
{
    page.SetItem(format(1, 20, 20));
    pick(page.DecimalsList(), "auto");
    pick(page.MinLengthList(), "5");
    SHOWFORMAT out = stored();
    EXPECT_EQ(out.precision, -1);
    EXPECT_EQ(out.width, 5);

    // The same start again, checking the reverse pairing: "0" for decimals and "auto" for the
    // minimum length.
    page.SetItem(format(1, 20, 20));
    pick(page.DecimalsList(), "0");
    pick(page.MinLengthList(), "auto");
    out = stored();
    EXPECT_EQ(out.precision, 0);
    EXPECT_EQ(out.width, -1);
}

// The two text fields are lang_text ids for the captions the decimals and minimum-length labels
// should carry in that mode.
struct ModeCaptionCase {
    const char* mode;
    int decimalsText, minLengthText;
    bool minLengthEnabled;
};

TEST_F(FormatPage, TheModeSetsTheListCaptionsAndOnlyFixedPointHasAMinimumLength)
{
    const ModeCaptionCase cases[] = {
        {"AUTO", 22005, 22006, false},
        {"FIX", 22007, 22008, true},
        {"EXP", 22009, 22010, false},
    };
    // FIX with a minimum length of 6, so the list holds a selection that the later modes disable
    // but must not clear.
    page.SetItem(format(1, 2, 6));
    // Order matters. The loop ends on EXP, so the checks after it see mode 2 with the
    // minimum-length list disabled.
    for (const ModeCaptionCase& c : cases) {
        pick(page.ModeList(), c.mode);
        EXPECT_EQ(page.DecimalsLabel()->text().toStdString(), lang_text(c.decimalsText)) << c.mode;
        EXPECT_EQ(page.MinLengthLabel()->text().toStdString(), lang_text(c.minLengthText)) << c.mode;
        EXPECT_EQ(page.MinLengthList()->isEnabled(), c.minLengthEnabled) << c.mode;
    }
    // Disabled in EXP, the minimum length keeps its selection and is written.
    EXPECT_EQ(page.MinLengthList()->currentText(), "6");
    // format_mode 2 is the EXP picked last. The width 6 is still written even though its list is
    // disabled.
    const SHOWFORMAT out = stored();
    EXPECT_EQ(out.format_mode, 2);
    EXPECT_EQ(out.width, 6);
}

TEST_F(FormatPage, TextsSignAndSeparatorAreTakenAsTyped)
{
    // With no separator flag set, the separator edit starts disabled.
    page.SetItem(format(1, 1, -1));
    EXPECT_FALSE(page.SeparatorEdit()->isEnabled());
    // The spy is attached after SetItem, so loading the item does not count as an edit.
    QSignalSpy edits(&page, &CItemPage::pageModified);
    retype(page.PrefixEdit(), "T = ");
    retype(page.SuffixEdit(), " °C");
    qv_test::click(page.PlusCheck());
    // Clicking the separator check enables its edit and is what makes text_flag read back as 1.
    qv_test::click(page.SeparatorCheck());
    EXPECT_TRUE(page.SeparatorEdit()->isEnabled());
    retype(page.SeparatorEdit(), " ");
    // Only checks that some edit was signalled, not how many signals there were.
    EXPECT_FALSE(edits.isEmpty());

    const SHOWFORMAT out = stored();
    EXPECT_EQ(out.prefix, "T = ");
    EXPECT_EQ(out.suffix, " °C");
    EXPECT_EQ(out.plus_sign, 1);
    EXPECT_EQ(out.text_flag, 1);
    EXPECT_EQ(out.text, " ");
}

// Sets mode, which is separate from format_mode, to 1. The page then locks every control except
// the separator, and the locked values must still be written back as loaded.
TEST_F(FormatPage, FormatModeOneLeavesOnlyTheSeparatorEditable)
{
    SHOWFORMAT item = format(1, 2, 4);
    item.mode = 1;
    item.prefix = "x";
    item.text_flag = 1;
    item.text = ".";
    page.SetItem(item);
    // Each locked widget is checked in turn, and its class name in the failure message tells which
    // one stayed enabled.
    for (QWidget* locked : std::initializer_list<QWidget*>{page.ModeList(), page.DecimalsList(),
                                                           page.MinLengthList(), page.PrefixEdit(),
                                                           page.SuffixEdit(), page.PlusCheck(),
                                                           page.DecimalsLabel(), page.MinLengthLabel()})
        EXPECT_FALSE(locked->isEnabled()) << locked->metaObject()->className();
    EXPECT_TRUE(page.SeparatorCheck()->isEnabled());
    EXPECT_TRUE(page.SeparatorEdit()->isEnabled());
    // Typing into the separator still works, and the prefix, precision, width and mode come back
    // exactly as loaded.
    retype(page.SeparatorEdit(), "'");
    const SHOWFORMAT out = stored();
    EXPECT_EQ(out.text, "'");
    EXPECT_EQ(out.prefix, "x");
    EXPECT_EQ(out.precision, 2);
    EXPECT_EQ(out.width, 4);
    EXPECT_EQ(out.mode, 1);

    // A format of mode 0 unlocks the page again.
    page.SetItem(format(1, 2, 4));
    // Reloading with format(), which does not set mode, re-enables the controls that mode 1
    // locked.
    EXPECT_TRUE(page.ModeList()->isEnabled());
    EXPECT_TRUE(page.MinLengthList()->isEnabled());
}

// ------------------------------------------------------------------ range

class RangePage : public qv_test::PageTest<idlgCMinmax> {
protected:
    // Each range test starts from an accepted 0 to 100 item already on the page.
    RangePage()
    {
        MINMAX item;
        item.SetUsed();
        item.minimum = 0.0;
        item.maximum = 100.0;
        page.SetItem(item);
    }
};

// The written limits are checked only for accepted cases, and the message and focused field only
// for refused ones.
struct RangeCase {
    const char* minimum;
    const char* maximum;
    bool accepted;
    double minWritten, maxWritten;
    const char* message; // on refusal
    bool focusOnMaximum;
};

TEST_F(RangePage, ARangeMustBeTwoNumbersWithTheMinimumBelowTheMaximum)
{
    // The refusal text for a minimum that is not strictly below the maximum.
    const std::string notBelow = lang_text(22004);
    // Equal limits ("5", "5") are refused like reversed ones, with focus on the maximum. A bad
    // minimum puts focus on the minimum field. "1e309" overflows a double and gets the
    // out-of-range message on the maximum. -1e308 to 1e308 is accepted.
    const RangeCase cases[] = {
        {"2.5", "7", true, 2.5, 7.0, "", false},
        {"-1e308", "1e308", true, -1e308, 1e308, "", false},
        {"-5", "-4.5", true, -5.0, -4.5, "", false},
        {"5", "5", false, 0, 0, notBelow.c_str(), true},
        {"10", "5", false, 0, 0, notBelow.c_str(), true},
        {"abc", "10", false, 0, 0, "Enter a float.", false},
        {"", "10", false, 0, 0, "Enter a float.", false},
        {"0", "ten", false, 0, 0, "Enter a float.", true},
        {"0", "1e309", false, 0, 0, "Float out of range {-1.79769e+308, 1.79769e+308}.", true},
    };
    for (const RangeCase& c : cases) {
        // Cleared for each case so that the single-message check counts only this case's refusal.
        messages.shown.clear();
        retype(page.MinimumEdit(), c.minimum);
        retype(page.MaximumEdit(), c.maximum);
        const std::string label = std::string(c.minimum) + " .. " + c.maximum;
        // Uses ASSERT so that a wrong accept or refuse stops the case before checking messages
        // that would not match.
        ASSERT_EQ(page.Validate(), c.accepted) << label;
        if (c.accepted) {
            EXPECT_TRUE(messages.shown.empty()) << label;
            const auto widget = stored_widget();
            EXPECT_EQ(widget->GetMinMax0()->minimum, c.minWritten) << label;
            EXPECT_EQ(widget->GetMinMax0()->maximum, c.maxWritten) << label;
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u) << label;
        EXPECT_EQ(messages.shown[0].text, c.message) << label;
        // A refusal both focuses the offending field and selects its whole text.
        QLineEdit* focused = c.focusOnMaximum ? page.MaximumEdit() : page.MinimumEdit();
        EXPECT_EQ(page.focusWidget(), focused) << label;
        EXPECT_EQ(focused->selectedText(), focused->text()) << label;
    }
}

// After an accepted 1 to 2, a refused 1 to 1 must leave the edited item at 1 to 2 instead of
// taking over part of the refused input.
TEST_F(RangePage, ARefusedRangeLeavesTheLastAcceptedValues)
{
    retype(page.MinimumEdit(), "1");
    retype(page.MaximumEdit(), "2");
    ASSERT_TRUE(page.Validate());
    retype(page.MaximumEdit(), "1");
    EXPECT_FALSE(page.Validate());
    EXPECT_EQ(page.GetEditedItem().minimum, 1.0);
    EXPECT_EQ(page.GetEditedItem().maximum, 2.0);
}

// 0.1 + 0.2 in double is slightly above 0.3, and the field displays it as "0.3". Validating
// without touching the fields must still return the exact stored doubles.
TEST_F(RangePage, LimitsLeftAsFilledKeepEveryDigit)
{
    MINMAX item;
    item.SetUsed();
    item.minimum = 0.1 + 0.2; // more digits than the field shows
    item.maximum = 1.0 / 3.0;
    page.SetItem(item);
    EXPECT_EQ(page.MinimumEdit()->text(), "0.3");
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(page.GetEditedItem().minimum, 0.1 + 0.2);
    EXPECT_EQ(page.GetEditedItem().maximum, 1.0 / 3.0);

    // A typed value is the typed value, even when it reads as before.
    retype(page.MinimumEdit(), "0.3");
    // Typing "0.3" gives the literal 0.3, which differs from 0.1 + 0.2, so a retyped field is
    // parsed, not matched against the old text.
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(page.GetEditedItem().minimum, 0.3);
}

TEST_F(RangePage, TypingInEitherFieldCountsAsAnEdit)
{
    QSignalSpy edits(&page, &CItemPage::pageModified);
    // keyClicks with a single character gives one keystroke per field, so exactly two pageModified
    // emissions are expected.
    QTest::keyClicks(page.MinimumEdit(), "1");
    QTest::keyClicks(page.MaximumEdit(), "2");
    ASSERT_EQ(edits.size(), 2);
    // The first argument of the first emission must be true.
    EXPECT_TRUE(edits[0][0].toBool());
}

} // namespace
