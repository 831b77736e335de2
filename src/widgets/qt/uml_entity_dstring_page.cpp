/*
 * Builds the dynamic string's page with a single length field. Load shows the widget's maximum
 * length, Validate parses the field into m_value as an integer from 1 to kMaxLength, and Store
 * writes m_value back. AfterAllStored runs once the other pages have stored, and sets the length
 * again when the binding's element count no longer matches it.
 */
#include "widgets/qt/uml_entity_dstring_page.h"

#include "foundation/debug_assert.h"
#include "foundation/widgets/checked_ddx.h"
#include "foundation/widgets/dialog_text.h"
#include "widgets/qt/page_texts.h"
#include "widgets/uml_entity_dstring.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

constexpr int IdLength = 149;

} // namespace

CUMLEntityDStringPage::CUMLEntityDStringPage(QWidget* parent) : CItemPage(kPageKey, parent), m_length(new QLineEdit(this))
{
    auto* form = new QFormLayout(this);
    form->addRow(qv::page_text(kTemplateId, IdLength), m_length);
}

void CUMLEntityDStringPage::Load(const CUMLEntity& widget)
{
    const auto* text = dynamic_cast<const CUMLEntityDString*>(&widget);
    if (!QV_ASSERT(text != nullptr))
        return;
    m_value = text->GetMaxLength();
    m_length->setText(QString::number(m_value));
}

bool CUMLEntityDStringPage::Validate()
{
    qv::CDataExchange dx(true);
    // A value that is out of range or not a number is reported through dx, and the result is used
    // only when dx has not failed.
    const auto value = qv::ParseCheckedInteger(dx, m_length, 1, CUMLEntityDString::kMaxLength);
    if (dx.HasFailed())
        return false;
    m_value = static_cast<int>(value);
    return true;
}

void CUMLEntityDStringPage::Store(CUMLEntity& widget)
{
    auto* text = dynamic_cast<CUMLEntityDString*>(&widget);
    if (!QV_ASSERT(text != nullptr))
        return;
    text->SetMaxLength(m_value);
}

void CUMLEntityDStringPage::AfterAllStored(CUMLEntity& widget)
{
    auto* text = dynamic_cast<CUMLEntityDString*>(&widget);
    // The same length is set again only to bring the element count back in line. Unlike in Store,
    // a widget of another type is skipped here without an assertion.
    if (text != nullptr && text->GetMemItem0()->element_count != text->GetMaxLength())
        text->SetMaxLength(text->GetMaxLength());
}
