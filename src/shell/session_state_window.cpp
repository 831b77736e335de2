#include "shell/session_state_window.h"

#include "shell/child_frame.h"
#include "shell/main_frame.h"
#include "shell/project_offer_batch.h"
#include "shell/quillvane_app.h"
#include "shell/quillvane_doc.h"
#include "shell/recovery.h"

#include <QCoreApplication>
#include <QMdiArea>

#include <iostream>

#include <sys/stat.h>

namespace qv {

SessionState take_session_state(CQuillvaneApp& app)
{
    SessionState state;
    CMainFrame* frame = app.GetMainFrame();
    if (frame == nullptr)
        return state;
    const CChildFrame* activeChild = frame->GetActiveChild();
    for (CChildFrame* child : frame->GetChildren()) {
        CQuillvaneDoc& document = *child->GetDocument();
        SessionPage page{document.GetPathName(), {}};
        if (document.IsModified())
            page.copy = app.GetRecovery().CopyOf(document);
        if (page.path.empty() && page.copy.empty())
            continue;
        if (child == activeChild)
            state.active = static_cast<int>(state.pages.size());
        state.pages.push_back(page);
    }
    state.window = frame->saveGeometry().toHex().toStdString();
    return state;
}

void restore_session_state(CQuillvaneApp& app, const SessionState& state)
{
    CMainFrame* frame = app.GetMainFrame();
    if (frame == nullptr)
        return;
    if (!state.window.empty())
        frame->restoreGeometry(QByteArray::fromHex(QByteArray::fromStdString(state.window)));
    CQuillvaneDoc* active = nullptr;
    // The pages whose projects could not be loaded are named in one offer.
    const CProjectOfferBatch projects;
    for (std::size_t i = 0; i < state.pages.size(); ++i) {
        const SessionPage& page = state.pages[i];
        CQuillvaneDoc* document = nullptr;
        // A copy that has gone (recovered, saved or discarded since) leaves
        // the page as saved; one that is there but cannot be taken (it
        // belongs to a run still alive) is refused with its reason first.
        struct stat copy {};
        if (!page.copy.empty() && ::lstat(page.copy.c_str(), &copy) == 0)
            document = app.GetRecovery().OpenFromCopy(page.copy);
        if (document == nullptr && !page.path.empty())
            document = app.OpenDocumentFile(page.path);
        if (document == nullptr)
            std::cerr << "quillvane: the session's page " << (page.path.empty() ? page.copy : page.path)
                      << " cannot be opened" << std::endl;
        if (static_cast<int>(i) == state.active)
            active = document;
    }
    for (CChildFrame* child : frame->GetChildren())
        if (child->GetDocument() == active)
            frame->GetMdiArea()->setActiveSubWindow(child);
}

std::string session_record_name(const QString& sessionId, const QString& sessionKey)
{
    return (sessionKey.isEmpty() ? sessionId : sessionId + QLatin1Char('_') + sessionKey).toStdString();
}

QStringList session_restart_command(const std::string& name)
{
    // Qt's own command names the program as it was started (often a bare name
    // or a path relative to a folder the session does not start it in).
    if (name.empty())
        return {QCoreApplication::applicationFilePath()};
    return {QCoreApplication::applicationFilePath(), QStringLiteral("-session"), QString::fromStdString(name)};
}

QStringList session_discard_command(const std::string& name)
{
    if (name.empty())
        return {};
    return {QStringLiteral("rm"), QStringLiteral("-f"), QStringLiteral("--"),
            QString::fromStdString(session_record_path(name))};
}

} // namespace qv
