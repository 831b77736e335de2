#include "page/element_exporter.h"

#include <utility>

namespace qv {

namespace {

ElementExporterMaker& installed_maker()
{
    static ElementExporterMaker maker;
    return maker;
}

} // namespace

void set_element_exporter_maker(ElementExporterMaker maker)
{
    installed_maker() = std::move(maker);
}

std::unique_ptr<ElementExporter> make_element_exporter(CUMLEntityContainer* page)
{
    const ElementExporterMaker& maker = installed_maker();
    if (!maker)
        return nullptr;
    return maker(page);
}

ScopedElementExporterMaker::ScopedElementExporterMaker(ElementExporterMaker maker)
    : previous_(std::move(installed_maker()))
{
    installed_maker() = std::move(maker);
}

ScopedElementExporterMaker::~ScopedElementExporterMaker()
{
    installed_maker() = std::move(previous_);
}

} // namespace qv
