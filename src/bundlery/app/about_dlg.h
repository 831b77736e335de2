#pragma once
// The about box: the icon, the name and version, the maker's notice and OK.

#include <QDialog>

namespace qv::packer {

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace qv::packer
