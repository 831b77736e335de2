#pragma once
// Key/value properties of a class shape, an attribute or an operation, and
// their owning container.
//
// Record form (format 0): "key=value" (PropertyString), a list of them joined
// by "#" (PropertyListString). Neither is escaped here: the list is escaped as
// a whole where it nests in an attribute, operation or class record, so a key
// or value must hold no "=" and no "#" (member_text_rules.h).

#include "uml/owned_list.h"

#include <memory>
#include <string>

// Keys with a meaning of their own.
inline constexpr const char* kPropertyVirtual = "virtual";   // on an operation
inline constexpr const char* kPropertyQuery = "query";       // a const operation
inline constexpr const char* kPropertyBaseClass = "baseClass"; // base-class names, blank-separated

class CProperty {
public:
    CProperty() = default;
    CProperty(std::string newKey, std::string newValue) : key(std::move(newKey)), value(std::move(newValue)) {}
    virtual ~CProperty() = default;
    CProperty(const CProperty&) = default;
    CProperty& operator=(const CProperty&) = default;

    // Format 0 "key=value"; format 2 "key = value", or the key alone when the
    // value is empty; any other format "".
    std::string GetString(int format) const;
    // A property from "key=value"; null unless the text splits at "=" into
    // exactly two fields (so "readonly" and "a=b=c" give null, "readonly=" a
    // property with an empty value).
    static std::unique_ptr<CProperty> FromString(const std::string& text);

    std::string key;
    // Empty means the property is simply present, which reads as "true".
    std::string value;
};

class CPropertyContainer : public OwnedList<CProperty> {
public:
    // Appends the property unless its key is present already: then the
    // present property takes the new value (when it differs) and the new one
    // is dropped. So a key occurs at most once.
    void Add(std::unique_ptr<CProperty> property);
    void Add(const std::string& key, const std::string& value);
    void Copy(const CPropertyContainer& source) { CopyFrom(source); }

    // Format 0 the record texts joined by "#"; format 2 "{ " + the display
    // texts joined by ", " + " }"; format 4 the same joined by "<br>" (HTML);
    // an empty container gives "" in every format, as does any other format.
    std::string GetString(int format) const;
    // Adds (with the merge of Add) every "#"-separated piece that reads as a
    // property; the others are skipped.
    void FromString(const std::string& text);

    // The last property with the key; null when there is none.
    CProperty* FindProperty(const std::string& key) const;
    // Its value; "true" when present with an empty value; "" when absent.
    std::string GetPropertyValue(const std::string& key) const;
    // Sets the value of the property with the key, or appends a new one.
    void SetPropertyValue(const std::string& key, const std::string& value);
    // Deletes the first property with the key (only that one).
    void RemoveProperty(const std::string& key);
};
