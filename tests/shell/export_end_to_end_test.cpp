// A user's whole job through the program as main() starts it: open the sample
// page with the sample PLC project, bind a widget to a channel of the
// project through the binding page's picker, generate the export through the
// view's command, pack it with the packer (its core, answers scripted) and
// verify the archive as "bundlery /verif" does.

#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/variables_manager.h"

#include "bundlery/msg_table.h"
#include "bundlery/packer_language.h"
#include "bundlery/packer_session.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "support/file_bytes.h"
#include "support/modal_answer.h"
#include "support/packer_language_scope.h"
#include "support/scoped_value.h"
#include "support/scripted_channel_picker.h"
#include "support/widget_events.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"
#include "webexport/qt/plc_summary_dlg.h"
#include "widgets/uml_entity_monitor.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

class ExportEndToEnd : public ShellProgram, public ::testing::Test {};

TEST_F(ExportEndToEnd, BindGeneratePackAndVerify)
{
    // The sample page names the sample project as its PLC project.
    const std::string pagePath = CopyOfSample();

    ASSERT_TRUE(Start({QString::fromStdString(pagePath)}));
    ASSERT_NE(Frame().GetActiveDocument(), nullptr);
    ASSERT_FALSE(Frame().GetActiveDocument()->GetProjectSymbols()->GetProjectPath().empty());

    // Bind the monitor to a channel: its property dialog, the binding page,
    // the channel kind, the picker, OK.
    CUMLEntityMonitor* monitor = nullptr;
    for (int i = 0; i < Page()->GetSize() && monitor == nullptr; ++i)
        monitor = dynamic_cast<CUMLEntityMonitor*>(Page()->GetAt(i));
    ASSERT_NE(monitor, nullptr);
    const qv::Rect place = monitor->GetRect();
    qv_test::mouse_double_click(Editor()->viewport(), {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
    auto* dialog = dynamic_cast<CUMLEntityPropertyDialog*>(CDiagramPropertyDlg::GetShownDialog());
    ASSERT_NE(dialog, nullptr);
    auto* binding = dynamic_cast<idlgCFixRegisterList*>(dialog->FindItemPage(idlgCFixRegisterList::kPageKey));
    ASSERT_NE(binding, nullptr);
    dialog->SelectPage(idlgCFixRegisterList::kPageKey);
    qv_test::ScriptedChannelPicker picker;
    picker.symbol = "Pump[4]";
    picker.path = "Pump[2].hours";
    const qv_test::ScopedSetting installedPicker(channel_picker, set_channel_picker, &picker);
    binding->KindRadio(2)->click();
    // The picker button offers the variables manager first: the user keeps the project.
    qv_test::ModalAnswer<CUMLEditorSpravcePromDlg> manager([](CUMLEditorSpravcePromDlg& open) { open.accept(); });
    QTest::mouseClick(binding->ChannelButton(), Qt::LeftButton);
    ASSERT_EQ(manager.Seen(), 1);
    ASSERT_EQ(binding->ChannelEdit()->text(), ">Pumps< [2].hours");
    dialog->OnOK();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    const MEMITEM bound = *std::as_const(*monitor).GetMemItem0();
    ASSERT_EQ(bound.kind, MEMITEM::KIND_CHANNEL);
    ASSERT_EQ(bound.channel.plc, 2);
    ASSERT_TRUE(Frame().GetActiveDocument()->OnFileSave());

    // Generate: the settings as the export settings dialog stores them.
    const std::string exportFolder = Files() / "export";
    Page()->SetExportDirectory(exportFolder);
    Page()->SetShowExportDialog(0);
    Page()->SetQuietExport(1);
    Page()->SetConnectionMode(1);
    messages.answers = {qv::MessageAnswer::No}; // the link line has no element form: go on
    // The summary at the end counts the monitor's binding under PLC 2.
    std::vector<std::string> plcs;
    qv_test::ModalAnswer<CSeznamExportuDlg> summary([&plcs](CSeznamExportuDlg& shown) {
        for (int row = 0; row < shown.List()->rowCount(); ++row)
            plcs.push_back(shown.List()->item(row, 0)->text().toStdString());
        shown.accept();
    });
    ASSERT_TRUE(View()->OnCommand(ID_GENERATE_PAGE));
    ASSERT_EQ(summary.Seen(), 1);
    EXPECT_NE(std::find(plcs.begin(), plcs.end(), "2"), plcs.end());
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string html = qv_test::read_bytes(exportFolder + "/index.html");
    // The monitor reads PLC 2.
    const std::size_t monitorDiv = html.find("class=\"kv vdp\"");
    ASSERT_NE(monitorDiv, std::string::npos);
    EXPECT_NE(html.find("xd=\"0020002", monitorDiv), std::string::npos) << html.substr(monitorDiv, 200);

    // Pack: the packer started on the export folder, the index list and the
    // archive chosen as the user would.
    const auto english = qv_test::use_packer_language(qv::packer::packer_language::english);
    const std::string zip = Files() / "export.zip";
    messages.shown.clear();
    messages.files = {exportFolder + "/index.efl", zip};
    {
        qv::packer::packer_session packer(qv::packer::parse_command_line("\"" + exportFolder + "\""));
        std::vector<qv::packer::page_line> lines;
        ASSERT_EQ(packer.start(lines), qv::packer::start_result::listed)
            << (messages.shown.empty() ? std::string() : messages.shown.back().text);
        std::vector<const _page_item*> checked;
        for (const auto& line : lines) {
            if (line.item != nullptr && line.checked)
                checked.push_back(line.item);
        }
        ASSERT_EQ(checked.size(), 1u);
        ASSERT_EQ(packer.export_zip(checked), qv::packer::export_result::written)
            << (messages.shown.empty() ? std::string() : messages.shown.back().text);
    }
    EXPECT_TRUE(std::filesystem::exists(zip));

    // Verify as "bundlery /verif <archive>".
    messages.shown.clear();
    qv::packer::packer_session verifier(qv::packer::parse_command_line("/verif \"" + zip + "\""));
    std::vector<qv::packer::page_line> none;
    EXPECT_EQ(verifier.start(none), qv::packer::start_result::close);
    ASSERT_TRUE(verifier.start_verification().has_value());
    EXPECT_TRUE(verifier.start_verification()->valid) << verifier.start_verification()->text;
    EXPECT_EQ(verifier.start_verification()->code, 0);
}

} // namespace
