#pragma once
// The rows of the element-list window: one per record of the page's element
// list (its PLC list), naming the element and the PLC of each of its four
// bindings, coloured by the record's kind, in the window's order.

#include "page/export_data.h"

#include <array>
#include <string>
#include <vector>

namespace qv {

struct ElementListRow {
    // Element; binding 0; bindings 1, 2 and 3. A binding cell is "plc <n>",
    // "-" for a binding that does not count, and empty when its PLC number
    // cannot be told; all four are empty for a record without an element.
    std::array<std::string, 5> cells;
    int kind = CExportData::Information;
    // The record the row shows (owned by the list).
    CExportData* record = nullptr;
};

// Language text naming a record that concerns no element.
constexpr int kNoElementText = 22086;

// "<type caption>  '<name>'", the type caption alone for an element without
// a name, language text 22086 without an element.
std::string element_list_caption(const CDiagramEntity* entity);

// The row of one record.
ElementListRow element_list_row(CExportData& record);

// The rows of every record, sorted by the binding-0 cell: empty cells, then
// "-", then by PLC number; rows with equal cells keep the list's order.
std::vector<ElementListRow> element_list_rows(const ExportDataList& list);

} // namespace qv
