#include "page/uml_entity_container.h"

#include "foundation/lang_strings.h"
#include "foundation/paths.h"
#include "page/element_names.h"
#include "page/page_document.h"
#include "page/uml_entity.h"
#include "page/uml_line_segment.h"
#include "page/uml_undo_item.h"

#include <algorithm>
#include <string>

#include <utility>
#include <vector>

namespace {

// Language text of the generated application's default title.
constexpr int kDefaultAppTitleText = 22163;

// Sets a flag for the life of the scope and puts its value back afterwards.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_saved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

} // namespace

CUMLEntityContainer::CUMLEntityContainer() : CDiagramEntityContainer(nullptr)
{
    SetUndoStackSize(kUndoLimit);
    m_placeholder.SetParent(this);
    m_appTitle = lang_text(kDefaultAppTitleText);
}

CUMLEntityContainer::~CUMLEntityContainer()
{
    // The records point at elements; they go before the elements do.
    m_checkMessages.clear();
    m_plcList.clear();
}

CProjectSymbols* CUMLEntityContainer::GetSymbolSet() const
{
    return &m_symbols;
}

CDiagramEntity* CUMLEntityContainer::GetAt(int index) const
{
    CDiagramEntity* obj = CDiagramEntityContainer::GetAt(index);
    if (obj == nullptr || m_currentPackage == kAllPackages)
        return obj;
    const auto* element = dynamic_cast<const CUMLEntity*>(obj);
    if (element != nullptr && element->GetPackage() != m_currentPackage)
        return &m_placeholder;
    return obj;
}

void CUMLEntityContainer::Add(std::unique_ptr<CDiagramEntity> entity)
{
    // Not on the page yet: named directly, and indexed when it is added.
    if (entity != nullptr && !m_keepNames)
        entity->SetName(m_names.FreeName(entity->GetName()));
    CDiagramEntityContainer::Add(std::move(entity));
}

void CUMLEntityContainer::RenameEntity(CDiagramEntity& entity, const std::string& name)
{
    const bool indexed = m_names.Holds(&entity);
    m_names.Erase(&entity);
    entity.SetName(name);
    if (indexed)
        m_names.Insert(&entity);
}

void CUMLEntityContainer::OnEntityAdded(CDiagramEntity* entity)
{
    m_names.Insert(entity);
    m_segments.Invalidate();
    CDiagramEntityContainer::OnEntityAdded(entity);
}

void CUMLEntityContainer::Paste()
{
    const int before = GetSize();
    {
        FlagScope keep(m_keepNames);
        CDiagramEntityContainer::Paste();
    }
    std::vector<CDiagramEntity*> added;
    for (int i = before; i < GetSize(); ++i)
        added.push_back(GetData()[static_cast<std::size_t>(i)].get());
    // The pasted elements are named among the others and indexed again.
    for (CDiagramEntity* entity : added)
        m_names.Erase(entity);
    qv::name_pasted_elements(m_names, added);
    // A pasted link whose elements are not on this page goes again.
    RemoveDanglingLinks();
}

std::unique_ptr<CUndoItem> CUMLEntityContainer::MakeUndoItem() const
{
    // Cloned from the object array itself: GetAt would hand out the
    // placeholder for other packages' elements, and an undo would turn them
    // into placeholders.
    auto item = std::make_unique<CUMLUndoItem>();
    item->page_size = GetVirtualSize();
    item->canvas_color = m_canvasColor;
    item->package = m_currentPackage;
    item->page_color = m_pageColor;
    item->background_image = m_backgroundImage;
    item->objects.reserve(GetData().size());
    for (const std::unique_ptr<CDiagramEntity>& obj : GetData()) {
        std::unique_ptr<CDiagramEntity> clone = obj->Clone();
        clone->SetGroup(obj->GetGroup());
        item->objects.push_back(std::move(clone));
    }
    ReLinkCopies(item->objects);
    return item;
}

