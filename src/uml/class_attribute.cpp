/*
 * Turns an attribute into its pipe-separated record, into a C++ member declaration or into its UML
 * display text, and rebuilds it from the record. FromString reads the eight fields in the order
 * GetString(0) writes them and unescapes each text field that GetString escaped. The container
 * joins the records of its attributes, each led by a comma.
 */
#include "uml/class_attribute.h"

#include "foundation/field_splitter.h"
#include "foundation/record_text.h"
#include "plc/items/item_records.h"
#include "uml/member_access.h"

#include <cstdint>

using qv::escaped_text;

std::string CAttribute::GetString(int format) const
{
    if (format == 0) {
        // The field order here must match the indices FromString reads: flags 0, access 1, the
        // four texts 2 to 5, properties 6, stereotype 7.
        return std::to_string(flags) + "|" + std::to_string(access) + "|" + escaped_text(name) + "|" + escaped_text(type) +
               "|" + escaped_text(multiplicity) + "|" + escaped_text(defaultValue) + "|" + escaped_text(properties.GetString(0)) +
               "|" + escaped_text(stereotype);
    }
    if (format == 3) {
        std::string text;
        if ((flags & MemberStatic) != 0)
            text += "static ";
        text += type + " " + name;
        if (!multiplicity.empty()) {
            // Only the part after the last dot is kept, so a multiplicity "0..8" gives "[ 8 ]",
            // while "4" has no dot and stays "[ 4 ]".
            const std::size_t dot = multiplicity.rfind('.');
            text += "[ " + (dot == std::string::npos ? multiplicity : multiplicity.substr(dot + 1)) + " ]";
        }
        return text + ";";
    }
    return {};
}

std::string CAttribute::GetDisplayString(bool hideAccess) const
{
    std::string text;
    if (!stereotype.empty())
        text += "« " + stereotype + " » ";
    if (!hideAccess)
        text += access_sign(access);
    text += name + ":" + type;
    if (!multiplicity.empty())
        text += "[ " + multiplicity + " ]";
    if (!defaultValue.empty())
        text += " = " + defaultValue;
    return text + properties.GetString(2);
}

std::unique_ptr<CAttribute> CAttribute::FromString(const std::string& text)
{
    const CFieldSplitter fields(text, "|");
    if (fields.GetSize() < 8)
        return nullptr;
    auto attribute = std::make_unique<CAttribute>();
    std::int32_t number = 0;
    fields.GetField(0, number);
    attribute->flags = number;
    fields.GetField(1, number);
    attribute->access = number;
    // The four plain texts sit in fields 2 to 5 in this order, so the pointer array maps loop
    // index i to field 2 + i.
    std::string* texts[] = {&attribute->name, &attribute->type, &attribute->multiplicity, &attribute->defaultValue};
    for (int i = 0; i < 4; ++i) {
        fields.GetField(2 + i, *texts[i]);
        unescape_record_text(*texts[i]);
    }
    std::string propertyList;
    fields.GetField(6, propertyList);
    unescape_record_text(propertyList);
    attribute->properties.FromString(propertyList);
    fields.GetField(7, attribute->stereotype);
    unescape_record_text(attribute->stereotype);
    return attribute;
}

std::string CAttributeContainer::GetString(int format) const
{
    if (format != 0)
        return {};
    std::string text;
    // Every record, the first one too, gets a leading comma, so an empty container gives "" and
    // two attributes give ",<record>,<record>".
    for (const auto& attribute : *this)
        text += "," + attribute->GetString(0);
    return text;
}
