/*
 * count_plc_bindings fills the PlcSummary counters from the export records' known bindings, and
 * plc_summary_rows reads those counters back out as text rows in slot order.
 */
#include "webexport/plc_summary.h"

#include "foundation/lang_strings.h"
#include "webexport/binding_plcs.h"

namespace qv {

PlcSummary count_plc_bindings(const ExportDataList& list)
{
    PlcSummary summary;
    for (const std::unique_ptr<CExportData>& record : list) {
        // Records without an entity are skipped, not counted as unbound.
        if (record->entity == nullptr)
            continue;
        bool counted = false;
        for (const BindingPlc& binding : binding_plcs(record->entity)) {
            if (binding.state != BindingPlc::Known)
                continue;
            // PLC numbers of 31 and above share the other slot; e.g. PLC 40 counts in slot 31.
            const std::size_t slot = binding.plc < PlcSummary::kOther ? binding.plc : PlcSummary::kOther;
            ++summary.counts[slot];
            counted = true;
        }
        if (!counted)
            ++summary.counts[PlcSummary::kUnbound];
    }
    return summary;
}

std::vector<PlcSummaryRow> plc_summary_rows(const PlcSummary& summary)
{
    std::vector<PlcSummaryRow> rows;
    // Only non-zero counters become rows, so an empty summary gives no rows.
    for (std::size_t plc = 0; plc < PlcSummary::kOther; ++plc) {
        if (summary.counts[plc] > 0)
            rows.push_back({std::to_string(plc), std::to_string(summary.counts[plc])});
    }
    if (summary.counts[PlcSummary::kOther] > 0)
        rows.push_back({lang_text(kOtherPlcText), std::to_string(summary.counts[PlcSummary::kOther])});
    if (summary.counts[PlcSummary::kUnbound] > 0)
        rows.push_back({lang_text(kUnboundText), std::to_string(summary.counts[PlcSummary::kUnbound])});
    return rows;
}

} // namespace qv
