#include "page/element_names.h"

#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"
#include "page/uml_entity.h"
#include "page/uml_line_segment.h"

#include <unordered_map>
#include <unordered_set>

namespace qv {

namespace {

using NameSet = std::unordered_set<std::string>;

// The name to number from: the default name stands for "any name".
bool is_default_name(const std::string& name)
{
    return name.empty() || name == CUMLEntity::kDefaultName;
}

std::string name_stem(const std::string& wanted)
{
    if (is_default_name(wanted))
        return CUMLEntity::kDefaultName;
    std::size_t end = wanted.size();
    while (end > 0 && wanted[end - 1] >= '0' && wanted[end - 1] <= '9')
        --end;
    return end == 0 ? std::string(CUMLEntity::kDefaultName) : wanted.substr(0, end);
}

// The number n of a name that is stem + n as the numbering writes it (no
// leading zero), when n is at most `limit`; 0 otherwise.
std::size_t numbered(const std::string& name, const std::string& stem, std::size_t limit)
{
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0 || name[stem.size()] == '0')
        return 0;
    std::size_t n = 0;
    for (std::size_t i = stem.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + static_cast<std::size_t>(c - '0');
        if (n > limit)
            return 0;
    }
    return n;
}

// One element's name among the page's other elements, without building a
// set: the page adds its elements one at a time, and a page of thousands of
// elements must not pay for a set per element added.
std::string free_name_on_page(const CDiagramEntityContainer& page, const std::string& wanted,
                              const CDiagramEntity* except)
{
    if (!is_default_name(wanted) && !element_name_exists(page, wanted, except))
        return wanted;
    const std::string stem = name_stem(wanted);
    // n elements can take at most n numbers, so one of 1 .. n + 1 is free.
    const std::size_t limit = page.GetData().size() + 1;
    std::vector<bool> taken(limit + 1, false);
    for (const auto& entity : page.GetData()) {
        if (entity != nullptr && entity.get() != except)
            taken[numbered(entity->GetName(), stem, limit)] = true;
    }
    std::size_t n = 1;
    while (taken[n])
        ++n;
    return stem + std::to_string(n);
}

} // namespace

bool element_name_exists(const CDiagramEntityContainer& page, const std::string& name,
                         const CDiagramEntity* except)
{
    for (const auto& entity : page.GetData()) {
        if (entity != nullptr && entity.get() != except && entity->GetName() == name)
            return true;
    }
    return false;
}

std::string unique_element_name(const CDiagramEntityContainer& page, const std::string& wanted,
                                const CDiagramEntity* except)
{
    return free_name_on_page(page, wanted, except);
}

bool make_element_name_unique(const CDiagramEntityContainer& page, CDiagramEntity& element)
{
    const std::string name = unique_element_name(page, element.GetName(), &element);
    if (name == element.GetName())
        return false;
    element.SetName(name);
    return true;
}

int make_pasted_names_unique(const CDiagramEntityContainer& page, const std::vector<CDiagramEntity*>& added)
{
    const std::unordered_set<const CDiagramEntity*> addedSet(added.begin(), added.end());
    NameSet used;
    used.reserve(page.GetData().size());
    for (const auto& entity : page.GetData()) {
        if (entity != nullptr && addedSet.count(entity.get()) == 0)
            used.insert(entity->GetName());
    }
    // Per stem the number to try next: names are only added here, so the
    // lowest free number never lies below it.
    std::unordered_map<std::string, std::size_t> nextNumber;
    const auto free_name = [&](const std::string& wanted) {
        if (!is_default_name(wanted) && used.count(wanted) == 0)
            return wanted;
        const std::string stem = name_stem(wanted);
        std::size_t& n = nextNumber.try_emplace(stem, 1).first->second;
        std::string candidate = stem + std::to_string(n);
        while (used.count(candidate) != 0)
            candidate = stem + std::to_string(++n);
        return candidate;
    };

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
        const std::string name = free_name(old);
        used.insert(name);
        if (name != old) {
            entity->SetName(name);
            ++renamed;
        }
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
