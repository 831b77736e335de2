#pragma once
// What the widget tests share: the fifteen kinds in factory order with a maker
// each, the English language texts, and a GUI application object for the
// tests that measure text.

#include "foundation/lang_strings.h"
#include "page/uml_entity.h"
#include "widgets/uml_entity_bit_array.h"
#include "widgets/uml_entity_button.h"
#include "widgets/uml_entity_button_url.h"
#include "widgets/uml_entity_dstring.h"
#include "widgets/uml_entity_input_box.h"
#include "widgets/uml_entity_kalendar.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_label_multy.h"
#include "widgets/uml_entity_monitor.h"
#include "widgets/uml_entity_nstate.h"
#include "widgets/uml_entity_progress_bar.h"
#include "widgets/uml_entity_radio_button.h"
#include "widgets/uml_entity_rtc.h"
#include "widgets/uml_entity_slider.h"
#include "widgets/uml_entity_spin.h"

#include "support/gui_application.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace widget_test {

struct Kind {
    const char* name;
    std::function<std::unique_ptr<CUMLEntity>()> make;
    std::function<std::unique_ptr<CUMLEntity>(const std::string&)> create_from_string;
    std::type_index type;
};

template <class W>
Kind kind(const char* name)
{
    return Kind{name, [] { return std::make_unique<W>(); },
                [](const std::string& line) -> std::unique_ptr<CUMLEntity> { return W::CreateFromString(line); },
                std::type_index(typeid(W))};
}

// In the order the object factory tries them.
inline const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all{
        kind<CUMLEntityMonitor>("monitor"),
        kind<CUMLEntityInputBox>("input box"),
        kind<CUMLEntityLabel>("label"),
        kind<CUMLEntityLabelMulty>("multi-text label"),
        kind<CUMLEntityButton>("push button"),
        kind<CUMLEntityButtonURL>("link button"),
        kind<CUMLEntityBitArray>("bit array"),
        kind<CUMLEntitySpin>("spin"),
        kind<CUMLEntityNState>("multi-state"),
        kind<CUMLEntityRadioButton>("radio button"),
        kind<CUMLEntityProgressBar>("progress bar"),
        kind<CUMLEntitySlider>("slider"),
        kind<CUMLEntityKalendar>("calendar"),
        kind<CUMLEntityDString>("dynamic string"),
        kind<CUMLEntityRTC>("clock"),
    };
    return all;
}

// The dynamic class of an element.
inline std::type_index type_of(const CDiagramEntity& element)
{
    return std::type_index(typeid(element));
}

// The English texts from the program folder's bundle, loaded once.
inline void load_english_texts()
{
    static const bool loaded = [] {
        set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, "EN"));
        LoadLangStrings();
        return true;
    }();
    (void)loaded;
}

// A GUI application object (offscreen), created once for the whole binary.
inline void ensure_gui_application() { qv_test::ensure_gui_application(); }

} // namespace widget_test
