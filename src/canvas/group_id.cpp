/*
 * Hands out run-wide group ids from one atomic counter: GetNewGroupId claims the next value, and
 * the qv functions reset or read it directly.
 */
#include "canvas/group_id.h"

#include "foundation/debug_assert.h"

#include <atomic>
#include <climits>

namespace {

std::atomic<int> g_last_group_id{0};

} // namespace

int GetNewGroupId()
{
    int last = g_last_group_id.load(std::memory_order_relaxed);
    // A failed exchange reloads last with the current value, so a racing caller's claim is skipped
    // and the retry takes the next id.
    do {
        // At INT_MAX, last + 1 would overflow, so 0 is returned instead.
        if (!QV_ASSERT(last < INT_MAX))
            return 0;
    } while (!g_last_group_id.compare_exchange_weak(last, last + 1, std::memory_order_relaxed));
    return last + 1;
}

namespace qv {

void reset_group_id_counter(int last)
{
    g_last_group_id.store(last, std::memory_order_relaxed);
}

int last_group_id()
{
    return g_last_group_id.load(std::memory_order_relaxed);
}

} // namespace qv
