#include "foundation/program_options.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string_view>

namespace qv {
namespace {

struct QtOption {
    std::string_view name;
    bool takes_value;
};

// The options QGuiApplication, QApplication and the X11 platform plugin take
// from the command line; Qt accepts each with one dash or with two.
constexpr QtOption kQtOptions[] = {
    // with a value
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"session", true},
    {"style", true}, {"stylesheet", true}, {"display", true}, {"name", true},
    {"geometry", true}, {"title", true}, {"icon", true}, {"visual", true},
    // alone
    {"reverse", false}, {"testability", false}, {"widgetcount", false}, {"qdevel", false},
    {"qdebug", false}, {"nograb", false}, {"dograb", false}, {"qmljsdebugger", false},
};

const QtOption* find_qt_option(std::string_view name)
{
    const auto found = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                    [name](const QtOption& option) { return option.name == name; });
    return found == std::end(kQtOptions) ? nullptr : found;
}

} // namespace

std::optional<int> answer_early_options(int argc, const char* const* argv, const ProgramAbout& about,
                                        std::ostream& out, std::ostream& err)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        if (arg == "--")
            break;
        if (arg == "--help") {
            out << about.usage;
            return 0;
        }
        if (arg == "--version") {
            out << about.name << ' ' << about.version << '\n';
            return 0;
        }
        if (arg.size() < 2 || arg[0] != '-')
            continue;
        const bool double_dash = arg[1] == '-';
        const std::string_view spelled = arg.substr(double_dash ? 2 : 1);
        const std::size_t equals = spelled.find('=');
        if (const QtOption* qt = find_qt_option(spelled.substr(0, equals))) {
            // Its value is Qt's, even when it looks like an option of ours.
            if (qt->takes_value && equals == std::string_view::npos)
                ++i;
            continue;
        }
        if (double_dash) {
            err << about.name << ": unknown option '" << arg << "'\n"
                << "Try '" << about.name << " --help' for the options.\n";
            return 2;
        }
    }
    return std::nullopt;
}

} // namespace qv
