/*
 * Implements the base page element: its defaults, copying and cloning, its page-file line, its
 * title, its link geometry and its bridge to the element check. FromString passes a copy of the
 * line to LoadFromString for the canvas record, then ReadItems reads the item records from it.
 * GetString and GetFileString both build the line through LineText, which joins GetBaseString with
 * GetItemsString and removes every TAB. Export and GetExportData hand the element to an exporter
 * made for its page. The non-const binding getters go through MemItemWithSymbols, which stores the
 * page's symbol object in the binding before handing it out.
 */
#include "page/uml_entity.h"

#include "foundation/debug_assert.h"
#include "foundation/paths.h"
#include "page/element_exporter.h"
#include "page/uml_entity_container.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The format of CExportData records the element check asks for.
constexpr unsigned kExportFormatCheck = 2;

// x + num * g / den in 64 bits, truncating toward zero, held in the int range.
int scaled_size(int x, int num, int den, int g)
{
    // A zero denominator counts as 1, so scaled_size(10, 3, 0, 12) gives 10 + 36 = 46.
    const std::int64_t divisor = den == 0 ? 1 : den;
    // The product is taken in 64 bits so num * g cannot overflow int; 10 + 3 * 12 / 4 gives 19,
    // and 0 + (-7) * 1 / 2 gives -3.
    const std::int64_t value = x + static_cast<std::int64_t>(num) * g / divisor;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Half a side for the link points: size / 2.0 + 0.5, truncated.
int half_rounded(int size)
{
    // Size 5 gives 3.0, so 3; size 4 gives 2.5, truncated to 2.
    return qv::to_int_truncated(size / 2.0 + 0.5);
}

} // namespace

CUMLEntity::CUMLEntity()
{
    SetDefaultSize({0, 0});
    SetConstraints({0, 0}, {0, 0});
    SetType("uml_entity");
    SetName(kDefaultName);
    // The qualified call runs this class's SetRect.
    CUMLEntity::SetRect(0.0, 0.0, 0.0, 0.0);
    m_fontName = kDefaultFontName;
    m_fillColor = kDefaultFillColor;
    SetZoom(1.0);
    m_package.clear();
    SetDisplayOptions(0);
    // MEMITEM[2] is the only binding the base enables, with mode 0.
    m_memItem[2].Enable(0);
}

CUMLEntity::~CUMLEntity() = default;

std::unique_ptr<CDiagramEntity> CUMLEntity::Clone() const
{
    auto clone = std::make_unique<CUMLEntity>();
    clone->Copy(this);
    return clone;
}

void CUMLEntity::Copy(const CDiagramEntity* src)
{
    // A null source or a copy onto itself leaves the object unchanged.
    if (src == nullptr || src == this)
        return;
    CDiagramEntity::Copy(src);
    SetName(src->GetName());
    const auto* other = dynamic_cast<const CUMLEntity*>(src);
    // A source of another class passes on only the canvas part and the name.
    if (other == nullptr)
        return;

    // The bindings carry the source's symbol object, as reading them through
    // the source's getters would leave it.
    CProjectSymbols* symbols = other->GetSymbolSet();
    for (int i = 0; i < 4; ++i) {
        m_memItem[i] = other->m_memItem[i];
        m_memItem[i].symbols = symbols;
    }
    m_showFormat[0] = other->m_showFormat[0];
    m_showFormat[1] = other->m_showFormat[1];
    m_minMax[0] = other->m_minMax[0];
    m_minMax[1] = other->m_minMax[1];
    m_colorItem = other->m_colorItem;
    m_colorMinMax = other->m_colorMinMax;
    m_fontItem = other->m_fontItem;
    for (int i = 0; i < 3; ++i)
        m_stringValues[i] = other->m_stringValues[i];
    m_package = other->m_package;
    m_fillColor = other->m_fillColor;
    m_fontName = other->m_fontName;
    // The source's name is kept so that paste and undo can re-link copied segments after the page
    // renames this copy.
    m_sourceName = other->GetName();
    // Goes through the setter so that UpdateMinimumSize runs for the copied options.
    SetDisplayOptions(other->m_displayOptions);
}

bool CUMLEntity::FromString(const std::string& text)
{
    std::string rest = text;
    // When the canvas part is refused, no item record is read.
    if (!LoadFromString(rest))
        return false;
    ReadItems(rest);
    return true;
}

