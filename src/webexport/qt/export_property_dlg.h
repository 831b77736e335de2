#pragma once
// The export settings dialog: how a page is exported (export folder and start
// page, HTML page or the older applet form, refresh period), how the web page
// connects to the PLC (connection on, over IP, address, port, numeric
// password), the HTML page's options and the applet window's options. Modal;
// the caller puts the page's settings into m_values, runs it, and on OK takes
// them back (CUMLEditor::EditExportSettings does both).
//
// The export folder is shown relative to the page file where it can be. OK
// refuses, each with its message and the focus on the field: a refresh period
// outside 1..360, a password outside 0..999999, a "dto" outside 0..30, an
// export folder that is not a clean path (22046), a start page that is not a
// bare ".htm" file name (22047).

#include "page/widgets/uml_editor.h"

#include <QDialog>

class CIpAddressEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CExportPropertyDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 229;
    // Control ids; each control's object name is its id.
    enum ControlId : int {
        IdExportFolder = 256,
        IdBrowse = 257,
        IdStartPage = 258,
        IdRefresh = 246,
        IdPassword = 268,
        IdPasswordOn = 270,
        IdPageFile = 272,
        IdAskBeforeOverwrite = 274,
        IdShowDialogFirst = 275,
        IdExportKind = 322,
        IdConnectionOn = 336,
        IdIpConnection = 337,
        IdAppTitle = 338,
        IdShowIp = 340,
        IdHtmlXyc = 323,
        IdHtmlDto = 351,
        IdRemoveAds = 352,
        IdExtraFiles = 341,
        IdShortAddresses = 361,
        IdIpAddress = 260,
        IdPort = 261,
        IdErrorMode = 321,
        IdWindowMode0 = 333, // bits 0 to 3 of the window mode
        IdWindowMode1 = 335, // bits 4 to 7
        IdWindowMode2 = 334, // bits 8 to 11
        IdWindowMode3 = 339, // bits 12 to 15
        IdLogFile = 345,
        IdPasswordNote = 303,
    };
    // Ranges OK checks.
    static constexpr int kMinRefresh = 1;
    static constexpr int kMaxRefresh = 360;
    static constexpr int kMaxPassword = 999999;
    static constexpr int kMaxDto = 30;
    // Messages.
    static constexpr int kBadFolderText = 22046;
    static constexpr int kBadStartPageText = 22047;
    static constexpr int kPasswordTipText = 22216;
    // Values of the log-file choices, in their order.
    static constexpr int kLogFileValues[4] = {0, 1, 3, 7};

    explicit CExportPropertyDlg(QWidget* parent = nullptr);
    ~CExportPropertyDlg() override;

    // The settings edited; set by the caller before the dialog runs and read
    // after OK. Constructed with the dialog's own defaults (the profile's
    // default web password, show-IP mode 1, everything else zero or empty).
    ExportSettingsValues m_values;

    // Fills the controls from m_values and sets the enabling; runs once, when
    // the dialog is first shown.
    void OnInitDialog();
    // Fills the controls (false) or reads them back with the checks above
    // (true): false when a check refused a field (its message shown, the
    // focus on it; the members read before it are stored).
    bool DoDataExchange(bool save);
    // OK: the exchange first; a refused field keeps the dialog open.
    void accept() override;

    // Enabling of the connection fields by the connection, IP and password
    // checks, and of the applet window fields by the window-mode choice.
    void UpdateConnectionEnabling();
    void UpdateWindowModeEnabling();
    // The folder picker on the folder field's text; its choice replaces the text.
    void OnBrowse();

    // The control of that id (null for none).
    QWidget* Control(int id) const;
    template <class T>
    T* ControlAs(int id) const
    {
        return qobject_cast<T*>(Control(id));
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_folderEdit;
    QPushButton* m_browse;
    QLineEdit* m_startPageEdit;
    QLineEdit* m_refreshEdit;
    QLineEdit* m_passwordEdit;
    QCheckBox* m_passwordCheck;
    QLineEdit* m_pageFileEdit;
    QCheckBox* m_askCheck;
    QCheckBox* m_showDialogCheck;
    QComboBox* m_kindCombo;
    QCheckBox* m_connectionCheck;
    QCheckBox* m_ipCheck;
    QLineEdit* m_titleEdit;
    QCheckBox* m_showIpCheck;
    QComboBox* m_xycCombo;
    QLineEdit* m_dtoEdit;
    QCheckBox* m_removeAdsCheck;
    QLineEdit* m_extraFilesEdit;
    QCheckBox* m_shortAddressCheck;
    CIpAddressEdit* m_ipEdit;
    QLineEdit* m_portEdit;
    QComboBox* m_errorModeCombo;
    QComboBox* m_windowCombos[4];
    QComboBox* m_logCombo;
    QLabel* m_passwordNote;
    bool m_initialised = false;
};

// Runs the dialog over the values; true (values replaced) when it ended with OK.
bool run_export_settings_dialog(ExportSettingsValues& values, QWidget* parent);
