// The gallery's list of screens, shared by the gallery program and the tests
// that walk every window of it.

#include "gallery.h"

namespace qv_screens {

std::vector<Screen>& registry()
{
    static std::vector<Screen> screens;
    return screens;
}

Register::Register(std::string name, ScreenMaker make)
{
    registry().push_back(Screen{std::move(name), std::move(make)});
}

std::string source_folder()
{
    return QV_SOURCE_DIR;
}

} // namespace qv_screens
