/*
 * Builds the calendar's page and moves its data between the widget and the controls. Load fills
 * the checks, mode and text with their signals blocked, and copies the second binding, format,
 * range and both lists into members. The three edit buttons open the binding dialog on those
 * members through RunBindingDialog, and Store writes the members first, then the control states.
 * UpdateEnabling ties each edit button to its use check and flags 5 and 6 to the mode, and runs
 * after every change to those controls.
 */
#include "widgets/qt/uml_entity_kalendar_page.h"

#include "foundation/debug_assert.h"
#include "foundation/widgets/dialog_text.h"
#include "widgets/qt/page_texts.h"
#include "widgets/qt/single_dlg_memitem.h"
#include "widgets/uml_entity_kalendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum : int {
    IdUseBinding = 313,
    IdUseList1 = 314,
    IdUseList2 = 315,
    IdTextListButton = 318,
    IdValueListButton = 317,
    IdBindingButton = 316,
    IdFlag3 = 320,
    IdMode = 324,
    IdFlag5 = 325,
    IdFlag6 = 326,
    IdText = 327,
    IdTextCaption = 328,
    IdModeCaption = 329,
};

// Combo indices of the first two modes, which are the ones UpdateEnabling tests; kModeTextIds
// holds the wording of all three.
constexpr int kModeA = 0;
constexpr int kModeB = 1;
constexpr int kModeTextIds[] = {22171, 22172, 22173};
constexpr int kBindingCaptionId = 22174;
constexpr int kValueListCaptionId = 22175;
constexpr int kTextListCaptionId = 22176;

// Each of the page's own captions comes from its template kTemplateId.
QString caption(int controlId)
{
    return qv::page_text(CUMLEntityKalendarPage::kTemplateId, controlId);
}

} // namespace

CUMLEntityKalendarPage::CUMLEntityKalendarPage(QWidget* parent) : CItemPage(kPageKey, parent)
{
    m_useBinding = new QCheckBox(caption(IdUseBinding), this);
    m_useList1 = new QCheckBox(caption(IdUseList1), this);
    m_useList2 = new QCheckBox(caption(IdUseList2), this);
    m_bindingButton = new QPushButton(caption(IdBindingButton), this);
    m_list1Button = new QPushButton(caption(IdValueListButton), this);
    m_list2Button = new QPushButton(caption(IdTextListButton), this);
    m_flag3 = new QCheckBox(caption(IdFlag3), this);
    m_flag5 = new QCheckBox(caption(IdFlag5), this);
    m_flag6 = new QCheckBox(caption(IdFlag6), this);
    m_mode = new QComboBox(this);
    for (int id : kModeTextIds)
        m_mode->addItem(lang_qtext(id));
    m_text = new QLineEdit(this);

    auto* uses = new QGridLayout;
    uses->addWidget(m_useBinding, 0, 0);
    uses->addWidget(m_bindingButton, 0, 1);
    uses->addWidget(m_useList1, 1, 0);
    uses->addWidget(m_list1Button, 1, 1);
    uses->addWidget(m_useList2, 2, 0);
    uses->addWidget(m_list2Button, 2, 1);
    uses->setColumnStretch(2, 1);
    auto* form = new QFormLayout;
    form->addRow(caption(IdModeCaption), m_mode);
    form->addRow(caption(IdTextCaption), m_text);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(uses);
    layout->addWidget(m_flag3);
    layout->addWidget(m_flag5);
    layout->addWidget(m_flag6);
    layout->addStretch(1);

    // toggled also fires on setChecked, not only on clicks, so program changes update the enabling
    // as well; Load blocks it and calls UpdateEnabling once at the end.
    for (QCheckBox* check : {m_useBinding, m_useList1, m_useList2})
        connect(check, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    // currentIndexChanged also fires on setCurrentIndex, so the flags follow the mode however it
    // changes.
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabling(); });
    connect(m_bindingButton, &QPushButton::clicked, this, [this] { OnEditBinding(); });
    connect(m_list1Button, &QPushButton::clicked, this, [this] { OnEditValueList(); });
    connect(m_list2Button, &QPushButton::clicked, this, [this] { OnEditTextList(); });
}

bool CUMLEntityKalendarPage::IsPageKey(const std::string& key) const
{
    // Besides its own key, the page matches the value lists' key, so check messages given that key
    // name this page.
    return key == kPageKey || key == "STRINGVALUEARRAY";
}

