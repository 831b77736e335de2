#include "canvas/widgets/placed_note.h"

#include <map>
#include <utility>

namespace qv {

namespace {

// By canvas: the object placed last and its note. The object is only
// compared, never read: the note goes with the canvas's next input.
std::map<const CDiagramEditor*, std::pair<const CDiagramEntity*, QString>>& placed_notes()
{
    static std::map<const CDiagramEditor*, std::pair<const CDiagramEntity*, QString>> notes;
    return notes;
}

} // namespace

void set_placed_note(const CDiagramEditor& canvas, const CDiagramEntity& obj, const QString& note)
{
    placed_notes()[&canvas] = {&obj, note};
}

void clear_placed_note(const CDiagramEditor& canvas)
{
    placed_notes().erase(&canvas);
}

QString placed_note(const CDiagramEditor& canvas, const CDiagramEntity& obj)
{
    const auto found = placed_notes().find(&canvas);
    return found != placed_notes().end() && found->second.first == &obj ? found->second.second : QString();
}

} // namespace qv
