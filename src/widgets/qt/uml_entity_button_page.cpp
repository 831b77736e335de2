/*
 * Builds the push button's page and moves its data between the button and the controls. Load fills
 * the controls and caches the on and off values in m_on and m_off. Validate parses the two value
 * fields into that cache. Store writes the texts, the cached values and the mode to the button, so
 * the values it writes are those of the last successful Validate, or the loaded ones if Validate
 * never ran.
 */
#include "widgets/qt/uml_entity_button_page.h"

#include "foundation/debug_assert.h"
#include "foundation/widgets/dialog_text.h"
#include "widgets/qt/page_texts.h"
#include "widgets/uml_entity_button.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

enum : int {
    IdOnText = 224,
    IdOffText = 225,
    IdOnValue = 252,
    IdOffValue = 253,
    IdOffValueCaption = 303,
    IdMode = 331,
    IdModeBNote = 332,
};

constexpr int kTextModeA = 22135;
constexpr int kTextModeB = 22136;

} // namespace

CUMLEntityButtonPage::CUMLEntityButtonPage(QWidget* parent)
    : CItemPage(kPageKey, parent)
    , m_onText(new QLineEdit(this))
    , m_onValue(new QLineEdit(this))
    , m_offText(new QLineEdit(this))
    , m_offValue(new QLineEdit(this))
    , m_mode(new QComboBox(this))
    , m_offValueCaption(new QLabel(qv::page_text(kTemplateId, IdOffValueCaption), this))
    , m_modeBNote(new QLabel(qv::page_text(kTemplateId, IdModeBNote), this))
{
    m_mode->addItem(lang_qtext(kTextModeA));
    m_mode->addItem(lang_qtext(kTextModeB));
    m_modeBNote->setWordWrap(true);

    auto* form = new QFormLayout(this);
    form->addRow(qv::page_text(kTemplateId, IdMode), m_mode);
    form->addRow(qv::page_text(kTemplateId, IdOnText), m_onText);
    form->addRow(qv::page_text(kTemplateId, IdOnValue), m_onValue.Edit());
    form->addRow(qv::page_text(kTemplateId, IdOffText), m_offText);
    form->addRow(m_offValueCaption, m_offValue.Edit());
    form->addRow(m_modeBNote);
    // A new mode sets the enabling at once.
    connect(m_mode, qOverload<int>(&QComboBox::activated), this, [this] { UpdateEnabling(); });
    UpdateEnabling();
}

void CUMLEntityButtonPage::UpdateEnabling()
{
    // Any index other than 1 counts as mode A, including -1 when nothing is chosen, so the off
    // value is disabled only in mode B.
    const bool modeA = m_mode->currentIndex() != 1;
    m_offValue.Edit()->setEnabled(modeA);
    m_offValueCaption->setEnabled(modeA);
    m_modeBNote->setEnabled(!modeA);
}

void CUMLEntityButtonPage::Load(const CUMLEntity& widget)
{
    const auto* button = dynamic_cast<const CUMLEntityButton*>(&widget);
    // A widget of another type trips the assertion and returns here, leaving the controls as they
    // were.
    if (!QV_ASSERT(button != nullptr))
        return;
    m_onText->setText(QString::fromStdString(button->GetOnText()));
    m_offText->setText(QString::fromStdString(button->GetOffText()));
    // The loaded values are cached so that Store writes them unchanged even if Validate never
    // runs.
    m_on = button->GetOnValue();
    m_off = button->GetOffValue();
    m_onValue.Fill(m_on);
    m_offValue.Fill(m_off);
    m_mode->setCurrentIndex(button->GetMode());
    // setCurrentIndex does not emit activated, so the enabling is brought in line by hand.
    UpdateEnabling();
}

bool CUMLEntityButtonPage::Validate()
{
    qv::CDataExchange dx(true);
    float on = 0.0f;
    float off = 0.0f;
    // Both fields must parse before either cached value changes. The reads short-circuit, so a
    // failing on value skips the off field, and a failing off value leaves the old pair intact.
    if (!m_onValue.Read(dx, on) || !m_offValue.Read(dx, off))
        return false;
    m_on = on;
    m_off = off;
    return true;
}

void CUMLEntityButtonPage::Store(CUMLEntity& widget)
{
    auto* button = dynamic_cast<CUMLEntityButton*>(&widget);
    if (!QV_ASSERT(button != nullptr))
        return;
    button->SetOnState(m_onText->text().toStdString(), m_on);
    button->SetOffState(m_offText->text().toStdString(), m_off);
    button->SetMode(m_mode->currentIndex());
}
