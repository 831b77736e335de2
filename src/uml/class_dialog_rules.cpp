/*
 * Supplies the rules a class dialog applies to a class. Accessor names are derived from an
 * attribute name, and existing accessors are found by the attribute they are tied to. Factories
 * build getter, setter, constructor and destructor operations, and a typed stereotype is read into
 * member flags that can then be stamped on every member. The functions are free-standing and share
 * no state.
 */
#include "uml/class_dialog_rules.h"

#include "uml/member_access.h"
#include "uml/text_edit.h"
#include "uml/uml_entity_class.h"

#include <QString>

namespace uml {

namespace {

// The text with its first character (a whole code point) upper-cased.
std::string upper_first(const std::string& text)
{
    const QString whole = QString::fromStdString(text);
    if (whole.isEmpty())
        return text;
    // A high surrogate starts a two-unit code point, so both units are upper-cased together; a
    // lone high surrogate at the end is taken alone.
    const qsizetype first = whole.at(0).isHighSurrogate() && whole.size() > 1 ? 2 : 1;
    return (whole.left(first).toUpper() + whole.mid(first)).toStdString();
}

bool has_accessor(const CUMLEntityClass& cls, const std::string& attributeName, bool getter)
{
    for (int i = 0; i < cls.GetOperationCount(); ++i) {
        const COperation* op = cls.GetOperation(i);
        // A match needs the getter or setter flag and the same accessed attribute name; the
        // operation's name is not compared, so a renamed accessor still counts.
        if ((getter ? op->getter : op->setter) != 0 && op->accessedAttribute == attributeName)
            return true;
    }
    return false;
}

} // namespace

AccessorNames accessor_names(const std::string& attributeName)
{
    std::string base = attributeName;
    // Example: "m_speed" gives GetSpeed and SetSpeed; "m_" alone keeps its prefix and gives GetM_
    // and SetM_.
    if (base.size() > 2 && base.compare(0, 2, "m_") == 0)
        base.erase(0, 2);
    base = upper_first(base);
    return {"Get" + base, "Set" + base};
}

bool has_getter(const CUMLEntityClass& cls, const std::string& attributeName)
{
    return has_accessor(cls, attributeName, true);
}

bool has_setter(const CUMLEntityClass& cls, const std::string& attributeName)
{
    return has_accessor(cls, attributeName, false);
}

std::unique_ptr<COperation> make_getter(const CAttribute& attribute, const std::string& name)
{
    auto op = std::make_unique<COperation>();
    op->name = name;
    op->returnType = attribute.type;
    op->access = AccessPublic;
    // The getter is marked as a query and returns the attribute's type.
    op->properties.Add(kPropertyQuery, "");
    op->getter = 1;
    op->accessedAttribute = attribute.name;
    return op;
}

std::unique_ptr<COperation> make_setter(const CAttribute& attribute, const std::string& name)
{
    auto op = std::make_unique<COperation>();
    op->name = name;
    op->access = AccessPublic;
    auto value = std::make_unique<CParameter>();
    value->name = "value";
    value->type = attribute.type;
    op->parameters.Add(std::move(value));
    op->setter = 1;
    op->accessedAttribute = attribute.name;
    return op;
}

void add_constructor_and_destructor(CUMLEntityClass& cls, const std::string& className)
{
    auto constructor = std::make_unique<COperation>();
    constructor->name = className;
    constructor->access = AccessPublic;
    cls.AddOperation(std::move(constructor));
    auto destructor = std::make_unique<COperation>();
    destructor->name = "~" + className;
    destructor->access = AccessPublic;
    // The new destructor is flagged and virtual from the start.
    destructor->flags = MemberDestructor;
    destructor->properties.Add(kPropertyVirtual, "");
    cls.AddOperation(std::move(destructor));
}

std::string clean_stereotype(const std::string& typed)
{
    std::string text = typed;
    // Example: "« interface »" loses its guillemets and blanks and becomes "interface", which
    // stereotype_member_flags maps to MemberAbstract.
    replace_all(text, "\u00AB", "");
    replace_all(text, "\u00BB", "");
    return trim(text);
}

int stereotype_member_flags(const std::string& stereotype)
{
    if (stereotype == "interface")
        return MemberAbstract;
    if (stereotype == "utility")
        return MemberStatic;
    return 0;
}

void add_member_flags(CUMLEntityClass& cls, int flags)
{
    if (flags == 0)
        return;
    // Flags are ORed in, so existing member flags stay set.
    for (int i = 0; i < cls.GetOperationCount(); ++i)
        cls.GetOperation(i)->flags |= flags;
    for (int i = 0; i < cls.GetAttributeCount(); ++i)
        cls.GetAttribute(i)->flags |= flags;
}

} // namespace uml
