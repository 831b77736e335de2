// Feeds arbitrary text to the header import (as a class and as a class
// template, and the imported class to the declaration lists) and to the
// member record readers. Every member that is read is written and read again:
// a record may change once when read (texts that the writer escapes
// differently), and from then on it must stay the same.

#include "foundation/lang_strings.h"
#include "foundation/record_text.h"
#include "fuzz_require.h"
#include "uml/class_attribute.h"
#include "uml/class_code_parts.h"
#include "uml/class_operation.h"
#include "uml/header_import.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void load_texts()
{
    static const bool loaded = [] {
        set_lang_bundle(lang_bundle_path(get_program_folder() + "../bin", "EN"));
        LoadLangStrings();
        return true;
    }();
    (void)loaded;
}

template <class Member>
void require_stable(const Member& member)
{
    const std::string first = member.GetString(0);
    const auto again = Member::FromString(first);
    require(again != nullptr);
    const std::string second = again->GetString(0);
    const auto third = Member::FromString(second);
    require(third != nullptr);
    require(third->GetString(0) == second);
}

void read_records(const std::string& text)
{
    if (const auto attribute = CAttribute::FromString(text))
        require_stable(*attribute);
    if (const auto operation = COperation::FromString(text))
        require_stable(*operation);
    // A field holds no "#" (the separator), and each "@" is written as a word of seven characters.
    if (const auto parameter = CParameter::FromString(text))
        require(parameter->GetString(0).size() <= text.size() * 7 + 64);
    CParameterContainer parameters;
    parameters.FromString(text);
    CPropertyContainer properties;
    properties.FromString(text);
    CParameterContainer parametersAgain;
    parametersAgain.FromString(parameters.GetString(0));
    require(parametersAgain.GetString(0) == parameters.GetString(0));
    CPropertyContainer propertiesAgain;
    propertiesAgain.FromString(properties.GetString(0));
    require(propertiesAgain.GetString(0) == properties.GetString(0));
}

void import(const std::string& text, HeaderImportKind kind)
{
    ImportedClass imported;
    std::string error;
    if (!parse_class_header(text, kind, imported, error)) {
        require(!error.empty());
        return;
    }
    require(!imported.name.empty());
    for (const auto& attribute : imported.attributes)
        require_stable(*attribute);
    for (const auto& operation : imported.operations) {
        require_stable(*operation);
        for (int format : {3, 5, 6, 7})
            (void)operation->GetString(format);
    }
    ClassCodeSource source;
    source.className = imported.name;
    source.attributes = &imported.attributes;
    source.operations = &imported.operations;
    source.classTemplate = kind == HeaderImportKind::ClassTemplate;
    for (int format : {1, 2}) {
        (void)class_operations_text(source, format);
        (void)class_attributes_text(source, format);
    }
    (void)class_initializer_list(imported.attributes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    load_texts();
    const std::string text(reinterpret_cast<const char*>(data), size);
    import(text, HeaderImportKind::Class);
    import(text, HeaderImportKind::ClassTemplate);
    read_records(text);
    return 0;
}
