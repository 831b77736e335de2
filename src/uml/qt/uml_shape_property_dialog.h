#pragma once
// The common frame of the class-diagram shapes' property dialogs: one page
// without a tab bar and without Apply, the OK and Cancel buttons of every
// property dialog, and the font and colour choice every shape dialog offers.
// The font and the colour chosen are pending values: they reach the shape
// only when the dialog's OK writes them (ApplyValues, which a Yes to the
// question whether to apply the edits runs too). Both choosers start from
// the shape's own font face and fill colour, not from a pending choice.
// Every change in the dialog counts as an edit not yet applied: a field
// typed into, a box clicked, a font or colour chosen, and whatever the
// subclass reports (NoteEdit).

#include "canvas/widgets/diagram_property_dlg.h"
#include "canvas/widgets/diagram_property_page.h"
#include "foundation/widgets/colour_box.h"

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CUMLEntity;
class QBoxLayout;
class QLabel;
class QPushButton;

class CUMLShapePropertyDialog : public CDiagramPropertyDlg {
    Q_OBJECT

public:
    // Asks for a font face, starting from the given one; nothing on cancel.
    using FontChooser = std::function<std::optional<std::string>(const std::string& face, QWidget* parent)>;

    // section: the bundle section of the dialog's captions ("dialog 114").
    explicit CUMLShapePropertyDialog(std::string section, QWidget* parent = nullptr);
    ~CUMLShapePropertyDialog() override;

    // Builds the one page (BuildPage) with the font and colour row below it.
    bool CreatePages() final;

    // 151: a face chosen in the font dialog (opened on the shape's face at 12
    // points) becomes the pending font; the canvas is redrawn.
    void OnFont();
    // 152: a colour chosen in the colour dialog (opened on the shape's fill
    // colour) becomes the pending fill colour.
    void OnColor();

    const std::string& GetPendingFontName() const { return m_fontName; }
    std::uint32_t GetPendingFillColor() const { return m_fillColor; }

    // Replace the system font and colour dialogs (tests).
    void SetFontChooser(FontChooser chooser) { m_fontChooser = std::move(chooser); }
    void SetColorChooser(CColorBox::ColorChooser chooser) { m_colorChooser = std::move(chooser); }

    QPushButton* FontButton() const { return m_fontButton; }
    QPushButton* ColorButton() const { return m_colorButton; }
    QLabel* FontLabel() const { return m_fontLabel; }
    CColorBox* ColorBox() const { return m_colorBox; }

    // Opens where the last property dialog was, at its own size: the shapes'
    // dialogs differ too much in size to take over another one's.
    void setVisible(bool visible) override;

    // The dialog's caption of a key of its bundle section.
    QString Caption(const std::string& key) const;

protected:
    // The dialog's own controls, added to the page's layout.
    virtual void BuildPage(QWidget* page, QBoxLayout* layout) = 0;

    CUMLEntity* Shape() const;
    // The dialog holds an edit not yet applied.
    void NoteEdit();
    // Pending font and colour from the shape, shown in the font and colour row.
    void TakeFontAndColor();
    // Pending font and colour into the shape.
    void WriteFontAndColor() const;
    // After OK or Cancel: the canvas has the focus again.
    void FocusCanvas();
    // OK's last steps: redraw, hide, focus on the canvas.
    void Close(bool ok);

private:
    void ShowFontAndColor();

    std::string m_section;
    QPointer<CDiagramPropertyPage> m_page;
    std::string m_fontName;
    std::uint32_t m_fillColor = 0;
    std::array<std::uint32_t, 16> m_customColors{};
    FontChooser m_fontChooser;
    CColorBox::ColorChooser m_colorChooser;
    QPushButton* m_fontButton = nullptr;
    QPushButton* m_colorButton = nullptr;
    QLabel* m_fontLabel = nullptr;
    CColorBox* m_colorBox = nullptr;
};
