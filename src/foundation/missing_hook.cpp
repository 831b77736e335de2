/*
 * Reports a start-up hook that was never installed: a debug assertion naming it, then an error box
 * whose function name and wording come from the bundle section "program hooks", with English
 * fallbacks.
 */
#include "foundation/missing_hook.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"

#include <string>

namespace qv {

void report_missing_hook(const char* file, int line, const char* hook)
{
    debug_assert_failed(file, line, (std::string("installed: ") + hook).c_str());
    std::string name;
    if (!lang_section_text("program hooks", hook, name))
        name = hook;
    std::string text;
    // The fallback has one %s; format_text fills it with the name.
    if (!lang_section_text("program hooks", "missing", text))
        text = "%s is not available in this program.";
    message_box(format_text(text, {name}), MessageButtons::Ok, MessageIcon::Error);
}

} // namespace qv
