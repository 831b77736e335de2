#pragma once
// The font of an object's text, as plain data (the drawing code maps it to its fonts).

#include "plc/items/base_item.h"

#include <string>

class FONTITEM : public BASEITEM {
public:
    int size = 12;                // point size
    std::string face = "Dialog";  // face name
    int style = 0;                // style chosen on the font page: 1 italic, 2 bold
    int align_enabled = 0;        // 1 when the owner lets the user choose the alignment
    int alignment = 1;            // 0 left, 1 centre, 2 right
    int spare_value = 0;          // copied only, not stored
    int second_value = 1;         // stored and copied; its meaning is the owner's
    int default_size = 0;         // 1: the export leaves the size to the web runtime

    const char* GetTypeName() const override { return "FONTITEM"; }

    // "left" for 0, "right" for 2, "center" otherwise.
    std::string GetAlignName() const;
    // 0 when the default-size flag is set, else the size.
    int GetAppletSize() const { return default_size ? 0 : size; }
    // The applet's font family for the face (exact, case-sensitive match).
    std::string GetJavaFamily() const;

    // The "FONTITEM#" record; empty while the item is not used.
    std::string GetString() const;
    bool FromString(const std::string& line);
};
