#pragma once
// One check message of a page, produced by its objects: the kind, the
// generated text, the message shown in the lists, the object it concerns and
// an extra value (the type name of the property item whose page is to open).
// The same record carries the result of exporting one element and an entry of
// the page's PLC list.

#include <string>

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
    // owned; a record must not outlive the element on its page (the page
    // drops the records of an element that leaves it).
    CDiagramEntity* entity = nullptr;
    // Type name of the property item at fault; the element's property dialog
    // opens the page with this key.
    std::string page_key;
};
