/*
 * Writes and reads the COLORMINMAX record. After version 0, each range gives its limit in "%g"
 * form followed by the four colour fields of qv::color_field_text.
 */
#include "plc/items/color_min_max.h"

#include "foundation/field_splitter.h"
#include "plc/items/item_records.h"

namespace {

// The four colour fields of one range, comma-separated.
std::string color_fields(const COLORITEM& c)
{
    return std::to_string(c.back_set) + "," + qv::color_field_text(c.back_color) + "," +
           std::to_string(c.fore_set) + "," + qv::color_field_text(c.fore_color);
}

} // namespace

std::string COLORMINMAX::GetString() const
{
    if (!IsValid())
        return {};
    return "COLORMINMAX#0,\t\t\t\t" + qv::format_g(first_limit) + "," + color_fields(first) +
           ",\t\t\t\t" + qv::format_g(second_limit) + "," + color_fields(second) + ";";
}

bool COLORMINMAX::FromString(const std::string& line)
{
    std::string record;
    if (!qv::find_item_record(line, "COLORMINMAX#", record))
        return false;
    CFieldSplitter fields(record, ",");
    if (qv::item_record_version(fields, 0) < 0)
        return false;
    // The positions follow the writer. One limit plus four colour fields puts the second limit at
    // field 6 and its colours at 7 to 10.
    fields.GetField(1, first_limit);
    qv::read_color_fields(fields, 2, first);
    fields.GetField(6, second_limit);
    qv::read_color_fields(fields, 7, second);
    return true;
}
