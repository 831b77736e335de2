#pragma once
// What the class code texts need of a class or class-template shape. The shape
// fills it from itself and from the page it lies on.

#include "uml/class_attribute.h"
#include "uml/class_operation.h"

#include <string>
#include <utility>
#include <vector>

struct ClassCodeSource {
    // The shown title; the texts use it trimmed.
    std::string className;
    // The "[%filename%]" value (without ".h").
    std::string fileName;
    const CAttributeContainer* attributes = nullptr;
    const COperationContainer* operations = nullptr;
    // Base classes: access word and name, in order.
    std::vector<std::pair<std::string, std::string>> baseClasses;
    // The page's dependencies of the class; empty when it lies on no page. A
    // header dependency beginning with "#" is declared ahead ("class X;").
    std::vector<std::string> headerDependencies;
    std::vector<std::string> cppDependencies;
    // A class template writes inline definitions and its parameter type.
    bool classTemplate = false;
    std::string parameterType;
    // The shape's display options (bits 0x01 public only, 0x02 no access sign,
    // 0x04 no attributes, 0x08 no operations, 0x10 parameter types only), for
    // the HTML form of the member lists.
    int displayOptions = 0;
};
