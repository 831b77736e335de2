#include "widgets/uml_entity_input_box.h"

#include "canvas/legacy_painter.h"
#include "foundation/qt/page_font.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRect>
#include <QString>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityInputBox::kTypeName, "textfield", {100, 24}, {40, 14}, 0xB2B2B2,
                                   {.langId = 22167}, {.langId = 22168}};

// The sample field's colour and the sample value it shows.
constexpr std::uint32_t kSampleFieldColor = 0xF6F6D8;
constexpr const char* kSampleValue = "1234";

// Width and height of the text on the screen in the item's face, bold and
// italic, with the item's size taken as the height of the character cell in
// pixels (not as points).
qv::Size measured_text(const FONTITEM& font, const std::string& text)
{
    const QFont qfont =
        qv::page_font(font.face, std::clamp(font.size, 1, qv::kMaximumPageFontHeight), {.bold = true, .italic = true});
    const QFontMetrics metrics(qfont);
    const QString qtext = QString::fromStdString(text);
    const QRect box = metrics.boundingRect(QRect(), Qt::AlignHCenter | Qt::AlignTop, qtext);
    // Each line is one character cell high (Qt's box can round a pixel more).
    const auto lines = static_cast<int>(std::min<qsizetype>(qtext.count(QLatin1Char('\n')) + 1, INT_MAX / 4096));
    return {box.width(), lines * metrics.height()};
}

} // namespace

CUMLEntityInputBox::CUMLEntityInputBox()
    : WidgetKind(qv::WidgetTraits{
          .fontRule = std::nullopt, .titleUpdatesMinimum = false, .titleFromPropertyString = true})
{
    EnableMemItem0(0);
    EnableShowFormat0(1);
    EnableMinMax0();
    EnableFontItem(false);
    EnableColorItem();
    ApplyDefaults(kDefaults);
}

void CUMLEntityInputBox::SetText(const std::string& text)
{
    SetPropertyText(text);
    UpdateMinimumSize();
}

void CUMLEntityInputBox::UpdateMinimumSize()
{
    const std::string text = GetText();
    if (text.empty() || QGuiApplication::instance() == nullptr)
        return;
    const qv::Size measured = measured_text(*GetFontItem(), text);
    const qv::Size minimum{static_cast<int>(std::min<std::int64_t>(std::int64_t{measured.cx} * 2, INT_MAX)),
                           measured.cy};
    SetMinimumSize(minimum);

    const qv::Rect r = GetRect();
    // Widening reruns this rule once through SetRect; it then finds the text
    // fitting. The guard keeps a widget at the edge of the canvas, which
    // cannot grow, from widening itself without end.
    if (!m_growing && (minimum.cx > r.Width() || minimum.cy > r.Height())) {
        m_growing = true;
        SetRect(static_cast<double>(r.left), r.top, static_cast<double>(r.right) + minimum.cx, r.bottom);
        m_growing = false;
    }
}

void CUMLEntityInputBox::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_black_pen(*dc);
    const int split = rect.right - rect.Width() / 2;
    const qv::Rect sample{rect.left, rect.top, split, rect.bottom};
    const qv::Rect field{split + ZoomedLength(2), rect.top, rect.right, rect.bottom};

    const QBrush previous = dc->brush();
    qv::select_solid_brush(*dc, kSampleFieldColor);
    qv::draw_polygon(*dc, {{sample.left, sample.top}, {sample.right, sample.top}, {sample.right, sample.bottom},
                           {sample.left, sample.bottom}});
    dc->setBrush(previous);
    DrawTopLeftEdge(dc, sample);

    DrawBackground(dc, field);
    DrawBottomRightEdge(dc, field);

    DrawTitleText(dc, sample, std::string(kSampleValue), false, false);
    DrawTitleText(dc, field, std::nullopt, false, false);
    CUMLEntity::Draw(dc, rect);
}

std::string CUMLEntityInputBox::GetVisibleText() const
{
    const std::string text = GetTitle();
    return text.empty() ? std::string(kSampleValue) : std::string(kSampleValue) + ' ' + text;
}
