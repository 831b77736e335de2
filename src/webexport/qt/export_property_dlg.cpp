/*
 * Builds the export settings dialog and moves ExportSettingsValues between its controls and
 * m_values. The caller sets m_values and then execs the dialog. The first showEvent runs
 * OnInitDialog, which makes the folder relative, fills the controls and sets the enabling. OK runs
 * DoDataExchange(true), which reads the controls back in order and stops at the first field a
 * check refuses, keeping the dialog open. Only after OK does run_export_settings_dialog copy
 * m_values back. Each control's object name is its id, which is how Control finds it.
 */
#include "webexport/qt/export_property_dlg.h"

#include "foundation/default_web_password.h"
#include "foundation/lang_strings.h"
#include "foundation/paths.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/checked_ddx.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/select_folder_dialog.h"
#include "foundation/widgets/tab_chain.h"
#include "webexport/ip_address_text.h"
#include "webexport/qt/ip_address_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Key of this dialog's texts, shared by both caption overloads.
const std::string kSection = "dialog " + std::to_string(CExportPropertyDlg::kDialogId);

QString caption(int id)
{
    return dialog_text(kSection, std::to_string(id));
}

QString caption(const char* key)
{
    return dialog_text(kSection, key);
}

// Language texts of the choices.
constexpr int kRecommendedText = 22048;
// One text per choice, in combo order; the chosen index is stored as htmlPageOptions.xyc.
constexpr int kXycTexts[] = {22049, 22050, 22051, 22052, 22053};
constexpr int kErrorModeTexts[] = {22054, 22055, 22056};
constexpr int kNoText = 22057;
constexpr int kYesText = 22058;
constexpr int kAutomaticText = 22059;
constexpr int kSeparateWindowText = 22060;
constexpr int kInsidePageText = 22061;
constexpr int kLogFileTexts[] = {22062, 22063, 22064, 22065};

// The object name carries the id, so Control(id) can look the widget up with findChild.
template <class T>
T* named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

QLineEdit* number_edit(QWidget* parent, int id, int digits)
{
    auto* edit = named(new QLineEdit(parent), id);
    // Room for one digit more than allowed, plus 16. With digits 3, the field is the width of
    // "0000" plus 16.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 16);
    return edit;
}

QComboBox* combo(QWidget* parent, int id, std::initializer_list<QString> items)
{
    auto* box = named(new QComboBox(parent), id);
    for (const QString& item : items)
        box->addItem(item);
    return box;
}

// Selects the index, or nothing when the combo has no such item.
void select_index(QComboBox* box, int index)
{
    // An index out of range, such as 5 on a two-item combo, clears the selection to -1 instead of
    // selecting something.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// The selected index; `keep` when nothing is selected.
int selected_index(const QComboBox* box, int keep)
{
    // With no selection, the stored value is kept unchanged.
    return box->currentIndex() >= 0 ? box->currentIndex() : keep;
}

} // namespace

