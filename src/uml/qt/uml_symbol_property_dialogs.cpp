/*
 * Gives the interface and package symbols one dialog page with a single name field, filled with
 * the font and colour row from the shape. OK closes the dialog only when ApplyValues succeeds.
 * Each subclass's WriteValues writes the name, the pending font and colour, marks the page
 * modified and redraws, then hands on to the base WriteValues.
 */
#include "uml/qt/uml_symbol_property_dialogs.h"

#include "canvas/diagram_entity_container.h"
#include "uml/uml_entity_package.h"

#include <QFormLayout>
#include <QLineEdit>

void CUMLSymbolPropertyDialog::BuildPage(QWidget* page, QBoxLayout* layout)
{
    auto* form = new QFormLayout;
    m_nameEdit = new QLineEdit(page);
    m_nameEdit->setMinimumWidth(220);
    form->addRow(Caption("149"), m_nameEdit);
    layout->addLayout(form);
    layout->addStretch(1);
}

std::string CUMLSymbolPropertyDialog::NameText() const
{
    // Before BuildPage has run there is no field, so the name reads as empty.
    return m_nameEdit != nullptr ? m_nameEdit->text().toStdString() : std::string();
}

void CUMLSymbolPropertyDialog::LoadValues()
{
    CUMLEntity* shape = Shape();
    if (shape == nullptr)
        return;
    TakeFontAndColor();
    if (m_nameEdit != nullptr)
        m_nameEdit->setText(QString::fromStdString(shape->CDiagramEntity::GetTitle()));
}

void CUMLSymbolPropertyDialog::OnOK()
{
    if (ApplyValues())
        Close(true);
}

void CUMLSymbolPropertyDialog::OnCancel()
{
    Close(false);
}

CUMLInterfacePropertyDialog::CUMLInterfacePropertyDialog(QWidget* parent)
    : CUMLSymbolPropertyDialog("dialog 105", parent)
{
}

bool CUMLInterfacePropertyDialog::WriteValues()
{
    if (CUMLEntity* shape = Shape()) {
        // Only a field the user typed into is written, so an untouched name leaves the shape's
        // title as it is.
        if (IsControlEdited(NameEdit()))
            shape->SetTitle(NameText());
        WriteFontAndColor();
        if (CDiagramEntityContainer* page = shape->GetParent())
            page->SetModified(true);
        Redraw();
    }
    return CUMLSymbolPropertyDialog::WriteValues();
}

CUMLPackagePropertyDialog::CUMLPackagePropertyDialog(QWidget* parent)
    : CUMLSymbolPropertyDialog("dialog 110", parent)
{
}

bool CUMLPackagePropertyDialog::WriteValues()
{
    if (auto* package = dynamic_cast<CUMLEntityPackage*>(Shape())) {
        if (IsControlEdited(NameEdit()) && !package->Rename(NameText())) {
            NameEdit()->setFocus(Qt::OtherFocusReason);
            return false;
        }
        WriteFontAndColor();
        if (CDiagramEntityContainer* page = package->GetParent())
            page->SetModified(true);
        Redraw();
    }
    return CUMLSymbolPropertyDialog::WriteValues();
}
