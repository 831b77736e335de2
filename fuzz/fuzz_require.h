#pragma once
// A property a fuzz target checks: a broken one stops the run at once, so the
// fuzzer keeps the input that broke it.

inline void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}
