/*
 * Reads a C++ header and fills an ImportedClass with the first class or class template it
 * declares. parse_class_header runs a fixed sequence: block comments are removed, the class head
 * and body lines are collected, inline bodies are cut out, each line's spacing is normalised, then
 * the first line is read as the head and the rest as access labels, operations and attributes in
 * order. The base list becomes a "baseClass" property. Each failure sets error to a language
 * string and returns false.
 */
#include "uml/header_import.h"

#include "foundation/field_splitter.h"
#include "foundation/lang_strings.h"
#include "foundation/text_file.h"
#include "uml/member_access.h"
#include "uml/text_edit.h"

#include <vector>

using uml::remove_first;
using uml::replace_all;
using uml::trim;
using uml::trim_left;
using uml::trim_right;

namespace {

// How many more lines a template head may take up.
constexpr int kMaxTemplateHeadLines = 16;

bool contains(const std::string& text, std::string_view what)
{
    return text.find(what) != std::string::npos;
}

bool starts_with(const std::string& text, std::string_view what)
{
    return text.compare(0, what.size(), what) == 0;
}

std::vector<std::string> split_lines(const std::string& text)
{
    // Gives one entry per field of the split, blank lines included; the callers skip them.
    const CFieldSplitter fields(text, "\n");
    std::vector<std::string> lines(static_cast<std::size_t>(fields.GetSize()));
    for (int i = 0; i < fields.GetSize(); ++i)
        fields.GetField(i, lines[static_cast<std::size_t>(i)]);
    return lines;
}

// Cuts out every piece that starts with open and ends with the first close
// after it; keepLast characters of close stay. False when a piece is not closed.
bool cut_pieces(std::string& text, std::string_view open, std::string_view close, std::size_t keepLast)
{
    std::string result;
    std::size_t copied = 0;
    for (std::size_t start = text.find(open); start != std::string::npos; start = text.find(open, copied)) {
        const std::size_t end = text.find(close, start + open.size());
        if (end == std::string::npos)
            return false;
        result.append(text, copied, start - copied);
        // With keepLast 1 and close "};" the ";" survives the cut.
        copied = end + close.size() - keepLast;
    }
    // When no piece was found, copied is still 0 and the text is left as it is.
    if (copied != 0) {
        result.append(text, copied, std::string::npos);
        text = std::move(result);
    }
    return true;
}

// Removes every block comment; false when one is not closed.
bool remove_block_comments(std::string& text)
{
    return cut_pieces(text, "/*", "*/", 0);
}

// A source line without its line comment and the blanks at both ends.
std::string clean_line(const std::string& line)
{
    // The line comment is cut after the left trim, then the right side is trimmed, so "int a; //
    // x" gives "int a;".
    std::string text = trim_left(line);
    const std::size_t comment = text.find("//");
    if (comment != std::string::npos)
        text.erase(comment);
    return trim_right(text);
}

// Whether a template head names more than its parameter list: the list's
// closing ">" is found and something follows it.
bool template_head_complete(const std::string& head)
{
    const std::size_t open = head.find('<');
    if (open == std::string::npos)
        return false;
    int depth = 0;
    // The depth counts from the first "<", so nested brackets are skipped: "template<class T =
    // V<int> > class S" finds its closing ">" and then "class S".
    for (std::size_t i = open; i < head.size(); ++i) {
        if (head[i] == '<')
            ++depth;
        else if (head[i] == '>' && --depth == 0)
            return !trim(std::string_view(head).substr(i + 1)).empty();
    }
    return false;
}

// The lines of the class declaration: its head and the lines inside its
// braces (without preprocessor lines), up to the class's closing brace.
std::vector<std::string> collect_declaration(const std::vector<std::string>& source, HeaderImportKind kind)
{
    std::vector<std::string> collected;
    bool inClass = false;
    int depth = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        std::string line = clean_line(source[i]);
        if (line.empty())
            continue;
        if (!inClass) {
            // A class head must start with "class " and must not end in ";", so a forward
            // declaration like "class CDC;" is passed over. For a template, any line starting
            // "template" is taken.
            const bool head = kind == HeaderImportKind::Class ? starts_with(line, "class ") && line.back() != ';'
                                                              : starts_with(line, "template");
            if (!head)
                continue;
            // A template head may name its parameters on one line and the class
            // on the next (a few lines at the most).
            if (kind == HeaderImportKind::ClassTemplate) {
                // Joining stops once the head is complete, or the line holds "{" or ";", or the
                // source ends, or after 16 further lines.
                for (int joined = 0; joined < kMaxTemplateHeadLines && !template_head_complete(line) &&
                                     !contains(line, "{") && !contains(line, ";") && i + 1 < source.size();
                     ++joined) {
                    // Advancing i here consumes the joined lines, so the outer loop resumes after
                    // them.
                    const std::string next = clean_line(source[++i]);
                    if (!next.empty())
                        line += " " + next;
                }
            }
            collected.push_back(line);
            if (contains(line, "{"))
                ++depth;
            inClass = true;
            continue;
        }
        // Each line counts at most one "{" and one "}", so a line like "int f() { return 1; }"
        // leaves the depth unchanged and is kept.
        const int before = depth;
        if (contains(line, "{"))
            ++depth;
        if (contains(line, "}"))
            --depth;
        // The line that takes the depth from positive back to 0 is the class's closing brace; it
        // is not collected.
        if (depth == 0 && before > 0)
            break; // the class's closing brace
        // Preprocessor lines inside the class are dropped.
        if (depth != 0 && line.front() != '#')
            collected.push_back(line);
    }
    return collected;
}

