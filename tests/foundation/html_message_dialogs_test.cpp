/*
 * Drives CHTMLMessageBox and CHTMLMessageList as real widgets. Each test sets public members,
 * shows the dialog, inspects its buttons and HTML control, then clicks a button and checks the
 * dialog result. The fixture loads the English language bundle once per suite, and the clock words
 * are read from it. The message box has one-button, two-button and clock modes; the clock takes
 * its time from an injected source and refreshes on a one-second timer. The list dialog leaves the
 * chosen row in m_selection after OK, and -1 otherwise.
 */
#include "foundation/widgets/html_message_box.h"
#include "foundation/widgets/html_message_list.h"

#include "foundation/lang_strings.h"
#include "foundation/widgets/html_static.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HtmlMessageDialogs : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    // Runs once before any test in the suite; the ASSERT stops the suite early if the bundle
    // cannot be set, because the loaded texts are then missing.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, "EN")));
        LoadLangStrings();
    }
};

// The dialog's visible buttons by id, in layout order.
std::vector<int> shown_buttons(const CHTMLMessageBox& box)
{
    std::vector<int> ids;
    // A button counts as shown only when it is both visible and enabled; any other button must be
    // both hidden and disabled, so a half-shown button fails the check. Ids are read back from the
    // object name.
    for (QPushButton* button : {box.ExtraButton(), box.OkButton(), box.CancelButton()})
        if (button->isVisible() && button->isEnabled())
            ids.push_back(button->objectName().toInt());
        else
            EXPECT_FALSE(button->isVisible() || button->isEnabled()) << button->objectName().toStdString();
    return ids;
}

