/*
 * Implements the demo object. Construction sets its type, its size limits and, when a maker is
 * installed, its own property dialog. Draw paints a framed fill with a centred, elided title.
 * PrepareTitle caches the laid-out title and redoes it only when the title, the zoom or the width
 * changes. The maker is one function-local static shared by all demo objects, so installing one
 * affects only objects made afterwards.
 */
#include "canvas/widgets/demo_entity.h"

#include "canvas/legacy_painter.h"
#include "canvas/widgets/canvas_texts.h"
#include "canvas/property_dialog_hook.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr unsigned kDialogTemplate = 245;

CDemoEntity::DialogMaker& dialog_maker()
{
    // Empty until SetDialogMaker installs one.
    static CDemoEntity::DialogMaker maker;
    return maker;
}

} // namespace

CDemoEntity::CDemoEntity()
{
    SetType("demo_box");
    SetTypeCaption(qv::canvas_text("demo_kind").toStdString());
    SetDefaultSize({120, 40});
    // At least 16 by 16.
    SetConstraints({16, 16}, {-1, -1});
    // An empty maker leaves the object without a dialog.
    if (dialog_maker()) {
        m_dialog = dialog_maker()();
        // m_dialog owns the dialog; the entity is only told about it.
        SetPropertyDialog(m_dialog.get(), kDialogTemplate);
    }
}

CDemoEntity::~CDemoEntity()
{
    // The dialog goes first, while it can still tell its object it is leaving.
    SetPropertyDialog(nullptr, 0);
    m_dialog.reset();
}

void CDemoEntity::SetDialogMaker(DialogMaker maker)
{
    dialog_maker() = std::move(maker);
}

CDemoEntity::DialogMaker CDemoEntity::GetDialogMaker()
{
    return dialog_maker();
}

std::unique_ptr<CDiagramEntity> CDemoEntity::Clone() const
{
    auto clone = std::make_unique<CDemoEntity>();
    clone->Copy(this);
    return clone;
}

void CDemoEntity::Copy(const CDiagramEntity* src)
{
    CDiagramEntity::Copy(src);
    // A source of another kind copies only the base fields.
    if (const auto* demo = dynamic_cast<const CDemoEntity*>(src)) {
        SetTitle(demo->GetTitle());
        m_fill = demo->m_fill;
    }
}

void CDemoEntity::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    // A one-pixel black frame around the fill, as a framed rectangle draws
    // it, in two fills (a stroked outline costs the raster engine far more).
    qv::select_black_pen(*dc);
    const qv::Rect r = rect.Normalized();
    // Normalising first means a rect given with right before left still draws.
    if (r.IsEmpty())
        return;
    dc->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::black);
    // A 120 by 40 box gets a 118 by 38 fill at +1,+1. At 2 pixels or fewer, the box stays all
    // black.
    if (r.Width() > 2 && r.Height() > 2)
        dc->fillRect(QRect(r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2), qv::to_qcolor(m_fill));
    const std::string title = GetTitle();
    // The title needs more than 4 pixels each way, for a margin of 2 on each side; a 120 by 40
    // rect gives an inside of 116 by 36.
    if (title.empty() || rect.Width() <= 4 || rect.Height() <= 4)
        return;
    // Centred in the box less a margin of 2; a title too high for it is cut off.
    const QRect inside(rect.left + 2, rect.top + 2, rect.Width() - 4, rect.Height() - 4);
    PrepareTitle(title, GetZoom(), inside.width());
    if (m_titleText.text().isEmpty())
        return;
    const QSizeF size = m_titleText.size();
    // For example, a 60-wide title in 116 starts 28 in.
    const QPointF at(inside.left() + (inside.width() - size.width()) / 2.0,
                     inside.top() + (inside.height() - size.height()) / 2.0);
    dc->setFont(m_titleFont);
    if (size.height() > inside.height()) {
        dc->save();
        // Clipping is saved and restored so that it does not cut the selection markers drawn
        // later.
        dc->setClipRect(inside, Qt::IntersectClip);
        dc->drawStaticText(at, m_titleText);
        dc->restore();
    } else {
        dc->drawStaticText(at, m_titleText);
    }
}

void CDemoEntity::DrawSelectionMarkers(QPainter* dc, const qv::Rect& rect)
{
    // Black squares, drawn with the black pen Draw leaves.
    if (dc == nullptr)
        return;
    for (int marker = HitTopLeft; marker <= HitRightMiddle; ++marker) {
        const qv::Rect m = GetSelectionMarkerRect(marker, rect);
        dc->fillRect(QRect(m.left, m.top, m.Width(), m.Height()), Qt::black);
    }
}

void CDemoEntity::PrepareTitle(const std::string& title, double zoom, int width)
{
    // An unchanged title, zoom and width reuse the previous layout.
    if (zoom == m_titleZoom && width == m_titleWidth && title == m_titleLaidOut)
        return;
    if (zoom != m_titleZoom)
        m_titleFont = GetZoomedGuiFont();
    m_titleZoom = zoom;
    m_titleWidth = width;
    m_titleLaidOut = title;
    const QString shown =
        QFontMetrics(m_titleFont).elidedText(QString::fromStdString(title), Qt::ElideRight, width);
    m_titleText.setText(shown);
    m_titleText.setTextFormat(Qt::PlainText);
    // Laid out once here, so each drawStaticText reuses it.
    m_titleText.prepare(QTransform(), m_titleFont);
}
