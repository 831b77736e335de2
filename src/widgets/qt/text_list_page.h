#pragma once
// The text-list page: texts whose values are their positions. Add asks for
// a text and inserts it after the selected entry (at the end when none is
// selected); edit changes the selected entry's text.

#include "widgets/qt/list_item_page.h"

class CStringArrayListCtrl;

class idlgCStringArray : public CListItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "idlgCStringArray";
    static constexpr int kTitleId = 22099;

    explicit idlgCStringArray(int listIndex, QWidget* parent = nullptr);

    // Check messages never name this page.
    bool IsPageKey(const std::string&) const override { return false; }

    void OnAdd() override;
    void OnEdit() override;

    CStringArrayListCtrl* TextList() const { return m_texts; }

private:
    CStringArrayListCtrl* m_texts;
};
