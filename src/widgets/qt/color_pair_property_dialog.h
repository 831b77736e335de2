#pragma once
// The property dialog of the widgets with a colour pair (the progress bar and
// the slider): the item pages alone, with the pair on the controls the script
// page lends. The check button says whether the colour is used; a recognised
// colour text shows in the colour box, any other in the text field, as it is
// written. Every apply writes the pair with the items (OK, Apply, Yes to the
// question before the edits would be lost), only once every page is
// accepted: a recognised colour as "#" and six hexadecimal digits, an
// unrecognised text unchanged.

#include "widgets/qt/uml_entity_property_dialog.h"

#include <cstdint>
#include <string>

class idlgCElemSpecials;

class CColorPairPropertyDialog : public CUMLEntityPropertyDialog {
    Q_OBJECT

public:
    // The caption of the label for a recognised colour (followed by ":") and
    // for a colour text, as language text ids.
    CColorPairPropertyDialog(int colourLabelId, int textLabelId, QWidget* parent = nullptr);

    // Fills the lent controls from the widget's pair, then the pages.
    void LoadValues() override;

    // The script page, whose controls show the pair; null before the pages exist.
    idlgCElemSpecials* GetScriptPage() const;
    bool IsColourRecognised() const { return m_recognised; }

    // The pages, then the pair.
    bool WriteValues() override;

private:
    // The label, text field and colour box enabled while the check is set.
    static void EnableColourControls(idlgCElemSpecials& page);

    int m_colourLabelId;
    int m_textLabelId;
    unsigned m_filledFlag = 0;
    std::string m_filledText;
    bool m_recognised = false;
    std::uint32_t m_colour = 0xA07850;
};
