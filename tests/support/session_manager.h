#pragma once
// A desktop session manager of a test program's own: it speaks the X session
// management protocol (XSMP, through libSM) in a process of its own, so that a
// Qt application made while SESSION_MANAGER names it registers with it as with
// the session manager of a desktop. The test tells it what to send to its
// clients (the request to save before the session ends, the session's end,
// the end cancelled) and reads what they answered, in order.
//
// As a desktop's manager does, it grants each request to interact at once
// (or, told to hold them, once the test grants them: as a manager grants
// one client at a time, while another asks its questions), and when a client
// cancels the shutdown it tells the other clients that the shutdown is
// cancelled.
//
// Make it before the QApplication, while the process has one thread (its
// process is forked from this one), and let it go after the application.
//
//     const qv_test::TestSessionManager session;
//     const auto address = qv_test::scoped_env("SESSION_MANAGER", session.Address());
//     QApplication app(argc, argv);   // registers with the manager
//     ...
//     session.Send(qv_test::TestSessionManager::kLogout);
//     EXPECT_TRUE(session.WaitFor("save-yourself-done"));
//
// Kill ends it abruptly, as a manager that crashes: its clients' connections
// break.

#include "support/wait_until.h"

// After every header of Qt: the macros of libSM's headers (Bool, Status, True,
// False) clash with Qt's names; they are undefined again at the end.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv_test {

namespace session_manager_detail {

// The manager's process: its clients and where it reports to.
struct Manager {
    int reports = -1;
    std::vector<IceConn> connections;
    std::vector<SmsConn> clients;
    // Requests to interact are held until granted, and those held.
    bool holdInteraction = false;
    std::vector<SmsConn> waiting;
};

inline Manager& manager()
{
    static Manager state;
    return state;
}

inline void report(const std::string& line)
{
    const std::string text = line + "\n";
    (void)!send(manager().reports, text.data(), text.size(), MSG_NOSIGNAL);
}

inline void forget(SmsConn client)
{
    Manager& m = manager();
    m.clients.erase(std::remove(m.clients.begin(), m.clients.end(), client), m.clients.end());
    m.waiting.erase(std::remove(m.waiting.begin(), m.waiting.end(), client), m.waiting.end());
}

inline Status register_client(SmsConn client, SmPointer, char* previousId)
{
    std::free(previousId);
    char* id = SmsGenerateClientID(client);
    const Status done = SmsRegisterClientReply(client, id);
    std::free(id);
    report("registered");
    return done;
}

inline void interact_request(SmsConn client, SmPointer, int)
{
    report("interact-request");
    if (manager().holdInteraction)
        manager().waiting.push_back(client);
    else
        SmsInteract(client);
}

// A client that cancels the shutdown knows it; the others are told.
inline void interact_done(SmsConn cancelling, SmPointer, Bool cancelShutdown)
{
    if (!cancelShutdown) {
        report("interact-done");
        return;
    }
    report("interact-done cancel");
    for (SmsConn client : manager().clients)
        if (client != cancelling)
            SmsShutdownCancelled(client);
}

inline void save_yourself_request(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

inline void save_yourself_phase2_request(SmsConn client, SmPointer)
{
    SmsSaveYourselfPhase2(client);
}

inline void save_yourself_done(SmsConn, SmPointer, Bool success)
{
    report(success ? "save-yourself-done" : "save-yourself-done failure");
}

inline void close_connection(SmsConn client, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    IceConn connection = SmsGetIceConnection(client);
    forget(client);
    SmsCleanUp(client);
    IceSetShutdownNegotiation(connection, False);
    IceCloseConnection(connection);
    Manager& m = manager();
    m.connections.erase(std::remove(m.connections.begin(), m.connections.end(), connection), m.connections.end());
    report("closed");
}

// Reports each property as "property NAME" and its values, each after a tab
// (a number for a CARD8 property).
inline void set_properties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int i = 0; i < count; ++i) {
        const SmProp& property = *properties[i];
        std::string line = std::string("property ") + property.name;
        for (int v = 0; v < property.num_vals; ++v) {
            const auto* bytes = static_cast<const char*>(property.vals[v].value);
            line += "\t";
            if (std::strcmp(property.type, SmCARD8) == 0 && property.vals[v].length > 0)
                line += std::to_string(static_cast<unsigned char>(bytes[0]));
            else
                line.append(bytes, static_cast<std::size_t>(property.vals[v].length));
        }
        report(line);
        SmFreeProperty(properties[i]);
    }
    std::free(properties);
}

inline void delete_properties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

