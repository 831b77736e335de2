#pragma once
// One attribute of a class, and the owning attribute list.
//
// Record form (format 0, AttributeString):
//   flags|access|name|type|multiplicity|default|PropertyListString|stereotype
// with every text escaped (record escaping), so a type such as
// "std::pair<int,int>" cannot split the record or the class line around it.

#include "uml/class_property.h"
#include "uml/owned_list.h"

#include <memory>
#include <string>

class CAttribute {
public:
    CAttribute() = default;
    virtual ~CAttribute() = default;
    // Copies are deep: the properties are copied, nothing is shared.
    CAttribute(const CAttribute&) = default;
    CAttribute& operator=(const CAttribute&) = default;

    // Format 0 the record; format 3 the C++ member declaration
    // ("static int m_values[ 8 ];"); any other format "".
    std::string GetString(int format) const;
    // The UML text, e.g. "« id » #count:int[ 4 ] = 0{ readonly }"; hideAccess
    // leaves the access sign out.
    std::string GetDisplayString(bool hideAccess) const;
    std::unique_ptr<CAttribute> Clone() const { return std::make_unique<CAttribute>(*this); }
    // Null when the text has fewer than eight "|"-separated fields; further
    // fields are ignored.
    static std::unique_ptr<CAttribute> FromString(const std::string& text);

    int flags = 0;  // MemberFlag bits: static, abstract
    int access = 0; // MemberAccess
    std::string name;
    std::string type;
    std::string multiplicity; // empty = a single value
    std::string defaultValue;
    std::string stereotype; // without the « » marks
    CPropertyContainer properties;
};

class CAttributeContainer : public OwnedList<CAttribute> {
public:
    void Add(std::unique_ptr<CAttribute> attribute) { Append(std::move(attribute)); }
    void Copy(const CAttributeContainer& source) { CopyFrom(source); }
    // Format 0: each record preceded by ","; "" for any other format.
    std::string GetString(int format) const;
};
