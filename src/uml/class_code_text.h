#pragma once
// The C++ header and implementation texts of a class, made by filling the
// placeholders of template files in the program folder:
//   h_template.txt            class header ("[%classname%]", "[%operationlist%]", ...)
//   h_template_template.txt   class-template header (also "[%parametertype%]")
//   cpp_template.txt          implementation ("[%publicfunctions%]", ...)
//   cpp_function_template.txt one block per implemented operation
// The templates are read with CR LF line ends, so a whole text has CR LF lines.

#include "uml/class_code_source.h"

#include <string>

inline constexpr const char* kHeaderTemplateFile = "h_template.txt";
inline constexpr const char* kClassTemplateHeaderTemplateFile = "h_template_template.txt";
inline constexpr const char* kCppTemplateFile = "cpp_template.txt";
inline constexpr const char* kCppFunctionTemplateFile = "cpp_function_template.txt";

struct CodeTextSettings {
    // Where the template files lie, with a trailing "/".
    std::string templateFolder;
    // The "[%currentdate%]" value.
    std::string currentDate;
    // What follows "_H_" in the include-guard name.
    std::string guardSuffix;
};

// The program folder, today's date in the C library's "%x" form and a new GUID text.
CodeTextSettings default_code_text_settings();

// A new random GUID as "%X_%X_%X_%X%X%X%X%X%X" (Data1, Data2, Data3 and the
// first six bytes of Data4, upper-case hexadecimal without leading zeros).
std::string new_guid_text();
// "_" + the class name in upper case + "_H_" + suffix.
std::string include_guard_name(const std::string& className, const std::string& suffix);
// "h_template.txt", or "h_template_template.txt" for a class template.
std::string header_template_name(bool classTemplate);

// The header text; false with the read error (it names the file) when the
// template cannot be read, text then empty.
bool generate_header_text(const ClassCodeSource& source, const CodeTextSettings& settings, std::string& text,
                          std::string& error);
// The implementation text: a block per operation that is not abstract,
// private ones first, then protected, then public. False with the read error
// of either template file, text then empty.
bool generate_cpp_text(const ClassCodeSource& source, const CodeTextSettings& settings, std::string& text,
                       std::string& error);
