#pragma once
// Opens a widget's property dialog as the user does, by a double click on the
// widget in the page's canvas, and finds its variable-binding page.

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "support/widget_events.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"

#include <string>

namespace shell_test {

// The binding page of the named widget's dialog; null when the page has no
// such widget or its dialog has no binding page. dialog, when given, gets the
// dialog that opened.
inline idlgCFixRegisterList* open_binding_page(CUMLEditor& editor, CUMLEntityContainer& page,
                                               const std::string& element,
                                               CUMLEntityPropertyDialog** dialog = nullptr)
{
    CUMLEntity* widget = page.FindEntityByName(element);
    if (widget == nullptr)
        return nullptr;
    const qv::Rect place = widget->GetRect();
    qv_test::mouse_double_click(editor.viewport(), {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
    auto* shown = dynamic_cast<CUMLEntityPropertyDialog*>(CDiagramPropertyDlg::GetShownDialog());
    if (dialog != nullptr)
        *dialog = shown;
    if (shown == nullptr)
        return nullptr;
    return dynamic_cast<idlgCFixRegisterList*>(shown->FindItemPage(idlgCFixRegisterList::kPageKey));
}

} // namespace shell_test
