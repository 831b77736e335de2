#pragma once
// The common part of the value-list and text-list pages: one of the widget's
// value lists (STRINGVALUEARRAY 0, 1 or 2) in a list control with add, edit
// and remove buttons. The list's values are checked when the page is
// validated; a refused list stays on the page and the widget keeps its own.
// Writing it back keeps everything of the widget's list but its entries,
// their order and the selected entry.

#include "plc/items/string_value_array.h"
#include "widgets/qt/item_page.h"

class CStateListCtrl;
class CXPStyleButtonST;

class CListItemPage : public CItemPage {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 19017;

    void Load(const CUMLEntity& widget) override;
    // The list control's value check (language text 22030).
    bool Validate() override;
    void Store(CUMLEntity& widget) override;

    void SetItem(const STRINGVALUEARRAY& list);
    STRINGVALUEARRAY GetEditedItem() const;

    // The buttons.
    virtual void OnAdd() = 0;
    virtual void OnEdit() = 0;
    void OnRemove();

    int GetListIndex() const { return m_listIndex; }
    CStateListCtrl* ListControl() const { return m_list; }
    CXPStyleButtonST* AddButton() const { return m_add; }
    CXPStyleButtonST* EditButton() const { return m_edit; }
    CXPStyleButtonST* RemoveButton() const { return m_remove; }

protected:
    // The page takes the list control; its second column is headed by the
    // language text.
    CListItemPage(std::string key, int listIndex, CStateListCtrl* list, int valueHeadingId, QWidget* parent);

private:
    int m_listIndex;
    CStateListCtrl* m_list;
    CXPStyleButtonST* m_add = nullptr;
    CXPStyleButtonST* m_edit = nullptr;
    CXPStyleButtonST* m_remove = nullptr;
    STRINGVALUEARRAY m_item; // as filled
};
