#pragma once
// How each kind of canvas object shows to assistive technology (a screen
// reader): its role, the name of its kind where the object carries no type
// caption of its own, and the object's name, which says what the eye sees
// of it and tells it from the other objects of the canvas. The libraries
// that bring object kinds register theirs at start-up; an unregistered kind
// shows as a graphic. A kind registered as hidden (a stand-in that is never
// drawn) is not shown at all.

#include <QAccessible>
#include <QString>

#include <QRect>

#include <string>
#include <unordered_map>
#include <vector>

class CDiagramEditor;
class CDiagramEntity;

namespace qv {

struct ElementFace {
    QAccessible::Role role = QAccessible::Graphic;
    // The kind's name in the interface's language; null: the type caption.
    QString (*kindName)() = nullptr;
    bool hidden = false;
    // The role says the kind already (a push button's role is "push button"):
    // a screen reader says the role with the name, so the name leaves the
    // kind out.
    bool roleSaysKind = false;
    // What an object of the kind joins ("from Motor to Device"), which the
    // eye sees of it besides its words; "" when it joins nothing now. Null:
    // the kind joins nothing.
    QString (*joins)(const CDiagramEntity& obj) = nullptr;
};

// Registers (or replaces) the face of the objects of that type name.
void set_element_face(const std::string& type, const ElementFace& face);
// The face registered for the object's type, or the default one.
ElementFace element_face(const CDiagramEntity& obj);
// The name of the object's kind: its type caption, else the kind's
// registered name, else the canvas's word for an object.
QString element_kind_name(const CDiagramEntity& obj);
// The words that name the object of its own: its user name, else the text
// it shows, else the variable or content it shows (GetShownContent); then what it joins, where its kind
// joins objects ("commands, from Queue to Motor"); "" when it has none of them.
QString element_own_words(const CDiagramEntity& obj);
// The object's accessible name on the canvas: its own words with its kind
// ("Heating plan, Calendar"), the kind left out where the role says it
// ("ButtonON" for a push button). The kind alone would say nothing of which
// object it is, and two objects may read alike (a label and a push button
// that show the same words, two monitors of one variable): then the object's
// place on the page follows ("Bit array, 240, 420"; "460, 330" for an image
// that shows nothing that names it), so that no two names are the same.
QString element_accessible_name(const CDiagramEditor& canvas, const CDiagramEntity& obj);

// How many of the objects shown read alike (the same name before the
// place), counted once so that naming every object stays linear in their
// number.
using ElementNameCensus = std::unordered_map<QString, int>;
ElementNameCensus element_name_census(const std::vector<CDiagramEntity*>& shown);
// The object's accessible name as above, against a census of the objects shown.
QString element_accessible_name(const CDiagramEntity& obj, const ElementNameCensus& census);
// Whether a face is registered for the type name.
bool has_element_face(const std::string& type);

// The objects the canvas shows, in z-order (no hidden kinds, no gaps).
std::vector<CDiagramEntity*> shown_objects(const CDiagramEditor& canvas);
// Where the canvas draws the object, in viewport pixels; at least one pixel
// wide and high (a straight link line has no width of its own).
QRect object_client_rect(const CDiagramEditor& canvas, const CDiagramEntity& obj);
// Where the canvas draws the object selected, in viewport pixels: its place
// with the selection markers, which stand out half a marker beyond its sides.
QRect object_drawn_client_rect(const CDiagramEditor& canvas, const CDiagramEntity& obj);

} // namespace qv
