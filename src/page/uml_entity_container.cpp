#include "page/uml_entity_container.h"

#include "foundation/lang_strings.h"
#include "foundation/paths.h"
#include "page/element_names.h"
#include "page/page_document.h"
#include "page/uml_entity.h"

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
    return nullptr;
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
}

void CUMLEntityContainer::Snapshot()
{
    // The snapshot clones through GetAt, which hides other packages' elements
    // behind the placeholder; an undo must not turn them into placeholders.
    const std::string package = m_currentPackage;
    m_currentPackage = kAllPackages;
    CDiagramEntityContainer::Snapshot();
    m_currentPackage = package;
}

void CUMLEntityContainer::Undo()
{
    FlagScope keep(m_keepNames);
    CDiagramEntityContainer::Undo();
}

void CUMLEntityContainer::OnRemovingEntity(CDiagramEntity* entity)
{
    m_names.Erase(entity);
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
