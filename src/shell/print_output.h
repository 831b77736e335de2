#pragma once
// Where a print goes. A printer that writes a file (Print to File: a PDF) is
// given a file in memory, and the whole print is then saved through the
// program's one safe writer (safe_file_save.h): a full disk, a folder that
// refuses the file or one that is not there fails the print with the
// system's reason, and the file stays as it was (no empty or cut file in its
// place). Qt's PDF engine, writing to a file that refuses its bytes, would
// say nothing and would write nothing for the rest of the run; a print that
// still comes out cut (no room in memory, a file size limit) is told too,
// and the printer is given a new engine, so the next print works. A print on
// a printer itself goes there as it is.

#include <functional>
#include <string>

class QPrinter;

namespace qv {

struct PrintOutcome {
    bool printed = false;
    // Why it failed, in the system's words; empty when nothing says.
    std::string reason;
};

// Prints on the printer through paint, which draws the print on it and says
// whether it could.
PrintOutcome print_on(QPrinter& printer, const std::function<bool()>& paint);

// The message that tells the user the print failed: the file or printer
// named, and the reason.
std::string print_failure_text(const QPrinter& printer, const PrintOutcome& outcome);

} // namespace qv
