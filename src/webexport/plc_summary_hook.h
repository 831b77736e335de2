#pragma once
// How the export shows its per-PLC summary at the end of a complete export.
// The program installs the summary dialog at start-up; without one the
// export shows nothing there.

#include <functional>

class CUMLEntityContainer;

namespace qv {

// Shows, modally, the summary of the page's element list (its PLC list).
using PlcSummaryShower = std::function<void(CUMLEntityContainer& page)>;

// Installs the shower (an empty one removes it).
void set_plc_summary_shower(PlcSummaryShower shower);
// Runs the installed shower on the page; nothing without one.
void show_plc_summary(CUMLEntityContainer& page);

} // namespace qv
