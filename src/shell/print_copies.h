#pragma once
// How the copies of a print are laid on sheets. A printer that makes copies
// itself gets the print once, with the number of copies; for one that does
// not, the program prints the pages as often as asked, in the order asked,
// and the printer's own count is 1 so that nothing comes out twice.
// Collated copies follow each other whole (1 2 3, 1 2 3); uncollated, each
// page comes as often as asked before the next (1 1, 2 2, 3 3).

#include <vector>

namespace qv {

struct CopyPlan {
    int printerCopies = 1;  // the copy count the printer is given
    std::vector<int> pages; // the pages (from 0) the program prints, sheet by sheet
};

// A count of copies below 1 counts as 1.
CopyPlan plan_copies(int pageCount, int copies, bool collate, bool printerMakesCopies);

} // namespace qv
