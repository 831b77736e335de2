/*
 * Builds the input box's page with one text field. The widget's text goes into the field on Load
 * and back through SetText on Store.
 */
#include "widgets/qt/uml_entity_input_box_page.h"

#include "foundation/debug_assert.h"
#include "widgets/qt/page_texts.h"
#include "widgets/uml_entity_input_box.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

enum : int { IdText = 276 };

} // namespace

CUMLEntityInputBoxPage::CUMLEntityInputBoxPage(QWidget* parent) : CItemPage(kPageKey, parent)
{
    auto* form = new QFormLayout(this);
    m_text = new QLineEdit(this);
    form->addRow(qv::page_text(kTemplateId, IdText), m_text);
}

void CUMLEntityInputBoxPage::Load(const CUMLEntity& widget)
{
    const auto* box = dynamic_cast<const CUMLEntityInputBox*>(&widget);
    // A widget of another type trips the assertion and leaves the field unchanged; Store returns
    // the same way without writing.
    if (!QV_ASSERT(box != nullptr))
        return;
    m_text->setText(QString::fromStdString(box->GetText()));
}

void CUMLEntityInputBoxPage::Store(CUMLEntity& widget)
{
    auto* box = dynamic_cast<CUMLEntityInputBox*>(&widget);
    if (!QV_ASSERT(box != nullptr))
        return;
    box->SetText(m_text->text().toStdString());
}
