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
};
