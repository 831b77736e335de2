#pragma once
// The property dialog a page widget owns. The widget model opens no windows:
// the Qt program installs a maker per widget type (set_widget_dialog_maker),
// and the widget's dialog slot makes the real dialog the first time the
// canvas asks for its window. Until then, and for a type without a maker,
// the slot answers as a dialog without a window; creating its window fails
// for a type without a maker.

#include "canvas/property_dialog_hook.h"

#include <functional>
#include <memory>
#include <string>

namespace qv {

using WidgetDialogMaker = std::function<std::unique_ptr<PropertyDialogHook>()>;

// Installs the maker of the dialogs of widgets of that page-file type; an
// empty maker removes it. Dialogs already made stay as they are.
void set_widget_dialog_maker(const std::string& type, WidgetDialogMaker maker);
bool has_widget_dialog_maker(const std::string& type);
// The maker installed for the type (empty when none).
WidgetDialogMaker widget_dialog_maker(const std::string& type);

// The maker of a dialog class that is built without arguments.
template <class Dialog>
WidgetDialogMaker dialog_maker()
{
    return [] { return std::make_unique<Dialog>(); };
}

class WidgetDialogSlot final : public PropertyDialogHook {
public:
    WidgetDialogSlot() = default;
    ~WidgetDialogSlot() override;
    WidgetDialogSlot(const WidgetDialogSlot&) = delete;
    WidgetDialogSlot& operator=(const WidgetDialogSlot&) = delete;

    // The widget type whose maker makes the dialog.
    void SetType(const std::string& type) { m_type = type; }
    // The real dialog; null until its window was first asked for.
    PropertyDialogHook* GetDialog() const { return m_dialog.get(); }

    void SetEntity(CDiagramEntity* entity) override;
    CDiagramEntity* GetEntity() const override { return m_entity; }
    bool HasWindow() const override;
    bool Create(unsigned templateId, QWidget* parent) override;
    void DestroyWindow() override;
    bool ShowWindow(bool show) override;
    void SetValues() override;
    void SetFocus() override;
    void SelectPage(const std::string& pageKey) override;

private:
    std::string m_type;
    CDiagramEntity* m_entity = nullptr;
    std::unique_ptr<PropertyDialogHook> m_dialog;
};

} // namespace qv
