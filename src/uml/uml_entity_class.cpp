/*
 * Keeps a UML class shape's members, properties and display options, and writes and reads them as
 * one canvas line. It also derives the box's minimum size from them. Every member addition, title
 * change, copy and read ends in UpdateMinimumSize, so the box grows with its text. ReadClassLine
 * lets the canvas base parse the record first, then reads the class fields after the MISC section
 * in the order ClassLine writes them. The class template shares both functions through the
 * parameter type argument. The popup menu adds the header import, which DoMessage handles.
 */
#include "uml/uml_entity_class.h"

#include "foundation/access_key.h"
#include "foundation/field_splitter.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "page/uml_entity_container.h"
#include "plc/items/item_records.h"
#include "uml/member_access.h"
#include "uml/shape_name.h"
#include "uml/shape_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// Row height of the compartments at zoom 1.
constexpr double kRowHeight = 14.0;

// The text after the ";" that closes the MISC section of a canvas record
// (its texts are escaped, so no ";" stands inside it); "" without one.
std::string tail_after_misc(const std::string& rest)
{
    std::string::size_type at = 0;
    while ((at = rest.find("MISC#", at)) != std::string::npos) {
        // A match preceded by a letter, as in "XMISC#", is not a key; the search moves on by one
        // character and tries again.
        const bool keyStart = at == 0 || !std::isalpha(static_cast<unsigned char>(rest[at - 1]));
        if (keyStart)
            break;
        ++at;
    }
    if (at == std::string::npos)
        return {};
    const std::string::size_type end = rest.find(';', at);
    return end == std::string::npos ? std::string() : rest.substr(end + 1);
}

std::string unescaped_field(const CFieldSplitter& fields, int index)
{
    std::string text;
    fields.GetField(index, text);
    return qv::unescaped_text(std::move(text));
}

} // namespace

CUMLEntityClass::CUMLEntityClass()
    : CUMLEntityClass(kTypeName, kDialogTemplate, kDefaultNameString)
{
}

CUMLEntityClass::CUMLEntityClass(const char* type, unsigned dialogTemplate, int defaultNameString)
    : CUMLShape(type, dialogTemplate)
{
    SetDefaultSize({kDefaultWidth, kDefaultHeight});
    SetConstraints({kDefaultWidth, kDefaultHeight}, {-1, -1});
    SetFillColor(kDefaultFill);
    // The default name passes through this class's SetTitle, so it is cleaned like any other name
    // and sizes the box.
    CUMLEntityClass::SetTitle(LoadLangString(defaultNameString));
    CUMLEntityClass::UpdateMinimumSize();
}

CUMLEntityClass::~CUMLEntityClass() = default;

std::unique_ptr<CDiagramEntity> CUMLEntityClass::Clone() const
{
    return clone_shape(*this);
}

void CUMLEntityClass::Copy(const CDiagramEntity* src)
{
    // Copying from itself would clear the very members it is about to copy, so it returns early.
    if (src == nullptr || src == this)
        return;
    ClearAttributes();
    ClearOperations();
    ClearProperties();
    CUMLShape::Copy(src);
    // A source that is not a class leaves this class with empty members after the base copy.
    if (const auto* other = dynamic_cast<const CUMLEntityClass*>(src)) {
        m_attributes.Copy(other->m_attributes);
        m_operations.Copy(other->m_operations);
        m_properties.Copy(other->m_properties);
        UpdateMinimumSize();
    }
}

std::unique_ptr<CUMLEntityClass> CUMLEntityClass::CreateFromString(const std::string& line)
{
    return shape_from_line<CUMLEntityClass>(line);
}

bool CUMLEntityClass::FromString(const std::string& text)
{
    return ReadClassLine(text, nullptr);
}

std::string CUMLEntityClass::GetString() const
{
    return ClassLine(nullptr);
}

std::string CUMLEntityClass::ClassLine(const std::string* parameterType) const
{
    std::string line = GetBaseString();
    line += "," + qv::escaped_text(GetPackage());
    line += "," + GetFontName();
    // The fill colour is written as a signed 32-bit number, so a colour with the top bit set
    // appears negative in the line.
    line += "," + std::to_string(static_cast<std::int32_t>(GetFillColor()));
    line += "," + qv::escaped_text(GetStereotype());
    line += "," + qv::escaped_text(m_properties.GetString(0));
    line += "," + std::to_string(GetDisplayOptions());
    // Only the class template passes a parameter type; it sits after the display options and
    // shifts the counts by one field.
    if (parameterType != nullptr)
        line += "," + qv::escaped_text(*parameterType);
    line += "," + std::to_string(m_attributes.GetSize());
    line += "," + std::to_string(m_operations.GetSize());
    line += m_attributes.GetString(0);
    line += m_operations.GetString(0);
    line += "," + qv::escaped_text(GetStoredTitle());
    line += ";";
    return line;
}

