#pragma once
// The packer's application object: picks the language, installs the Qt
// dialogs for messages and runs the packer's dialog modally.

#include <string>

namespace qv::packer {

class CBundleryApp {
public:
    CBundleryApp() = default;

    // Runs the dialog until it closes, in the language of the system's
    // locale (its name, such as "cs_CZ.UTF-8"); false, as the program then ends.
    bool InitInstance(const std::string& command_line, const std::string& system_locale);

    // 0, or after "/verif" 0 for a valid archive and 1 otherwise.
    int exit_code() const { return m_exitCode; }

private:
    int m_exitCode = 0;
};

extern CBundleryApp theApp;

} // namespace qv::packer
