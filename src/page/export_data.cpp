/*
 * Removes or counts records in a page's owned record list, matching by element pointer or by kind,
 * and skips null records.
 */
#include "page/export_data.h"

#include <algorithm>

namespace qv {

int remove_export_data_of(ExportDataList& list, const CDiagramEntity* entity)
{
    if (entity == nullptr)
        return 0;
    const auto before = list.size();
    std::erase_if(list, [entity](const std::unique_ptr<CExportData>& record) {
        return record && record->entity == entity;
    });
    // The count comes from how much the list shrank, since erase_if's own result is not used.
    return static_cast<int>(before - list.size());
}

int count_export_data(const ExportDataList& list, int kind)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(),
        [kind](const std::unique_ptr<CExportData>& record) { return record && record->kind == kind; }));
}

} // namespace qv
