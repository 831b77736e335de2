/*
 * Writes and reads the indexed DATAFORMAT record of a display format. GetString writes version 4.
 * FromString handles versions 0 and 1 by filling the old_* number-format fields. It reads versions
 * 2 and up by field position, adding the width from version 3 and the text flag, the text and the
 * unescaping of prefix, suffix and text from version 4.
 */
#include "plc/items/show_format.h"

#include "foundation/debug_assert.h"
#include "foundation/field_splitter.h"
#include "plc/items/item_records.h"

namespace {

// Highest version FromString passes to the version check; GetString opens every record with this
// same version, 4.
constexpr int newest_version = 4;

// Copies the three old number-format fields, starting at field first, into the item and sets
// old_present so that the widget base takes them over.
void read_old_format(const CFieldSplitter& fields, int first, SHOWFORMAT& item)
{
    int digits = 0;
    fields.GetField(first, item.old_format);
    fields.GetField(first + 1, digits);
    item.old_digits = static_cast<std::uint8_t>(digits);
    fields.GetField(first + 2, item.old_sign);
    item.old_present = 1;
}

// Reads an int field and keeps its low 8 bits as a signed value, so 200 in the file becomes -56.
std::int8_t read_int8(const CFieldSplitter& fields, int index)
{
    int value = 0;
    fields.GetField(index, value);
    return static_cast<std::int8_t>(value);
}

} // namespace

std::string SHOWFORMAT::GetModeName() const
{
    switch (format_mode) {
    case 1: return "fix";
    case 2: return "exp";
    default: return "auto";
    }
}

std::string SHOWFORMAT::GetString(int index) const
{
    if (!IsValid())
        return {};
    return qv::indexed_item_key("DATAFORMAT", index) + "4,\t\t\t\t\t" + std::to_string(plus_sign) +
           ",\t\t\t\t\t" + std::to_string(format_mode) + "," + std::to_string(precision) +
           ",\t\t\t\t\t" + qv::escaped_text(prefix) + "," + qv::escaped_text(suffix) +
           ",\t\t\t\t\t" + std::to_string(width) + ",\t\t\t\t\t" + std::to_string(text_flag) + "," +
           qv::escaped_text(text) + ";";
}

bool SHOWFORMAT::FromString(const std::string& line, int index)
{
    std::string record;
    if (!qv::find_indexed_item_record(line, "DATAFORMAT", index, record))
        return false;
    // Cleared only once the record is found, so only a version-0 or version-1 record leaves
    // old_present set.
    old_present = 0;
    CFieldSplitter fields(record, ",");
    const int version = qv::item_record_version(fields, newest_version);
    if (version < 0)
        return false;

    switch (version) {
    case 0:
        // In version 0 the old format fills fields 1 to 3 and nothing else is read, so every other
        // member keeps its value.
        read_old_format(fields, 1, *this);
        break;
    case 1:
        // Version 1 layout: the plus sign is in field 1, the old format in fields 2 to 4, the mode
        // in field 5 and the precision in field 6.
        QV_ASSERT(false && "display format record of version 1"); // reported, then read
        fields.GetField(1, plus_sign);
        read_old_format(fields, 2, *this);
        fields.GetField(5, format_mode);
        precision = read_int8(fields, 6);
        break;
    // Versions 2 and up; prefix and suffix are unescaped only from version 4, which is the version
    // GetString escapes them in.
    default:
        fields.GetField(1, plus_sign);
        fields.GetField(2, format_mode);
        precision = read_int8(fields, 3);
        fields.GetField(4, prefix);
        fields.GetField(5, suffix);
        if (version >= 3)
            width = read_int8(fields, 6);
        if (version >= 4) {
            prefix = qv::unescaped_text(std::move(prefix));
            suffix = qv::unescaped_text(std::move(suffix));
            fields.GetField(7, text_flag);
            fields.GetField(8, text);
            text = qv::unescaped_text(std::move(text));
        }
        break;
    }
    return true;
}
