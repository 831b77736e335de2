// Record strings of the class members: field counts, escaping, the merges of
// the property list and what the list readers skip.

#include "uml/class_attribute.h"
#include "uml/class_operation.h"
#include "uml/member_text_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each text of the sample holds a character that separates records. The type has ',' and '|', the
// default value ',', the stereotype ';' and the owner property '$'. The record therefore shows
// each escape.
std::unique_ptr<CAttribute> sample_attribute()
{
    auto attribute = std::make_unique<CAttribute>();
    attribute->flags = 1;
    attribute->access = 1;
    attribute->name = "m_pairs";
    attribute->type = "std::map<int,std::pair<int|long,int>>";
    attribute->multiplicity = "0..8";
    attribute->defaultValue = "{ 1, 2 }";
    attribute->stereotype = "id;key";
    attribute->properties.Add("readonly", "");
    attribute->properties.Add("owner", "a$b");
    return attribute;
}

// The name and both type fields contain commas. Of the two parameters, the first is a reference
// with a default and the second is out-only, so the parameter list field carries varied flags.
std::unique_ptr<COperation> sample_operation()
{
    auto operation = std::make_unique<COperation>();
    operation->flags = 2;
    operation->access = 2;
    operation->name = "operator,";
    operation->returnType = "std::pair<int,int>";
    operation->stereotype = "create";
    operation->getter = 1;
    operation->accessedAttribute = "m_x";
    operation->properties.Add("query", "");
    auto parameter = std::make_unique<CParameter>();
    parameter->name = "a";
    parameter->type = "std::vector<int,Alloc>";
    parameter->defaultValue = "{}";
    parameter->reference = 1;
    operation->parameters.Add(std::move(parameter));
    parameter = std::make_unique<CParameter>();
    parameter->name = "b";
    parameter->type = "int";
    parameter->out = 1;
    operation->parameters.Add(std::move(parameter));
    return operation;
}

} // namespace

TEST(MemberRecords, AttributeRecordKeepsEveryFieldAndEscapesItsTexts)
{
    const auto attribute = sample_attribute();
    // The record has eight '|' fields: flags, access, name, type, multiplicity, default,
    // properties and stereotype. In the texts ',' becomes \comma, '|' \bar, '$' \dolar and ';'
    // \semicolon. The '#' joining the two properties is itself written as \hash, so the property
    // list can sit in one field.
    const std::string record = attribute->GetString(0);
    EXPECT_EQ(record, "1|1|m_pairs|std::map<int\\commastd::pair<int\\barlong\\commaint>>|0..8|{ 1\\comma 2 }|"
                      "readonly=\\hashowner=a\\dolarb|id\\semicolonkey");
    // Nothing that splits the class line or the record stays plain.
    EXPECT_EQ(record.find_first_of(",;$#"), std::string::npos);

    // Reading the record undoes each escape and writes the identical record again, so the round
    // trip loses nothing.
    const auto back = CAttribute::FromString(record);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetString(0), record);
    EXPECT_EQ(back->type, attribute->type);
    EXPECT_EQ(back->stereotype, "id;key");
    EXPECT_EQ(back->properties.GetPropertyValue("owner"), "a$b");
}

TEST(MemberRecords, OperationRecordKeepsEveryFieldAndEscapesItsTexts)
{
    const auto operation = sample_operation();
    // The exact text is not fixed here; the test requires only that no separator stays plain and
    // that reading it back restores every field.
    const std::string record = operation->GetString(0);
    EXPECT_EQ(record.find_first_of(",;$#"), std::string::npos) << record;
    const auto back = COperation::FromString(record);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetString(0), record);
    EXPECT_EQ(back->name, "operator,");
    EXPECT_EQ(back->returnType, "std::pair<int,int>");
    EXPECT_EQ(back->getter, 1);
    EXPECT_EQ(back->setter, 0);
    EXPECT_EQ(back->accessedAttribute, "m_x");
    ASSERT_EQ(back->parameters.GetSize(), 2);
    EXPECT_EQ(back->parameters.GetAt(0)->type, "std::vector<int,Alloc>");
    EXPECT_EQ(back->parameters.GetAt(0)->defaultValue, "{}");
    EXPECT_EQ(back->parameters.GetAt(1)->out, 1);
    // The parameters read back give the same signature as the original operation.
    EXPECT_TRUE(back->IsSameSignature(*operation));
}

