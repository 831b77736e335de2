#pragma once
// Installs the class diagrams into the page: the four shapes (class,
// package, interface, class template) into the element factory's slots, and
// the class-code steps of the page canvas (the passes over the page's
// classes and the writing of their code files). The program calls it once
// at start-up, beside the widgets' factories, before any page is read.

void register_class_diagrams();
