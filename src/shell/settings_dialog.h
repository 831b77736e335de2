#pragma once
// The settings dialog: the folder of the pages' pictures and the user-interface
// language, as the settings hold them when the dialog opens. OK writes both into the application's settings object, which
// keeps them in the profile at exit; a new language takes effect at the next
// start.

#include "foundation/widgets/opening_dialog.h"

#include <functional>
#include <optional>
#include <string>

class CAppProp;
class CXPStyleButtonST;
class QComboBox;
class QLineEdit;

class CMainFramePropDlg : public COpeningDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 241;
    static constexpr int kFolderEdit = 285;
    static constexpr int kBrowseButton = 286;
    static constexpr int kLanguageList = 1001;
    static constexpr int kBrowseIcon = 243;
    static constexpr int kBrowseTooltip = 22077;

    // Asks for a folder, starting at the given one; nothing when cancelled.
    using FolderChooser = std::function<std::optional<std::string>(const std::string& start, QWidget* parent)>;

    // Edits the given settings (the application's by default).
    explicit CMainFramePropDlg(CAppProp& settings, QWidget* parent = nullptr);
    explicit CMainFramePropDlg(QWidget* parent = nullptr);
    ~CMainFramePropDlg() override;

    // The folder picker the browse button opens (the default is the shared one).
    void SetFolderChooser(FolderChooser chooser);

    // The browse button: the chosen folder replaces the text.
    void OnBrowseFolder();
    // Stores the text as the picture folder and the chosen language, then closes.
    void accept() override;

    QLineEdit* FolderEdit() const { return m_folderEdit; }
    CXPStyleButtonST* BrowseButton() const { return m_browse; }
    QComboBox* LanguageList() const { return m_languages; }

private:
    // Fills the controls from the settings.
    void OnInitDialog() override;

    CAppProp& m_settings;
    CXPStyleButtonST* m_browse;
    QLineEdit* m_folderEdit;
    QComboBox* m_languages;
    FolderChooser m_chooser;
};
