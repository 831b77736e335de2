#pragma once
// The keys that turn a window's tabs, one rule for every window of the
// program: Ctrl+Tab and Ctrl+PageDown bring up the next tab page,
// Ctrl+Shift+Tab (X reports it as Ctrl+Backtab) and Ctrl+PageUp the one
// before, wrapping round at the ends and passing over tabs that are disabled
// or hidden. They do so wherever the focus is in the window: on a page, on
// the tab bar, or on OK, Cancel and Apply below the tabs (Qt's tab widget
// turns only while the focus is inside it).
//
// The focus stays where it was unless the page that held it goes: then it
// moves to the new page, to the control last used there or else its first
// control, as Qt's tab widget does it.
//
// The tabs turned are those of the tab widget that holds the focus (the
// innermost, when tab widgets lie inside one another), else the outermost
// one of the window. A tab widget with no other page to bring up, or hidden,
// does not count.
//
// A window whose owner lies in a page area (the property dialogs sit over
// their canvas, and the dialogs they open over them) keeps Ctrl+Tab and
// Ctrl+Shift+Tab even without tabs to turn: Qt's page area takes them from
// every window it owns and would bring up another page window behind the
// dialog. The rule takes the keys as the window receives them from the
// window system, before any control of it, and so before the page area.
// The main window's page area keeps its own Ctrl+Tab.

namespace qv {

// Installs the rule on the application object; once is enough, again does
// nothing. Goes with the application object.
void turn_tabs_by_keys();
// Whether the rule is installed on the application object.
bool turns_tabs_by_keys();

} // namespace qv
