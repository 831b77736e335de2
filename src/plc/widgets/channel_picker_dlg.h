#pragma once
// The channel picker: the channels of every PLC of the loaded project as a flat
// tree of variables (one top row per channel, members of structures and elements
// of arrays below it) with PLC, name, data type, address, size, count and bit
// mask. A quick double click (or Enter) on a row picks that variable.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/widgets/tree_list_ctrl.h"
#include "plc/channel_elements.h"
#include "plc/project_symbols.h"

class QDialogButtonBox;

// The list: a double click counts only when it follows the last click within
// 180 ms.
class CVizuChannnelsListCtrl : public CTreeListCtrlExt {
    Q_OBJECT
public:
    static constexpr uint32_t kDoubleClickMs = 180;

    explicit CVizuChannnelsListCtrl(QWidget* parent = nullptr);

    // The click notification: notes its time.
    void NoteClick(uint32_t tick) { m_clickTick = tick; }
    // A double click on the row at tick: true (and rowChosen emitted) when it counts.
    bool HandleDoubleClick(int row, uint32_t tick);

    static uint32_t Now();

signals:
    void rowChosen(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    uint32_t m_clickTick = 0;
};

class CVizuChannnelsViewDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 203;
    static constexpr int kListId = 204;
    static constexpr int kColumnCount = 12;
    static constexpr int kGlyphColumn = 2;
    static constexpr int kMinimumSize = 300;

    // Sort modes of the columns.
    enum SortMode { sortNone = 0, sortTextNoCase = 1, sortInteger = 2 };

    // One list row.
    struct CHANNELROW {
        const CHANNELELEM* element = nullptr;
        uint32_t address = 0;
        int32_t index = -1;     // array index, -1 when the row is no array element
        int32_t bit = -1;       // bit number, -1 when the row is no bit
        std::string name;       // without indentation and "[]"
        const CHANNELROW* root = nullptr;
        const CHANNELROW* parent = nullptr;
    };

    explicit CVizuChannnelsViewDlg(QWidget* parent = nullptr);
    ~CVizuChannnelsViewDlg() override;

    // The caller fills the elements (FlattenChannelTree) before the dialog is shown,
    // or lends a list of its own that outlives the dialog.
    CHANNELELEMLIST& Elements() { return m_own; }
    void UseElements(const CHANNELELEMLIST& elements) { m_elements = &elements; }

    // Fills the list and runs the dialog; QDialog::Accepted when a variable was picked.
    int DoModal();
    // Fills the list with the top rows (done once, by DoModal or by the caller).
    void OnInitDialog();

    int InsertRow(int position, const CHANNELELEM* element, int arrayIndex);
    void ToggleRow(int row, bool expanded);
    // Picks the row's variable and closes the dialog with OK.
    bool ChooseRow(int row);

    const CHANNELELEM* GetPicked() const { return m_picked; }
    const SYMBINFO& GetResult() const { return m_result; }
    CVizuChannnelsListCtrl* List() const { return m_list; }
    const CHANNELROW* Row(int row) const;
    // The current sort mode of a column (none while any row is expanded).
    int CurrentSortMode(int column) const;
    int ExpansionCount() const { return m_expanded; }
    // Sorts the rows by a column (a header click); the same column again reverses
    // the order. Nothing while rows are expanded or for a column without sorting.
    void SortByColumn(int column);
    // The full name of a row's variable ("s.arr[1].x").
    static std::string FullName(const CHANNELROW& row);

private:
    void SetupColumns();
    void ApplySortModes(bool saved);

    CVizuChannnelsListCtrl* m_list;
    QDialogButtonBox* m_buttons;
    CHANNELELEMLIST m_own;
    const CHANNELELEMLIST* m_elements = &m_own;
    std::unordered_map<const CHANNELELEM*, std::size_t> m_elementIndex;
    const CHANNELELEM* m_picked = nullptr;
    SYMBINFO m_result;
    int m_sortModes[kColumnCount] = {};
    int m_expanded = 0;
    std::vector<std::unique_ptr<CHANNELROW>> m_rows;
    const CHANNELROW* m_lastParent = nullptr;
    bool m_initialised = false;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};

// Installs the Qt picker and the symbol chooser as the dialogs the symbol objects
// show (the program calls it once at start-up).
void install_plc_dialogs();
