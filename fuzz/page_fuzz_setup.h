#pragma once
// What every page fuzz target needs once: messages to the user go nowhere,
// the developers' diagnostics (a damaged page raises many) are counted but
// not written, so that a run prints only the fuzzer's own lines, and every
// widget kind and class-diagram shape is in the object factory.

#include "foundation/debug_assert.h"
#include "foundation/user_messages.h"
#include "uml/class_diagram_setup.h"
#include "widgets/widget_factories.h"

inline void prepare_page_fuzzing()
{
    static qv::SilentUserMessages quiet;
    static qv::ScopedUserMessages messages(quiet);
    static const bool registered = [] {
        qv::set_diagnostics_written(false);
        register_widget_factories();
        register_class_diagrams();
        return true;
    }();
    (void)registered;
}
