/*
 * Edits a spin widget's two steps, plus at index 0 and minus at index 1, each a text and a number.
 * Load copies the spin's steps into the edits and into the cached floats m_plus and m_minus.
 * Validate reads both numbers through the checked exchange and updates the cache only when both
 * succeed. Store takes the texts straight from the edits but the numbers from the cache, so
 * Validate must run before Store for edited numbers to reach the widget.
 */
#include "widgets/qt/uml_entity_spin_page.h"

#include "foundation/debug_assert.h"
#include "foundation/widgets/dialog_text.h"
#include "widgets/qt/page_texts.h"
#include "widgets/uml_entity_spin.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

enum : int { IdPlusText = 294, IdPlusValue = 295, IdMinusText = 296, IdMinusValue = 297 };

} // namespace

CUMLEntitySpinPage::CUMLEntitySpinPage(QWidget* parent)
    : CItemPage(kPageKey, parent)
    , m_plusText(new QLineEdit(this))
    , m_plusValue(new QLineEdit(this))
    , m_minusText(new QLineEdit(this))
    , m_minusValue(new QLineEdit(this))
{
    auto* form = new QFormLayout(this);
    form->addRow(qv::page_text(kTemplateId, IdPlusText), m_plusText);
    form->addRow(qv::page_text(kTemplateId, IdPlusValue), m_plusValue.Edit());
    form->addRow(qv::page_text(kTemplateId, IdMinusText), m_minusText);
    form->addRow(qv::page_text(kTemplateId, IdMinusValue), m_minusValue.Edit());
}

void CUMLEntitySpinPage::Load(const CUMLEntity& widget)
{
    const auto* spin = dynamic_cast<const CUMLEntitySpin*>(&widget);
    // A widget of another kind fails the assertion and leaves the page unchanged, so the page
    // still shows the values it had before.
    if (!QV_ASSERT(spin != nullptr))
        return;
    m_plusText->setText(QString::fromStdString(spin->GetStepText(0)));
    m_minusText->setText(QString::fromStdString(spin->GetStepText(1)));
    m_plus = spin->GetStepValue(0);
    m_minus = spin->GetStepValue(1);
    m_plusValue.Fill(m_plus);
    m_minusValue.Fill(m_minus);
}

bool CUMLEntitySpinPage::Validate()
{
    qv::CDataExchange dx(true);
    float plus = 0.0f;
    float minus = 0.0f;
    // The or short-circuits: when the plus value fails, the minus value is not read, and neither
    // cached number changes.
    if (!m_plusValue.Read(dx, plus) || !m_minusValue.Read(dx, minus))
        return false;
    m_plus = plus;
    m_minus = minus;
    return true;
}

void CUMLEntitySpinPage::Store(CUMLEntity& widget)
{
    auto* spin = dynamic_cast<CUMLEntitySpin*>(&widget);
    if (!QV_ASSERT(spin != nullptr))
        return;
    // The texts are taken from the edits here, unchecked, while the numbers come only from what
    // Validate accepted.
    spin->SetStep(0, m_plusText->text().toStdString(), m_plus);
    spin->SetStep(1, m_minusText->text().toStdString(), m_minus);
}
