#pragma once
// The value list control: texts with values, a value may be missing
// ("default"), and no two entries may share a value. A click on a column
// header sorts the rows by that column, each further click the other way
// (the directions are shared by all value lists and start ascending when a
// list is made).

#include "widgets/qt/state_list_ctrl.h"

class CStringValueArrayListCtrl : public CStateListCtrl {
    Q_OBJECT

public:
    explicit CStringValueArrayListCtrl(QWidget* parent = nullptr);

    // Appends an entry (the caller refills).
    void AddEntry(const std::string& text, float value);
    // With two rows or more: no value may stand twice (nor two missing ones).
    bool CheckValues() override;
    // A header click on the column.
    void SortByColumn(int column);

private:
    static int s_textDirection;
    static int s_valueDirection;
};
