#pragma once
// The element record of the HTML export: what one widget's "div" element
// needs, gathered from the widget before the element tree is built. Text
// pointers point into the export's text store; the per-kind block (kindData)
// comes from the store too, zero-filled, and its value lists point at the
// widget's own lists. Records live in the export's record pool.

#include <cstdint>

class STRINGVALUEARRAY;
struct HTMLVARITEM;

// Element kinds, in the order the widget classes are tested.
enum HtmlElementKind : int {
    kHtmlLabel = 1,
    kHtmlMonitor = 2,
    kHtmlInputBox = 3,
    kHtmlButton = 4,
    kHtmlLinkButton = 5,
    kHtmlMultiState = 6,
    kHtmlMultiLabel = 7,
    kHtmlBitArray = 8,
    kHtmlRadioButton = 9,
    kHtmlSlider = 10,
    kHtmlProgressBar = 11,
    kHtmlDynamicString = 12,
    kHtmlSpin = 13,
    kHtmlClock = 14,
    kHtmlCalendar = 15,
};

struct HTMLELEMITEM {
    int kind = 0;
    const char* name = nullptr;
    const char* js = nullptr;
    const char* jo = nullptr;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int align = 1;
    int align2 = 1;
    HTMLVARITEM* var[5] = {};
    void* kindData = nullptr;
    int fontFamily = 0;
    int fontSize = 12;
    int fontStyle = 0;
    int lookFlag = 0;
    int lookBits = 0;
    int mode3 = 0;
    int colorFlags = 0;
    std::uint32_t colors[6] = {};
    double limit1 = 0.0;
    double limit2 = 0.0;
};

// Per-kind blocks.
struct HtmlLabelData {
    const char* text;
    int flags;
};
struct HtmlInputBoxData {
    const char* text;
};
struct HtmlButtonData {
    int toggle;
    const char* onText;
    float onValue;
    const char* offText;
    float offValue;
};
struct HtmlLinkButtonData {
    char letter;
    const char* caption;
    const char* targetPage;
    const char* extraText;
    const STRINGVALUEARRAY* values;
};
// Multi-state image, multi-text label, bit array, radio button, spin.
struct HtmlValueListData {
    const STRINGVALUEARRAY* values;
};
struct HtmlClockData {
    int mode;
    int first;
    int second;
};
struct HtmlCalendarData {
    int useBinding;
    int useList1;
    int useList2;
    int flag3;
    int mode;
    int flag5;
    int flag6;
    const char* text;
    HTMLVARITEM* binding1;
    const STRINGVALUEARRAY* list1;
    const STRINGVALUEARRAY* list2;
};

// The element class ("txt", "vdp", ...) and the element's text for a kind
// whose text is fixed ("?"); null for a kind outside 1 to 15.
const char* html_element_class(int kind);