TEST_F(HtmlMessageDialogs, OneButtonBoxEndsWithOkFromItsSingleButton)
{
    CHTMLMessageBox box;
    box.m_message = "The page was <b>exported</b>.";
    box.show();
    EXPECT_EQ(shown_buttons(box), std::vector<int>{kHtmlMessageExtraButton});
    EXPECT_EQ(box.ExtraButton()->text(), "Close");
    EXPECT_EQ(box.windowTitle(), "Quillvane");
    EXPECT_EQ(box.MessageControl()->HTMLText(), "<p align=center>The page was <b>exported</b>.</p>");
    EXPECT_EQ(box.MessageControl()->objectName(), "11246");
    // Without m_clock the timer stays idle.
    EXPECT_FALSE(box.ClockTimer().isActive());

    QTest::mouseClick(box.ExtraButton(), Qt::LeftButton);
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST_F(HtmlMessageDialogs, TwoButtonBoxOffersOkAndCancel)
{
    CHTMLMessageBox box;
    box.m_message = "Overwrite?";
    // A non-zero m_twoButtons hides the extra button and shows OK then Cancel.
    box.m_twoButtons = 1;
    box.show();
    EXPECT_EQ(shown_buttons(box), (std::vector<int>{kHtmlMessageOk, kHtmlMessageCancel}));
    QTest::mouseClick(box.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(box.result(), QDialog::Rejected);

    // A fresh box is needed to check OK, since the first one already holds a result; it has no
    // message at all.
    CHTMLMessageBox again;
    again.m_twoButtons = 1;
    again.show();
    QTest::mouseClick(again.OkButton(), Qt::LeftButton);
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

TEST_F(HtmlMessageDialogs, ClockModeShowsDateAndTimeUnderTheMessageEverySecond)
{
    QDateTime now(QDate(2024, 3, 5), QTime(7, 8, 9));
    CHTMLMessageBox box;
    box.m_message = "PLC time check<br>";
    box.m_clock = 1;
    // The lambda captures now by reference, so moving now forward later is seen on the next timer
    // tick.
    box.SetClockSource([&now] { return now; });
    box.show();
    // The date prints day.month.year without leading zeros (5.3.2024), and the time prints
    // zero-padded hh:mm:ss (07:08:09), each after its language word and a colon.
    EXPECT_EQ(box.MessageControl()->HTMLText(),
              "<p align=center>PLC time check<br>" + lang_text(22212) + ":<b>5.3.2024</b><br>" + lang_text(22213) +
                  ":<b>07:08:09</b><br></p>");
    EXPECT_TRUE(box.ClockTimer().isActive());
    EXPECT_EQ(box.ClockTimer().interval(), 1000);

    now = now.addSecs(1);
    // wait_until polls until a one-second tick has rewritten the text with the new time.
    ASSERT_TRUE(qv_test::wait_until([&] { return box.MessageControl()->HTMLText().find("07:08:10") != std::string::npos; }));
}

TEST_F(HtmlMessageDialogs, ClockWordsAreTextNotFormats)
{
    // A bundle whose date and time words hold placeholders of their own.
    const auto languageTexts = qv_test::keep_language_texts();
    // The language texts and the bundle file are both held only for this test's scope.
    qv_test::TempFolder folder("qv-html-lang");
    std::string bundle = "QVLANG 1\n[strings]\n";
    for (int id = lang_text_first_id; id <= lang_text_last_id; ++id)
        bundle += std::to_string(id) + "\t" + (id == 22212 ? "Date %s%n" : id == 22213 ? "Time 100%" : "x") + "\n";
    ASSERT_TRUE(set_lang_bundle(folder.write("texts.txt", bundle)));
    LoadLangStrings();
    // ClockText is static, so it is checked without showing a dialog; 31.12.2025 shows that
    // two-digit fields are printed in full.
    const std::string text = CHTMLMessageBox::ClockText("Check<br>", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 0)));
    EXPECT_EQ(text, "<p align=center>Check<br>Date %s%n:<b>31.12.2025</b><br>Time 100%:<b>23:59:00</b><br></p>");
}

// select is the row to pick, ok tells which button is clicked, and selection is the expected
// m_selection.
struct ListCase {
    int select; // -1: nothing selected
    bool ok;
    int selection;
};

class HtmlMessageListChoice : public HtmlMessageDialogs, public ::testing::WithParamInterface<ListCase> {};

TEST_P(HtmlMessageListChoice, ReportsTheChosenItemAfterOk)
{
    CHTMLMessageList list;
    list.m_title = "Choose a PLC";
    list.m_message = "Which PLC shall the page use?";
    list.m_items = {"PLC 1 - boiler room", "PLC 2 - pumps", "PLC 3 - heat exchanger", "PLC 4 - hall"};
    list.show();
    ASSERT_EQ(list.List()->count(), 4);
    EXPECT_EQ(list.List()->item(2)->text(), "PLC 3 - heat exchanger");
    // With select at -1 no row is made current, so OK still reports -1.
    if (GetParam().select >= 0)
        list.List()->setCurrentRow(GetParam().select);
    QTest::mouseClick(GetParam().ok ? list.OkButton() : list.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(list.result(), GetParam().ok ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(list.m_selection, GetParam().selection);
}

// The last case picks row 2 and then cancels, which must discard the pick.
INSTANTIATE_TEST_SUITE_P(Choices, HtmlMessageListChoice, ::testing::Values(
    ListCase{-1, true, -1},
    ListCase{2, true, 2},
    ListCase{0, true, 0},
    ListCase{2, false, -1}));

TEST_F(HtmlMessageDialogs, ListShowsItsTitleAndCentredMessage)
{
    CHTMLMessageList list;
    list.m_message = "Pick one";
    list.show();
    // With no m_title set, the window title stays empty.
    EXPECT_EQ(list.windowTitle(), "");
    EXPECT_EQ(list.MessageControl()->HTMLText(), "<p align=center>Pick one</p>");
    EXPECT_EQ(list.OkButton()->text(), "OK");
    EXPECT_EQ(list.CancelButton()->text(), "Cancel");
    EXPECT_EQ(list.List()->objectName(), "2003");
    // An empty m_items gives an empty list.
    EXPECT_EQ(list.List()->count(), 0);
}

} // namespace
