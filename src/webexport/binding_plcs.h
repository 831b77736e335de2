#pragma once
// The PLC numbers of an element's four bindings as the element list and the
// export summary count them: binding 0 counts when it is valid, bindings 1 to
// 3 when they are PLC variables (enabled, in mode 0 or 1).

#include <array>

class CDiagramEntity;

namespace qv {

struct BindingPlc {
    enum State {
        NotCounted, // the binding does not count (or there is no element)
        Unknown,    // it counts, but its PLC number cannot be told
        Known,      // it counts and `plc` holds its PLC number
    };
    State state = NotCounted;
    unsigned plc = 0;
};

// Bindings 0 to 3 of the object; all NotCounted for null or an object that is
// not an element with bindings.
std::array<BindingPlc, 4> binding_plcs(CDiagramEntity* object);

} // namespace qv
