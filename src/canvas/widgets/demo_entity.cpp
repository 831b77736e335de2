#include "canvas/widgets/demo_entity.h"

#include "canvas/legacy_painter.h"
#include "canvas/widgets/canvas_texts.h"
#include "canvas/property_dialog_hook.h"

#include <QPainter>

namespace {

constexpr unsigned kDialogTemplate = 245;

CDemoEntity::DialogMaker& dialog_maker()
{
    static CDemoEntity::DialogMaker maker;
    return maker;
}

} // namespace

CDemoEntity::CDemoEntity()
{
    SetType("demo_box");
    SetTypeCaption(qv::canvas_text("demo_kind").toStdString());
    SetDefaultSize({120, 40});
    SetConstraints({16, 16}, {-1, -1});
    if (dialog_maker()) {
        m_dialog = dialog_maker()();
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

std::unique_ptr<CDiagramEntity> CDemoEntity::Clone() const
{
    auto clone = std::make_unique<CDemoEntity>();
    clone->Copy(this);
    return clone;
}

void CDemoEntity::Copy(const CDiagramEntity* src)
{
    CDiagramEntity::Copy(src);
    if (const auto* demo = dynamic_cast<const CDemoEntity*>(src)) {
        SetTitle(demo->GetTitle());
        m_fill = demo->m_fill;
    }
}

void CDemoEntity::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_black_pen(*dc);
    qv::select_solid_brush(*dc, m_fill);
    qv::draw_rectangle(*dc, rect);
    const std::string title = GetTitle();
    if (title.empty() || rect.Width() <= 4 || rect.Height() <= 4)
        return;
    dc->setFont(GetZoomedGuiFont());
    dc->drawText(QRect(rect.left + 2, rect.top + 2, rect.Width() - 4, rect.Height() - 4),
                 Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(title));
}