// Defaults that hold when the caller leaves m_values as constructed.
CExportPropertyDlg::CExportPropertyDlg(QWidget* parent) : QDialog(parent)
{
    m_values.password = default_web_password();
    m_values.showIpMode = 1;

    setWindowTitle(caption("title"));

    // Export: where and what.
    auto* exportBox = new QGroupBox(caption("group_export"), this);
    auto* exportForm = new QFormLayout(exportBox);
    m_pageFileEdit = named(new QLineEdit(exportBox), IdPageFile);
    m_pageFileEdit->setReadOnly(true);
    m_folderEdit = named(new QLineEdit(exportBox), IdExportFolder);
    // Wide enough for about 20 characters.
    m_folderEdit->setMinimumWidth(m_folderEdit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 20);
    m_browse = named(new QPushButton(caption(IdBrowse), exportBox), IdBrowse);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folderEdit, 1);
    folderRow->addWidget(m_browse);
    m_startPageEdit = named(new QLineEdit(exportBox), IdStartPage);
    // The item index is the htmlMode value: 0 for the first item, 1 for the second.
    m_kindCombo = combo(exportBox, IdExportKind,
                        {QStringLiteral("JAVA/Hobrel"),
                         QStringLiteral("HTML/JavaScript, ") + lang_qtext(kRecommendedText)});
    m_refreshEdit = number_edit(exportBox, IdRefresh, 3);
    m_askCheck = named(new QCheckBox(caption(IdAskBeforeOverwrite), exportBox), IdAskBeforeOverwrite);
    m_showDialogCheck = named(new QCheckBox(caption(IdShowDialogFirst), exportBox), IdShowDialogFirst);
    exportForm->addRow(caption(IdPageFile), m_pageFileEdit);
    exportForm->addRow(caption(IdExportFolder), folderRow);
    exportForm->addRow(caption(IdStartPage), m_startPageEdit);
    exportForm->addRow(caption(IdExportKind), m_kindCombo);
    exportForm->addRow(caption(IdRefresh), m_refreshEdit);
    exportForm->addRow(m_askCheck);
    exportForm->addRow(m_showDialogCheck);

    // Connection of the web page to the PLC.
    auto* connectionBox = new QGroupBox(caption("group_connection"), this);
    auto* connectionForm = new QFormLayout(connectionBox);
    m_connectionCheck = named(new QCheckBox(caption(IdConnectionOn), connectionBox), IdConnectionOn);
    m_ipCheck = named(new QCheckBox(caption(IdIpConnection), connectionBox), IdIpConnection);
    m_ipEdit = named(new CIpAddressEdit(connectionBox), IdIpAddress);
    m_portEdit = number_edit(connectionBox, IdPort, 5);
    m_passwordCheck = named(new QCheckBox(caption(IdPasswordOn), connectionBox), IdPasswordOn);
    m_passwordEdit = number_edit(connectionBox, IdPassword, 6);
    // The password is not shown to whoever looks at the screen.
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordNote = named(new QLabel(caption(IdPasswordNote), connectionBox), IdPasswordNote);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(m_passwordCheck);
    passwordRow->addWidget(m_passwordEdit);
    passwordRow->addWidget(m_passwordNote);
    passwordRow->addStretch(1);
    m_showIpCheck = named(new QCheckBox(caption(IdShowIp), connectionBox), IdShowIp);
    m_shortAddressCheck = named(new QCheckBox(caption(IdShortAddresses), connectionBox), IdShortAddresses);
    connectionForm->addRow(m_connectionCheck);
    connectionForm->addRow(m_ipCheck);
    connectionForm->addRow(caption(IdIpAddress), m_ipEdit);
    connectionForm->addRow(caption(IdPort), m_portEdit);
    connectionForm->addRow(passwordRow);
    connectionForm->addRow(m_showIpCheck);
    connectionForm->addRow(m_shortAddressCheck);

    // The HTML page. Its labels are long: each stands above its field, so
    // that the two columns of boxes fit a screen 800 wide.
    auto* htmlBox = new QGroupBox(caption("group_html"), this);
    auto* htmlForm = new QFormLayout(htmlBox);
    // Every label wraps above its field.
    htmlForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
    m_xycCombo = named(new QComboBox(htmlBox), IdHtmlXyc);
    for (int text : kXycTexts)
        m_xycCombo->addItem(lang_qtext(text));
    m_dtoEdit = number_edit(htmlBox, IdHtmlDto, 2);
    m_removeAdsCheck = named(new QCheckBox(caption(IdRemoveAds), htmlBox), IdRemoveAds);
    m_extraFilesEdit = named(new QLineEdit(htmlBox), IdExtraFiles);
    htmlForm->addRow(caption(IdHtmlXyc), m_xycCombo);
    htmlForm->addRow(caption(IdHtmlDto), m_dtoEdit);
    htmlForm->addRow(caption(IdExtraFiles), m_extraFilesEdit);
    htmlForm->addRow(m_removeAdsCheck);

    // The applet's window.
    auto* appletBox = new QGroupBox(caption("group_applet"), this);
    auto* appletForm = new QFormLayout(appletBox);
    // Made first so the choice that enables the other applet fields heads the form.
    m_windowCombos[3] = combo(appletBox, IdWindowMode3, {lang_qtext(kSeparateWindowText), lang_qtext(kInsidePageText)});
    m_titleEdit = named(new QLineEdit(appletBox), IdAppTitle);
    m_windowCombos[0] = combo(appletBox, IdWindowMode0, {lang_qtext(kNoText), lang_qtext(kYesText)});
    m_windowCombos[1] = combo(appletBox, IdWindowMode1, {lang_qtext(kNoText), lang_qtext(kYesText)});
    m_windowCombos[2] =
        combo(appletBox, IdWindowMode2, {lang_qtext(kNoText), lang_qtext(kAutomaticText), lang_qtext(kYesText)});
    m_errorModeCombo = combo(appletBox, IdErrorMode,
                             {QStringLiteral("A: ") + lang_qtext(kErrorModeTexts[0]),
                              QStringLiteral("B: ") + lang_qtext(kErrorModeTexts[1]),
                              QStringLiteral("C: ") + lang_qtext(kErrorModeTexts[2])});
    m_logCombo = named(new QComboBox(appletBox), IdLogFile);
    for (std::size_t i = 0; i < std::size(kLogFileTexts); ++i)
        m_logCombo->addItem(lang_qtext(kLogFileTexts[i]), kLogFileValues[i]);
    appletForm->addRow(caption(IdWindowMode3), m_windowCombos[3]);
    appletForm->addRow(caption(IdAppTitle), m_titleEdit);
    appletForm->addRow(caption(IdWindowMode0), m_windowCombos[0]);
    appletForm->addRow(caption(IdWindowMode1), m_windowCombos[1]);
    appletForm->addRow(caption(IdWindowMode2), m_windowCombos[2]);
    appletForm->addRow(caption(IdErrorMode), m_errorModeCombo);
    appletForm->addRow(caption(IdLogFile), m_logCombo);

    const QString passwordTip = lang_qtext(kPasswordTipText);
    m_passwordEdit->setToolTip(passwordTip);
    m_passwordCheck->setToolTip(passwordTip);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(caption(1));
    buttons->button(QDialogButtonBox::Cancel)->setText(caption(2));
    connect(buttons, &QDialogButtonBox::accepted, this, &CExportPropertyDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CExportPropertyDlg::reject);
    qv::take_enter_as_ok(this, buttons->button(QDialogButtonBox::Ok));
    connect(m_browse, &QPushButton::clicked, this, &CExportPropertyDlg::OnBrowse);
    // clicked fires only on user clicks, not on setChecked, so OnInitDialog calls
    // UpdateConnectionEnabling itself after filling.
    for (QCheckBox* check : {m_passwordCheck, m_connectionCheck, m_ipCheck})
        connect(check, &QCheckBox::clicked, this, &CExportPropertyDlg::UpdateConnectionEnabling);
    connect(m_windowCombos[3], &QComboBox::currentIndexChanged, this, &CExportPropertyDlg::UpdateWindowModeEnabling);

    // Export and connection form the left column, HTML and applet the right. The buttons span both
    // columns, and row 3 takes the spare height.
    auto* layout = new QGridLayout(this);
    layout->addWidget(exportBox, 0, 0);
    layout->addWidget(connectionBox, 1, 0);
    layout->addWidget(htmlBox, 0, 1);
    layout->addWidget(appletBox, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    qv::order_tab_chain(this);
}

