#pragma once
// The picture file dialog: Qt's own file dialog in its widget form, with a
// side panel holding a preview of the selected picture, a value with a
// no-value check box (a checked box gives the no-value NaN), and four icon
// buttons in place of the dialog's own OK and Cancel: list or thumbnail view,
// go to the picture folder of the settings, open, cancel. Title: language
// text 22103 unless the caller sets another before running it.

#include <QFileDialog>

#include <memory>
#include <string>

class CImagePreview;
class CThumbnailIconProvider;
class CValueField;
class CXPStyleButtonST;

class CSpecialFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // Control ids of the panel.
    static constexpr int kTemplateId = 230;
    static constexpr int kValueEditId = 233;
    static constexpr int kPreviewId = 236;
    static constexpr int kPictureFolderId = 265;
    static constexpr int kCancelId = 281;
    static constexpr int kOpenId = 282;
    static constexpr int kNoValueCheckId = 283;
    static constexpr int kViewId = 284;
    // What the view button last asked for: the list, or the thumbnails.
    static constexpr int kListViewCommand = 28715;
    static constexpr int kThumbnailViewCommand = 28717;

    // open: choose an existing file (else a file name to save); file_name:
    // the picture selected first; filter: such as "Pictures (*.png *.jpg)".
    CSpecialFileDialog(bool open, const std::string& default_extension, const std::string& file_name,
                       const std::string& filter, QWidget* parent = nullptr);
    ~CSpecialFileDialog() override;

    // Loads the value into the panel, then the modal run.
    int DoModal();
    void OnInitDialog();

    // The chosen file after OK.
    std::string GetPathName() const;

    // The filter of the picture kinds the pages show: language text 22045
    // over all of them, then one entry per kind.
    static std::string PictureFilter();

    // Hides the value and its no-value box for a choice of a picture alone.
    void SetValueShown(bool shown);

    // Selecting an existing file previews it; a folder or nothing clears the preview.
    void OnFileNameChange(const QString& path);
    // Loads the picture into the preview; an empty path or an unreadable
    // picture leaves it empty.
    void SetPreview(const std::string& path);

    void OnPictureFolder();
    void OnToggleView();
    // Takes the value (the no-value NaN when the box is checked, without
    // reading the edit), then accepts as the file dialog does; a chosen
    // picture that cannot be loaded is named to the user and not taken.
    void accept() override;

    int ViewCommand() const { return m_viewCommand; }
    CImagePreview* Preview() const { return m_preview; }
    CValueField* ValueField() const { return m_valueField; }
    CXPStyleButtonST* ToolButton(int id) const;

    float m_value = 0.0f;

private:
    void BuildPanel();
    void ApplyView();

    int m_viewCommand = kListViewCommand;
    CImagePreview* m_preview = nullptr;
    CValueField* m_valueField = nullptr;
    QWidget* m_valueRow = nullptr;
    CXPStyleButtonST* m_viewButton = nullptr;
    CXPStyleButtonST* m_folderButton = nullptr;
    CXPStyleButtonST* m_openButton = nullptr;
    CXPStyleButtonST* m_cancelButton = nullptr;
    QAbstractFileIconProvider* m_usualIcons = nullptr; // the dialog's own
    std::unique_ptr<CThumbnailIconProvider> m_thumbnails;
};