inline void get_properties(SmsConn client, SmPointer)
{
    SmsReturnProperties(client, 0, nullptr);
}

inline Status new_client(SmsConn client, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    *callbacks = SmsCallbacks{};
    callbacks->register_client.callback = register_client;
    callbacks->interact_request.callback = interact_request;
    callbacks->interact_done.callback = interact_done;
    callbacks->save_yourself_request.callback = save_yourself_request;
    callbacks->save_yourself_phase2_request.callback = save_yourself_phase2_request;
    callbacks->save_yourself_done.callback = save_yourself_done;
    callbacks->close_connection.callback = close_connection;
    callbacks->set_properties.callback = set_properties;
    callbacks->delete_properties.callback = delete_properties;
    callbacks->get_properties.callback = get_properties;
    manager().clients.push_back(client);
    return 1;
}

// Only clients on this computer, through its local sockets.
inline bool is_local(const std::string& host)
{
    return host.rfind("local/", 0) == 0 || host.rfind("unix/", 0) == 0;
}

inline Bool local_host(char* host)
{
    return is_local(host);
}

// A lost connection is handled where it shows (a failed read), never by
// ending the process as the library would.
inline void ignore_io_error(IceConn) {}

// Acts on one command line of the test.
inline void command(const std::string& line)
{
    const std::vector<SmsConn> clients = manager().clients;
    if (line == "logout" || line == "logout-without-questions") {
        const int style = line == "logout" ? SmInteractStyleAny : SmInteractStyleNone;
        for (SmsConn client : clients)
            SmsSaveYourself(client, SmSaveBoth, True, style, False);
    } else if (line.rfind("save-yourself ", 0) == 0) {
        // save-yourself TYPE SHUTDOWN STYLE FAST: Local, Global or Both; 0 or 1;
        // None, Errors or Any; 0 or 1.
        char type[16] = "";
        char style[16] = "";
        int shutdown = 0;
        int fast = 0;
        if (std::sscanf(line.c_str(), "save-yourself %15s %d %15s %d", type, &shutdown, style, &fast) != 4)
            return;
        const std::string t = type;
        const std::string i = style;
        const int saveType = t == "Local" ? SmSaveLocal : t == "Global" ? SmSaveGlobal : SmSaveBoth;
        const int interact = i == "None" ? SmInteractStyleNone : i == "Errors" ? SmInteractStyleErrors : SmInteractStyleAny;
        for (SmsConn client : clients)
            SmsSaveYourself(client, saveType, shutdown != 0, interact, fast != 0);
    } else if (line == "die") {
        for (SmsConn client : clients)
            SmsDie(client);
    } else if (line == "shutdown-cancelled") {
        for (SmsConn client : clients)
            SmsShutdownCancelled(client);
    } else if (line == "save-complete") {
        for (SmsConn client : clients)
            SmsSaveComplete(client);
    } else if (line == "hold-interaction") {
        manager().holdInteraction = true;
    } else if (line == "grant-interaction") {
        manager().holdInteraction = false;
        for (SmsConn client : std::exchange(manager().waiting, {}))
            SmsInteract(client);
    }
}

