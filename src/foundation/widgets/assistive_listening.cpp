/*
 * Keeps one replaceable listening check in a function-local static made on first use; while that
 * check is empty, QAccessible::isActive() decides.
 */
#include "foundation/widgets/assistive_listening.h"

#include <QAccessible>

#include <utility>

namespace qv {

namespace {

ListeningCheck& g_listening()
{
    static ListeningCheck check;
    return check;
}

} // namespace

bool assistive_technology_listens()
{
    const ListeningCheck& check = g_listening();
    return check ? check() : QAccessible::isActive();
}

ListeningCheck listening_check()
{
    return g_listening();
}

void set_listening_check(ListeningCheck check)
{
    g_listening() = std::move(check);
}

} // namespace qv
