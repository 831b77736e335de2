#pragma once
// The value-list page: texts with values (a value may be left out), no value
// twice. Add and edit ask for a text and a value.

#include "widgets/qt/list_item_page.h"

class CStringValueArrayListCtrl;

class idlgCStringValueArray : public CListItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "STRINGVALUEARRAY";
    static constexpr int kTitleId = 22098;

    explicit idlgCStringValueArray(int listIndex, QWidget* parent = nullptr);

    // The text-and-value prompt; a new entry goes to the end.
    void OnAdd() override;
    // The same prompt on the selected entry; nothing without a selection.
    void OnEdit() override;

    CStringValueArrayListCtrl* ValueList() const { return m_values; }

protected:
    // A page of the same layout under another key (the widgets' own pages).
    idlgCStringValueArray(std::string key, int listIndex, QWidget* parent);

private:
    CStringValueArrayListCtrl* m_values;
};