void CUMLEntity::ReadItems(const std::string& line)
{
    if (GetLoadedFormatVersion() > 0) {
        for (int i = 0; i < 4; ++i)
            m_memItem[i].FromString(line, i);
    } else {
        // Lines of the first format kept the enable binding in the second record.
        m_memItem[0].FromString(line, 0);
        m_memItem[1].FromString(line, 1);
        // MEMITEM[3] keeps its current value for lines of the first format.
        m_memItem[2].FromString(line, 1);
    }
    m_showFormat[0].FromString(line, 0);
    m_showFormat[1].FromString(line, 1);
    m_minMax[0].FromString(line, 0);
    m_minMax[1].FromString(line, 1);
    m_colorItem.FromString(line);
    m_fontItem.FromString(line);
    m_colorMinMax.FromString(line);
    for (int i = 0; i < 3; ++i)
        m_stringValues[i].FromString(line, i);
    GetLookItem().FromString(line);

    // Older display-format records still held the number format, which now
    // belongs to the main binding.
    const SHOWFORMAT& format = m_showFormat[0];
    // The number format moves to MEMITEM[0] only when the old record carried it; otherwise the
    // binding keeps what it read.
    if (format.old_present != 0) {
        m_memItem[0].display_format = format.old_format;
        m_memItem[0].decimals = format.old_digits;
        m_memItem[0].signed_flag = format.old_sign;
    }
}

CExportData CUMLEntity::Export(unsigned format)
{
    // In this case the check only fails in debug builds, and the caller still gets an empty
    // record.
    if (!QV_ASSERT(format == kExportFormatCheck))
        return CExportData{};
    return GetExportData();
}

std::string CUMLEntity::GetItemsString(const std::string* pageFilePath) const
{
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += m_memItem[i].GetString(i);
    for (int i = 0; i < 2; ++i)
        text += m_showFormat[i].GetString(i);
    for (int i = 0; i < 2; ++i)
        text += m_minMax[i].GetString(i);
    text += m_colorItem.GetString();
    text += m_fontItem.GetString();
    text += m_colorMinMax.GetString();
    for (int i = 0; i < 3; ++i) {
        // Lists are written as stored when there is no page-file path or when the list does not
        // hold paths.
        if (pageFilePath == nullptr || !ValueListHoldsPaths(i)) {
            text += m_stringValues[i].GetString(i);
            continue;
        }
        // The paths are made relative on a copy, so the element's own texts stay as they are.
        STRINGVALUEARRAY relative = m_stringValues[i];
        for (STRINGVALUEARRAY::STATE_ITEM& entry : relative.entries)
            MakeFileRelative(*pageFilePath, entry.text);
        text += relative.GetString(i);
    }
    text += GetLookItem().GetString();
    return text;
}

std::string CUMLEntity::LineText(const std::string* pageFilePath) const
{
    std::string text = GetBaseString() + GetItemsString(pageFilePath);
    // Every TAB is removed, including TABs inside item texts.
    std::erase(text, '\t');
    return text;
}

std::string CUMLEntity::GetString() const
{
    return LineText(nullptr);
}

std::string CUMLEntity::GetFileString(const std::string& pageFilePath) const
{
    // When no list holds paths, LineText with the path would give the same text.
    if (!ValueListHoldsPaths(0) && !ValueListHoldsPaths(1) && !ValueListHoldsPaths(2))
        return GetString();
    return LineText(&pageFilePath);
}

std::string CUMLEntity::GetTitle() const
{
    const LOOKITEM& look = GetLookItem();
    // The title is hidden only when both conditions hold; when the value option is not offered,
    // the title always shows.
    if (look.value_offered != 0 && look.value_shown == 0)
        return {};
    const SHOWFORMAT& format = m_showFormat[0];
    return format.prefix + CDiagramEntity::GetTitle() + format.suffix;
}

CExportData CUMLEntity::GetExportData()
{
    CExportData record;
    std::unique_ptr<qv::ElementExporter> exporter = qv::make_element_exporter(GetUMLContainer());
    // If no exporter can be made, the record stays default-constructed.
    QV_ASSERT(!m_elementKind.empty());
    if (exporter != nullptr)
        exporter->GenerateElement(m_elementKind, this, &record);
    return record;
}

