/*
 * Builds the text-list page on a string array list control and handles its add and edit buttons.
 * Each opens a modal text dialog and, only when the dialog is accepted, changes the list and marks
 * the page modified.
 */
#include "widgets/qt/text_list_page.h"

#include "foundation/lang_strings.h"
#include "foundation/widgets/text_dlg.h"
#include "widgets/qt/string_array_list_ctrl.h"

namespace {

constexpr int kTextPositionHeading = 22012;
constexpr int kTextEditCaption = 22016;
constexpr int kTextAddCaption = 22017;

} // namespace

// The control is made here as a CStringArrayListCtrl and handed to the base, so casting the base's
// ListControl back to that type gives m_texts.
idlgCStringArray::idlgCStringArray(int listIndex, QWidget* parent)
    : CListItemPage(kPageKey, listIndex, new CStringArrayListCtrl, kTextPositionHeading, parent)
    , m_texts(static_cast<CStringArrayListCtrl*>(ListControl()))
{
}

void idlgCStringArray::OnAdd()
{
    CTextDlg dialog(this);
    dialog.m_caption = lang_text(kTextAddCaption);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    // After the selected entry; the entry's place is its value.
    m_texts->InsertText(dialog.m_text, m_texts->SelectedRow());
    SetModified(true);
}

void idlgCStringArray::OnEdit()
{
    // Without a selected entry there is nothing to edit, so no dialog opens.
    if (!m_texts->HasSelection())
        return;
    CTextDlg dialog(this);
    dialog.m_caption = lang_text(kTextEditCaption);
    // The dialog starts from the selected entry's current text, so accepting it unchanged writes
    // the same text back.
    dialog.m_text = m_texts->GetSelectedText();
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    m_texts->SetSelectedText(dialog.m_text);
    SetModified(true);
}