// The manager's process: listens on local sockets, says "address ID-LIST"
// (or "error TEXT") to the test, then serves its clients and the commands
// that come from the test until the test closes its end.
inline int serve(int test)
{
    const int control = test;
    manager().reports = test;
    IceSetIOErrorHandler(ignore_io_error);
    char error[256] = "";
    if (!SmsInitialize("qv-test", "1", new_client, nullptr, local_host, sizeof error, error)) {
        report(std::string("error SmsInitialize: ") + error);
        return 1;
    }
    int count = 0;
    IceListenObj* listening = nullptr;
    if (!IceListenForConnections(&count, &listening, sizeof error, error)) {
        report(std::string("error IceListenForConnections: ") + error);
        return 1;
    }
    // Clients come through the local sockets; an abstract one ("local/HOST:@PATH")
    // leaves no file behind when the process is killed, so the file of the
    // other is removed at once where there is one.
    std::vector<IceListenObj> local;
    std::vector<IceListenObj> abstract;
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        char* id = IceGetListenConnectionString(listening[i]);
        const std::string text = id;
        std::free(id);
        IceSetHostBasedAuthProc(listening[i], local_host);
        if (!is_local(text))
            continue;
        local.push_back(listening[i]);
        const std::size_t path = text.find(':');
        if (path == std::string::npos)
            continue;
        if (text.compare(path + 1, 1, "@") == 0)
            abstract.push_back(listening[i]);
        else
            files.push_back(text.substr(path + 1));
    }
    if (!abstract.empty()) {
        local = abstract;
        for (const std::string& file : files)
            unlink(file.c_str());
    }
    if (local.empty()) {
        report("error no local socket to listen on");
        return 1;
    }
    char* address = IceComposeNetworkIdList(static_cast<int>(local.size()), local.data());
    report(std::string("address ") + address);
    std::free(address);

    std::string pending;
    for (;;) {
        Manager& m = manager();
        std::vector<pollfd> watched;
        watched.push_back({control, POLLIN, 0});
        for (IceListenObj l : local)
            watched.push_back({IceGetListenConnectionNumber(l), POLLIN, 0});
        // The connections polled now (one accepted below is polled next time).
        const std::vector<IceConn> polled(m.connections);
        for (IceConn c : polled)
            watched.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        if (watched[0].revents != 0) {
            char buffer[256];
            const ssize_t n = read(control, buffer, sizeof buffer);
            if (n <= 0 && !(n < 0 && errno == EINTR))
                break;
            pending.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                command(pending.substr(0, end));
                pending.erase(0, end + 1);
            }
        }
        for (std::size_t i = 0; i < local.size(); ++i) {
            if (watched[1 + i].revents == 0)
                continue;
            IceAcceptStatus status;
            if (IceConn accepted = IceAcceptConnection(local[i], &status))
                m.connections.push_back(accepted);
        }
        for (std::size_t i = 0; i < polled.size(); ++i) {
            if (watched[1 + local.size() + i].revents == 0)
                continue;
            IceConn c = polled[i];
            // A connection closed by its client's request has gone already.
            if (std::find(m.connections.begin(), m.connections.end(), c) == m.connections.end())
                continue;
            // A connection that its client closed has been freed already.
            const IceProcessMessagesStatus status = IceProcessMessages(c, nullptr, nullptr);
            if (status == IceProcessMessagesSuccess)
                continue;
            m.connections.erase(std::remove(m.connections.begin(), m.connections.end(), c), m.connections.end());
            if (status == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(c, False);
                IceCloseConnection(c);
            }
        }
    }
    IceFreeListenObjs(count, listening);
    return 0;
}

} // namespace session_manager_detail

class TestSessionManager {
public:
    // The commands: the session is to end and asks its clients to save, where
    // they may ask the user (kLogout) or not (kLogoutWithoutQuestions); the
    // session ends (kDie); the session's end is cancelled (kShutdownCancelled);
    // a checkpoint is over, every client has saved (kSaveComplete); the
    // requests to interact are held from now on (kHoldInteraction) until
    // granted, those held at once (kGrantInteraction).
    static constexpr char kLogout[] = "logout";
    static constexpr char kLogoutWithoutQuestions[] = "logout-without-questions";
    static constexpr char kDie[] = "die";
    static constexpr char kShutdownCancelled[] = "shutdown-cancelled";
    static constexpr char kSaveComplete[] = "save-complete";
    static constexpr char kHoldInteraction[] = "hold-interaction";
    static constexpr char kGrantInteraction[] = "grant-interaction";

