/*
 * Keeps a cached, index-ordered list of a page's link segments and groups segments by the object
 * names at their link ends. InOrder reuses the list only while IsCurrent finds it built, the
 * object count unchanged and each listed segment still at its listed index; otherwise it rescans
 * every object.
 */
#include "page/page_segments.h"

#include "page/uml_line_segment.h"

namespace qv {

bool PageSegments::IsCurrent(const CDiagramEntityContainer::EntityList& objects) const
{
    if (!m_built || objects.size() != m_objectCount)
        return false;
    for (const Entry& entry : m_entries) {
        // Compares pointers only, so a segment that moved away from its listed index marks the
        // list stale.
        if (objects[static_cast<std::size_t>(entry.index)].get() != entry.segment)
            return false;
    }
    return true;
}

const std::vector<PageSegments::Entry>& PageSegments::InOrder(const CDiagramEntityContainer::EntityList& objects)
{
    if (IsCurrent(objects))
        return m_entries;
    m_entries.clear();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(objects[i].get()))
            m_entries.push_back({segment, static_cast<int>(i)});
    }
    m_objectCount = objects.size();
    m_built = true;
    return m_entries;
}

LinkEndMap::LinkEndMap(const std::vector<CUMLLineSegment*>& segments)
{
    for (CUMLLineSegment* segment : segments) {
        const std::string start = segment->GetLink(LinkStart);
        const std::string end = segment->GetLink(LinkEnd);
        if (!start.empty())
            m_byName[start].push_back(segment);
        // A segment whose two ends name the same object is listed once under that name.
        if (!end.empty() && end != start)
            m_byName[end].push_back(segment);
    }
}

const std::vector<CUMLLineSegment*>& LinkEndMap::Attached(const std::string& name) const
{
    static const std::vector<CUMLLineSegment*> none;
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? none : found->second;
}

} // namespace qv