TEST(MemberRecords, RecordsWrittenWithoutEscapingStillRead)
{
    // An attribute record with no escapes and an empty stereotype field still reads. Access 2
    // shows as '+' and the empty-valued property as "{ readonly }".
    const auto attribute = CAttribute::FromString("0|2|count|int|4|0|readonly=|");
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->GetDisplayString(false), "+count:int[ 4 ] = 0{ readonly }");
    // The last of the ten fields holds a single parameter record whose '#' separators are written
    // as \hash. It reads back as "a:int".
    const auto operation = COperation::FromString("0|2|Run|bool|query=||0|0||a\\hashint\\hash\\hash0\\hash1\\hash0");
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->GetDisplayString(false, false), "+Run( a:int ):bool{ query }");
}

TEST(MemberRecords, ParameterTextsKeepTheSeparatorsOfTheirRecords)
{
    struct Case {
        const char* name;
        const char* type;
        const char* defaultValue;
        const char* record; // the parameter's own record
    };
    // Within a parameter's own record '#' separates fields and is written \numbersign, and '@' is
    // written \atsign. '|', ';', ',', '$' and the backslash in "C:\\x" stay plain at this level.
    // The enclosing operation record escapes them, as the check on record shows.
    const std::vector<Case> cases = {
        {"c", "char", "'#'", "c#char#'\\numbersign'#0#1#0"},
        {"at", "char", "\"a@b\"", "at#char#\"a\\atsignb\"#0#1#0"},
        {"key", "Tag<'@'>", "Tag<'#'>()", "key#Tag<'\\atsign'>#Tag<'\\numbersign'>()#0#1#0"},
        {"bar", "Tag<'|'>", "'|'", "bar#Tag<'|'>#'|'#0#1#0"},
        {"semi", "Tag<';'>", "';'", "semi#Tag<';'>#';'#0#1#0"},
        {"comma", "std::pair<int,char>", "','", "comma#std::pair<int,char>#','#0#1#0"},
        {"money", "char", "'$'", "money#char#'$'#0#1#0"},
        {"path", "const char*", "\"C:\\\\x\"", "path#const char*#\"C:\\\\x\"#0#1#0"},
    };
    COperation operation;
    operation.name = "Put";
    for (const Case& c : cases) {
        auto parameter = std::make_unique<CParameter>();
        parameter->name = c.name;
        parameter->type = c.type;
        parameter->defaultValue = c.defaultValue;
        EXPECT_EQ(parameter->GetString(0), c.record) << c.name;
        operation.parameters.Add(std::move(parameter));
    }
    const std::string record = operation.GetString(0);
    EXPECT_EQ(record.find_first_of(",;$#"), std::string::npos) << record;
    const auto back = COperation::FromString(record);
    ASSERT_NE(back, nullptr);
    // Every parameter must come back from the nested escapes with its name, type and default
    // exactly as given.
    ASSERT_EQ(back->parameters.GetSize(), static_cast<int>(cases.size()));
    for (int i = 0; i < back->parameters.GetSize(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(back->parameters.GetAt(i)->name, cases[i].name);
        EXPECT_EQ(back->parameters.GetAt(i)->type, cases[i].type);
        EXPECT_EQ(back->parameters.GetAt(i)->defaultValue, cases[i].defaultValue);
    }
    EXPECT_EQ(back->GetString(0), record);
}

TEST(MemberRecords, FieldCountsDecideWhatLoads)
{
    struct Case {
        const char* text;
        bool attribute;
        bool operation;
        bool parameter;
        bool property;
    };
    // Among the counts shown, attributes load from 8 to 11 '|' fields, operations only from
    // exactly 10, and parameters only from exactly six '#' fields. Properties need exactly one
    // '=', so "readonly", "a=b=c" and the empty text are rejected. A 10-field text loads as both
    // attribute and operation.
    const std::vector<Case> cases = {
        {"0|0|a|int|||", false, false, false, false},            // 7 fields
        {"0|0|a|int||||", true, false, false, false},            // 8 fields
        {"0|0|a|int|||||", true, false, false, false},           // 9: the ninth is ignored
        {"0|0|f|||||0|0", true, false, false, false},            // 9 fields
        {"0|0|f||||0|0||", true, true, false, false},            // 10 fields
        {"0|0|f||||0|0|||", true, false, false, false},          // 11 fields
        {"a#int##0#1#0", false, false, true, false},             // 6 fields
        {"a#int##0#1", false, false, false, false},              // 5 fields
        {"a#int##0#1#0#", false, false, false, false},           // 7 fields
        {"readonly", false, false, false, false},                // no "="
        {"readonly=", false, false, false, true},
        {"a=b=c", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CAttribute::FromString(c.text) != nullptr, c.attribute);
        EXPECT_EQ(COperation::FromString(c.text) != nullptr, c.operation);
        EXPECT_EQ(CParameter::FromString(c.text) != nullptr, c.parameter);
        EXPECT_EQ(CProperty::FromString(c.text) != nullptr, c.property);
    }
}

TEST(MemberRecords, NumbersThatAreNoNumbersReadAsZero)
{
    // A number field that is not a number reads as 0, while "-3" keeps its sign.
    const auto attribute = CAttribute::FromString("x|-3|a|int||||");
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->flags, 0);
    EXPECT_EQ(attribute->access, -3);
    // The six '#' fields are read in order as name, type, default, reference, in and out. "yes"
    // and the empty out field both give 0, and 7 is kept as is.
    const auto parameter = CParameter::FromString("a#int##yes#7#");
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->reference, 0);
    EXPECT_EQ(parameter->in, 7);
    EXPECT_EQ(parameter->out, 0);
}

