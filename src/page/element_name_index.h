#pragma once
// The names of a page's elements, kept up to date by the page on every add,
// remove and rename, so that a free name is found without walking the page.
//
// The naming rule (page/element_names.h): a wanted name is kept when no other
// element holds it; otherwise, and always for the default name "QvbI" or an
// empty one, the stem (the name without its trailing digits; "QvbI" when that
// leaves nothing) gets the lowest number from 1 that no element's name holds
// as stem + number. Names may occur more than once (names read from a file
// are kept as they are), so every name is counted.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CDiagramEntity;

namespace qv {

// The default name, and an empty name, stand for "any name": they are always numbered.
bool is_default_element_name(std::string_view name);
// The name a taken or default name is numbered from.
std::string element_name_stem(std::string_view wanted);
// When the name is a stem followed by a number as the numbering writes it
// (decimal digits without a leading zero, at most 18 of them): true with the
// stem and the number. A name ending in no digit, in "0" or in a number
// starting with "0" is not numbered.
bool split_numbered_name(std::string_view name, std::string_view& stem, std::uint64_t& number);

class ElementNameIndex {
public:
    // Indexes the element under its current name (once; a second call for
    // the same element changes nothing).
    void Insert(const CDiagramEntity* element);
    // Drops the element under the name it was indexed with, whatever it is
    // called now. Nothing for an element not indexed.
    void Erase(const CDiagramEntity* element);
    void Clear();

    bool Holds(const CDiagramEntity* element) const;
    // The name the element was indexed under (null when it is not indexed).
    const std::string* IndexedName(const CDiagramEntity* element) const;
    std::size_t Size() const { return m_byElement.size(); }

    // Whether an indexed element other than `except` has the name.
    bool Contains(const std::string& name, const CDiagramEntity* except = nullptr) const;
    // The indexed elements holding the name (in no particular order); null
    // when none does.
    const std::vector<const CDiagramEntity*>* Holders(const std::string& name) const;
    // The name the rule gives `wanted` among the indexed elements other than
    // `except`.
    std::string FreeName(const std::string& wanted, const CDiagramEntity* except = nullptr) const;

private:
    // The numbers the names of one stem hold, with the lowest free one at
    // hand: every number below the frontier is taken or one of the holes.
    struct Numbers {
        std::unordered_map<std::uint64_t, int> counts;
        std::set<std::uint64_t> holes;
        std::uint64_t frontier = 1;

        void Take(std::uint64_t n);
        void Release(std::uint64_t n);
        std::uint64_t Lowest() const { return holes.empty() ? frontier : *holes.begin(); }
        int Count(std::uint64_t n) const;
    };

    void AddName(const std::string& name, const CDiagramEntity* element);
    void RemoveName(const std::string& name, const CDiagramEntity* element);

    std::unordered_map<const CDiagramEntity*, std::string> m_byElement;
    std::unordered_map<std::string, std::vector<const CDiagramEntity*>> m_names;
    std::unordered_map<std::string, Numbers> m_stems;
};

} // namespace qv
