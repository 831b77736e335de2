#pragma once
// The canvas window to a screen reader. The viewport, where the objects are
// drawn, stands for the canvas: its children are the objects shown, in
// z-order, each with the role of its kind, what it shows and its kind as its
// name (element_faces.h), the value it shows on a scale as its value (a
// slider's, canvas_element_accessible.h), its rectangle on the screen as its
// extents and the selection as its selected state. Its default action opens its property
// dialog; giving it the focus selects it alone on the canvas; the commands
// of its popup menu are actions of its own, those of the canvas's menu the
// canvas's (canvas_menu_actions.h).
//
// The canvas tells its interface what changed; an interface is made only when
// assistive technology asks for one, and until then nothing is announced.
// The interface keeps the list of the objects shown and builds it again once
// after the document changed its list, so reading a child takes the same
// time on any page. A screen reader keeps its own copy of the children and
// changes it only as it is told; while assistive technology listens the
// interface tells it every change, so that its copy stays the children in
// order: each child that leaves is told as removed while it still answers
// (an object the document deletes, when it is about to; one that another
// package or another document hides, once the list changed), and each that
// comes (or moved in the z-order) as added at its own place, once the
// change is done (from the event loop, or the paint that comes first).
// After every paint it compares the selection with what it last announced,
// in one pass: objects selected and unselected, and, while the keys are on
// the canvas, the focus moving to the object selected last. Only the control
// with the keys ever says it has the focus: an object selected from another
// window (the element list, the check messages) leaves the focus where the
// keys are, and an object has the focused state only while the canvas has
// them. When the object told as the focus leaves, the focus
// is told again, on the object selected, else on the canvas; an object that
// stays but reads otherwise once others came or went (a namesake) is told
// by its new name. While nothing listens a change or a paint does none of
// this. An object's interface goes before the object does.
//
// The canvas's name says which part of the document it shows, when not the
// whole (the page canvas's package); a change of it is told with the
// children, and while the keys are on the canvas the focus is told anew:
// the object selected, which says the part shown as its description until
// the focus moves on, else the canvas, so that a screen reader says where it
// is with what the keys work on.

#include <QString>

class CDiagramEditor;
class QAccessibleInterface;
class CDiagramEntity;

namespace qv {

// Installs the factory that gives the viewport of every canvas window its
// interface; once per program (again does nothing).
void install_canvas_accessibility();
bool canvas_accessibility_installed();

// What a canvas window tells its interface (nothing happens without one).
// The canvas was painted: the objects or the selection may have changed.
void canvas_painted(CDiagramEditor& canvas);
// The canvas's keys moved the object they work on, or resized it: a
// listener hears where it stands now (left, top), or how large it is.
void canvas_object_moved(CDiagramEditor& canvas, CDiagramEntity* obj, bool resized);
// Tells the focus on the canvas's interface or an object's; a static text's
// words told while it was not yet the focus (element_note.h) follow as a
// change of its description, which a reader does not say with its focus.
void announce_canvas_focus(QAccessibleInterface* focus);
// Words for a listener about the object the canvas's keys work on (a step
// of placing or linking by keys): its description says them until the
// canvas's next input, and a reader hears them. False when the keys are not
// on the canvas or on no object there, or nobody listens.
bool canvas_tell_of_focus(CDiagramEditor& canvas, const QString& words);
// The object is about to leave the canvas's document.
void canvas_object_leaving(CDiagramEditor& canvas, CDiagramEntity* obj);
// The canvas's list of objects changed (added, removed, reordered, another
// document or another set shown).
void canvas_objects_changed(CDiagramEditor& canvas);
// The canvas is about to show another document (or none): every object it
// shows leaves while the one it shows is still there.
void canvas_document_leaving(CDiagramEditor& canvas);
// The canvas window is going: its interface forgets the objects without
// telling each one (the window's own interface goes with it).
void canvas_going(CDiagramEditor& canvas);
// Whether the canvas shows the object now (shown_objects holds it); without
// a linear search while the canvas has its interface.
bool canvas_shows(const CDiagramEditor& canvas, const CDiagramEntity* obj);
// The object's accessible name (element_faces.h), as its interface gives it
// to a reader; while the canvas has its interface, the objects that read
// alike are counted once per change or paint, so naming every child stays
// linear.
QString canvas_element_name(const CDiagramEditor& canvas, const CDiagramEntity& obj);
// The object's accessible description: the words told of it last
// (canvas_tell_of_focus, element_note.h); where it stands (or how large it is)
// for the object the keys moved last, the canvas's name for the object told
// first as the focus after another part of the document came into view,
// each until the focus moves on; else none (the name and the role say what
// the object is).
QString canvas_element_description(const CDiagramEditor& canvas, const CDiagramEntity& obj);

} // namespace qv