std::string CUMLEntityContainer::EditStateText() const
{
    return CDiagramEntityContainer::EditStateText() + "\n" + std::to_string(m_canvasColor) + "\n" + m_currentPackage;
}

void CUMLEntityContainer::Undo()
{
    UndoList& undo = GetUndo();
    if (undo.empty() || !MayEntitiesLeave(AllObjects(), qv::EntityLeaving::Undo))
        return;
    std::unique_ptr<CUndoItem> item = std::move(undo.back());
    undo.pop_back();
    RemoveAllAsked();
    {
        FlagScope keep(m_keepNames);
        for (const std::unique_ptr<CDiagramEntity>& saved : item->objects) {
            std::unique_ptr<CDiagramEntity> clone = saved->Clone();
            clone->SetGroup(saved->GetGroup());
            Add(std::move(clone));
        }
    }
    ReLinkCopies(GetData());
    SetVirtualSize(item->page_size);
    if (const auto* record = dynamic_cast<const CUMLUndoItem*>(item.get())) {
        m_canvasColor = record->canvas_color;
        SetCurrentPackage(record->package);
        // The background is no object: its change marks the page itself.
        if (m_pageColor != record->page_color || m_backgroundImage != record->background_image)
            SetModified(true);
        m_pageColor = record->page_color;
        m_backgroundImage = record->background_image;
    }
    // Modified through the removals and additions above, as the canvas
    // document's undo: an empty record put back on an empty page changes
    // nothing. An undo back to what the page file holds leaves the page
    // unmodified, as a save would.
    IsModified();
}

void CUMLEntityContainer::RemoveAt(int index)
{
    CDiagramEntity* obj = GetAt(index);
    if (obj == nullptr || obj == &m_placeholder)
        return;
    if (MayEntityLeave(obj))
        RemoveAsked(obj);
}

void CUMLEntityContainer::RemoveAsked(CDiagramEntity* obj)
{
    if (auto* segment = dynamic_cast<CUMLLineSegment*>(obj)) {
        RemoveLinkChainAsked(segment);
        SetModified(true);
        return;
    }
    // Chains attached to the element go first, wherever they lie in the array.
    // The last attached segment's chain goes first, as a scan from the end
    // would find them.
    const std::string name = obj->GetName();
    for (std::vector<CUMLLineSegment*> attached = SegmentsAttachedTo(name, nullptr); !attached.empty();
         attached = SegmentsAttachedTo(name, nullptr))
        RemoveLinkChainAsked(attached.back());
    const int at = Find(obj);
    if (at != -1)
        DeleteAt(at);
    SetModified(true);
}

void CUMLEntityContainer::RemoveAllSelected()
{
    if (!MayEntitiesLeave(LeavingWithSelection(), qv::EntityLeaving::Removal))
        return;
    for (int i = GetSize() - 1; i >= 0; --i) {
        CDiagramEntity* obj = GetAt(i);
        if (obj != nullptr && obj->IsSelected()) {
            RemoveAsked(obj);
            i = GetSize();
        }
    }
}

void CUMLEntityContainer::OnRemovingEntity(CDiagramEntity* entity)
{
    if (m_hooks != nullptr)
        m_hooks->RemoveEntityItems(entity);
    m_names.Erase(entity);
    m_segments.Invalidate();
    qv::remove_export_data_of(m_checkMessages, entity);
    qv::remove_export_data_of(m_plcList, entity);
    CDiagramEntityContainer::OnRemovingEntity(entity);
}

void CUMLEntityContainer::SetBackgroundImage(const std::string& path)
{
    m_backgroundImage = path;
    SetModified(true);
}

void CUMLEntityContainer::SetPageColor(std::uint32_t color)
{
    m_pageColor = color;
    SetModified(true);
}

