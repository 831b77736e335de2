#include "webexport/binding_plcs.h"

#include "page/uml_entity.h"
#include "plc/items/mem_item.h"

namespace qv {

namespace {

BindingPlc plc_of(const MEMITEM* item, bool counts)
{
    BindingPlc out;
    if (item == nullptr || !counts)
        return out;
    unsigned plc = 0;
    if (item->GetPlc(&plc)) {
        out.state = BindingPlc::Known;
        out.plc = plc;
    } else {
        out.state = BindingPlc::Unknown;
    }
    return out;
}

} // namespace

std::array<BindingPlc, 4> binding_plcs(CDiagramEntity* object)
{
    std::array<BindingPlc, 4> out{};
    auto* element = dynamic_cast<CUMLEntity*>(object);
    if (element == nullptr)
        return out;
    // The non-const getters give the bindings the page's symbols, which a
    // channel binding needs to tell its PLC.
    const MEMITEM* main = element->GetMemItem0();
    out[0] = plc_of(main, main->IsValid());
    const MEMITEM* others[3] = {element->GetMemItem1(), element->GetMemItem2(), element->GetMemItem3()};
    for (int i = 0; i < 3; ++i)
        out[static_cast<std::size_t>(i) + 1] = plc_of(others[i], others[i]->IsPlcVariable());
    return out;
}

} // namespace qv
