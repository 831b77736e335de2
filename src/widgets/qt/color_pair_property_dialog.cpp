/*
 * Fills the script page's check button and colour control from a ColorPairWidget's flag and colour
 * text, and writes them back. LoadValues parses the text: a recognised CSS colour is shown in the
 * colour box, and any other text is shown as typed in a line edit. The loaded flag, text and
 * recognition result are kept so that WriteValues edits only what the user touched and can tell a
 * real change. The page calls back EnableColourControls, which keeps the colour controls in step
 * with the check button.
 */
#include "widgets/qt/color_pair_property_dialog.h"

#include "canvas/diagram_entity_container.h"
#include "foundation/debug_assert.h"
#include "foundation/widgets/colour_box.h"
#include "foundation/widgets/dialog_text.h"
#include "widgets/color_pair_widget.h"
#include "widgets/css_colour_text.h"
#include "widgets/qt/script_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The language text id for the check button's caption.
constexpr int kUseColourTextId = 22206;

} // namespace

CColorPairPropertyDialog::CColorPairPropertyDialog(int colourLabelId, int textLabelId, QWidget* parent)
    : CUMLEntityPropertyDialog(parent), m_colourLabelId(colourLabelId), m_textLabelId(textLabelId)
{
}

idlgCElemSpecials* CColorPairPropertyDialog::GetScriptPage() const
{
    return qobject_cast<idlgCElemSpecials*>(FindItemPage(idlgCElemSpecials::kPageKey));
}

// The check button turns the label, the line edit and the colour box on or off together, including
// whichever of the last two is hidden.
void CColorPairPropertyDialog::EnableColourControls(idlgCElemSpecials& page)
{
    const bool use = page.CheckButton()->isChecked();
    page.LentLabel()->setEnabled(use);
    page.LentEdit()->setEnabled(use);
    page.LentColorBox()->setEnabled(use);
}

void CColorPairPropertyDialog::LoadValues()
{
    const auto* widget = dynamic_cast<const qv::ColorPairWidget*>(GetWidget());
    idlgCElemSpecials* page = GetScriptPage();
    if (QV_ASSERT(widget != nullptr && page != nullptr)) {
        const WidgetColorPair pair = widget->GetColorPair();
        m_filledFlag = pair.flag;
        m_filledText = pair.color;
        // A text that does not parse leaves m_recognised false, so the box holds the default
        // colour but stays hidden, and the edit shows the raw text.
        const std::optional<std::uint32_t> colour = parse_css_colour(pair.color);
        m_recognised = colour.has_value();
        m_colour = colour.value_or(kDefaultCssColour);

        page->CheckButton()->setText(lang_qtext(kUseColourTextId));
        page->CheckButton()->setChecked(pair.flag != 0);
        if (m_recognised) {
            page->LentLabel()->setText(lang_qtext(m_colourLabelId) + QLatin1Char(':'));
            page->LentColorBox()->SetColor(m_colour);
        } else {
            page->LentLabel()->setText(lang_qtext(m_textLabelId));
            page->LentEdit()->setText(QString::fromStdString(pair.color));
        }
        page->CheckButton()->show();
        page->LentLabel()->show();
        page->LentColorBox()->setVisible(m_recognised);
        page->LentEdit()->setVisible(!m_recognised);
        page->SetCallback(&CColorPairPropertyDialog::EnableColourControls);
        // Runs the callback once, so the enabled state matches the loaded flag before any click.
        page->OnCheckButton();
    }
    CUMLEntityPropertyDialog::LoadValues();
}

bool CColorPairPropertyDialog::WriteValues()
{
    // The base pages are written first, and if they fail the pair is left untouched.
    if (!CUMLEntityPropertyDialog::WriteValues())
        return false;
    auto* widget = dynamic_cast<qv::ColorPairWidget*>(GetWidget());
    idlgCElemSpecials* page = GetScriptPage();
    // Without the widget or the page, the write still reports success but the pair is not written.
    if (!QV_ASSERT(widget != nullptr && page != nullptr))
        return true;
    // What the user left alone stays as the widget holds it (a colour named
    // otherwise than the box would write it, a flag other than 0 or 1): the
    // pair is written only when one of its controls was edited.
    QWidget* const textControl = m_recognised ? static_cast<QWidget*>(page->LentColorBox()) : page->LentEdit();
    const bool flagEdited = IsControlEdited(page->CheckButton());
    const bool textEdited = IsControlEdited(textControl);
    if (!flagEdited && !textEdited)
        return true;
    // An unedited flag keeps its loaded value, so a stored 2 stays 2 and is not turned into 1.
    const unsigned flag = flagEdited ? (page->CheckButton()->isChecked() ? 1u : 0u) : m_filledFlag;
    std::string text = m_filledText;
    if (textEdited)
        text = m_recognised ? css_colour_text(page->LentColorBox()->GetColor()) : page->LentEdit()->text().toStdString();
    widget->SetColorPair(flag, text);
    // A changed pair is a change of the page.
    if (flag != m_filledFlag || text != m_filledText) {
        // Takes the written pair as the new baseline, so a later write of the same values is not
        // counted as another change.
        m_filledFlag = flag;
        m_filledText = text;
        if (CDiagramEntityContainer* container = widget->GetParent())
            container->SetModified(true);
        Redraw();
    }
    return true;
}
