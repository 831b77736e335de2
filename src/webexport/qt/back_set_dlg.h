#pragma once
// The page background dialog: the page's background picture (typed, chosen
// in the picture file dialog, or cleared) and its background colour. The
// caller sets the two fields, runs DoModal and reads them back after OK;
// Cancel leaves the fields as they were given. A new picture that cannot be
// loaded is named to the user and not taken.

#include <QDialog>

#include <cstdint>
#include <string>

class CColorBox;
class QLineEdit;
class QPushButton;

class CBackSetDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 228;
    static constexpr int kPictureEditId = 231;
    static constexpr int kColorBoxId = 152;
    static constexpr int kBrowseId = 248;
    static constexpr int kClearId = 249;

    explicit CBackSetDlg(QWidget* parent = nullptr);
    ~CBackSetDlg() override;

    // Fills the controls from the fields (false) or reads them back (true).
    void DoDataExchange(bool save);
    // The fields into the controls, then the modal run.
    int DoModal();

    // Browse: the picture file dialog, opening where the typed path points;
    // a chosen file replaces the path.
    void OnBrowse();
    // Clear: no background picture.
    void OnClear();

    // OK: the controls into the fields, unless a new picture cannot be loaded.
    void accept() override;

    // The fields.
    std::string m_picture;
    std::uint32_t m_color = 0xFFFFFF;

    // The controls, for the tests and the screen gallery.
    QLineEdit* PictureEdit() const { return m_pictureEdit; }
    CColorBox* ColorBox() const { return m_colorBox; }
    QPushButton* BrowseButton() const { return m_browse; }
    QPushButton* ClearButton() const { return m_clear; }

private:
    QLineEdit* m_pictureEdit = nullptr;
    CColorBox* m_colorBox = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_clear = nullptr;
    // The picture the picture file dialog chose and checked last.
    std::string m_checkedPicture;
};
