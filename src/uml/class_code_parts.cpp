/*
 * Builds the member parts of generated class code: header declaration lists grouped by access,
 * HTML member lines for a class box, a constructor initialiser list and include lines. Both
 * member-list functions follow one pattern. Format 1 walks the members in order and writes an
 * access label only where the access changes. Format 2 filters the members through the
 * display-option bits and adds "..." when any member was hidden.
 */
#include "uml/class_code_parts.h"

#include "uml/member_access.h"
#include "uml/text_edit.h"

namespace {

constexpr int kPublicOnly = 0x01;
constexpr int kHideAccess = 0x02;
constexpr int kNoAttributes = 0x04;
constexpr int kNoOperations = 0x08;
constexpr int kTypesOnly = 0x10;

// "\r\nprivate:\r\n" when the access differs from the last one written.
std::string access_label(int access, int& last)
{
    // Members of the same access in a row share one label; the callers start last at AccessPublic,
    // so leading public members get no label.
    if (access == last)
        return {};
    last = access;
    const std::string word = access_word(access);
    // An access with no word gives no label but still becomes the last access.
    return word.empty() ? std::string() : "\r\n" + word + ":\r\n";
}

// A member's display text in the HTML form of its flags, followed by "<br>".
std::string html_line(const std::string& text, int flags)
{
    const bool isStatic = (flags & MemberStatic) != 0;
    const bool isAbstract = (flags & MemberAbstract) != 0;
    if (isStatic && isAbstract)
        return "<u><i>" + text + "</i></u><br>";
    if (isStatic)
        return "<u>" + text + "</u><br>";
    if (isAbstract)
        return "<i>" + text + "</i><br>";
    return text + "<br>";
}

bool shown(int access, int options, int hiddenBit)
{
    // A kind's hidden bit hides every member of that kind whatever its access; otherwise the
    // public-only bit hides all but public members.
    if ((options & hiddenBit) != 0)
        return false;
    return (options & kPublicOnly) == 0 || access == AccessPublic;
}

std::string include_line(const std::string& name)
{
    return "#include \"" + name + ".h\"\r\n";
}

} // namespace

std::string class_operations_text(const ClassCodeSource& source, int format)
{
    if (source.operations == nullptr)
        return {};
    const std::string className = uml::trim(source.className);
    std::string text;
    if (format == 1) {
        const int structorFormat = source.classTemplate ? 7 : 5;
        const int memberFormat = source.classTemplate ? 6 : 3;
        int last = AccessPublic;
        // Pass 0 takes only the constructors and destructors (name equal to the trimmed class
        // name, or with "~"), and pass 1 takes the rest, so the structors come first wherever they
        // sit in the list. last carries over between passes, so a label is written only on a real
        // access change.
        for (int pass = 0; pass < 2; ++pass) {
            text += pass == 0 ? "// Construction/destruction\r\n" : "\r\n// Operations\r\n";
            for (const auto& operation : *source.operations) {
                const bool structor = operation->name == className || operation->name == "~" + className;
                if (structor != (pass == 0))
                    continue;
                text += access_label(operation->access, last);
                text += operation->GetString(pass == 0 ? structorFormat : memberFormat) + "\r\n";
            }
        }
        return text;
    }
    if (format == 2) {
        const int options = source.displayOptions;
        int hidden = 0;
        for (const auto& operation : *source.operations) {
            if (!shown(operation->access, options, kNoOperations)) {
                ++hidden;
                continue;
            }
            text += html_line(operation->GetDisplayString((options & kHideAccess) != 0, (options & kTypesOnly) != 0),
                              operation->flags);
        }
        // A single "..." follows the shown lines, however many members were hidden.
        return hidden > 0 ? text + "..." : text;
    }
    return {};
}

std::string class_attributes_text(const ClassCodeSource& source, int format)
{
    if (source.attributes == nullptr)
        return {};
    std::string text;
    if (format == 1) {
        int last = AccessPublic;
        for (const auto& attribute : *source.attributes)
            text += access_label(attribute->access, last) + "\t" + attribute->GetString(3) + "\r\n";
        return text;
    }
    if (format == 2) {
        const int options = source.displayOptions;
        int hidden = 0;
        for (const auto& attribute : *source.attributes) {
            if (!shown(attribute->access, options, kNoAttributes)) {
                ++hidden;
                continue;
            }
            text += html_line(attribute->GetDisplayString((options & kHideAccess) != 0), attribute->flags);
        }
        return hidden > 0 ? text + "..." : text;
    }
    return {};
}

std::string class_initializer_list(const CAttributeContainer& attributes)
{
    std::string text;
    for (const auto& attribute : attributes)
        if (!attribute->defaultValue.empty())
            text += attribute->name + "( " + attribute->defaultValue + " ),\r\n";
    if (text.empty())
        return text;
    // Drops the three characters ",\r\n" after the last entry.
    text.resize(text.size() - 3);
    return " : " + text;
}

std::string class_header_includes(const std::vector<std::string>& dependencies)
{
    std::string text;
    for (const std::string& dependency : dependencies) {
        // The empty check comes first, so front() is never called on an empty dependency, which
        // falls through to an include line.
        if (!dependency.empty() && dependency.front() == '#')
            text += "class " + dependency.substr(1) + ";\r\n";
        else
            text += include_line(dependency);
    }
    return text;
}

std::string class_cpp_includes(const std::vector<std::string>& dependencies)
{
    std::string text;
    // Unlike the header list, a dependency beginning with "#" gets no forward declaration here.
    for (const std::string& dependency : dependencies)
        text += include_line(dependency);
    return text;
}
