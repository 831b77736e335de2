/*
 * Maps the type name of a captionless element to its localized kind word. It compares the type
 * against the factory's type name for each listed slot.
 */
#include "page/element_kind_texts.h"

#include "foundation/lang_strings.h"
#include "page/uml_control_factory.h"

namespace qv {

std::string element_kind_text(const std::string& type)
{
    using Slot = CUMLControlFactory::Slot;
    static const struct {
        Slot slot;
        const char* key;
    } kinds[] = {
        {CUMLControlFactory::SlotLineSegment, "kind_link_line"}, {CUMLControlFactory::SlotClass, "kind_class"},
        {CUMLControlFactory::SlotPackage, "kind_package"},       {CUMLControlFactory::SlotInterface, "kind_interface"},
        {CUMLControlFactory::SlotClassTemplate, "kind_template"},
    };
    for (const auto& [slot, key] : kinds) {
        if (type != CUMLControlFactory::GetSlotTypeName(slot))
            continue;
        std::string text;
        if (!lang_section_text("page editor", key, text))
            text = "???";
        return text;
    }
    return {};
}

} // namespace qv
