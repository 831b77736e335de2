/*
 * Writes and reads the LOOKITEM record: version 2 with the four user options in the order border,
 * orientation, value, fourth. Five fixed trailing fields follow: 0, two empty texts, 0 and 0. The
 * reader never reads them, and the offered flags and the size are neither written nor read.
 */
#include "plc/items/look_item.h"

#include "foundation/field_splitter.h"
#include "plc/items/item_records.h"

std::string LOOKITEM::GetString() const
{
    if (!IsValid())
        return {};
    return "LOOKITEM#2," + std::to_string(border_shown) + "," + std::to_string(orientation) + "," +
           std::to_string(value_shown) + "," + std::to_string(fourth_option) + ",0,,,0,0;";
}

bool LOOKITEM::FromString(const std::string& line)
{
    std::string record;
    if (!qv::find_item_record(line, "LOOKITEM#", record))
        return false;
    CFieldSplitter fields(record, ",");
    if (qv::item_record_version(fields, 2) < 0)
        return false;
    // Versions 0 to 2 carry the same four values.
    fields.GetField(1, border_shown);
    fields.GetField(2, orientation);
    fields.GetField(3, value_shown);
    fields.GetField(4, fourth_option);
    return true;
}
