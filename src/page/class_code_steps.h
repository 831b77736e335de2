#pragma once
// What the page canvas's class-code command asks of the class diagrams. The
// page library cannot link the class-diagram library built on it, so that
// library installs its steps here at start-up; without them the command
// prepares and writes nothing.

#include <functional>
#include <string>

class CUMLEntityContainer;

namespace qv {

struct ClassCodeSteps {
    // Why the code of the page's classes cannot be written as the classes
    // stand (two classes of one name, a name that is no file name); "" when
    // it can. Asked before anything is prepared or written.
    std::function<std::string(CUMLEntityContainer& page)> refusal;
    // Prepares the page's classes for code (base-class properties, inherited
    // abstract operations, virtual operations); true when a class changed.
    std::function<bool(CUMLEntityContainer& page)> prepare;
    // Writes the code files of the page's classes into the folder: headers
    // for kind 0, headers and implementations for any other kind. False with
    // the page's error text set when a file cannot be made or written.
    std::function<bool(CUMLEntityContainer& page, const std::string& folder, int kind)> generate;
};

// Installs the steps (empty ones remove them).
void set_class_code_steps(ClassCodeSteps steps);
const ClassCodeSteps& class_code_steps();

} // namespace qv
