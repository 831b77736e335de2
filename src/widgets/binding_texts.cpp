#include "widgets/binding_texts.h"

#include "foundation/debug_assert.h"
#include "plc/items/mem_item.h"

namespace qv {

namespace {

std::string indexed(const char* name, int index)
{
    return std::string(name) + "[" + std::to_string(index) + "]";
}

std::string register_text(const MEMITEM& item)
{
    const int a = item.address;
    if (item.size == 2 && a >= 128 && a <= 255)
        return indexed("D", (a - 128) / 2);
    if (item.size == 4 && a >= 1536 && a <= 25596)
        return indexed("NetLW", (a - 1536) / 4);
    if (item.size == 255 && a >= 64 && a <= 191)
        return indexed("M", a - 64);
    QV_ASSERT(!"register binding without a name");
    return kUnnamedBinding;
}

} // namespace

std::string binding_symbol_text(const MEMITEM& item)
{
    switch (item.area) {
    case 0:
        return register_text(item);
    case 1:
        return indexed(item.size == 1 ? "StackB" : "StackW", item.address);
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

} // namespace qv
