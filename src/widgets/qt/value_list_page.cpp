/*
 * Adds and edits entries of the text-and-value list page through a CStringValueArrayListCtrl that
 * the page creates and hands to its list base. Both prompts open the text-value dialog with an
 * empty value allowed. They change the list and mark the page modified only when that dialog is
 * accepted.
 */
#include "widgets/qt/value_list_page.h"

#include "foundation/lang_strings.h"
#include "foundation/widgets/text_value_dlg.h"
#include "widgets/qt/string_value_array_list_ctrl.h"

namespace {

constexpr int kTextValueHeading = 22018;
constexpr int kTextEditCaption = 22016;
constexpr int kTextAddCaption = 22017;

} // namespace

idlgCStringValueArray::idlgCStringValueArray(int listIndex, QWidget* parent)
    : idlgCStringValueArray(kPageKey, listIndex, parent)
{
}

// The control is created right here as a CStringValueArrayListCtrl, which is why the static_cast
// of ListControl() back to that type holds.
idlgCStringValueArray::idlgCStringValueArray(std::string key, int listIndex, QWidget* parent)
    : CListItemPage(std::move(key), listIndex, new CStringValueArrayListCtrl, kTextValueHeading, parent)
    , m_values(static_cast<CStringValueArrayListCtrl*>(ListControl()))
{
}

void idlgCStringValueArray::OnAdd()
{
    CTextValueDlg dialog(this);
    dialog.m_noValueAllowed = true;
    dialog.m_caption = lang_text(kTextAddCaption);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    m_values->AddEntry(dialog.m_text, dialog.m_value);
    SetModified(true);
    // A new entry needs the rows rebuilt; an edit changes the selected row in place and needs no
    // refill.
    m_values->Refill();
}

void idlgCStringValueArray::OnEdit()
{
    if (!m_values->HasSelection())
        return;
    CTextValueDlg dialog(this);
    dialog.m_noValueAllowed = true;
    dialog.m_caption = lang_text(kTextEditCaption);
    dialog.m_text = m_values->GetSelectedText();
    dialog.m_value = m_values->GetSelectedValue();
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    m_values->SetSelectedText(dialog.m_text);
    m_values->SetSelectedValue(dialog.m_value);
    SetModified(true);
}
