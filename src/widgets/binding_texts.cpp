/*
 * Turns a MEMITEM into the texts the binding page and screen readers use. Register areas 0 and 1
 * are named through register_name, area 2 by its symbol name, and channel references through
 * channel_field_text, which keeps only the part of the path past the channel symbol.
 */
#include "widgets/binding_texts.h"

#include "foundation/debug_assert.h"
#include "plc/items/mem_item.h"
#include "plc/register_names.h"

namespace qv {

namespace {

std::string register_text(const MEMITEM& item)
{
    std::string name = register_name({item.area, item.size, item.address});
    if (name.empty()) {
        QV_ASSERT(!"register binding without a name");
        return kUnnamedBinding;
    }
    return name;
}

} // namespace

std::string binding_symbol_text(const MEMITEM& item)
{
    switch (item.area) {
    case 0:
    case 1:
        return register_text(item);
    case 2:
        return item.symbol_name;
    default:
        QV_ASSERT(!"binding area not known");
        return kUnnamedBinding;
    }
}

std::string channel_field_text(const CHANNELREF& reference)
{
    if (reference.channel_name.empty())
        return reference.variable_path;
    std::string text = ">" + reference.channel_name + "<";
    const std::string& path = reference.variable_path;
    const std::string& symbol = reference.channel_symbol;
    // For example, channel "Ch", symbol "ab" and path "ab.x" give ">Ch< .x". A path that equals
    // the symbol, or is no longer than it, gives just ">Ch<".
    if (path != symbol && path.size() > symbol.size()) {
        std::size_t start = symbol.size();
        // Never start inside a UTF-8 sequence.
        while (start < path.size() && (static_cast<unsigned char>(path[start]) & 0xC0) == 0x80)
            ++start;
        if (start < path.size())
            text += " " + path.substr(start);
    }
    return text;
}

std::string variable_text(const MEMITEM& item)
{
    switch (item.kind) {
    case MEMITEM::KIND_MEMTEXT: return item.mem_text;
    case MEMITEM::KIND_CHANNEL: return channel_field_text(item.channel);
    default: return item.area == 2 ? item.symbol_name : register_name({item.area, item.size, item.address});
    }
}

} // namespace qv
