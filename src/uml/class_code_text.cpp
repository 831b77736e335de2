/*
 * Fills the header and implementation templates read from the template folder to produce a class's
 * code text. generate_header_text reads one template and replaces its [%...%] placeholders with
 * the class name, the date, the include guard, the base list and the member lists from
 * class_code_parts. generate_cpp_text reads a file template and a per-function template and fills
 * the shared placeholders in both. It then expands the function template once for each
 * non-abstract operation and groups the blocks by access. The settings carry the template folder,
 * the date text and the guard suffix.
 */
#include "uml/class_code_text.h"

#include "foundation/record_text.h"
#include "foundation/text_file.h"
#include "uml/class_code_parts.h"
#include "uml/member_access.h"
#include "uml/text_edit.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>

using uml::replace_all;

namespace {

bool read_template(const std::string& folder, const std::string& file, std::string& text, std::string& error)
{
    CTextFile reader(std::string(), "\r\n");
    // The folder and file are joined with no separator, so the folder is expected to end with one.
    std::string path = folder + file;
    if (reader.ReadText(path, text))
        return true;
    text.clear();
    error = reader.GetLastErrorText();
    // The path is added to the reader's error only when that error does not already name the file.
    if (error.find(file) == std::string::npos)
        error += " (" + path + ")";
    return false;
}

std::string current_date_text()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return {};
    char buffer[64];
    // The locale's own date form is wanted here, whatever its year digits.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-y2k"
#endif
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%x", &local);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    // strftime returns 0 when the text does not fit the 64-byte buffer, and that gives an empty
    // date.
    return std::string(buffer, length);
}

std::string hex(unsigned value)
{
    char buffer[16];
    // Upper-case hex without leading zeros, so 10 gives "A".
    std::snprintf(buffer, sizeof buffer, "%X", value);
    return buffer;
}

std::string capitalised_access(int access)
{
    std::string word = access_word(access);
    if (!word.empty())
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

// The block of one operation from the function template.
std::string function_block(const COperation& operation, const std::string& className,
                           const CAttributeContainer* attributes, std::string block)
{
    const bool constructor = operation.name == className;
    const bool destructor = operation.name == "~" + className;
    const std::string parameters = operation.parameters.GetString(1);

    std::string signature;
    // Constructors and destructors get no return type; other operations fall back to "void" when
    // none is set.
    if (!constructor && !destructor)
        signature = operation.returnType.empty() ? std::string("void ") : operation.returnType + " ";
    signature += className + "::" + operation.name + "( " + parameters + " )";
    if (operation.IsQuery())
        signature += " const";
    // Only a constructor carries the initialiser list, built from the attributes that have a
    // default value.
    if (constructor && attributes != nullptr)
        signature += class_initializer_list(*attributes);

    std::string parameterText = parameters;
    if (parameterText.empty())
        parameterText = "none\r\n";
    else
        replace_all(parameterText, ", ", "\t-\t\r\n\t\t\t\t\t");

    std::string description;
    std::string usage;
    std::string body;
    const std::string quoted = "\"" + operation.accessedAttribute + "\".";
    // A getter takes precedence over a setter; a setter body is written only with exactly one
    // parameter, whose name is assigned to the accessed attribute.
    if (operation.getter != 0) {
        description = "Accessor. Getter for " + quoted;
        usage = "Call to get the value of " + quoted;
        body = "\r\n\r\n\treturn " + operation.accessedAttribute + ";\r\n";
    } else if (operation.setter != 0 && operation.parameters.GetSize() == 1) {
        description = "Accessor. Setter for " + quoted;
        usage = "Call to set the value of " + quoted;
        body = "\r\n\r\n\t" + operation.accessedAttribute + " = " + operation.parameters.GetAt(0)->name + ";\r\n";
    }
    if (body.empty()) {
        // Without an accessor body, a non-void return type gets a local to return, e.g.
        // "int\tresult;" followed by "return result;".
        if (!operation.returnType.empty() && operation.returnType != "void")
            body = "\r\n\r\n\t" + operation.returnType + "\tresult;\r\n\t// TODO: Implement\r\n\treturn result;\r\n";
        else
            body = "\r\n\r\n\t// TODO: Implement\r\n";
    }
    // These override any accessor description; the usage text is left as set above.
    if (constructor)
        description = "Constructor.";
    if (destructor)
        description = "Destructor.";

    replace_all(block, "[%signature%]", signature);
    replace_all(block, "[%functionname%]", operation.name);
    replace_all(block, "[%returnvalue%]", operation.returnType.empty() ? std::string("void") : operation.returnType);
    replace_all(block, "[%parameters%]", parameterText);
    replace_all(block, "[%body%]", body);
    replace_all(block, "[%description%]", description);
    replace_all(block, "[%access%]", capitalised_access(operation.access));
    replace_all(block, "[%usage%]", usage);
    return block;
}

} // namespace

