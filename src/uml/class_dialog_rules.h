#pragma once
// What the class and class-template dialogs do to a class beyond copying
// their fields: the names of a getter and a setter for an attribute, the
// accessors and the constructor and destructor they append, and the
// stereotype rules ("« utility »" is stored as "utility"; "interface" makes
// every member abstract, "utility" every member static). No window here, so
// the rules are tested without the dialogs.

#include "uml/class_attribute.h"
#include "uml/class_operation.h"

#include <memory>
#include <string>

class CUMLEntityClass;

namespace uml {

struct AccessorNames {
    std::string getter;
    std::string setter;
};

// "Get"/"Set" + the attribute's name without a leading "m_" (only when the
// name is longer than two characters) and with its first character upper-cased
// (any script): "m_value" gives GetValue, "m_" GetM_, "x" GetX.
AccessorNames accessor_names(const std::string& attributeName);

// Whether an operation of the class is the getter (setter) generated for
// the attribute of that name.
bool has_getter(const CUMLEntityClass& cls, const std::string& attributeName);
bool has_setter(const CUMLEntityClass& cls, const std::string& attributeName);

// The public getter of the attribute: returns its type, property "query"
// (empty value), getter flag, accessed attribute = its name.
std::unique_ptr<COperation> make_getter(const CAttribute& attribute, const std::string& name);
// The public setter: one parameter "value" of the attribute's type, setter
// flag, accessed attribute = its name.
std::unique_ptr<COperation> make_setter(const CAttribute& attribute, const std::string& name);

// Appends a public constructor named as the class name given and a public
// virtual destructor "~" + name (flag MemberDestructor, property "virtual"
// with an empty value). Existing ones are not looked for.
void add_constructor_and_destructor(CUMLEntityClass& cls, const std::string& className);

// The stereotype as typed, without any « and » and trimmed.
std::string clean_stereotype(const std::string& typed);

// The member flags a stereotype gives every member: MemberAbstract for
// exactly "interface", MemberStatic for exactly "utility", else 0.
int stereotype_member_flags(const std::string& stereotype);

// Or-s the flags into every operation and then every attribute of the class.
void add_member_flags(CUMLEntityClass& cls, int flags);

} // namespace uml
