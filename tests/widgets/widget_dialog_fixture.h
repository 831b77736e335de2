#pragma once
// The fixture of the widget dialog tests: English texts, the widget classes
// and their property dialogs installed, and a dialog opened as a double click
// on the canvas opens it.

#include "page/uml_entity.h"
#include "widgets/qt/uml_entity_property_dialog.h"
#include "widgets/qt/widget_dialogs.h"
#include "widgets/widget_dialog.h"
#include "widgets/widget_factories.h"

#include "support/english_texts.h"
#include "support/widget_application.h"

#include <gtest/gtest.h>

namespace widget_test {

class WidgetDialogTest : public ::testing::Test, public qv_test::WidgetApplication {
public:
    WidgetDialogTest()
    {
        qv_test::ensure_english_texts();
        register_widget_factories();
        install_widget_dialogs();
    }

    // The widget's dialog, or null when it has none.
    static CUMLEntityPropertyDialog* open(CUMLEntity& widget)
    {
        EXPECT_TRUE(widget.ShowProperties(nullptr, true));
        auto* slot = dynamic_cast<qv::WidgetDialogSlot*>(widget.GetPropertyDialog());
        return slot == nullptr ? nullptr : dynamic_cast<CUMLEntityPropertyDialog*>(slot->GetDialog());
    }
};

} // namespace widget_test
