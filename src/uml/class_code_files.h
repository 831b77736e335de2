#pragma once
// The code files of a page's classes: for every class and class-template
// shape of the page (every package), "<name>.h" and, unless only headers are
// asked for, "<name>.cpp" in the folder, each written safely (an existing
// file is replaced whole or left as it was). Each class takes the name as its
// file name, which the texts' "[%filename%]" gives.

#include <string>

class CUMLEntityContainer;

// Why the classes' code cannot be written as the classes stand: the first
// class name that is no plain file name, else the names that more than one
// class bears (each would write over the other's files); "" when every class
// has a file name of its own.
std::string class_code_refusal(CUMLEntityContainer& page);

// kind 0: headers only; any other kind: headers and implementations. False
// with the page's error text set: before any file is written when
// class_code_refusal refuses, else at the first class whose file cannot be
// generated or written (the files written before stay).
bool write_class_code(CUMLEntityContainer& page, const std::string& folder, int kind);
