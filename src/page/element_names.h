#pragma once
// Page-unique element names. Link lines join elements by name, so every
// element that is added, placed or pasted on a page gets a name no other
// element of the page holds (all packages count); the default name "QvbI" is
// only the starting point. Names read from a page file are kept as they are:
// the page calls none of these while loading.
//
// The rule itself is page/element_name_index.h. On a page
// (CUMLEntityContainer) these ask the page's name index; on any other canvas
// document they look at its objects.

#include <string>
#include <vector>

class CDiagramEntity;
class CDiagramEntityContainer;

namespace qv {

class ElementNameIndex;

// Whether an element of the page other than `except` has this name.
bool element_name_exists(const CDiagramEntityContainer& page, const std::string& name,
                         const CDiagramEntity* except = nullptr);

// A name that no element of the page other than `except` holds: `wanted`
// itself when free; otherwise its stem (the name without trailing digits; the
// default name "QvbI" when that leaves nothing) followed by the lowest free
// number from 1 ("QvbI" -> "QvbI1", "Motor7" -> "Motor1" when free).
std::string unique_element_name(const CDiagramEntityContainer& page, const std::string& wanted,
                                const CDiagramEntity* except = nullptr);

// Gives one element a page-unique name (kept when it is unique already),
// through the page's rename (CDiagramEntityContainer::RenameEntity). The page
// calls it when the canvas places an element. The element may or may not be
// in the page already. True when it was renamed.
bool make_element_name_unique(CDiagramEntityContainer& page, CDiagramEntity& element);

// After a paste (or any step that added several copies at once): gives every
// element of `added` (all in the page) a page-unique name, then rewrites the
// link ends of the added link segments that named an added element by its
// old name, so that a pasted link joins the pasted elements and a pasted link
// alone stays joined to the elements it named. Clears the copy-source names
// of the added elements afterwards (their links are settled). Returns the
// number of elements renamed.
int make_pasted_names_unique(const CDiagramEntityContainer& page, const std::vector<CDiagramEntity*>& added);

// The same with the names of the page's other elements in an index (none of
// the added ones in it); each added element is indexed under its new name.
int name_pasted_elements(ElementNameIndex& names, const std::vector<CDiagramEntity*>& added);

} // namespace qv
