// Import of C++ headers into a class: a table of headers of our own with the
// class text each gives, the failures with their messages, and the cases of
// single lines.

#include "uml/header_import.h"

#include "foundation/lang_strings.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// QV_SOURCE_DIR is a string literal here, joined to the folder by literal concatenation; each case
// appends its file name.
const std::string kHeaders = QV_SOURCE_DIR "/tests/uml/headers/";

// Bit 1 adds " static" and bit 2 adds " abstract", each with a leading blank. So 3 gives " static
// abstract", 0 an empty string, and the expected texts read like "A -m_count:int static".
std::string flag_words(int flags)
{
    std::string words;
    if ((flags & 1) != 0)
        words += " static";
    if ((flags & 2) != 0)
        words += " abstract";
    return words;
}

// The class as one text: name, template parameter, base classes, then one
// line per attribute and per operation (UML text and flags).
std::string class_text(const ImportedClass& imported)
{
    std::string text = "class " + imported.name + "\n";
    // Every Class case has an empty parameter type, so it prints no template line.
    if (!imported.parameterType.empty())
        text += "template " + imported.parameterType + "\n";
    // Holds the base classes, such as { baseClass = Drawable Named } for shape.h; a class without
    // bases prints no such line.
    if (imported.properties.GetSize() != 0)
        text += "properties " + imported.properties.GetString(2) + "\n";
    for (const auto& attribute : imported.attributes)
        text += "A " + attribute->GetDisplayString(false) + flag_words(attribute->flags) + "\n";
    for (const auto& operation : imported.operations)
        text += "O " + operation->GetDisplayString(false, false) + flag_words(operation->flags) + "\n";
    return text;
}

class HeaderImport : public ::testing::Test {
protected:
    // Loads the English texts once, so the messages returned by the import and the ones loaded
    // below come from the same texts.
    static void SetUpTestSuite() { qv_test::ensure_english_texts(); }
};

} // namespace

