#pragma once
// The once-per-load warning about item records written by a newer program.
//
// A page load owns one qv::ItemLoadContext and makes it current for its thread with a
// qv::ItemLoadScope while it reads its lines; every record reader that meets a newer
// version calls WarnNewerItemVersion, which tells the user only the first time in that
// context. Each load has its own context, so two pages loading never share the flag,
// and a nested scope restores the outer one when it ends.

namespace qv {

class ItemLoadContext {
public:
    ItemLoadContext() = default;
    ItemLoadContext(const ItemLoadContext&) = delete;
    ItemLoadContext& operator=(const ItemLoadContext&) = delete;

    // Shows language text 22033 (with the product name) unless this context has shown
    // it already.
    void warn_newer_version();
    // Lets the warning appear again in this context.
    void reset() { warned_ = false; }
    bool has_warned() const { return warned_; }

private:
    bool warned_ = false;
};

// Makes a context the current one of this thread for the life of the scope.
class ItemLoadScope {
public:
    explicit ItemLoadScope(ItemLoadContext& context);
    ~ItemLoadScope();
    ItemLoadScope(const ItemLoadScope&) = delete;
    ItemLoadScope& operator=(const ItemLoadScope&) = delete;

private:
    ItemLoadContext* previous_;
};

// The current context of this thread, or null outside every load.
ItemLoadContext* current_item_load_context();

} // namespace qv

// The readers' entry: warns through the current context. Outside every load there is
// no once-per-load flag to keep, so each call shows the warning. Always 0.
int WarnNewerItemVersion();

// Re-arms the warning of the current context (nothing outside a load). A load that
// starts with a fresh context needs no reset.
void ResetItemVersionWarning();
