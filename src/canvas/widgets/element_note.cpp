#include "canvas/widgets/element_note.h"

#include <map>
#include <utility>

namespace qv {

namespace {

// By canvas: the object with a note and the note. The object is only
// compared, never read: the note goes with the canvas's next input.
std::map<const CDiagramEditor*, std::pair<const CDiagramEntity*, QString>>& element_notes()
{
    static std::map<const CDiagramEditor*, std::pair<const CDiagramEntity*, QString>> notes;
    return notes;
}

} // namespace

void set_element_note(const CDiagramEditor& canvas, const CDiagramEntity& obj, const QString& note)
{
    element_notes()[&canvas] = {&obj, note};
}

void clear_element_note(const CDiagramEditor& canvas)
{
    element_notes().erase(&canvas);
}

QString element_note(const CDiagramEditor& canvas, const CDiagramEntity& obj)
{
    const auto found = element_notes().find(&canvas);
    return found != element_notes().end() && found->second.first == &obj ? found->second.second : QString();
}

} // namespace qv