TEST_F(HeaderImport, HeadersOfOurOwn)
{
    struct Case {
        const char* file;
        HeaderImportKind kind;
        const char* text; // empty: the import fails
        int error = 0;    // the failure's string id
    };
    const auto Class = HeaderImportKind::Class;
    const auto Template = HeaderImportKind::ClassTemplate;
    // shape.h appears twice: imported as a ClassTemplate, a header without a template head fails
    // with kStringImportNoClass. inline_open_body.h fails because its body ends in "}" rather than
    // "};", so it is never cut out.
    const std::vector<Case> cases = {
        {"shape.h", Class,
         "class Shape\n"
         "properties { baseClass = Drawable Named }\n"
         "A -m_id:int\n"
         "A -m_count:int static\n"
         "A -m_corners:double[ 4 ]\n"
         "A #m_name:std::string\n"
         "A #m_anchor:Point*\n"
         "O +Shape(  )\n"
         "O +Shape( id:int, name:std::string = \"\" )\n"
         "O +~Shape(  ){ virtual }\n"
         "O +Draw( inout pDC:CDC ){ virtual, query } abstract\n"
         "O +Area(  ):double{ virtual, query }\n"
         "O +Count(  ):int static\n"
         "O +MoveBy( dx:int, dy:int )\n"
         "O +Contains( pt:Point, tolerance:double = 0.5 ):bool{ query }\n"
         "O +Attach( inout canvas:Canvas, inout slot:int )\n"},
        {"list_template.h", Template,
         "class List\n"
         "template <class T\n"
         "properties { baseClass = Container }\n"
         "A -m_items:T*\n"
         "A -m_size:int\n"
         "A -m_capacity:int\n"
         "O +List(  )\n"
         "O +Append( value:T )\n"
         "O +At( index:int ):T&\n"
         "O +Size(  ):int{ query }\n"},
        {"map_template.h", Template,
         "class Map\n"
         "template class K, class V\n"
         "A #m_buckets:int[  64 ]\n"
         "O +Find( key:K ):V*\n"
         "O +Insert( key:K, value:V )\n"
         "O +Create(  ):Map* static\n"},
        {"inline_bodies.h", Class,
         "class Counter\n"
         "A -m_value:int\n"
         "A -m_history:int[ 3 ]\n"
         "O +Counter( m_value(0:) : )\n"
         "O +Value(  ):int{ query }\n"
         "O +Reset(  )\n"
         "O +Add( amount:int )\n"},
        {"inline_open_body.h", Class, "", kStringImportBodyNotClosed},
        {"comment_braces.h", Class,
         "class Note\n"
         "A -m_line:int\n"
         "A +m_column:int\n"
         "O +Show(  )\n"},
        {"comment_open.h", Class, "", kStringImportCommentNotClosed},
        {"macros.h", Class,
         "class Widget\n"
         "properties { baseClass = QObject }\n"
         "A -m_extra:int\n"
         "A +Items:int[  MAX_ITEMS ]\n"
         "O +OnPaint(  )\n"
         "O +Widget( inout parent:QWidget = nullptr ):explicit\n"
         "O +changed(  )\n"
         "O +refresh(  )\n"},
        {"operators.h", Class,
         "class Vector2\n"
         "properties { baseClass = std::array< double > }\n"
         "O +operator+( other:Vector2 ):Vector2{ query }\n"
         "O +operator=( other:Vector2 ):Vector2&\n"
         "O +operator==( other:Vector2 ):bool{ query }\n"
         "O +operator[]( index:int ):double{ query }\n"
         "O +std::ostream& operator<<( inout out:std::ostream, v:Vector2 ):friend\n"
         "O +Vector2( x:double, y:double )\n"},
        {"enums.h", Class,
         "class Lamp\n"
         "A +Mode:enum\n"
         "A +class Colour : unsigned char:enum\n"
         "A +Rgb:struct\n"
         "A -m_mode:Mode\n"
         "O +SetMode( mode:Mode )\n"
         "O +GetMode(  ):Mode{ query }\n"},
        // The page file's separators in defaults and types (a "," in a
        // default cuts the parameter text, as any "," does).
        {"record_separators.h", Class,
         "class Marks\n"
         "A #m_hash='#':char\n"
         "A #m_at:Tag<'@'>\n"
         "A #m_bar:int[  N|1 ]\n"
         "O +Put( c:char = '#' )\n"
         "O +Hash( h:Tag<'#'> = Tag<'#'>() )\n"
         "O +Mail( at:char = \"a@b\" )\n"
         "O +Pipe( bar:char = '|', semi:char = ';' )\n"
         "O +Money( unit:char = \"$\" )\n"
         "O +Find( key:Tag<'@'>, alt:Tag<'|'> ):Tag<'#'>\n"
         "O +Last( from:Tag<'$'> ):Tag<';'>\n"
         "O +Pair( comma:char = ' ):std::pair<int,char>\n"},
        {"not_cpp.txt", Class, "", kStringImportNoClass},
        {"forward_only.h", Class, "", kStringImportNoClass},
        {"shape.h", Template, "", kStringImportNoClass},
    };
    for (const Case& c : cases) {
        // Adds the file name to any failure in this pass, since one test runs all the headers.
        SCOPED_TRACE(c.file);
        ImportedClass imported;
        std::string error;
        const bool ok = import_class_header(kHeaders + c.file, c.kind, imported, error);
        // An empty expected text marks a failing case: the import must return false and give the
        // text loaded for the case's string id.
        if (*c.text == '\0') {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, LoadLangString(c.error));
            continue;
        }
        // Stops the whole test at the first header that fails to import and prints its error.
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(class_text(imported), c.text);
    }
}

