// The class's code texts: the shape and the page it lies on fill what the
// code text generator needs, the generator fills the template files.

#include "uml/uml_entity_class.h"
#include "uml/uml_entity_class_template.h"

#include "page/uml_entity_container.h"
#include "uml/class_code_text.h"
#include "uml/class_diagram.h"

namespace {

// Base classes with their access words: the page's (links or the
// "baseClass" property), else the ones set on the class.
std::vector<std::pair<std::string, std::string>> base_classes(CUMLEntityClass& cls)
{
    std::vector<std::string> names;
    std::vector<std::string> access;
    if (CUMLEntityContainer* page = cls.GetUMLContainer())
        CClassDiagram(*page).CollectBaseClasses(&cls, names, access);
    else
        cls.GetBaseClasses(names, access);
    std::vector<std::pair<std::string, std::string>> bases;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty())
            bases.emplace_back(i < access.size() ? access[i] : std::string("public"), names[i]);
    }
    return bases;
}

ClassCodeSource code_source(CUMLEntityClass& cls)
{
    ClassCodeSource source;
    source.className = cls.GetTitle();
    source.fileName = cls.GetFilename();
    source.attributes = cls.GetAttributeContainer();
    source.operations = cls.GetOperationContainer();
    source.baseClasses = base_classes(cls);
    if (CUMLEntityContainer* page = cls.GetUMLContainer()) {
        CClassDiagram diagram(*page);
        diagram.GetHeaderDependencies(&cls, source.headerDependencies);
        diagram.GetCppDependencies(&cls, source.cppDependencies);
    }
    if (auto* shape = dynamic_cast<CUMLEntityClassTemplate*>(&cls)) {
        source.classTemplate = true;
        source.parameterType = shape->GetParameterType();
    }
    source.displayOptions = cls.GetDisplayOptions();
    return source;
}

// The text, or "" with the page's error text set.
std::string generated(CUMLEntityClass& cls, bool header)
{
    const ClassCodeSource source = code_source(cls);
    std::string text;
    std::string error;
    const bool made = header ? generate_header_text(source, default_code_text_settings(), text, error)
                             : generate_cpp_text(source, default_code_text_settings(), text, error);
    if (made)
        return text;
    if (CUMLEntityContainer* page = cls.GetUMLContainer())
        page->SetErrorText(error);
    return {};
}

} // namespace

std::string CUMLEntityClass::GenerateCppText()
{
    return generated(*this, false);
}

std::string CUMLEntityClass::GenerateHeaderText()
{
    return generated(*this, true);
}
