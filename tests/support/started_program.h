#pragma once
// A program started from a test as a user starts it: with an environment and
// a current folder of its own, its standard output and error in one log file,
// and ended (killed) at the end of the scope if it still runs.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv_test {

class StartedProgram {
public:
    StartedProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment, const std::string& log,
                   const std::string& folder = "/")
    {
        std::vector<std::string> argv_text = {program};
        argv_text.insert(argv_text.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argv_text)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env_text = environment;
        std::vector<char*> envp;
        for (std::string& e : env_text)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~StartedProgram()
    {
        if (Running()) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Running()
    {
        if (m_pid <= 0 || m_status)
            return false;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            m_status = status;
        return !m_status;
    }
    // The exit code once it has ended by itself; -1 for a signal.
    std::optional<int> ExitCode()
    {
        if (Running() || !m_status)
            return std::nullopt;
        return WIFEXITED(*m_status) ? WEXITSTATUS(*m_status) : -1;
    }
    // The signal that ended it, once it has ended by one.
    std::optional<int> EndingSignal()
    {
        if (Running() || !m_status || !WIFSIGNALED(*m_status))
            return std::nullopt;
        return WTERMSIG(*m_status);
    }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// The environment of this process without the variables named, and with the
// given ones added.
inline std::vector<std::string> environment_with(const std::set<std::string>& dropped,
                                                 const std::vector<std::string>& added)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (dropped.count(entry.substr(0, entry.find('='))) == 0)
            environment.push_back(entry);
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

} // namespace qv_test
