#pragma once
// Rebuilds a page element from its page-file line. The factory knows no
// format itself: it offers the line to each element class's CreateFromString
// in a fixed order and returns the first object that accepts it. A class
// accepts only a line whose type (before the single "$", trimmed) equals its
// type name exactly, so at most one class accepts a given line.
//
// The page library cannot link the libraries built on it, so the classes are
// installed into slots: the link line is the page's own and always present;
// the widgets library installs its fifteen classes through Register (see
// register_widget_factories() there); the class-diagram shapes install theirs
// the same way. An empty slot is skipped.

#include <functional>
#include <memory>
#include <string>

class CUMLEntity;

class CUMLControlFactory {
public:
    // The slots in the order they are tried.
    enum Slot : int {
        SlotMonitor = 0,   // "uml_monitor"
        SlotInputBox,      // "uml_inputbox"
        SlotLabel,         // "uml_label"
        SlotLabelMulty,    // "uml_labelmulty"
        SlotButton,        // "uml_button"
        SlotButtonURL,     // "uml_buttonURL"
        SlotBitArray,      // "uml_bitarray"
        SlotSpin,          // "uml_spin"
        SlotNState,        // "uml_nstate"
        SlotRadioButton,   // "uml_radiobutton"
        SlotProgressBar,   // "uml_note"
        SlotSlider,        // "uml_slider"
        SlotKalendar,      // "uml_kalendar"
        SlotDString,       // "uml_dstring"
        SlotRTC,           // "uml_rtc"
        SlotClass,         // "uml_class"
        SlotLineSegment,   // "uml_line" (installed by the page itself)
        SlotPackage,       // "uml_package"
        SlotInterface,     // "uml_interface"
        SlotClassTemplate, // "uml_template"
        SlotCount
    };
    // Slots below this one are the widgets.
    static constexpr int kWidgetSlotCount = SlotClass;

    // A class's CreateFromString: a new object that read the whole line, or
    // null when the line is not of its class. A function returning a
    // std::unique_ptr of any class derived from CUMLEntity fits.
    using Creator = std::function<std::unique_ptr<CUMLEntity>(const std::string& line)>;

    // The new object, owned by the caller, or null when no class accepts the
    // line (unknown type, no "$", a type that differs only in letter case, a
    // refused record, the placeholder "uml_dummy", an empty line).
    static std::unique_ptr<CUMLEntity> CreateFromString(const std::string& line);

    // Installs (or, with an empty creator, removes) the class of a slot; a
    // slot outside the table is a programming error (debug assertion).
    // Installing is meant for start-up, before any page is read.
    static void Register(Slot slot, Creator creator);
    // Whether a slot holds a class.
    static bool IsRegistered(Slot slot);
    // The type name a slot stands for ("uml_monitor" ...); empty outside the table.
    static const char* GetSlotTypeName(Slot slot);
};