TEST(MemberRecords, ListReadersSkipWhatDoesNotParse)
{
    CParameterContainer parameters;
    parameters.FromString("");
    EXPECT_EQ(parameters.GetSize(), 0);
    // Entries are split at '@'. "broken" and the empty text after the last '@' do not parse and
    // are dropped. Writing joins the two kept entries with '@' and no trailing separator.
    parameters.FromString("a#int##0#1#0@broken@b#long#5#1#1#1@");
    ASSERT_EQ(parameters.GetSize(), 2);
    EXPECT_EQ(parameters.GetString(0), "a#int##0#1#0@b#long#5#1#1#1");

    CPropertyContainer properties;
    // "a=b=c" and "readonly" fail to parse and are skipped. "=" loads as a property with an empty
    // key. "x=2" merges into "x=1" by key, leaving three entries.
    properties.FromString("readonly=#a=b=c#readonly#=#x=1#x=2");
    ASSERT_EQ(properties.GetSize(), 3);
    EXPECT_EQ(properties.GetString(0), "readonly=#=#x=2");
    // A property with an empty value reads as "true", and a missing key reads as the empty string.
    EXPECT_EQ(properties.GetPropertyValue("readonly"), "true");
    EXPECT_EQ(properties.GetPropertyValue(""), "true");
    EXPECT_EQ(properties.GetPropertyValue("missing"), "");
}

