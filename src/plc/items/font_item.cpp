/*
 * Maps a FONTITEM to the applet's names and converts it to and from its record. The record is
 * version 1: the escaped face, size, style and default-size flag, then alignment and second_value.
 * A version 0 record lacks the last two, so the reader leaves those members as they were.
 */
#include "plc/items/font_item.h"

#include "foundation/field_splitter.h"
#include "plc/items/item_records.h"

std::string FONTITEM::GetAlignName() const
{
    // Any value other than 0 or 2, such as 1 or an out-of-range 5, gives "center".
    switch (alignment) {
    case 0: return "left";
    case 2: return "right";
    default: return "center";
    }
}

std::string FONTITEM::GetJavaFamily() const
{
    if (face == "Courier New")
        return "MonoSpaced";
    if (face == "Times New Roman")
        return "Serif";
    return "Dialog"; // "Arial" and every other face
}

std::string FONTITEM::GetString() const
{
    if (!IsValid())
        return {};
    // The face is escaped: a "," or ";" in a font name would otherwise cut the record.
    return "FONTITEM#1,\t\t\t\t\t" + qv::escaped_text(face) + "," + std::to_string(size) + "," +
           std::to_string(style) + "," + std::to_string(default_size) + ",\t\t\t\t\t" +
           std::to_string(alignment) + "," + std::to_string(second_value) + ";";
}

bool FONTITEM::FromString(const std::string& line)
{
    std::string record;
    if (!qv::find_item_record(line, "FONTITEM#", record))
        return false;
    CFieldSplitter fields(record, ",");
    // A record newer than version 1 warns once per load and is read as version 1.
    const int version = qv::item_record_version(fields, 1);
    if (version < 0)
        return false;
    fields.GetField(1, face);
    // The face is unescaped only after splitting, so a comma it restores cannot shift the later
    // fields.
    face = qv::unescaped_text(std::move(face));
    fields.GetField(2, size);
    fields.GetField(3, style);
    fields.GetField(4, default_size);
    if (version >= 1) {
        fields.GetField(5, alignment);
        fields.GetField(6, second_value);
    }
    return true;
}
