// Header and implementation texts of a class from the template files.

#include "uml/class_code_parts.h"
#include "uml/class_code_text.h"

#include "support/program_code_templates.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a heap operation with only the fields these tests need. Parameters and properties start
// empty, and the caller fills them before adding the operation to a container.
std::unique_ptr<COperation> operation(const std::string& name, int access, int flags = 0,
                                      const std::string& returnType = {})
{
    auto op = std::make_unique<COperation>();
    op->name = name;
    op->access = access;
    op->flags = flags;
    op->returnType = returnType;
    return op;
}

// Builds a heap attribute. An empty defaultValue keeps the attribute out of the constructor's
// initializer list, as the InitializerList test shows for m_b.
std::unique_ptr<CAttribute> attribute(const std::string& name, const std::string& type, int access,
                                      const std::string& defaultValue = {})
{
    auto a = std::make_unique<CAttribute>();
    a->name = name;
    a->type = type;
    a->access = access;
    a->defaultValue = defaultValue;
    return a;
}

// A class Shape: constructor, virtual destructor, an abstract Draw, a getter
// and a setter of m_x, a private helper; attributes m_x (default 0), m_name.
struct ShapeClass {
    CAttributeContainer attributes;
    COperationContainer operations;
    // source holds pointers to the two containers above (set at the end of the constructor), so it
    // is usable only while this object lives.
    ClassCodeSource source;

    ShapeClass()
    {
        // The expected texts print access 0 under "private:" and access 1 under "protected:". The
        // default "0" of m_x is what produces ": m_x( 0 )" after the implemented constructor.
        attributes.Add(attribute("m_x", "int", 0, "0"));
        attributes.Add(attribute("m_name", "std::string", 1));
        operations.Add(operation("Shape", 2));
        // Flags 4 plus a "virtual" property with an empty value. The header prints "virtual
        // ~Shape", and the implementation block describes it as "Destructor.".
        auto destructor = operation("~Shape", 2, 4);
        destructor->properties.Add("virtual", "");
        operations.Add(std::move(destructor));
        // With flags 2, Draw comes out as "virtual void Draw(  ) = 0" in both header forms and
        // gets no block in the implementation.
        operations.Add(operation("Draw", 2, 2));
        // The getter flag and accessedAttribute give the implemented body "return m_x;" and fill
        // the description and usage placeholders. The "query" property adds const to the
        // signature.
        auto getter = operation("GetX", 2, 0, "int");
        getter->getter = 1;
        getter->accessedAttribute = "m_x";
        getter->properties.Add("query", "");
        operations.Add(std::move(getter));
        // The setter flag with one int parameter makes the implemented body "m_x = value;".
        auto setter = operation("SetX", 2);
        setter->setter = 1;
        setter->accessedAttribute = "m_x";
        auto value = std::make_unique<CParameter>();
        value->name = "value";
        value->type = "int";
        setter->parameters.Add(std::move(value));
        operations.Add(std::move(setter));
        // A private helper with a defaulted parameter and a reference parameter. The header keeps
        // "= 1.0" and writes the reference as "const Point &"; the implementation signature drops
        // the default.
        auto helper = operation("Scale", 0, 0, "double");
        auto factor = std::make_unique<CParameter>();
        factor->name = "factor";
        factor->type = "double";
        factor->defaultValue = "1.0";
        helper->parameters.Add(std::move(factor));
        auto pivot = std::make_unique<CParameter>();
        pivot->name = "pivot";
        pivot->type = "Point";
        pivot->reference = 1;
        helper->parameters.Add(std::move(pivot));
        operations.Add(std::move(helper));
        // Every expected text shows the name without the surrounding blanks, so the generators
        // trim it.
        source.className = " Shape ";
        source.attributes = &attributes;
        source.operations = &operations;
    }
};

