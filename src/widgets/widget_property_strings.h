#pragma once
// The settings a widget keeps outside its property items: texts by index in
// the canvas object's string list (the record's "STRARRAY#" section). Flags
// are "1" / "0" and read with an integer conversion (anything else reads as
// its leading number, or 0); integers are decimal; modes are "modeA",
// "modeB" or "modeAB". A getter of an index past the end gives the stated
// default; a setter grows the list to the index it writes (or to the
// widget's full count when one is given).

#include <string>

class CDiagramEntity;

class WidgetPropertyStrings {
public:
    static constexpr const char* kModeA = "modeA";
    static constexpr const char* kModeB = "modeB";
    static constexpr const char* kModeAB = "modeAB";

    // Number of texts in the widget's list.
    static int GetCount(const CDiagramEntity& widget);
    static bool Has(const CDiagramEntity& widget, int index);

    // Text `index`, or `missing` when the list is shorter.
    static std::string GetText(const CDiagramEntity& widget, int index, const std::string& missing = {});
    // The leading decimal number of text `index` (0 when it holds none), or
    // `missing` when the list is shorter.
    static int GetInt(const CDiagramEntity& widget, int index, int missing = 0);
    // GetInt != 0; false when the list is shorter.
    static bool GetFlag(const CDiagramEntity& widget, int index);
    // 0 for "modeA", 1 for "modeB", 2 for "modeAB"; `other` for any other
    // text or when the list is shorter.
    static int GetMode(const CDiagramEntity& widget, int index, int other);

    // Grows the list to `count` texts (new ones empty); a longer list stays.
    static void EnsureCount(CDiagramEntity& widget, int count);
    // Writes text `index`, growing the list to max(index + 1, minimumCount).
    // A negative index is a programming error (debug assertion, nothing written).
    static void SetText(CDiagramEntity& widget, int index, const std::string& text, int minimumCount = 0);
    // "%d" of the value.
    static void SetInt(CDiagramEntity& widget, int index, int value, int minimumCount = 0);
    // "1" or "0".
    static void SetFlag(CDiagramEntity& widget, int index, bool value, int minimumCount = 0);
    // The mode text of 0 to highestMode; an empty text for any other value,
    // and then false.
    static bool SetMode(CDiagramEntity& widget, int index, int mode, int highestMode, int minimumCount = 0);

    // "modeA", "modeB", "modeAB" for 0, 1, 2; "" otherwise.
    static const char* ModeText(int mode);
};
