#include "webexport/element_list_rows.h"

#include "canvas/diagram_entity.h"
#include "foundation/lang_strings.h"
#include "webexport/binding_plcs.h"

#include <algorithm>

namespace qv {

namespace {

std::string binding_cell(const BindingPlc& binding)
{
    switch (binding.state) {
    case BindingPlc::Known:
        return "plc " + std::to_string(binding.plc);
    case BindingPlc::Unknown:
        return {};
    case BindingPlc::NotCounted:
        break;
    }
    return "-";
}

// Order of the binding-0 column.
struct SortKey {
    int rank;      // 0 empty, 1 "-", 2 a PLC number
    unsigned plc;  // the number for rank 2

    bool operator<(const SortKey& other) const
    {
        return rank != other.rank ? rank < other.rank : plc < other.plc;
    }
};

SortKey sort_key(const BindingPlc& binding, bool hasElement)
{
    if (!hasElement || binding.state == BindingPlc::Unknown)
        return {0, 0};
    if (binding.state == BindingPlc::NotCounted)
        return {1, 0};
    return {2, binding.plc};
}

} // namespace

std::string element_list_caption(const CDiagramEntity* entity)
{
    if (entity == nullptr)
        return lang_text(kNoElementText);
    const std::string name = entity->GetName();
    if (name.empty())
        return entity->GetTypeCaption();
    return entity->GetTypeCaption() + "  '" + name + "'";
}

ElementListRow element_list_row(CExportData& record)
{
    ElementListRow row;
    row.kind = record.kind;
    row.record = &record;
    row.cells[0] = element_list_caption(record.entity);
    if (record.entity == nullptr)
        return row;
    const std::array<BindingPlc, 4> plcs = binding_plcs(record.entity);
    for (std::size_t i = 0; i < plcs.size(); ++i)
        row.cells[i + 1] = binding_cell(plcs[i]);
    return row;
}

std::vector<ElementListRow> element_list_rows(const ExportDataList& list)
{
    std::vector<std::pair<SortKey, ElementListRow>> keyed;
    keyed.reserve(list.size());
    for (const std::unique_ptr<CExportData>& record : list) {
        const bool hasElement = record->entity != nullptr;
        const BindingPlc main = hasElement ? binding_plcs(record->entity)[0] : BindingPlc{};
        keyed.emplace_back(sort_key(main, hasElement), element_list_row(*record));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ElementListRow> rows;
    rows.reserve(keyed.size());
    for (auto& [key, row] : keyed)
        rows.push_back(std::move(row));
    return rows;
}

} // namespace qv
