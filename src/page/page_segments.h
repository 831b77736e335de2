#pragma once
// The link segments of a page in index order, so that the chain upkeep looks
// at the segments only instead of every object of the page. The list is
// rebuilt when the page's objects changed: the page drops it on every add and
// remove, and a reorder is noticed because a segment no longer stands at the
// index it was listed with. Link names are never cached here: they are read
// from the segments whenever they are asked for, so code that sets a link end
// on a segment of the page needs to tell nobody.

#include "canvas/diagram_entity_container.h"

#include <string>
#include <unordered_map>
#include <vector>

class CUMLLineSegment;

namespace qv {

class PageSegments {
public:
    struct Entry {
        CUMLLineSegment* segment = nullptr;
        int index = 0;
    };

    // Forgets the list (the page's objects were added to or removed).
    void Invalidate() { m_built = false; }
    // The segments among the objects, in index order.
    const std::vector<Entry>& InOrder(const CDiagramEntityContainer::EntityList& objects);

private:
    bool IsCurrent(const CDiagramEntityContainer::EntityList& objects) const;

    std::vector<Entry> m_entries;
    std::size_t m_objectCount = 0;
    bool m_built = false;
};

// The segments whose start or end link names an object, by that name, each
// list in index order: taken once for a whole move of several objects, during
// which no link name changes.
class LinkEndMap {
public:
    // Of the given segments, in their order.
    explicit LinkEndMap(const std::vector<CUMLLineSegment*>& segments);
    // The segments naming that object at either end; empty when none.
    const std::vector<CUMLLineSegment*>& Attached(const std::string& name) const;

private:
    std::unordered_map<std::string, std::vector<CUMLLineSegment*>> m_byName;
};

} // namespace qv
