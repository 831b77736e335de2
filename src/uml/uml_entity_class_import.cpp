// The class's and the class template's header import: the header is read
// into a class of its own, which the shape takes over only on success.

#include "uml/uml_entity_class.h"
#include "uml/uml_entity_class_template.h"

#include "foundation/user_messages.h"

bool CUMLEntityClass::ReadHeader(const std::string& path, HeaderImportKind kind, ImportedClass& imported)
{
    std::string error;
    if (!import_class_header(path, kind, imported, error)) {
        qv::message_box(error, qv::MessageButtons::Ok, qv::MessageIcon::Error);
        return false;
    }
    return true;
}

void CUMLEntityClass::TakeImported(const ImportedClass& imported)
{
    ClearAttributes();
    ClearOperations();
    ClearProperties();
    m_attributes.Copy(imported.attributes);
    m_operations.Copy(imported.operations);
    m_properties.Copy(imported.properties);
    SetTitle(imported.name);
}

bool CUMLEntityClass::ImportHeader(const std::string& path)
{
    ImportedClass imported;
    if (!ReadHeader(path, HeaderImportKind::Class, imported))
        return false;
    TakeImported(imported);
    return true;
}

bool CUMLEntityClassTemplate::ImportHeader(const std::string& path)
{
    ImportedClass imported;
    if (!ReadHeader(path, HeaderImportKind::ClassTemplate, imported))
        return false;
    SetParameterType(imported.parameterType);
    TakeImported(imported);
    return true;
}
