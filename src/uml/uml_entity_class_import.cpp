// The class's header import. The reader of C++ headers fills the class.

#include "uml/uml_entity_class.h"

bool CUMLEntityClass::ImportHeader(const std::string& /*path*/)
{
    // Filled in by the header import.
    return false;
}