qv::Point CUMLEntity::GetLinkPosition(int linkType) const
{
    const qv::Rect r = GetRect();
    // For the rectangle 10,20,15,30 the height 10 gives 5 and the width 5 gives 3, so LinkTop is
    // (13, 20).
    const int h = half_rounded(r.Height());
    const int w = half_rounded(r.Width());
    switch (linkType) {
    case LinkLeft:
        return {r.left, r.top + h};
    case LinkRight:
        return {r.right, r.top + h};
    case LinkTop:
        return {r.left + w, r.top};
    case LinkBottom:
        return {r.left + w, r.bottom};
    case LinkStart:
        return {r.left, r.top};
    case LinkEnd:
        return {r.right, r.bottom};
    default:
        return {-1, -1};
    }
}

int CUMLEntity::GetLinkCode(qv::Point point) const
{
    const qv::Rect r = GetRect();
    const int x = point.x;
    const int y = point.y;
    // Compared in 64 bits: the sides may lie at the ends of the int range.
    const auto near = [](int value, int side) {
        const std::int64_t d = static_cast<std::int64_t>(value) - side;
        return d >= -1 && d <= 1;
    };
    // Later matches overwrite earlier ones, so the corner (left, top) matches top first and then
    // left, and gives LinkLeft.
    int code = LinkNone;
    if (r.left <= x && x <= r.right && near(y, r.top))
        code = LinkTop;
    if (r.left <= x && x <= r.right && near(y, r.bottom))
        code = LinkBottom;
    if (r.top <= y && y <= r.bottom && near(x, r.left))
        code = LinkLeft;
    if (r.top <= y && y <= r.bottom && near(x, r.right))
        code = LinkRight;
    return code;
}

qv::Rect CUMLEntity::GetLinkMarkerRect(int linkType) const
{
    // Integer halving: a marker width of 7 gives hx 3, which makes a 6-unit square.
    const int hx = GetMarkerSize().cx / 2;
    const qv::Point p = GetLinkPosition(linkType);
    return {p.x - hx, p.y - hx, p.x + hx, p.y + hx};
}

// Empty here; the constructor, Copy and SetDisplayOptions still reach it through
// SetDisplayOptions.
void CUMLEntity::UpdateMinimumSize()
{
}

void CUMLEntity::SetDisplayOptions(int options)
{
    m_displayOptions = options;
    UpdateMinimumSize();
}

void CUMLEntity::EnableColorItem(std::uint32_t background, std::uint32_t foreground)
{
    m_colorItem.SetUsed();
    // The colours' "set" flags are left untouched, so DrawBackground still falls back to the fill
    // colour.
    m_colorItem.back_color = background;
    m_colorItem.fore_color = foreground;
}

void CUMLEntity::EnableFontItem(bool alignment)
{
    m_fontItem.SetUsed();
    m_fontItem.align_enabled = alignment ? 1 : 0;
}

void CUMLEntity::EnableLookItem(int orientation, int border, int value, int fourth)
{
    LOOKITEM& look = GetLookItem();
    look.SetUsed();
    look.orientation_offered = orientation;
    look.border_offered = border;
    look.value_offered = value;
    look.fourth_offered = fourth;
}

CUMLEntityContainer* CUMLEntity::GetUMLContainer() const
{
    // Null when there is no parent or the parent is not a page container.
    return dynamic_cast<CUMLEntityContainer*>(GetParent());
}

void CUMLEntity::SetMinimumSizeByFont(int x, int xNum, int xDen, int y, int yNum, int yDen)
{
    // With x 20, xNum 3, xDen 2 and a font size of 10, the minimum width becomes 20 + 15 = 35.
    const int g = m_fontItem.size;
    SetMinimumSize({scaled_size(x, xNum, xDen, g), scaled_size(y, yNum, yDen, g)});
}

std::unique_ptr<CUMLEntity> CUMLEntity::CreateFromString(const std::string& text)
{
    auto entity = std::make_unique<CUMLEntity>();
    // A refused line discards the new element.
    if (!entity->FromString(text))
        return nullptr;
    return entity;
}

MEMITEM* CUMLEntity::MemItemWithSymbols(int index)
{
    MEMITEM* item = &m_memItem[index];
    // Each call overwrites the stored symbols with the current page's, which is null when there is
    // no page.
    item->symbols = GetSymbolSet();
    return item;
}
