#pragma once
// The printer the main program prints on: chosen in the printer set-up and
// used by every page's print commands for the rest of the run.

class QPrinter;

namespace qv {

QPrinter& shared_printer();

} // namespace qv
