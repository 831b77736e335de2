#include "page/uml_clipboard_handler.h"

#include "page/uml_entity.h"
#include "page/uml_entity_container.h"

void CUMLClipboardHandler::Copy(CDiagramEntity* obj)
{
    if (obj == nullptr)
        return;
    CDiagramClipboardHandler::Copy(obj);
    ReLinkCopies();
}

void CUMLClipboardHandler::CopyAllSelected(CDiagramEntityContainer* container)
{
    CDiagramClipboardHandler::CopyAllSelected(container);
    ReLinkCopies();
}

void CUMLClipboardHandler::Paste(CDiagramEntityContainer* container)
{
    if (container == nullptr)
        return;
    // Pasted objects land in the package that is open. The page joins the
    // pasted links to the pasted elements and drops those left dangling once
    // the pasted elements have their names (CUMLEntityContainer::Paste).
    if (const auto* page = dynamic_cast<const CUMLEntityContainer*>(container)) {
        for (const std::unique_ptr<CDiagramEntity>& waiting : *GetData()) {
            if (auto* element = dynamic_cast<CUMLEntity*>(waiting.get()))
                element->SetPackage(page->GetCurrentPackage());
        }
    }
    CDiagramClipboardHandler::Paste(container);
}

void CUMLClipboardHandler::ReLinkCopies()
{
    CUMLEntityContainer::ReLinkCopies(*GetData());
}
