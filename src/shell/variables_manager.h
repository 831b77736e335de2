#pragma once
// The variables manager: chooses the PLC project whose symbols a page uses.
// It shows the page's project path, lets the user type it or pick the file,
// warns while the text names no existing file, lets the user look through the
// project's variables, and on OK loads the chosen project into the page's
// symbol object (or clears the symbols when nothing can be loaded). Cancel
// leaves the symbols as they were when the dialog opened, even after the
// variables were shown.

#include "foundation/widgets/opening_dialog.h"

#include <string>

class CHTMLStatic;
class CProjectSymbols;
class QLineEdit;
class QPushButton;

class CUMLEditorSpravcePromDlg : public COpeningDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 248;
    static constexpr int kPathEdit = 296;
    static constexpr int kBrowseButton = 248;
    static constexpr int kShowVariablesButton = 297;
    static constexpr int kWarningControl = 303;
    static constexpr int kFileFilterText = 22149;
    static constexpr int kMissingFileText = 22150;

    // symbols: the page's symbol object, loaded or cleared by the dialog.
    explicit CUMLEditorSpravcePromDlg(CProjectSymbols* symbols, QWidget* parent = nullptr);
    ~CUMLEditorSpravcePromDlg() override;

    // The project path: set before the dialog is shown, read after OK.
    std::string m_path;

    // Takes the edit's text into the path; false (and the bold warning) when
    // a non-empty path names no existing file. An empty path leaves the
    // warning as it is. Only shown; it never blocks OK.
    bool CheckPath();

    void OnBrowse();
    // Loads the project and opens the channel picker over its variables; an
    // empty path or a project that does not load clears the symbols.
    void OnShowVariables();
    // Loads the project (or clears the symbols), then closes with OK.
    void accept() override;
    // Puts back the symbols the page had when the dialog opened, then closes.
    void reject() override;

    // The symbol object the dialog loads or clears.
    CProjectSymbols* Symbols() const { return m_symbols; }
    QLineEdit* PathEdit() const { return m_edit; }
    CHTMLStatic* Warning() const { return m_warning; }
    QPushButton* BrowseButton() const { return m_browse; }
    QPushButton* ShowVariablesButton() const { return m_showVariables; }

private:
    void OnInitDialog() override;
    // Loads the path into the symbol object; clears it when the path is empty
    // or nothing loads. True when a project is loaded.
    bool LoadOrClear();

    CProjectSymbols* m_symbols;
    CHTMLStatic* m_warning;
    QLineEdit* m_edit;
    QPushButton* m_browse;
    QPushButton* m_showVariables;
    // The project the symbols held when the dialog opened ("" for none), and
    // whether the dialog has changed them since.
    std::string m_projectAtOpening;
    bool m_symbolsChanged = false;
};

// A file-type filter written as "Text|patterns|Text|patterns||" (patterns
// separated by ";") in the form Qt's file dialogs take: "Text (patterns);;...",
// with "*.*" meaning every file.
std::string qt_file_filter(const std::string& filter);
