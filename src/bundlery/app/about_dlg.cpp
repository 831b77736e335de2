#include "bundlery/app/about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "bundlery/app/dialog_units.h"
#include "bundlery/app/packer_icon.h"
#include "bundlery/dialog_texts.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    const auto& texts = qv::packer::about_dialog_text();
    setWindowTitle(QString::fromUtf8(texts.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const dialog_units du(font());
    setFixedSize(du.size(170, 62));

    auto* icon = new QLabel(this);
    icon->setPixmap(packer_icon().pixmap(32, 32));
    icon->setGeometry(du.x(14), du.y(14), 32, 32);

    auto* version = new QLabel(QString::fromUtf8(texts.version_line), this);
    version->setGeometry(du.rect(42, 14, 114, 8));
    auto* notice = new QLabel(QString::fromUtf8(texts.notice_line), this);
    notice->setGeometry(du.rect(42, 26, 114, 8));

    auto* ok = new QPushButton(QString::fromUtf8(texts.ok_button), this);
    ok->setGeometry(du.rect(113, 41, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
