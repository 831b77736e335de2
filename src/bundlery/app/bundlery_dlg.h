#pragma once
// The packer's only window: the check list of the export's pages with their
// sizes, the button "Export ZIP", and in debug mode "Verify ZIP:" with its
// result field. The work itself is done by the packer session.

#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "bundlery/packer_session.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace qv::packer {

class CBundleryDlg : public QDialog {
    Q_OBJECT

public:
    // The command of the about entry.
    enum : int { IDM_ABOUTBOX = 16 };

    // command_line: the text after the program's name.
    explicit CBundleryDlg(const std::string& command_line, QWidget* parent = nullptr);
    ~CBundleryDlg() override;

    // The work done when the dialog is shown: the scan and the page list, or
    // with "/verif" the archive check. Runs once, after the first showing.
    void OnWindowPosChanged();
    void OnBnClickedExportZip();
    void OnBnClickedVerifyZip();
    // Mode 1: message box, mode 2: result field, mode 0: only *text.
    bool VerifyZip(int mode, const std::string* path, std::string* text);
    void OnSysCommand(int id);

    qv::packer::packer_session& session() { return *m_session; }
    // The items of the checked lines, in list order.
    std::vector<const _page_item*> checked_pages() const;
    // True once the dialog has asked to close itself.
    bool close_requested() const { return m_closeRequested; }
    // True once the work of the first showing has run.
    bool started() const { return m_started; }

    // What the command line set: the debug mode ("/dbg"), the archive check
    // ("/verif") and the path after them.
    bool debug_mode() const { return m_dbg; }
    bool verify_mode() const { return m_verif; }
    const std::string& path() const { return m_path; }
    // The check list of the pages.
    QListWidget* page_list() const { return m_listPages; }

signals:
    void startFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnInitDialog(const std::string& command_line);
    void createControls();
    void fillPageList(const std::vector<qv::packer::page_line>& lines);
    void PostClose();

    QListWidget* m_listPages = nullptr;
    bool m_dbg = false;
    bool m_verif = false;
    std::string m_path;
    std::unique_ptr<qv::packer::packer_session> m_session;
    std::vector<qv::packer::page_line> m_lines;
    QLabel* m_pagesLabel = nullptr;
    QPushButton* m_verifyButton = nullptr;
    QLabel* m_verifyResult = nullptr;
    QPushButton* m_exportButton = nullptr;
    bool m_started = false;
    bool m_closeRequested = false;
};

} // namespace qv::packer
