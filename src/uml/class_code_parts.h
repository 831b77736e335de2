#pragma once
// The pieces of the class code texts: the member declaration lists, the
// constructor's initialiser list and the include lists.

#include "uml/class_code_source.h"

#include <string>
#include <vector>

// Format 1: the declarations for a header, construction and destruction first
// (format 5, or the inline format 7 for a template), then "// Operations"
// (format 3, or 6), each access change marked by a label (public is assumed
// at the start). Format 2: the HTML form of a class box (shown members,
// "<i>" abstract, "<u>" static, each followed by "<br>", "..." for hidden
// ones). Other formats "".
std::string class_operations_text(const ClassCodeSource& source, int format);
// The same for the attributes (format 1: "\t" + the C++ declaration).
std::string class_attributes_text(const ClassCodeSource& source, int format);
// " : m_a( 0 ),\r\nm_b( 1 )" from the attributes with a default value; "" when none has one.
std::string class_initializer_list(const CAttributeContainer& attributes);
// "#include \"X.h\"\r\n" per dependency; "class X;\r\n" for a dependency "#X".
std::string class_header_includes(const std::vector<std::string>& dependencies);
// "#include \"X.h\"\r\n" per dependency.
std::string class_cpp_includes(const std::vector<std::string>& dependencies);
