#pragma once
// One parameter of an operation, and the owning parameter list.
//
// Record form (format 0): "name#type#default#byReference#in#out"
// (ParameterString), a list of them joined by "@" (ParameterListString).
// The list is escaped as a whole inside the operation record; here a name,
// type or default only has its own "#" and "@" written as "\numbersign" and
// "\atsign", so the record keeps any text.

#include "uml/owned_list.h"

#include <memory>
#include <string>

class CParameter {
public:
    CParameter() = default;
    virtual ~CParameter() = default;
    CParameter(const CParameter&) = default;
    CParameter& operator=(const CParameter&) = default;

    // 0 record; 1 C++ definition ("int a", "int & a", "const int & a",
    // "int * a"); 2 UML ("inout a:int = 5"); 3 C++ declaration (format 1 and
    // " = default" when there is one); other formats "".
    std::string GetString(int format) const;
    // The UML text; with typeOnly the name and its ":" are left out.
    std::string GetDisplayString(bool typeOnly) const;
    // Same type, by-reference, in and out flags; name and default value do not count.
    bool IsEqual(const CParameter& other) const;
    // Null unless the text splits at "#" into exactly six fields.
    static std::unique_ptr<CParameter> FromString(const std::string& text);

    std::string name;
    std::string defaultValue; // empty = none
    std::string type;
    int reference = 0;
    int in = 1;
    int out = 0;

private:
    // "inout " when in and out, "out " when out alone, else "".
    std::string DirectionPrefix() const;
};

class CParameterContainer : public OwnedList<CParameter> {
public:
    void Add(std::unique_ptr<CParameter> parameter) { Append(std::move(parameter)); }
    void Copy(const CParameterContainer& source) { CopyFrom(source); }
    // Deletes that very parameter (pointer identity), when it is in the list.
    void Remove(const CParameter* parameter);

    // Format 0 the record texts joined by "@"; formats 1 to 3 the parameters'
    // texts of that format joined by ", "; "" for no parameters or another format.
    std::string GetString(int format) const;
    // Appends every "@"-separated piece that reads as a parameter.
    void FromString(const std::string& text);
    // Same count and CParameter::IsEqual at every position.
    bool IsEqual(const CParameterContainer& other) const;
    // The parameters' display texts joined by ", ".
    std::string GetDisplayString(bool typeOnly) const;
};
