#pragma once
// A pane that only lays out other parts says nothing of its own to a screen
// reader: a stacked widget (the pages of a tab widget, a dialog's other
// views), which shows one page at a time, and the main window's area of page
// windows. Qt shows each as a layered pane, which a reader announces on the
// way to any control inside, at a dialog's opening, at each change of tab
// and whenever the keys come back to the main window. Here each is a plain
// client, as a tab widget itself is, which a reader passes in silence. Its
// children are its child widgets: a stack's pages, as Qt gives them; the
// area's view, whose children are the page windows, as each window names
// the view its parent (Qt's own area lists the windows as its children,
// which a walk up from a window does not meet). Every control inside is
// reached, going down and going up.

namespace qv {

// Installs the rule for every such pane of the program; once is enough,
// again does nothing. The rule of the names a screen reader reads
// (accessible_names.h) installs it with itself.
void show_panes_as_layout();

} // namespace qv
