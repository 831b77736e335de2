#pragma once
// What a screen reader hears of the object just placed by keys: once placed,
// the object takes the focus, and its description says it was added ("Added:
// Text"), as a reader speaks the description of the object it comes to. The
// note lasts until the canvas's next key or click, or the next placement.

#include <QString>

class CDiagramEditor;
class CDiagramEntity;

namespace qv {

void set_placed_note(const CDiagramEditor& canvas, const CDiagramEntity& obj, const QString& note);
// Forgets the canvas's note (nothing when it has none).
void clear_placed_note(const CDiagramEditor& canvas);
// The note of the object, or "" (another object, or none placed).
QString placed_note(const CDiagramEditor& canvas, const CDiagramEntity& obj);

} // namespace qv
