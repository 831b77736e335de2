/*
 * Builds the background dialog's controls in code, with captions from the dialog's text section,
 * and moves the picture path and colour between the fields and the controls. DoModal fills the
 * controls before running. accept checks a newly typed picture and then saves the controls into
 * the fields. OnBrowse remembers the file it chose, so accept does not check that file again.
 */
#include "webexport/qt/back_set_dlg.h"

#include "foundation/qt/picture_check.h"
#include "foundation/widgets/colour_box.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/picture_file_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Captions are looked up in the section named after the dialog id, keyed by control id or
// "caption".
const std::string kSection = "dialog " + std::to_string(CBackSetDlg::kDialogId);
// Ids of the OK and Cancel buttons' captions.
constexpr int kCaptionOk = 1;
constexpr int kCaptionCancel = 2;

QString caption(int id)
{
    return dialog_text(kSection, std::to_string(id));
}

} // namespace

CBackSetDlg::CBackSetDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(dialog_text(kSection, "caption"));

    m_pictureEdit = new QLineEdit(this);
    m_pictureEdit->setObjectName(QString::number(kPictureEditId));
    // Wide enough for about 52 'x' characters in the edit's font.
    m_pictureEdit->setMinimumWidth(m_pictureEdit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 52);
    m_browse = new QPushButton(caption(kBrowseId), this);
    m_clear = new QPushButton(caption(kClearId), this);
    m_colorBox = new CColorBox(this);
    m_colorBox->setObjectName(QString::number(kColorBoxId));

    auto* fields = new QGridLayout;
    auto* pictureLabel = new QLabel(caption(kPictureEditId), this);
    pictureLabel->setBuddy(m_pictureEdit);
    fields->addWidget(pictureLabel, 0, 0);
    fields->addWidget(m_pictureEdit, 0, 1);
    fields->addWidget(m_browse, 0, 2);
    fields->addWidget(m_clear, 0, 3);
    auto* colorLabel = new QLabel(caption(kColorBoxId), this);
    colorLabel->setBuddy(m_colorBox);
    fields->addWidget(colorLabel, 1, 0);
    fields->addWidget(m_colorBox, 1, 1, Qt::AlignLeft);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(caption(kCaptionOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(caption(kCaptionCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &CBackSetDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBackSetDlg::reject);
    qv::take_enter_as_ok(this, buttons->button(QDialogButtonBox::Ok));
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { OnClear(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

CBackSetDlg::~CBackSetDlg() = default;

void CBackSetDlg::DoDataExchange(bool save)
{
    if (save) {
        m_picture = m_pictureEdit->text().toStdString();
        m_color = m_colorBox->GetColor();
    } else {
        m_pictureEdit->setText(QString::fromStdString(m_picture));
        m_colorBox->SetColor(m_color);
    }
}

int CBackSetDlg::DoModal()
{
    // The controls are filled from the fields on every run, so edits left by a cancelled run are
    // replaced.
    DoDataExchange(false);
    return exec();
}

void CBackSetDlg::OnBrowse()
{
    CSpecialFileDialog dialog(true, std::string(), m_pictureEdit->text().toStdString(),
                              CSpecialFileDialog::PictureFilter(), this);
    dialog.SetValueShown(false);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    const std::string chosen = dialog.GetPathName();
    // An empty path from the file dialog leaves the edit and the remembered picture as they were.
    if (!chosen.empty()) {
        m_pictureEdit->setText(QString::fromStdString(chosen));
        m_checkedPicture = chosen;
    }
}

void CBackSetDlg::OnClear()
{
    // Only the edit is cleared; the field changes after OK.
    m_pictureEdit->clear();
}

void CBackSetDlg::accept()
{
    // A new picture that cannot be loaded is named now, not when the page is
    // generated; the dialog stays open. The page's own picture, even one
    // missing here, is kept as it is.
    const std::string picture = m_pictureEdit->text().toStdString();
    // Only a non-empty path that differs from both the field's picture and the last browsed one is
    // loaded; a false result keeps the dialog open with focus on the path.
    if (!picture.empty() && picture != m_picture && picture != m_checkedPicture && !pictures_load_or_tell({picture})) {
        m_pictureEdit->setFocus();
        return;
    }
    // The fields are written only after the check passes, so Cancel and a refused picture leave
    // them untouched.
    DoDataExchange(true);
    QDialog::accept();
}
