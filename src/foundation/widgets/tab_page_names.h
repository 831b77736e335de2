#pragma once
// A tab widget's page is shown to a screen reader as the page of its tab,
// named by the tab's caption: Qt shows it as a nameless pane, so a reader
// told of a control on a page brought up by Ctrl+Tab (dialog_tab_keys.h)
// says the control and never which tab it is on, what the eye sees first.
// Named, the page is said on the way to its control, once, whenever the
// keys come to it from outside it (another page, or the window opening on
// it). A page whose own code gave it a name keeps it; a page of a class
// with an interface of its own keeps that. Ctrl+Tab with the keys on a
// button below the tabs moves no focus, and so tells the reader nothing.

namespace qv {

// Installs the rule for every tab widget of the program; once is enough,
// again does nothing. The rule of the names a screen reader reads
// (accessible_names.h) installs it with itself.
void name_tab_pages();
bool tab_pages_named();

} // namespace qv
