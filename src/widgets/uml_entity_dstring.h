#pragma once
// The dynamic string: shows a text of at most 40 characters read from the PLC
// through its variable (MEMITEM 0, variable part only: element size 1, element
// count = the maximum length).
//
// Property strings: 0 the maximum length "%d", 1 to 40 (the constructor
// writes 40). Whatever a page file holds there is read within 1 to 40 (a
// missing entry as 40), so the export never takes its element count from an
// unchecked number. A line read from a file without it gets the entry when
// the length is first set.

#include "widgets/widget_base.h"

class CUMLEntityDString : public qv::WidgetKind<CUMLEntityDString> {
public:
    static constexpr const char* kTypeName = "uml_dstring";
    static constexpr int kMaxLength = 40;

    CUMLEntityDString();

    // Property string 0 kept within 1 to 40; 40 when missing.
    int GetMaxLength() const;
    // n must lie in 1 to 40 (a debug assertion otherwise, then it goes on
    // with n brought within that range): writes it into property string 0
    // and sets the binding's element count.
    void SetMaxLength(int n);

    // Sets the binding's element count to the maximum length first, so the
    // export always reads as many bytes as the widget shows.
    CExportData GetExportData() override;
};
