// UML display texts and C++ texts of the class members.

#include "uml/class_attribute.h"
#include "uml/class_operation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parameter is built by value, and the tests copy it into containers through make_unique.
CParameter parameter(const std::string& name, const std::string& type, int reference, int in, int out,
                     const std::string& defaultValue = {})
{
    CParameter p;
    p.name = name;
    p.type = type;
    p.reference = reference;
    p.in = in;
    p.out = out;
    p.defaultValue = defaultValue;
    return p;
}

} // namespace

TEST(MemberTexts, ParameterForms)
{
    struct Case {
        CParameter parameter;
        const char* definition; // format 1
        const char* uml;        // format 2
        const char* declaration; // format 3
        const char* typeOnly;   // GetDisplayString(true)
    };
    // An out flag without a reference gives a pointer, a reference with out gives "&", and a
    // reference that is only in gives "const ... &". In=0 with out=0 reads like a plain in. The
    // direction words "out" and "inout" appear only in the UML forms. Format 1 drops the default
    // while formats 2 and 3 append " = value".
    const std::vector<Case> cases = {
        {parameter("a", "int", 0, 1, 0), "int a", "a:int", "int a", "int"},
        {parameter("a", "int", 0, 0, 0), "int a", "a:int", "int a", "int"},
        {parameter("a", "int", 0, 1, 1), "int * a", "inout a:int", "int * a", "inout int"},
        {parameter("a", "int", 0, 0, 1), "int * a", "out a:int", "int * a", "out int"},
        {parameter("a", "int", 1, 1, 1), "int & a", "inout a:int", "int & a", "inout int"},
        {parameter("a", "int", 1, 1, 0), "const int & a", "a:int", "const int & a", "int"},
        {parameter("n", "long", 0, 1, 0, "5"), "long n", "n:long = 5", "long n = 5", "long = 5"},
        {parameter("s", "std::string", 1, 1, 0, "\"x\""), "const std::string & s", "s:std::string = \"x\"",
         "const std::string & s = \"x\"", "std::string = \"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        EXPECT_EQ(c.parameter.GetString(1), c.definition);
        EXPECT_EQ(c.parameter.GetString(2), c.uml);
        EXPECT_EQ(c.parameter.GetString(3), c.declaration);
        // The type-only form drops the name but keeps the direction word and the default.
        EXPECT_EQ(c.parameter.GetDisplayString(true), c.typeOnly);
        EXPECT_EQ(c.parameter.GetDisplayString(false), c.uml);
        EXPECT_EQ(c.parameter.GetString(4), "");
    }
}

TEST(MemberTexts, ParameterListForms)
{
    CParameterContainer parameters;
    for (int format = 0; format < 5; ++format)
        EXPECT_EQ(parameters.GetString(format), "");
    parameters.Add(std::make_unique<CParameter>(parameter("a", "int", 0, 1, 0, "1")));
    parameters.Add(std::make_unique<CParameter>(parameter("b", "Shape", 1, 1, 1)));
    // Format 0 joins the records with '@', and an empty default leaves an empty field between two
    // '#'. Formats 1 to 3 join with ", ", and format 4 stays empty.
    EXPECT_EQ(parameters.GetString(0), "a#int#1#0#1#0@b#Shape##1#1#1");
    EXPECT_EQ(parameters.GetString(1), "int a, Shape & b");
    EXPECT_EQ(parameters.GetString(2), "a:int = 1, inout b:Shape");
    EXPECT_EQ(parameters.GetString(3), "int a = 1, Shape & b");
    EXPECT_EQ(parameters.GetString(4), "");
    EXPECT_EQ(parameters.GetDisplayString(true), "int = 1, inout Shape");

    CParameterContainer same;
    same.Add(std::make_unique<CParameter>(parameter("x", "int", 0, 1, 0)));
    // Lists of different length are never equal.
    EXPECT_FALSE(same.IsEqual(parameters));
    same.Add(std::make_unique<CParameter>(parameter("y", "Shape", 1, 1, 1, "s")));
    // The lists count as equal although names and defaults differ, so neither is compared. A
    // different out flag on one parameter breaks the equality.
    EXPECT_TRUE(same.IsEqual(parameters));
    same.GetAt(1)->out = 0;
    EXPECT_FALSE(same.IsEqual(parameters));
}

TEST(MemberTexts, PropertyForms)
{
    CPropertyContainer properties;
    for (int format = 0; format < 5; ++format)
        EXPECT_EQ(properties.GetString(format), "") << format;
    properties.Add("readonly", "");
    properties.Add("owner", "doc");
    // The record joins key=value pairs with '#'. Format 2 wraps them in braces with ", " between,
    // and format 4 uses "<br>" instead. A property with an empty value shows only its key.
    EXPECT_EQ(properties.GetString(0), "readonly=#owner=doc");
    EXPECT_EQ(properties.GetString(2), "{ readonly, owner = doc }");
    EXPECT_EQ(properties.GetString(4), "{ readonly<br>owner = doc }");
    EXPECT_EQ(properties.GetString(1), "");
    EXPECT_EQ(properties.GetAt(1)->GetString(2), "owner = doc");
    EXPECT_EQ(properties.GetAt(1)->GetString(1), "");
}

TEST(MemberTexts, AttributeForms)
{
    struct Case {
        int flags;
        int access;
        const char* multiplicity;
        const char* defaultValue;
        const char* stereotype;
        const char* property;
        const char* display;
        const char* hidden;
        const char* declaration;
    };
    // Access 0 shows '-', 1 '#', 2 '+', and 7 shows no sign. A stereotype appears in « » before
    // the sign, and the hidden form drops only the sign. Flag values 1 and 3 add "static" but 2
    // does not. The declaration keeps only the upper bound of the multiplicity ("1..*" gives [ *
    // ], "0..8" gives [ 8 ]) and omits the default.
    const std::vector<Case> cases = {
        {0, 0, "", "", "", "", "-count:int", "count:int", "int count;"},
        {0, 1, "4", "0", "", "readonly", "#count:int[ 4 ] = 0{ readonly }", "count:int[ 4 ] = 0{ readonly }",
         "int count[ 4 ];"},
        {0, 1, "4", "0", "id", "readonly", "« id » #count:int[ 4 ] = 0{ readonly }",
         "« id » count:int[ 4 ] = 0{ readonly }", "int count[ 4 ];"},
        {1, 2, "1..*", "", "", "", "+count:int[ 1..* ]", "count:int[ 1..* ]", "static int count[ * ];"},
        {3, 2, "0..8", "", "", "", "+count:int[ 0..8 ]", "count:int[ 0..8 ]", "static int count[ 8 ];"},
        {2, 7, "", "", "", "", "count:int", "count:int", "int count;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        CAttribute attribute;
        attribute.flags = c.flags;
        attribute.access = c.access;
        attribute.name = "count";
        attribute.type = "int";
        attribute.multiplicity = c.multiplicity;
        attribute.defaultValue = c.defaultValue;
        attribute.stereotype = c.stereotype;
        if (*c.property != '\0')
            attribute.properties.Add(c.property, "");
        EXPECT_EQ(attribute.GetDisplayString(false), c.display);
        EXPECT_EQ(attribute.GetDisplayString(true), c.hidden);
        EXPECT_EQ(attribute.GetString(3), c.declaration);
        EXPECT_EQ(attribute.GetString(1), "");
        EXPECT_EQ(attribute.GetString(2), "");
    }
}

TEST(MemberTexts, OperationForms)
{
    struct Case {
        const char* name;
        int flags;
        const char* returnType;
        const char* properties; // record form
        bool withParameters;
        const char* display;
        const char* declaration; // format 3
        const char* constructor; // format 5
        const char* inlined;     // format 6
        const char* inlineConstructor; // format 7
    };
    // Flags 2 make the operation pure virtual with "= 0", and an empty return type is written void
    // but not displayed. Flags 1 gives static unless a virtual property is set. A "virtual"
    // property with value "false", or a "query" property with value "no", adds nothing, while an
    // empty value turns on "virtual" or "const". The constructor forms 5 and 7 drop the return
    // type and static but keep virtual. Format 6 adds a body only when the operation is not pure
    // virtual.
    const std::vector<Case> cases = {
        {"Run", 2, "", "", false, "+Run(  )", "\tvirtual void Run(  ) = 0;", "\tvirtual Run(  );",
         "\tvirtual void Run(  ) = 0;", "\tvirtual Run(  ) {\r\n\t\t//TODO: Implement\r\n\t};"},
        {"Run", 2, "", "query=", false, "+Run(  ){ query }", "\tvirtual void Run(  ) const = 0;", "\tvirtual Run(  );",
         "\tvirtual void Run(  ) const = 0;", "\tvirtual Run(  ) {\r\n\t\t//TODO: Implement\r\n\t};"},
        {"Count", 1, "int", "", true, "+Count( a:int = 1, inout b:Shape ):int",
         "\tstatic int Count( int a = 1, Shape & b );", "\tCount( int a = 1, Shape & b );",
         "\tstatic int Count( int a = 1, Shape & b ) {\r\n\t\t// TODO: Implement\r\n\t};",
         "\tCount( int a = 1, Shape & b ) {\r\n\t\t//TODO: Implement\r\n\t};"},
        {"Draw", 1, "void", "virtual=", false, "+Draw(  ):void{ virtual }", "\tvirtual void Draw(  );",
         "\tvirtual Draw(  );", "\tvirtual void Draw(  ) {\r\n\t\t// TODO: Implement\r\n\t};",
         "\tvirtual Draw(  ) {\r\n\t\t//TODO: Implement\r\n\t};"},
        {"Draw", 0, "bool", "virtual=false#query=no", false, "+Draw(  ):bool{ virtual = false, query = no }",
         "\tbool Draw(  );", "\tDraw(  );", "\tbool Draw(  ) {\r\n\t\t// TODO: Implement\r\n\t};",
         "\tDraw(  ) {\r\n\t\t//TODO: Implement\r\n\t};"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declaration);
        COperation operation;
        operation.name = c.name;
        operation.flags = c.flags;
        operation.access = 2;
        operation.returnType = c.returnType;
        operation.properties.FromString(c.properties);
        if (c.withParameters) {
            operation.parameters.Add(std::make_unique<CParameter>(parameter("a", "int", 0, 1, 0, "1")));
            operation.parameters.Add(std::make_unique<CParameter>(parameter("b", "Shape", 1, 1, 1)));
        }
        EXPECT_EQ(operation.GetDisplayString(false, false), c.display);
        EXPECT_EQ(operation.GetString(3), c.declaration);
        EXPECT_EQ(operation.GetString(5), c.constructor);
        EXPECT_EQ(operation.GetString(6), c.inlined);
        EXPECT_EQ(operation.GetString(7), c.inlineConstructor);
        // Formats 1, 2, 4 and 8 give no text for operations.
        for (int format : {1, 2, 4, 8})
            EXPECT_EQ(operation.GetString(format), "");
    }
}

TEST(MemberTexts, OperationDisplayOptions)
{
    COperation operation;
    operation.name = "Move";
    operation.access = 1;
    operation.stereotype = "slot";
    operation.returnType = "bool";
    operation.parameters.Add(std::make_unique<CParameter>(parameter("dx", "int", 0, 1, 0)));
    operation.parameters.Add(std::make_unique<CParameter>(parameter("pt", "CPoint", 0, 0, 1)));
    // The first option hides the access sign, and the second shows parameters by type and
    // direction only. The stereotype stays in every form.
    EXPECT_EQ(operation.GetDisplayString(false, false), "« slot » #Move( dx:int, out pt:CPoint ):bool");
    EXPECT_EQ(operation.GetDisplayString(true, false), "« slot » Move( dx:int, out pt:CPoint ):bool");
    EXPECT_EQ(operation.GetDisplayString(false, true), "« slot » #Move( int, out CPoint ):bool");
}

TEST(MemberTexts, SignatureIgnoresParameterNamesAndDefaults)
{
    COperation a;
    a.name = "Area";
    a.returnType = "double";
    a.parameters.Add(std::make_unique<CParameter>(parameter("x", "int", 0, 1, 0)));
    // The copy has its own parameters, so editing b's parameter leaves a unchanged.
    COperation b(a);
    b.parameters.GetAt(0)->name = "y";
    b.parameters.GetAt(0)->defaultValue = "3";
    b.access = 0;
    b.flags = 2;
    // A different parameter name, default, access or flags still counts as the same signature.
    EXPECT_TRUE(a.IsSameSignature(b));
    b.parameters.GetAt(0)->reference = 1;
    // A different reference flag, return type, or letter case of the name makes the signatures
    // differ.
    EXPECT_FALSE(a.IsSameSignature(b));
    COperation c(a);
    c.returnType = "float";
    EXPECT_FALSE(a.IsSameSignature(c));
    COperation d(a);
    d.name = "area";
    EXPECT_FALSE(a.IsSameSignature(d));
}
