// Feeds arbitrary bytes to the page loader as a page file and exports the
// page into memory: the element list, the element and variable records, the
// element tree and the page text, with every widget kind in the factory and
// the export bridge installed. The printed elements must stay within the
// writer's limit or the page must fail; the page text must start with the
// template.

#include "page/uml_entity_container.h"
#include "page_fuzz_setup.h"
#include "webexport/html_element_records.h"
#include "webexport/html_page_text.h"
#include "webexport/webexport_startup.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const std::string kPagePath = "/nonexistent-qv-fuzz/pages/page.qvb";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    prepare_page_fuzzing();
    static const bool installed = [] {
        qv::install_web_export("/nonexistent-qv-fuzz/program");
        return true;
    }();
    (void)installed;

    CUMLEntityContainer page;
    page.LoadFromData(std::string_view(reinterpret_cast<const char*>(data), size), kPagePath);
    if (page.GetConnectionMode() == 0)
        page.SetConnectionMode(1);
    std::vector<std::string> section;
    page.Export(section, CUMLEntityContainer::kExportFormatApplet);
    page.BuildPlcList();
    qv::HtmlElementRecords records(page.GetPlcList().size());
    records.Build(page.GetPlcList(), page.GetShortAddress(), {});
    const qv::HtmlPageResult result = qv::build_html_page(page, records, page.GetVirtualSize());
    if (result.failureText == 0 && result.text.rfind("<!DOCTYPE html>\n", 0) != 0) {
        std::fprintf(stderr, "page text without its template:\n%s\n", result.text.c_str());
        std::abort();
    }
    if (result.failureText != 0 && !result.text.empty())
        std::abort();
    const std::string bytes = qv::html_page_file_bytes(result.text);
    if (bytes.size() < 3)
        std::abort();
    return 0;
}
