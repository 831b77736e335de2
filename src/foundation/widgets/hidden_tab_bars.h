#pragma once
// A tab widget over one page hides its tab bar (tabBarAutoHide), yet Qt still
// shows the bar to a screen reader, its current tab told focused beside the
// control that has the focus; so it does with the bar of a tab widget in a
// part of a window not shown (the print dialog's options before they are
// opened). Here a tab bar that the eye does not see is no child of its tab
// widget for assistive technology: it is neither found nor focused. A bar
// that shows is a child as before.

namespace qv {

// Installs the rule for every tab widget of the program; once is enough,
// again does nothing. The rule of the names a screen reader reads
// (accessible_names.h) installs it with itself.
void leave_hidden_tab_bars_out();
bool hidden_tab_bars_left_out();

} // namespace qv
