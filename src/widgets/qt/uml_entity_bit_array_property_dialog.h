#pragma once
// The bit array's property dialog: the text-list page on its value list 0
// (one text per bit, its value the bit's position) as its own first tab,
// then the item pages. The title (property string 0) is not written.

#include "widgets/qt/own_page_dialog.h"
#include "widgets/qt/text_list_page.h"

// The text-list page as the bit array's own tab.
class CUMLEntityBitArrayTextsPage : public idlgCStringArray {
public:
    static constexpr bool kCancelFocusesCanvas = true;

    explicit CUMLEntityBitArrayTextsPage(QWidget* parent = nullptr) : idlgCStringArray(0, parent) {}
};

using CUMLEntityBitArrayPropertyDialog = OwnPagePropertyDialog<CUMLEntityBitArrayTextsPage>;
