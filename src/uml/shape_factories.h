#pragma once
// Installs the class-diagram shapes (class, package, interface, class
// template) into the element factory's slots. The program calls it once at
// start-up, beside the widgets' factories, before any page is read.

void register_class_diagram_factories();
