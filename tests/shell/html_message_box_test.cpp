/*
 * Checks a message box dialog with OK, Cancel and an extra button: a click on each closes the box
 * with its result, only the extra button sets m_extraChosen, and the message shows centred in its
 * HTML control.
 */
#include "shell/html_message_box.h"

#include "foundation/lang_strings.h"
#include "foundation/widgets/html_static.h"
#include "support/english_texts.h"
#include "support/widget_application.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The offer of the variables manager: only the extra button says yes.
TEST(ShellMessageBox, OnlyTheExtraButtonSetsTheFlag)
{
    // Both come before any box is built: the dialog needs a widget application, and the extra
    // button's expected text is the English one.
    qv_test::ensure_widget_application();
    qv_test::ensure_english_texts();
    const struct {
        const char* name;
        std::function<QPushButton*(CMessageBoxDlg&)> button;
        int result;
        bool extra;
    } cases[] = {
        {"extra", [](CMessageBoxDlg& d) { return d.ExtraButton(); }, QDialog::Accepted, true},
        {"OK", [](CMessageBoxDlg& d) { return d.OkButton(); }, QDialog::Accepted, false},
        {"Cancel", [](CMessageBoxDlg& d) { return d.CancelButton(); }, QDialog::Rejected, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh box for each case, so m_extraChosen starts false and one case's click cannot
        // leak into the next.
        CMessageBoxDlg box;
        box.m_message = lang_text(22110);
        box.show();
        EXPECT_EQ(box.MessageControl()->HTMLText(), "<p align=center>" + lang_text(22110) + "</p>");
        EXPECT_EQ(box.MessageControl()->objectName(), "302");
        EXPECT_EQ(box.ExtraButton()->text(), "Variables manager…");
        EXPECT_FALSE(box.m_extraChosen);
        QTest::mouseClick(c.button(box), Qt::LeftButton);
        EXPECT_EQ(box.result(), c.result);
        EXPECT_EQ(box.m_extraChosen, c.extra);
        EXPECT_FALSE(box.isVisible());
    }
}

} // namespace
