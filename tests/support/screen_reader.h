#pragma once
// The screen reader Orca of a test program's own, on the test's X server and
// session bus (x_server.h, session_bus.h): it speaks through a speech server
// of its own (speech-dispatcher's dummy output, no sound device), keeps its
// settings in the session's data folder the test gives it (written there at
// its first start, with no questions asked), and what it says is read from
// its own debug output as it goes: each utterance, and each key it was handed (a program
// hands it every key before handling it, while a reader listens for keys).
// Ready once it has greeted the user; stopped when the object goes, and by
// the kernel when the program ends without that (an abort). When the test
// runs as root it runs as the unprivileged user (unprivileged.h), as the
// session bus and the program it reads must. Orca refuses to start beside
// another process of its user named "orca" anywhere on the machine, and ends
// one when told to replace it: it runs in a process space of its own
// (own_process_space.h), so that two test runs on one machine keep apart.
// When it ends before greeting, the error says how it ended and what it
// wrote last.
//
// The debug output goes to a terminal of the test's own: Orca writes a file
// in blocks, a terminal line by line, so the test hears each line as it is
// written.

#include "support/child_program.h"
#include "support/unprivileged.h"
#include "support/wait_until.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

namespace qv_test {

// What the reader did, in its order.
struct ReaderEvent {
    enum Kind { Spoke, KeyPressed, KeyReleased };
    Kind kind;
    // What it said, or the key's X name (keysym: "Return", "Control_L", "a").
    std::string text;
};

class ScreenReader {
public:
    // folder: the speech server's settings and socket, a copy of the debug
    // output (the folder must exist); environment: "NAME=value" of the
    // desktop session it runs in (the display, the session bus, the home
    // and XDG folders where it keeps its settings, the language).
    ScreenReader(const std::string& folder, const std::vector<std::string>& environment)
    {
        namespace fs = std::filesystem;
        fs::create_directories(folder + "/speech");
        // The dummy output module answers every text as spoken, without a
        // sound device (libao finds none and drops the sound).
        std::ofstream(folder + "/speech/speechd.conf")
            << "AddModule \"dummy\" \"sd_dummy\" \"\"\nDefaultModule dummy\nAudioOutputMethod \"libao\"\n";
        give_to_unprivileged(folder);
        const std::string socket = folder + "/speechd.sock";
        std::vector<std::string> env = environment;
        env.push_back("SPEECHD_ADDRESS=unix_socket:" + socket);

        m_log = memfd_create("qv-screen-reader-log", MFD_CLOEXEC);
        m_speechPid = Start({"speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method",
                             "unix_socket", "--socket-path", socket, "--config-dir", folder + "/speech", "--log-dir",
                             folder},
                            env);
        if (m_speechPid < 0)
            return;
        if (!wait_until([&] { return fs::exists(socket); })) {
            m_error = "speech-dispatcher did not listen within " + std::to_string(kWaitDeadline.count())
                      + " s; its output:\n" + output_text(m_log);
            return;
        }

        const std::string terminal = OpenTerminal();
        if (terminal.empty())
            return;
        m_reading = std::thread([this, copy = folder + "/orca-debug.txt"] { Read(copy); });

        m_orcaLog = memfd_create("qv-screen-reader-orca", MFD_CLOEXEC);
        m_orcaPid = Start({"orca", "--disable", "braille", "--debug-file", terminal}, env, m_orcaLog, true);
        if (m_orcaPid < 0)
            return;
        // Its greeting ("Screen reader on.", in its language) is the first
        // thing it says, once it listens to the desktop.
        if (wait_until([&] { return !Said().empty() || Ended(); }) && !Said().empty())
            return;
        if (Ended())
            m_error = "Orca ended " + m_ended + " before it spoke; the last lines of its output:\n"
                      + last_lines(output_text(m_orcaLog), kLastLines) + "the last lines of its debug output:\n"
                      + last_lines(DebugOutput(), kLastLines);
        else
            m_error = "Orca said nothing within " + std::to_string(kWaitDeadline.count())
                      + " s; the last lines of its output:\n" + last_lines(output_text(m_orcaLog), kLastLines)
                      + "the last lines of its debug output:\n" + last_lines(DebugOutput(), kLastLines)
                      + "the speech server's output:\n" + last_lines(output_text(m_log), kLastLines);
    }

    ~ScreenReader()
    {
        end_child(m_orcaPid, kWaitDeadline);
        end_child(m_speechPid, kWaitDeadline);
        m_stop = true;
        if (m_reading.joinable())
            m_reading.join();
        for (const int fd : {m_terminal, m_terminalEnd, m_log, m_orcaLog})
            if (fd >= 0)
                close(fd);
    }

    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // "" once it has greeted the user, else what went wrong.
    const std::string& Error() const { return m_error; }

    // Everything it did so far, in its order.
    std::vector<ReaderEvent> Events() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

    // What it said so far, in its order.
    std::vector<std::string> Said() const
    {
        std::vector<std::string> said;
        for (const ReaderEvent& e : Events())
            if (e.kind == ReaderEvent::Spoke)
                said.push_back(e.text);
        return said;
    }

    // Its own output and error (what it says when it does not start), then
    // the speech server's.
    std::string Output() const { return output_text(m_orcaLog) + output_text(m_log); }

    // The last lines of a text, at most count, each ending in a line end.
    static std::string last_lines(const std::string& text, std::size_t count)
    {
        std::size_t start = text.size();
        if (start > 0 && text.back() == '\n')
            --start;
        for (std::size_t lines = 0; start > 0 && lines < count; --start)
            if (text[start - 1] == '\n' && ++lines == count)
                break;
        std::string last = text.substr(start);
        if (last.empty())
            return "  (nothing)\n";
        if (last.back() != '\n')
            last += '\n';
        return last;
    }

private:
    static constexpr std::size_t kLastLines = 20;
    static constexpr std::size_t kDebugKept = 64 * 1024;

