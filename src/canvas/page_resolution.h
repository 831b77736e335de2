#pragma once
// How many page units make an inch while a page is drawn at zoom 1. On the
// canvas a page unit is a pixel of the screen, so it is the resolution of the
// device painted on. A print paints on a device of finer (or coarser)
// resolution and scales the page by the zoom instead; for the time of the
// print it names the screen's resolution here, so that a size given in points
// (a font height) comes out in page units as on the screen, and the zoom then
// scales it like every other length of the page.

#include "canvas/painter_setting.h"

class QPainter;

namespace qv {

// The resolutions that scopes name, by painter.
PainterSetting<int>& named_page_resolutions();

// While one lives, page_resolution of the painter is the given one (as long
// as the painter stays on the device it paints on now).
class PageResolutionScope {
public:
    PageResolutionScope(const QPainter& painter, int dotsPerInch)
        : m_scope(named_page_resolutions(), painter, dotsPerInch)
    {
    }

private:
    PainterSettingScope<int> m_scope;
};

// The page's resolution for a painter: the one a scope names, else the
// vertical logical resolution of its device, 96 without a painter or device.
int page_resolution(const QPainter* painter);

} // namespace qv
