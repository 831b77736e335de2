#pragma once
// The bridge from a page element to the export that checks it. An element's
// check record (CUMLEntity::GetExportData) is what the export's generator
// makes of it: kind 0 with the generated text when the element exports
// cleanly, kind 2 with a message and the page key of the faulty item when it
// cannot. The export library installs a maker of generators at start-up; the
// page library only calls through this interface. Without one installed every
// element checks clean.

#include <functional>
#include <memory>
#include <string>

class CExportData;
class CUMLEntity;
class CUMLEntityContainer;

namespace qv {

class ElementExporter {
public:
    virtual ~ElementExporter() = default;
    // Fills `out` for one element of the given kind (the element kind text,
    // never empty here).
    virtual void GenerateElement(const std::string& elementKind, CUMLEntity* element, CExportData* out) = 0;
};

// Makes a generator bound to a page (null: the element lies on no page).
using ElementExporterMaker = std::function<std::unique_ptr<ElementExporter>(CUMLEntityContainer* page)>;

// Installs the maker (an empty one removes it). Meant for start-up and tests.
void set_element_exporter_maker(ElementExporterMaker maker);
// A generator for the page, or null when no maker is installed or it made none.
std::unique_ptr<ElementExporter> make_element_exporter(CUMLEntityContainer* page);

// Installs a maker for the life of the scope and restores the previous one (tests).
class ScopedElementExporterMaker {
public:
    explicit ScopedElementExporterMaker(ElementExporterMaker maker);
    ~ScopedElementExporterMaker();
    ScopedElementExporterMaker(const ScopedElementExporterMaker&) = delete;
    ScopedElementExporterMaker& operator=(const ScopedElementExporterMaker&) = delete;

private:
    ElementExporterMaker previous_;
};

} // namespace qv
