#include "canvas/widgets/diagram_property_page.h"

CDiagramPropertyPage::CDiagramPropertyPage(std::string key, QWidget* parent)
    : QWidget(parent), m_key(std::move(key))
{
}

bool CDiagramPropertyPage::UpdateData(bool /*save*/)
{
    return true;
}

void CDiagramPropertyPage::SetModified(bool modified)
{
    emit pageModified(modified);
}