bool CUMLEntityClass::ReadClassLine(const std::string& text, std::string* parameterType)
{
    // Clearing comes before parsing, so a failed LoadFromString still leaves the class without
    // members and properties.
    ClearAttributes();
    ClearOperations();
    ClearProperties();
    std::string rest = text;
    if (!LoadFromString(rest))
        return false;

    // The class fields live after the MISC section's ";"; a trailing ";" is dropped so the last
    // field, the title, does not end with it.
    std::string tail = tail_after_misc(rest);
    if (!tail.empty() && tail.back() == ';')
        tail.pop_back();
    const CFieldSplitter fields(tail, ",");
    // Field 0 is the empty text before the tail's leading ",".
    int index = 1;
    const std::string package = unescaped_field(fields, index++);
    std::string face;
    fields.GetField(index++, face);
    std::uint32_t fill = 0;
    fields.GetField(index++, fill);
    const std::string stereotype = unescaped_field(fields, index++);
    const std::string properties = unescaped_field(fields, index++);
    std::int32_t options = 0;
    fields.GetField(index++, options);
    std::string parameter;
    if (parameterType != nullptr)
        parameter = unescaped_field(fields, index++);
    std::int32_t attributeCount = 0;
    std::int32_t operationCount = 0;
    fields.GetField(index++, attributeCount);
    fields.GetField(index++, operationCount);

    SetPackage(package);
    SetStereotype(stereotype);
    SetFontName(face);
    SetFillColor(fill);
    SetDisplayOptions(options);
    if (parameterType != nullptr)
        *parameterType = parameter;
    m_properties.FromString(properties);

    // Only as many records as the line holds are looked at, whatever the
    // counts claim.
    const int available = std::max(0, fields.GetSize() - index);
    // Example: with 12 fields and index 9, at most 3 attributes are read even if the count says
    // 10; a negative count reads none.
    const int attributes = std::clamp(attributeCount, 0, available);
    for (int i = 0; i < attributes; ++i) {
        std::string record;
        fields.GetField(index++, record);
        // A record that fails to parse is skipped, but its field is still consumed, so later
        // records keep their positions.
        if (auto attribute = CAttribute::FromString(record))
            AddAttribute(std::move(attribute));
    }
    // The operations' limit counts only the fields the attributes left, so a short line yields no
    // more operations than fields remain.
    const int operations = std::clamp(operationCount, 0, std::max(0, fields.GetSize() - index));
    for (int i = 0; i < operations; ++i) {
        std::string record;
        fields.GetField(index++, record);
        if (auto operation = COperation::FromString(record))
            AddOperation(std::move(operation));
    }
    // A line with no field after the records keeps the title LoadFromString set.
    if (index < fields.GetSize())
        SetTitle(unescaped_field(fields, index));
    // This last call recomputes the size once the options, stereotype and properties that decide
    // the rows are all in place.
    UpdateMinimumSize();
    return true;
}

bool CUMLEntityClass::DoMessage(unsigned command, CDiagramEntity* sender, QWidget* from)
{
    if (command != kCommandImportHeader)
        return CUMLShape::DoMessage(command, sender, from);
    qv::FileChoice choice;
    // The menu entry's text names the file dialog, without its access key.
    choice.caption = qv::without_access_key(qv::popup_menu_caption({kCommandImportHeader, 0, kMenuSection}));
    choice.filter = "*.h";
    // True is returned even when the file choice is cancelled, so command 198 never reaches
    // CUMLShape.
    if (const std::optional<std::string> path = qv::user_messages().choose_file(choice))
        ImportHeader(*path);
    return true;
}

qv::PopupMenuItems CUMLEntityClass::GetPopupMenuItems() const
{
    // The import entry comes first, then a {0, 0} item, then the base's items.
    qv::PopupMenuItems items{qv::PopupMenuItem{kCommandImportHeader, 0, kMenuSection}, {0, 0}};
    const qv::PopupMenuItems base = CUMLShape::GetPopupMenuItems();
    items.insert(items.end(), base.begin(), base.end());
    return items;
}

