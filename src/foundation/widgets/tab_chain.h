#pragma once
// The Tab order of a window as its layouts show it. Qt chains the controls
// in the order they were created, which is not the order a window that
// creates its fields first and lays them out afterwards shows them in.

class QWidget;

namespace qv {

// Chains the controls inside root in the order its layouts place them:
// a vertical box top to bottom, a horizontal box in its reading direction,
// a grid and a form row by row (in a form the label's control before the
// field), a widget with a layout of its own (a group box, a panel) where it
// stands, with its controls inside, and each page of a tab widget after
// its tab bar. A radio button has its place while Tab passes over it (see
// radio_group_tabs.h). Controls outside every layout keep their place in the chain.
// Run it again after controls were added.
void order_tab_chain(QWidget* root);

} // namespace qv
