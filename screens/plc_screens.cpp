// The channel picker and the symbol chooser on the sample PLC project.
#include "gallery.h"

#include "plc/channel_xml.h"
#include "plc/project_symbols.h"
#include "plc/symbol_library.h"
#include "plc/widgets/channel_picker_dlg.h"
#include "plc/widgets/symbol_chooser_dlg.h"

namespace {

std::string sample_project() { return qv_screens::source_folder() + "/samples/plant/plant.prj"; }

// The sample project's channel trees, flattened as the symbol object hands them to
// the picker. Kept for the life of the program: the dialog shows their nodes.
const CHANNELELEMLIST& sample_elements()
{
    static CProjectSymbols symbols;
    static CHANNELELEMLIST elements;
    if (elements.empty() && !symbols.LoadProject(sample_project(), 0, 0).empty())
        for (std::size_t i = 0; i < symbols.GetChannelTreeCount(); ++i)
            FlattenChannelTree(elements, symbols.GetChannelTree(i).chain, symbols.GetChannelTree(i).plc);
    return elements;
}

int find_row(CTreeListCtrlExt* list, int column, const QString& text)
{
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->text(column).trimmed() == text)
            return r;
    return -1;
}

} // namespace

QV_SCREEN(make_channel_picker, "plc-channel-picker")
{
    auto dialog = std::make_unique<CVizuChannnelsViewDlg>();
    dialog->UseElements(sample_elements());
    dialog->OnInitDialog();
    CTreeListCtrlExt* list = dialog->List();
    // A structure, an array of structures with one element open, and a bit array.
    if (const int boiler = find_row(list, 0, "Boiler 1"); boiler >= 0)
        list->ToggleRow(boiler);
    if (const int pumps = find_row(list, 0, "Pumps"); pumps >= 0) {
        list->ToggleRow(pumps);
        list->ToggleRow(pumps + 2);
    }
    if (const int valves = find_row(list, 0, "Valves"); valves >= 0)
        list->ToggleRow(valves);
    if (const int row = find_row(list, 2, "hours"); row >= 0)
        list->setCurrentItem(list->topLevelItem(row));
    dialog->resize(1000, 560);
    return dialog;
}

QV_SCREEN(make_symbol_chooser, "plc-symbol-chooser")
{
    static DebugList list;
    const std::string descriptor = qv_screens::source_folder() + "/samples/plant/plant.xml";
    if (list.devices.empty())
        SymbLoadProjectSymbol(list, descriptor);
    auto dialog = std::make_unique<CSymbolChooserDlg>(list);
    dialog->SetFilter("pump");
    dialog->SelectSymbol("Pump[].speed");
    return dialog;
}