// Cuts every body in braces out of the declaration text, up to the "}" of
// the first "};" after its "{" (the ";" stays); false when a "{" has no
// later "};".
bool remove_bodies(std::string& text)
{
    // The class's own opening brace is removed first, so every "{" that is left opens a member
    // body.
    remove_first(text, "{");
    if (!cut_pieces(text, "{", "};", 1))
        return false;
    // A body on lines of its own leaves its ";" on a new line; this joins it back: "void f()\n{ …
    // };" becomes "void f();".
    replace_all(text, "\n;", ";");
    return true;
}

void normalise_spacing(std::string& line, HeaderImportKind kind)
{
    // Blanks before "*" and "&" are removed before one blank is added after them, so "CDC *p",
    // "CDC* p" and "CDC*p" all become "CDC* p". The steps around "(", ")" and "=" make "Draw( int
    // a = 0 )" read "Draw(int a=0)".
    replace_all(line, "\t", " ");
    static constexpr std::pair<std::string_view, std::string_view> steps[] = {
        {" *", "*"}, {" &", "&"}, {" (", "("}, {"( ", "("}, {" )", ")"},
        {" ;", ";"}, {" [", "["}, {" ]", "]"}, {" =", "="}, {"= ", "="},
    };
    for (const auto& [from, to] : steps)
        replace_all(line, from, to);
    if (kind == HeaderImportKind::ClassTemplate) {
        replace_all(line, "< ", "<");
        replace_all(line, " >", ">");
    }
    replace_all(line, "*", "* ");
    replace_all(line, "&", "& ");
    // Two passes shrink longer runs of blanks left by the steps above.
    replace_all(line, "  ", " ");
    replace_all(line, "  ", " ");
}

// Name, template parameter and base list from the declaration's head.
void read_head(const std::string& head, HeaderImportKind kind, ImportedClass& result, std::string& bases)
{
    // The first ":" splits the head from the base list.
    const std::size_t colon = head.find(':');
    const std::string before = colon == std::string::npos ? head : head.substr(0, colon);
    if (colon != std::string::npos)
        bases = trim(std::string_view(head).substr(colon + 1));
    if (kind == HeaderImportKind::Class) {
        // Skipping five characters drops "class": "class Shape" gives "Shape".
        result.name = trim(before.size() > 5 ? std::string_view(before).substr(5) : std::string_view());
        return;
    }
    const std::string words = trim_right(before);
    // The last word of the part before the colon is the name. Example: "template<class T> class
    // Stack" gives "Stack", and skipping nine characters ("template<") leaves "class T> class ",
    // cut at ">" to "class T". With no blank the name stays empty and the import fails.
    const std::size_t blank = words.rfind(' ');
    if (blank == std::string::npos)
        return;
    result.name = words.substr(blank + 1);
    const std::string lead = words.substr(0, blank + 1);
    std::string parameter = lead.size() > 9 ? lead.substr(9) : std::string();
    const std::size_t close = parameter.find('>');
    if (close != std::string::npos)
        parameter.erase(close);
    result.parameterType = parameter;
}

