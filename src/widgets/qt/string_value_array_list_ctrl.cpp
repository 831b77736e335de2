/*
 * The value list control appends entries as they are given, and each header click sorts by that
 * column, alternating the direction per column.
 */
#include "widgets/qt/string_value_array_list_ctrl.h"

#include "widgets/qt/state_list_texts.h"

#include <QHeaderView>

// These directions are shared by every instance and reset to ascending whenever any instance is
// constructed.
int CStringValueArrayListCtrl::s_textDirection = 1;
int CStringValueArrayListCtrl::s_valueDirection = 1;

CStringValueArrayListCtrl::CStringValueArrayListCtrl(QWidget* parent) : CStateListCtrl(parent)
{
    s_textDirection = 1;
    s_valueDirection = 1;
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
}

void CStringValueArrayListCtrl::AddEntry(const std::string& text, float value)
{
    List().Add(text, value);
}

bool CStringValueArrayListCtrl::CheckValues()
{
    if (List().GetSize() < 2 || qv::find_repeated_value(List().entries) < 0)
        return true;
    ReportRepeatedValue();
    return false;
}

void CStringValueArrayListCtrl::SortByColumn(int column)
{
    // The first click on a column sorts ascending and the next one descending; each column
    // alternates on its own.
    int& direction = column == 0 ? s_textDirection : s_valueDirection;
    SortRows(column, direction);
    direction = -direction;
}
