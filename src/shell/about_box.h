#pragma once
// The about box: the program's name, its version and the date and time it
// was built.

#include <QDialog>

#include <string>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 100;
    static constexpr int kVersionControl = 240;
    static constexpr int kBuildDateControl = 241;
    static constexpr int kBuildTimeControl = 242;

    // Shows the build date and time of this program.
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    // Shows another build: the date as the compiler writes it ("May 28 2022",
    // shown "28. 05. 2022"; a text that does not read so is shown as it is) and
    // the time as the compiler writes it ("hh:mm:ss").
    void SetBuild(const std::string& date, const std::string& time);

    QLabel* Control(int id) const;

private:
    QLabel* m_version;
    QLabel* m_buildDate;
    QLabel* m_buildTime;
};
