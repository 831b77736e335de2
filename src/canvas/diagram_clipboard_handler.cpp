#include "canvas/diagram_clipboard_handler.h"

#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"
#include "canvas/group_id.h"

#include <utility>

namespace {

constexpr double kPasteOffset = 10.0;

// A clone for the paste list: selected, shifted by the paste offset and in no
// document (the document it came from may be gone before the paste).
std::unique_ptr<CDiagramEntity> waiting_clone(const CDiagramEntity& source)
{
    std::unique_ptr<CDiagramEntity> clone = source.Clone();
    clone->SetParent(nullptr);
    clone->Select(true);
    clone->MoveRect(kPasteOffset, kPasteOffset);
    return clone;
}

} // namespace

CDiagramClipboardHandler::CDiagramClipboardHandler() = default;

CDiagramClipboardHandler::~CDiagramClipboardHandler()
{
    ClearPaste();
}

void CDiagramClipboardHandler::Copy(CDiagramEntity* obj)
{
    if (obj == nullptr)
        return;
    ClearPaste();
    m_paste.push_back(waiting_clone(*obj));
}

void CDiagramClipboardHandler::CopyAllSelected(CDiagramEntityContainer* container)
{
    ClearPaste();
    if (container == nullptr)
        return;
    for (const std::unique_ptr<CDiagramEntity>& obj : container->GetData()) {
        if (!obj || !obj->IsSelected())
            continue;
        std::unique_ptr<CDiagramEntity> clone = waiting_clone(*obj);
        clone->SetGroup(obj->GetGroup());
        m_paste.push_back(std::move(clone));
    }
}

void CDiagramClipboardHandler::Paste(CDiagramEntityContainer* container)
{
    if (container == nullptr)
        return;
    // Each group of the paste list gets one new id, in order of first
    // appearance, so a pasted group never merges with an existing one.
    std::vector<std::pair<int, int>> renumbered;
    for (const std::unique_ptr<CDiagramEntity>& waiting : m_paste) {
        const int group = waiting->GetGroup();
        if (group == 0)
            continue;
        bool known = false;
        for (const auto& entry : renumbered)
            known = known || entry.first == group;
        if (!known)
            renumbered.emplace_back(group, GetNewGroupId());
    }
    for (const std::unique_ptr<CDiagramEntity>& waiting : m_paste) {
        std::unique_ptr<CDiagramEntity> clone = waiting->Clone();
        int group = 0;
        for (const auto& entry : renumbered) {
            if (entry.first == waiting->GetGroup())
                group = entry.second;
        }
        clone->SetGroup(group);
        container->Add(std::move(clone));
    }
}

int CDiagramClipboardHandler::ObjectsInPaste() const
{
    return static_cast<int>(m_paste.size());
}

void CDiagramClipboardHandler::ClearPaste()
{
    while (!m_paste.empty())
        m_paste.pop_back();
}

CDiagramClipboardHandler::EntityList* CDiagramClipboardHandler::GetData()
{
    return &m_paste;
}