class ClassCodeText : public ::testing::Test {
protected:
    // Templates that show each placeholder's value between markers.
    void SetUp() override
    {
        // Each placeholder sits between brackets or bars, so the expected strings show exactly
        // what replaced it. In the non-template header, "[%parametertype%]" is left as written.
        // Every "\n" of a template comes out as "\r\n".
        m_folder.write("h_template.txt", "H [%filename%]|[%classname%]|[%currentdate%]|[%definename%]|"
                                         "[%baseclass%]|[%parametertype%]\n[%includelist%]<ops>\n"
                                         "[%operationlist%]<attrs>\n[%attributelist%]");
        // Read only when classTemplate is set: header_template_name(true) names this file.
        m_folder.write("h_template_template.txt", "T [%classname%]<[%parametertype%]>\n[%operationlist%]");
        m_folder.write("cpp_template.txt", "C [%filename%]|[%classname%]|[%currentdate%]\n[%includes%]"
                                           "<private>[%privatefunctions%]<protected>[%protectedfunctions%]"
                                           "<public>[%publicfunctions%]");
        // This template is filled once per implemented operation and placed in the private,
        // protected or public list by that operation's access.
        m_folder.write("cpp_function_template.txt",
                       "{[%access%]|[%functionname%]|[%returnvalue%]|[%description%]|[%usage%]|"
                       "[%classname%]|[%currentdate%]\n[%signature%]\n[%parameters%]\n[%body%]}");
        // The generators read three settings: the folder the template files are read from, the
        // text put in place of currentdate, and the suffix appended to the include guard name.
        m_settings.templateFolder = m_folder.path() + "/";
        m_settings.currentDate = "12/24/26";
        m_settings.guardSuffix = "ABC_1_2_3456";
    }

    qv_test::TempFolder m_folder;
    CodeTextSettings m_settings;
};

} // namespace

TEST_F(ClassCodeText, HeaderFillsEveryPlaceholder)
{
    ShapeClass shape;
    shape.source.fileName = "shape";
    // The base classes follow " : " and are joined with ", ", each prefixed by its access word.
    shape.source.baseClasses = {{"public", "Drawable"}, {"protected", "Named"}};
    // A leading "#" turns a dependency into the forward declaration "class Canvas;" instead of an
    // include.
    shape.source.headerDependencies = {"Point", "#Canvas"};
    std::string text;
    std::string error;
    ASSERT_TRUE(generate_header_text(shape.source, m_settings, text, error)) << error;
    // The fileName "shape" becomes "shape.h" in the header, but stays "shape" in the
    // implementation test. The guard is "_SHAPE_H_" followed by the suffix.
    EXPECT_EQ(text, "H shape.h|Shape|12/24/26|_SHAPE_H_ABC_1_2_3456| : public Drawable, protected Named|"
                    "[%parametertype%]\r\n"
                    "#include \"Point.h\"\r\nclass Canvas;\r\n<ops>\r\n"
                    "// Construction/destruction\r\n"
                    "\tShape(  );\r\n"
                    "\tvirtual ~Shape(  );\r\n"
                    "\r\n// Operations\r\n"
                    "\tvirtual void Draw(  ) = 0;\r\n"
                    "\tint GetX(  ) const;\r\n"
                    "\tvoid SetX( int value );\r\n"
                    "\r\nprivate:\r\n"
                    "\tdouble Scale( double factor = 1.0, const Point & pivot );\r\n"
                    "<attrs>\r\n"
                    "\r\nprivate:\r\n\tint m_x;\r\n"
                    "\r\nprotected:\r\n\tstd::string m_name;\r\n\r\n");
}

TEST_F(ClassCodeText, ClassTemplateHeaderHasInlineBodies)
{
    ShapeClass shape;
    // Switches to h_template_template.txt. That template has no attribute list, so only operations
    // appear, each with an inline body except the abstract Draw.
    shape.source.classTemplate = true;
    shape.source.parameterType = "class T";
    std::string text;
    std::string error;
    ASSERT_TRUE(generate_header_text(shape.source, m_settings, text, error)) << error;
    EXPECT_EQ(text, "T Shape<class T>\r\n"
                    "// Construction/destruction\r\n"
                    "\tShape(  ) {\r\n\t\t//TODO: Implement\r\n\t};\r\n"
                    "\tvirtual ~Shape(  ) {\r\n\t\t//TODO: Implement\r\n\t};\r\n"
                    "\r\n// Operations\r\n"
                    "\tvirtual void Draw(  ) = 0;\r\n"
                    "\tint GetX(  ) const {\r\n\t\t// TODO: Implement\r\n\t};\r\n"
                    "\tvoid SetX( int value ) {\r\n\t\t// TODO: Implement\r\n\t};\r\n"
                    "\r\nprivate:\r\n"
                    "\tdouble Scale( double factor = 1.0, const Point & pivot ) {\r\n\t\t// TODO: Implement\r\n\t};\r\n"
                    "\r\n");
}

