/*
 * Builds the event page around m_binding, the page's copy of the widget's fourth binding. Load
 * takes that copy through binding_for_editing and sets both checks from its flags. The binding
 * dialog edits the copy in place, and Store writes it back with its flags taken from the checks.
 */
#include "widgets/qt/event_page.h"

#include "page/uml_entity.h"
#include "widgets/qt/binding_editor.h"
#include "widgets/qt/page_texts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum : int { IdUsed = 19099, IdBinding = 19100, IdSecondFlag = 343 };

constexpr int kTextBindingCaption = 22066;

QString caption(int id)
{
    return qv::page_text(idlgCEvent::kTemplateId, id);
}

// A check box shows any nonzero flag checked; while it stays so, the stored
// value is kept.
int flag_from_check(bool checked, int stored)
{
    if (!checked)
        return 0;
    // E.g. a stored 2 that is still checked writes 2; a stored 0 that is now checked writes 1;
    // unchecked always writes 0.
    return stored != 0 ? stored : 1;
}

} // namespace

idlgCEvent::idlgCEvent(QWidget* parent) : CItemPage(kPageKey, parent)
{
    m_used = new QCheckBox(caption(IdUsed), this);
    m_bindingButton = new QPushButton(caption(IdBinding), this);
    m_secondFlag = new QCheckBox(caption(IdSecondFlag), this);
    auto* usedRow = new QHBoxLayout;
    usedRow->addWidget(m_used, 1);
    usedRow->addWidget(m_bindingButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(usedRow);
    layout->addWidget(m_secondFlag);
    layout->addStretch(1);
    // clicked fires only on user action, not on setChecked, so Load refreshes the enabled state
    // itself.
    connect(m_used, &QCheckBox::clicked, this, [this] { UpdateEnabled(); });
    connect(m_bindingButton, &QPushButton::clicked, this, [this] { OnEditBinding(); });
}

void idlgCEvent::Load(const CUMLEntity& widget)
{
    m_binding = qv::binding_for_editing(widget, *widget.GetMemItem3());
    m_used->setChecked(m_binding.active_user != 0);
    m_secondFlag->setChecked(m_binding.reset_event != 0);
    UpdateEnabled();
}

void idlgCEvent::Store(CUMLEntity& widget)
{
    MEMITEM binding = m_binding;
    binding.active_user = flag_from_check(m_used->isChecked(), binding.active_user);
    binding.reset_event = flag_from_check(m_secondFlag->isChecked(), binding.reset_event);
    widget.SetMemItem3(binding);
}

void idlgCEvent::OnEditBinding()
{
    if (qv::edit_binding(this, kTextBindingCaption, m_binding))
        SetModified(true);
}

void idlgCEvent::UpdateEnabled()
{
    m_bindingButton->setEnabled(m_used->isChecked());
    m_secondFlag->setEnabled(m_used->isChecked());
}