std::string CUMLEntityContainer::GetExportDirectory() const
{
    std::string folder = m_exportDirectory;
    if (m_document == nullptr)
        return folder;
    std::string absolute;
    if (MakeFileAbsolute(absolute, m_document->GetPathName(), folder) || !absolute.empty())
        return absolute;
    return folder;
}

void CUMLEntityContainer::SetDisplayOptions(int options)
{
    m_displayOptions = options;
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        if (auto* element = dynamic_cast<CUMLEntity*>(obj))
            element->SetDisplayOptions(options);
    }
}

int CUMLEntityContainer::CountExportData(int kind) const
{
    return qv::count_export_data(m_checkMessages, kind);
}

CUMLEntity* CUMLEntityContainer::FindEntityByTitle(const std::string& title) const
{
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        if (obj != &m_placeholder && obj->GetTitle() == title)
            return dynamic_cast<CUMLEntity*>(obj);
    }
    return nullptr;
}

bool CUMLEntityContainer::TitleExists(const std::string& title, const CUMLEntity* except)
{
    // The object array itself: every package counts, not only what GetAt shows.
    for (const std::unique_ptr<CDiagramEntity>& obj : GetData()) {
        if (obj.get() != except && obj->GetTitle() == title)
            return true;
    }
    return false;
}

CDiagramEntity* CUMLEntityContainer::GetSelectedObject() const
{
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        if (obj->IsSelected())
            return obj;
    }
    return nullptr;
}

int CUMLEntityContainer::SelectEntity(CDiagramEntity* obj)
{
    if (obj == nullptr || obj == &m_placeholder)
        return -1;
    int index = -1;
    for (int i = 0; CDiagramEntity* candidate = GetAt(i); ++i) {
        if (candidate == obj) {
            index = i;
            break;
        }
    }
    if (index == -1)
        return -1;
    // The view relies on obj being the only selected object.
    for (int i = 0; CDiagramEntity* other = GetAt(i); ++i) {
        if (other != obj && other->IsSelected())
            other->Select(false);
    }
    obj->Select(true);
    if (m_hooks != nullptr) {
        m_hooks->RedrawNow();
        m_hooks->SyncPropertyDialog();
    }
    return index;
}

void CUMLEntityContainer::ShowPropertiesOnPage(CExportData* message)
{
    if (m_hooks != nullptr)
        m_hooks->ShowPropertiesOnPage(message);
}

qv::Size CUMLEntityContainer::GetUsedSize() const
{
    qv::Size size{0, 0};
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        if (obj == &m_placeholder)
            continue;
        size.cx = std::max(size.cx, static_cast<int>(obj->GetRight()));
        size.cy = std::max(size.cy, static_cast<int>(obj->GetBottom()));
    }
    return size;
}

bool CUMLEntityContainer::BuildPlcList()
{
    m_plcList.clear();
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        if (obj == &m_placeholder)
            continue;
        auto* element = dynamic_cast<CUMLEntity*>(obj);
        if (element == nullptr)
            continue;
        element->Export(kExportFormatApplet);
        auto record = std::make_unique<CExportData>();
        record->kind = 0;
        record->message = "PLC:" + std::to_string(element->GetMemItem0()->plc);
        record->entity = element;
        m_plcList.push_back(std::move(record));
    }
    // A copy: an observer may unregister while it hears of the rebuild.
    const std::vector<qv::PlcListObserver*> observers = m_plcListObservers;
    for (qv::PlcListObserver* observer : observers)
        observer->PlcListRebuilt();
    return true;
}

void CUMLEntityContainer::AddPlcListObserver(qv::PlcListObserver* observer)
{
    if (observer != nullptr && std::find(m_plcListObservers.begin(), m_plcListObservers.end(), observer)
                                   == m_plcListObservers.end())
        m_plcListObservers.push_back(observer);
}

void CUMLEntityContainer::RemovePlcListObserver(qv::PlcListObserver* observer)
{
    std::erase(m_plcListObservers, observer);
}
