#pragma once
// The words for the kinds of page elements that carry no type caption of
// their own (a link line and the class diagram's shapes), from the bundle's
// "page editor" section: a screen reader, the element list and the export's
// messages name such an element by them.

#include <string>

namespace qv {

// The kind's words for an element's type name; "" for a type that has a
// caption of its own (or none known).
std::string element_kind_text(const std::string& type);

} // namespace qv
