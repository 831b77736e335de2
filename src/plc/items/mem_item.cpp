#include "plc/items/mem_item.h"

#include "foundation/debug_assert.h"
#include "foundation/field_splitter.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "plc/items/item_records.h"
#include "plc/mem_item_parser.h"

#include <charconv>

namespace {

constexpr int newest_version = 8;
constexpr char channel_separator[] = "\x1F";

// A field that C's sscanf("%u%c") reads as exactly one item: blanks, an optional sign
// and decimal digits, with nothing after them.
bool is_unsigned_number(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i > digits && i == text.size();
}

// A text of the reference as it is stored: escaped, and without the separator byte,
// which no text can carry (a path of the older layout may hold one).
std::string reference_text(std::string text)
{
    std::erase(text, channel_separator[0]);
    return qv::escaped_text(std::move(text));
}

} // namespace

void CHANNELREF::Set(int plc_number, const std::string& path, const std::string& name,
                     const std::string& symbol)
{
    plc = plc_number;
    variable_path = path;
    channel_name = name;
    channel_symbol = symbol;
}

std::string CHANNELREF::GetString() const
{
    // The version is written as 0 whatever the state. Path and symbol are escaped like
    // the name, so that no "," or ";" from a channel description cuts the binding record.
    return "0" + std::string(channel_separator) + std::to_string(plc) + channel_separator +
           reference_text(variable_path) + channel_separator + reference_text(channel_name) +
           channel_separator + reference_text(channel_symbol);
}

bool CHANNELREF::FromString(const std::string& text)
{
    state = -1;
    CFieldSplitter fields(text, channel_separator);
    std::string version;
    fields.GetField(0, version);
    if (fields.GetSize() < 2 || !is_unsigned_number(version))
        return false;
    // Any version reads as version 0, the only one there is.
    fields.GetField(1, plc);
    fields.GetField(2, variable_path);
    variable_path = qv::unescaped_text(std::move(variable_path));
    fields.GetField(3, channel_name);
    channel_name = qv::unescaped_text(std::move(channel_name));
    fields.GetField(4, channel_symbol);
    channel_symbol = qv::unescaped_text(std::move(channel_symbol));
    state = 0;
    return true;
}

bool MEMITEM::GetPlc(unsigned* out) const
{
    if (!QV_ASSERT(out))
        return false;
    switch (kind) {
    case KIND_DIRECT:
        *out = static_cast<unsigned>(plc);
        return true;
    case KIND_MEMTEXT: {
        CMemItemParser parser;
        parser.SetBigEndian(byte_order == 0);
        if (parser.Parse(1, ("mem;read;" + mem_text).c_str()) != memitem_ok)
            return false;
        if (parser.GetType() == memitem_type_bit && parser.GetCount() != 1)
            return false; // several bits name no single variable
        *out = static_cast<unsigned>(parser.GetNode());
        return true;
    }
    case KIND_CHANNEL:
        // A reference that names no device (never filled: PLC -1) gives no PLC. The
        // state is not the test: a channel taken over from the older record layout or
        // just picked (CHANNELREF::Set) keeps state -1 but names its PLC.
        if (!symbols || channel.plc < 0)
            return false;
        *out = static_cast<unsigned>(channel.plc);
        return true;
    default:
        QV_ASSERT(false && "unknown binding kind");
        return false;
    }
}

bool MEMITEM::CheckDisplayFormat(const MEMITEM* item)
{
    if (!item)
        return true;
    if (item->display_format == 1 && item->size != 2) {
        qv::message_box(lang_text(22031), qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        return false;
    }
    if (item->display_format == 2 && item->size != 4) {
        qv::message_box(lang_text(22032), qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        return false;
    }
    return true;
}

std::string MEMITEM::GetString(int index) const
{
    if (!IsValid())
        return {};
    // Appended field by field into one text: every element of a page writes
    // four of these.
    std::string text = qv::indexed_item_key("MEMITEM", index);
    const auto n = [&text](int value) {
        char digits[16];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        text += ',';
    };
    n(newest_version);
    n(plc);
    n(area);
    n(address);
    n(size);
    n(kind);
    text += qv::escaped_text(mem_text);
    text += ',';
    n(display_format);
    n(decimals);
    n(signed_flag);
    // The old channel fields are written as PLC 9 and an empty path; the channel lives
    // in the reference at the end.
    n(9);
    text += ',';
    n(subset_mask);
    n(subset_position);
    n(predefined_format);
    n(active_user);
    n(reset_event);
    n(byte_order);
    text += qv::escaped_text(symbol_name);
    text += ',';
    text += channel.GetString();
    text += ';';
    return text;
}

bool MEMITEM::FromString(const std::string& line, int index)
{
    std::string record;
    if (!qv::find_indexed_item_record(line, "MEMITEM", index, record))
        return false;
    CFieldSplitter fields(record, ",");
    const int version = qv::item_record_version(fields, newest_version);
    if (version < 0)
        return false; // the binding stays as it was

    fields.GetField(1, plc);
    fields.GetField(2, area);
    fields.GetField(3, address);
    fields.GetField(4, size);
    if (version == 0)
        return true; // its fifth field is not the kind

    fields.GetField(5, kind);
    fields.GetField(6, mem_text);
    mem_text = qv::unescaped_text(std::move(mem_text));
    if (version >= 2) {
        int digits = 0;
        fields.GetField(7, display_format);
        fields.GetField(8, digits);
        decimals = static_cast<std::uint8_t>(digits);
        fields.GetField(9, signed_flag);
    }
    if (version >= 3) {
        fields.GetField(10, old_channel_plc);
        fields.GetField(11, old_channel_path);
    }
    if (version >= 4) {
        fields.GetField(12, subset_mask);
        fields.GetField(13, subset_position);
    }
    if (version >= 5)
        fields.GetField(14, predefined_format);
    if (version >= 6) {
        fields.GetField(15, active_user);
        fields.GetField(16, reset_event);
    }
    if (version >= 7)
        fields.GetField(17, byte_order);
    // A channel of the older layout moves into the reference.
    if (!old_channel_path.empty()) {
        channel.plc = old_channel_plc;
        channel.variable_path = old_channel_path;
        old_channel_path.clear();
    }
    if (version >= 8) {
        std::string reference;
        fields.GetField(18, symbol_name);
        symbol_name = qv::unescaped_text(std::move(symbol_name));
        fields.GetField(19, reference);
        const bool reference_read = channel.FromString(reference);
        QV_ASSERT(reference_read);
    }
    return true;
}
