/*
 * Extends Qt's widget file dialog with a side panel, built once in the constructor, that holds a
 * preview, a value row and four tool buttons standing in for the hidden OK and Cancel. Each change
 * of the current entry reaches the preview through OnFileNameChange. The view button flips
 * m_viewCommand, and ApplyView then switches the listing between plain icons and thumbnails,
 * keeping the dialog's own icon provider so it can be restored. OnInitDialog, run by DoModal,
 * loads m_value into the field; accept writes the field back to m_value and holds back pictures
 * that fail to load before letting the file dialog finish.
 */
#include "foundation/widgets/picture_file_dialog.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/app_prop.h"
#include "foundation/qt/load_image.h"
#include "foundation/qt/picture_check.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/file_dialog_texts.h"
#include "foundation/widgets/file_listing_locale.h"
#include "foundation/widgets/image_preview.h"
#include "foundation/widgets/tab_chain.h"
#include "foundation/widgets/thumbnail_icon_provider.h"
#include "foundation/widgets/value_field.h"
#include "foundation/widgets/xp_style_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Edge in pixels of a thumbnail icon; ApplyView builds the grid cell from it.
constexpr int kThumbnailSize = 64;
// The size the dialog opens at, in average characters and lines of its font:
// room for a folder path of some length in "Look in" and for the name, size,
// type and date columns of the detailed listing beside the preview; cut on a
// screen too small for it (screen_fit.h).
constexpr int kDefaultWidthChars = 160;
constexpr int kDefaultHeightLines = 30;

// Tooltips take the language text with a full stop added; the buttons' accessible names take the
// bare text.
std::string tooltip(int id)
{
    return lang_text(id) + ".";
}

} // namespace

CSpecialFileDialog::CSpecialFileDialog(bool open, const std::string& default_extension,
                                       const std::string& file_name, const std::string& filter, QWidget* parent)
    : QFileDialog(parent)
{
    // Qt's widget form is needed: BuildPanel and the tab order look up its child widgets by object
    // name (fileNameEdit, listView, buttonBox, fileTypeCombo).
    setOption(QFileDialog::DontUseNativeDialog, true);
    list_in_default_locale(*this);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // An empty extension or filter leaves Qt's defaults in place.
    if (!default_extension.empty())
        setDefaultSuffix(QString::fromStdString(default_extension));
    if (!filter.empty())
        setNameFilter(QString::fromStdString(filter));
    set_file_dialog_texts(*this);
    setWindowTitle(lang_qtext(22103));
    // Taken before any thumbnail provider is set, so ApplyView and the destructor can put the
    // dialog's own icons back.
    m_usualIcons = iconProvider();
    BuildPanel();
    // Connected only after BuildPanel has created m_preview, which the slot dereferences.
    connect(this, &QFileDialog::currentChanged, this, &CSpecialFileDialog::OnFileNameChange);
    if (!file_name.empty())
        selectFile(QString::fromStdString(file_name));
    const QFontMetrics metrics(font());
    // The dialog opens at least 160 average characters by 30 lines of its font, or larger if the
    // size hint asks: with a 7-pixel average width and 16-pixel line spacing that is 1120 by 480.
    resize(sizeHint().expandedTo(
        QSize(metrics.averageCharWidth() * kDefaultWidthChars, metrics.lineSpacing() * kDefaultHeightLines)));
    // The general order is set first; the loop below then changes only the links between the foot
    // controls.
    qv::order_tab_chain(this);
    // The panel stands right of all rows, but its controls sit at the foot:
    // the value row beside the file name, the icon buttons beside the file
    // types. Tab takes them in that order.
    QWidget* previous = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // A control not found is skipped: previous stays on the last one found, so the chain links
    // over the gap. With all present, Tab runs file name, value edit, no-value box, type combo,
    // view, folder, open, cancel.
    QWidget* const foot[] = {m_valueField->ValueEdit(), m_valueField->NoValueCheck(),
                             findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), m_viewButton, m_folderButton,
                             m_openButton, m_cancelButton};
    for (QWidget* next : foot) {
        if (previous != nullptr && next != nullptr)
            QWidget::setTabOrder(previous, next);
        if (next != nullptr)
            previous = next;
    }
}

CSpecialFileDialog::~CSpecialFileDialog()
{
    // The listing outlives this object's members; it must not keep the thumbnails.
    if (m_thumbnails != nullptr)
        setIconProvider(m_usualIcons);
}