void read_parameters(const std::string& text, CParameterContainer& parameters)
{
    const CFieldSplitter entries(text, ",");
    // An entry without a blank, such as "void" in "f(void)" or an empty list, is skipped.
    for (int i = 0; i < entries.GetSize(); ++i) {
        std::string entry;
        entries.GetField(i, entry);
        entry = trim(entry);
        const std::size_t blank = entry.rfind(' ');
        if (blank == std::string::npos)
            continue;
        auto parameter = std::make_unique<CParameter>();
        std::string type = entry.substr(0, blank);
        parameter->name = entry.substr(blank + 1);
        // Spacing normalisation leaves "int n=5", so the default is whatever follows "=" in the
        // name: "n=5" gives name "n" and default "5".
        const std::size_t equals = parameter->name.find('=');
        if (equals != std::string::npos) {
            parameter->defaultValue = parameter->name.substr(equals + 1);
            parameter->name.erase(equals);
        }
        parameter->in = 1;
        parameter->out = 0;
        // The checks run in this order, so "CDC* p" is out, "CString& s" is by reference and out,
        // and "const CString& s" is by reference with out reset to 0.
        if (contains(type, "&")) {
            replace_all(type, "&", "");
            parameter->reference = 1;
            parameter->out = 1;
        }
        if (contains(type, "*")) {
            replace_all(type, "*", "");
            parameter->out = 1;
        }
        if (contains(type, "const ")) {
            replace_all(type, "const ", "");
            parameter->out = 0;
        }
        parameter->type = type;
        parameters.Add(std::move(parameter));
    }
}

std::unique_ptr<COperation> read_operation(std::string line, int access, HeaderImportKind kind,
                                           const std::string& className)
{
    auto operation = std::make_unique<COperation>();
    operation->access = access;
    // "afx_msg " is dropped before the other words are looked for.
    remove_first(line, "afx_msg ");
    if (remove_first(line, "virtual "))
        operation->properties.Add(kPropertyVirtual, "");
    if (remove_first(line, "static "))
        operation->flags |= MemberStatic;
    // There is a return type only when the first blank comes before "(". A constructor such as
    // "Shape(int a);" has none, and "void" is stored as empty.
    const std::size_t blank = line.find(' ');
    if (blank != std::string::npos && blank < line.find('(')) {
        const std::string returnType = line.substr(0, blank);
        operation->returnType = returnType == "void" ? std::string() : returnType;
        line.erase(0, blank + 1);
    }
    if (kind == HeaderImportKind::Class && line.size() > className.size() + 2 && starts_with(line, className + "::"))
        line.erase(0, className.size() + 2);
    const std::size_t open = line.find('(');
    if (open == std::string::npos)
        return operation; // the return type took the "(": no name, no parameters
    operation->name = line.substr(0, open);
    line.erase(0, open + 1);
    // The last ")" closes the list, so any parentheses inside it stay with the parameters.
    const std::size_t close = line.rfind(')');
    if (close != std::string::npos) {
        read_parameters(line.substr(0, close), operation->parameters);
        line.erase(0, close + 1);
    }
    // What is left after ")" is e.g. "const=0;", giving the query property and the abstract flag.
    if (remove_first(line, "const"))
        operation->properties.Add(kPropertyQuery, "");
    if (remove_first(line, "=0"))
        operation->flags |= MemberAbstract;
    return operation;
}

