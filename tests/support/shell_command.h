#pragma once
// Running a command line through the shell from a test, and quoting a word for
// it. Only for command lines a test builds itself from its own paths.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qv_test {

// The text as one shell word: in single quotes, each single quote inside
// written as '\''.
inline std::string shell_quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

struct ShellResult {
    int exit_code = -1; // -1 when it could not run or did not exit normally
    std::string output; // what it wrote to its standard output and error
};

inline ShellResult run_shell(const std::string& command)
{
    ShellResult result;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe))
        result.output.append(chunk, n);
    const int status = ::pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace qv_test