    TestSessionManager()
    {
        if (threads() != 1) {
            m_error = "the session manager must be made while the process has one thread";
            return;
        }
        // Commands one way, reports the other.
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            m_error = std::string("socketpair: ") + std::strerror(errno);
            return;
        }
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(127);
            close(ends[0]);
            _exit(session_manager_detail::serve(ends[1]));
        }
        close(ends[1]);
        m_test = ends[0];
        if (m_pid < 0) {
            m_error = std::string("fork: ") + std::strerror(errno);
            return;
        }
        fcntl(m_test, F_SETFL, fcntl(m_test, F_GETFL) | O_NONBLOCK);
        const auto end = std::chrono::steady_clock::now() + kWaitDeadline;
        while (m_lines.empty() && std::chrono::steady_clock::now() < end) {
            pollfd p{m_test, POLLIN, 0};
            poll(&p, 1, 100);
            if (!ReadReports())
                break;
        }
        const std::string first = m_lines.empty() ? std::string() : m_lines.front();
        if (first.rfind("address ", 0) == 0)
            m_address = first.substr(8);
        else
            m_error = first.empty() ? "the session manager did not start" : first;
        m_lines.clear();
    }

    // Ends the manager's process (it ends when its commands end).
    ~TestSessionManager()
    {
        if (m_test >= 0)
            shutdown(m_test, SHUT_WR);
        if (m_pid > 0) {
            const auto end = std::chrono::steady_clock::now() + kWaitDeadline;
            while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() >= end) {
                    kill(m_pid, SIGKILL);
                    waitpid(m_pid, nullptr, 0);
                    break;
                }
                poll(nullptr, 0, 10);
            }
        }
        if (m_test >= 0)
            close(m_test);
    }

    TestSessionManager(const TestSessionManager&) = delete;
    TestSessionManager& operator=(const TestSessionManager&) = delete;

    // The value for SESSION_MANAGER; "" when the manager did not start (Error says why).
    const std::string& Address() const { return m_address; }
    const std::string& Error() const { return m_error; }

    // Ends the manager's process at once, as a manager that crashes or is
    // killed: its clients' connections break without a word.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    enum class SaveType { Local, Global, Both };
    enum class Interact { None, Errors, Any };
    // The command that asks every client to save: of the type, before the
    // session's end (shutdown) or not (a checkpoint), with the questions the
    // style allows, fast or not.
    static std::string SaveYourself(SaveType type, bool shutdown, Interact interact, bool fast = false)
    {
        static const char* const types[] = {"Local", "Global", "Both"};
        static const char* const styles[] = {"None", "Errors", "Any"};
        return std::string("save-yourself ") + types[static_cast<int>(type)] + " " + (shutdown ? "1" : "0") + " " +
               styles[static_cast<int>(interact)] + " " + (fast ? "1" : "0");
    }

    // The values the clients last set for the property (SmRestartCommand,
    // SmDiscardCommand...); empty when none was set since the last Forget.
    std::vector<std::string> Property(const std::string& name)
    {
        std::vector<std::string> values;
        const std::string start = "property " + name;
        ReadReports();
        for (const std::string& line : m_properties) {
            if (line.rfind(start, 0) != 0 || (line.size() > start.size() && line[start.size()] != '\t'))
                continue;
            values.clear();
            for (std::size_t tab = line.find('\t'); tab != std::string::npos;) {
                const std::size_t next = line.find('\t', tab + 1);
                values.push_back(line.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1));
                tab = next;
            }
        }
        return values;
    }

    // Sends a command to every client (the constants above).
    void Send(const std::string& command) const
    {
        const std::string line = command + "\n";
        (void)!send(m_test, line.data(), line.size(), MSG_NOSIGNAL);
    }

    // What the clients sent since the last Forget, one line each, in order:
    // "registered", "interact-request", "interact-done" (or "interact-done
    // cancel": the shutdown is cancelled), "save-yourself-done" (or
    // "save-yourself-done failure"), "closed". The properties they set are
    // kept apart (Property).
    const std::vector<std::string>& Reports()
    {
        ReadReports();
        return m_lines;
    }
    // Whether a line has come that begins with the text.
    bool HasReport(const std::string& text)
    {
        const std::vector<std::string>& lines = Reports();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(text, 0) == 0; });
    }
    void Forget()
    {
        ReadReports();
        m_lines.clear();
        m_properties.clear();
    }

    // Handles the events of this program until a line has come that begins
    // with the text; false when none comes within the deadline.
    bool WaitFor(const std::string& text, std::chrono::milliseconds deadline = kWaitDeadline)
    {
        return wait_until([&] { return HasReport(text); }, deadline);
    }

    // All the reports in one text, for a failure message.
    std::string Said()
    {
        std::string text;
        for (const std::string& line : Reports())
            text += (text.empty() ? "" : ", ") + line;
        return "the session manager heard: " + (text.empty() ? std::string("nothing") : text);
    }

private:
    static std::size_t threads()
    {
        std::error_code error;
        const std::filesystem::directory_iterator tasks("/proc/self/task", error);
        return error ? 1 : static_cast<std::size_t>(std::distance(tasks, std::filesystem::directory_iterator()));
    }

    // Takes what has come; false once the manager's process has gone.
    bool ReadReports()
    {
        char buffer[512];
        for (;;) {
            const ssize_t n = m_test >= 0 ? read(m_test, buffer, sizeof buffer) : 0;
            if (n > 0) {
                m_pending.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            for (std::size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
                const std::string line = m_pending.substr(0, end);
                (line.rfind("property ", 0) == 0 ? m_properties : m_lines).push_back(line);
                m_pending.erase(0, end + 1);
            }
            return n < 0 && errno == EAGAIN;
        }
    }

    pid_t m_pid = -1;
    // The test's end of the connection to the manager's process.
    int m_test = -1;
    std::string m_address;
    std::string m_error;
    std::string m_pending;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_properties;
};

} // namespace qv_test

#undef Bool
#undef Status
#undef True
#undef False
