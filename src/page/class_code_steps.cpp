/*
 * A function-local static holds the installed steps. The reference returned by class_code_steps
 * stays valid, but its content changes on a later set.
 */
#include "page/class_code_steps.h"

#include <utility>

namespace qv {

namespace {

ClassCodeSteps& installed()
{
    static ClassCodeSteps steps;
    return steps;
}

} // namespace

void set_class_code_steps(ClassCodeSteps steps)
{
    installed() = std::move(steps);
}

const ClassCodeSteps& class_code_steps()
{
    return installed();
}

} // namespace qv
