// The text prompt, the text-and-value prompt with its no-value box, and the
// float conversions beside them.

#include "foundation/widgets/text_dlg.h"
#include "foundation/widgets/text_value_dlg.h"
#include "foundation/widgets/value_field.h"

#include "foundation/float_word.h"
#include "foundation/user_messages.h"
#include "support/c_locale.h"
#include "support/english_texts.h"
#include "support/modal_answer.h"
#include "support/widget_application.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>

namespace {

// The raw bits of a float, so that checks can tell -0 from 0 and one NaN from another, which == on
// floats cannot.
std::uint32_t bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

TEST(FloatWordTest, TextToFloatWordReadsBothDecimalPointsAsAtofDoes)
{
    struct Case {
        const char* text;
        float expected;
    };
    // Both "." and "," count as the decimal point. Leading spaces are skipped and trailing text
    // such as " V" ends the number. Text with no number, the empty text included, gives the bits
    // of 0.
    const Case cases[] = {
        {"1.5", 1.5f}, {"1,5", 1.5f}, {"  -2,25e1", -22.5f}, {"3.75 V", 3.75f}, {"abc", 0.0f}, {"", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text_to_float_word(c.text), bits(c.expected));
    }
}

TEST(FloatWordTest, IntegerAndWordConversionsKeepTheBits)
{
    EXPECT_EQ(uint_to_float_word(3), bits(3.0f));
    // 16777217 is 2^24 + 1, which a float cannot hold; it rounds to the even neighbour, 16777216.
    EXPECT_EQ(uint_to_float_word(16777217u), bits(16777216.0f)); // rounded to float
    EXPECT_EQ(float_word_to_float(bits(-0.5f)), -0.5f);
    // The no-value word is a NaN, but a NaN from nanf is not a no-value, so being NaN alone does
    // not make a value "no value".
    EXPECT_TRUE(is_no_value(float_word_to_float(kNoValueWord)));
    EXPECT_TRUE(std::isnan(no_value_float()));
    EXPECT_FALSE(is_no_value(std::nanf("")));
}

TEST(FloatWordTest, ExponentTextUsesTheGivenSeparatorInAnyLocale)
{
    struct Case {
        float value;
        char separator;
        const char* expected;
    };
    // Six fraction digits and a signed exponent of at least two digits, with the separator given
    // by the caller and not the locale's. Each expected text must also read back to the same bits.
    const Case cases[] = {
        {1.5f, ',', "1,500000e+00"},
        {1.5f, '.', "1.500000e+00"},
        {-1234.5f, '.', "-1.234500e+03"},
        {0.0f, ',', "0,000000e+00"},
    };
    // Under a decimal comma locale when the system has one.
    const auto locale = qv_test::keep_c_locale(LC_NUMERIC);
    // When the system lacks this locale, setlocale returns null and keeps the current one, so the
    // cases still run, only not under a decimal comma.
    std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(float_to_exp_text(c.value, c.separator), c.expected);
        EXPECT_EQ(text_to_float_word(c.expected), bits(c.value));
    }
}

// English texts make the message compare equal to "Enter a number.". scoped is declared after
// messages, because members are built in declaration order and scoped is handed messages, which
// then collects what would have been shown to the user.
class PromptTest : public ::testing::Test {
protected:
    void SetUp() override { qv_test::ensure_english_texts(); }

    qv_test::WidgetApplication app;
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scoped{messages};
};

