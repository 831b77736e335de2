// Checked number fields: what each variable type accepts when a dialog is
// saved, the messages word for word, and how a refused field ends the pass.
#include "foundation/widgets/checked_ddx.h"

#include "foundation/framework_checks.h"
#include "foundation/user_messages.h"
#include "support/widget_application.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>

namespace {

using qv::CDataExchange;

// Saves the text into a variable of the named type that held 7 before; gives
// the variable's text afterwards.
std::string save_as(const std::string& type, QLineEdit& field, CDataExchange& dx)
{
    // The value is a local copy holding 7; after the exchange, integers are widened to 64 bits of
    // the same signedness before becoming text, so an 8-bit value prints as a number.
    auto run = [&](auto value) {
        qv::DDX_TextChecked(dx, &field, value);
        if constexpr (std::is_floating_point_v<decltype(value)>)
            return qv::ExchangeText(value);
        else if constexpr (std::is_signed_v<decltype(value)>)
            return qv::ExchangeText(static_cast<std::int64_t>(value));
        else
            return qv::ExchangeText(static_cast<std::uint64_t>(value));
    };
    if (type == "BYTE")
        return run(std::uint8_t(7));
    if (type == "UINT")
        return run(std::uint32_t(7));
    if (type == "short")
        return run(std::int16_t(7));
    if (type == "int")
        return run(std::int32_t(7));
    if (type == "int64")
        return run(std::int64_t(7));
    if (type == "float")
        return run(7.0f);
    // Any other type name, such as "double", falls through to a double.
    return run(7.0);
}

struct SaveCase {
    const char* type;
    const char* text;
    const char* stored;  // the variable afterwards
    const char* message; // shown, or "" for none
};

// Integers accept a sign and a 0x prefix and ignore trailing text but refuse leading spaces, and a
// 64-bit overflow asks for an integer instead of naming a range; doubles read only the dot, skip
// leading spaces, read hex, and treat overflow and NaN as out of range, with the limits printed to
// six significant digits.
const SaveCase kSaveCases[] = {
    {"BYTE", "300", "7", "Integer out of range {0, 255}."},
    {"BYTE", "255", "255", ""},
    {"BYTE", "-1", "7", "Integer out of range {0, 255}."},
    {"UINT", "0xFFFFFFFF", "4294967295", ""},
    {"UINT", "4294967296", "7", "Integer out of range {0, 4294967295}."},
    {"UINT", "", "7", "Enter an integer."},
    {"short", "40000", "7", "Integer out of range {-32768, 32767}."},
    {"short", "-0x10", "-16", ""},
    {"int", "12abc", "12", ""},
    {"int", "1.5", "1", ""},
    {"int", "+42", "42", ""},
    {"int", " 12", "7", "Enter an integer."},
    {"int", "abc", "7", "Enter an integer."},
    {"int", "2147483648", "7", "Integer out of range {-2147483648, 2147483647}."},
    {"int64", "5000000000", "5000000000", ""},
    {"int64", "-9223372036854775808", "-9223372036854775808", ""},
    {"int64", "9223372036854775808", "7", "Enter an integer."},
    {"double", "1,5", "1", ""},
    {"double", "abc", "7", "Enter a float."},
    {"double", "", "7", "Enter a float."},
    {"double", "2.5e3", "2500", ""},
    {"double", "  3.25", "3.25", ""},
    {"double", "0x10", "16", ""},
    {"double", "1e309", "7", "Float out of range {-1.79769e+308, 1.79769e+308}."},
    {"double", "nan", "7", "Float out of range {-1.79769e+308, 1.79769e+308}."},
    {"float", "1e39", "7", "Float out of range {-3.40282e+38, 3.40282e+38}."},
    {"float", "-0.1", "-0.1", ""},
};

class CheckedSave : public ::testing::TestWithParam<SaveCase> {
protected:
    void SetUp() override { qv_test::ensure_widget_application(); }
};

TEST_P(CheckedSave, StoresTheValueOrRefusesWithItsMessage)
{
    const SaveCase& c = GetParam();
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages installed(messages);
    QLineEdit field(QString::fromUtf8(c.text));
    // true makes this a saving pass that reads the field into the variable.
    CDataExchange dx(true);
    EXPECT_EQ(save_as(c.type, field, dx), c.stored) << c.type << " '" << c.text << "'";
    // An empty message means the save must succeed without any box shown.
    if (*c.message == '\0') {
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_FALSE(dx.HasFailed());
        return;
    }
    // A refusal shows exactly one error box with only an OK button, marks the pass failed on this
    // field and selects its whole text.
    ASSERT_EQ(messages.shown.size(), 1u) << c.type << " '" << c.text << "'";
    EXPECT_EQ(messages.shown[0].text, c.message);
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].buttons, qv::MessageButtons::Ok);
    EXPECT_TRUE(dx.HasFailed());
    EXPECT_EQ(dx.GetFailedControl(), &field);
    EXPECT_EQ(field.selectedText(), field.text()) << "the refused text is selected";
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckedSave, ::testing::ValuesIn(kSaveCases));

TEST(CheckedExchange, LoadingFillsTheFieldsInTheFrameworksForm)
{
    qv_test::ensure_widget_application();
    QLineEdit a, b, c, d, e;
    std::uint32_t big = 4294967295u;
    std::int16_t negative = -5;
    float tenth = 0.1f;
    double third = 1.0 / 3.0;
    double whole = 2500.0;
    // false makes this a loading pass that writes each variable into its field.
    CDataExchange dx(false);
    EXPECT_TRUE(qv::DDX_TextChecked(dx, &a, big));
    EXPECT_TRUE(qv::DDX_TextChecked(dx, &b, negative));
    EXPECT_TRUE(qv::DDX_TextChecked(dx, &c, tenth));
    EXPECT_TRUE(qv::DDX_TextChecked(dx, &d, third));
    EXPECT_TRUE(qv::DDX_TextChecked(dx, &e, whole));
    EXPECT_EQ(a.text(), "4294967295");
    EXPECT_EQ(b.text(), "-5");
    // 0.1f shows as "0.1", the double 1/3 shows fifteen significant digits, and 2500.0 shows
    // neither decimals nor exponent.
    EXPECT_EQ(c.text(), "0.1");
    EXPECT_EQ(d.text(), "0.333333333333333");
    EXPECT_EQ(e.text(), "2500");
    EXPECT_EQ(qv::ParseCheckedInteger(dx, &a, 0, 10), 0) << "nothing is parsed while loading";
}

TEST(CheckedExchange, TheFirstRefusedFieldEndsThePass)
{
    qv_test::ensure_widget_application();
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages installed(messages);
    QLineEdit first("12"), refused("x"), later("99");
    int a = 0, b = 1, c = 2;
    CDataExchange dx(true);
    EXPECT_TRUE(qv::DDX_TextChecked(dx, &first, a));
    // Once a field is refused, later calls return false without reading into their variables or
    // showing another message.
    EXPECT_FALSE(qv::DDX_TextChecked(dx, &refused, b));
    EXPECT_FALSE(qv::DDX_TextChecked(dx, &later, c));
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2) << "not read after the failure";
    EXPECT_EQ(messages.shown.size(), 1u) << "one message per pass";
    EXPECT_EQ(dx.GetFailedControl(), &refused);
}

} // namespace
