#pragma once
// Words a screen reader hears of one object of a canvas, as its description:
// what a step by keys did to it or asks next (an object just placed says it
// was added, "Added: Text"; a link's start picked says where to go next). A
// canvas has one note at most; it lasts until the canvas's next key or click,
// or the next note.

#include <QString>

class CDiagramEditor;
class CDiagramEntity;

namespace qv {

void set_element_note(const CDiagramEditor& canvas, const CDiagramEntity& obj, const QString& note);
// Forgets the canvas's note (nothing when it has none).
void clear_element_note(const CDiagramEditor& canvas);
// The note of the object, or "" (another object's, or none).
QString element_note(const CDiagramEditor& canvas, const CDiagramEntity& obj);

} // namespace qv
