#pragma once
// Group ids for canvas objects, unique for the whole run: the first is 1, and
// 0 means "no group".

// The next group id. Safe to call from any thread; never returns an id twice
// (at the top of the int range it reports a debug assertion and returns 0).
int GetNewGroupId();

namespace qv {

// Starts the ids again after last, from 1 by default (tests only).
void reset_group_id_counter(int last = 0);
// The last id given (tests only).
int last_group_id();

} // namespace qv
