/*
 * Builds the rows of the export's element list and of its PLC summary from the export records.
 * Each record gives one list row, coloured by its kind, with a display name for its element and
 * the PLC of each of its four bindings. The summary counts counted bindings per PLC number from 0
 * to 30, in an "other" slot for higher numbers, and counts elements with no known PLC as unbound.
 * Both walks read the bindings through binding_of and decide with counts, which uses the same rule
 * as binding_plcs.
 */
#include "webexport/element_list_rows.h"

#include "foundation/lang_strings.h"
#include "page/element_kind_texts.h"
#include "page/uml_entity.h"

#include <utility>

namespace {

constexpr int kNoElementText = 22086;
constexpr int kOtherPlcText = 22089;
constexpr int kUnboundText = 22090;
// The tally has slots 0 to 30 for PLC numbers, slot 31 for numbers above 30, and slot 32 for
// elements without a known PLC.
constexpr int kOther = 31;
constexpr int kUnbound = 32;

// The binding counts for the lists: binding 0 when valid, the others when
// they are PLC variables.
bool counts(const MEMITEM& binding, int index)
{
    return index == 0 ? binding.IsValid() : binding.IsPlcVariable();
}

// Through the non-const getters, which hand the binding the page's symbols:
// a channel binding needs them to tell its PLC.
const MEMITEM& binding_of(CUMLEntity& widget, int index)
{
    // Any index other than 0 to 2 gives binding 3.
    switch (index) {
    case 0: return *widget.GetMemItem0();
    case 1: return *widget.GetMemItem1();
    case 2: return *widget.GetMemItem2();
    default: return *widget.GetMemItem3();
    }
}

} // namespace

namespace qv {

std::string element_list_name(const CDiagramEntity* element)
{
    const auto* widget = dynamic_cast<const CUMLEntity*>(element);
    if (widget == nullptr)
        return lang_text(kNoElementText);
    // The type caption wins over the kind text. A name is added after two blanks in quotes, for
    // example "Button  'Start'".
    const std::string kind =
        widget->GetTypeCaption().empty() ? element_kind_text(widget->GetType()) : widget->GetTypeCaption();
    const std::string& name = widget->GetUserName();
    return name.empty() ? kind : kind + "  '" + name + "'";
}

std::vector<ElementListRow> element_list_rows(const ExportDataList& list)
{
    std::vector<ElementListRow> rows;
    for (const std::unique_ptr<CExportData>& record : list) {
        // Null records give no row; a record without an element gets a row with no PLC texts.
        if (record == nullptr)
            continue;
        ElementListRow row;
        row.record = record.get();
        switch (record->kind) {
        case CExportData::Warning: row.background = 0x00FFFF; break;
        case CExportData::Error:
            row.background = 0x0000FF;
            row.foreground = 0xFFFFFF;
            break;
        default: break;
        }
        row.element = element_list_name(record->entity);
        auto* widget = dynamic_cast<CUMLEntity*>(record->entity);
        if (widget == nullptr) {
            rows.push_back(std::move(row));
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            const MEMITEM& binding = binding_of(*widget, i);
            // A binding that does not count shows "-"; one that counts but has no PLC number keeps
            // the row's default text.
            if (!counts(binding, i)) {
                row.plcs[static_cast<std::size_t>(i)] = "-";
                continue;
            }
            unsigned plc = 0;
            if (binding.GetPlc(&plc))
                row.plcs[static_cast<std::size_t>(i)] = "plc " + std::to_string(static_cast<int>(plc));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<PlcSummaryRow> plc_summary_rows(const ExportDataList& list)
{
    int tally[33] = {};
    for (const std::unique_ptr<CExportData>& record : list) {
        auto* widget = dynamic_cast<CUMLEntity*>(record != nullptr ? record->entity : nullptr);
        if (widget == nullptr)
            continue;
        bool counted = false;
        for (int i = 0; i < 4; ++i) {
            const MEMITEM& binding = binding_of(*widget, i);
            unsigned plc = 0;
            if (!counts(binding, i) || !binding.GetPlc(&plc))
                continue;
            const int number = static_cast<int>(plc);
            // For example, bindings on PLC 3 and PLC 40 add one to slot 3 and one to slot 31. Two
            // bindings on the same PLC count twice.
            ++tally[number >= 0 && number <= 30 ? number : kOther];
            counted = true;
        }
        // An element counts as unbound also when its bindings count but none can tell its PLC.
        if (!counted)
            ++tally[kUnbound];
    }
    std::vector<PlcSummaryRow> rows;
    // The rows list PLC numbers in ascending order, then other, then unbound, and leave out zero
    // tallies.
    for (int number = 0; number <= 30; ++number) {
        if (tally[number] > 0)
            rows.push_back({std::to_string(number), std::to_string(tally[number])});
    }
    if (tally[kOther] > 0)
        rows.push_back({lang_text(kOtherPlcText), std::to_string(tally[kOther])});
    if (tally[kUnbound] > 0)
        rows.push_back({lang_text(kUnboundText), std::to_string(tally[kUnbound])});
    return rows;
}

} // namespace qv
