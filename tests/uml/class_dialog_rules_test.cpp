// The rules the class dialog applies beyond copying its fields: accessor
// names, the accessors and the constructor pair it appends, and the
// stereotype's spelling and member flags.

#include "uml/class_dialog_rules.h"
#include "uml/member_access.h"
#include "uml/uml_entity_class.h"

#include "support/english_texts.h"
#include "support/gui_application.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row per attribute name, with the getter and setter names expected for it.
struct NamesCase {
    const char* attribute;
    const char* getter;
    const char* setter;
};

class AccessorNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(AccessorNames, AreGetAndSetWithTheBaseNameCapitalised)
{
    // A leading "m_" is dropped only when more text follows, and only once (m_m_x gives M_x). The
    // first remaining character is then upper-cased, and "Get" or "Set" is put in front.
    const uml::AccessorNames names = uml::accessor_names(GetParam().attribute);
    EXPECT_EQ(names.getter, GetParam().getter);
    EXPECT_EQ(names.setter, GetParam().setter);
}

INSTANTIATE_TEST_SUITE_P(Table, AccessorNames,
                         ::testing::Values(NamesCase{"m_value", "GetValue", "SetValue"},
                                           // Two characters: "m_" stays.
                                           NamesCase{"m_", "GetM_", "SetM_"}, NamesCase{"x", "GetX", "SetX"},
                                           NamesCase{"count", "GetCount", "SetCount"},
                                           NamesCase{"m_m_x", "GetM_x", "SetM_x"},
                                           // Upper-casing knows more than ASCII.
                                           NamesCase{"m_\xC5\xA1\x65k", "Get\xC5\xA0\x65k", "Set\xC5\xA0\x65k"},
                                           NamesCase{"_id", "Get_id", "Set_id"}));

struct StereotypeCase {
    const char* typed;
    const char* stored;
    int flags;
};

class Stereotypes : public ::testing::TestWithParam<StereotypeCase> {};

TEST_P(Stereotypes, LoseTheirMarksAndBlanksAndGiveMemberFlags)
{
    // The two marks are removed wherever they occur and the surrounding blanks are trimmed. Only
    // the exact results "utility" and "interface" give flags, MemberStatic and MemberAbstract.
    const std::string stored = uml::clean_stereotype(GetParam().typed);
    EXPECT_EQ(stored, GetParam().stored);
    EXPECT_EQ(uml::stereotype_member_flags(stored), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Table, Stereotypes,
                         ::testing::Values(StereotypeCase{"\xC2\xAB utility \xC2\xBB", "utility", MemberStatic},
                                           StereotypeCase{"  interface ", "interface", MemberAbstract},
                                           StereotypeCase{"\xC2\xABinterface\xC2\xBB", "interface",
                                                          MemberAbstract},
                                           // Exact spelling only.
                                           StereotypeCase{"Interface", "Interface", 0},
                                           StereotypeCase{"utility class", "utility class", 0},
                                           StereotypeCase{"abstract", "abstract", 0},
                                           StereotypeCase{"\xC2\xAB\xC2\xBB", "", 0},
                                           StereotypeCase{"a\xC2\xAB" "b\xC2\xBB" "c", "abc", 0}));

class ClassDialogRules : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qv_test::ensure_gui_application();
        qv_test::ensure_english_texts();
    }

    static CAttribute Attribute(const std::string& name, const std::string& type)
    {
        CAttribute a;
        a.name = name;
        a.type = type;
        return a;
    }
};

TEST_F(ClassDialogRules, GetterAndSetterAreFoundByFlagAndAttribute)
{
    CUMLEntityClass cls;
    const CAttribute speed = Attribute("m_speed", "double");
    // has_getter and has_setter find an operation by its accessor flag and accessed attribute, not
    // by its name. So "Speed" is found as the getter of m_speed, and nothing is found for m_poles.
    cls.AddOperation(uml::make_getter(speed, "Speed"));
    EXPECT_TRUE(uml::has_getter(cls, "m_speed"));
    EXPECT_FALSE(uml::has_setter(cls, "m_speed"));
    EXPECT_FALSE(uml::has_getter(cls, "m_poles"));
    cls.AddOperation(uml::make_setter(speed, "SetSpeed"));
    EXPECT_TRUE(uml::has_setter(cls, "m_speed"));

    const COperation& getter = *cls.GetOperation(0);
    EXPECT_EQ(getter.GetString(0), "0|2|Speed|double|query=||1|0|m_speed|");
    EXPECT_EQ(getter.GetString(3), "\tdouble Speed(  ) const;");
    const COperation& setter = *cls.GetOperation(1);
    // The setter takes a single parameter named value, of the attribute's type.
    EXPECT_EQ(setter.GetDisplayString(false, false), "+SetSpeed( value:double )");
    EXPECT_EQ(setter.setter, 1);
    EXPECT_EQ(setter.getter, 0);
    EXPECT_EQ(setter.accessedAttribute, "m_speed");
}

TEST_F(ClassDialogRules, ConstructorAndDestructorAreAppendedEachTime)
{
    CUMLEntityClass cls;
    // No duplicate check: two calls append two constructors and two destructors. The destructor
    // carries the "virtual" property and the destructor flag.
    uml::add_constructor_and_destructor(cls, "Motor");
    uml::add_constructor_and_destructor(cls, "Motor");
    ASSERT_EQ(cls.GetOperationCount(), 4);
    EXPECT_EQ(cls.GetOperation(2)->GetString(0), "0|2|Motor||||0|0||");
    EXPECT_EQ(cls.GetOperation(3)->GetString(0), "4|2|~Motor||virtual=||0|0||");
    EXPECT_EQ(cls.GetOperation(3)->GetString(5), "\tvirtual ~Motor(  );");
}

TEST_F(ClassDialogRules, MemberFlagsAreAddedToEveryMember)
{
    CUMLEntityClass cls;
    auto a = std::make_unique<CAttribute>(Attribute("a", "int"));
    a->flags = MemberAbstract;
    cls.AddAttribute(std::move(a));
    uml::add_constructor_and_destructor(cls, "C");
    // The flag is ORed into every attribute and operation, keeping what each had: the attribute
    // keeps MemberAbstract and the destructor keeps MemberDestructor.
    uml::add_member_flags(cls, MemberStatic);
    EXPECT_EQ(cls.GetAttribute(0)->flags, MemberAbstract | MemberStatic);
    EXPECT_EQ(cls.GetOperation(0)->flags, MemberStatic);
    EXPECT_EQ(cls.GetOperation(1)->flags, MemberDestructor | MemberStatic);
}

} // namespace
