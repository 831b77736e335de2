// The HTML export of whole pages into a folder (records, element tree, page
// text, the page file, the runtime files copied and the export list): the
// largest page of value monitors whose printed elements stay within the
// 65,536-byte limit, and 1,000 widgets of all fifteen kinds split over pages
// of 100 as a user would lay them out. Goal: below 100 ms per page.

#include "canvas/export_data.h"
#include "foundation/user_messages.h"
#include "page/uml_entity_container.h"
#include "webexport/export_file_registry.h"
#include "webexport/html_element_records.h"
#include "webexport/html_elements.h"
#include "webexport/html_page_export.h"
#include "webexport/my_xml_writer.h"
#include "webexport/webexport_startup.h"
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
#include "widgets/widget_factories.h"
#include "support/gui_application.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Maker = std::function<std::unique_ptr<CUMLEntity>()>;

template <class W>
Maker maker()
{
    return [] { return std::make_unique<W>(); };
}

const std::vector<Maker>& all_kinds()
{
    static const std::vector<Maker> makers = {
        maker<CUMLEntityLabel>(),       maker<CUMLEntityMonitor>(),     maker<CUMLEntityInputBox>(),
        maker<CUMLEntityButton>(),      maker<CUMLEntityButtonURL>(),   maker<CUMLEntityNState>(),
        maker<CUMLEntityLabelMulty>(),  maker<CUMLEntityBitArray>(),    maker<CUMLEntityRadioButton>(),
        maker<CUMLEntitySlider>(),      maker<CUMLEntityProgressBar>(), maker<CUMLEntityDString>(),
        maker<CUMLEntitySpin>(),        maker<CUMLEntityRTC>(),         maker<CUMLEntityKalendar>(),
    };
    return makers;
}

struct Setup {
    qv::SilentUserMessages silent;
    std::unique_ptr<qv::ScopedUserMessages> scope;
    qv_test::TempFolder folder{"qv-webexport-bench"};
    Setup()
    {
        qv_test::ensure_gui_application();
        register_widget_factories();
        folder.write("program/viz.js", std::string(20000, '/'));
        folder.write("program/viz.css", std::string(5000, '*'));
        folder.write("pictures/state.png", std::string(2000, 'p'));
        qv::install_web_export(folder / "program");
        scope = std::make_unique<qv::ScopedUserMessages>(silent);
    }
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

std::unique_ptr<CUMLEntityContainer> make_page(const std::string& exportFolder)
{
    auto page = std::make_unique<CUMLEntityContainer>();
    page->SetExportDirectory(exportFolder);
    page->SetShowExportDialog(0);
    page->SetQuietExport(1);
    page->SetConnectionMode(1);
    page->SetVirtualSize({1920, 1080});
    return page;
}

// Adds monitors on a grid, each bound to its own register.
void add_monitor(CUMLEntityContainer& page, int i)
{
    auto monitor = std::make_unique<CUMLEntityMonitor>();
    monitor->SetRect((i % 20) * 90, (i / 20) * 30, (i % 20) * 90 + 85, (i / 20) * 30 + 25);
    MEMITEM binding = *monitor->GetMemItem0();
    binding.address = 100 + i;
    monitor->SetMemItem0(binding);
    page.Add(std::move(monitor));
}

// Fills a widget in as a user does before an export: each value list it
// uses holds two states (pictures where the list holds pictures), and each
// binding it uses reads a register of its own, so that the page check passes.
void make_exportable(CUMLEntity& widget, int index, const std::string& picture)
{
    for (STRINGVALUEARRAY* list :
         {widget.GetStringValueArray0(), widget.GetStringValueArray1(), widget.GetStringValueArray2()}) {
        if (!list->IsValid() || list->GetSize() > 0)
            continue;
        for (int state = 0; state < 2; ++state)
            list->Add(list->list_mode == 1 ? picture : "State " + std::to_string(state), static_cast<float>(state));
    }
    int slot = 0;
    for (MEMITEM* binding : {widget.GetMemItem0(), widget.GetMemItem1(), widget.GetMemItem2(), widget.GetMemItem3()}) {
        if (binding->IsValid())
            binding->address = 100 + index * 4 + slot;
        ++slot;
    }
}

// The printed size of the page's elements.
std::size_t printed_size(CUMLEntityContainer& page)
{
    page.BuildPlcList();
    qv::HtmlElementRecords records(page.GetPlcList().size());
    records.Build(page.GetPlcList(), false, {});
    pugi::xml_document document;
    htmlvis_add_elements(document, records.First(), records.Count());
    auto writer = std::make_unique<my_xml_writer>();
    document.print(*writer, "\t", pugi::format_indent);
    return writer->total();
}

// Exports the page; false, with the benchmark stopped on the reason (the
// page check's first message when it refused the page), when the export
// stopped.
bool export_page(benchmark::State& state, CUMLEntityContainer& page)
{
    if (qv::ExportHTML(&page, {}) == 1)
        return true;
    std::string reason = "the export stopped";
    for (const auto& message : page.GetCheckMessages()) {
        if (message->kind == CExportData::Error) {
            reason += ": the page check refused the page: " + message->message;
            break;
        }
    }
    state.SkipWithError(reason.c_str());
    return false;
}

void BM_LargestPageWithinTheLimit(benchmark::State& state)
{
    Setup& s = setup();
    auto page = make_page(s.folder / "largest");
    int count = 0;
    while (true) {
        add_monitor(*page, count);
        if (printed_size(*page) > my_xml_writer::kLimit) {
            page->RemoveAt(page->GetSize() - 1);
            break;
        }
        ++count;
    }
    for (auto _ : state) {
        if (!export_page(state, *page))
            break;
    }
    state.counters["widgets"] = count;
    state.counters["printed_bytes"] = static_cast<double>(printed_size(*page));
}
BENCHMARK(BM_LargestPageWithinTheLimit)->Unit(benchmark::kMillisecond);

void BM_ThousandWidgetsOverTenPages(benchmark::State& state)
{
    Setup& s = setup();
    constexpr int kWidgets = 1000;
    constexpr int kPerPage = 100;
    std::vector<std::unique_ptr<CUMLEntityContainer>> pages;
    for (int p = 0; p < kWidgets / kPerPage; ++p) {
        auto page = make_page(s.folder / ("pages/page" + std::to_string(p)));
        for (int i = 0; i < kPerPage; ++i) {
            std::unique_ptr<CUMLEntity> widget = all_kinds()[static_cast<std::size_t>(i) % all_kinds().size()]();
            const int left = (i % 10) * 190;
            const int top = (i / 10) * 100;
            widget->SetRect(left, top, left + 180, top + 90);
            make_exportable(*widget, p * kPerPage + i, s.folder / "pictures/state.png");
            page->Add(std::move(widget));
        }
        if (printed_size(*page) > my_xml_writer::kLimit)
            throw std::runtime_error("a page of 100 widgets over the element limit");
        pages.push_back(std::move(page));
    }
    bool exported = true;
    for (auto _ : state) {
        for (auto& page : pages) {
            exported = export_page(state, *page);
            if (!exported)
                break;
        }
        if (!exported)
            break;
    }
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["per_page"] = benchmark::Counter(static_cast<double>(pages.size()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandWidgetsOverTenPages)->Unit(benchmark::kMillisecond);

} // namespace
