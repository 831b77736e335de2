// The program as main() starts it: every hook installed by the start-up, and
// the binding page's pickers (the common symbol chooser, the channel picker
// after the variables manager, the variables manager's own look at the
// channels) opening their real dialogs, with the bindings surviving a save
// and a reload of the sample page.

#include "binding_page_opener.h"
#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/process_launch.h"
#include "shell/program_hooks.h"
#include "shell/variables_manager.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/debug_assert.h"
#include "page/uml_entity.h"
#include "plc/items/mem_item.h"
#include "plc/project_symbols.h"
#include "plc/symbol_library.h"
#include "plc/widgets/channel_picker_dlg.h"
#include "plc/widgets/symbol_chooser_dlg.h"
#include "support/modal_answer.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"
#include "support/widget_events.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using qv_test::ModalAnswer;
using shell_test::ShellProgram;

// The first row of the picker whose name column reads the text (indentation
// ignored); -1 when none does.
int picker_row(const CVizuChannnelsViewDlg& picker, const QString& name)
{
    for (int row = 0; row < picker.List()->topLevelItemCount(); ++row)
        if (picker.List()->topLevelItem(row)->text(2).trimmed() == name)
            return row;
    return -1;
}

class ProgramStart : public ::testing::Test, public ShellProgram {
protected:
    void SetUp() override
    {
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/plant", m_plant.path() + "/plant",
                              std::filesystem::copy_options::recursive);
        m_page = CopyOfSample("sample.qvb");
        ASSERT_TRUE(Start({QString::fromStdString(m_page)}));
    }

    std::string Project() const { return m_plant.path() + "/plant/plant.prj"; }

    // The element's property dialog, opened by a double click as the user does,
    // and its binding page.
    idlgCFixRegisterList* OpenBindingPage(const std::string& element)
    {
        return shell_test::open_binding_page(*Editor(), *Page(), element, &m_dialog);
    }

    const MEMITEM& Binding(const std::string& element)
    {
        return *Page()->FindEntityByName(element)->GetMemItem0();
    }

    qv_test::TempFolder m_plant{"qv-plant"};
    std::string m_page;
    CUMLEntityPropertyDialog* m_dialog = nullptr;
};

TEST_F(ProgramStart, EveryHookIsInstalled)
{
    EXPECT_EQ(missing_program_hooks(), std::vector<std::string>{});
    EXPECT_TRUE(messages.shown.empty());
}

// A hook that is missing when it is called is a programming fault: the debug
// assertion says so, and the user learns that the function is not there.
TEST_F(ProgramStart, AMissingHookIsReportedNotSkipped)
{
    const qv_test::ScopedSetting chooser(symbol_chooser, set_symbol_chooser, nullptr);
    idlgCFixRegisterList* binding = OpenBindingPage("QvbI3");
    ASSERT_NE(binding, nullptr);
    const int asserts = qv::debug_assert_count();
    binding->KindRadio(0)->click();
    QTest::mouseClick(binding->SymbolButton(), Qt::LeftButton);
    EXPECT_EQ(qv::debug_assert_count(), asserts + 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("symbol chooser"), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);
    EXPECT_EQ(missing_program_hooks(), std::vector<std::string>{"symbol chooser"});
    m_dialog->ShowWindow(false);
}

// The sample page names its PLC project: "Channels…" on a fresh start shows
// that project in the variables manager, and the picker after it offers the
// boiler's channels without the user looking for the project.
TEST_F(ProgramStart, TheSamplePagesChannelsOfferItsProjectAtOnce)
{
    EXPECT_EQ(Frame().GetActiveDocument()->GetProjectSymbols()->GetProjectPath(), Files() / "plant/plant.xml");
    idlgCFixRegisterList* binding = OpenBindingPage("QvbI2");
    ASSERT_NE(binding, nullptr);
    binding->KindRadio(2)->click();
    std::string shownProject;
    int boilerRow = -1;
    int rows = 0;
    std::unique_ptr<ModalAnswer<CVizuChannnelsViewDlg>> pick;
    ModalAnswer<CUMLEditorSpravcePromDlg> manager([&](CUMLEditorSpravcePromDlg& dialog) {
        shownProject = dialog.PathEdit()->text().toStdString();
        pick = std::make_unique<ModalAnswer<CVizuChannnelsViewDlg>>([&](CVizuChannnelsViewDlg& picker) {
            rows = picker.List()->topLevelItemCount();
            boilerRow = picker_row(picker, "Boiler1");
            if (boilerRow >= 0)
                picker.ChooseRow(boilerRow);
            else
                picker.reject();
        });
        dialog.accept();
    });
    // Should the picker close without a pick, the symbol list's own choice
    // that follows is a failure (no answer waits for it).
    QTest::mouseClick(binding->ChannelButton(), Qt::LeftButton);
    EXPECT_EQ(manager.Seen(), 1);
    EXPECT_EQ(shownProject, Files() / "plant/plant.prj");
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->Seen(), 1);
    EXPECT_GT(rows, 1);
    EXPECT_GE(boilerRow, 0) << "the sample project's boiler is offered";
    EXPECT_FALSE(binding->ChannelEdit()->text().isEmpty());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    m_dialog->ShowWindow(false);
}

