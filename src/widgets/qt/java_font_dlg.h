#pragma once
// The font page base: face, size in points, style, alignment and the
// default-size flag of a font item, with a live sample of the chosen font.
//
// Faces are "Arial", "Times New Roman" and "Courier New"; any other stored
// face shows as "Arial". Sizes are offered from 12 to 56 and may be typed; a
// typed size is read from its leading digits, and one below 12 is raised to
// 12 (the list then shows "12"). A stored size the list does not offer is
// shown as typed text. The alignment list is enabled only for a widget that
// lets the alignment be chosen. Only the values whose controls the user
// changed are written back; the others stay as the item holds them.

#include "plc/items/font_item.h"
#include "widgets/qt/item_page.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CJavaFontDlg : public CItemPage {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 19006;
    static constexpr int kSizeFirst = 12;
    static constexpr int kSizeLast = 56;

    CJavaFontDlg(std::string key, QWidget* parent = nullptr);

    // Shows the item; nothing on the page counts as edited then.
    void SetFont(const FONTITEM& item);
    // The item as the page would write it: the item shown with the values
    // the user changed; reading a changed size raises one below 12 and shows
    // "12".
    FONTITEM GetFont();

    // The text of the sample; an empty text shows "AbCdEfGh 01234".
    void SetSampleText(const QString& text);

    // The point size in a typed text: its leading digits (after blanks),
    // 0 when there are none, at most the largest int.
    static int LeadingNumber(const QString& text);

    // ---- controls, for tests and the screen gallery
    QComboBox* FaceList() const { return m_faceList; }
    QComboBox* StyleList() const { return m_styleList; }
    QComboBox* SizeList() const { return m_sizeList; }
    QComboBox* AlignmentList() const { return m_alignmentList; }
    QCheckBox* DefaultSizeCheck() const { return m_defaultSize; }
    QLineEdit* SampleTextEdit() const { return m_sampleText; }
    QLabel* SampleLabel() const { return m_sample; }

private:
    void UpdateSample();
    void UpdateSizeEnabled();

    QComboBox* m_faceList = nullptr;
    QComboBox* m_styleList = nullptr;
    QComboBox* m_sizeList = nullptr;
    QComboBox* m_alignmentList = nullptr;
    QCheckBox* m_defaultSize = nullptr;
    QLineEdit* m_sampleText = nullptr;
    QLabel* m_sample = nullptr;

    FONTITEM m_item; // as last shown
};