CExportPropertyDlg::~CExportPropertyDlg() = default;

QWidget* CExportPropertyDlg::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

void CExportPropertyDlg::showEvent(QShowEvent* event)
{
    // Initialised on the first show only, so a hide and show does not overwrite edited fields. By
    // then the caller has set m_values.
    if (!m_initialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CExportPropertyDlg::OnInitDialog()
{
    m_initialised = true;
    // A folder that cannot be made relative stays as it is.
    MakeFolderRelative(m_values.pageFilePath, m_values.exportFolder);
    DoDataExchange(false);
    UpdateConnectionEnabling();
    UpdateWindowModeEnabling();
    // The export folder gets the first focus.
    m_folderEdit->setFocus();
}

bool CExportPropertyDlg::DoDataExchange(bool save)
{
    ExportSettingsValues& v = m_values;
    if (!save) {
        m_folderEdit->setText(QString::fromStdString(v.exportFolder));
        m_startPageEdit->setText(QString::fromStdString(v.startPage));
        m_refreshEdit->setText(QString::number(v.refresh));
        m_passwordEdit->setText(QString::number(v.password));
        m_passwordCheck->setChecked(v.passwordOn);
        m_pageFileEdit->setText(QString::fromStdString(v.pageFilePath));
        m_askCheck->setChecked(v.askQuestions);
        m_showDialogCheck->setChecked(v.showDialogFirst);
        select_index(m_kindCombo, v.htmlMode);
        // Mode 1: connection on; mode 2: on and over IP; any other: both off.
        m_connectionCheck->setChecked(v.connectionMode == 1 || v.connectionMode == 2);
        m_ipCheck->setChecked(v.connectionMode == 2);
        m_titleEdit->setText(QString::fromStdString(v.appTitle));
        m_showIpCheck->setChecked(v.showIpMode != 0);
        m_dtoEdit->setText(QString::number(v.htmlPageOptions.dto));
        m_removeAdsCheck->setChecked(v.htmlPageOptions.removeAds != 0);
        m_extraFilesEdit->setText(QString::fromStdString(v.htmlPageOptions.extraFiles));
        select_index(m_xycCombo, v.htmlPageOptions.xyc);
        m_shortAddressCheck->setChecked(v.shortAddress != 0);
        m_ipEdit->SetAddress(qv::split_ip_address(v.ipAddress));
        m_portEdit->setText(QString::fromStdString(v.ipPort));
        select_index(m_errorModeCombo, v.errorMode);
        for (int i = 0; i < 4; ++i)
            select_index(m_windowCombos[i], (v.appWindowMode >> (4 * i)) & 15);
        // A logFile that is none of the item values gives -1, so nothing is selected.
        m_logCombo->setCurrentIndex(m_logCombo->findData(v.logFile));
        return true;
    }

    qv::CDataExchange dx(true);
    v.exportFolder = m_folderEdit->text().toStdString();
    v.startPage = m_startPageEdit->text().toStdString();
    // The value must lie in the range. On failure the return is immediate, and fields stored
    // earlier in m_values stay changed.
    const auto refresh = qv::ParseCheckedInteger(dx, m_refreshEdit, kMinRefresh, kMaxRefresh);
    if (dx.HasFailed())
        return false;
    v.refresh = static_cast<int>(refresh);
    const auto password = qv::ParseCheckedInteger(dx, m_passwordEdit, 0, kMaxPassword);
    if (dx.HasFailed())
        return false;
    v.password = static_cast<int>(password);
    v.passwordOn = m_passwordCheck->isChecked();
    v.askQuestions = m_askCheck->isChecked();
    v.showDialogFirst = m_showDialogCheck->isChecked();
    // Keeps the old mode when no item is selected.
    v.htmlMode = selected_index(m_kindCombo, v.htmlMode);
    v.appTitle = m_titleEdit->text().toStdString();
    v.showIpMode = m_showIpCheck->isChecked() ? 1 : 0;
    const auto dto = qv::ParseCheckedInteger(dx, m_dtoEdit, 0, kMaxDto);
    if (dx.HasFailed())
        return false;
    v.htmlPageOptions.dto = static_cast<unsigned>(dto);
    v.htmlPageOptions.removeAds = m_removeAdsCheck->isChecked() ? 1 : 0;
    v.htmlPageOptions.extraFiles = m_extraFilesEdit->text().toStdString();
    v.htmlPageOptions.xyc = selected_index(m_xycCombo, v.htmlPageOptions.xyc);
    v.shortAddress = m_shortAddressCheck->isChecked() ? 1 : 0;

    // The inverse of the load mapping: off is 0, on is 1, on with IP is 2. A loaded mode outside 0
    // to 2 is saved as one of these.
    v.connectionMode = !m_connectionCheck->isChecked() ? 0 : (m_ipCheck->isChecked() ? 2 : 1);
    v.ipAddress = qv::format_ip_address(m_ipEdit->GetAddress());
    const std::string port = m_portEdit->text().toStdString();
    // The one port field supplies all three port settings.
    v.ipPort = port;
    v.localPcPort = port;
    v.mode1Port = port;

    std::string absolute;
    // The folder must resolve against the page file's path. Otherwise the message is shown and the
    // focus goes to the folder field.
    if (!MakeFileAbsolute(absolute, v.pageFilePath, v.exportFolder)) {
        qv::message_box(lang_text(kBadFolderText), qv::MessageButtons::Ok, qv::MessageIcon::Error);
        dx.Fail(m_folderEdit);
        return false;
    }
    if (!IsHtmFileName(v.startPage)) {
        qv::message_box(lang_text(kBadStartPageText), qv::MessageButtons::Ok, qv::MessageIcon::Error);
        dx.Fail(m_startPageEdit);
        return false;
    }
    v.errorMode = selected_index(m_errorModeCombo, v.errorMode);
    int windowMode = 0;
    for (int i = 0; i < 4; ++i)
        windowMode |= (selected_index(m_windowCombos[i], (v.appWindowMode >> (4 * i)) & 15) & 15) << (4 * i);
    v.appWindowMode = windowMode;
    // Without a selection the old logFile stays.
    if (m_logCombo->currentIndex() >= 0)
        v.logFile = m_logCombo->currentData().toInt();
    return true;
}

void CExportPropertyDlg::accept()
{
    // The dialog closes only when every field passed. A refused field keeps it open with the focus
    // on that field.
    if (DoDataExchange(true))
        QDialog::accept();
}

void CExportPropertyDlg::UpdateConnectionEnabling()
{
    // The port, IP and password checks depend on the connection check. The address also needs the
    // IP check, and the password field and its note also need the password check.
    const bool connection = m_connectionCheck->isChecked();
    m_portEdit->setEnabled(connection);
    m_ipCheck->setEnabled(connection);
    m_passwordCheck->setEnabled(connection);
    m_ipEdit->setEnabled(connection && m_ipCheck->isChecked());
    const bool password = connection && m_passwordCheck->isChecked();
    m_passwordEdit->setEnabled(password);
    m_passwordNote->setVisible(password);
}

void CExportPropertyDlg::UpdateWindowModeEnabling()
{
    // Index 0 is the first choice, the separate window. Only then are the title and the other
    // three window-mode combos enabled.
    const bool ownWindow = m_windowCombos[3]->currentIndex() == 0;
    m_titleEdit->setEnabled(ownWindow);
    for (int i = 0; i < 3; ++i)
        m_windowCombos[i]->setEnabled(ownWindow);
}

void CExportPropertyDlg::OnBrowse()
{
    // The picker starts at the folder text as typed, relative or not.
    CSelectFolderDialog picker(false, m_folderEdit->text().toStdString(), {}, this);
    if (picker.DoModal() != QDialog::Accepted)
        return;
    // Only the folder changes: what was typed into the other fields stays.
    m_folderEdit->setText(QString::fromStdString(picker.GetFolderPath()));
}

bool run_export_settings_dialog(ExportSettingsValues& values, QWidget* parent)
{
    // m_values is set before exec so that the first showEvent fills the controls from it.
    CExportPropertyDlg dialog(parent);
    dialog.m_values = values;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Copied back only on OK; Cancel leaves the caller's values untouched.
    values = dialog.m_values;
    return true;
}
