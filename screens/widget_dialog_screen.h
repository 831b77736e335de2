#pragma once
// The widget property dialogs as the gallery shows them: on the widgets of the
// sample page (with the sample project's symbols), made for the widget,
// filled, on the tab of the page key, sized to fit.

#include "gallery.h"

#include "page/uml_entity_container.h"
#include "plc/project_symbols.h"
#include "widgets/qt/item_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"
#include "widgets/widget_factories.h"

#include <QTabWidget>

#include <memory>
#include <string>

namespace qv_screens {

// The sample page with the sample project's symbols, kept for the life of the
// program: the dialogs show its widgets.
inline CUMLEntityContainer& sample_page()
{
    static CUMLEntityContainer page;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        register_widget_factories();
        page.Load(source_folder() + "/samples/pages/sample.qvb");
        if (auto* symbols = static_cast<CProjectSymbols*>(page.GetSymbolSet()))
            symbols->LoadProject(source_folder() + "/samples/plant/plant.prj", 0, 0);
    }
    return page;
}

// The first widget of the class on the sample page.
template <class W>
W* first_of_kind()
{
    CUMLEntityContainer& page = sample_page();
    for (int i = 0; i < page.GetSize(); ++i)
        if (auto* widget = dynamic_cast<W*>(page.GetAt(i)))
            return widget;
    return nullptr;
}

template <class Dialog>
std::unique_ptr<QWidget> widget_dialog_on(CUMLEntity* widget, const std::string& pageKey)
{
    auto dialog = std::make_unique<Dialog>();
    if (widget == nullptr)
        return dialog;
    dialog->SetEntity(widget);
    dialog->Create(245, nullptr);
    dialog->SetValues();
    if (CItemPage* page = dialog->FindItemPage(pageKey))
        dialog->GetTabControl()->setCurrentWidget(page);
    dialog->adjustSize();
    return dialog;
}

} // namespace qv_screens
