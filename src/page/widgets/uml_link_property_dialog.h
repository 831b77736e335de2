#pragma once
// The property dialog of a link: one page, without tabs, for the link's
// title, its four end labels, the kind of link (line style and end
// decoration), a filled arrow at the start and the label font. It opens on a
// double click on a segment and from the segment's Properties command, and
// shows the values of the segment and its chain each time it is shown. Only
// OK writes to the segment (the title, the labels and the font to the
// segment, the style to the whole chain), or a Yes to the question whether
// to apply the edits (before another object's dialog or the program's end);
// Cancel drops the edits, a chosen font included. Every change in the
// dialog counts as an edit not yet applied.

#include "canvas/widgets/diagram_property_dlg.h"
#include "canvas/widgets/diagram_property_page.h"

#include <functional>
#include <optional>
#include <string>

class CUMLLineSegment;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The dialog's one page: the controls and the values they exchange.
class CUMLLinkPropertyPage : public CDiagramPropertyPage {
    Q_OBJECT

public:
    static constexpr int kKindCount = 7;

    explicit CUMLLinkPropertyPage(QWidget* parent = nullptr);

    // save: the controls into the fields; !save: the fields into the controls.
    bool UpdateData(bool save) override;

    int m_startArrow = 0;
    std::string m_endLabel;
    std::string m_startLabel;
    std::string m_secondEndLabel;
    std::string m_secondStartLabel;
    int m_kind = 0;
    std::string m_title;
    std::string m_fontFace;

    QLineEdit* TitleEdit() const { return m_titleEdit; }
    QLineEdit* StartLabelEdit() const { return m_startEdit; }
    QLineEdit* EndLabelEdit() const { return m_endEdit; }
    QLineEdit* SecondStartLabelEdit() const { return m_secondStartEdit; }
    QLineEdit* SecondEndLabelEdit() const { return m_secondEndEdit; }
    QButtonGroup* KindGroup() const { return m_kinds; }
    QCheckBox* StartArrowCheck() const { return m_startArrowCheck; }
    QPushButton* FontButton() const { return m_fontButton; }
    QLabel* FontLabel() const { return m_fontLabel; }

    // Shows the face next to the font button.
    void ShowFontFace();

private:
    QLineEdit* m_titleEdit = nullptr;
    QLineEdit* m_startEdit = nullptr;
    QLineEdit* m_endEdit = nullptr;
    QLineEdit* m_secondStartEdit = nullptr;
    QLineEdit* m_secondEndEdit = nullptr;
    QButtonGroup* m_kinds = nullptr;
    QCheckBox* m_startArrowCheck = nullptr;
    QPushButton* m_fontButton = nullptr;
    QLabel* m_fontLabel = nullptr;
};

class CUMLLinkPropertyDialog : public CDiagramPropertyDlg {
    Q_OBJECT

public:
    // The template id the segment registers its dialog with.
    static constexpr unsigned kTemplate = 111;

    // Asks for a font face, starting from the given one; nothing on cancel.
    using FontChooser = std::function<std::optional<std::string>(const std::string& face, QWidget* parent)>;

    explicit CUMLLinkPropertyDialog(QWidget* parent = nullptr);
    ~CUMLLinkPropertyDialog() override;

    // Builds the one page; the tab bar stays hidden and there is no Apply.
    bool CreatePages() override;
    // From the segment: the labels, the title, the font face; the kind and
    // the start arrow from the chain's combined style.
    void LoadValues() override;
    // The page into the segment and the style into its chain, the canvas
    // redrawn.
    bool WriteValues() override;
    // OK: ApplyValues, then the dialog hidden and the focus back on the canvas.
    void OnOK() override;
    void OnCancel() override;
    // The font button: a chosen face becomes the dialog's (applied by OK).
    void OnFont();

    // Replaces the system font dialog (tests).
    void SetFontChooser(FontChooser chooser) { m_fontChooser = std::move(chooser); }
    static std::optional<std::string> RunFontDialog(const std::string& face, QWidget* parent);

    CUMLLinkPropertyPage* Page() const { return m_page; }

    // The kind a combined chain style shows, and the style bits of a kind
    // (without the start arrow).
    static int KindOfStyle(int style);
    static int StyleOfKind(int kind);

private:
    CUMLLineSegment* Segment() const;
    void FocusCanvas();

    CUMLLinkPropertyPage* m_page = nullptr;
    FontChooser m_fontChooser;
};
