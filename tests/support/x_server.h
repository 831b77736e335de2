#pragma once
// An X server of a test program's own: an Xvfb on a display it picks itself
// (-displayfd), stopped when the object goes and by the kernel when the
// program ends without that (an abort), so no server outlives a test run;
// and environment variables set for a scope, to point the program at it.

#include "support/scoped_value.h"
#include "support/wait_until.h"

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv_test {

class XServer {
public:
    XServer()
    {
        // Xvfb's output, for the message when it does not come up.
        const char* base = std::getenv("TMPDIR");
        std::string logPath = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/qv-xvfb-XXXXXX";
        const int log = mkstemp(logPath.data());
        if (log >= 0)
            m_logPath = logPath;
        // Xvfb writes its display to ready; a failed exec writes its errno to failed.
        int ready[2];
        int failed[2];
        if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(failed, O_CLOEXEC) != 0) {
            m_error = std::string("pipe: ") + std::strerror(errno);
            close_fd(log);
            return;
        }
        std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(ready[1]), "-nolisten", "tcp",
                                         "-screen", "0", "1280x1024x24"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(127);
            const int devNull = open("/dev/null", O_RDONLY);
            dup2(devNull, 0);
            dup2(log >= 0 ? log : devNull, 1);
            dup2(log >= 0 ? log : devNull, 2);
            // The end Xvfb writes to stays open across the exec.
            fcntl(ready[1], F_SETFD, 0);
            execvp("Xvfb", argv.data());
            const int error = errno;
            (void)!write(failed[1], &error, sizeof error);
            _exit(127);
        }
        close(ready[1]);
        close(failed[1]);
        close_fd(log);
        if (m_pid < 0) {
            m_error = std::string("fork: ") + std::strerror(errno);
            close(ready[0]);
            close(failed[0]);
            return;
        }
        int execError = 0;
        const bool execFailed = read(failed[0], &execError, sizeof execError) == sizeof execError;
        close(failed[0]);
        if (execFailed) {
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
            m_error = execError == ENOENT ? std::string("Xvfb is not installed (scripts/install-deps.sh installs it)")
                                          : std::string("cannot start Xvfb: ") + std::strerror(execError);
            close(ready[0]);
            return;
        }
        m_display = read_display(ready[0]);
        close(ready[0]);
        if (m_display.empty())
            m_error = "Xvfb reported no display within " + std::to_string(kWaitDeadline.count())
                      + " s; its output:\n" + log_text();
    }

    ~XServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            if (!reaped_within(kWaitDeadline)) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
            }
        }
        if (!m_logPath.empty())
            std::remove(m_logPath.c_str());
    }

    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N" once the server accepts clients, else "".
    const std::string& Display() const { return m_display; }
    const std::string& Error() const { return m_error; }

private:
    static void close_fd(int fd)
    {
        if (fd >= 0)
            close(fd);
    }

    // Xvfb writes its display number and a line end once it listens.
    static std::string read_display(int fd)
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + kWaitDeadline;
        std::string text;
        while (text.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0)
                return {};
            pollfd p{fd, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return {};
            char buffer[32];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return {}; // Xvfb ended without a display
            text.append(buffer, static_cast<std::size_t>(n));
        }
        text.erase(text.find('\n'));
        return text.empty() ? std::string() : ":" + text;
    }

    bool reaped_within(std::chrono::seconds deadline)
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + deadline;
        while (Clock::now() < end) {
            const pid_t done = waitpid(m_pid, nullptr, WNOHANG);
            if (done == m_pid || (done < 0 && errno != EINTR))
                return true;
            std::this_thread::yield(); // leaves the processor to the server between looks
        }
        return false;
    }

    std::string log_text() const
    {
        std::string text;
        if (FILE* f = std::fopen(m_logPath.c_str(), "r")) {
            char buffer[512];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    }

    pid_t m_pid = -1;
    std::string m_display;
    std::string m_error;
    std::string m_logPath;
};

// An environment variable set for the scope; put back, or removed again, after it.
using EnvValue = std::optional<QByteArray>;

inline EnvValue env_value(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? EnvValue(qgetenv(name)) : std::nullopt;
}

inline ScopedSetting<EnvValue> scoped_env(const char* name, const std::string& value)
{
    return ScopedSetting<EnvValue>(
        [name] { return env_value(name); },
        [name](EnvValue v) { v.has_value() ? (void)qputenv(name, *v) : (void)qunsetenv(name); },
        EnvValue(QByteArray::fromStdString(value)));
}

} // namespace qv_test
