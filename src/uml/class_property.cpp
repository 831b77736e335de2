/*
 * Keeps key/value properties in a list that holds each key at most once, writes them as a
 * "#"-joined record or as braced display text, and reads the record back. Add merges a repeated
 * key into the present entry; FromString goes through Add, so reading a record never creates
 * duplicates. Lookup by key returns a property's value, with an empty value reading as "true".
 */
#include "uml/class_property.h"

#include "foundation/field_splitter.h"

std::string CProperty::GetString(int format) const
{
    switch (format) {
    case 0:
        // Nothing is escaped, so a key or value holding "=" would not read back, since FromString
        // then finds more than two fields.
        return key + "=" + value;
    case 2:
        // A flag-like property shows as its key alone, e.g. "query".
        return value.empty() ? key : key + " = " + value;
    default:
        return {};
    }
}

std::unique_ptr<CProperty> CProperty::FromString(const std::string& text)
{
    const CFieldSplitter fields(text, "=");
    if (fields.GetSize() != 2)
        return nullptr;
    auto property = std::make_unique<CProperty>();
    fields.GetField(0, property->key);
    fields.GetField(1, property->value);
    return property;
}

void CPropertyContainer::Add(std::unique_ptr<CProperty> property)
{
    // A null from an unreadable piece in FromString is ignored here, which is how such pieces are
    // skipped.
    if (!property)
        return;
    // Example: with "virtual=" present, adding "virtual=true" changes its value to "true" and
    // drops the new object; the position in the list stays.
    if (CProperty* present = FindProperty(property->key)) {
        if (present->value != property->value)
            present->value = property->value;
        return;
    }
    Append(std::move(property));
}

void CPropertyContainer::Add(const std::string& key, const std::string& value)
{
    Add(std::make_unique<CProperty>(key, value));
}

std::string CPropertyContainer::GetString(int format) const
{
    // An empty list gives "" before the format is checked, so no bare "{  }" is shown.
    if (GetSize() == 0)
        return {};
    const char* separator = nullptr;
    switch (format) {
    case 0:
        separator = "#";
        break;
    case 2:
        separator = ", ";
        break;
    case 4:
        separator = "<br>";
        break;
    default:
        return {};
    }
    std::string text;
    for (int i = 0; i < GetSize(); ++i) {
        if (i > 0)
            text += separator;
        // Formats 2 and 4 both use the property's display form; only the separator differs.
        text += GetAt(i)->GetString(format == 0 ? 0 : 2);
    }
    // Example: "query" and "virtual" in format 2 give "{ query, virtual }".
    return format == 0 ? text : "{ " + text + " }";
}

void CPropertyContainer::FromString(const std::string& text)
{
    const CFieldSplitter fields(text, "#");
    for (int i = 0; i < fields.GetSize(); ++i) {
        std::string field;
        fields.GetField(i, field);
        Add(CProperty::FromString(field));
    }
}

CProperty* CPropertyContainer::FindProperty(const std::string& key) const
{
    CProperty* found = nullptr;
    // The loop does not stop at a match, so a later entry with the same key wins.
    for (const auto& property : *this)
        if (property->key == key)
            found = property.get();
    return found;
}

std::string CPropertyContainer::GetPropertyValue(const std::string& key) const
{
    const CProperty* property = FindProperty(key);
    if (property == nullptr)
        return {};
    // A present key with no value reads as "true", which IsVirtual and IsQuery rely on.
    return property->value.empty() ? std::string("true") : property->value;
}

void CPropertyContainer::SetPropertyValue(const std::string& key, const std::string& value)
{
    if (CProperty* property = FindProperty(key))
        property->value = value;
    else
        Append(std::make_unique<CProperty>(key, value));
}

void CPropertyContainer::RemoveProperty(const std::string& key)
{
    // Stops after the first match and leaves any later entry with the key.
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->key == key) {
            RemoveAt(i);
            return;
        }
    }
}