void CUMLEntityClass::SetTitle(const std::string& title)
{
    CDiagramEntity::SetTitle(qv::shape_name(title));
    UpdateMinimumSize();
}

void CUMLEntityClass::AddAttribute(std::unique_ptr<CAttribute> attribute)
{
    m_attributes.Add(std::move(attribute));
    UpdateMinimumSize();
}

void CUMLEntityClass::AddOperation(std::unique_ptr<COperation> operation)
{
    m_operations.Add(std::move(operation));
    UpdateMinimumSize();
}

bool CUMLEntityClass::IsListed(int access) const
{
    // With ShowPublicOnly clear every member is listed; with it set, only members whose access is
    // AccessPublic.
    return (GetDisplayOptions() & ShowPublicOnly) == 0 || access == AccessPublic;
}

int CUMLEntityClass::GetVisibleAttributeCount() const
{
    if ((GetDisplayOptions() & HideAttributes) != 0)
        return 0;
    return static_cast<int>(std::count_if(m_attributes.begin(), m_attributes.end(),
                                          [this](const auto& a) { return IsListed(a->access); }));
}

int CUMLEntityClass::GetVisibleOperationCount() const
{
    if ((GetDisplayOptions() & HideOperations) != 0)
        return 0;
    return static_cast<int>(std::count_if(m_operations.begin(), m_operations.end(),
                                          [this](const auto& o) { return IsListed(o->access); }));
}

bool CUMLEntityClass::IsAbstract() const
{
    if (GetStereotype() == "abstract")
        return true;
    return std::any_of(m_operations.begin(), m_operations.end(),
                       [](const auto& o) { return (o->flags & MemberAbstract) != 0; });
}

void CUMLEntityClass::SetBaseClasses(const std::vector<std::string>& names, const std::vector<std::string>& access)
{
    m_baseClasses = names;
    m_baseClassAccess = access;
}

void CUMLEntityClass::GetBaseClasses(std::vector<std::string>& names, std::vector<std::string>& access) const
{
    names = m_baseClasses;
    access = m_baseClassAccess;
}

bool CUMLEntityClass::HasBaseClass(const std::string& name) const
{
    return std::find(m_baseClasses.begin(), m_baseClasses.end(), name) != m_baseClasses.end();
}

void CUMLEntityClass::UpdateMinimumSize()
{
    const int marker = GetMarkerSize().cx;
    int w = 0;
    const std::string title = GetTitle();
    if (!title.empty()) {
        // Without a GUI application the name cannot be measured and adds no width, leaving the
        // default width to decide.
        if (const std::optional<int> width = qv::shape_name_width(GetFontName(), title))
            w = *width + 2 * marker;
    }
    const int visibleAttributes = GetVisibleAttributeCount();
    const int visibleOperations = GetVisibleOperationCount();
    // A compartment with hidden members gets one more row for "...": 3 attributes with 1 visible
    // give a = 2.
    const int a = visibleAttributes + (visibleAttributes < GetAttributeCount() ? 1 : 0);
    const int o = visibleOperations + (visibleOperations < GetOperationCount() ? 1 : 0);
    // The name compartment holds the name row, a stereotype row when one is set, and one row per
    // property.
    const int header = 1 + (GetStereotype().empty() ? 0 : 1) + m_properties.GetSize();
    const int rows = std::max(a, 1) + std::max(o, 1) + header;
    // Example: 2 attribute rows, 1 operation row and a 1-row header at zoom 1 give 4 × 14 = 56;
    // three markers of width 4 make it 68.
    int h = rows * qv::to_int_rounded(kRowHeight * GetZoom()) + 3 * marker;
    w = std::max(w, GetDefaultSize().cx);

    CUMLEntityContainer* page = GetUMLContainer();
    if (page != nullptr) {
        // The page's link offsets for this shape's name can raise both values.
        const qv::Size offsets = page->GetLinkOffsets(GetName());
        h = std::max(h, offsets.cx);
        w = std::max(w, offsets.cy);
    }
    // Both sides are rounded to the nearest multiple of 8: 70 becomes 72 and 65 becomes 64.
    w = qv::to_int_rounded(w / 8.0) * 8;
    h = qv::to_int_rounded(h / 8.0) * 8;

    // An unchanged minimum returns early, so repeated updates don't grow the rectangle again.
    if (GetMinimumSize() == qv::Size{w, h})
        return;
    SetMinimumSize({w, h});
    GrowToMinimumSize();
}
