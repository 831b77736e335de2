// Arbitrary bytes read as a page file, then edited as the page editor does:
// elements moved with their links following, chains merged, styled and
// reversed, copied and pasted, undone, dangling links removed, an element
// deleted with its chains, and the applet settings section made. Nothing may
// crash or hang (a chain running in a circle ends every walk), every name
// lookup must find an object that is on the page and holds that name, and the
// edited page settles as a read page does: its text read and written again may
// change once (what came from the input may, as in the page file target), and
// from then on stays the same.

#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "page_fuzz_setup.h"
#include "page_text.h"

#include "fuzz_require.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check_lookups(const CUMLEntityContainer& page)
{
    for (int i = 0; CDiagramEntity* obj = page.GetAt(i); ++i) {
        const std::string name = obj->GetName();
        if (name.empty())
            continue;
        CUMLEntity* found = page.FindEntityByName(name);
        require(found != nullptr && found->GetName() == name && page.Find(found) >= 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    prepare_page_fuzzing();

    CUMLEntityContainer page;
    page.LoadFromData(std::string_view(reinterpret_cast<const char*>(data), size), kFuzzPagePath);
    check_lookups(page);

    // Every other element moves; the links follow in one call.
    page.Snapshot();
    std::vector<CUMLEntity*> moved;
    for (int i = 0; CDiagramEntity* obj = page.GetAt(i); ++i) {
        auto* element = dynamic_cast<CUMLEntity*>(obj);
        if (element != nullptr && dynamic_cast<CUMLLineSegment*>(obj) == nullptr && i % 2 == 0) {
            element->MoveRect(7, -3);
            moved.push_back(element);
        }
    }
    page.AdjustLinks(moved);
    for (int i = 0; CDiagramEntity* obj = page.GetAt(i); ++i) {
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(obj)) {
            page.ApplyLinkStyle(segment);
            (void)page.GetFirstSegment(segment);
        }
    }
    check_lookups(page);

    // Each segment in turn selected alone and reversed.
    for (int i = 0; CDiagramEntity* obj = page.GetAt(i); ++i) {
        if (dynamic_cast<CUMLLineSegment*>(obj) == nullptr)
            continue;
        page.UnselectAll();
        obj->Select(true);
        page.ReverseSelectedLink();
    }

    // Copy everything, paste it back, undo twice.
    page.SelectAll();
    page.CopyAllSelected();
    page.Snapshot();
    page.Paste();
    check_lookups(page);
    page.Undo();
    page.Undo();
    check_lookups(page);

    std::vector<std::string> section;
    (void)page.ExportAppletIni(section);

    page.RemoveDanglingLinks();
    if (page.GetSize() > 0)
        page.RemoveAt(0);
    check_lookups(page);

    const std::string once = rewritten_page(written_page(page));
    const std::string twice = rewritten_page(once);
    if (twice != once) {
        std::fprintf(stderr, "edited page changed on rereading:\n%s\n---\n%s\n", once.c_str(), twice.c_str());
        std::abort();
    }
    return 0;
}
