/*
 * Recognises the command-line words the Qt toolkit takes and gives the program's early answers
 * around them. A fixed table of Qt's option names tells each scan whether a word is a Qt option
 * and whether it swallows the next word. Every scan stops at the first "--". answer_early_options
 * and qt_option_value read argv directly, and ProgramArguments splits argv at "--": the words
 * before it form the toolkit's argument vector and the rest are kept as strings.
 */
#include "foundation/program_options.h"

#include <algorithm>
#include <iterator>
#include <ostream>

namespace qv {
namespace {

constexpr std::string_view kEndOfOptions = "--";

struct QtOption {
    std::string_view name;
    bool takes_value;
    // Only style and stylesheet set this; qt_option_value skips a "-name=VALUE" word for every
    // other option.
    bool value_after_equals = false; // Qt also reads "-name=VALUE"
};

// The options QGuiApplication, QApplication and the X11 platform plugin take
// from the command line; Qt accepts each with one dash or with two.
constexpr QtOption kQtOptions[] = {
    // with a value
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"session", true},
    {"style", true, true}, {"stylesheet", true, true}, {"display", true}, {"name", true},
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

std::string_view word(const char* const* argv, int i)
{
    // A null entry reads as an empty word.
    return argv[i] != nullptr ? argv[i] : "";
}

// The index of the first "--", or argc.
int end_of_options(int argc, const char* const* argv)
{
    int i = 1;
    while (i < argc && word(argv, i) != kEndOfOptions)
        ++i;
    // For an argc of 0 or less this gives 0 rather than 1, so the scans from index 1 do nothing
    // and ProgramArguments copies no word.
    return std::min(i, std::max(argc, 0));
}

// A word of the "-name", "--name" or "-name=value" form, split.
struct OptionWord {
    bool double_dash = false;
    std::string_view name;
    std::optional<std::string_view> value; // the part after "="
};

std::optional<OptionWord> option_word(std::string_view arg)
{
    // "-" alone is no option. "--" would give an empty name, but every scan stops before it.
    if (arg.size() < 2 || arg[0] != '-')
        return std::nullopt;
    OptionWord option;
    option.double_dash = arg[1] == '-';
    option.name = arg.substr(option.double_dash ? 2 : 1);
    // Only the first "=" splits, so "-style=a=b" gives the value "a=b".
    if (const std::size_t equals = option.name.find('='); equals != std::string_view::npos) {
        option.value = option.name.substr(equals + 1);
        option.name = option.name.substr(0, equals);
    }
    return option;
}

} // namespace

std::optional<int> answer_early_options(int argc, const char* const* argv, const ProgramAbout& about,
                                        std::ostream& out, std::ostream& err)
{
    const int end = end_of_options(argc, argv);
    for (int i = 1; i < end; ++i) {
        const std::string_view arg = word(argv, i);
        // Help and version are tested before the Qt table, but after a value-taking Qt option they
        // are skipped as its value: "-style --help" prints no help.
        if (arg == "-h" || arg == "--help") {
            out << about.usage;
            return 0;
        }
        if (arg == "--version") {
            out << about.name << ' ' << about.version << '\n';
            return 0;
        }
        if (const int words = qt_option_words(arg)) {
            // Its value is Qt's, even when it looks like an option of ours.
            i += words - 1;
            continue;
        }
        // Single-dash words that are not Qt's, and plain words, pass without complaint; only an
        // unknown word starting with "--" ends the scan, with exit status 2.
        if (arg.starts_with("--")) {
            err << about.name << ": unknown option '" << arg << "'\n"
                << "Try '" << about.name << " --help' for the options.\n";
            return 2;
        }
    }
    return std::nullopt;
}

std::optional<std::string> qt_option_value(int argc, const char* const* argv, std::string_view name)
{
    std::optional<std::string> value;
    const int end = end_of_options(argc, argv);
    for (int i = 1; i < end; ++i) {
        const std::optional<OptionWord> option = option_word(word(argv, i));
        const QtOption* qt = option ? find_qt_option(option->name) : nullptr;
        // Qt passes over "-platform=NAME" as no option of its own.
        if (qt == nullptr || !qt->takes_value || (option->value && !qt->value_after_equals))
            continue;
        std::optional<std::string_view> given = option->value;
        if (!given && i + 1 < end)
            given = word(argv, ++i);
        // A later occurrence overwrites an earlier one, so the last one counts. A value option
        // that is the last word before "--" has no value and is ignored.
        if (given && qt->name == name)
            value = std::string(*given);
    }
    return value;
}

int qt_option_words(std::string_view word)
{
    const std::optional<OptionWord> option = option_word(word);
    const QtOption* qt = option ? find_qt_option(option->name) : nullptr;
    if (qt == nullptr)
        return 0;
    // 2 for an option that takes the next word as its value, 1 for one that stands alone or
    // carries "=VALUE".
    return qt->takes_value && !option->value ? 2 : 1;
}

ProgramArguments::ProgramArguments(int argc, char** argv)
{
    const int end = end_of_options(argc, argv);
    m_toolkitArgv.assign(argv, argv + end);
    // The extra null entry follows the argv convention that argv[argc] is null; m_toolkitArgc does
    // not count it.
    m_toolkitArgv.push_back(nullptr);
    m_toolkitArgc = end;
    // The "--" itself and every word after it are kept as strings in m_afterOptions.
    for (int i = end; i < argc; ++i)
        m_afterOptions.emplace_back(word(argv, i));
}

std::vector<std::string> ProgramArguments::program_words() const
{
    std::vector<std::string> words;
    // m_toolkitArgc entries are read first and the kept words appended after them, so the original
    // order is preserved.
    for (int i = 0; i < m_toolkitArgc; ++i)
        words.emplace_back(word(m_toolkitArgv.data(), i));
    words.insert(words.end(), m_afterOptions.begin(), m_afterOptions.end());
    return words;
}

} // namespace qv
