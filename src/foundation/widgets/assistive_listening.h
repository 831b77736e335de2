#pragma once
// Whether assistive technology (a screen reader) listens to the program:
// what reaches it costs work only then, and what it must announce before a
// user can react to it (a question that came unasked) takes longer then.

#include <functional>

namespace qv {

// QAccessible::isActive() unless another check is set.
bool assistive_technology_listens();

// The check in force (null: the platform's own) and setting another (null
// sets the platform's back).
using ListeningCheck = std::function<bool()>;
ListeningCheck listening_check();
void set_listening_check(ListeningCheck check);

} // namespace qv
