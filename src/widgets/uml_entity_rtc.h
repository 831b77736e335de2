#pragma once
// The clock: shows the PLC's real-time clock as date and time (mode A) or a
// run-time counter in days, hours, minutes and seconds (mode B), through its
// variable (MEMITEM 0, variable part only).
//
// Property strings, four created empty by the constructor (an empty or
// missing entry reads as shown):
//   0 mode "modeA" clock / "modeB" counter (clock)
//   1 clock format: 0 date and time, 1 date, 2 time (0)
//   2 first (largest) counter unit: 0 days, 1 hours, 2 minutes, 3 seconds (0)
//   3 last (smallest) counter unit, same scale (0)
// A line read from a file may carry fewer entries: the setters first grow the
// list to all four.

#include "widgets/widget_base.h"

#include <string>

class CUMLEntityRTC : public qv::WidgetKind<CUMLEntityRTC> {
public:
    static constexpr const char* kTypeName = "uml_rtc";

    CUMLEntityRTC();

    // 1 when property string 0 is "modeB", else 0.
    int GetMode() const;
    // "modeA" for 0, "modeB" for 1, an empty text for any other value.
    void SetMode(int mode);
    int GetClockFormat() const;
    int GetFirstUnit() const;
    int GetLastUnit() const;
    // "%d" of the value.
    void SetClockFormat(int format);
    void SetFirstUnit(int unit);
    void SetLastUnit(int unit);

    // The sample text the page shows for the settings. Mode 0 (clock): format
    // 0 "07.09.2018 11:03:42", 1 the date, 2 the time. Mode 1 (counter): the
    // units from first to last, the first as "1234" with its letter, each
    // further one as " 17h", " 8m" or " 41s". Anything else, or a counter
    // with no unit, gives "???".
    static std::string Preview(int mode, int format, int firstUnit, int lastUnit);
};
