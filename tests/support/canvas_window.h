#pragma once
// A canvas window over its own document, shown on the offscreen platform with
// the English language texts, for the canvas window's tests.

#include "support/english_texts.h"
#include "support/widget_application.h"

#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"
#include "canvas/widgets/diagram_editor.h"

#include <memory>

namespace qv_test {

struct CanvasWindow : WidgetApplication {
    CDiagramEntityContainer doc;
    CDiagramEditor editor;

    // A viewport of width x height (the page decides the scroll bars).
    explicit CanvasWindow(int width = 900, int height = 700)
    {
        ensure_english_texts();
        doc.SetSnapToGrid(false);
        editor.Create(&doc);
        editor.resize(width, height);
        editor.show();
        editor.SetupScrollbars();
    }

    QWidget* view() { return editor.viewport(); }

    template <class Entity = CDiagramEntity>
    Entity* add(double left, double top, double right, double bottom, bool selected = false)
    {
        auto obj = std::make_unique<Entity>();
        obj->SetRect(left, top, right, bottom);
        Entity* raw = obj.get();
        doc.Add(std::move(obj));
        raw->Select(selected);
        return raw;
    }
};

} // namespace qv_test