void CSpecialFileDialog::BuildPanel()
{
    // Panel captions come from the language bundle's section "dialog 230", keyed by control id;
    // the preview caption's key is "236".
    const std::string section = "dialog " + std::to_string(kTemplateId);
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    // Zero margins line the panel up with the dialog's own rows instead of indenting it inside its
    // grid cell.
    column->setContentsMargins(0, 0, 0, 0);

    column->addWidget(new QLabel(dialog_text(section, std::to_string(kPreviewId)), panel));
    m_preview = new CImagePreview(panel);
    // Stretch 1 gives the preview the spare height; the value and button rows keep their natural
    // height.
    column->addWidget(m_preview, 1);

    // The label and field share one widget so SetValueShown hides both at once, and OnInitDialog
    // checks this widget before moving focus.
    m_valueRow = new QWidget(panel);
    auto* value_row = new QHBoxLayout(m_valueRow);
    value_row->setContentsMargins(0, 0, 0, 0);
    auto* value_label = new QLabel(dialog_text(section, std::to_string(kValueEditId)), m_valueRow);
    value_row->addWidget(value_label);
    m_valueField = new CValueField(m_valueRow);
    value_label->setBuddy(m_valueField);
    value_row->addWidget(m_valueField, 1);
    column->addWidget(m_valueRow);

    // Each button is icon-only, so its accessible name carries the bare text a screen reader
    // reads.
    auto make_button = [panel](int icon, int text_id) {
        auto* button = new CXPStyleButtonST(panel);
        button->SetupToolButton(icon, tooltip(text_id));
        button->setAccessibleName(lang_qtext(text_id));
        return button;
    };
    m_viewButton = make_button(239, 22106);
    m_folderButton = make_button(238, 22104);
    m_openButton = make_button(248, 22105);
    m_cancelButton = make_button(249, 22108);
    auto* button_row = new QHBoxLayout;
    button_row->addWidget(m_viewButton);
    button_row->addWidget(m_folderButton);
    // The stretch pushes open and cancel to the right end, leaving view and folder on the left.
    button_row->addStretch(1);
    button_row->addWidget(m_openButton);
    button_row->addWidget(m_cancelButton);
    column->addLayout(button_row);

    connect(m_viewButton, &QAbstractButton::clicked, this, &CSpecialFileDialog::OnToggleView);
    connect(m_folderButton, &QAbstractButton::clicked, this, &CSpecialFileDialog::OnPictureFolder);
    // Open goes through the overridden accept, so the value check and the picture load apply to
    // the button as well as to Enter.
    connect(m_openButton, &QAbstractButton::clicked, this, &CSpecialFileDialog::accept);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &CSpecialFileDialog::reject);
    // Enter presses the focused button, else the open button.
    qv::take_enter_as_ok(this, m_openButton);

    // The panel stands right of the listing, over all rows; the icon buttons
    // replace the dialog's own.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        // columnCount() is one past the last column, so the panel gets a new column spanning every
        // existing row. In a 3-column, 6-row grid it lands in column 3, rows 0 to 5, and the next
        // line gives that column no stretch.
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
        grid->setColumnStretch(grid->columnCount() - 1, 0);
    } else if (layout() != nullptr) {
        // Any other layout just appends the panel; with no layout at all the panel is left
        // unplaced.
        layout()->addWidget(panel);
    }
    if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        buttons->hide();
}

// Maps a panel control id to its button; any other id, including the value edit's and the no-value
// box's, gives null.
CXPStyleButtonST* CSpecialFileDialog::ToolButton(int id) const
{
    switch (id) {
    case kViewId:
        return m_viewButton;
    case kPictureFolderId:
        return m_folderButton;
    case kOpenId:
        return m_openButton;
    case kCancelId:
        return m_cancelButton;
    default:
        return nullptr;
    }
}

// Loading before exec lets a caller set m_value after construction and still see it in the field;
// exec's result is returned unchanged.
int CSpecialFileDialog::DoModal()
{
    OnInitDialog();
    return exec();
}

void CSpecialFileDialog::OnInitDialog()
{
    m_valueField->LoadValue(m_value);
    m_viewCommand = kListViewCommand;
    // Focus moves to the value field only while its row has not been hidden by
    // SetValueShown(false).
    if (!m_valueRow->isHidden())
        m_valueField->setFocus();
}