TEST_F(ClassCodeText, ImplementationHasABlockPerOperationByAccess)
{
    ShapeClass shape;
    shape.source.fileName = "shape";
    // Implementation dependencies each become an include, in the given order.
    shape.source.cppDependencies = {"Point", "Canvas"};
    std::string text;
    std::string error;
    ASSERT_TRUE(generate_cpp_text(shape.source, m_settings, text, error)) << error;
    // Blocks are grouped private, protected, public, and the empty protected list adds nothing.
    // Operations without parameters list "none". The first parameter line of Scale ends in
    // "\t-\t", and later parameters are indented by five tabs. A non-void operation that is not an
    // accessor declares, and returns, a local result.
    EXPECT_EQ(text,
              "C shape|Shape|12/24/26\r\n#include \"Point.h\"\r\n#include \"Canvas.h\"\r\n"
              "<private>"
              "{Private|Scale|double|||Shape|12/24/26\r\n"
              "double Shape::Scale( double factor, const Point & pivot )\r\n"
              "double factor\t-\t\r\n\t\t\t\t\tconst Point & pivot\r\n"
              "\r\n\r\n\tdouble\tresult;\r\n\t// TODO: Implement\r\n\treturn result;\r\n}\r\n"
              "<protected><public>"
              "{Public|Shape|void|Constructor.||Shape|12/24/26\r\n"
              "Shape::Shape(  ) : m_x( 0 )\r\nnone\r\n\r\n\r\n\r\n\t// TODO: Implement\r\n}\r\n"
              "{Public|~Shape|void|Destructor.||Shape|12/24/26\r\n"
              "Shape::~Shape(  )\r\nnone\r\n\r\n\r\n\r\n\t// TODO: Implement\r\n}\r\n"
              "{Public|GetX|int|Accessor. Getter for \"m_x\".|Call to get the value of \"m_x\".|Shape|12/24/26\r\n"
              "int Shape::GetX(  ) const\r\nnone\r\n\r\n\r\n\r\n\treturn m_x;\r\n}\r\n"
              "{Public|SetX|void|Accessor. Setter for \"m_x\".|Call to set the value of \"m_x\".|Shape|12/24/26\r\n"
              "void Shape::SetX( int value )\r\nint value\r\n\r\n\r\n\tm_x = value;\r\n}\r\n"
              "\r\n");
    // The abstract operation has no block.
    EXPECT_EQ(text.find("Draw"), std::string::npos);
}

