#pragma once
// The screen gallery: every window and dialog registers a maker here, and the
// gallery program opens each one offscreen and writes its picture.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv_screens {

// Builds the window with realistic content, ready to be shown and grabbed.
using ScreenMaker = std::function<std::unique_ptr<QWidget>()>;

struct Screen {
    std::string name; // file name of the picture, without language and extension
    ScreenMaker make;
};

// Every registered screen, in registration order.
std::vector<Screen>& registry();

struct Register {
    Register(std::string name, ScreenMaker make);
};

// The source folder of the project (samples, resources), for realistic content.
std::string source_folder();

} // namespace qv_screens

// QV_SCREEN(maker_function, "picture-name") { return std::make_unique<...>(...); }
#define QV_SCREEN(ident, name)                                                         \
    static std::unique_ptr<QWidget> ident();                                           \
    static const qv_screens::Register ident##_registration(name, ident);               \
    static std::unique_ptr<QWidget> ident()
