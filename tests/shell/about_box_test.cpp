/*
 * Checks the about box: it shows version "3.003", a build date as "dd. mm. yyyy" and a build time
 * as "hh:mm:ss", and SetBuild turns the compiler's date form into day, month, year, leaving any
 * other form as it is.
 */
#include "shell/about_box.h"

#include "support/english_texts.h"
#include "support/widget_application.h"

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class AboutBox : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    void SetUp() override { qv_test::ensure_english_texts(); }
    // Reads the text of the dialog's control with that id as a std::string, so failures print it.
    std::string text(const CAboutDlg& box, int id) { return box.Control(id)->text().toStdString(); }
};

TEST_F(AboutBox, ShowsVersionAndThisBuildsDateAndTime)
{
    CAboutDlg box;
    box.show();
    EXPECT_EQ(text(box, CAboutDlg::kVersionControl), "3.003");
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\. \\d\\d\\. \\d{4}$")
                    .match(box.Control(CAboutDlg::kBuildDateControl)->text())
                    .hasMatch())
        << text(box, CAboutDlg::kBuildDateControl);
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$")
                    .match(box.Control(CAboutDlg::kBuildTimeControl)->text())
                    .hasMatch());
}

TEST_F(AboutBox, BuildDateReadsDayMonthYear)
{
    // Each case maps a compiler date to the shown date: "Jan  5 2021", with a space-padded day,
    // shows as "05. 01. 2021".
    const struct {
        const char* compiler;
        const char* shown;
    } cases[] = {
        {"May 28 2022", "28. 05. 2022"},
        {"Jan  5 2021", "05. 01. 2021"},
        {"Dec 31 1999", "31. 12. 1999"},
        {"28.5.2022", "28.5.2022"}, // not the compiler's form: shown as it is
    };
    CAboutDlg box;
    // One box serves every case, so each SetBuild must replace what the one before it set.
    for (const auto& c : cases) {
        box.SetBuild(c.compiler, "09:41:07");
        EXPECT_EQ(text(box, CAboutDlg::kBuildDateControl), c.shown) << c.compiler;
        EXPECT_EQ(text(box, CAboutDlg::kBuildTimeControl), "09:41:07");
    }
}

} // namespace
