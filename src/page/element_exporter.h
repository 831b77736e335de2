#pragma once
// The bridge from the page to the export that checks it. An element's check
// record (CUMLEntity::GetExportData) is what the export's generator makes of
// it: kind 0 with the generated text when the element exports cleanly, kind 2
// with a message and the page key of the faulty item when it cannot. The
// page's applet settings section (CUMLEntityContainer::ExportAppletIni)
// registers the page's background picture for copying through the same
// generator. The export library installs a maker of generators at start-up;
// the page library only calls through these interfaces.
//
// Without a maker installed every element checks clean, and the page
// registers its files with a plain ExportFileRegistry of its own: a file is
// found when it exists on disk and is named in the export by its file name,
// which is what the export's registry gives for files placed in the export
// folder itself. Nothing is copied then; the section's text is the same.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CExportData;
class CUMLEntity;
class CUMLEntityContainer;

namespace qv {

// The files an export copies besides the page, in the order registered. The
// export's generator replaces these with the registry it keeps for the whole
// program; this one lives as long as the object.
class ExportFileRegistry {
public:
    virtual ~ExportFileRegistry() = default;
    // Registers the file at that path for the target folder (relative to the
    // export folder; empty for the export folder itself). Its index; the
    // index of the entry with the same path (the first target folder stays);
    // -1 when no file or folder exists at the path.
    virtual int AddFile(const std::string& path, const std::string& targetFolder);
    // AddFile of the named file of the program folder.
    virtual int AddProgramFile(const std::string& name, const std::string& targetFolder);
    // Where the registered file goes inside the export: its target folder
    // joined with its file name. Empty (and a debug assertion) for an index
    // no registration gave.
    virtual std::string GetTargetPath(int index) const;

private:
    // Path and target folder of each registered file.
    std::vector<std::pair<std::string, std::string>> m_files;
};

class ElementExporter : public ExportFileRegistry {
public:
    // Fills `out` for one element of the given kind (the element kind text,
    // never empty here).
    virtual void GenerateElement(const std::string& elementKind, CUMLEntity* element, CExportData* out) = 0;
};

// The path of a file of the program folder (the name alone when the folder
// cannot be found).
std::string program_file_path(const std::string& name);

// Makes a generator bound to a page (null: the element lies on no page).
using ElementExporterMaker = std::function<std::unique_ptr<ElementExporter>(CUMLEntityContainer* page)>;

// Installs the maker (an empty one removes it). Meant for start-up and tests.
void set_element_exporter_maker(ElementExporterMaker maker);
// Whether a maker is installed.
bool has_element_exporter_maker();
ElementExporterMaker element_exporter_maker();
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
