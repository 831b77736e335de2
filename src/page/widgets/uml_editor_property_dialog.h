#pragma once
// The page properties dialog: the canvas settings of one page (snapping,
// grid, margins, the class shapes' display options, frames over pictures,
// the export's start page, page size, grid size, canvas colour) and a
// shortcut to the variables manager. Modal; nothing changes unless it ends
// with OK. The page canvas fills it (FillFrom) and applies it (ApplyTo).

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CColorBox;
class CUMLEditor;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CUMLEditorPropertyDialog : public QDialog {
    Q_OBJECT

public:
    // Control ids of the dialog's fields.
    enum ControlId : int {
        IdSnapToGrid = 175,
        IdShowGrid = 176,
        IdDisplayOption1 = 177,
        IdDisplayOption2 = 178,
        IdDisplayOption4 = 184,
        IdDisplayOption8 = 185,
        IdDisplayOption10 = 186,
        IdShowMargins = 198,
        IdShowOutline = 244,
        IdStartPage = 251,
        IdPageWidth = 254,
        IdPageHeight = 255,
        IdGridSize = 305,
        IdCanvasColor = 152,
        IdVariablesManager = 304,
    };
    // Ranges the numbers are checked against when the dialog is closed with OK.
    static constexpr int kMinPageWidth = 1;
    static constexpr int kMinPageHeight = 0;
    static constexpr int kMaxPageSide = 5000;
    static constexpr int kMinGridSize = 5;
    static constexpr int kMaxGridSize = 100;

    explicit CUMLEditorPropertyDialog(QWidget* parent = nullptr);
    ~CUMLEditorPropertyDialog() override;

    // Fills the controls from the fields (false) or reads them back (true).
    // Reading refuses a number outside its range with a message and leaves
    // the focus on it: false then, and the fields keep their values.
    bool DoDataExchange(bool save);

    // The host's part: the fields from the canvas and its page, and, after
    // OK, the fields back into them in the order grid, margins, snap, canvas
    // colour, frames over pictures, start page, display options (exactly the
    // five bits), page size (refused with language text 22109 when the
    // objects would not fit; the other changes stay), grid size: one undo
    // step, none when nothing changed.
    void FillFrom(const CUMLEditor& editor);
    void ApplyTo(CUMLEditor& editor) const;

    // OK: the exchange first; a refused number keeps the dialog open.
    void accept() override;

    // The fields.
    bool m_snapToGrid = false;
    bool m_displayOption2 = false;
    bool m_displayOption1 = false;
    bool m_showGrid = false;
    bool m_displayOption4 = false;
    bool m_displayOption8 = false;
    bool m_displayOption10 = false;
    bool m_showMargins = false;
    bool m_showOutline = false;
    std::string m_startPage;
    std::uint32_t m_pageWidth = 0;
    std::uint32_t m_pageHeight = 0;
    std::uint32_t m_gridSize = 0;
    std::uint32_t m_canvasColor = 0;

    // The controls, for the tests and the screen gallery.
    QLineEdit* PageWidthEdit() const { return m_widthEdit; }
    QLineEdit* PageHeightEdit() const { return m_heightEdit; }
    QLineEdit* GridSizeEdit() const { return m_gridEdit; }
    QLineEdit* StartPageEdit() const { return m_startPageEdit; }
    CColorBox* CanvasColorBox() const { return m_colorBox; }
    QPushButton* VariablesManagerButton() const { return m_variablesButton; }
    QCheckBox* CheckBox(int controlId) const;

signals:
    // A command for the program's main window while the dialog stays open
    // (the variables manager, 32821).
    void commandRequested(unsigned command);

private:
    void OnCanvasColor();
    void OnVariablesManager();
    // The check boxes with the field each is bound to.
    struct CheckBinding {
        int id;
        bool CUMLEditorPropertyDialog::*field;
        QCheckBox* box;
    };

    std::vector<CheckBinding> m_checks;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    QLineEdit* m_gridEdit = nullptr;
    QLineEdit* m_startPageEdit = nullptr;
    CColorBox* m_colorBox = nullptr;
    QPushButton* m_variablesButton = nullptr;
};
