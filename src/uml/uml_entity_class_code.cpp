// The class's code texts. The class code text generator fills them in.

#include "uml/uml_entity_class.h"

#include "page/uml_entity_container.h"

namespace {

void report_missing_generator(CUMLEntityClass& cls)
{
    if (CUMLEntityContainer* page = cls.GetUMLContainer())
        page->SetErrorText("The class code text generator is not part of this build.");
}

} // namespace

std::string CUMLEntityClass::GenerateCppText()
{
    report_missing_generator(*this);
    return {};
}

std::string CUMLEntityClass::GenerateHeaderText()
{
    report_missing_generator(*this);
    return {};
}
