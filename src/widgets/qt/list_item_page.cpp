/*
 * Base page that edits one of a widget's three value lists through a CStateListCtrl with add, edit
 * and remove buttons. Load picks the list by index; SetItem keeps a copy of it and fills the
 * control. Validate asks the control to check its values. Store merges the control's entries,
 * selection and list mode into the copy and writes the result to the same index. Subclasses supply
 * OnAdd and OnEdit; OnRemove is shared, and the buttons and the control's own requests reach the
 * same handlers.
 */
#include "widgets/qt/list_item_page.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/tab_chain.h"
#include "foundation/widgets/xp_style_button.h"
#include "page/uml_entity.h"
#include "widgets/qt/state_list_ctrl.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kTextTextHeading = 22011;
// Tool buttons: icon and tooltip.
constexpr int kIconAdd = 240;
constexpr int kIconEdit = 241;
constexpr int kIconRemove = 242;
constexpr int kTipAdd = 22014;
constexpr int kTipEdit = 22015;
constexpr int kTipRemove = 22013;
constexpr int kListCount = 3;

// Index 0 and any other value map to array 0; the constructor asserts an index of 0..2.
const STRINGVALUEARRAY* widget_list(const CUMLEntity& widget, int index)
{
    switch (index) {
    case 1:
        return widget.GetStringValueArray1();
    case 2:
        return widget.GetStringValueArray2();
    default:
        return widget.GetStringValueArray0();
    }
}

CXPStyleButtonST* tool_button(QWidget* parent, int iconId, int tipId)
{
    auto* button = new CXPStyleButtonST(parent);
    button->SetupToolButton(iconId, lang_text(tipId));
    button->setIconSize(QSize(20, 20));
    return button;
}

} // namespace

CListItemPage::CListItemPage(std::string key, int listIndex, CStateListCtrl* list, int valueHeadingId,
                             QWidget* parent)
    : CItemPage(std::move(key), parent), m_listIndex(listIndex), m_list(list)
{
    // m_listIndex chooses the list both in widget_list and in Store's switch, so both must map
    // indices the same way.
    QV_ASSERT(listIndex >= 0 && listIndex < kListCount);
    // The buttons stand above the list: created first, they come first in
    // the Tab chain.
    m_add = tool_button(this, kIconAdd, kTipAdd);
    m_edit = tool_button(this, kIconEdit, kTipEdit);
    m_remove = tool_button(this, kIconRemove, kTipRemove);
    // Reparenting makes the page own the control, so it is deleted with the page.
    m_list->setParent(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);
    // The first column is headed by language text 22011, the second by the caller's text.
    m_list->SetupColumns(lang_qtext(kTextTextHeading), lang_qtext(valueHeadingId));

    connect(m_add, &QToolButton::clicked, this, [this] { OnAdd(); });
    connect(m_edit, &QToolButton::clicked, this, [this] { OnEdit(); });
    connect(m_remove, &QToolButton::clicked, this, [this] { OnRemove(); });
    // The control's own requests take the same path as the buttons.
    connect(m_list, &CStateListCtrl::addRequested, this, [this] { OnAdd(); });
    connect(m_list, &CStateListCtrl::editRequested, this, [this] { OnEdit(); });
    connect(m_list, &CStateListCtrl::removeRequested, this, [this] { OnRemove(); });
    qv::order_tab_chain(this);
}

void CListItemPage::Load(const CUMLEntity& widget)
{
    SetItem(*widget_list(widget, m_listIndex));
}

void CListItemPage::SetItem(const STRINGVALUEARRAY& list)
{
    m_item = list;
    // The list data is set before Refill rebuilds the rows from it.
    m_list->SetList(list);
    m_list->Refill();
}

bool CListItemPage::Validate()
{
    if (m_list->CheckValues())
        return true;
    // On refusal the rows are rebuilt and the focus goes to the list; the page keeps its edits and
    // the widget is not written.
    m_list->Refill();
    m_list->setFocus(Qt::OtherFocusReason);
    return false;
}

STRINGVALUEARRAY CListItemPage::GetEditedItem() const
{
    // Only entries, selected and list_mode come from the control; every other field of the array
    // stays as filled.
    const STRINGVALUEARRAY edited = m_list->GetList();
    STRINGVALUEARRAY list = m_item;
    list.entries = edited.entries;
    list.selected = edited.selected;
    list.list_mode = edited.list_mode;
    return list;
}

void CListItemPage::Store(CUMLEntity& widget)
{
    // Same index mapping as widget_list: 1 and 2 by name, anything else to array 0.
    switch (m_listIndex) {
    case 1:
        widget.SetStringValueArray1(GetEditedItem());
        break;
    case 2:
        widget.SetStringValueArray2(GetEditedItem());
        break;
    default:
        widget.SetStringValueArray0(GetEditedItem());
        break;
    }
}

void CListItemPage::OnRemove()
{
    // The page counts as modified only when RemoveSelected reports a removal.
    if (m_list->RemoveSelected())
        SetModified(true);
}
