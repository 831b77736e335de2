/*
 * Expands a print into the page order the program prints. For 3 pages and 2 copies, collated gives
 * 0 1 2 0 1 2 and uncollated gives 0 0 1 1 2 2.
 */
#include "shell/print_copies.h"

#include <algorithm>

namespace qv {

CopyPlan plan_copies(int pageCount, int copies, bool collate, bool printerMakesCopies)
{
    CopyPlan plan;
    copies = std::max(copies, 1);
    if (printerMakesCopies) {
        plan.printerCopies = copies;
        copies = 1;
    }
    const int outer = collate ? copies : pageCount;
    const int inner = collate ? pageCount : copies;
    for (int i = 0; i < outer; ++i)
        for (int j = 0; j < inner; ++j)
            plan.pages.push_back(collate ? j : i);
    return plan;
}

} // namespace qv
