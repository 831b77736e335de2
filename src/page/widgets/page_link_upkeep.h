#pragma once
// The link-chain upkeep and page lookups the page canvas needs of its page:
// links following moved elements and segments, merging collinear neighbours,
// styles that depend on the end elements, removing links that lost an
// element, whether a link is selected whole, the page's used size and its
// PLC list.
//
// Kept beside the canvas until the page (CUMLEntityContainer) offers these
// operations itself; the canvas then calls the page's own. Every walk along a
// chain visits each segment once, so a chain that runs in a circle (a damaged
// file, an edit gone wrong) ends the walk.

#include "canvas/geometry.h"

class CUMLEntity;
class CUMLEntityContainer;
class CUMLLineSegment;

namespace qv::page_links {

// The largest right and bottom side over the current package's elements (from 0).
Size used_size(const CUMLEntityContainer& page);

// Exactly one object selected, and it a link segment.
bool is_single_link_selected(const CUMLEntityContainer& page);

// The segment, both end elements and every segment of its chain selected.
bool is_chain_selected(const CUMLEntityContainer& page, CUMLLineSegment* segment);

// Where the segment meets the element: on the side its link type names, at
// its offset along that side; (-1, -1) when the segment names no side of it.
Point link_point(const CUMLEntityContainer& page, const CUMLEntity* element, const CUMLLineSegment* segment);

// After `moved` moved or changed size: the links attached to it follow, and
// whatever they are attached to follows them (not `skip`, the object the
// change came from, nor selected objects, which move themselves).
void adjust_links(CUMLEntityContainer& page, CUMLEntity* moved, CUMLEntity* skip);

// The chain style of its end elements, then the segment absorbs the one before
// it when both run the same way.
void merge_with_previous(CUMLEntityContainer& page, CUMLLineSegment* segment);

// A chain touching a progress bar ("uml_note") is dotted; one ending at a
// package gets the circle with a cross at its end and nothing else.
void apply_link_style(CUMLEntityContainer& page, CUMLLineSegment* segment);

// Every link of the current package without an element at its start or end
// is removed with its whole chain.
void remove_dangling_links(CUMLEntityContainer& page);

// The segment's whole chain removed from the page.
void remove_link_chain(CUMLEntityContainer& page, CUMLLineSegment* segment);

// The PLC list rebuilt: one record per object of the current package with the
// PLC number of its first binding. Always true.
bool build_plc_list(CUMLEntityContainer& page);

} // namespace qv::page_links
