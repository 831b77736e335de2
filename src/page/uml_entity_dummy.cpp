/*
 * An inert entity that answers every query negatively: it reports no selection, no body in any
 * rectangle, no hit and no link code, ignores Select, and Draw leaves the painter untouched. Clone
 * makes a fresh dummy and copies the base entity state onto it.
 */
#include "page/uml_entity_dummy.h"

CUMLEntityDummy::CUMLEntityDummy()
{
    SetType("uml_dummy");
    // Calling CUMLEntity::SetRect by its qualified name gives the dummy a zero-size rectangle at
    // the origin.
    CUMLEntity::SetRect(0.0, 0.0, 0.0, 0.0);
}

std::unique_ptr<CDiagramEntity> CUMLEntityDummy::Clone() const
{
    auto clone = std::make_unique<CUMLEntityDummy>();
    clone->Copy(this);
    return clone;
}

void CUMLEntityDummy::Select(bool /*selected*/)
{
}

bool CUMLEntityDummy::IsSelected() const
{
    return false;
}

bool CUMLEntityDummy::BodyInRect(const qv::Rect& /*rect*/) const
{
    return false;
}

int CUMLEntityDummy::GetHitCode(qv::Point /*point*/, const qv::Rect& /*rect*/) const
{
    return HitNone;
}

int CUMLEntityDummy::GetHitCode(qv::Point /*point*/) const
{
    return HitNone;
}

int CUMLEntityDummy::GetLinkCode(qv::Point /*point*/) const
{
    return LinkNone;
}

void CUMLEntityDummy::Draw(QPainter* /*dc*/, const qv::Rect& /*rect*/)
{
}
