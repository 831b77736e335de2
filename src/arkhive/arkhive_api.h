#pragma once
// Marks the functions that libarkhive.so.1 exports. The library is built with
// hidden visibility, and its version script keeps exactly these symbols
// visible; code that links the library sees the same declarations.

#define ARKHIVE_API __attribute__((visibility("default")))
