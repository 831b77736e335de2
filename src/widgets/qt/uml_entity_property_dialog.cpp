/*
 * Builds and runs the tabbed property dialog of a page widget. CreatePages walks a fixed table of
 * tabs and adds each page the widget's items ask for. m_pages keeps the pages in tab order, and
 * m_binding holds the first binding page. LoadValues fills every page and then marks the tabs that
 * check messages name. WriteValues commits only when every page validates and the display format
 * fits the binding's resolved variable. OnOK puts the apply and OnOkApplied in one edit step.
 */
#include "widgets/qt/uml_entity_property_dialog.h"

#include "canvas/diagram_entity_container.h"
#include "canvas/edit_step.h"
#include "foundation/debug_assert.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/tab_ctrl_ssl.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "plc/gen_item.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/item_page.h"
#include "widgets/qt/display_format_page.h"
#include "widgets/qt/value_range_page.h"
#include "widgets/qt/colour_page.h"
#include "widgets/qt/colour_range_page.h"
#include "widgets/qt/font_page.h"
#include "widgets/qt/look_page.h"
#include "widgets/qt/event_page.h"
#include "widgets/qt/position_page.h"
#include "widgets/qt/script_page.h"

#include <QTabWidget>

#include <functional>

namespace {

// Image 2 of the tab images: the page has check messages.
constexpr int kMessageTabImage = 2;
// The literal title for the table entry whose title id is 0.
constexpr const char* kScriptTabTitle = "viz.JS";

template <class Page>
CItemPage* make_page(QWidget* parent)
{
    return new Page(parent);
}

// One tab the dialog may add: its title (a language text, or the literal
// when the id is 0), whether the widget asks for it, and its page.
struct ItemTab {
    int titleId;
    std::function<bool(const CUMLEntity&)> wanted;
    std::function<CItemPage*(QWidget*)> make;
};

const std::vector<ItemTab>& item_tabs()
{
    // The table order is the tab order. The position and script entries are always added; each
    // other entry depends on whether the widget's item is valid. The table is built once, on the
    // first call.
    static const std::vector<ItemTab> tabs = {
        {idlgCFixRegisterList::kTitleId, [](const CUMLEntity& w) { return w.GetMemItem0()->IsValid(); },
         make_page<idlgCFixRegisterList>},
        {idlgCShowFormat::kTitleId, [](const CUMLEntity& w) { return w.GetShowFormat0()->IsValid(); }, make_page<idlgCShowFormat>},
        {idlgCMinmax::kTitleId, [](const CUMLEntity& w) { return w.GetMinMax0()->IsValid(); }, make_page<idlgCMinmax>},
        {idlgCColor::kTitleId, [](const CUMLEntity& w) { return w.GetColorItem()->IsValid(); }, make_page<idlgCColor>},
        {idlgCColorMinMax::kTitleId, [](const CUMLEntity& w) { return w.GetColorMinMax()->IsValid(); }, make_page<idlgCColorMinMax>},
        {idlgCFont::kTitleId, [](const CUMLEntity& w) { return w.GetFontItem()->IsValid(); }, make_page<idlgCFont>},
        {idlgCLook::kTitleId, [](const CUMLEntity& w) { return w.GetLookItem().IsValid(); }, make_page<idlgCLook>},
        {idlgCEvent::kTitleId, [](const CUMLEntity& w) { return w.GetMemItem3()->IsValid(); }, make_page<idlgCEvent>},
        {idlgCPosition::kTitleId, [](const CUMLEntity&) { return true; }, make_page<idlgCPosition>},
        {0, [](const CUMLEntity&) { return true; }, make_page<idlgCElemSpecials>},
    };
    return tabs;
}

} // namespace

CUMLEntityPropertyDialog::CUMLEntityPropertyDialog(QWidget* parent) : CDiagramPropertyDlg(parent) {}

CUMLEntityPropertyDialog::CUMLEntityPropertyDialog(unsigned templateId, QWidget* parent)
    : CDiagramPropertyDlg(templateId, parent)
{
}

CUMLEntityPropertyDialog::~CUMLEntityPropertyDialog() = default;

CUMLEntity* CUMLEntityPropertyDialog::GetWidget() const
{
    return dynamic_cast<CUMLEntity*>(GetEntity());
}

CTabCtrlSSL* CUMLEntityPropertyDialog::GetTabs() const
{
    return qobject_cast<CTabCtrlSSL*>(GetTabControl());
}

