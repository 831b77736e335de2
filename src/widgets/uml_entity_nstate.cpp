/*
 * Implements the multi-state image widget. UpdateMinimumSize loads each state's picture through
 * the image cache to size the widget to the largest, and leaves the selected state's picture in
 * m_shownImage. Draw paints that picture, or an outlined box with the centred title when it is
 * null. Every LoadStateImage call overwrites m_shownImage, so the sizing loop must end by
 * reloading the selected picture. State paths are made relative before saving and absolute after
 * loading, through the page when the widget lies on one.
 */
#include "widgets/uml_entity_nstate.h"

#include "canvas/legacy_painter.h"
#include "foundation/paths.h"
#include "foundation/qt/image_cache.h"
#include "foundation/qt/page_font.h"
#include "page/uml_entity_container.h"
#include "widgets/widget_state_flag.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <filesystem>

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityNState::kTypeName, "nstate", {100, 100}, {100, 100}, 0xF6F6D8,
                                   {.langId = 22181}, {.langId = 22182}};

// Picture sides beyond this are taken as this, so that a picture cannot push
// the widget's sides out of the integer range.
constexpr int kMaxPictureSide = 1 << 20;

// The title's font height at zoom 1.
constexpr double kTitleHeight = 12.0;

} // namespace

CUMLEntityNState::CUMLEntityNState()
    : WidgetKind(qv::WidgetTraits{})
{
    EnableMemItem0(0);
    STRINGVALUEARRAY* states = GetStateList();
    states->Enable(0);
    states->SetMode(1);
    // Written before ApplyDefaults, so a new widget's state flag starts from WidgetStateFlag's
    // new-widget text.
    SetMiscText2(WidgetStateFlag::kNewWidgetText);
    ApplyDefaults(kDefaults);
}

int CUMLEntityNState::GetStateFlag() const
{
    return WidgetStateFlag::Parse(GetMiscText2());
}

void CUMLEntityNState::SetStateFlag(int flag)
{
    SetMiscText2(WidgetStateFlag::ToString(flag));
}

void CUMLEntityNState::SetRect(double left, double top, double right, double bottom)
{
    // Skips WidgetBase's form, so UpdateMinimumSize can set the rectangle without running the size
    // rule again.
    CDiagramEntity::SetRect(left, top, right, bottom);
}

void CUMLEntityNState::SetRect(const qv::Rect& rect)
{
    WidgetBase::SetRect(rect);
}

std::string CUMLEntityNState::GetShownContent() const
{
    // A non-empty shown variable wins; only when it is empty does the selected picture's name
    // count.
    if (std::string variable = GetShownVariable(); !variable.empty())
        return variable;
    const STRINGVALUEARRAY* states = GetStateList();
    if (!states->HasIndex(states->selected))
        return {};
    // The file name as words: a reader would spell out its separators.
    std::string name = std::filesystem::path(states->entries[static_cast<std::size_t>(states->selected)].text)
                           .stem()
                           .string();
    // For example "tank-level_high.png" has the stem "tank-level_high", which becomes "tank level
    // high"; other characters stay.
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '_' || c == '-'; }, ' ');
    return name;
}