// The same checks on header text passed straight to parse_class_header. Each failing case here
// expects kStringImportNoClass, even the empty text.
TEST_F(HeaderImport, DeclarationsLineByLine)
{
    struct Case {
        const char* header;
        HeaderImportKind kind;
        const char* text;
    };
    const auto Class = HeaderImportKind::Class;
    const auto Template = HeaderImportKind::ClassTemplate;
    const std::vector<Case> cases = {
        // A forward declaration is skipped; the base's access word goes.
        {"class Fwd;\nclass A : public B {\n};\n", Class, "class A\nproperties { baseClass = B }\n"},
        // The opening brace on a line of its own.
        {"class A\n{\nint m_a;\n};\n", Class, "class A\nA -m_a:int\n"},
        {"class A {\nint m_a;\n};\n", Class, "class A\nA -m_a:int\n"},
        // Private until a label says otherwise; unknown labels change nothing.
        {"class A {\nint m_a;\npublic:\nint m_b;\nsignals:\nint m_c;\nprotected:\nvoid f();\n};", Class,
         "class A\nA -m_a:int\nA +m_b:int\nA +m_c:int\nO #f(  )\n"},
        {"class A {\npublic:\nvirtual void Draw( CDC *pDC ) const = 0;\n};", Class,
         "class A\nO +Draw( inout pDC:CDC ){ virtual, query } abstract\n"},
        {"class A {\nstatic int m_count;\nint m_values[10];\nint m_open[];\n};", Class,
         "class A\nA -m_count:int static\nA -m_values:int[ 10 ]\nA -m_open:int\n"},
        // Parameters: by reference, pointer, const, defaults, unnamed and void.
        {"class A {\nvoid f( const std::string& s, int* p, int& r, long n=5, int, void );\n};", Class,
         "class A\nO -f( s:std::string, inout p:int, inout r:int, n:long = 5 )\n"},
        {"class A {\nvoid f( void );\nA::A( int x );\nint A::g() const;\n};", Class,
         "class A\nO -f(  )\nO -A( x:int )\nO -g(  ):int{ query }\n"},
        {"class A {\nafx_msg void OnSize( UINT type, int cx );\nstatic void * Make();\n};", Class,
         "class A\nO -OnSize( type:UINT, cx:int )\nO -Make(  ):void* static\n"},
        // A line comment and a block comment, each with braces.
        {"class A { // {\n/* } */ int m_a; // }\n};", Class, "class A\nA -m_a:int\n"},
        // The import stops at the class's closing brace.
        {"class A {\nint m_a;\n};\nstruct S {\nint m_s;\n};\n", Class, "class A\nA -m_a:int\n"},
        // Bodies ending in "};" are cut out, nested braces and all.
        {"class A {\nint f() { if (x) { return 1; } return 0; };\n};", Class, "class A\nO -f(  ):int\n"},
        // Templates: on one line, with a blank before "<", split over two lines.
        {"template<class T> class List\n{\nT m_t;\n};", Template, "class List\ntemplate class T\nA -m_t:T\n"},
        {"template <class T> class List\n{\n};", Template, "class List\ntemplate <class T\n"},
        {"template<class T>\nclass List : public Base<T>\n{\n};", Template,
         "class List\ntemplate class T\nproperties { baseClass = Base<T> }\n"},
        {"template<\n  class K,\n  class V >\nclass Map {\n};", Template, "class Map\ntemplate class K, class V\n"},
        // A class head without blanks gives no name.
        {"template<T>{\n};", Template, ""},
        {"int x;\nvoid f();\n", Class, ""},
        {"", Class, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        ImportedClass imported;
        std::string error;
        const bool ok = parse_class_header(c.header, c.kind, imported, error);
        if (*c.text == '\0') {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, LoadLangString(kStringImportNoClass));
            continue;
        }
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(class_text(imported), c.text);
    }
}

TEST_F(HeaderImport, FailuresSayWhy)
{
    struct Case {
        const char* header;
        int error;
    };
    // The first case's body ends in "}" without ";", so it is not cut out and is reported as not
    // closed. The last case opens a third comment that never ends.
    const std::vector<Case> cases = {
        {"class A {\nint get() { return m_x; }\n};", kStringImportBodyNotClosed},
        {"class A {\nint m_a; /* open\n};", kStringImportCommentNotClosed},
        {"/* } */ /* { */ /*", kStringImportCommentNotClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        ImportedClass imported;
        std::string error;
        EXPECT_FALSE(parse_class_header(c.header, HeaderImportKind::Class, imported, error));
        EXPECT_EQ(error, LoadLangString(c.error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error, "???");
    }
}

TEST_F(HeaderImport, UnreadableFileNamesTheFile)
{
    const qv_test::TempFolder folder;
    const std::string missing = folder / "missing.h";
    ImportedClass imported;
    std::string error;
    // A missing file gives a message that holds the file's name.
    EXPECT_FALSE(import_class_header(missing, HeaderImportKind::Class, imported, error));
    EXPECT_NE(error.find("missing.h"), std::string::npos) << error;

    // A folder can't be read as a header and fails with some message.
    EXPECT_FALSE(import_class_header(folder.path(), HeaderImportKind::Class, imported, error));
    EXPECT_FALSE(error.empty());

    // An empty path fails like text holding no class, not like an unreadable file.
    EXPECT_FALSE(import_class_header("", HeaderImportKind::Class, imported, error));
    EXPECT_EQ(error, LoadLangString(kStringImportNoClass));
}

TEST_F(HeaderImport, LinesEndedByCrLfReadAsLf)
{
    const qv_test::TempFolder folder;
    const std::string path = folder.write("a.h", "class A : public B\r\n{\r\npublic:\r\n\tint m_a;\r\n};\r\n");
    ImportedClass imported;
    std::string error;
    ASSERT_TRUE(import_class_header(path, HeaderImportKind::Class, imported, error)) << error;
    // Each CR is dropped, so the class reads as the LF-only header would. The tab-indented m_a is
    // public because of its label.
    EXPECT_EQ(class_text(imported), "class A\nproperties { baseClass = B }\nA +m_a:int\n");
}
