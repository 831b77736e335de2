#pragma once
// A print to a file names its PDF file in the print dialog's file field. When
// the dialog's Print button is pressed (by a click, Enter or its access key),
// the name is completed before the dialog asks whether to replace a file of
// that name: ".pdf" is added to a name typed without an ending, as a save
// dialog adds its ending (file_ending.h), and a relative name is made whole
// under the home folder, where the print writes it. So the file asked about
// is the file written. Every print dialog of the program follows, the
// preview's too.

namespace qv {

// Installs the rule on the application object (once).
void complete_print_file_names();

} // namespace qv
