/*
 * Builds the about box from the current texts: a 32-pixel icon beside the version and notice
 * lines, and one OK button below them that accepts the dialog.
 */
#include "bundlery/app/about_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "bundlery/app/packer_icon.h"
#include "bundlery/dialog_texts.h"
#include "foundation/widgets/enter_as_ok.h"

namespace qv::packer {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    const auto& texts = qv::packer::about_dialog_text();
    setWindowTitle(QString::fromUtf8(texts.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* icon = new QLabel(this);
    icon->setPixmap(packer_icon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* version = new QLabel(QString::fromUtf8(texts.version_line), this);
    auto* notice = new QLabel(QString::fromUtf8(texts.notice_line), this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QString::fromUtf8(texts.ok_button), QDialogButtonBox::AcceptRole);
    qv::take_enter_as_ok(this, ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The icon spans both text rows in column 0, the button box spans both columns in row 2, and
    // only column 1 stretches.
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(version, 0, 1);
    layout->addWidget(notice, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace qv::packer
