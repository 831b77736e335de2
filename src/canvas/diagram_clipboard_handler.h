#pragma once
// The program's own copy and paste of canvas objects (the system clipboard is
// not used): clones wait in the paste list until they are pasted, as often as
// wanted, into any document. The page derives its handler from it.

#include <memory>
#include <vector>

class CDiagramEntity;
class CDiagramEntityContainer;

class CDiagramClipboardHandler {
public:
    using EntityList = std::vector<std::unique_ptr<CDiagramEntity>>;

    CDiagramClipboardHandler();
    virtual ~CDiagramClipboardHandler();

    CDiagramClipboardHandler(const CDiagramClipboardHandler&) = delete;
    CDiagramClipboardHandler& operator=(const CDiagramClipboardHandler&) = delete;

    // Replaces the paste list by a selected clone of the object, moved by
    // (10, 10). Nothing for null.
    virtual void Copy(CDiagramEntity* obj);
    // Adds a clone of every waiting clone to the document, each group of the
    // list getting one new group id; the list stays for further pastes.
    virtual void Paste(CDiagramEntityContainer* container);
    // Replaces the paste list by selected clones of the document's selected
    // objects, moved by (10, 10), keeping their group ids.
    virtual void CopyAllSelected(CDiagramEntityContainer* container);
    virtual int ObjectsInPaste() const;
    virtual void ClearPaste();
    virtual EntityList* GetData();

private:
    // Waiting clones belong to no document until they are pasted.
    EntityList m_paste;
};
