#pragma once
// The page's inert placeholder (type "uml_dummy"): what the page returns by
// index for an element outside the current package, so that indexes stay
// valid while every loop over the page passes it by. It has an empty
// rectangle, is never selected, hit or linked, and draws nothing visible.
// The object factory never creates it.

#include "page/uml_entity.h"

class CUMLEntityDummy : public CUMLEntity {
public:
    CUMLEntityDummy();

    std::unique_ptr<CDiagramEntity> Clone() const override;
    void Select(bool selected) override;
    bool IsSelected() const override;
    bool BodyInRect(const qv::Rect& rect) const override;
    int GetHitCode(qv::Point point, const qv::Rect& rect) const override;
    int GetHitCode(qv::Point point) const override;
    int GetLinkCode(qv::Point point) const override;
    // Draws nothing, not even the problem marker.
    void Draw(QPainter* dc, const qv::Rect& rect) override;
};
