/*
 * Keeps one table of dialog makers per program, keyed by widget type, and a slot that forwards
 * each dialog call to a real dialog. The slot makes that dialog in its first successful Create.
 * Until a dialog exists, the slot stores the entity itself and answers as a dialog without a
 * window, so a dialog made later still gets the entity set before it.
 */
#include "widgets/widget_dialog.h"

#include "foundation/missing_hook.h"

#include <map>

namespace qv {

namespace {

std::map<std::string, WidgetDialogMaker>& makers()
{
    // As a function-local static, the table is built on its first use, so makers can be installed
    // from anywhere during start-up.
    static std::map<std::string, WidgetDialogMaker> table;
    return table;
}

} // namespace

void set_widget_dialog_maker(const std::string& type, WidgetDialogMaker maker)
{
    // An empty maker is erased rather than stored, so has_widget_dialog_maker then reports false
    // for that type.
    if (maker)
        makers()[type] = std::move(maker);
    else
        makers().erase(type);
}

bool has_widget_dialog_maker(const std::string& type)
{
    return makers().count(type) != 0;
}

WidgetDialogMaker widget_dialog_maker(const std::string& type)
{
    const auto found = makers().find(type);
    return found != makers().end() ? found->second : WidgetDialogMaker();
}

WidgetDialogSlot::~WidgetDialogSlot()
{
    // The dialog forgets its object before either is gone.
    if (m_dialog != nullptr)
        m_dialog->SetEntity(nullptr);
}

void WidgetDialogSlot::SetEntity(CDiagramEntity* entity)
{
    m_entity = entity;
    if (m_dialog != nullptr)
        m_dialog->SetEntity(entity);
}

bool WidgetDialogSlot::HasWindow() const
{
    return m_dialog != nullptr && m_dialog->HasWindow();
}

bool WidgetDialogSlot::Create(unsigned templateId, QWidget* parent)
{
    if (m_dialog == nullptr) {
        const auto found = makers().find(m_type);
        if (found == makers().end()) {
            QV_MISSING_HOOK("widget_dialog");
            return false;
        }
        // A maker may return null. The slot then stays without a dialog, and a later Create looks
        // the maker up again.
        m_dialog = found->second();
        if (m_dialog == nullptr)
            return false;
        // Hands over the entity given before the dialog existed.
        m_dialog->SetEntity(m_entity);
    }
    // Each Create call, including a repeated one, goes to the dialog, which decides what a second
    // window request does.
    return m_dialog->Create(templateId, parent);
}

void WidgetDialogSlot::DestroyWindow()
{
    if (m_dialog != nullptr)
        m_dialog->DestroyWindow();
}

bool WidgetDialogSlot::ShowWindow(bool show)
{
    // Without a dialog nothing shows, and nothing is left to hide.
    return m_dialog != nullptr ? m_dialog->ShowWindow(show) : !show;
}

void WidgetDialogSlot::SetValues()
{
    if (m_dialog != nullptr)
        m_dialog->SetValues();
}

void WidgetDialogSlot::SetFocus()
{
    if (m_dialog != nullptr)
        m_dialog->SetFocus();
}

void WidgetDialogSlot::SelectPage(const std::string& pageKey)
{
    if (m_dialog != nullptr)
        m_dialog->SelectPage(pageKey);
}

} // namespace qv
