#pragma once
// A stacked widget (the pages of a tab widget, a dialog's other views) shows
// one of its pages at a time: it lays them out and says nothing of its own.
// Qt shows it to a screen reader as a layered pane, which the reader
// announces on the way to any control of its pages, at a dialog's opening
// and at each change of tab. Here it is a plain client, as the tab widget
// itself is, which a reader passes in silence; its children are its pages as
// before, so every control of them is reached as it was.

namespace qv {

// Installs the rule for every stacked widget of the program; once is enough,
// again does nothing. The rule of the names a screen reader reads
// (accessible_names.h) installs it with itself.
void show_stacks_as_layout();

} // namespace qv
