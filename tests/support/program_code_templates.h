#pragma once
// The class code templates in the folder where the generator reads them: the
// running program's folder, which for a test program is the tests' folder,
// not the program folder the build fills. Tests that take them away or need
// them take turns through a lock file there, since ctest runs test programs
// side by side; whoever holds the lock finds the templates in place and
// leaves them so, whichever test ran first.

#include "foundation/record_text.h"

#include <QLockFile>
#include <QString>

#include <filesystem>

namespace qv_test {

class ProgramCodeTemplates {
public:
    ProgramCodeTemplates()
    {
        // Held as long as the test runs, however long that takes.
        m_lock.setStaleLockTime(0);
        m_lock.lock();
        Provide();
    }
    ~ProgramCodeTemplates() { Provide(); }
    ProgramCodeTemplates(const ProgramCodeTemplates&) = delete;
    ProgramCodeTemplates& operator=(const ProgramCodeTemplates&) = delete;

    // Copies the templates of the sources into the program folder.
    static void Provide()
    {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(QV_SOURCE_DIR) / "resources" / "code_templates";
        const fs::path to = get_program_folder();
        for (const auto& entry : fs::directory_iterator(from))
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    // Takes them away.
    static void Remove()
    {
        for (const char* name :
             {"h_template.txt", "h_template_template.txt", "cpp_template.txt", "cpp_function_template.txt"})
            std::filesystem::remove(std::filesystem::path(get_program_folder()) / name);
    }

private:
    QLockFile m_lock{QString::fromStdString(get_program_folder() + "code_templates.lock")};
};

} // namespace qv_test
