#pragma once
// Import of a C++ header into a class: the name, attributes, operations
// (parameters, "virtual" and "query" properties, static and abstract flags)
// and base classes of the first class the header declares.
//
// A line- and text-based approximation, not a C++ parser: block comments and
// line comments go, the class's lines are collected up to its closing brace,
// bodies in braces are cut out (an inline body must end with "};"), and every
// remaining line ending in ";" becomes an attribute or an operation; what it
// cannot place it drops.
//
// The header is read into an ImportedClass of its own; the shape takes it over
// only on success, so a failed import leaves the shape as it was.

#include "uml/class_attribute.h"
#include "uml/class_operation.h"
#include "uml/class_property.h"

#include <string>

// Language strings of the import's failures.
inline constexpr int kStringImportBodyNotClosed = 212;    // a "{" without a later "};"
inline constexpr int kStringImportCommentNotClosed = 213; // a "/*" without "*/"
inline constexpr int kStringImportNoClass = 221;          // no class declaration found

enum class HeaderImportKind {
    Class,         // a class declared with "class "
    ClassTemplate, // a class template declared with "template"
};

struct ImportedClass {
    // The class name, every blank and line break removed.
    std::string name;
    // ClassTemplate only: the template parameter text ("class T"); empty when none.
    std::string parameterType;
    CAttributeContainer attributes;
    COperationContainer operations;
    // "baseClass": the base-class names separated by blanks, when the head names any.
    CPropertyContainer properties;
};

// Reads the header file (path not empty) and parses it. False with a message in error (the
// file's read error, string 212, 213 or 221), result then undefined.
bool import_class_header(const std::string& path, HeaderImportKind kind, ImportedClass& result, std::string& error);

// Parses a header's text (lines ended by "\n").
bool parse_class_header(const std::string& text, HeaderImportKind kind, ImportedClass& result, std::string& error);
