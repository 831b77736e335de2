/*
 * Turns an operation into its stored record, its C++ declaration and definition texts and its UML
 * display text, and reads the record back. The C++ formats share DeclarationHead and
 * ConstructorHead, which take virtual, static, const and pure markers from the flags and the
 * "virtual" and "query" properties. The parameter and property lists are asked for their own texts
 * and nested inside the operation's. The container writes each operation's record after a ",".
 */
#include "uml/class_operation.h"

#include "foundation/field_splitter.h"
#include "foundation/record_text.h"
#include "plc/items/item_records.h"
#include "uml/member_access.h"

#include <cstdint>

using qv::escaped_text;

bool COperation::IsVirtual() const
{
    // Abstract alone is enough. The property also counts when present with an empty value, because
    // GetPropertyValue reads that as "true"; the header import adds it in exactly that form.
    return (flags & MemberAbstract) != 0 || properties.GetPropertyValue(kPropertyVirtual) == "true";
}

bool COperation::IsQuery() const
{
    return properties.GetPropertyValue(kPropertyQuery) == "true";
}

std::string COperation::DeclarationHead() const
{
    // Virtual is checked before static, so an abstract static operation is written "virtual …",
    // never "static …". Example: abstract, query, "bool Draw" with one out parameter "CDC pDC"
    // gives "\tvirtual bool Draw( CDC * pDC ) const = 0".
    std::string text = "\t";
    if (IsVirtual())
        text += "virtual ";
    else if ((flags & MemberStatic) != 0)
        text += "static ";
    text += returnType.empty() ? std::string("void ") : returnType + " ";
    // Format 3 of the parameters includes default values, which belong in a declaration.
    text += name + "( " + parameters.GetString(3) + " )";
    if (IsQuery())
        text += " const";
    if ((flags & MemberAbstract) != 0)
        text += " = 0";
    return text;
}

std::string COperation::ConstructorHead() const
{
    std::string text = "\t";
    if (IsVirtual())
        text += "virtual ";
    // A constructor or destructor head has no return type, no static and no const; only virtual
    // can precede the name.
    return text + name + "( " + parameters.GetString(3) + " )";
}

std::string COperation::GetString(int format) const
{
    switch (format) {
    case 0:
        // The ten fields are written in the order FromString reads them by index. The nested
        // property and parameter lists go through the same escaping as the plain texts, so their
        // separators cannot be taken for "|".
        return std::to_string(flags) + "|" + std::to_string(access) + "|" + escaped_text(name) + "|" +
               escaped_text(returnType) + "|" + escaped_text(properties.GetString(0)) + "|" + escaped_text(stereotype) +
               "|" + std::to_string(getter) + "|" + std::to_string(setter) + "|" + escaped_text(accessedAttribute) +
               "|" + escaped_text(parameters.GetString(0));
    case 3:
        return DeclarationHead() + ";";
    case 5:
        return ConstructorHead() + ";";
    case 6:
        // A pure virtual operation has no body.
        if ((flags & MemberAbstract) != 0)
            return DeclarationHead() + ";";
        // The body uses CRLF line breaks and two tabs of indent, one more than the declaration's
        // single tab.
        return DeclarationHead() + " {\r\n\t\t// TODO: Implement\r\n\t};";
    case 7:
        return ConstructorHead() + " {\r\n\t\t//TODO: Implement\r\n\t};";
    default:
        return {};
    }
}

std::string COperation::GetDisplayString(bool hideAccess, bool typesOnly) const
{
    std::string text;
    // Each part is added only when present; an operation with no stereotype, hidden access, no
    // return type and no properties shows just "name( … )".
    if (!stereotype.empty())
        text += "« " + stereotype + " » ";
    if (!hideAccess)
        text += access_sign(access);
    text += name + "( " + parameters.GetDisplayString(typesOnly) + " )";
    if (!returnType.empty())
        text += ":" + returnType;
    // An empty property list adds nothing; otherwise it adds its braced form, e.g. "{ query }".
    return text + properties.GetString(2);
}

bool COperation::IsSameSignature(const COperation& other) const
{
    // Flags, access, stereotype and properties are ignored, and parameters compare by type and
    // direction only, so "f( a:int )" and "f( b:int = 1 )" match.
    return name == other.name && returnType == other.returnType && parameters.IsEqual(other.parameters);
}

std::unique_ptr<COperation> COperation::FromString(const std::string& text)
{
    const CFieldSplitter fields(text, "|");
    // Any other field count gives null; nothing is partly filled.
    if (fields.GetSize() != 10)
        return nullptr;
    auto operation = std::make_unique<COperation>();
    std::int32_t number = 0;
    // One number is reused for the four numeric fields, each copied out right after it is read.
    fields.GetField(0, number);
    operation->flags = number;
    fields.GetField(1, number);
    operation->access = number;
    std::string propertyList;
    std::string parameterList;
    // Fields 2 to 5 are read and unescaped in this order. The property list goes into a temporary
    // because it is parsed only after every field is unescaped.
    std::string* texts[] = {&operation->name, &operation->returnType, &propertyList, &operation->stereotype};
    for (int i = 0; i < 4; ++i) {
        fields.GetField(2 + i, *texts[i]);
        unescape_record_text(*texts[i]);
    }
    fields.GetField(6, number);
    operation->getter = number;
    fields.GetField(7, number);
    operation->setter = number;
    fields.GetField(8, operation->accessedAttribute);
    unescape_record_text(operation->accessedAttribute);
    fields.GetField(9, parameterList);
    unescape_record_text(parameterList);
    // Both lists of the new operation are empty, so these calls only append what the record holds.
    operation->properties.FromString(propertyList);
    operation->parameters.FromString(parameterList);
    return operation;
}

std::string COperationContainer::GetString(int format) const
{
    if (format != 0)
        return {};
    std::string text;
    // Each record is preceded by ",", so two operations give ",rec1,rec2" and an empty list gives
    // "".
    for (const auto& operation : *this)
        text += "," + operation->GetString(0);
    return text;
}
