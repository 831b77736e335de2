/*
 * Implements the progress bar. The constructor enables colour, font, colour range, range, display
 * format, variable and a fuller look than the labels. As an editor preview, Draw always paints the
 * bar half filled, adds the value text only when the look shows it, and draws the outline only
 * with the border.
 */
#include "widgets/uml_entity_progress_bar.h"

#include "canvas/legacy_painter.h"

namespace {

// The bar without a foreground colour.
constexpr std::uint32_t kBarColor = 0xD9D99D;
constexpr std::uint32_t kWhite = 0xFFFFFF;

const qv::WidgetDefaults kDefaults{CUMLEntityProgressBar::kTypeName, "progressbar", {72, 24}, {24, 12}, 0xF6F6D8,
                                   {.langId = 22180}, {.literal = "1234"}};

} // namespace

CUMLEntityProgressBar::CUMLEntityProgressBar()
    : WidgetKind(qv::WidgetTraits{.fontRule = qv::FontSizeRule{10, 1, 3, 4, 4, 5}}, false)
{
    EnableColorItem();
    EnableFontItem(false);
    EnableColorMinMax();
    EnableMinMax0();
    EnableShowFormat0(0);
    EnableMemItem0(0);
    EnableLookItem(1, 1, 1, 0);
    ApplyDefaults(kDefaults);
}

std::string CUMLEntityProgressBar::GetVisibleText() const
{
    // The title is visible exactly when it is drawn, that is, when the look's value flag is set.
    return GetLookItem().value_shown != 0 ? GetTitle() : std::string();
}

void CUMLEntityProgressBar::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    const LOOKITEM& look = GetLookItem();
    // The bar's outline: black with the border, else no outline at all (the
    // background leaves no pen when the border is off).
    if (look.border_shown != 0)
        qv::select_black_pen(*dc);
    else
        qv::select_solid_pen(*dc, kWhite, 0);
    DrawBackground(dc, rect);
    const COLORITEM& colours = *GetColorItem();
    // The foreground colour is used only when its set flag is nonzero, whatever fore_color holds.
    qv::select_solid_brush(*dc, colours.fore_set != 0 ? colours.fore_color : kBarColor);
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    if (look.orientation == 0) {
        // The split is rounded toward the left edge: with left 0 and right 73, x = 73 − 36 = 37.
        const int x = r - rect.Width() / 2;
        qv::draw_polygon(*dc, {{l, t}, {x, t}, {x, b}, {l, b}});
    } else {
        // For example, top 0 and height 24 give y = 12, so rows 12 to 24 are filled.
        const int y = t + rect.Height() / 2;
        qv::draw_polygon(*dc, {{l, y}, {r, y}, {r, b}, {l, b}});
    }
    if (look.value_shown != 0)
        DrawTitleText(dc, rect, std::nullopt, true, look.orientation != 0);
    // The null pen is selected before the base class draws, so its parts get no outline from this
    // bar's pen.
    qv::select_null_pen(*dc);
    CUMLEntity::Draw(dc, rect);
}
