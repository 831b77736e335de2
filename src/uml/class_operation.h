#pragma once
// One operation of a class, and the owning operation list.
//
// Record form (format 0, OperationString):
//   flags|access|name|returnType|PropertyListString|stereotype|getter|setter|accessedAttribute|ParameterListString
// with every text escaped (record escaping).

#include "uml/class_parameter.h"
#include "uml/class_property.h"
#include "uml/owned_list.h"

#include <memory>
#include <string>

class COperation {
public:
    COperation() = default;
    virtual ~COperation() = default;
    // Copies are deep: parameters and properties are copied, nothing is shared.
    COperation(const COperation&) = default;
    COperation& operator=(const COperation&) = default;

    // C++ and record texts:
    //  0 the record;
    //  3 header declaration: "\tvirtual void Run( int a = 0 ) const = 0;";
    //  5 constructor or destructor declaration: "\tvirtual ~Shape(  );";
    //  6 inline definition: format 3 with a "// TODO" body in place of ";"
    //    (an abstract operation has no body: its text is format 3);
    //  7 inline constructor or destructor: format 5 with a body.
    // Any other format gives "".
    std::string GetString(int format) const;
    // The UML text, e.g. "« create » +Draw( pDC:CDC ):bool{ query }";
    // hideAccess leaves the sign out, typesOnly shows each parameter by its type.
    std::string GetDisplayString(bool hideAccess, bool typesOnly) const;
    std::unique_ptr<COperation> Clone() const { return std::make_unique<COperation>(*this); }
    // Same name, return type and parameter types and directions.
    bool IsSameSignature(const COperation& other) const;
    // Null unless the text has exactly ten "|"-separated fields.
    static std::unique_ptr<COperation> FromString(const std::string& text);

    // Abstract (flag 2) or the property "virtual" reads "true".
    bool IsVirtual() const;
    // The property "query" reads "true".
    bool IsQuery() const;

    int flags = 0;  // MemberFlag bits: static, abstract, destructor
    int access = 0; // MemberAccess
    std::string name;
    std::string returnType; // empty = none ("void " in C++ texts)
    std::string stereotype;
    int setter = 0; // 1: generated setter of accessedAttribute
    int getter = 0; // 1: generated getter of accessedAttribute
    std::string accessedAttribute;
    CParameterContainer parameters;
    CPropertyContainer properties;

private:
    // Format 3 up to and including " = 0" (without the ";").
    std::string DeclarationHead() const;
    // Format 5 up to the parameters' closing " )".
    std::string ConstructorHead() const;
};

class COperationContainer : public OwnedList<COperation> {
public:
    void Add(std::unique_ptr<COperation> operation) { Append(std::move(operation)); }
    void Copy(const COperationContainer& source) { CopyFrom(source); }
    // Format 0: each record preceded by ","; "" for any other format.
    std::string GetString(int format) const;
};
