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
};

// Registers (or replaces) the face of the objects of that type name.
void set_element_face(const std::string& type, const ElementFace& face);
// The face registered for the object's type, or the default one.
ElementFace element_face(const CDiagramEntity& obj);
// The name of the object's kind: its type caption, else the kind's
// registered name, else the canvas's word for an object.
QString element_kind_name(const CDiagramEntity& obj);
// The words that name the object of its own: its user name, else the text
// it shows, else the variable it shows; "" when it has none of them.
QString element_own_words(const CDiagramEntity& obj);
// The object's accessible name on the canvas: its own words with its kind
// ("Heating plan, Calendar"). The kind alone would say nothing of which
// object it is, and two objects of a kind may show the same words: then the
// object's place on the page follows ("Slider, 240, 420").
QString element_accessible_name(const CDiagramEditor& canvas, const CDiagramEntity& obj);

// How many of the objects shown read alike (the same own words and kind),
// counted once so that naming every object stays linear in their number.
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

} // namespace qv
