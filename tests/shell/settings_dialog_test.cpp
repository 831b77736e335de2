/*
 * Drives the settings dialog over a CAppProp: it opens showing the stored pictures folder and
 * language, Browse asks a folder chooser handed in by the test and replaces the folder text only
 * when one comes back, OK copies the edited folder and language into the settings and Cancel
 * leaves them. The fixture shows a fresh dialog with English texts loaded and records the start
 * folder of each call to the chooser.
 */
#include "shell/settings_dialog.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/app_prop.h"
#include "foundation/widgets/xp_style_button.h"
#include "support/english_texts.h"
#include "support/widget_application.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <optional>
#include <string>
#include <vector>

namespace {

// Each test gets settings with a known folder and CZ, and the dialog shown over them.
class SettingsDialog : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    void SetUp() override
    {
        qv_test::ensure_english_texts();
        settings.m_pathDirectoryPic = "/srv/plant/pictures";
        settings.m_uiLanguage = "CZ";
        dialog = std::make_unique<CMainFramePropDlg>(settings);
        // `chosen` starts empty, so until a test sets it the chooser acts as if cancelled.
        dialog->SetFolderChooser([this](const std::string& start, QWidget*) {
            starts.push_back(start);
            return chosen;
        });
        dialog->show();
    }

    // Buttons are found by object name; the tests treat "1" as OK and "2" as Cancel.
    QPushButton* button(const char* id) { return dialog->findChild<QPushButton*>(id); }

    CAppProp settings;
    std::unique_ptr<CMainFramePropDlg> dialog;
    std::optional<std::string> chosen;
    std::vector<std::string> starts;
};

TEST_F(SettingsDialog, OpensOnTheCurrentFolderAndLanguage)
{
    EXPECT_EQ(dialog->FolderEdit()->text(), "/srv/plant/pictures");
    // Exactly two languages, CZ first, and CZ from the settings is selected.
    ASSERT_EQ(dialog->LanguageList()->count(), 2);
    EXPECT_EQ(dialog->LanguageList()->itemData(0).toString(), "CZ");
    EXPECT_EQ(dialog->LanguageList()->itemData(1).toString(), "EN");
    EXPECT_EQ(dialog->LanguageList()->currentIndex(), 0);
    EXPECT_EQ(dialog->BrowseButton()->toolTip().toStdString(), lang_text(22077));
    EXPECT_FALSE(dialog->BrowseButton()->icon().isNull());
}

TEST_F(SettingsDialog, BrowseReplacesTheFolderOnlyWhenOneIsChosen)
{
    // No folder chosen: the text stays.
    QTest::mouseClick(dialog->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->FolderEdit()->text(), "/srv/plant/pictures");
    chosen = "/home/operator/pictures/";
    QTest::mouseClick(dialog->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->FolderEdit()->text(), "/home/operator/pictures/");
    // Both calls start at the folder in the edit, which the first click did not change.
    EXPECT_EQ(starts, (std::vector<std::string>{"/srv/plant/pictures", "/srv/plant/pictures"}));
    // Browse alone never writes the settings.
    EXPECT_EQ(settings.m_pathDirectoryPic, "/srv/plant/pictures");
}

TEST_F(SettingsDialog, OkStoresFolderAndLanguageForTheNextStart)
{
    const std::string caption = lang_text(22078);
    dialog->FolderEdit()->setText("/data/pictures");
    dialog->LanguageList()->setCurrentIndex(1);
    QTest::mouseClick(button("1"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings.m_pathDirectoryPic, "/data/pictures");
    EXPECT_EQ(settings.m_uiLanguage, "EN");
    // Choosing EN does not swap this run's texts; the caption read before OK is unchanged.
    EXPECT_EQ(lang_text(22078), caption); // the texts of this run stay
}

TEST_F(SettingsDialog, CancelLeavesTheSettingsAsTheyWere)
{
    dialog->FolderEdit()->setText("/data/pictures");
    dialog->LanguageList()->setCurrentIndex(1);
    QTest::mouseClick(button("2"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(settings.m_pathDirectoryPic, "/srv/plant/pictures");
    EXPECT_EQ(settings.m_uiLanguage, "CZ");
}

// Not a fixture test, so it sets up the application and English texts itself.
TEST(SettingsDialogLanguage, AnUnknownLanguageSelectsNothingAndOkKeepsIt)
{
    qv_test::ensure_widget_application();
    qv_test::ensure_english_texts();
    CAppProp settings;
    settings.m_uiLanguage = "DE";
    CMainFramePropDlg dialog(settings);
    dialog.show();
    // A language not in the list selects no entry.
    EXPECT_EQ(dialog.LanguageList()->currentIndex(), -1);
    dialog.accept();
    // OK with nothing selected keeps the stored language.
    EXPECT_EQ(settings.m_uiLanguage, "DE");
}

} // namespace