TEST(MemberRecords, PropertyAddMergesByKey)
{
    CPropertyContainer properties;
    // A second Add with the same key keeps one entry and takes the new value, here "". That empty
    // value then reads as "true".
    properties.Add("query", "true");
    properties.Add("query", "");
    ASSERT_EQ(properties.GetSize(), 1);
    EXPECT_EQ(properties.GetAt(0)->value, "");
    EXPECT_EQ(properties.GetPropertyValue("query"), "true");

    CProperty* first = properties.GetAt(0);
    // Merging updates the existing entry in place, so the pointer stays the same.
    properties.Add("query", "");
    EXPECT_EQ(properties.GetSize(), 1);
    EXPECT_EQ(properties.GetAt(0), first);

    // SetPropertyValue appends an unknown key and updates a known one in place. query therefore
    // keeps its place before virtual.
    properties.SetPropertyValue("virtual", "");
    properties.SetPropertyValue("query", "false");
    EXPECT_EQ(properties.GetString(0), "query=false#virtual=");
    properties.RemoveProperty("query");
    EXPECT_EQ(properties.GetString(0), "virtual=");
    properties.RemoveProperty("missing");
    EXPECT_EQ(properties.GetSize(), 1);
}

TEST(MemberRecords, ContainersOwnDeepCopies)
{
    const auto operation = sample_operation();
    // A clone owns its own parameters and properties, so changing them leaves the original's "a"
    // and its single property untouched.
    const auto clone = operation->Clone();
    clone->parameters.GetAt(0)->name = "changed";
    clone->properties.Add("virtual", "");
    EXPECT_EQ(operation->parameters.GetAt(0)->name, "a");
    EXPECT_EQ(operation->properties.GetSize(), 1);

    COperationContainer operations;
    operations.Add(operation->Clone());
    operations.Add(clone->Clone());
    COperationContainer copy;
    copy.Add(std::make_unique<COperation>());
    // Copy discards the container's earlier entry and fills it with new objects. The pointers
    // differ but the records are equal.
    copy.Copy(operations);
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_NE(copy.GetAt(0), operations.GetAt(0));
    EXPECT_EQ(copy.GetString(0), operations.GetString(0));
    EXPECT_EQ(copy.GetString(1), "");

    // Out-of-range indices give null on GetAt and do nothing on RemoveAt.
    EXPECT_EQ(copy.GetAt(2), nullptr);
    EXPECT_EQ(copy.GetAt(-1), nullptr);
    copy.RemoveAt(5);
    copy.RemoveAt(-1);
    EXPECT_EQ(copy.GetSize(), 2);
    copy.RemoveAt(0);
    ASSERT_EQ(copy.GetSize(), 1);
    EXPECT_EQ(copy.GetAt(0)->parameters.GetAt(0)->name, "changed");

    CParameterContainer& parameters = copy.GetAt(0)->parameters;
    CParameter stranger;
    // Remove only takes out an object the container holds. A parameter from elsewhere leaves both
    // entries in place.
    parameters.Remove(&stranger);
    EXPECT_EQ(parameters.GetSize(), 2);
    parameters.Remove(parameters.GetAt(1));
    EXPECT_EQ(parameters.GetSize(), 1);
}

TEST(MemberRecords, AttributeListsPrefixEachRecordWithAComma)
{
    CAttributeContainer attributes;
    EXPECT_EQ(attributes.GetString(0), "");
    attributes.Add(sample_attribute());
    attributes.Add(CAttribute::FromString("0|0|b|int||||"));
    const std::string text = attributes.GetString(0);
    // Every record, the first included, is preceded by a comma. An empty list and format 3 give
    // the empty string.
    EXPECT_EQ(text, "," + attributes.GetAt(0)->GetString(0) + ",0|0|b|int||||");
    EXPECT_EQ(attributes.GetString(3), "");
}

TEST(MemberRecords, ReservedCharactersOfNestedTexts)
{
    // The first character of the text found in the set is returned, or '\0' when there is none.
    // ',' is not in the property set, while '=' and '#' are.
    EXPECT_EQ(first_reserved_char("std::pair<int,int>", kPropertyReservedChars), '\0');
    EXPECT_EQ(first_reserved_char("x == y", kPropertyReservedChars), '=');
    EXPECT_EQ(first_reserved_char("#1", kPropertyReservedChars), '#');
}