TEST_F(ClassCodeText, UnreadableTemplatesAreErrorsThatNameTheFile)
{
    ShapeClass shape;
    for (const char* file : {"cpp_function_template.txt", "cpp_template.txt", "h_template.txt"}) {
        SCOPED_TRACE(file);
        // Each pass gets its own folder holding the two other templates; the folder goes away at
        // the end of the pass.
        const qv_test::TempFolder folder;
        for (const char* other : {"cpp_function_template.txt", "cpp_template.txt", "h_template.txt"})
            if (std::string(other) != file)
                folder.write(other, "[%classname%]\n");
        CodeTextSettings settings = m_settings;
        settings.templateFolder = folder.path() + "/";
        std::string text = "old";
        std::string error;
        // Only a missing h_template.txt is tried through the header generator. Missing either cpp
        // template makes generate_cpp_text fail.
        const bool ok = std::string(file) == "h_template.txt" ? generate_header_text(shape.source, settings, text, error)
                                                              : generate_cpp_text(shape.source, settings, text, error);
        EXPECT_FALSE(ok);
        // A failure clears the output text from "old", and the error message names the missing
        // file.
        EXPECT_EQ(text, "");
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
}

TEST(ClassCodeParts, InitializerList)
{
    CAttributeContainer attributes;
    // An empty container gives an empty string. The first entry is introduced by " : ", later
    // entries follow ",\r\n", and attributes without a default are skipped.
    EXPECT_EQ(class_initializer_list(attributes), "");
    attributes.Add(attribute("m_a", "int", 0, "0"));
    attributes.Add(attribute("m_b", "int", 0));
    EXPECT_EQ(class_initializer_list(attributes), " : m_a( 0 )");
    attributes.Add(attribute("m_c", "std::string", 0, "\"c\""));
    EXPECT_EQ(class_initializer_list(attributes), " : m_a( 0 ),\r\nm_c( \"c\" )");
}

TEST(ClassCodeParts, AccessLabelsStartFromPublic)
{
    struct Case {
        int first;
        int second;
        const char* text;
    };
    // Form 1 starts as if public was already written: no label precedes a public first group, and
    // a label is written at each change of access. Form 0 gives an empty text.
    const Case cases[] = {
        {2, 2, "\tint m_a;\r\n\tint m_b;\r\n"},
        {0, 0, "\r\nprivate:\r\n\tint m_a;\r\n\tint m_b;\r\n"},
        {1, 2, "\r\nprotected:\r\n\tint m_a;\r\n\r\npublic:\r\n\tint m_b;\r\n"},
    };
    for (const Case& c : cases) {
        CAttributeContainer attributes;
        attributes.Add(attribute("m_a", "int", c.first));
        attributes.Add(attribute("m_b", "int", c.second));
        ClassCodeSource source;
        source.attributes = &attributes;
        EXPECT_EQ(class_attributes_text(source, 1), c.text);
        EXPECT_EQ(class_attributes_text(source, 0), "");
    }
}

TEST(ClassCodeParts, HtmlFormFollowsTheDisplayOptions)
{
    ShapeClass shape;
    // In form 2, flags 1 on m_x underlines it, and the visibility prefixes are "-" for m_x and "#"
    // for m_name.
    shape.attributes.GetAt(0)->flags = 1;
    EXPECT_EQ(class_attributes_text(shape.source, 2), "<u>-m_x:int = 0</u><br>#m_name:std::string<br>");
    shape.source.displayOptions = 0x01 | 0x02;
    EXPECT_EQ(class_attributes_text(shape.source, 2), "...");
    // With these options the operations lose their visibility signs, the abstract Draw is italic,
    // and properties appear in braces. The private Scale is replaced by "...".
    EXPECT_EQ(class_operations_text(shape.source, 2),
              "Shape(  )<br>~Shape(  ){ virtual }<br><i>Draw(  )</i><br>GetX(  ):int{ query }<br>"
              "SetX( value:int )<br>...");
    shape.source.displayOptions = 0x08 | 0x10;
    EXPECT_EQ(class_operations_text(shape.source, 2), "...");
    EXPECT_EQ(class_operations_text(shape.source, 4), "");
}

TEST(ClassCodeParts, IncludeListsAndGuard)
{
    // An empty name still yields "#include \".h\"". class_cpp_includes keeps a leading "#" in the
    // file name instead of declaring the class.
    EXPECT_EQ(class_header_includes({"A", "#B", ""}), "#include \"A.h\"\r\nclass B;\r\n#include \".h\"\r\n");
    EXPECT_EQ(class_cpp_includes({"A", "#B"}), "#include \"A.h\"\r\n#include \"#B.h\"\r\n");
    EXPECT_EQ(class_header_includes({}), "");
    // The guard is "_" plus the upper-cased class name plus "_H_" plus the suffix, so an empty
    // suffix leaves the trailing underscore.
    EXPECT_EQ(include_guard_name("Shape2d", "1_2"), "_SHAPE2D_H_1_2");
    EXPECT_EQ(include_guard_name("Shape", ""), "_SHAPE_H_");
    // The groups may be as short as one digit, and the third group starts with 4, the random-UUID
    // layout. Two calls must differ.
    EXPECT_THAT(new_guid_text(), ::testing::MatchesRegex("[0-9A-F]{1,8}_[0-9A-F]{1,4}_4[0-9A-F]{3}_[0-9A-F]{6,12}"));
    EXPECT_NE(new_guid_text(), new_guid_text());
    EXPECT_EQ(header_template_name(false), "h_template.txt");
    EXPECT_EQ(header_template_name(true), "h_template_template.txt");
}

TEST(ClassCodeProgramTemplates, ShippedTemplatesMakeCompleteTexts)
{
    // Other tests take the templates away for a while.
    const qv_test::ProgramCodeTemplates templates;
    ShapeClass shape;
    // Starts from the default settings so that the date and guard suffix are whatever the program
    // itself uses; only the folder is pointed at the program directory.
    CodeTextSettings settings = default_code_text_settings();
    settings.templateFolder = QV_PROGRAM_DIR "/";
    std::string header;
    std::string cpp;
    std::string error;
    ASSERT_TRUE(generate_header_text(shape.source, settings, header, error)) << error;
    ASSERT_TRUE(generate_cpp_text(shape.source, settings, cpp, error)) << error;
    for (const std::string* text : {&header, &cpp}) {
        // No placeholder may remain unreplaced in either text.
        EXPECT_EQ(text->find("[%"), std::string::npos) << *text;
        // Every line ends in CR LF.
        for (std::size_t at = text->find('\n'); at != std::string::npos; at = text->find('\n', at + 1))
            ASSERT_TRUE(at > 0 && (*text)[at - 1] == '\r') << *text;
    }
    // Matched as a prefix, because the default guard suffix follows it.
    EXPECT_NE(header.find("#ifndef _SHAPE_H_"), std::string::npos);
    EXPECT_NE(header.find("class Shape\r\n{\r\npublic:\r\n"), std::string::npos) << header;
    EXPECT_NE(cpp.find("Shape::Shape(  ) : m_x( 0 )\r\n{"), std::string::npos) << cpp;
}
