#pragma once
// A two-column list of texts and values on a property page (the value lists
// and text lists of the widgets). The control keeps its own copy of the list;
// its rows always stand in the copy's order, so sorting rows reorders the
// copy, and GetList hands back the entries in the order the user sees with
// the selected row as the selected index.
//
// Long texts are cut at the front ("...") to fit their column. A double
// click or the Enter key asks to edit the selected entry, the Insert key to
// add one and the Delete key to remove it (the page owns the dialogs).

#include "plc/items/string_value_array.h"

#include <QTreeWidget>

#include <string>

class CStateListCtrl : public QTreeWidget {
    Q_OBJECT

public:
    explicit CStateListCtrl(QWidget* parent = nullptr);

    // Two columns: the texts aligned right, filling the width but 84 pixels,
    // and the values centred, 80 pixels wide.
    void SetupColumns(const QString& textHeading, const QString& valueHeading);

    // Copies the list into the control; the rows follow with Refill.
    void SetList(const STRINGVALUEARRAY& list) { m_list = list; }
    // One row per entry in the list's order; then the list's selected entry
    // is selected (its index becomes -1 when there is no such row), unless
    // the control does not restore a selection (the text list).
    void Refill();
    // The control's list: its entries in row order, the selected row as the
    // selected index.
    STRINGVALUEARRAY GetList() const;
    void SetMode(int mode) { m_list.list_mode = mode; }

    bool HasSelection() const { return SelectedRow() >= 0; }
    int SelectedRow() const;
    std::string GetSelectedText() const;
    // 0 without a selection.
    float GetSelectedValue() const;
    // Change the selected entry; nothing without a selection.
    void SetSelectedText(const std::string& text);
    void SetSelectedValue(float value);
    // Selects a row (-1: none).
    void SelectRow(int row);

    // Removes the selected entry; false without a selection.
    virtual bool RemoveSelected();

    // The value check of the page's data exchange; tells the user (language
    // text 22030) and gives false when two entries share a value.
    virtual bool CheckValues() = 0;

    // The text a cell shows at the column's current width.
    QString ShownText(int row, int column) const;

signals:
    void addRequested();
    void editRequested();
    void removeRequested();

protected:
    STRINGVALUEARRAY& List() { return m_list; }
    // Reorders the entries by a column (0 texts, 1 values) in the direction
    // given (+1 or -1), keeping the selected entry selected.
    void SortRows(int column, int direction);
    // Tells the user that a value is used twice.
    static void ReportRepeatedValue();
    // Whether Refill selects the list's selected entry (on by default).
    void SetRestoresSelection(bool restores) { m_restoresSelection = restores; }

    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateRow(int row);
    void FitTextColumn();

    STRINGVALUEARRAY m_list;
    bool m_refilling = false;
    bool m_restoresSelection = true;
};
