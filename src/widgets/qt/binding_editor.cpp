/*
 * Opens CSingleDlgMEMITEM on a caller's MEMITEM and prepares the copy it edits, so the dialog has
 * a symbol object to work with.
 */
#include "widgets/qt/binding_editor.h"

#include "foundation/widgets/dialog_text.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "widgets/qt/single_dlg_memitem.h"

namespace qv {

MEMITEM binding_for_editing(const CUMLEntity& widget, const MEMITEM& binding)
{
    MEMITEM copy = binding;
    // A symbol object already on the binding is kept. A widget outside any page leaves it null.
    if (copy.symbols == nullptr) {
        if (const CUMLEntityContainer* page = widget.GetUMLContainer())
            copy.symbols = page->GetSymbolSet();
    }
    return copy;
}

bool edit_binding(QWidget* parent, int captionId, MEMITEM& item)
{
    return edit_binding(parent, captionId, item, nullptr);
}

bool edit_binding(QWidget* parent, int captionId, MEMITEM& item, STRINGVALUEARRAY* values)
{
    CSingleDlgMEMITEM dialog(parent);
    dialog.SetCaption(lang_qtext(captionId));
    dialog.SetMemItem(&item);
    // The three-argument form passes null here, so the dialog gets no value list.
    dialog.SetValueList(values);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace qv