CItemPage* CUMLEntityPropertyDialog::GetItemPage(int index) const
{
    // Any out-of-range index, negative ones included, yields null.
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

CItemPage* CUMLEntityPropertyDialog::FindItemPage(const std::string& pageKey) const
{
    for (CItemPage* page : m_pages) {
        // Matches the page's own key exactly, unlike FindPage, which asks IsPageKey and so also
        // finds pages that accept other keys.
        if (page->GetPageKey() == pageKey)
            return page;
    }
    return nullptr;
}

int CUMLEntityPropertyDialog::AddItemPage(CItemPage* page, const QString& title)
{
    m_pages.push_back(page);
    // Only the first binding page added becomes m_binding, the page that the display format check
    // reads.
    if (auto* binding = qobject_cast<idlgCFixRegisterList*>(page); binding != nullptr && m_binding == nullptr)
        m_binding = binding;
    return AddPage(page, title);
}

// ------------------------------------------------------------------ tabs

bool CUMLEntityPropertyDialog::CreatePages()
{
    // Without a tab control no page can be added, so creation fails.
    if (!QV_ASSERT(GetTabControl() != nullptr))
        return false;
    if (CTabCtrlSSL* tabs = GetTabs())
        tabs->CreateTabImages();
    const CUMLEntity* widget = GetWidget();
    // With no widget the dialog keeps only the pages added before this call, and creation still
    // succeeds.
    if (widget == nullptr)
        return true;
    for (const ItemTab& tab : item_tabs()) {
        if (!tab.wanted(*widget))
            continue;
        CItemPage* page = tab.make(GetTabControl());
        // A failed factory aborts creation; pages already added stay.
        if (page == nullptr)
            return false;
        AddItemPage(page, tab.titleId != 0 ? lang_qtext(tab.titleId) : QString::fromLatin1(kScriptTabTitle));
    }
    // Every tab in sight: the dialog is at least as wide as its tab titles.
    GetTabControl()->setUsesScrollButtons(false);
    return true;
}

int CUMLEntityPropertyDialog::FindPage(const std::string& pageKey) const
{
    QTabWidget* tabs = GetTabControl();
    // Walks the tabs rather than m_pages, so the result is a tab index that setCurrentIndex and
    // SetTabImage take directly.
    for (int i = 0; tabs != nullptr && i < tabs->count(); ++i) {
        const auto* page = qobject_cast<const CItemPage*>(tabs->widget(i));
        if (page != nullptr && page->IsPageKey(pageKey))
            return i;
    }
    return -1;
}

void CUMLEntityPropertyDialog::SelectPage(const std::string& pageKey)
{
    const int index = FindPage(pageKey);
    if (index >= 0)
        GetTabControl()->setCurrentIndex(index);
}

void CUMLEntityPropertyDialog::MarkMessagePages()
{
    CTabCtrlSSL* tabs = GetTabs();
    CUMLEntity* widget = GetWidget();
    if (tabs == nullptr || widget == nullptr)
        return;
    const CUMLEntityContainer* page = widget->GetUMLContainer();
    // With no container or no check messages, every mark is cleared. Otherwise marks are only
    // added here, and marks already set stay.
    if (page == nullptr || !page->HasCheckMessages()) {
        tabs->ClearTabImages();
        return;
    }
    for (const auto& message : page->GetCheckMessages()) {
        // Messages about other widgets on the same page are skipped, and a key that no tab takes
        // marks nothing.
        if (message->entity != widget)
            continue;
        const int index = FindPage(message->page_key);
        if (index >= 0)
            tabs->SetTabImage(index, kMessageTabImage);
    }
}

// ------------------------------------------------------------------ values

void CUMLEntityPropertyDialog::LoadValues()
{
    const CUMLEntity* widget = GetWidget();
    if (widget == nullptr)
        return;
    for (CItemPage* page : m_pages)
        page->Load(*widget);
    MarkMessagePages();
}

bool CUMLEntityPropertyDialog::CheckDisplayFormat()
{
    if (m_binding == nullptr)
        return true;
    // The display format is judged by the variable the binding resolves to;
    // an element size replaces the resolved size.
    MEMITEM resolved = m_binding->GetEditedItem();
    // A direct binding is checked as edited. For any other kind, the resolved PLC, address and
    // size replace the edited ones only when Resolve returns non-zero; on zero the edited item is
    // checked unchanged.
    if (resolved.kind != MEMITEM::KIND_DIRECT) {
        CGenItem gen;
        if (gen.Resolve(&resolved, 0) != 0) {
            resolved.plc = gen.GetPlc();
            resolved.address = static_cast<int>(gen.GetAddress(0));
            // For example, element_size 2 with a resolved size of 8 checks size 2, while
            // element_size 0 keeps 8.
            resolved.size = resolved.element_size > 0 ? resolved.element_size : gen.GetSize();
        }
    }
    if (MEMITEM::CheckDisplayFormat(&resolved))
        return true;
    // A refused format switches to the binding tab, where the user can change it.
    GetTabControl()->setCurrentWidget(m_binding);
    return false;
}

bool CUMLEntityPropertyDialog::WriteValues()
{
    CUMLEntity* widget = GetWidget();
    if (widget == nullptr)
        return false;
    // Nothing reaches the widget until every check has passed.
    if (!ValidatePages(true))
        return false;
    if (!CheckDisplayFormat()) {
        OnPageModified(true); // the edits are still to be applied
        return false;
    }
    // A page the user left alone writes nothing: the widget keeps what it
    // holds of it, also what the page cannot show as it is.
    for (CItemPage* page : m_pages)
        if (page->IsEdited())
            page->Store(*widget);
    // AfterAllStored reaches every page, edited or not, and only after all the edited pages have
    // stored.
    for (CItemPage* page : m_pages)
        page->AfterAllStored(*widget);
    // The minimum size follows the font and look written, whether or not
    // the position page set the rectangle.
    widget->UpdateMinimumSize();
    // The container is marked modified on every accepted apply, even one in which no page was
    // edited.
    if (CDiagramEntityContainer* container = widget->GetParent())
        container->SetModified(true);
    Redraw();
    return CDiagramPropertyDlg::WriteValues();
}

void CUMLEntityPropertyDialog::OnOK()
{
    {
        // What OK writes besides the pages is part of the apply's undo step.
        const qv::EditStep step(EditedDocument());
        // The edited state is read before applying, and OnOkApplied runs only when it was set.
        const bool edited = HasPageEdits();
        // A refused apply returns with the dialog still open; the edit step ends at the return.
        if (!ApplyValues())
            return;
        if (edited)
            OnOkApplied();
    }
    CDiagramPropertyDlg::OnOK();
    Redraw();
    hide();
    if (QWidget* canvas = GetRedrawWnd())
        canvas->setFocus(Qt::OtherFocusReason);
}
