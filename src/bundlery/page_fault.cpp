/*
 * Turns a page fault into one short sentence in Czech or English. The text is picked by the fault
 * kind, and its placeholders are filled from the fault's detail and, for kinds that carry one, its
 * number. The number is formatted for every kind, even the kinds whose text does not use it.
 */
#include "bundlery/page_fault.h"

#include "foundation/lang_strings.h"

namespace qv::packer {

std::string describe_page_fault(const page_fault& f, packer_language language)
{
    // Any language other than Czech gets the English text.
    const bool cz = language == packer_language::czech;
    // Converted once up front; only list_size, size_limits and page_text_count put it into their
    // text.
    const std::string number = std::to_string(f.number);
    switch (f.kind) {
    case page_fault_kind::list_size:
        // The 21 and 1048575 bytes here are fixed text, not read from the limits the page reader
        // checks.
        return format_text(cz ? "velikost seznamu %s (%s B) je mimo meze 21 až 1048575 B"
                              : "the size of the list %s (%s B) is outside 21 to 1048575 bytes",
                           {f.detail, number});
    case page_fault_kind::list_unreadable:
        return format_text(cz ? "seznam %s nelze přečíst" : "the list %s cannot be read", {f.detail});
    case page_fault_kind::list_format:
        return format_text(cz ? "seznam %s nemá očekávaný formát" : "the list %s has a wrong format", {f.detail});
    case page_fault_kind::list_empty:
        return format_text(cz ? "seznam %s neobsahuje žádný soubor" : "the list %s names no file", {f.detail});
    case page_fault_kind::name_outside:
        return format_text(cz ? "jméno \"%s\" v seznamu míří mimo složku exportu"
                              : "the listed name \"%s\" points outside the export folder",
                           {f.detail});
    case page_fault_kind::file_status:
        return format_text(cz ? "soubor %s chybí nebo to není běžný soubor" : "%s is missing or not a regular file",
                           {f.detail});
    case page_fault_kind::unknown_kind:
        return format_text(cz ? "soubor %s je druhu, který export nesmí obsahovat"
                              : "%s is of a kind an export may not hold",
                           {f.detail});
    case page_fault_kind::size_limits:
        return format_text(cz ? "velikost souboru %s (%s B) je mimo meze jeho druhu"
                              : "the size of %s (%s B) is outside the limits of its kind",
                           {f.detail, number});
    case page_fault_kind::image_header:
        return format_text(cz ? "soubor %s není čitelný obrázek" : "%s is not a readable image", {f.detail});
    case page_fault_kind::page_text_name:
        return format_text(cz ? "stránka %s patří k jiné stránce" : "the page text %s belongs to another page",
                           {f.detail});
    case page_fault_kind::page_text_count:
        // Only the count is shown, not the page name held in detail.
        return format_text(cz ? "počet stránek HTML je %s místo jedné" : "%s page texts instead of exactly one",
                            {number});
    }
    // Reached only for a value outside the enum's named kinds, such as one made by a cast; every
    // named kind returns inside the switch.
    return "?";
}

} // namespace qv::packer
