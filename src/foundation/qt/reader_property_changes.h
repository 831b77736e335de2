#pragma once
// A changed name or description reaches a screen reader with its new text.
// Qt's accessibility bridge (Qt 6.4) sends these two changes with the object
// in place of the text, which a reader cannot speak: Orca drops them ("bad
// content"), so an element moved by keys, or a step told through a
// description, is never heard. While the bridge is connected, the program
// sends these two changes itself, as the accessibility bus defines them (the
// new text with the change, from the object's own path); every other event
// takes Qt's way.

namespace qv {

// Installs the rule as the program's accessibility update handler (a handler
// installed before it still gets every event). Once.
void tell_property_changes_whole();
bool tells_property_changes_whole();

} // namespace qv
