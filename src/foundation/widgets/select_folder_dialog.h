#pragma once
// The folder picker: Qt's own file dialog in its widget form, with the file
// name field replaced by a path edit that follows the folder being browsed and
// can be typed into. OK (language text 22128) takes the path from that edit
// (an empty edit: the folder shown), refuses a doubled "/" (22130), and offers
// to create a folder that does not exist (22131; failure: 22132). The chosen
// folder always ends in exactly one "/".

#include <QFileDialog>

#include <string>

class QLineEdit;

class CSelectFolderDialog : public QFileDialog {
    Q_OBJECT
public:
    // show_files: the listing shows files as well (filtered by `filter` when
    // not empty); initial_folder: where browsing starts and what the edit
    // shows first.
    CSelectFolderDialog(bool show_files, const std::string& initial_folder, const std::string& filter = {},
                        QWidget* parent = nullptr);
    ~CSelectFolderDialog() override;

    // The caption (language text 22127 unless replaced).
    void SetCaption(const std::string& caption);

    // The chosen folder, set when the dialog ends with OK.
    void SetFolderPath(const std::string& path) { m_folderPath = path; }
    std::string GetFolderPath() const { return m_folderPath; }

    int DoModal() { return exec(); }

    // The path edit shows the folder now browsed.
    void OnFolderChange(const QString& folder);

    // The OK rules above; ends the dialog only when a folder is chosen.
    void accept() override;

    QLineEdit* PathEdit() const { return m_pathEdit; }

private:
    void Rearrange();

    bool m_showFiles;
    std::string m_filter;
    std::string m_folderPath;
    QLineEdit* m_pathEdit;
};
