#pragma once
// The lists of check-message records a page keeps (its check messages and its
// PLC list), and what the page does with them.

#include "canvas/export_data.h"

#include <memory>
#include <vector>

namespace qv {

// A list of records that owns them (the page's check-message and PLC lists).
using ExportDataList = std::vector<std::unique_ptr<CExportData>>;

// Deletes every record of the list that concerns the given element (none for
// null) and returns how many went. The page calls it whenever an element
// leaves it, so no record keeps a pointer to a deleted element.
int remove_export_data_of(ExportDataList& list, const CDiagramEntity* entity);

// Number of records of the given kind.
int count_export_data(const ExportDataList& list, int kind);

} // namespace qv
