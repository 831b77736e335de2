#include "canvas/page_resolution.h"

#include "canvas/painter_setting.h"

#include <QPaintDevice>

namespace qv {

namespace {

constexpr int kDefaultDotsPerInch = 96;

PainterSetting<int>& named_resolutions()
{
    static PainterSetting<int> resolutions;
    return resolutions;
}

} // namespace

PageResolutionScope::PageResolutionScope(const QPainter& painter, int dotsPerInch) : m_painter(&painter)
{
    named_resolutions().Set(painter, dotsPerInch);
}

PageResolutionScope::~PageResolutionScope()
{
    named_resolutions().Remove(*m_painter);
}

int page_resolution(const QPainter* painter)
{
    if (painter == nullptr)
        return kDefaultDotsPerInch;
    if (const std::optional<int> named = named_resolutions().Get(*painter))
        return *named;
    const QPaintDevice* device = painter->device();
    return device != nullptr ? device->logicalDpiY() : kDefaultDotsPerInch;
}

} // namespace qv