void CUMLEntityNState::UpdateMinimumSize()
{
    // The size is collapsed to zero at the top-left corner, so the old size never counts, only
    // loaded pictures.
    qv::Rect r = GetRect();
    r.right = r.left;
    r.bottom = r.top;

    STRINGVALUEARRAY* states = GetStateList();
    if (states->GetSize() > 0) {
        for (const STRINGVALUEARRAY::STATE_ITEM& state : states->entries) {
            // A failed load skips the entry but leaves m_shownImage null.
            if (!LoadStateImage(state.text))
                continue;
            const int width = std::min(m_shownImage.width(), kMaxPictureSide);
            const int height = std::min(m_shownImage.height(), kMaxPictureSide);
            // Width and height grow independently: pictures of 40 × 80 and 100 × 20 give 100 × 80.
            if (width > r.Width())
                r.right = r.left + width;
            if (height > r.Height())
                r.bottom = r.top + height;
        }
        // The list is non-empty here, so index 0 is always valid.
        if (!states->HasIndex(states->selected))
            states->selected = 0;
        // The loop left the last entry's result in m_shownImage; this restores the selected entry.
        // If its picture fails to load, no picture is shown.
        LoadStateImage(states->entries[static_cast<std::size_t>(states->selected)].text);
    } else {
        FreeStateImage();
    }

    // The default size is used only when both sides are zero; a width of 100 with a height of 0
    // stays 100 × 0.
    const qv::Size size = r.Width() != 0 || r.Height() != 0 ? qv::Size{r.Width(), r.Height()} : GetDefaultSize();
    SetMinimumSize(size);
    SetMaximumSize(size);
    SetRect(static_cast<double>(r.left), r.top, r.right, r.bottom);
}

bool CUMLEntityNState::LoadStateImage(const std::string& path)
{
    m_shownImage = cached_image_file(path);
    return !m_shownImage.isNull();
}

void CUMLEntityNState::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_black_pen(*dc);
    qv::select_solid_brush(*dc, GetFillColor());
    const bool shown = !m_shownImage.isNull();
    const CUMLEntityContainer* page = GetUMLContainer();
    // Without a page, the outline is drawn only when no picture is shown.
    if (!shown || (page != nullptr && page->GetShowOutline() != 0))
        qv::draw_polygon(*dc, {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom},
                               {rect.left, rect.bottom}});
    if (!shown) {
        // The font is saved here and restored after the title, so later drawing keeps the caller's
        // font.
        const QFont previous = dc->font();
        dc->setFont(qv::page_font(GetFontName(), -static_cast<int>(GetZoom() * kTitleHeight + 0.5), {}, dc));
        dc->setBackgroundMode(Qt::TransparentMode);
        dc->setPen(Qt::black);
        // Normalized so that QRect gets a non-negative width and height even when the rectangle's
        // sides are reversed.
        const qv::Rect box = rect.Normalized();
        dc->drawText(QRect(box.left, box.top, box.Width(), box.Height()),
                     Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(GetTitle()));
        dc->setFont(previous);
        // The legacy black pen is selected again, since setPen replaced it directly.
        qv::select_black_pen(*dc);
    } else {
        // The picture is drawn at its own size scaled by zoom, neither centred nor clipped to the
        // rectangle.
        qv::draw_picture(*dc, {rect.left, rect.top}, m_shownImage, GetZoom());
    }
    qv::select_white_brush(*dc);
    CUMLEntity::Draw(dc, rect);
}

bool CUMLEntityNState::MakeRelativePaths(const std::string& pageFilePath)
{
    // Each entry's text is rewritten in place; the method always returns true.
    for (STRINGVALUEARRAY::STATE_ITEM& state : GetStateList()->entries)
        MakeFileRelative(pageFilePath, state.text);
    return true;
}

bool CUMLEntityNState::MakeAbsolutePaths(const std::string& pageFilePath)
{
    const CUMLEntityContainer* page = GetUMLContainer();
    for (STRINGVALUEARRAY::STATE_ITEM& state : GetStateList()->entries) {
        if (page != nullptr) {
            // On a page, the page does the relocation and the off-page file search below is
            // skipped.
            page->RelocatePath(pageFilePath, state.text);
            continue;
        }
        // Off a page: a path that names no file is looked for relative to the
        // page file and replaced only when the file is found there.
        if (state.text.empty() || qv::is_existing_file(state.text))
            continue;
        std::string candidate;
        // If the candidate names no existing file, the stored path is left unchanged.
        if (MakeFileAbsolute(candidate, pageFilePath, state.text) && qv::is_existing_file(candidate))
            state.text = candidate;
    }
    return true;
}
