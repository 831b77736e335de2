/*
 * Indexes element names on a page so duplicates can be found and free numbered names handed out.
 * m_byElement keeps the name each element was indexed under, and m_names lists the holders of each
 * name, duplicates included. m_stems counts the taken numbers per stem, such as 3 for "Edit3",
 * with a frontier and a set of holes so the lowest free number is cheap to find. Insert ignores an
 * element already held, so a rename needs Erase and then Insert. Erase uses the stored name, not
 * the current one.
 */
#include "page/element_name_index.h"

#include "canvas/diagram_entity.h"
#include "page/uml_entity.h"

#include <algorithm>

namespace qv {

namespace {

// More digits than this cannot be a number the rule hands out: a page would
// need that many elements first.
constexpr std::size_t kMaxNumberDigits = 18;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// "Button12" gives 6, while "123" and "" give 0.
std::size_t stem_length(std::string_view name)
{
    std::size_t end = name.size();
    while (end > 0 && is_digit(name[end - 1]))
        --end;
    return end;
}

} // namespace

bool is_default_element_name(std::string_view name)
{
    return name.empty() || name == CUMLEntity::kDefaultName;
}

std::string element_name_stem(std::string_view wanted)
{
    // "Edit3" gives "Edit". A name of digits only, such as "12", has no stem and gives the default
    // name.
    const std::size_t end = is_default_element_name(wanted) ? 0 : stem_length(wanted);
    return end == 0 ? std::string(CUMLEntity::kDefaultName) : std::string(wanted.substr(0, end));
}

bool split_numbered_name(std::string_view name, std::string_view& stem, std::uint64_t& number)
{
    const std::size_t end = stem_length(name);
    const std::string_view digits = name.substr(end);
    // A leading zero is refused, so "Edit05" and "Edit0" reserve nothing, and "Edit5" alone claims
    // 5. At most 18 digits keeps the value below 10^18, so the loop cannot overflow.
    if (digits.empty() || digits.front() == '0' || digits.size() > kMaxNumberDigits)
        return false;
    number = 0;
    for (const char c : digits)
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    // `stem` views into `name`. Callers copy it before `name` can go away.
    stem = name.substr(0, end);
    return true;
}

int ElementNameIndex::Numbers::Count(std::uint64_t n) const
{
    const auto found = counts.find(n);
    return found == counts.end() ? 0 : found->second;
}

void ElementNameIndex::Numbers::Take(std::uint64_t n)
{
    // Only the first holder of a number changes the frontier or the holes. A number below the
    // frontier must be a hole when it is free, and taking it fills that hole.
    if (counts[n]++ > 0)
        return;
    if (n < frontier) {
        holes.erase(n);
        return;
    }
    // Numbers pass the frontier only once each, so finding the lowest free
    // number costs no more over a page's life than the numbers it took.
    while (Count(frontier) > 0)
        ++frontier;
}

void ElementNameIndex::Numbers::Release(std::uint64_t n)
{
    const auto found = counts.find(n);
    // A number that was never taken, or that another element still holds, changes nothing.
    if (found == counts.end() || --found->second > 0)
        return;
    counts.erase(found);
    // A number at or above the frontier just leaves the counts, because the frontier never moves
    // back.
    if (n < frontier)
        holes.insert(n);
}

void ElementNameIndex::AddName(const std::string& name, const CDiagramEntity* element)
{
    m_names[name].push_back(element);
    std::string_view stem;
    std::uint64_t number = 0;
    // Only numbered names reserve a number. "Edit" alone reserves nothing under the stem "Edit".
    if (split_numbered_name(name, stem, number))
        m_stems[std::string(stem)].Take(number);
}

void ElementNameIndex::RemoveName(const std::string& name, const CDiagramEntity* element)
{
    const auto found = m_names.find(name);
    if (found == m_names.end())
        return;
    std::vector<const CDiagramEntity*>& holders = found->second;
    const auto holder = std::find(holders.begin(), holders.end(), element);
    if (holder == holders.end())
        return;
    holders.erase(holder);
    if (holders.empty())
        m_names.erase(found);
    std::string_view stem;
    std::uint64_t number = 0;
    if (!split_numbered_name(name, stem, number))
        return;
    const auto numbers = m_stems.find(std::string(stem));
    if (numbers == m_stems.end())
        return;
    numbers->second.Release(number);
    // A stem holding no number is dropped, along with its frontier and holes.
    if (numbers->second.counts.empty())
        m_stems.erase(numbers);
}

void ElementNameIndex::Insert(const CDiagramEntity* element)
{
    if (element == nullptr)
        return;
    // The name is captured now. Later renames of the element go unseen until it is erased and
    // inserted again.
    const auto [slot, inserted] = m_byElement.try_emplace(element, element->GetName());
    if (inserted)
        AddName(slot->second, element);
}

void ElementNameIndex::Erase(const CDiagramEntity* element)
{
    const auto found = m_byElement.find(element);
    if (found == m_byElement.end())
        return;
    RemoveName(found->second, element);
    m_byElement.erase(found);
}

void ElementNameIndex::Clear()
{
    m_byElement.clear();
    m_names.clear();
    m_stems.clear();
}

bool ElementNameIndex::Holds(const CDiagramEntity* element) const
{
    return m_byElement.count(element) != 0;
}

const std::string* ElementNameIndex::IndexedName(const CDiagramEntity* element) const
{
    const auto found = m_byElement.find(element);
    return found == m_byElement.end() ? nullptr : &found->second;
}

bool ElementNameIndex::Contains(const std::string& name, const CDiagramEntity* except) const
{
    const auto found = m_names.find(name);
    if (found == m_names.end())
        return false;
    const std::string* own = IndexedName(except);
    // The element's own entry is subtracted only when it is indexed under this very name. If
    // "Edit1" is held by A and B, the check with A is 2 > 1, which is true. If A alone holds it,
    // the check is 1 > 1, which is false.
    return found->second.size() > (own != nullptr && *own == name ? 1U : 0U);
}

const std::vector<const CDiagramEntity*>* ElementNameIndex::Holders(const std::string& name) const
{
    const auto found = m_names.find(name);
    return found == m_names.end() ? nullptr : &found->second;
}

std::string ElementNameIndex::FreeName(const std::string& wanted, const CDiagramEntity* except) const
{
    // A free wanted name is returned unchanged, even one like "Edit05".
    if (!is_default_element_name(wanted) && !Contains(wanted, except))
        return wanted;
    const std::string stem = element_name_stem(wanted);
    // A stem that holds no numbers starts at 1.
    std::uint64_t lowest = 1;
    const auto numbers = m_stems.find(stem);
    if (numbers != m_stems.end()) {
        lowest = numbers->second.Lowest();
        // The element's own number is free to it when no other holds it.
        std::string_view ownStem;
        std::uint64_t own = 0;
        const std::string* ownName = IndexedName(except);
        // If Lowest gives 4 and `except` alone holds "Edit2", the result becomes min(4, 2), which
        // is 2, so renaming an element keeps its number.
        if (ownName != nullptr && split_numbered_name(*ownName, ownStem, own) && ownStem == stem &&
            numbers->second.Count(own) == 1)
            lowest = std::min(lowest, own);
    }
    return stem + std::to_string(lowest);
}

} // namespace qv
