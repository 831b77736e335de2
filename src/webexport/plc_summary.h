#pragma once
// The summary shown at the end of a complete export: how many bindings of the
// page's elements point to each PLC number.

#include "page/export_data.h"

#include <array>
#include <string>
#include <vector>

namespace qv {

struct PlcSummary {
    // Counters 0 to 30 by PLC number; the two below collect the rest.
    static constexpr std::size_t kOther = 31;   // a PLC number above 30
    static constexpr std::size_t kUnbound = 32; // an element none of whose bindings counted
    std::array<int, 33> counts{};
};

// Language texts of the two collecting rows.
constexpr int kOtherPlcText = 22089;
constexpr int kUnboundText = 22090;

// Over the records with an element: binding 0 when valid and bindings 1 to 3
// when they are PLC variables count under their PLC number (a binding whose
// number cannot be told does not count); an element none of whose bindings
// counted counts once as unbound.
PlcSummary count_plc_bindings(const ExportDataList& list);

struct PlcSummaryRow {
    std::string plc;   // the PLC number, or language text 22089 or 22090
    std::string count;
};

// A row for each PLC number with a count, by number; then "other" and
// "unbound" when they have a count.
std::vector<PlcSummaryRow> plc_summary_rows(const PlcSummary& summary);

} // namespace qv