    // A program of the reader's, as the unprivileged user when the test runs
    // as root, its output in the log; its process id, or -1 with the error.
    pid_t Start(std::vector<std::string> args, const std::vector<std::string>& environment, int log = -1,
                bool ownProcessSpace = false)
    {
        ChildStart start;
        start.args = std::move(args);
        start.environment = environment;
        start.output = log >= 0 ? log : m_log;
        start.unprivileged = true;
        start.ownProcessSpace = ownProcessSpace;
        return start_child(start, m_error);
    }

    // Whether Orca ended (it refuses to start beside another of its user);
    // how is kept for the error.
    bool Ended()
    {
        int status = 0;
        if (m_orcaPid > 0 && waitpid(m_orcaPid, &status, WNOHANG) == m_orcaPid) {
            m_orcaPid = -1;
            m_ended = WIFEXITED(status) ? "with exit status " + std::to_string(WEXITSTATUS(status))
                                        : "by signal " + std::to_string(WTERMSIG(status));
        }
        return m_orcaPid < 0;
    }

    // Its debug output so far, as the copy holds it.
    std::string DebugOutput() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_debug;
    }

    // A terminal whose other end the test reads: raw, so that each line
    // comes as written. The path of the end Orca writes to, "" on failure.
    std::string OpenTerminal()
    {
        m_terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_terminal < 0 || grantpt(m_terminal) != 0 || unlockpt(m_terminal) != 0) {
            m_error = "no terminal for Orca's debug output";
            return {};
        }
        const char* name = ptsname(m_terminal);
        // Held open here too, so the terminal stays while Orca opens and
        // closes its end.
        m_terminalEnd = name != nullptr ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
        termios mode{};
        if (m_terminalEnd < 0 || tcgetattr(m_terminalEnd, &mode) != 0) {
            m_error = "no terminal for Orca's debug output";
            return {};
        }
        cfmakeraw(&mode);
        tcsetattr(m_terminalEnd, TCSANOW, &mode);
        if (geteuid() == 0 && fchown(m_terminalEnd, kUnprivilegedUser, kUnprivilegedGroup) != 0) {
            m_error = "the terminal for Orca's debug output cannot be given to the unprivileged user";
            return {};
        }
        return name;
    }

    // Reads the debug output as it comes, until the object goes; a copy of
    // it goes to the file (to look into when a case fails).
    void Read(const std::string& copy)
    {
        std::ofstream file(copy);
        std::string pending;
        while (!m_stop) {
            pollfd p{m_terminal, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(kWaitLook.count())) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(m_terminal, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            pending.append(buffer, static_cast<std::size_t>(n));
            file.write(buffer, n).flush();
            {
                // Its end, for the error when it ends early.
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_debug.append(buffer, static_cast<std::size_t>(n));
                if (m_debug.size() > kDebugKept)
                    m_debug.erase(0, m_debug.size() - kDebugKept);
            }
            std::size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                TakeLine(pending.substr(0, end));
                pending.erase(0, end + 1);
            }
        }
    }

    // A line of the debug output: an utterance ("HH:MM:SS.micro - SPEECH
    // OUTPUT: 'text'" and the voice), or the lines of a key event (its kind
    // on one, its X name on a later one).
    void TakeLine(const std::string& line)
    {
        static const std::string kSpoke = " - SPEECH OUTPUT: '";
        static const std::string kKeyType = "KEYBOARD_EVENT:  type=";
        static const std::string kKeyName = "keyval_name=(";
        std::string::size_type at;
        if ((at = line.find(kSpoke)) != std::string::npos) {
            // The text ends at the last quote before the voice ("{...}"
            // or " voice=...").
            const std::string rest = line.substr(at + kSpoke.size());
            std::string::size_type close = rest.rfind("'{");
            if (close == std::string::npos)
                close = rest.rfind("' ");
            if (close == std::string::npos)
                close = rest.rfind('\'');
            Add({ReaderEvent::Spoke, rest.substr(0, close)});
        } else if ((at = line.find(kKeyType)) != std::string::npos) {
            const std::string type = line.substr(at + kKeyType.size());
            m_keyKind = type.find("PRESSED") != std::string::npos    ? ReaderEvent::KeyPressed
                        : type.find("RELEASED") != std::string::npos ? ReaderEvent::KeyReleased
                                                                     : ReaderEvent::Spoke;
        } else if ((at = line.find(kKeyName)) != std::string::npos && m_keyKind != ReaderEvent::Spoke) {
            const std::string name = line.substr(at + kKeyName.size());
            Add({m_keyKind, name.substr(0, name.rfind(')'))});
            m_keyKind = ReaderEvent::Spoke;
        }
    }

    void Add(ReaderEvent event)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(std::move(event));
    }

    int m_log = -1;
    int m_orcaLog = -1;
    int m_terminal = -1;
    int m_terminalEnd = -1;
    pid_t m_speechPid = -1;
    pid_t m_orcaPid = -1;
    std::string m_error;
    // How Orca ended, once it did ("with exit status 1").
    std::string m_ended;
    std::thread m_reading;
    std::atomic<bool> m_stop{false};
    // The kind of the key event whose lines are being read (Spoke: none).
    ReaderEvent::Kind m_keyKind = ReaderEvent::Spoke;
    mutable std::mutex m_mutex;
    std::vector<ReaderEvent> m_events;
    std::string m_debug;
};

} // namespace qv_test