std::string CSpecialFileDialog::PictureFilter()
{
    // The first entry covers all four kinds at once; each later one narrows the listing to a
    // single kind.
    return lang_qtext(22045).toStdString() +
           " (*.gif *.bmp *.jpg *.png);;GIF (*.gif);;BMP (*.bmp);;JPG (*.jpg);;PNG (*.png)";
}

void CSpecialFileDialog::SetValueShown(bool shown)
{
    m_valueRow->setVisible(shown);
}

std::string CSpecialFileDialog::GetPathName() const
{
    // Only the first selected path is returned, since the dialog runs in a single-file mode; an
    // empty selection gives an empty string.
    const QStringList files = selectedFiles();
    return files.isEmpty() ? std::string() : files.front().toStdString();
}

void CSpecialFileDialog::OnFileNameChange(const QString& path)
{
    const QFileInfo info(path);
    // Only an existing path that is not a folder is previewed; a folder, a typed name that does
    // not exist, or an empty path clears the preview.
    SetPreview(info.exists() && !info.isDir() ? path.toStdString() : std::string());
}

void CSpecialFileDialog::SetPreview(const std::string& path)
{
    // A null QImage clears the preview.
    m_preview->SetImage(path.empty() ? QImage() : load_image_file(path));
}

void CSpecialFileDialog::OnPictureFolder()
{
    const std::string& folder = g_appProp.m_pathDirectoryPic;
    std::error_code ec;
    // The error code keeps the check from throwing. An empty setting, a path that is not a folder,
    // or a failed check shows an information box and leaves the current directory unchanged.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        qv::message_box(lang_text(22107), qv::MessageButtons::Ok, qv::MessageIcon::Information);
        return;
    }
    setDirectory(QString::fromStdString(folder));
}

void CSpecialFileDialog::OnToggleView()
{
    // Without the listing's list view there is nothing to switch, so the command is not flipped
    // either.
    if (findChild<QListView*>(QStringLiteral("listView")) == nullptr)
        return;
    m_viewCommand = m_viewCommand == kListViewCommand ? kThumbnailViewCommand : kListViewCommand;
    ApplyView();
}

void CSpecialFileDialog::ApplyView()
{
    auto* list = findChild<QListView*>(QStringLiteral("listView"));
    if (list == nullptr)
        return;
    // The dialog stays in its list mode; the switch happens on the QListView itself, whose icon
    // mode lays the thumbnails out in a grid.
    setViewMode(QFileDialog::List);
    if (m_viewCommand == kThumbnailViewCommand) {
        // The thumbnail provider is made on first use and kept for later toggles; while it exists,
        // the destructor puts the usual icons back.
        if (m_thumbnails == nullptr)
            m_thumbnails = std::make_unique<CThumbnailIconProvider>();
        setIconProvider(m_thumbnails.get());
        list->setViewMode(QListView::IconMode);
        list->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
        // Each cell adds 40 pixels of width and 36 of height around the icon for the wrapped name:
        // 104 by 100 at the 64-pixel size.
        list->setGridSize(QSize(kThumbnailSize + 40, kThumbnailSize + 36));
        list->setWordWrap(true);
    } else {
        setIconProvider(m_usualIcons);
        list->setViewMode(QListView::ListMode);
        list->setIconSize(QSize(16, 16));
        // An empty size removes the fixed grid, so rows size themselves again.
        list->setGridSize(QSize());
        list->setWordWrap(false);
    }
}

void CSpecialFileDialog::accept()
{
    float value = 0.0f;
    // A value the field cannot save stops here and the dialog stays open; m_value is written only
    // after SaveValue succeeds.
    if (!m_valueField->SaveValue(value))
        return;
    m_value = value;
    // A picture that cannot be loaded is not taken; the dialog stays open.
    // Folders and missing names go on to the file dialog's own handling.
    if (acceptMode() == QFileDialog::AcceptOpen) {
        std::vector<std::string> files;
        for (const QString& file : selectedFiles())
            if (QFileInfo(file).isFile())
                files.push_back(file.toStdString());
        // A false result keeps the dialog open, with m_value already updated from the field.
        if (!pictures_load_or_tell(files))
            return;
    }
    // Save mode skips the load check and goes straight to the file dialog's own accept.
    QFileDialog::accept();
}

