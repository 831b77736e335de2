/*
 * Keeps a text list's values equal to row positions. Insertion and removal edit the base list
 * through List(), renumber from the changed row on, refill, then select a row explicitly, since
 * this control's Refill restores no selection.
 */
#include "widgets/qt/string_array_list_ctrl.h"

#include "widgets/qt/state_list_texts.h"

#include <algorithm>

CStringArrayListCtrl::CStringArrayListCtrl(QWidget* parent) : CStateListCtrl(parent)
{
    // The texts' selected index is not shown again when the list is filled.
    SetRestoresSelection(false);
}

void CStringArrayListCtrl::InsertText(const std::string& text, int position)
{
    STRINGVALUEARRAY& list = List();
    // A position out of range, including -1 on an empty list, means append: with 3 entries,
    // position 7 becomes 2 and the text goes to row 3; an empty list gets row 0.
    if (position < 0 || position >= list.GetSize())
        position = list.GetSize() - 1;
    const int row = position + 1;
    list.InsertAt(row, text, static_cast<float>(row));
    Renumber(row + 1);
    Refill();
    SelectRow(row);
}

bool CStringArrayListCtrl::RemoveSelected()
{
    const int row = SelectedRow();
    if (row < 0)
        return false;
    List().RemoveAt(row);
    Renumber(row);
    Refill();
    // After removing the last row this index names no item, so the selection is cleared.
    SelectRow(row);
    return true;
}

bool CStringArrayListCtrl::CheckValues()
{
    if (List().GetSize() < 2)
        return true;
    // The rows are left in ascending value order even when the check passes.
    SortRows(1, 1);
    if (qv::find_repeated_value(List().entries) < 0)
        return true;
    ReportRepeatedValue();
    return false;
}

void CStringArrayListCtrl::Renumber(int from)
{
    STRINGVALUEARRAY& list = List();
    for (int i = std::max(from, 0); i < list.GetSize(); ++i)
        list.entries[static_cast<std::size_t>(i)].value = static_cast<float>(i);
}
