#pragma once
// One undo step around an edit of a canvas document that its scope covers
// (an edit applied from a property dialog): the document's BeginEditStep
// when made, its EndEditStep when it goes. Without a document nothing is done.

#include "canvas/diagram_entity_container.h"

namespace qv {

class EditStep {
public:
    explicit EditStep(CDiagramEntityContainer* document) : m_document(document)
    {
        if (m_document != nullptr)
            m_document->BeginEditStep();
    }
    ~EditStep()
    {
        if (m_document != nullptr)
            m_document->EndEditStep();
    }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

private:
    CDiagramEntityContainer* m_document;
};

} // namespace qv
