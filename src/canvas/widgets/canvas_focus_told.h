#pragma once
// Where the keys are, told to a screen reader when the canvas window takes
// the keyboard focus back (a menu or a dialog closed, its window active
// again). The widget that has the focus is the scroll area, whose own
// interface is a nameless frame around the canvas: Qt tells the focus on it,
// or, after a popup menu, nothing. Once Qt is done, the canvas's interface
// (its viewport's) is told focused: the object selected last that the keys
// work on, else the canvas itself.

class CDiagramEditor;

namespace qv {

// Tells the canvas's focus from the event loop, while the canvas still has
// the keys and assistive technology listens.
void tell_canvas_focus(CDiagramEditor& canvas);

} // namespace qv
