#pragma once
// The binding of an object's property to a PLC variable, with its number display
// format, and the channel reference inside it.

#include "plc/items/base_item.h"

#include <cstdint>
#include <string>

// The page's symbol object. A binding only points to it (the page owns it); it is
// needed to resolve channel and symbol bindings.
class CProjectSymbols;

// The channel variable of a channel binding.
class CHANNELREF {
public:
    int state = -1;              // -1 no reference read; 0 after a successful read
    int plc = -1;                // PLC number of the channel's device
    std::string variable_path;   // path of the member inside the channel variable
    std::string channel_name;    // empty when the reference holds a plain path
    std::string channel_symbol;

    // Assigns the four values; the state stays as it is.
    void Set(int plc_number, const std::string& path, const std::string& name,
             const std::string& symbol);

    // The reference as stored inside the binding record: version 0, PLC, path, name
    // and symbol (texts escaped), joined by the byte 0x1F.
    std::string GetString() const;
    // Reads such a text. Sets the state to -1 first; on success to 0. A text that does
    // not start with a version number and a PLC field fails, leaving the values as
    // they were.
    bool FromString(const std::string& text);
};

class MEMITEM : public BASEITEM {
public:
    // Kinds of binding.
    enum { KIND_DIRECT = 0, KIND_MEMTEXT = 1, KIND_CHANNEL = 2 };

    int active_user = 0;        // 0: the binding is off; exported as the variable's active user
    int reset_event = 0;        // 1 or more: the variable carries a reset event
    int priority = 1;           // 1 high, any other value low; not stored
    int kind = KIND_DIRECT;     // 0 direct address, 1 memory-item text, 2 channel reference
    int plc = 0;                // PLC (node) number of a direct binding, 0 to 31
    int area = 0;               // direct binding: 0 fixed registers, 1 stack, 2 named symbol
    int address = 128;          // register or stack address of a direct binding
    int size = 2;               // size code of a direct binding: 1 byte, 2 word, 4 long, 255 bit
    std::string symbol_name;    // named-symbol binding (area 2)
    std::string mem_text;       // memory-item text without its leading "mem;read;"
    int byte_order = 1;         // 1: the memory's own byte order; 0: bit bytes counted from the other end
    int old_channel_plc = 0;    // channel PLC of the older record layout
    std::string old_channel_path; // channel path of the older layout; moved into `channel` on reading
    CProjectSymbols* symbols = nullptr; // the page's symbol object; not owned, not stored
    CHANNELREF channel;
    int element_size = 0;       // bytes of one element when seen as an array; not stored
    int element_count = 0;      // number of elements; 0: one of the variable's size; not stored
    int display_format = 0;     // 0 number, 1 predefined format, 2 floating point, 3 bit subset
    std::uint8_t decimals = 0;  // format 0: decimal places
    int signed_flag = 0;        // format 0: nonzero when the value is signed
    int predefined_format = 0;  // format 1: index of the predefined format
    int subset_mask = 0;        // format 3: the AND mask
    int subset_position = 0;    // format 3: the bit position

    const char* GetTypeName() const override { return "MEMITEM"; }

    // Valid and switched on.
    bool IsEnabled() const { return IsValid() && active_user != 0; }
    // Enabled, in mode 0 or 1: a binding the element lists count.
    bool IsPlcVariable() const { return IsEnabled() && (mode == 0 || mode == 1); }
    // The size code cut to a byte.
    std::uint8_t GetSize() const { return static_cast<std::uint8_t>(size); }

    // The PLC number of the binding; false (out untouched) when it cannot be told,
    // among others for a channel binding whose reference names no PLC.
    bool GetPlc(unsigned* out) const;

    // Whether the display format suits the variable's size; tells the user when not.
    // A null item passes.
    static bool CheckDisplayFormat(const MEMITEM* item);

    // The "MEMITEM[index]#" record; empty while the item is not used.
    std::string GetString(int index) const;
    // Reads the record of the given index ("MEMITEM#" also serves index 0).
    bool FromString(const std::string& line, int index);
};
