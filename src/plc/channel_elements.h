#pragma once
// The flattened form of channel trees that the channel picker shows: one element
// per node in depth-first order, each with its level, PLC, kind and parent, and an
// extra head element ahead of every channel.

#include <cstdint>
#include <deque>
#include <string_view>

namespace visual {
class viz2channel_type;
}

// Kinds of the channel type table; 0 is never given to an element.
inline constexpr int channel_kind_count = 15;
inline constexpr int channel_kind_bit = 1;
inline constexpr int channel_kind_struct = 13;
inline constexpr int channel_kind_array = 14;

// "-undefined-", "bit", "byte", "word", ..., "struct", "array".
const char* channel_kind_name(int kind);
// The kind of a type name (exact, 1 to 14); 0 when the name is not in the table.
int channel_kind_of(std::string_view typeName);
// The symbol library's type code of a kind (1 -> 0 bit, 14 -> 18 array, other -> 22).
int channel_kind_type_code(int kind);

struct CHANNELELEM {
    int32_t level = 0;          // 0 channel head, 1 top row, one more per nesting level
    int32_t plc = 0;
    const visual::viz2channel_type* node = nullptr; // not owned
    int32_t kind = 0;
    const CHANNELELEM* parent = nullptr;            // into the same list
    uint8_t head = 0;           // the extra element ahead of a channel; never a row
};

// A deque keeps the parent pointers valid while elements are appended.
using CHANNELELEMLIST = std::deque<CHANNELELEM>;

// The deepest nesting a channel tree may have.
inline constexpr int channel_tree_max_depth = 32;

// Appends the elements of one channel tree: the number of nodes visited, 0 for no
// root, -1 for a type name outside the table, a channel below the top level or a
// tree nested deeper than channel_tree_max_depth (elements appended before stay).
int FlattenChannelTree(CHANNELELEMLIST& elements, const visual::viz2channel_type* root, int plc);