TEST_F(PromptTest, TextDialogShowsCaptionSelectsTextAndReturnsWhatWasTyped)
{
    CTextDlg dialog;
    dialog.m_text = "Motor 1";
    dialog.m_caption = "Rename";
    // The lambda runs while DoModal's dialog is open, and Seen() of 1 shows that it opened exactly
    // once.
    qv_test::ModalAnswer<CTextDlg> answer([](CTextDlg& open) {
        EXPECT_EQ(open.windowTitle(), "Rename");
        EXPECT_EQ(open.TextEdit()->selectedText(), "Motor 1");
        EXPECT_EQ(open.focusWidget(), open.TextEdit());
        // The whole old text is selected, so the typed text replaces it rather than adding to it;
        // Return then accepts.
        QTest::keyClicks(open.TextEdit(), "Pump 2");
        QTest::keyClick(open.TextEdit(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(answer.Seen(), 1);
    EXPECT_EQ(dialog.m_text, "Pump 2");
}

// Escape rejects, and m_text keeps "Motor 1" although "x" was typed, so the edit is copied out
// only on accept.
TEST_F(PromptTest, TextDialogCancelKeepsTheText)
{
    CTextDlg dialog;
    dialog.m_text = "Motor 1";
    qv_test::ModalAnswer<CTextDlg> answer([](CTextDlg& open) {
        QTest::keyClicks(open.TextEdit(), "x");
        QTest::keyClick(&open, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(answer.Seen(), 1);
    EXPECT_EQ(dialog.m_text, "Motor 1");
}

// How the value prompt opens, and what OK gives without further input.
TEST_F(PromptTest, ValueDialogOpensAndConfirmsByTheNoValueRules)
{
    struct Case {
        const char* name;
        float value;
        bool allowed;
        const char* shown;
        bool checked;
        bool check_enabled;
        bool edit_enabled;
        std::uint32_t result_bits;
    };
    // A missing value shows "0" in the edit. When a missing value is allowed, the box is checked,
    // the edit is disabled and OK gives kNoValueWord. When it is not allowed, the box is off and
    // disabled, and OK turns the shown 0 into 0.0. Unlike is_no_value, the dialog takes a quiet
    // NaN as a missing value too.
    const Case cases[] = {
        {"no value, allowed", no_value_float(), true, "0", true, true, false, kNoValueWord},
        {"no value, not allowed", no_value_float(), false, "0", false, false, true, bits(0.0f)},
        {"value, allowed", 2.5f, true, "2.5", false, true, true, bits(2.5f)},
        {"value, not allowed", -7.0f, false, "-7", false, false, true, bits(-7.0f)},
        {"a quiet NaN counts as no value", std::nanf(""), true, "0", true, true, false, kNoValueWord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextValueDlg dialog;
        dialog.m_text = "Open";
        dialog.m_value = c.value;
        dialog.m_noValueAllowed = c.allowed;
        // OnInitDialog is called directly so the fields can be read without a modal loop; accept()
        // then checks and stores the value as OK would.
        dialog.OnInitDialog();
        CValueField* field = dialog.ValueField();
        EXPECT_EQ(field->ValueEdit()->text().toStdString(), c.shown);
        EXPECT_EQ(field->NoValueCheck()->isChecked(), c.checked);
        EXPECT_EQ(field->NoValueCheck()->isEnabled(), c.check_enabled);
        EXPECT_EQ(field->ValueEdit()->isEnabled(), c.edit_enabled);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(bits(dialog.m_value), c.result_bits);
        EXPECT_EQ(dialog.m_text, "Open");
    }
}

TEST_F(PromptTest, ClearingTheNoValueBoxEnablesTheValueAtOnce)
{
    CTextValueDlg dialog;
    dialog.m_value = no_value_float();
    dialog.m_noValueAllowed = true;
    qv_test::ModalAnswer<CTextValueDlg> answer([](CTextValueDlg& open) {
        CValueField* field = open.ValueField();
        EXPECT_FALSE(field->ValueEdit()->isEnabled());
        // The click lands 4 pixels in from the left at half the box's height, on the box itself.
        // The edit must be enabled at once, without the dialog closing.
        QTest::mouseClick(field->NoValueCheck(), Qt::LeftButton, {}, QPoint(4, field->NoValueCheck()->height() / 2));
        EXPECT_TRUE(field->ValueEdit()->isEnabled());
        // A decimal comma: "12,5" must come back as 12.5.
        field->ValueEdit()->setText("12,5");
        open.accept();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(answer.Seen(), 1);
    EXPECT_EQ(dialog.m_value, 12.5f);
}

TEST_F(PromptTest, ValueThatIsNoNumberKeepsTheDialogOpen)
{
    struct Case {
        const char* text;
        bool checked;
    };
    // Behind a checked box the edit must still hold a number.
    for (const Case& c : {Case{"12 apples", false}, Case{"", false}, Case{"1e60", false}, Case{"x", true}}) {
        SCOPED_TRACE(c.text);
        // The fixture's messages is shared by all rows, so it is emptied for each row to count
        // only its own message.
        messages.shown.clear();
        CTextValueDlg dialog;
        dialog.m_value = 4.0f;
        dialog.m_noValueAllowed = true;
        dialog.OnInitDialog();
        dialog.ValueField()->ValueEdit()->setText(c.text);
        dialog.ValueField()->NoValueCheck()->setChecked(c.checked);
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_value, 4.0f);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Enter a number.");
    }
}

TEST(ValueFieldTest, ParsesNumbersStrictlyAndFormatsThemExactly)
{
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // Strict parsing: spaces around the number and either decimal mark are allowed. A second
    // point, trailing text, nan, inf, and 1e39 (above the float maximum of about 3.4e38) are
    // refused.
    const Case cases[] = {
        {"1.5", true, 1.5f}, {" -0,25 ", true, -0.25f}, {"3e2", true, 300.0f}, {"1.5.2", false, 0},
        {"nan", false, 0},   {"inf", false, 0},         {"1e39", false, 0},    {"5 V", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float value = 0;
        EXPECT_EQ(CValueField::ParseValue(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
    // FormatValue must give text that ParseValue turns back into the identical float, even for
    // 0.1f and 1e-7f, which have no short exact decimal.
    for (const float v : {0.1f, 1.0f, -3.25f, 123456.79f, 1e-7f}) {
        float back = 0;
        ASSERT_TRUE(CValueField::ParseValue(CValueField::FormatValue(v), back));
        EXPECT_EQ(back, v);
    }
}

} // namespace
