/*
 * Builds a folder picker on Qt's widget file dialog: the constructor configures it, Rearrange puts
 * the path edit into the name field's grid cell, directoryEntered keeps that edit on the browsed
 * folder, and accept turns the edit's text into an absolute folder path, asking before it creates
 * one. GetFolderPath holds the result only after the dialog ended with OK.
 */
#include "foundation/widgets/select_folder_dialog.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/file_dialog_keys.h"
#include "foundation/widgets/file_dialog_texts.h"
#include "foundation/widgets/file_listing_locale.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <filesystem>
#include <system_error>

namespace {

// The browsed folder as an absolute path, used when the edit is empty and as the base of a
// relative one.
std::string shown_folder(const QFileDialog& dialog)
{
    return dialog.directory().absolutePath().toStdString();
}

} // namespace

CSelectFolderDialog::CSelectFolderDialog(bool show_files, const std::string& initial_folder,
                                         const std::string& filter, QWidget* parent)
    : QFileDialog(parent)
    , m_showFiles(show_files)
    , m_filter(filter)
    , m_pathEdit(new QLineEdit(this))
{
    m_pathEdit->setObjectName(QStringLiteral("folderPathEdit"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    list_in_default_locale(*this);
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly, !show_files);
    if (show_files && !filter.empty())
        setNameFilter(QString::fromStdString(filter));
    if (!initial_folder.empty())
        setDirectory(QString::fromStdString(initial_folder));
    m_pathEdit->setText(QString::fromStdString(initial_folder));
    set_file_dialog_texts(*this);
    SetCaption(lang_text(22127));
    setLabelText(QFileDialog::Accept, lang_qtext(22128));
    Rearrange();
    // Each folder entered overwrites whatever was typed into the edit.
    connect(this, &QFileDialog::directoryEntered, this, &CSelectFolderDialog::OnFolderChange);
    qv::take_file_dialog_keys(*this);
}

CSelectFolderDialog::~CSelectFolderDialog() = default;

void CSelectFolderDialog::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

void CSelectFolderDialog::Rearrange()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* name_edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* name_label = findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    if (name_label != nullptr)
        name_label->setText(lang_qtext(22129));
    int row = -1, column = -1, row_span = 1, column_span = 1;
    // Takes the hidden name field's exact cell and span, so the path edit stands where that field
    // stood and the label's shortcut now focuses the edit; without that field the edit gets a new
    // full-width row below the grid.
    if (grid != nullptr && name_edit != nullptr && grid->indexOf(name_edit) >= 0) {
        grid->getItemPosition(grid->indexOf(name_edit), &row, &column, &row_span, &column_span);
        name_edit->hide();
        grid->addWidget(m_pathEdit, row, column, row_span, column_span);
        if (name_label != nullptr)
            name_label->setBuddy(m_pathEdit);
    } else if (grid != nullptr) {
        grid->addWidget(m_pathEdit, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (!m_showFiles || m_filter.empty()) {
        for (const char* name : {"fileTypeLabel", "fileTypeCombo"}) {
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
                w->hide();
        }
    }
}

void CSelectFolderDialog::OnFolderChange(const QString& folder)
{
    m_pathEdit->setText(folder);
}

void CSelectFolderDialog::accept()
{
    std::string path = m_pathEdit->text().toStdString();
    if (path.empty())
        path = shown_folder(*this);
    // Checked before normalising, so a typed "a//b" is refused rather than collapsed.
    if (path.find("//") != std::string::npos) {
        qv::message_box(lang_text(22130), qv::MessageButtons::Ok, qv::MessageIcon::Error);
        return;
    }
    // The size test keeps the root "/" whole.
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // A typed relative path names a folder below the one shown.
    if (std::filesystem::path(path).is_relative())
        path = (std::filesystem::path(shown_folder(*this)) / path).lexically_normal().string();
    // Normalising can leave a trailing separator again: shown "/home/u" and typed ".." give
    // "/home/", cut here to "/home".
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();

    std::error_code ec;
    // An error while checking counts as not a folder. Answering No keeps the path and still ends
    // the dialog; after Yes, only the second check decides, not the creation's error code.
    if (!std::filesystem::is_directory(path, ec)) {
        const qv::MessageAnswer answer = qv::message_box(path + "\n\n" + lang_text(22131),
                                                         qv::MessageButtons::YesNo, qv::MessageIcon::Question);
        if (answer == qv::MessageAnswer::Yes) {
            std::filesystem::create_directories(path, ec);
            if (!std::filesystem::is_directory(path, ec)) {
                qv::message_box(lang_text(22132) + ":\n" + path, qv::MessageButtons::Ok,
                                qv::MessageIcon::Error);
                return;
            }
        }
    }
    // Example: "/home/u/sub" becomes "/home/u/sub/", while the root stays "/".
    m_folderPath = path == "/" ? path : path + "/";
    // The file dialog's own acceptance would look for a selected file.
    QDialog::accept();
}
