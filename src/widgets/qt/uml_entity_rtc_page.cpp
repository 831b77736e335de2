/*
 * Edits the real-time clock's mode, clock format and first and last units through four combo boxes
 * whose entry index is the stored value. Each user pick reruns the enabling and the preview text
 * from CUMLEntityRTC::Preview. Load selects the stored values, and Validate refuses a last unit
 * before the first. Store writes each list's index, keeping the stored value for a list with
 * nothing selected.
 */
#include "widgets/qt/uml_entity_rtc_page.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/dialog_text.h"
#include "widgets/qt/page_texts.h"
#include "widgets/uml_entity_rtc.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace {

// Ids passed with kTemplateId to page_text for the form's row labels.
enum : int { IdFirstUnit = 345, IdLastUnit = 346, IdFormat = 347, IdMode = 349, IdPreview = 354 };

constexpr int kTextClock = 22196;
constexpr int kTextCounter = 22198;
constexpr int kTextLastBeforeFirst = 22197;
constexpr int kFormatTexts[] = {22196, 22199, 22200};
constexpr int kUnitTexts[] = {22201, 22202, 22203, 22204};

void fill(QComboBox* list, std::initializer_list<QString> texts)
{
    // Each entry's data is its position from 0, the same index that Store writes.
    int data = 0;
    for (const QString& text : texts)
        list->addItem(text, data++);
}

// A stored setting outside the list's entries selects nothing; the page then
// writes the stored value back unless the user picks an entry.
void select(QComboBox* list, int value)
{
    // For example, a stored unit of 5 in a four-entry list gives index -1.
    list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
}

} // namespace

CUMLEntityRTCPage::CUMLEntityRTCPage(QWidget* parent)
    : CItemPage(kPageKey, parent)
    , m_mode(new QComboBox(this))
    , m_format(new QComboBox(this))
    , m_first(new QComboBox(this))
    , m_last(new QComboBox(this))
    , m_preview(new QLabel(this))
{
    // Entry 0 is the clock and entry 1 the counter, as UpdateEnabling assumes.
    fill(m_mode, {QStringLiteral("A: ") + lang_qtext(kTextClock), QStringLiteral("B: ") + lang_qtext(kTextCounter)});
    fill(m_format, {lang_qtext(kFormatTexts[0]), lang_qtext(kFormatTexts[1]), lang_qtext(kFormatTexts[2])});
    for (QComboBox* units : {m_first, m_last})
        fill(units, {lang_qtext(kUnitTexts[0]), lang_qtext(kUnitTexts[1]), lang_qtext(kUnitTexts[2]),
                     lang_qtext(kUnitTexts[3])});
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setMinimumWidth(160);

    auto* form = new QFormLayout(this);
    form->addRow(qv::page_text(kTemplateId, IdMode), m_mode);
    form->addRow(qv::page_text(kTemplateId, IdFormat), m_format);
    form->addRow(qv::page_text(kTemplateId, IdFirstUnit), m_first);
    form->addRow(qv::page_text(kTemplateId, IdLastUnit), m_last);
    form->addRow(qv::page_text(kTemplateId, IdPreview), m_preview);

    for (QComboBox* list : {m_mode, m_format, m_first, m_last}) {
        // activated fires only on user picks, not on setCurrentIndex, so Load refreshes the
        // enabling and preview itself.
        connect(list, qOverload<int>(&QComboBox::activated), this, [this] {
            UpdateEnabling();
            UpdatePreview();
        });
    }
    // Sets the starting enabling and preview for the entries that the first addItem calls
    // selected.
    UpdateEnabling();
    UpdatePreview();
}

void CUMLEntityRTCPage::UpdateEnabling()
{
    const int mode = m_mode->currentIndex();
    // Clock mode uses only the format and counter mode only the units; a mode of -1 disables all
    // three.
    m_format->setEnabled(mode == 0);
    m_first->setEnabled(mode == 1);
    m_last->setEnabled(mode == 1);
}

void CUMLEntityRTCPage::UpdatePreview()
{
    m_preview->setText(QString::fromStdString(CUMLEntityRTC::Preview(
        m_mode->currentIndex(), m_format->currentIndex(), m_first->currentIndex(), m_last->currentIndex())));
}

void CUMLEntityRTCPage::Load(const CUMLEntity& widget)
{
    const auto* clock = dynamic_cast<const CUMLEntityRTC*>(&widget);
    if (!QV_ASSERT(clock != nullptr))
        return;
    select(m_mode, clock->GetMode());
    select(m_format, clock->GetClockFormat());
    select(m_first, clock->GetFirstUnit());
    select(m_last, clock->GetLastUnit());
    UpdateEnabling();
    UpdatePreview();
}

bool CUMLEntityRTCPage::Validate()
{
    // A unit the lists lack keeps its stored value and is not judged here.
    const int first = m_first->currentIndex();
    const int last = m_last->currentIndex();
    // For example, first 2 with last 1 is refused, while first 1 with last 1 passes, as does any
    // pair with an unselected list.
    if (first < 0 || last < 0 || last >= first)
        return true;
    qv::message_box(lang_text(kTextLastBeforeFirst), qv::MessageButtons::Ok, qv::MessageIcon::Warning);
    m_first->setFocus(Qt::OtherFocusReason);
    return false;
}

void CUMLEntityRTCPage::Store(CUMLEntity& widget)
{
    auto* clock = dynamic_cast<CUMLEntityRTC*>(&widget);
    if (!QV_ASSERT(clock != nullptr))
        return;
    // An entry the lists lack (index -1) keeps the stored value.
    const auto chosen = [](const QComboBox* list, int stored) {
        // For example, a stored mode of 3 that Load left unselected is written back as 3 unless
        // the user picks an entry.
        return list->currentIndex() >= 0 ? list->currentIndex() : stored;
    };
    clock->SetMode(chosen(m_mode, clock->GetMode()));
    clock->SetClockFormat(chosen(m_format, clock->GetClockFormat()));
    clock->SetFirstUnit(chosen(m_first, clock->GetFirstUnit()));
    clock->SetLastUnit(chosen(m_last, clock->GetLastUnit()));
}
