/*
 * Writes and reads the indexed MINMAX record, holding a version field (written as 0), the minimum
 * and the maximum. FromString leaves both values untouched when the record is missing or its
 * version check fails.
 */
#include "plc/items/min_max.h"

#include "foundation/field_splitter.h"
#include "plc/items/item_records.h"

std::string MINMAX::GetString(int index) const
{
    if (!IsValid())
        return {};
    return qv::indexed_item_key("MINMAX", index) + "0," + qv::format_g(minimum) + "," +
           qv::format_g(maximum) + ";";
}

bool MINMAX::FromString(const std::string& line, int index)
{
    std::string record;
    if (!qv::find_indexed_item_record(line, "MINMAX", index, record))
        return false;
    CFieldSplitter fields(record, ",");
    if (qv::item_record_version(fields, 0) < 0)
        return false;
    fields.GetField(1, minimum);
    fields.GetField(2, maximum);
    return true;
}
