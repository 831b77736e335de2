#pragma once
// The texts the binding page shows for a binding: the name a direct binding
// is edited as, and the channel field's text of a channel reference; and the
// variable a binding names as a screen reader reads it.

#include <string>

class CHANNELREF;
class MEMITEM;

namespace qv {

// Shown for a direct binding the page cannot name.
inline constexpr const char* kUnnamedBinding = "???";

// The name a direct binding is edited as: a register written "D[i]" (word,
// address 128 to 255), "NetLW[i]" (long, 1536 to 25596) or "M[i]" (bit, 64
// to 191), a stack cell "StackB[i]" (byte) or "StackW[i]", or the symbol name
// of a named-symbol binding. Any other register or area gives "???" (a debug
// assertion: the page has no way to show it).
std::string binding_symbol_text(const MEMITEM& item);

// The channel field: the variable path of a plain path; with a channel name
// ">name<", followed by a blank and the part of the path beyond the channel
// symbol's length when the path is longer than the symbol and differs from it.
std::string channel_field_text(const CHANNELREF& reference);

// The variable a binding names, as a reader hears it: the name of a direct
// binding, the memory-item text, or the channel field's text; "" for a
// direct binding the page cannot name.
std::string variable_text(const MEMITEM& item);

} // namespace qv
