#pragma once
// The check-message window: the messages the page check produced for a page,
// one row per message, coloured by severity and naming the element it
// concerns. A click on a row selects the element on the page, a double click
// opens its properties at the tab the message concerns, "Go to" also brings it
// to the front and makes it blink, "Clear" deletes every message.
//
// The rows follow the page's message list: whenever an element leaves the page
// (and the page drops its messages) the rows are filled again, and a row whose
// record is no longer in the list does nothing, so no row acts on a deleted
// record or element. Whoever rebuilds the list calls FillList.
//
// Used modeless (the page's own window, kept by its document and owned by
// the main window) or modal (the export's warnings). The page must outlive
// the window.

#include "page/export_data.h"
#include "page/widgets/record_list_window.h"

#include <functional>

class CDiagramEditor;
class CDiagramEntity;
class CExportData;
class CUMLEntityContainer;
class QPushButton;

class COutputDlg : public CRecordListWindow {
    Q_OBJECT

public:
    static constexpr int kDialogId = 251;
    static constexpr int kListControl = 298;
    static constexpr int kClearButton = 300;
    static constexpr int kGoToButton = 301;
    static constexpr int kWindowIcon = 252;

    // Column headers, severity words and the text of a message about the page.
    static constexpr int kElementColumnText = 22080;
    static constexpr int kKindColumnText = 22084;
    static constexpr int kMessageColumnText = 22085;
    static constexpr int kPageMessageText = 22086;
    static constexpr int kErrorText = 22087;
    static constexpr int kWarningText = 22088;

    // page: whose elements the row actions act on (may be null: the rows do nothing).
    explicit COutputDlg(CUMLEntityContainer* page, QWidget* parent = nullptr);
    ~COutputDlg() override;

    // The messages shown; set by the owner before the window is filled. The
    // window never owns it, but Clear and RemoveEntityItems delete records of it.
    qv::ExportDataList* m_pMessageList = nullptr;

    // The canvas window that shows the page (selection, front, blink, redraw);
    // none: the actions work on the page alone.
    using EditorSource = std::function<CDiagramEditor*()>;
    void SetEditorSource(EditorSource source);

    // Rebuilds every row from the message list.
    void FillList() override;
    // Fills the rows and brings the window up over its owner, whether it was
    // hidden, minimised or behind another window: shown, raised, active. The
    // owner (null: the parent it has) becomes its parent, so the window
    // system keeps it above the owner.
    void ShowOver(QWidget* owner);
    // Deletes the messages about this element, then refills.
    void RemoveEntityItems(CDiagramEntity* entity);

    // Row actions on the list's current row.
    void OnClickList() override;
    void OnDblClickList();
    void OnDblClickRow() override { OnDblClickList(); }
    void OnGoTo();
    // Deletes every message and redraws the page so the problem markers go.
    void OnClear();

    // Column 0, 1 and 2 of a message's row.
    static QString ElementText(const CExportData& message);
    static QString KindText(int kind);
    // Background and text colour of a row (0x00BBGGRR).
    static std::uint32_t RowBackground(int kind);
    static std::uint32_t RowForeground(int kind);

    QPushButton* ClearButton() const { return m_clear; }
    QPushButton* GoToButton() const { return m_goTo; }

protected:
    bool HasRecords() const override { return m_pMessageList != nullptr; }

private:
    // The record of the current row, or null when there is no current row or
    // its record is no longer in the list (the rows are then filled again).
    CExportData* CurrentMessage();
    CDiagramEditor* Editor() const;
    // Makes the element the only selected one on the page and redraws.
    void SelectOnly(CDiagramEntity* entity);

    EditorSource m_editorSource;
    QPushButton* m_clear;
    QPushButton* m_goTo;
};
