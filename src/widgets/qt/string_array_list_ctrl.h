#pragma once
// The text list control: the value of each entry is its position, so the
// control numbers the entries anew after every insertion and removal. Header
// clicks do not sort it, and filling it selects no row.

#include "widgets/qt/state_list_ctrl.h"

class CStringArrayListCtrl : public CStateListCtrl {
    Q_OBJECT

public:
    explicit CStringArrayListCtrl(QWidget* parent = nullptr);

    // Inserts the text after the entry at the position (-1: after the last
    // one), numbers it and the entries after it by their positions, refills
    // and selects the new row.
    void InsertText(const std::string& text, int position);
    // Removes the selected entry, numbers the entries after it by their
    // positions, refills and selects the row now at its place.
    bool RemoveSelected() override;
    // Orders the rows by value, then refuses two equal values.
    bool CheckValues() override;

private:
    // Gives every entry from the position on its position as value.
    void Renumber(int from);
};
