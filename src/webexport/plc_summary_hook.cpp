/*
 * Keeps the one installed summary shower in a function-local static created on first use, and
 * calls it only when one is set.
 */
#include "webexport/plc_summary_hook.h"

#include <utility>

namespace qv {

namespace {

PlcSummaryShower& installed_shower()
{
    static PlcSummaryShower shower;
    return shower;
}

} // namespace

void set_plc_summary_shower(PlcSummaryShower shower)
{
    installed_shower() = std::move(shower);
}

void show_plc_summary(CUMLEntityContainer& page)
{
    if (installed_shower())
        installed_shower()(page);
}

} // namespace qv