// The watched start the desktop's opener runs through hears each program's
// exit code; a program that cannot be started is refused at once.
TEST_F(ProgramStart, AWatchedProgramReportsHowItEnded)
{
    const struct {
        const char* program;
        int exitCode;
    } cases[] = {{"true", 0}, {"false", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        std::optional<std::optional<int>> heard;
        ASSERT_TRUE(qv::start_watched({c.program, {}, {}}, [&heard](std::optional<int> code) { heard = code; }));
        EXPECT_TRUE(qv_test::wait_until([&heard] { return heard.has_value(); }));
        EXPECT_EQ(heard, std::optional<std::optional<int>>(c.exitCode));
    }
    bool heard = false;
    EXPECT_FALSE(qv::start_watched({Files() / "no such program", {}, {}}, [&heard](std::optional<int>) { heard = true; }));
    QApplication::processEvents();
    EXPECT_FALSE(heard);
}

TEST_F(ProgramStart, BindingsPickedThroughThePagesButtonsSurviveSaveAndReload)
{
    // A name of the common symbol list through "Choose…".
    {
        idlgCFixRegisterList* binding = OpenBindingPage("QvbI3");
        ASSERT_NE(binding, nullptr);
        binding->KindRadio(0)->click();
        ModalAnswer<CSymbolChooserDlg> chooser([](CSymbolChooserDlg& dialog) {
            dialog.SetFilter("CycleTime");
            ASSERT_TRUE(dialog.SelectSymbol("SYS_CycleTime"));
            dialog.accept();
        });
        QTest::mouseClick(binding->SymbolButton(), Qt::LeftButton);
        EXPECT_EQ(chooser.Seen(), 1);
        EXPECT_EQ(binding->SymbolEdit()->text(), "SYS_CycleTime");
        m_dialog->OnOK();
        EXPECT_FALSE(m_dialog->isVisible());
    }
    EXPECT_EQ(Binding("QvbI3").kind, MEMITEM::KIND_DIRECT);
    EXPECT_EQ(Binding("QvbI3").symbol_name, "SYS_CycleTime");

    // A channel through "Channels…": the variables manager first, where the
    // project is loaded and "Show variables…" shows its channels, then the
    // picker, where the user picks one.
    {
        idlgCFixRegisterList* binding = OpenBindingPage("QvbI2");
        ASSERT_NE(binding, nullptr);
        binding->KindRadio(2)->click();
        int lookedAt = 0;
        int pickedRow = -1;
        // The picker that follows the manager is answered once the manager is done.
        std::unique_ptr<ModalAnswer<CVizuChannnelsViewDlg>> pick;
        ModalAnswer<CUMLEditorSpravcePromDlg> manager([&](CUMLEditorSpravcePromDlg& dialog) {
            dialog.PathEdit()->setText(QString::fromStdString(Project()));
            ModalAnswer<CVizuChannnelsViewDlg> look([&](CVizuChannnelsViewDlg& picker) {
                lookedAt = picker.List()->topLevelItemCount();
                picker.reject();
            });
            // Closing the picker without a pick offers the symbol list's own choice.
            ModalAnswer<CSymbolChooserDlg> symbols([](CSymbolChooserDlg& chooser) { chooser.reject(); });
            QTest::mouseClick(dialog.ShowVariablesButton(), Qt::LeftButton);
            EXPECT_EQ(look.Seen(), 1) << "\"Show variables…\" opens the channel picker";
            EXPECT_EQ(symbols.Seen(), 1);
            pick = std::make_unique<ModalAnswer<CVizuChannnelsViewDlg>>([&](CVizuChannnelsViewDlg& picker) {
                pickedRow = picker_row(picker, "Boiler1");
                if (pickedRow >= 0)
                    picker.ChooseRow(pickedRow);
                else
                    picker.reject();
            });
            dialog.accept();
        });
        QTest::mouseClick(binding->ChannelButton(), Qt::LeftButton);
        EXPECT_EQ(manager.Seen(), 1);
        EXPECT_GT(lookedAt, 0);
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->Seen(), 1);
        ASSERT_GE(pickedRow, 0) << "the sample project has the channel";
        EXPECT_FALSE(binding->ChannelEdit()->text().isEmpty());
        m_dialog->OnOK();
        EXPECT_FALSE(m_dialog->isVisible());
    }
    const MEMITEM channel = Binding("QvbI2");
    EXPECT_EQ(channel.kind, MEMITEM::KIND_CHANNEL);
    EXPECT_FALSE(channel.channel.channel_name.empty());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;

    // Saved, closed and opened again: both bindings as they were picked.
    ASSERT_TRUE(Frame().GetActiveDocument()->OnFileSave());
    ASSERT_TRUE(CloseActivePage());
    ASSERT_NE(App().OpenDocumentFile(m_page), nullptr);
    EXPECT_EQ(Binding("QvbI3").kind, MEMITEM::KIND_DIRECT);
    EXPECT_EQ(Binding("QvbI3").symbol_name, "SYS_CycleTime");
    const MEMITEM reread = Binding("QvbI2");
    EXPECT_EQ(reread.kind, MEMITEM::KIND_CHANNEL);
    EXPECT_EQ(reread.channel.channel_name, channel.channel.channel_name);
    EXPECT_EQ(reread.channel.variable_path, channel.channel.variable_path);
    EXPECT_EQ(reread.channel.plc, channel.channel.plc);
}

} // namespace