void CUMLEntityKalendarPage::Load(const CUMLEntity& widget)
{
    const auto* calendar = dynamic_cast<const CUMLEntityKalendar*>(&widget);
    if (!QV_ASSERT(calendar != nullptr))
        return;
    // The blockers live until Load returns, so none of the setters below emits toggled,
    // currentIndexChanged or the text's signals while the page is only half filled.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_useBinding), QSignalBlocker(m_useList1),
                                       QSignalBlocker(m_useList2), QSignalBlocker(m_flag3),
                                       QSignalBlocker(m_flag5), QSignalBlocker(m_flag6),
                                       QSignalBlocker(m_mode), QSignalBlocker(m_text)};
    m_useBinding->setChecked(calendar->GetUseBinding() != 0);
    m_useList1->setChecked(calendar->GetUseValueList1() != 0);
    m_useList2->setChecked(calendar->GetUseValueList2() != 0);
    m_flag3->setChecked(calendar->GetFlag3() != 0);
    m_flag5->setChecked(calendar->GetFlag5() != 0);
    m_flag6->setChecked(calendar->GetFlag6() != 0);
    m_mode->setCurrentIndex(calendar->GetMode());
    m_text->setText(QString::fromStdString(calendar->GetText()));
    // Copies, so edits made in the binding dialogs reach the widget only through Store.
    m_binding = *calendar->GetMemItem1();
    m_format = *calendar->GetShowFormat1();
    m_range = *calendar->GetMinMax1();
    m_list1 = *calendar->GetStringValueArray1();
    m_list2 = *calendar->GetStringValueArray2();
    UpdateEnabling();
}

void CUMLEntityKalendarPage::Store(CUMLEntity& widget)
{
    auto* calendar = dynamic_cast<CUMLEntityKalendar*>(&widget);
    if (!QV_ASSERT(calendar != nullptr))
        return;
    calendar->SetMemItem1(m_binding);
    calendar->SetShowFormat1(m_format);
    *calendar->GetMinMax1() = m_range;
    calendar->SetStringValueArray1(m_list1);
    calendar->SetStringValueArray2(m_list2);
    // Each check is written as 1 when set, else 0.
    const auto flag = [](QCheckBox* check) { return check->isChecked() ? 1 : 0; };
    calendar->SetUseBinding(flag(m_useBinding));
    calendar->SetUseValueList1(flag(m_useList1));
    calendar->SetUseValueList2(flag(m_useList2));
    calendar->SetFlag3(flag(m_flag3));
    calendar->SetFlag5(flag(m_flag5));
    calendar->SetFlag6(flag(m_flag6));
    calendar->SetText(m_text->text().toStdString());
    // With no mode chosen (index -1), mode 2, the third entry, is written instead.
    calendar->SetMode(m_mode->currentIndex() >= 0 ? m_mode->currentIndex() : 2);
}

void CUMLEntityKalendarPage::UpdateEnabling()
{
    m_bindingButton->setEnabled(m_useBinding->isChecked());
    m_list1Button->setEnabled(m_useList1->isChecked());
    m_list2Button->setEnabled(m_useList2->isChecked());
    const int mode = m_mode->currentIndex();
    // Flag 6 is disabled only in mode B and flag 5 only in mode A; with no mode chosen (-1) both
    // stay enabled.
    m_flag6->setEnabled(mode != kModeB);
    m_flag5->setEnabled(mode != kModeA);
}

// The callback hands the dialog pointers to the working copies before it runs modally. Only an
// accepted dialog marks the page modified.
void CUMLEntityKalendarPage::RunBindingDialog(int captionId, const std::function<void(CSingleDlgMEMITEM&)>& items)
{
    CSingleDlgMEMITEM dialog(this);
    dialog.SetCaption(lang_qtext(captionId));
    items(dialog);
    if (dialog.exec() == QDialog::Accepted)
        SetModified(true);
}

void CUMLEntityKalendarPage::OnEditBinding()
{
    // The binding, its display format and its range are edited together in one dialog.
    RunBindingDialog(kBindingCaptionId, [this](CSingleDlgMEMITEM& dialog) {
        dialog.SetMemItem(&m_binding);
        dialog.SetShowFormat(&m_format);
        dialog.SetMinMax(&m_range);
    });
}

void CUMLEntityKalendarPage::OnEditValueList()
{
    // The value list and the text list each get their own dialog, captioned with their own
    // language text.
    RunBindingDialog(kValueListCaptionId, [this](CSingleDlgMEMITEM& dialog) { dialog.SetValueList(&m_list1); });
}

void CUMLEntityKalendarPage::OnEditTextList()
{
    RunBindingDialog(kTextListCaptionId, [this](CSingleDlgMEMITEM& dialog) { dialog.SetTextList(&m_list2); });
}
