#pragma once
// What the element-list window and the export's summary show, as plain rows
// built from the page's element list (one CExportData per object, rebuilt by
// CUMLEntityContainer::BuildPlcList). The windows only display them.

#include "page/export_data.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CDiagramEntity;

namespace qv {

// An element as the element list names it: its kind (element_kind_texts.h for
// a kind without a caption of its own), and its name in quotes when it has
// one ("Monitor  'Temperature'"); an object that is no element of the page
// reads language text 22086. The export's messages name it so too.
std::string element_list_name(const CDiagramEntity* element);

// One row of the element list: the element's text, the PLC of each of its
// four bindings ("plc %d", "-", or empty when the PLC cannot be found), the
// row colours by the record's kind, and the record the row stands for.
struct ElementListRow {
    std::string element;
    std::array<std::string, 4> plcs;
    std::uint32_t background = 0xFFFFFF; // 0x00BBGGRR
    std::uint32_t foreground = 0;
    CExportData* record = nullptr;
};

// The rows of the list in list order (the window sorts them by the first
// binding's column). Record kind 0 white on black text, 1 yellow, 2 red with
// white text. A record without an element reads language text 22086.
std::vector<ElementListRow> element_list_rows(const ExportDataList& list);

// One row of the summary: the PLC number (or the "other" / "not bound"
// text) and the count of bindings.
struct PlcSummaryRow {
    std::string plc;
    std::string count;
};

// The summary rows: each PLC 0 to 30 with a binding, ascending; then, when
// above 0, language text 22089 with the count of PLC numbers outside 0 to 30
// and language text 22090 with the count of widgets none of whose bindings
// counted.
std::vector<PlcSummaryRow> plc_summary_rows(const ExportDataList& list);

} // namespace qv
