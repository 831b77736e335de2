/*
 * Maps channel type names to kind numbers through a fixed name table and flattens a channel tree
 * into a list of elements. FlattenChannelTree walks the tree depth-first without recursion and
 * keeps a stack of the elements of the enclosing nodes, so each new element gets its parent. emit
 * appends to the deque and returns the new element's address, which stays valid for later parent
 * links.
 */
#include "plc/channel_elements.h"

#include "plc/channel_xml.h"
#include "plc/symbol_table.h"

namespace {

constexpr const char* kind_names[channel_kind_count] = {
    "-undefined-", "bit", "byte", "word", "safe word", "int", "safe int", "longword",
    "safe longword", "longint", "safe longint", "float", "dataptr", "struct", "array",
};

} // namespace

const char* channel_kind_name(int kind)
{
    return (kind >= 0 && kind < channel_kind_count) ? kind_names[kind] : kind_names[0];
}

int channel_kind_of(std::string_view typeName)
{
    // The search starts at 1, so the name "-undefined-" itself maps to 0.
    for (int k = 1; k < channel_kind_count; ++k)
        if (typeName == kind_names[k])
            return k;
    return 0;
}

int channel_kind_type_code(int kind)
{
    // The kind names are the symbol library's type names; "-undefined-" is none of them.
    return symbol_type_from_name(channel_kind_name(kind));
}

int FlattenChannelTree(CHANNELELEMLIST& elements, const visual::viz2channel_type* root, int plc)
{
    if (!root)
        return 0;
    const CHANNELELEM* stack[channel_tree_max_depth] = {};
    int depth = 0;
    int count = 0;
    const visual::viz2channel_type* node = root;

    // emit reads depth when it is called, so an element's parent is the row of the node whose
    // children are being walked, or null at the top.
    auto emit = [&](const visual::viz2channel_type* n, int kind, int level, bool head) -> const CHANNELELEM* {
        CHANNELELEM& e = elements.emplace_back();
        e.node = n;
        e.plc = plc;
        e.kind = kind;
        e.level = level;
        e.parent = depth > 0 ? stack[depth - 1] : nullptr;
        e.head = head ? 1 : 0;
        return &e;
    };

    for (;;) {
        while (node) {
            const int kind = channel_kind_of(node->type_name);
            if (kind == 0)
                return -1;
            // A channel item is allowed only at depth 0, and it gets a head element at level 0
            // ahead of its own row.
            if (node->IsItem()) {
                if (depth != 0)
                    return -1;
                emit(node, kind, 0, true);
            }
            const CHANNELELEM* last = emit(node, kind, depth + 1, false);
            // Only rows are counted: a channel with two leaf children gives a head, the channel
            // row at level 1 and two rows at level 2, and the call returns 3.
            ++count;
            if (node->child) {
                if (depth >= channel_tree_max_depth)
                    return -1;
                stack[depth++] = last;
                node = node->child;
            } else {
                node = node->next;
            }
        }
        // Once a sibling chain runs out, depth 0 means the tree is done; otherwise the walk goes
        // on with the next sibling of the enclosing node.
        if (depth == 0)
            return count;
        --depth;
        node = stack[depth]->node->next;
    }
}
