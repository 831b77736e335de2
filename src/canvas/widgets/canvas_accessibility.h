#pragma once
// The canvas window to a screen reader. The viewport, where the objects are
// drawn, stands for the canvas: its children are the objects shown, in
// z-order, each with the role of its kind, what it shows and its kind as its
// name (element_faces.h), its rectangle on the screen as its extents and the
// selection as its selected state. Its default action opens its property
// dialog; giving it the focus selects it alone on the canvas; the commands
// of its popup menu are actions of its own, those of the canvas's menu the
// canvas's (canvas_menu_actions.h).
//
// The canvas tells its interface what changed; an interface is made only when
// assistive technology asks for one, and until then nothing is announced.
// The interface keeps the list of the objects shown and builds it again once
// after the document changed its list, so reading a child takes the same
// time on any page. While assistive technology listens, after every paint
// the interface compares the objects shown and the selection with what it
// last announced, in one pass: new and vanished objects, objects selected
// and unselected, and the focus moving to the object selected last. While
// nothing listens a paint does none of this. An object's interface goes
// before the object does.

#include <QString>

class CDiagramEditor;
class CDiagramEntity;

namespace qv {

// Installs the factory that gives the viewport of every canvas window its
// interface; once per program (again does nothing).
void install_canvas_accessibility();
bool canvas_accessibility_installed();

// What a canvas window tells its interface (nothing happens without one).
// The canvas was painted: the objects or the selection may have changed.
void canvas_painted(CDiagramEditor& canvas);
// The object is about to leave the canvas's document.
void canvas_object_leaving(CDiagramEditor& canvas, CDiagramEntity* obj);
// The canvas's list of objects changed (added, removed, reordered, another
// document or another set shown).
void canvas_objects_changed(CDiagramEditor& canvas);
// Whether the canvas shows the object now (shown_objects holds it); without
// a linear search while the canvas has its interface.
bool canvas_shows(const CDiagramEditor& canvas, const CDiagramEntity* obj);
// The object's accessible name (element_faces.h); while the canvas has its
// interface, the objects that read alike are counted once per change or
// paint, so naming every child stays linear.
QString canvas_element_name(const CDiagramEditor& canvas, const CDiagramEntity& obj);

} // namespace qv