std::unique_ptr<CAttribute> read_attribute(std::string line, int access)
{
    // Member lines are only those ending in ";", so one character is always there to drop.
    line.pop_back(); // the ";"
    if (!contains(line, " "))
        return nullptr;
    auto attribute = std::make_unique<CAttribute>();
    if (remove_first(line, "static "))
        attribute->flags |= MemberStatic;
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return nullptr;
    attribute->type = line.substr(0, blank);
    attribute->name = line.substr(blank + 1);
    // Example: "int m_values[10]" gives name "m_values" and multiplicity "10".
    const std::size_t bracket = attribute->name.find('[');
    if (bracket != std::string::npos) {
        std::string multiplicity = attribute->name.substr(bracket + 1);
        if (!multiplicity.empty())
            multiplicity.pop_back();
        attribute->multiplicity = multiplicity;
        attribute->name.erase(bracket);
    }
    attribute->access = access;
    return attribute;
}

// "public B, protected C" -> "B C".
std::string base_class_names(const std::string& bases)
{
    std::string names;
    const CFieldSplitter entries(bases, ",");
    for (int i = 0; i < entries.GetSize(); ++i) {
        std::string entry;
        entries.GetField(i, entry);
        entry = trim_left(entry);
        // The first word, the access specifier, is removed; an entry without one, like "CObject",
        // is kept whole.
        const std::size_t blank = entry.find(' ');
        if (blank != std::string::npos)
            entry.erase(0, blank + 1);
        names += trim(entry) + " ";
    }
    return trim_right(names);
}

std::string without_blanks(std::string name)
{
    // Spaces, carriage returns and line feeds are removed from anywhere in the name.
    std::erase_if(name, [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
    return name;
}

} // namespace

bool parse_class_header(const std::string& source, HeaderImportKind kind, ImportedClass& result, std::string& error)
{
    // The result is reset first, so a failed parse never leaves members of an earlier import.
    result = ImportedClass();
    std::string text = source;
    if (!remove_block_comments(text)) {
        error = LoadLangString(kStringImportCommentNotClosed);
        return false;
    }
    std::string declaration;
    // Lines are joined with "\n" so that remove_bodies can rejoin a body's leftover ";".
    for (const std::string& line : collect_declaration(split_lines(text), kind))
        declaration += line + "\n";
    if (!remove_bodies(declaration)) {
        error = LoadLangString(kStringImportBodyNotClosed);
        return false;
    }

    std::string bases;
    std::vector<std::string> members;
    const std::vector<std::string> lines = split_lines(declaration);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = trim_right(lines[i]);
        if (line.empty())
            continue;
        normalise_spacing(line, kind);
        if (i == 0)
            read_head(line, kind, result, bases);
        else if (line.back() == ';' || line.back() == ':')
            members.push_back(line);
    }
    result.name = without_blanks(result.name);
    if (result.name.empty()) {
        error = LoadLangString(kStringImportNoClass);
        return false;
    }

    // Members before any label are private, as C++ makes them in a class.
    int access = AccessPrivate;
    for (const std::string& line : members) {
        if (line.back() == ':') {
            // Any other line ending in ":" leaves the access as it is.
            if (line == "private:")
                access = AccessPrivate;
            else if (line == "protected:")
                access = AccessProtected;
            else if (line == "public:")
                access = AccessPublic;
        } else if (contains(line, "(")) {
            // A member with "(" is an operation; every other ";" line is read as an attribute.
            result.operations.Add(read_operation(line, access, kind, result.name));
        } else {
            result.attributes.Add(read_attribute(line, access));
        }
    }

    if (!bases.empty()) {
        const std::string names = base_class_names(bases);
        // The property is added only when at least one name remains after the specifiers are
        // removed.
        if (!names.empty())
            result.properties.Add(kPropertyBaseClass, names);
    }
    return true;
}

bool import_class_header(const std::string& path, HeaderImportKind kind, ImportedClass& result, std::string& error)
{
    if (path.empty()) { // an empty name would make the reader ask the user
        error = LoadLangString(kStringImportNoClass);
        return false;
    }
    CTextFile file(std::string(), "\n");
    std::string name = path;
    std::string text;
    if (!file.ReadText(name, text)) {
        error = file.GetLastErrorText();
        return false;
    }
    return parse_class_header(text, kind, result, error);
}
