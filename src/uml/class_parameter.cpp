/*
 * Writes a parameter as a "#"-separated record, as C++ text or as UML text, and reads the record
 * back. Before the fields are joined, the helpers in the unnamed namespace turn a field's own "#"
 * and "@" into backslash words, and FromString turns them back after splitting, so any name, type
 * or default text survives. The container joins its parameters' texts with "@" for the record and
 * ", " for the other formats, and splits at "@" to read them back.
 */
#include "uml/class_parameter.h"

#include "foundation/field_splitter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace {

// The list record escapes the parameter records as a whole, which gives "#"
// back before the list is split and leaves "@" alone; so a name, type or
// default keeps its own "#" and "@" as backslash words that the record-text
// escaping does not know (and does not start with one of its words). A text
// without them is written as before, and a record without the words reads as
// it always did.
struct FieldWord {
    char plain;
    std::string_view word; // with its backslash
};
constexpr std::array<FieldWord, 2> kFieldWords{{{'#', "\\numbersign"}, {'@', "\\atsign"}}};

// Each '#' or '@' becomes its word and every other character is copied, e.g. "a#b" gives
// "a\numbersignb".
std::string escaped_field(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto word = std::find_if(kFieldWords.begin(), kFieldWords.end(),
                                       [c](const FieldWord& w) { return w.plain == c; });
        if (word == kFieldWords.end())
            out += c;
        else
            out += word->word;
    }
    return out;
}

void unescape_field(std::string& text)
{
    // Without a backslash no word can be present, so the text is left untouched.
    if (text.find('\\') == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    const std::string_view in(text);
    // At each position the first word the rest starts with is turned back into its character and
    // skipped whole. Any other character, a backslash that starts no word included, is copied:
    // "x\atsigny" gives "x@y".
    for (std::size_t i = 0; i < in.size();) {
        const std::string_view rest = in.substr(i);
        const auto word = std::find_if(kFieldWords.begin(), kFieldWords.end(),
                                       [rest](const FieldWord& w) { return rest.starts_with(w.word); });
        if (word == kFieldWords.end()) {
            out += in[i++];
        } else {
            out += word->plain;
            i += word->word.size();
        }
    }
    text = std::move(out);
}

} // namespace

std::string CParameter::DirectionPrefix() const
{
    // in alone, the default, gives "", so a plain input parameter shows no direction.
    if (out != 0)
        return in != 0 ? "inout " : "out ";
    return {};
}

std::string CParameter::GetString(int format) const
{
    switch (format) {
    case 0:
        // The flags are written as numbers in the order FromString reads them: name, type,
        // default, reference, in, out.
        return escaped_field(name) + "#" + escaped_field(type) + "#" + escaped_field(defaultValue) + "#" +
               std::to_string(reference) + "#" + std::to_string(in) + "#" + std::to_string(out);
    case 1:
    case 3: {
        std::string text = type + " ";
        // The flags pick the form: reference with out gives "int & a", reference alone "const int
        // & a", out alone "int * a", neither "int a".
        if (reference != 0 && out != 0)
            text += "& ";
        else if (reference != 0)
            text = "const " + text + "& ";
        else if (out != 0)
            text += "* ";
        text += name;
        // Only the declaration takes the default, since a C++ default argument is not repeated in
        // the definition.
        if (format == 3 && !defaultValue.empty())
            text += " = " + defaultValue;
        return text;
    }
    case 2: {
        // Example: in 1, out 1, name "a", type "int", default "5" gives "inout a:int = 5".
        std::string text = DirectionPrefix() + name + ":" + type;
        if (!defaultValue.empty())
            text += " = " + defaultValue;
        return text;
    }
    default:
        return {};
    }
}

std::string CParameter::GetDisplayString(bool typeOnly) const
{
    std::string text = DirectionPrefix();
    // With typeOnly an out parameter reads "out int"; the direction and the default stay.
    if (!typeOnly)
        text += name + ":";
    text += type;
    if (!defaultValue.empty())
        text += " = " + defaultValue;
    return text;
}

bool CParameter::IsEqual(const CParameter& other) const
{
    return type == other.type && reference == other.reference && in == other.in && out == other.out;
}

std::unique_ptr<CParameter> CParameter::FromString(const std::string& text)
{
    // The split comes before unescaping, so a "#" written as "\numbersign" inside a field cannot
    // make extra fields.
    const CFieldSplitter fields(text, "#");
    if (fields.GetSize() != 6)
        return nullptr;
    auto parameter = std::make_unique<CParameter>();
    std::int32_t number = 0;
    fields.GetField(0, parameter->name);
    fields.GetField(1, parameter->type);
    fields.GetField(2, parameter->defaultValue);
    // Each of the three texts is unescaped in place after being read.
    for (std::string* field : {&parameter->name, &parameter->type, &parameter->defaultValue})
        unescape_field(*field);
    // The same number is reused for the three flags, each copied out right after it is read.
    fields.GetField(3, number);
    parameter->reference = number;
    fields.GetField(4, number);
    parameter->in = number;
    fields.GetField(5, number);
    parameter->out = number;
    return parameter;
}

void CParameterContainer::Remove(const CParameter* parameter)
{
    // Compares addresses, not contents, so an equal copy from another list is not removed; only
    // the first match goes.
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == parameter) {
            RemoveAt(i);
            return;
        }
    }
}

std::string CParameterContainer::GetString(int format) const
{
    // Formats 0 to 3 are accepted; any other gives "".
    if (format < 0 || format > 3)
        return {};
    // The separator goes between items only; parameters "int a" and "int b" in format 1 give "int
    // a, int b".
    const char* separator = format == 0 ? "@" : ", ";
    std::string text;
    for (int i = 0; i < GetSize(); ++i) {
        if (i > 0)
            text += separator;
        text += GetAt(i)->GetString(format);
    }
    return text;
}

void CParameterContainer::FromString(const std::string& text)
{
    // A parameter's own "@" is stored as "\atsign", so this split only separates whole records.
    const CFieldSplitter fields(text, "@");
    for (int i = 0; i < fields.GetSize(); ++i) {
        std::string field;
        fields.GetField(i, field);
        Add(CParameter::FromString(field));
    }
}

bool CParameterContainer::IsEqual(const CParameterContainer& other) const
{
    // Comparing sizes first means the loop can index both lists by the same position.
    if (GetSize() != other.GetSize())
        return false;
    for (int i = 0; i < GetSize(); ++i)
        if (!GetAt(i)->IsEqual(*other.GetAt(i)))
            return false;
    return true;
}

// The same ", " join as the C++ formats, but over the UML display texts.
std::string CParameterContainer::GetDisplayString(bool typeOnly) const
{
    std::string text;
    for (int i = 0; i < GetSize(); ++i) {
        if (i > 0)
            text += ", ";
        text += GetAt(i)->GetDisplayString(typeOnly);
    }
    return text;
}
