#pragma once
// One tab page of a widget's property dialog. A page edits part of a widget
// (usually one property item) and works in three steps the dialog drives:
//
//   Load      fills the controls from the widget; run each time the dialog
//             is shown. The page keeps what it needs to write back unchanged
//             whatever the user does not touch.
//   Validate  checks the controls without changing the widget. A refused
//             value is told to the user through the installed user messages
//             (qv::user_messages, as the checked data exchange does), the
//             offending control gets the focus, and the result is false.
//             Pages may ask the user (Yes/No) here; an answer is remembered
//             until the next Load, so validating twice asks once.
//   Store     writes the controls into a widget. The dialog calls it only
//             after every page validated, so a refused page leaves the
//             widget untouched; it may also store into a scratch copy of the
//             widget to check values across pages first.
//
// Edits are reported through CDiagramPropertyPage::pageModified, which
// enables the dialog's Apply button: every value control reports the user's
// changes by itself (ReportEditsOfControls); a page reports with SetModified
// what its push buttons and lists change.
//
// The page key (CDiagramPropertyPage::GetPageKey) names the page: an item
// page uses its item's type name ("MEMITEM", "COLORITEM", ...), which is also
// the key check messages name it by; a widget's own page uses its widget
// class name; other pages use their own class name.
//
// The item pages, one class per header of the class's name in widgets/qt/
// (e.g. "widgets/qt/display_format_page.h"), each constructed with
// (QWidget* parent = nullptr):
//   idlgCFixRegisterList  "MEMITEM"       MEMITEM 0 (the binding)
//   idlgCShowFormat       "SHOWFORMAT"    SHOWFORMAT 0
//   idlgCMinmax           "MINMAX"        MINMAX 0
//   idlgCColor            "COLORITEM"     COLORITEM
//   idlgCColorMinMax      "COLORMINMAX"   COLORMINMAX
//   idlgCFont             "FONTITEM"      FONTITEM (the sample is the widget's title)
//   idlgCLook             "LOOKITEM"      LOOKITEM
//   idlgCEvent            "idlgCEvent"    MEMITEM 3 of the widget
//   idlgCPosition         "idlgCPosition" rectangle, POSITION text, MEMITEM 2
//   idlgCElemSpecials     "idlgCElemSpecials" the first MISC text (script)
// and the list pages, constructed with (int listIndex, QWidget* parent =
// nullptr), editing STRINGVALUEARRAY listIndex:
//   idlgCStringValueArray "STRINGVALUEARRAY"
//   idlgCStringArray      "idlgCStringArray"
// The binding dialog (widgets/qt/single_dlg_memitem.h) hosts the binding,
// format, range and list pages on a scratch widget holding the items it edits.

#include "canvas/widgets/diagram_property_page.h"

#include <string>

class CUMLEntity;

class CItemPage : public CDiagramPropertyPage {
    Q_OBJECT

public:
    explicit CItemPage(std::string key, QWidget* parent = nullptr);

    // Whether a check message's page key names this page; exactly the page
    // key unless a page says otherwise.
    virtual bool IsPageKey(const std::string& key) const;

    virtual void Load(const CUMLEntity& widget) = 0;
    virtual bool Validate() = 0;
    virtual void Store(CUMLEntity& widget) = 0;
    // Runs once every page of the dialog has stored: a page whose setting
    // decides part of an item another page writes settles it here.
    virtual void AfterAllStored(CUMLEntity& /*widget*/) {}

    // The dialog's data exchange: saving validates, loading does nothing (the
    // controls were filled by Load).
    bool UpdateData(bool save) override;
};
