#pragma once
// The records of one HTML export: an element record per exportable entry of
// the page's element list (in the record pool), its variable records (three
// per list entry, handed out in order) and the texts and per-kind blocks the
// records point to (in the text store). Lives for one export.

#include "page/export_data.h"
#include "webexport/fixed_record_pool.h"
#include "webexport/html_elem_item.h"
#include "webexport/html_var_item.h"
#include "webexport/string_arena.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CUMLEntity;
class MEMITEM;

namespace qv {

class HtmlElementRecords {
public:
    // Room for the variable records of that many list entries.
    explicit HtmlElementRecords(std::size_t entries);
    HtmlElementRecords(const HtmlElementRecords&) = delete;
    HtmlElementRecords& operator=(const HtmlElementRecords&) = delete;

    // The element kind of the object (1 to 15); 0 for an object with no element form.
    static int KindOf(const CDiagramEntity* object);

    // Told of a variable record that cannot be built: the element and the
    // binding it was built from.
    using VariableError = std::function<void(const CUMLEntity& element, const MEMITEM& binding)>;

    // Builds the records of every entry of the list in order. An entry whose
    // object has no element form counts as unexportable; a link button with a
    // link letter outside "A" to "D" counts as an unsupported setting and is
    // left out. Every variable record that cannot be built calls
    // onVariableError once.
    void Build(const ExportDataList& list, bool shortAddress, const VariableError& onVariableError);
    // One element (the list's work for one entry); false when it was left out.
    bool AddElement(CUMLEntity& widget, bool shortAddress, const VariableError& onVariableError);

    const HTMLELEMITEM* First() { return m_pool.get(0); }
    unsigned Count() const { return m_pool.size(); }
    const HtmlExportCounts& Counts() const { return m_counts; }
    // The entries counted as unexportable, and the elements with settings the
    // page cannot show (each once), as the element list names them.
    const std::vector<std::string>& UnexportableElements() const { return m_unexportable; }
    const std::vector<std::string>& UnsupportedElements() const { return m_unsupported; }
    fixed_record_pool<HTMLELEMITEM>& Pool() { return m_pool; }
    string_arena& Arena() { return m_arena; }

private:
    // AddElement's work, but for naming the element among the unsupported.
    bool AddRecords(CUMLEntity& widget, bool shortAddress, const VariableError& onVariableError);
    // The next free variable record; null when all are taken.
    HTMLVARITEM* NextVar();

    fixed_record_pool<HTMLELEMITEM> m_pool;
    std::vector<HTMLVARITEM> m_vars;
    std::size_t m_nextVar = 0;
    string_arena m_arena{65536};
    HtmlExportCounts m_counts;
    std::vector<std::string> m_unexportable;
    std::vector<std::string> m_unsupported;
};

} // namespace qv
