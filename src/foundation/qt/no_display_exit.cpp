#include "foundation/qt/no_display_exit.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace qv {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The plugin loader's category: its words name a window system that could
// not be found or loaded, or repeat that one did not start.
constexpr char kPluginLoaderCategory[] = "qt.qpa.plugin";

// The one object at work; the window system's threads may report too.
struct Active {
    std::mutex mutex;
    std::string program;
    DisplayAttempt tried;
    std::vector<HeldMessage> held;
};

Active& active()
{
    static Active state;
    return state;
}

// Ends the process with the message; the caller holds the state's lock.
[[noreturn]] void exit_with_message(const Active& state, const std::vector<std::string>& reasons)
{
    const std::string said = no_display_message(state.program, state.tried, reasons);
    std::fputs(said.c_str(), stderr);
    std::fflush(stderr);
    // The application object may be half made: nothing of it is undone.
    std::_Exit(NoDisplayExit::kExitCode);
}

void hold_or_exit(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Active& state = active();
    const std::lock_guard lock(state.mutex);
    if (type != QtFatalMsg) {
        state.held.push_back({type, QByteArray(context.category), text});
        return;
    }
    // A window system that started and spoke could not connect, which the
    // message says; its words ("could not connect to display") and any others
    // of the time are left out. The loader's words stand when they are the
    // only ones: the window system asked for is not installed or cannot load.
    std::vector<std::string> reasons;
    bool window_system_spoke = false;
    for (const HeldMessage& message : state.held) {
        if (message.type != QtWarningMsg && message.type != QtCriticalMsg)
            continue;
        if (message.category == kPluginLoaderCategory)
            reasons.push_back(message.text.trimmed().toStdString());
        else
            window_system_spoke = true;
    }
    if (window_system_spoke)
        reasons.clear();
    exit_with_message(state, reasons);
}

} // namespace

NoDisplayExit::NoDisplayExit(std::string program, DisplayAttempt tried)
{
    Active& state = active();
    {
        const std::lock_guard lock(state.mutex);
        state.program = std::move(program);
        state.tried = std::move(tried);
        state.held.clear();
    }
    m_previous = qInstallMessageHandler(hold_or_exit);
}

void NoDisplayExit::ExitUnlessScreen() const
{
    if (QGuiApplication::primaryScreen() != nullptr)
        return;
    Active& state = active();
    const std::lock_guard lock(state.mutex);
    std::vector<std::string> reasons;
    for (const HeldMessage& message : state.held) {
        if (message.type == QtWarningMsg || message.type == QtCriticalMsg)
            reasons.push_back(message.text.trimmed().toStdString());
    }
    exit_with_message(state, reasons);
}

NoDisplayExit::~NoDisplayExit()
{
    qInstallMessageHandler(m_previous);
    Active& state = active();
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(state.mutex);
        held.swap(state.held);
    }
    for (const HeldMessage& message : held)
        qt_message_output(message.type,
                          QMessageLogContext(nullptr, 0, nullptr,
                                             message.category.isEmpty() ? nullptr : message.category.constData()),
                          message.text);
}

} // namespace qv
