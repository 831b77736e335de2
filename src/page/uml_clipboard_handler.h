#pragma once
// Copy and paste of page objects inside the program. One handler serves every
// page, so objects copied on one page paste on any other. Copies of linked
// elements and their link segments stay joined: the waiting segments name the
// waiting copies, and after a paste links whose elements are missing on the
// target page are removed again.

#include "canvas/diagram_clipboard_handler.h"

class CUMLClipboardHandler : public CDiagramClipboardHandler {
public:
    // Replaces the paste list by a selected clone of the object, moved by
    // (10, 10). Nothing for null (the paste list stays).
    void Copy(CDiagramEntity* obj) override;
    // Clones of the page's selected objects, selected and moved by (10, 10).
    void CopyAllSelected(CDiagramEntityContainer* container) override;
    // The waiting clones land in the page's current package; the page re-joins
    // the pasted links and drops those that lost an element. The paste list
    // stays for further pastes.
    void Paste(CDiagramEntityContainer* container) override;
    // Over the paste list: segments that name a waiting object's source
    // element name the waiting object instead.
    void ReLinkCopies();
};
