/*
 * Keeps each thread's current load context in a thread-local pointer. ItemLoadScope swaps that
 * pointer in and restores it. WarnNewerItemVersion and ResetItemVersionWarning act through it.
 */
#include "plc/items/item_load_context.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"

namespace qv {
namespace {

// The pointer is per thread, so a load on another thread never sees or changes this thread's
// context.
thread_local ItemLoadContext* t_current = nullptr;

void show_newer_version_warning()
{
    message_box(format_text(lang_text(22033), {"Quillvane"}), MessageButtons::Ok,
                MessageIcon::Warning);
}

} // namespace

void ItemLoadContext::warn_newer_version()
{
    if (warned_)
        return;
    // Set first, so that a reader running while the message is up stays quiet.
    warned_ = true;
    show_newer_version_warning();
}

// Saves the outer context before replacing it, so the destructor can put it back. Scopes therefore
// have to end in the reverse order of their creation.
ItemLoadScope::ItemLoadScope(ItemLoadContext& context) : previous_(t_current)
{
    t_current = &context;
}

ItemLoadScope::~ItemLoadScope() { t_current = previous_; }

ItemLoadContext* current_item_load_context() { return t_current; }

} // namespace qv

int WarnNewerItemVersion()
{
    if (qv::ItemLoadContext* context = qv::current_item_load_context())
        context->warn_newer_version();
    else
        qv::show_newer_version_warning();
    return 0;
}

void ResetItemVersionWarning()
{
    if (qv::ItemLoadContext* context = qv::current_item_load_context())
        context->reset();
}
