#pragma once
// One record that travels between the page's elements, the page, the export
// and the message windows: the result of exporting one element (its generated
// text, or why it cannot be exported), a check message, or an entry of the
// page's PLC list.
//
// The record itself is header-only so that the canvas layer, which produces
// and reads records, uses it without linking the page library.

#include <memory>
#include <string>
#include <vector>

class CDiagramEntity;

class CExportData {
public:
    enum Kind : int {
        Information = 0, // also: generated successfully
        Warning = 1,
        Error = 2,
    };

    CExportData() = default;
    CExportData(const CExportData&) = default;
    CExportData& operator=(const CExportData&) = default;
    CExportData(CExportData&&) = default;
    CExportData& operator=(CExportData&&) = default;
    // Virtual so that lists of records may hold and delete derived records.
    virtual ~CExportData() = default;

    // 0 information or success, 1 warning, 2 error. Producers always set it;
    // a fresh record reads as information.
    int kind = Information;
    // Generated text of a successfully exported element.
    std::string text;
    // The message shown in the message list ("PLC:%d" for a PLC-list entry).
    std::string message;
    // The element the record is about, or null for a page-wide message. Not
    // owned; a record must not outlive the element on its page (see
    // qv::remove_export_data_of).
    CDiagramEntity* entity = nullptr;
    // Type name of the property item at fault; the element's property dialog
    // opens the page with this key.
    std::string page_key;
};

namespace qv {

// A list of records that owns them (the page's check-message and PLC lists).
using ExportDataList = std::vector<std::unique_ptr<CExportData>>;

// Deletes every record of the list that concerns the given element (none for
// null) and returns how many went. The page calls it whenever an element
// leaves it, so no record keeps a pointer to a deleted element.
int remove_export_data_of(ExportDataList& list, const CDiagramEntity* entity);

// Number of records of the given kind.
int count_export_data(const ExportDataList& list, int kind);

} // namespace qv
