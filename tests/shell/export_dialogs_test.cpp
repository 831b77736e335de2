// The export's dialogs as the program installs them at start-up: the export
// settings command runs the export settings dialog on the page's settings,
// the element-list command shows the page's element list, and a complete
// export ends with the per-PLC summary, whose button opens the element list.

#include "shell_fixture.h"

#include "shell/command_ids.h"

#include "foundation/widgets/xp_style_button.h"
#include "support/modal_answer.h"
#include "webexport/qt/element_list_dlg.h"
#include "webexport/qt/export_property_dlg.h"
#include "webexport/qt/plc_summary_dlg.h"

#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

using shell_test::ShellProgram;

class ExportDialogsTest : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        ASSERT_NE(App().OpenDocumentFile(CopyOfSample()), nullptr);
    }
};

TEST_F(ExportDialogsTest, TheExportSettingsCommandEditsThePagesSettings)
{
    Page()->SetModified(false);
    std::string shownStartPage;
    qv_test::ModalAnswer<CExportPropertyDlg> answer([&](CExportPropertyDlg& settings) {
        auto* startPage = settings.ControlAs<QLineEdit>(CExportPropertyDlg::IdStartPage);
        shownStartPage = startPage->text().toStdString();
        startPage->setText("plant.html");
        settings.ControlAs<QLineEdit>(CExportPropertyDlg::IdExportFolder)->setText("web");
        settings.accept();
    });
    Frame().OnCommand(ID_EXPORT_SETTINGS);
    ASSERT_EQ(answer.Seen(), 1);
    EXPECT_EQ(shownStartPage, "index.html");
    EXPECT_EQ(Page()->GetStartPage(), "plant.html");
    EXPECT_EQ(Page()->GetExportDirectoryAsStored(), "web");
    EXPECT_TRUE(Page()->IsModified());
}

TEST_F(ExportDialogsTest, TheElementListCommandShowsEveryObjectOfThePage)
{
    Frame().OnCommand(ID_SHOW_ELEMENT_LIST);
    CSeznamDlg* window = find_element_list_window(*Page());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->List()->rowCount(), static_cast<int>(Page()->GetPlcList().size()));
    EXPECT_GT(window->List()->rowCount(), 0);
}

TEST_F(ExportDialogsTest, ACompleteExportEndsWithTheSummaryWhoseButtonOpensTheElementList)
{
    Page()->SetExportDirectory(Files().path() + "/web");
    Page()->SetQuietExport(1);
    Page()->SetShowExportDialog(0);
    Page()->SetConnectionMode(1);
    // The sample's link line has no element form: go on with the export.
    messages.answers = {qv::MessageAnswer::No};
    int summaryRows = -1;
    qv_test::ModalAnswer<CSeznamExportuDlg> answer([&](CSeznamExportuDlg& summary) {
        summaryRows = summary.List()->rowCount();
        summary.ShowListButton()->click();
    });
    Frame().OnCommand(ID_GENERATE_PAGE);
    for (const qv::ShownMessage& shown : messages.shown) {
        if (shown.buttons != qv::MessageButtons::YesNo)
            ADD_FAILURE() << shown.text;
    }
    ASSERT_EQ(answer.Seen(), 1);
    EXPECT_GT(summaryRows, 0);
    CSeznamDlg* window = find_element_list_window(*Page());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->List()->rowCount(), static_cast<int>(Page()->GetPlcList().size()));
}

} // namespace
