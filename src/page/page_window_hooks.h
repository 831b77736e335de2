#pragma once
// What a page asks of the windows that show it: the canvas window, the
// check-message window and the element-list window. The windows implement it;
// a page without windows (files, tests) has none and simply skips the calls.

class CDiagramEntity;
class CExportData;

class CPageWindowHooks {
public:
    virtual ~CPageWindowHooks() = default;

    // The canvas window redraws at once (invalidate, erase, update now).
    virtual void RedrawNow() {}
    // The selection changed: a property dialog the canvas window shows moves
    // to the selected object; none opens when none is shown.
    virtual void SyncPropertyDialog() {}
    // The canvas window opens the property dialog of the selected object on
    // the page the message names.
    virtual void ShowPropertiesOnPage(CExportData* /*message*/) {}
    // The element is about to leave the page: the check-message window drops
    // every row that points at it.
    virtual void RemoveEntityItems(CDiagramEntity* /*entity*/) {}
};
