// Reads arbitrary text as an object line holding item records of every kind, then
// checks that the records this program writes read back to the same records.
//
// The first record written from arbitrary input may still change once: fields that
// older versions stored unescaped (an old channel path, the texts of an old display
// format) are taken as they are, and a "\colon" in them becomes ":" when the written
// record is read again. From then on a record must stay the same; without any
// backslash in the input it must not change at all.

#include "plc/items/color_item.h"
#include "plc/items/color_min_max.h"
#include "plc/items/font_item.h"
#include "plc/items/item_load_context.h"
#include "plc/items/look_item.h"
#include "plc/items/mem_item.h"
#include "plc/items/min_max.h"
#include "plc/items/show_format.h"
#include "plc/items/string_array.h"
#include "plc/items/string_value_array.h"

#include "foundation/user_messages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string stored(std::string record)
{
    record.erase(std::remove(record.begin(), record.end(), '\t'), record.end());
    return record;
}

void require_same(const std::string& first, const std::string& second, const char* kind)
{
    if (first != second) {
        std::fprintf(stderr, "%s record changed on rereading:\n  %s\n  %s\n", kind, first.c_str(),
                     second.c_str());
        std::abort();
    }
}

// Reads the line into a fresh, used item and gives the record it writes.
template <class Item>
std::string reread(const std::string& line, int index)
{
    Item item;
    item.Enable(0);
    if constexpr (requires { item.GetString(index); }) {
        item.FromString(line, index);
        return stored(item.GetString(index));
    } else {
        item.FromString(line);
        return stored(item.GetString());
    }
}

template <class Item>
void check(const std::string& line, int index, bool plain, const char* kind)
{
    const std::string first = reread<Item>(line, index);
    const std::string second = reread<Item>(first, index);
    if (plain)
        require_same(first, second, kind);
    require_same(second, reread<Item>(second, index), kind);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qv::SilentUserMessages quiet;
    static qv::ScopedUserMessages messages(quiet);

    const std::string line(reinterpret_cast<const char*>(data), size);
    qv::ItemLoadContext load;
    qv::ItemLoadScope scope(load);
    const bool plain = line.find('\\') == std::string::npos;
    for (int index = 0; index < 2; ++index) {
        check<MEMITEM>(line, index, plain, "MEMITEM");
        check<SHOWFORMAT>(line, index, plain, "DATAFORMAT");
        check<MINMAX>(line, index, plain, "MINMAX");
        check<STRINGVALUEARRAY>(line, index, plain, "FILEARRAY");
    }
    check<COLORITEM>(line, 0, plain, "COLORITEM");
    check<COLORMINMAX>(line, 0, plain, "COLORMINMAX");
    check<FONTITEM>(line, 0, plain, "FONTITEM");
    check<STRINGARRAY>(line, 0, plain, "STRARRAY");
    check<LOOKITEM>(line, 0, plain, "LOOKITEM");

    CHANNELREF reference;
    if (reference.FromString(line)) {
        CHANNELREF again;
        const std::string first = reference.GetString();
        if (!again.FromString(first))
            std::abort();
        require_same(first, again.GetString(), "channel reference");
    }
    return 0;
}
