#include "shell/about_box.h"

#include "foundation/paths.h"
#include "foundation/widgets/dialog_text.h"
#include "shell/dialog_buttons.h"
#include "shell/program_version.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const std::string kSection = dialog_section(CAboutDlg::kDialogId);

QString caption(const char* key)
{
    return dialog_text(kSection, key);
}

QLabel* value_label(int id, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    // The user can select the value with the mouse and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption("title"));

    auto* name = new QLabel(caption("product"), this);
    QFont big = name->font();
    big.setBold(true);
    // Half as large again, e.g. 10 pt becomes 15 pt.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    name->setFont(big);

    m_version = value_label(kVersionControl, this);
    m_buildDate = value_label(kBuildDateControl, this);
    m_buildTime = value_label(kBuildTimeControl, this);
    m_version->setText(QString::asprintf("%s", kQuillvaneVersion));

    auto* form = new QFormLayout;
    form->addRow(caption("version"), m_version);
    form->addRow(caption("build_date"), m_buildDate);
    form->addRow(caption("build_time"), m_buildTime);

    QDialogButtonBox* buttons = make_ok_cancel_box(this, kSection, false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addLayout(form);
    layout->addWidget(new QLabel(caption("copyright"), this));
    layout->addWidget(buttons);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetBuild(__DATE__, __TIME__);
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::SetBuild(const std::string& date, const std::string& time)
{
    m_buildDate->setText(QString::fromStdString(FormatBuildDate(date)));
    m_buildTime->setText(QString::fromStdString(time));
}

QLabel* CAboutDlg::Control(int id) const
{
    // findChild searches all descendants by object name; an id with no such label gives null.
    return findChild<QLabel*>(QString::number(id));
}
