// A new widget of each kind, placed on a new page through the insert
// commands of the program as main() starts it: the first OK of its property
// dialog, the register shown ("D[0]") entered, asks nothing (it is a name the
// common symbol lookup knows), and the export writes the register's address
// for it.

#include "shell_fixture.h"

#include "shell/command_ids.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity.h"
#include "plc/items/mem_item.h"
#include "plc/items/string_value_array.h"
#include "support/file_bytes.h"
#include "support/modal_answer.h"
#include "support/page_controls.h"
#include "support/widget_events.h"
#include "webexport/qt/plc_summary_dlg.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"
#include "widgets/uml_entity_nstate.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

class NewWidgetBinding : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        ASSERT_NE(App().OnFileNew(), nullptr);
    }
};

// The values of the page's first-variable attributes ("xd"), in page order.
std::vector<std::string> first_variables(const std::string& html)
{
    std::vector<std::string> values;
    const std::string key = " xd=\"";
    for (std::size_t at = html.find(key); at != std::string::npos; at = html.find(key, at)) {
        at += key.size();
        values.push_back(html.substr(at, html.find('"', at) - at));
    }
    return values;
}

TEST_F(NewWidgetBinding, TheFirstOkAsksNothingAndTheExportWritesTheRegistersAddress)
{
    struct Kind {
        unsigned command;
        bool bound; // the widget has a variable binding
    };
    const Kind kinds[] = {
        {ID_INSERT_MONITOR, true},     {ID_INSERT_INPUTBOX, true},     {ID_INSERT_LABEL, false},
        {ID_INSERT_LABELMULTY, true},  {ID_INSERT_BUTTON, true},       {ID_INSERT_BUTTONURL, false},
        {ID_INSERT_BITARRAY, true},    {ID_INSERT_SPIN, true},         {ID_INSERT_NSTATE, true},
        {ID_INSERT_RADIOBUTTON, true}, {ID_INSERT_SLIDER, true},       {ID_INSERT_PROGRESSBAR, true},
        {ID_INSERT_KALENDAR, true},    {ID_INSERT_DSTRING, true},      {ID_INSERT_RTC, true},
    };
    int bound = 0;
    std::vector<CUMLEntity*> placed;
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const Kind& kind = kinds[i];
        SCOPED_TRACE(kind.command);
        const int before = Page()->GetSize();
        Frame().OnCommand(kind.command);
        const QPoint at(10 + static_cast<int>(i % 3) * 260, 10 + static_cast<int>(i / 3) * 90);
        qv_test::mouse_press(Editor()->viewport(), at);
        qv_test::mouse_release(Editor()->viewport(), at);
        ASSERT_EQ(Page()->GetSize(), before + 1);
        CUMLEntity* widget = dynamic_cast<CUMLEntity*>(Page()->GetAt(before));
        ASSERT_NE(widget, nullptr);
        placed.push_back(widget);
        const MEMITEM binding = *std::as_const(*widget).GetMemItem0();
        EXPECT_EQ(binding.IsValid(), kind.bound) << widget->GetType();

        // Opened as the user does; the register shown is taken as the user
        // takes it, by entering it (an untouched OK writes nothing).
        const qv::Rect place = widget->GetRect();
        qv_test::mouse_double_click(Editor()->viewport(),
                                    {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
        auto* dialog = dynamic_cast<CUMLEntityPropertyDialog*>(CDiagramPropertyDlg::GetShownDialog());
        ASSERT_NE(dialog, nullptr) << widget->GetType();
        if (kind.bound) {
            auto* page = dynamic_cast<idlgCFixRegisterList*>(dialog->FindItemPage(idlgCFixRegisterList::kPageKey));
            ASSERT_NE(page, nullptr) << widget->GetType();
            EXPECT_EQ(page->SymbolEdit()->text(), "D[0]") << widget->GetType();
            qv_test::retype(page->SymbolEdit(), QStringLiteral("D[0]"));
        }
        dialog->OnOK();
        EXPECT_FALSE(dialog->isVisible()) << widget->GetType();
        ASSERT_TRUE(messages.shown.empty()) << widget->GetType() << ": " << messages.shown[0].text;
        if (kind.bound) {
            const MEMITEM stored = *std::as_const(*widget).GetMemItem0();
            EXPECT_EQ(stored.kind, MEMITEM::KIND_DIRECT);
            EXPECT_EQ(stored.area, 2);
            EXPECT_EQ(stored.symbol_name, "D[0]");
            ++bound;
        }
    }
    ASSERT_EQ(bound, 13);

    // The export of the saved page: each bound element reads PLC 0 at the
    // register's address 0x80.
    // A value list the page check needs filled gets one value (the
    // multi-state a picture), as the user fills it before an export.
    CopySampleFolders();
    for (CUMLEntity* widget : placed) {
        STRINGVALUEARRAY* values = widget->GetStringValueArray0();
        if (values->IsValid() && values->GetSize() == 0)
            values->Add(dynamic_cast<CUMLEntityNState*>(widget) ? SampleCopyFolder() + "/images/valve_open.png" : "On", 1);
    }
    ASSERT_TRUE(Frame().GetActiveDocument()->DoSave(Files() / "new.qvb"));
    const std::string exportFolder = Files() / "export";
    Page()->SetExportDirectory(exportFolder);
    Page()->SetShowExportDialog(0);
    Page()->SetQuietExport(1);
    Page()->SetConnectionMode(1);
    Page()->SetHtmlMode(true);
    qv_test::ModalAnswer<CSeznamExportuDlg> summary([](CSeznamExportuDlg& dialog) { dialog.accept(); });
    const bool generated = View()->OnCommand(ID_GENERATE_PAGE);
    for (const qv::ShownMessage& m : messages.shown)
        ADD_FAILURE() << m.text;
    for (const auto& m : Page()->GetCheckMessages())
        ADD_FAILURE() << m->message;
    ASSERT_TRUE(generated);

    const std::string html = qv_test::read_bytes(exportFolder + "/index.html");
    const std::vector<std::string> variables = first_variables(html);
    EXPECT_EQ(variables.size(), 13u) << html;
    for (const std::string& xd : variables) {
        // Format letter, kind (2), PLC (4), width (2), count or bit (2), address (8), ...
        ASSERT_GE(xd.size(), 19u) << xd;
        EXPECT_EQ(xd.substr(3, 4), "0000") << xd;
        EXPECT_EQ(xd.substr(11, 8), "00000080") << xd;
    }
}

} // namespace
