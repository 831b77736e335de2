/*
 * Draws the package folder and keeps its minimum size fitted to its title. Draw uses TabRect and
 * BodyRect on the zoomed rectangle, while the link positions use the unzoomed rectangle. Each
 * title change goes through SetTitle, which trims it and calls UpdateMinimumSize. That may grow
 * the shape through GrowToMinimumSize, which moves its links. Rename checks a new name against the
 * page before it becomes the title.
 */
#include "uml/uml_entity_package.h"

#include "canvas/legacy_painter.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "page/uml_entity_container.h"
#include "uml/shape_name.h"
#include "uml/shape_text.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr double kFontHeight = 12.0;
// The package's own popup command.
constexpr unsigned kCommandOpenPackage = 199;

} // namespace

CUMLEntityPackage::CUMLEntityPackage()
    : CUMLShape(kTypeName, kDialogTemplate)
{
    SetDefaultSize({kDefaultWidth, kDefaultHeight});
    // The call is qualified by class name, so the package's own trimming and minimum-size update
    // run on the default name.
    CUMLEntityPackage::SetTitle(LoadLangString(kDefaultNameString));
    // The minimum is the default size. The maximum is passed as -1, -1.
    SetConstraints({kDefaultWidth, kDefaultHeight}, {-1, -1});
    SetFillColor(kDefaultFill);
    CUMLEntityPackage::UpdateMinimumSize();
}

std::unique_ptr<CDiagramEntity> CUMLEntityPackage::Clone() const
{
    return clone_shape(*this);
}

bool CUMLEntityPackage::FromString(const std::string& text)
{
    return ReadLineWithTitle(text);
}

std::string CUMLEntityPackage::GetString() const
{
    return LineWithTitle();
}

std::unique_ptr<CUMLEntityPackage> CUMLEntityPackage::CreateFromString(const std::string& line)
{
    return shape_from_line<CUMLEntityPackage>(line);
}

qv::PopupMenuItems CUMLEntityPackage::GetPopupMenuItems() const
{
    // The open-package entry and a {0, 0} entry come before the entries inherited from CUMLShape.
    qv::PopupMenuItems items{qv::PopupMenuItem{kCommandOpenPackage, 0, kMenuSection}, {0, 0}};
    const qv::PopupMenuItems base = CUMLShape::GetPopupMenuItems();
    items.insert(items.end(), base.begin(), base.end());
    return items;
}

int CUMLEntityPackage::ZoomedMarker() const
{
    return qv::to_int_rounded(GetMarkerSize().cx * GetZoom());
}

qv::Rect CUMLEntityPackage::TabRect(const qv::Rect& rect) const
{
    const int c = ZoomedMarker();
    // With c = 8 the tab starts 8 pixels in, is 64 wide and 16 high. In a rectangle narrower than
    // the tab, its right edge is pulled back to rect.right - 8.
    qv::Rect tab{rect.left + c, rect.top, 0, rect.top + 2 * c};
    tab.right = tab.left + 8 * c;
    if (tab.right > rect.right)
        tab.right = rect.right - c;
    return tab;
}

qv::Rect CUMLEntityPackage::BodyRect(const qv::Rect& rect) const
{
    qv::Rect body = rect;
    // The body starts 1 pixel above the tab's bottom, so the two rectangles share their joining
    // edge.
    body.top = rect.top + 2 * ZoomedMarker() - 1;
    return body;
}

void CUMLEntityPackage::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_black_pen(*dc);
    qv::select_solid_brush(*dc, GetFillColor());
    qv::draw_rectangle(*dc, TabRect(rect));
    qv::Rect body = BodyRect(rect);
    qv::draw_rectangle(*dc, body);

    const std::string title = GetTitle();
    if (!title.empty()) {
        // The title starts one zoomed marker width below the body's top edge.
        body.top += ZoomedMarker();
        const QFont font = qv::shape_font(GetFontName(), qv::to_int_rounded(kFontHeight * GetZoom()), {.bold = true}, dc);
        qv::draw_shape_text(dc, body, title, font, qv::ShapeTextAlign::Centre, true);
    }
    qv::select_black_pen(*dc);
    qv::select_white_brush(*dc);
}

void CUMLEntityPackage::SetTitle(const std::string& title)
{
    CDiagramEntity::SetTitle(qv::shape_name(title));
    UpdateMinimumSize();
}

qv::Point CUMLEntityPackage::GetLinkPosition(int linkType) const
{
    const qv::Rect r = GetRect();
    // Link positions use the unzoomed rectangle and marker size, unlike Draw.
    const int c = GetMarkerSize().cx;
    switch (linkType) {
    case LinkLeft:
        return {r.left, r.top + qv::to_int_rounded(r.Height() / 2.0)};
    case LinkRight:
        return {r.right, r.top + qv::to_int_rounded(r.Height() / 2.0)};
    case LinkTop:
        // The tab runs from c to 9c right of the left edge, so 5c is its middle.
        return {r.left + 5 * c, r.top};
    case LinkBottom:
        return {r.left + qv::to_int_rounded(r.Width() / 2.0), r.bottom};
    default:
        return {-1, -1};
    }
}

void CUMLEntityPackage::UpdateMinimumSize()
{
    const qv::Size defaults = GetDefaultSize();
    const int marker = GetMarkerSize().cx;
    // The box the title needs word-wrapped into the default box (the default
    // box itself while there is no title to measure).
    int needed = defaults.cx;
    const std::string title = GetTitle();
    if (!title.empty() && qv::shape_fonts_available())
        needed = qv::shape_wrapped_text_size(qv::shape_measuring_font(GetFontName()), title, defaults.cx).cx;
    // With marker 8, a title needing 90 gives 106, raised to the default 112. A title needing 120
    // gives 136, which stays 136 after rounding to a multiple of 8. A result of 130 would round to
    // 128.
    int w = needed + 2 * marker;
    if (w <= defaults.cx)
        w = defaults.cx;
    CUMLEntityContainer* page = GetUMLContainer();
    if (page != nullptr) {
        const qv::Size offsets = page->GetLinkOffsets(GetName());
        // The cy of the page's link offsets for this package is used as a lower bound on the
        // width.
        w = std::max(w, offsets.cy);
    }
    w = qv::to_int_rounded(w / 8.0) * 8;

    // The minimum stays at the computed width (the width a name needs does
    // not alternate with the default on successive calls).
    if (GetMinimumSize().cx == w)
        return;
    // Only the width is computed; the minimum height always stays the default height.
    SetMinimumSize({w, defaults.cy});
    // A package grows when it is too narrow (and then to its minimum height too).
    if (GetRect().Width() < w)
        GrowToMinimumSize();
}

bool CUMLEntityPackage::Rename(const std::string& name)
{
    CUMLEntityContainer* page = GetUMLContainer();
    // The name is checked as the title will hold it, without its blanks.
    const std::string stored = qv::shape_name(name);
    // With no page, an empty stored name or the default name, the title stays as it is and the
    // rename reports success.
    if (page == nullptr || stored.empty() || stored == LoadLangString(kDefaultNameString))
        return true;
    if (page->TitleExists(stored, this)) {
        qv::message_box(LoadLangString(kTitleTakenString), qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        return false;
    }
    // SetTitle, and with it the minimum-size update, runs only when the stored name actually
    // differs from the current title.
    if (stored != GetStoredTitle())
        SetTitle(stored);
    return true;
}