CodeTextSettings default_code_text_settings()
{
    return CodeTextSettings{get_program_folder(), current_date_text(), new_guid_text()};
}

std::string new_guid_text()
{
    std::random_device device;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    // Each part takes one draw of the random device, narrowed to its width; data3 keeps 12 random
    // bits under its top nibble.
    const auto data1 = static_cast<std::uint32_t>(device());
    const auto data2 = static_cast<std::uint16_t>(device());
    const auto data3 = static_cast<std::uint16_t>((device() & 0x0FFF) | 0x4000); // version 4
    std::string text = hex(data1) + "_" + hex(data2) + "_" + hex(data3) + "_";
    // Six more random bytes end the text, each as hex with no padding, so a byte of 5 adds only
    // "5".
    for (int i = 0; i < 6; ++i)
        text += hex(byte(device));
    return text;
}

std::string include_guard_name(const std::string& className, const std::string& suffix)
{
    std::string upper = className;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // E.g. class "Shape" with suffix "AB" gives "_SHAPE_H_AB".
    return "_" + upper + "_H_" + suffix;
}

std::string header_template_name(bool classTemplate)
{
    return classTemplate ? kClassTemplateHeaderTemplateFile : kHeaderTemplateFile;
}

bool generate_header_text(const ClassCodeSource& source, const CodeTextSettings& settings, std::string& text,
                          std::string& error)
{
    const std::string className = uml::trim(source.className);
    if (!read_template(settings.templateFolder, header_template_name(source.classTemplate), text, error))
        return false;

    std::string bases;
    for (const auto& [access, name] : source.baseClasses)
        bases += (bases.empty() ? " : " : ", ") + access + " " + name;

    replace_all(text, "[%filename%]", source.fileName + ".h");
    replace_all(text, "[%classname%]", className);
    replace_all(text, "[%currentdate%]", settings.currentDate);
    replace_all(text, "[%operationlist%]", class_operations_text(source, 1));
    replace_all(text, "[%attributelist%]", class_attributes_text(source, 1));
    replace_all(text, "[%definename%]", include_guard_name(className, settings.guardSuffix));
    replace_all(text, "[%baseclass%]", bases);
    replace_all(text, "[%includelist%]", class_header_includes(source.headerDependencies));
    // Only a class template fills [%parametertype%]; the ordinary header template is left as
    // written there.
    if (source.classTemplate)
        replace_all(text, "[%parametertype%]", source.parameterType);
    return true;
}

bool generate_cpp_text(const ClassCodeSource& source, const CodeTextSettings& settings, std::string& text,
                       std::string& error)
{
    const std::string className = uml::trim(source.className);
    std::string functionTemplate;
    // A failure to read either template stops the whole text, and the error is the one from the
    // template that failed.
    if (!read_template(settings.templateFolder, kCppTemplateFile, text, error) ||
        !read_template(settings.templateFolder, kCppFunctionTemplateFile, functionTemplate, error)) {
        text.clear();
        return false;
    }
    for (std::string* target : {&text, &functionTemplate}) {
        // Here [%filename%] is the bare name, while the header adds ".h".
        replace_all(*target, "[%filename%]", source.fileName);
        replace_all(*target, "[%classname%]", className);
        replace_all(*target, "[%currentdate%]", settings.currentDate);
    }
    replace_all(text, "[%includes%]", class_cpp_includes(source.cppDependencies));

    static constexpr const char* placeholders[] = {"[%privatefunctions%]", "[%protectedfunctions%]",
                                                   "[%publicfunctions%]"};
    // One pass per access from AccessPrivate to AccessPublic picks the placeholder at that access
    // value's index; abstract operations get no block, and an access with no operations empties
    // its placeholder.
    for (int access = AccessPrivate; access <= AccessPublic; ++access) {
        std::string blocks;
        if (source.operations != nullptr) {
            for (const auto& operation : *source.operations)
                if (operation->access == access && (operation->flags & MemberAbstract) == 0)
                    blocks += function_block(*operation, className, source.attributes, functionTemplate);
        }
        replace_all(text, placeholders[access], blocks);
    }
    return true;
}
