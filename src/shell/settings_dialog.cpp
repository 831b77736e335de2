/*
 * Builds a form with a folder edit and browse button plus a language combo box. The controls are
 * filled from a CAppProp when OnInitDialog runs, and both values are written back only in accept.
 * The constructor creates and lays out the controls but reads no setting. The settings object is
 * held by reference, so it must outlive the dialog. The browse button goes through the replaceable
 * m_chooser, whose default opens a CSelectFolderDialog. Each combo item carries its language code
 * as item data, and that code is what accept stores.
 */
#include "shell/settings_dialog.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/app_prop.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/select_folder_dialog.h"
#include "foundation/widgets/xp_style_button.h"
#include "shell/dialog_buttons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const std::string kSection = dialog_section(CMainFramePropDlg::kDialogId);

QString caption(const std::string& key)
{
    return dialog_text(kSection, key);
}

// Default FolderChooser: a modal folder dialog opened at start. Any result other than Accepted
// gives nullopt, so the caller can tell a cancel from a chosen folder.
std::optional<std::string> choose_with_folder_picker(const std::string& start, QWidget* parent)
{
    CSelectFolderDialog picker(false, start, {}, parent);
    if (picker.DoModal() != QDialog::Accepted)
        return std::nullopt;
    return picker.GetFolderPath();
}

} // namespace

// Delegates to the main constructor with the global g_appProp, so OK edits the application's own
// settings.
CMainFramePropDlg::CMainFramePropDlg(QWidget* parent) : CMainFramePropDlg(g_appProp, parent) {}

CMainFramePropDlg::CMainFramePropDlg(CAppProp& settings, QWidget* parent)
    : COpeningDialog(parent), m_settings(settings), m_chooser(choose_with_folder_picker)
{
    setWindowTitle(caption("title"));

    m_folderEdit = new QLineEdit(this);
    m_folderEdit->setObjectName(QString::number(kFolderEdit));
    // The width is given in average characters, so it follows the dialog font: room for about 48
    // characters.
    m_folderEdit->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    m_browse = new CXPStyleButtonST(this);
    m_browse->setObjectName(QString::number(kBrowseButton));
    connect(m_browse, &QToolButton::clicked, this, &CMainFramePropDlg::OnBrowseFolder);

    m_languages = new QComboBox(this);
    m_languages->setObjectName(QString::number(kLanguageList));
    // Each caption is looked up under "language " plus the code, so a code c gives the key
    // "language c". The raw code goes into the item data for findData and accept.
    for (int i = 0; i < CAppProp::GetLanguageCount(); ++i) {
        const char* code = CAppProp::GetLanguageName(i);
        m_languages->addItem(caption(std::string("language ") + code), QString::fromLatin1(code));
    }

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folderEdit, 1);
    folderRow->addWidget(m_browse);

    auto* form = new QFormLayout;
    // The row labels use the controls' numeric ids as text keys: kFolderEdit 285 gives the key
    // "285".
    form->addRow(caption(std::to_string(kFolderEdit)), folderRow);
    form->addRow(caption(std::to_string(kLanguageList)), m_languages);

    auto* note = new QLabel(caption("language note"), this);
    note->setWordWrap(true);

    QDialogButtonBox* buttons = make_ok_cancel_box(this, kSection, true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

CMainFramePropDlg::~CMainFramePropDlg() = default;

void CMainFramePropDlg::OnInitDialog()
{
    m_folderEdit->setText(QString::fromStdString(m_settings.m_pathDirectoryPic));
    m_browse->SetupToolButton(kBrowseIcon, lang_text(kBrowseTooltip));
    // An unknown code selects nothing; OK then keeps the language as it is.
    m_languages->setCurrentIndex(m_languages->findData(QString::fromStdString(m_settings.m_uiLanguage)));
}

void CMainFramePropDlg::SetFolderChooser(FolderChooser chooser)
{
    m_chooser = std::move(chooser);
}

void CMainFramePropDlg::OnBrowseFolder()
{
    // The edit's current text is the picker's start folder. Only a chosen folder replaces it, so a
    // cancel keeps whatever the user typed.
    const std::optional<std::string> folder = m_chooser(m_folderEdit->text().toStdString(), this);
    if (folder)
        m_folderEdit->setText(QString::fromStdString(*folder));
}

void CMainFramePropDlg::accept()
{
    // The folder text is stored as typed, without any check, even when empty.
    m_settings.m_pathDirectoryPic = m_folderEdit->text().toStdString();
    // Guards against index -1, so an invalid currentData is never stored as a language code.
    if (m_languages->currentIndex() >= 0)
        m_settings.m_uiLanguage = m_languages->currentData().toString().toStdString();
    QDialog::accept();
}
