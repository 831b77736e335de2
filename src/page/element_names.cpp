/*
 * Gives elements page-unique names and tells whether a name is taken. It asks the page's
 * ElementNameIndex when the document is a CUMLEntityContainer, and walks the document's objects
 * otherwise. The paste path builds its own index of the page's other elements and renames the
 * added elements against it in order. It then rewrites the added segments' link ends from old
 * names to new ones.
 */
#include "page/element_names.h"

#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"
#include "page/element_name_index.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"

#include <unordered_map>
#include <unordered_set>

namespace qv {

namespace {

// Only a CUMLEntityContainer keeps a name index; any other document gets null, which sends callers
// to the walk.
const ElementNameIndex* index_of(const CDiagramEntityContainer& page)
{
    const auto* umlPage = dynamic_cast<const CUMLEntityContainer*>(&page);
    return umlPage != nullptr ? &umlPage->GetNameIndex() : nullptr;
}

// The rule over a document without an index: one walk over its objects.
std::string free_name_by_walk(const CDiagramEntityContainer& page, const std::string& wanted,
                              const CDiagramEntity* except)
{
    if (!is_default_element_name(wanted) && !element_name_exists(page, wanted, except))
        return wanted;
    const std::string stem = element_name_stem(wanted);
    // n elements can take at most n numbers, so one of 1 .. n + 1 is free.
    const std::size_t limit = page.GetData().size() + 1;
    // Index 0 is never set, since a numbered name's number is at least 1, and numbers above limit
    // are dropped to keep taken in range. With three objects, limit is 4 and at most three of
    // taken[1..4] are set, so the loop below stops by n = 4.
    std::vector<bool> taken(limit + 1, false);
    for (const auto& entity : page.GetData()) {
        std::string_view nameStem;
        std::uint64_t number = 0;
        if (entity != nullptr && entity.get() != except &&
            split_numbered_name(entity->GetName(), nameStem, number) && nameStem == stem && number <= limit)
            taken[number] = true;
    }
    // With Motor1 and Motor3 on the page and Motor3 wanted, taken[1] and taken[3] are set and the
    // result is Motor2.
    std::size_t n = 1;
    while (taken[n])
        ++n;
    return stem + std::to_string(n);
}

} // namespace

bool element_name_exists(const CDiagramEntityContainer& page, const std::string& name,
                         const CDiagramEntity* except)
{
    if (const ElementNameIndex* names = index_of(page))
        return names->Contains(name, except);
    for (const auto& entity : page.GetData()) {
        if (entity != nullptr && entity.get() != except && entity->GetName() == name)
            return true;
    }
    return false;
}

std::string unique_element_name(const CDiagramEntityContainer& page, const std::string& wanted,
                                const CDiagramEntity* except)
{
    if (const ElementNameIndex* names = index_of(page))
        return names->FreeName(wanted, except);
    return free_name_by_walk(page, wanted, except);
}

bool make_element_name_unique(CDiagramEntityContainer& page, CDiagramEntity& element)
{
    // Passing the element as except keeps its own name from counting against it, whether or not it
    // is in the page yet.
    const std::string name = unique_element_name(page, element.GetName(), &element);
    if (name == element.GetName())
        return false;
    page.RenameEntity(element, name);
    return true;
}

int make_pasted_names_unique(const CDiagramEntityContainer& page, const std::vector<CDiagramEntity*>& added)
{
    // The added elements are already in the page under their old names; leaving them out of this
    // index keeps each from blocking its own name.
    const std::unordered_set<const CDiagramEntity*> addedSet(added.begin(), added.end());
    ElementNameIndex names;
    for (const auto& entity : page.GetData()) {
        if (entity != nullptr && addedSet.count(entity.get()) == 0)
            names.Insert(entity.get());
    }
    return name_pasted_elements(names, added);
}

int name_pasted_elements(ElementNameIndex& names, const std::vector<CDiagramEntity*>& added)
{
    // Old name -> new name, separately for segments (links of type 16 and 32
    // name segments) and for elements (the side links name elements). Where two
    // added objects shared a name, the first one's new name counts.
    std::unordered_map<std::string, std::string> segmentNames;
    std::unordered_map<std::string, std::string> elementNames;
    int renamed = 0;
    for (CDiagramEntity* entity : added) {
        if (entity == nullptr)
            continue;
        const std::string old = entity->GetName();
        // Added elements handled earlier are indexed under their new names by now, so two pasted
        // copies sharing one name get different numbers.
        const std::string name = names.FreeName(old);
        if (name != old) {
            entity->SetName(name);
            ++renamed;
        }
        names.Insert(entity);
        auto& map = dynamic_cast<CUMLLineSegment*>(entity) != nullptr ? segmentNames : elementNames;
        map.emplace(old, name);
    }

    for (CDiagramEntity* entity : added) {
        auto* segment = dynamic_cast<CUMLLineSegment*>(entity);
        if (segment == nullptr)
            continue;
        for (const int end : {static_cast<int>(LinkStart), static_cast<int>(LinkEnd)}) {
            const int type = segment->GetLinkType(end);
            if (type == 0)
                continue;
            // A type with any of its low four bits set names an element; any other non-zero type
            // is looked up among segment names. A link end naming no added object is left as it
            // is.
            const auto& map = (type & 0xF) != 0 ? elementNames : segmentNames;
            const auto found = map.find(segment->GetLink(end));
            if (found != map.end())
                segment->SetLink(end, found->second);
        }
    }

    for (CDiagramEntity* entity : added) {
        if (auto* element = dynamic_cast<CUMLEntity*>(entity))
            element->SetSourceName("");
    }
    return renamed;
}

} // namespace qv
