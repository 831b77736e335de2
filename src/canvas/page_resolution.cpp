/*
 * Gives a painter's page resolution: a value named by a scope for the painter on its current
 * device comes first, then the device's vertical logical DPI, and 96 without painter or device.
 */
#include "canvas/page_resolution.h"

#include <QPaintDevice>

namespace qv {

namespace {

constexpr int kDefaultDotsPerInch = 96;

} // namespace

PainterSetting<int>& named_page_resolutions()
{
    static PainterSetting<int> resolutions;
    return resolutions;
}

int page_resolution(const QPainter* painter)
{
    if (painter == nullptr)
        return kDefaultDotsPerInch;
    // Get finds nothing once the painter paints on another device.
    if (const std::optional<int> named = named_page_resolutions().Get(*painter))
        return *named;
    const QPaintDevice* device = painter->device();
    return device != nullptr ? device->logicalDpiY() : kDefaultDotsPerInch;
}

} // namespace qv
