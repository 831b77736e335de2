#pragma once
// A variable record of the HTML export: one widget binding resolved to PLC,
// address, byte width and element count or bit, with the value range, the
// conversion and format characters and the printf format the page runtime
// shows the value with. An element carries up to five (attributes "xd" and
// "xd1" to "xd4").

#include <cstdint>
#include <string>

class MEMITEM;
class MINMAX;
class SHOWFORMAT;

struct HTMLVARITEM {
    std::uint16_t plc = 31;
    std::uint32_t address = 0xFFFFFFFFu;
    // Byte width 1, 2 or 4; 0 for a bit.
    int width = 1;
    int count = 1;
    // Bit number 0 to 7 of a bit variable.
    int bit = 0;
    int writable = 0;
    int rangeValid = 0;
    double min = 0.0;
    double max = 100.0;
    char conv = 'u';
    char fmtChar = '0';
    // Bit subset of format character "s".
    std::uint32_t mask = 0;
    std::uint32_t shift = 0;
    std::string format = "%u";
    std::string prefix;
    std::string postfix;
    std::string separator;
};

namespace qv {

// What building the records of one export counts.
struct HtmlExportCounts {
    // List entries whose object has no element form (or a link button with
    // an unsupported link letter).
    unsigned unexportable = 0;
    // Settings that have no equivalent in the page.
    unsigned unsupported = 0;
};

// Fills the record from the binding: resolved with the page's short-address
// flag, sized, ranged, its characters and format from the binding's display
// format and the display format item (null: none) and range item (null:
// none). The record is expected fresh (default values) with its writable
// field already set. False when the binding does not resolve or its sizes do
// not fit (the record then keeps what was resolved, with count 1); the caller
// tells the user. Unsupported display formats add to counts.unsupported.
bool build_html_var_item(HTMLVARITEM& var, const MEMITEM& binding, const SHOWFORMAT* format, const MINMAX* range,
                         bool shortAddress, int elementKind, HtmlExportCounts& counts);

} // namespace qv
