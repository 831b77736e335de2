/*
 * Sets up the slider and draws it: a track and a pentagon thumb sized in page units scaled by the
 * zoom and, when the look shows values, integer labels laid out by slider_scale_labels. The range
 * ends pass through scale_end wherever they are shown, so the labels, the content text and the
 * scale value agree on the same whole numbers. The thumb is drawn a fifth of the way from the left
 * or bottom. GetShownScaleValue reports the value at that point, counting from the maximum when
 * the scale is reversed.
 */
#include "widgets/uml_entity_slider.h"

#include "canvas/legacy_painter.h"
#include "foundation/qt/page_font.h"
#include "foundation/lang_strings.h"
#include "foundation/qt/qcolor_value.h"
#include "page/font_points.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntitySlider::kTypeName, "slider", {104, 48}, {42, 36}, 0xF0F0F0,
                                   {.langId = 22205}, {.literal = ""}};

constexpr std::uint32_t kTrackColor = 0xD9D99D;
// The thumb stands one part in this many of the way along the track, from
// the scale's first value.
constexpr int kThumbParts = 5;
constexpr const char* kScaleFace = "Arial";

// A range end as the scale shows it: cut toward zero, held within the int
// range (a value beyond it, or not a number, would make "%d" meaningless).
int scale_end(double value)
{
    if (std::isnan(value))
        return 0;
    // Example: -3.7 cuts to -3 and 1e12 is held at INT_MAX. NaN was turned into 0 above, because
    // every comparison with it is false.
    const double cut = std::trunc(value);
    if (cut <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (cut >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(cut);
}

std::string int_text(long long value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return buffer;
}

} // namespace

namespace qv {

std::vector<SliderLabel> slider_scale_labels(const Rect& scale, bool vertical, bool reversed, double minimum,
                                             double maximum, const std::function<int(const std::string&)>& textWidth)
{
    const long long low = scale_end(minimum);
    const long long high = scale_end(maximum);
    const std::string lowText = int_text(low);
    const std::string highText = int_text(high);
    const long long c = std::max(textWidth(lowText), textWidth(highText));
    const long long side = vertical ? scale.Height() : scale.Width();
    // Each label gets about 1.2 label widths of room. Example: a side of 200 and a widest end of
    // 20 give n = 2000 / 240 = 8 and p = 25; for a range of 0 to 100 the step is 100 / 7 = 14.
    long long n = c > 0 ? (side * 10) / (12 * c) : 1;
    n = std::max(1LL, n);
    const long long p = side / n;
    const long long step = n > 1 ? (high - low) / (n - 1) : 0;

    std::vector<SliderLabel> labels;
    labels.reserve(static_cast<std::size_t>(n));
    long long value = reversed ? high : low;
    for (long long i = 0; i < n; ++i) {
        // The integer step falls short of the end (the eighth value in that example would be 98).
        // The last label is therefore forced to the far end: 0, 14, ..., 84, 100.
        const long long shown = i == n - 1 && n > 1 ? (reversed ? low : high) : value;
        // The point is the label's top-left corner, so vertical labels stack upward, with the
        // first one a pitch above the bottom.
        const Point at = vertical ? Point{scale.left, static_cast<int>(scale.bottom - (i + 1) * p)}
                                  : Point{static_cast<int>(scale.left + i * p), scale.top};
        labels.push_back({int_text(shown), at});
        value += reversed ? -step : step;
    }
    return labels;
}

} // namespace qv

CUMLEntitySlider::CUMLEntitySlider()
    : WidgetKind(qv::WidgetTraits{.fontRule = std::nullopt, .titleUpdatesMinimum = false}, true)
{
    EnableColorItem();
    EnableColorMinMax();
    EnableMinMax0();
    EnableMemItem0(0);
    EnableLookItem(1, 0, 1, 1);
    ApplyDefaults(kDefaults);
}

void CUMLEntitySlider::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    const int width = rect.Width();
    const int height = rect.Height();
    const LOOKITEM& look = GetLookItem();
    const bool vertical = look.orientation != 0;

    qv::select_black_pen(*dc);
    DrawBackground(dc, rect);
    qv::select_solid_brush(*dc, kTrackColor);
    const int h = height / 2;
    const int w = width / 2;
    // The track's and the thumb's sizes are page units, drawn at the zoom.
    const int d3 = ZoomedLength(3);
    const int d5 = ZoomedLength(5);
    const int d10 = ZoomedLength(10);
    const int d15 = ZoomedLength(15);
    if (!vertical) {
        qv::draw_polygon(*dc, {{l + d3, t + h - d5}, {r - d3, t + h - d5}, {r - d3, t + h}, {l + d3, t + h}});
        // Horizontal: the thumb's left edge sits a fifth of the width in, its tip pointing down
        // onto the track. Vertical: its top sits four fifths down, a fifth up from the bottom,
        // pointing right.
        const int x = l + width / kThumbParts;
        const int y = t + h - d10;
        qv::draw_polygon(*dc, {{x, y}, {x + d10, y}, {x + d10, y + d10}, {x + d5, y + d15}, {x, y + d10}});
    } else {
        qv::draw_polygon(*dc, {{l + w - d5, t + d3}, {r - w, t + d3}, {r - w, b - d3}, {l + w - d5, b - d3}});
        const int x = l + w - d10;
        const int y = t + (kThumbParts - 1) * height / kThumbParts;
        qv::draw_polygon(*dc, {{x, y}, {x + d10, y}, {x + d15, y + d5}, {x + d10, y + d10}, {x, y + d10}});
    }

    if (look.value_shown != 0) {
        const int d4 = ZoomedLength(4);
        const int d6 = ZoomedLength(6);
        // The scale area starts 1.3 times the half size in, past the track, and is inset by 6 page
        // units at its ends and 4 on the far side.
        const qv::Rect scale = vertical ? qv::Rect{l + 13 * w / 10, t + d6, r - d4, b - d6}
                                        : qv::Rect{l + d6, t + 13 * h / 10, r - d6, b - d4};
        const QFont previous = dc->font();
        // The cell in page units, drawn at the zoom.
        const int cell = std::clamp(font_points_to_pixels(dc, GetFontItem()->size), 1, qv::kMaximumPageFontHeight);
        const qv::ZoomedPageFont zoomed(kScaleFace, cell, {.bold = true}, dc, GetZoom());
        const QFont& font = zoomed.Font();
        dc->setFont(font);
        const QFontMetrics metrics(font, dc->device());
        const COLORITEM& colours = *GetColorItem();
        // Black when no foreground colour is set.
        qv::set_text_color(*dc, colours.fore_set != 0 ? colours.fore_color : 0u);
        dc->setPen(qv::to_qcolor(qv::text_color(*dc)));
        dc->setBackgroundMode(Qt::TransparentMode);
        const auto measure = [&zoomed](const std::string& text) {
            return zoomed.TextWidth(QString::fromStdString(text));
        };
        const MINMAX& range = *GetMinMax0();
        // Labels carry their top-left corner, so adding the ascent puts the baseline below it.
        for (const qv::SliderLabel& label :
             qv::slider_scale_labels(scale, vertical, look.fourth_option != 0, range.minimum, range.maximum, measure))
            dc->drawText(QPoint(label.at.x, label.at.y + metrics.ascent()), QString::fromStdString(label.text));
        dc->setFont(previous);
    }
    qv::select_white_brush(*dc);
    // Calls CUMLEntity::Draw rather than WidgetBase::Draw, so the plain background and title are
    // not painted over the slider.
    CUMLEntity::Draw(dc, rect);
}

