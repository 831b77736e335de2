#pragma once
// The command line as a program sees it before its application object exists,
// so without a display: "-h" and "--help" print the usage, "--version" the
// version, and any other option of the "--name" form ends the start with a
// message instead of being taken as a file. Qt's own options (in the "-name"
// or "--name" form, with the value that follows those that take one) are left
// to Qt. "--" ends the options: every word after it is the program's, and Qt
// never sees it (ProgramArguments).

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct ProgramAbout {
    const char* name;    // the program's file name, as the messages name it
    const char* version; // printed by --version after the name
    const char* usage;   // printed by -h and --help as it stands
};

// The exit code when the command line has been answered here: 0 after -h,
// --help or --version (whichever comes first), 2 after an unknown option,
// which is named on err. nullopt when the program starts as usual.
std::optional<int> answer_early_options(int argc, const char* const* argv, const ProgramAbout& about,
                                        std::ostream& out, std::ostream& err);

// The value given on the command line, before "--", to one of Qt's options
// that take one, in the forms Qt reads ("platform" for "-platform NAME",
// "style" also for "-style=NAME"); the last one counts, as in Qt. nullopt
// when the option is not given or lacks its value.
std::optional<std::string> qt_option_value(int argc, const char* const* argv, std::string_view name);

// How many words one of Qt's options takes at word, its value included: 2
// for "-display NAME", 1 for "-reverse" or "-style=NAME", 0 when word is no
// option of Qt's. Qt leaves those of another window system in place.
int qt_option_words(std::string_view word);

// The command line split at its first "--". The application object is made
// with the words before it only, so that it takes none of its options from
// the words after it (Qt reads "-style" or "-display" wherever they stand);
// it removes its own options from them in place. The program then takes
// what is left of them, and "--" with the words after it.
class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    // What the application object is made with; it keeps both for its life,
    // so this object must outlive it.
    int& toolkit_argc() { return m_toolkitArgc; }
    char** toolkit_argv() { return m_toolkitArgv.data(); }

    // The program's name, the words the application object left before "--",
    // then "--" and the words after it when the command line holds one.
    std::vector<std::string> program_words() const;

private:
    int m_toolkitArgc = 0;
    std::vector<char*> m_toolkitArgv; // ends with a null pointer
    std::vector<std::string> m_afterOptions; // "--" and what follows, or nothing
};

} // namespace qv
