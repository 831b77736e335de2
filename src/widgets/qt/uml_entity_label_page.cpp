#include "widgets/qt/uml_entity_label_page.h"

#include "foundation/debug_assert.h"
#include "foundation/widgets/dialog_text.h"
#include "widgets/uml_entity_label.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

const std::string kSection = "dialog 104";

} // namespace

CUMLEntityLabelPage::CUMLEntityLabelPage(QWidget* parent) : CItemPage(kPageKey, parent)
{
    auto* form = new QFormLayout(this);
    m_text = new QLineEdit(this);
    m_showDate = new QCheckBox(dialog_text(kSection, "348"), this);
    m_showTime = new QCheckBox(dialog_text(kSection, "347"), this);
    form->addRow(dialog_text(kSection, "149"), m_text);
    form->addRow(QString(), m_showDate);
    form->addRow(QString(), m_showTime);
}

QString CUMLEntityLabelPage::Title()
{
    return dialog_text(kSection, "title");
}

bool CUMLEntityLabelPage::IsPageKey(const std::string& /*key*/) const
{
    return false;
}

void CUMLEntityLabelPage::Load(const CUMLEntity& widget)
{
    const auto* label = dynamic_cast<const CUMLEntityLabel*>(&widget);
    if (!QV_ASSERT(label != nullptr))
        return;
    m_text->setText(QString::fromStdString(label->GetText()));
    m_showDate->setChecked(label->GetShowDate());
    m_showTime->setChecked(label->GetShowTime());
}

void CUMLEntityLabelPage::Store(CUMLEntity& widget)
{
    auto* label = dynamic_cast<CUMLEntityLabel*>(&widget);
    if (!QV_ASSERT(label != nullptr))
        return;
    // All three are written: a flag set alone on a label without strings
    // would otherwise leave an empty text entry in front of it, and an empty
    // entry shows nothing where the title was shown before.
    label->SetText(m_text->text().toStdString());
    label->SetShowTime(m_showTime->isChecked());
    label->SetShowDate(m_showDate->isChecked());
}