std::string CUMLEntitySlider::GetShownContent() const
{
    // The range's ends as its scale shows them.
    const MINMAX& range = *GetMinMax0();
    const std::string low = int_text(scale_end(range.minimum));
    const std::string high = int_text(scale_end(range.maximum));
    const std::string variable = GetShownVariable();
    std::string text;
    if (!lang_section_text("page editor", variable.empty() ? "slider_range" : "slider_variable_range", text))
        return "???";
    if (variable.empty())
        return format_text(text, {low, high});
    return format_text(text, {variable, low, high});
}

std::optional<CDiagramEntity::ScaleValue> CUMLEntitySlider::GetShownScaleValue() const
{
    const MINMAX& range = *GetMinMax0();
    const double low = scale_end(range.minimum);
    const double high = scale_end(range.maximum);
    // The scale runs from its minimum (left, bottom) unless reversed.
    const bool reversed = GetLookItem().fourth_option != 0;
    const double first = reversed ? high : low;
    const double last = reversed ? low : high;
    // Example: a range of 0 to 100 gives 20, and reversed it gives 100 + (0 - 100) / 5 = 80. The
    // bounds are then ordered, so a minimum above the maximum still yields low below high.
    const double value = std::round(first + (last - first) / kThumbParts);
    return ScaleValue{value, std::min(low, high), std::max(low, high), 1};
}
