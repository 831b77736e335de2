#include "shell/recovery.h"

#include "shell/child_frame.h"
#include "shell/main_frame.h"
#include "shell/project_offer_batch.h"
#include "shell/quillvane_app.h"
#include "shell/quillvane_doc.h"
#include "shell/recovery_offer_dialog.h"
#include "shell/shell_texts.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

// What the recovery knows of a watched page.
struct CRecovery::Page {
    CQuillvaneDoc* document = nullptr;
    // The page's copy; "" while it has none.
    std::string copy;
    // The change count the copy holds.
    std::uint64_t written = 0;
    // Whether the copy's base is written.
    bool baseWritten = false;
    // The copy the page was recovered from while it still lies outside this
    // run's folder (the run had none when it opened): this run's all the
    // same, taken over once the run has its folder.
    std::string recovered;
    // What the copy is taken over as: the change count it holds, and
    // whether its base counts.
    std::uint64_t recoveredWritten = 0;
    bool recoveredBase = false;
    // Copies of runs that ended which the page's copy stands for, as they
    // could not be moved or removed (a folder that refuses it): each record
    // names them, so that they are never offered beside it; tried again at
    // each write. Why the last of them could not go.
    std::vector<std::string> replaced;
    std::string replaceError;
};

namespace {

// An error of the recovery folder without the path it names there (a run
// folder's name changes at each try).
std::string reason_of(const std::string& error)
{
    const std::string folder = qv::recovery_folder();
    if (folder.empty() || error.rfind(folder, 0) != 0)
        return error;
    const std::size_t colon = error.find(": ", folder.size());
    return colon == std::string::npos ? error : error.substr(colon + 2);
}

} // namespace

CRecovery::CRecovery(CQuillvaneApp& app) : m_app(app), m_now(&Clock::now)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { Tick(); });
}

CRecovery::~CRecovery()
{
    End();
}

bool CRecovery::Start()
{
    if (m_run)
        return true;
    auto run = std::make_unique<qv::RecoveryRun>();
    std::string error;
    if (!run->open(qv::recovery_folder(), error)) {
        // Said once while the reason stays the same (each copy due tries
        // again, in a folder of another name).
        if (reason_of(error) != reason_of(m_startError))
            qv::trace_message(("no recovery copies: " + error).c_str());
        m_startError = error;
        return false;
    }
    m_run = std::move(run);
    m_startError.clear();
    return true;
}

std::string CRecovery::RunFolder() const
{
    return m_run ? m_run->folder() : std::string();
}

void CRecovery::Watch(CQuillvaneDoc& document, QObject& lifetime)
{
    CQuillvaneDoc* watched = &document;
    auto& page = m_pages[watched];
    if (!page)
        page = std::make_unique<Page>();
    page->document = watched;
    document.GetPage()->SetChangeListener([this] { OnChanged(); });
    QObject::connect(&lifetime, &QObject::destroyed, &m_context, [this, watched] { Forget(watched); });
    if (document.GetPage()->CDiagramEntityContainer::IsModified())
        OnChanged();
}

void CRecovery::OnChanged()
{
    // Written once the user pauses, and not later than the longest wait
    // after the first change that no copy holds yet.
    const Clock::time_point now = m_now();
    if (!m_waiting) {
        m_waiting = true;
        m_firstUnwritten = now;
    }
    Plan(std::min(now + kQuietTime, m_firstUnwritten + kLongestWait));
}

void CRecovery::Plan(Clock::time_point due)
{
    m_due = due;
    m_timer.stop();
    if (m_testClock)
        return;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - m_now());
    m_timer.start(std::max(left, std::chrono::milliseconds(0)));
}

void CRecovery::SetClock(std::function<Clock::time_point()> now)
{
    m_testClock = static_cast<bool>(now);
    m_now = m_testClock ? std::move(now) : std::function<Clock::time_point()>(&Clock::now);
    if (m_due)
        Plan(*m_due);
}

void CRecovery::Tick()
{
    if (!m_due)
        return;
    // A timer may fall due a little early.
    if (m_now() < *m_due) {
        Plan(*m_due);
        return;
    }
    WriteAllNow();
}

bool CRecovery::WriteAllNow()
{
    m_timer.stop();
    m_due.reset();
    m_waiting = false;
    bool written = true;
    for (auto& [document, page] : m_pages)
        written = Update(*page) && written;
    if (written)
        ShowFailure({});
    else {
        // A copy that could not be written (a full disk, a run folder that
        // could not be made at the start) is tried again later.
        Plan(m_now() + kRetryTime);
    }
    return written;
}

void CRecovery::ShowFailure(const std::string& error)
{
    // The reason (without the path of the file it names there); the folder
    // is in the notice's tip.
    const std::string reason = error.empty() ? std::string() : reason_of(error);
    if (reason == m_failure)
        return;
    m_failure = reason;
    CMainFrame* frame = m_app.GetMainFrame();
    if (frame == nullptr)
        return;
    if (reason.empty()) {
        frame->ShowCopyNotice({}, {});
        return;
    }
    const std::string folder = m_run ? m_run->folder() : qv::recovery_folder();
    frame->ShowCopyNotice(format_text(shell_text("recovery_not_written"), {reason}),
                          format_text(shell_text("recovery_not_written_tip"), {reason, folder}));
}

bool CRecovery::Update(Page& page)
{
    CUMLEntityContainer& container = *page.document->GetPage();
    // The flag alone: comparing with the page file is for the save question.
    if (!container.CDiagramEntityContainer::IsModified()) {
        RemoveCopy(page);
        return true;
    }
    // A run folder that could not be made (a full disk at the start) is
    // made once there is room; a recovered copy then moves into it.
    if (!m_run && !m_ended)
        Start();
    TakeOver(page);
    if (!page.copy.empty() && page.written == container.GetChangeCount())
        return true;
    if (!m_run || !m_run->is_open()) {
        ShowFailure(m_startError.empty() ? shell_text("recovery_no_folder") : m_startError);
        return false;
    }
    if (page.copy.empty()) {
        page.copy = m_run->new_copy_path();
        page.baseWritten = false;
    }
    qv::RecoveryRecord record;
    record.page = page.document->GetPathName();
    record.title = page.document->GetTitle();
    // A page file's recovered copy that opened untitled: that file (a bare
    // name from a title is no file of the page's).
    if (const std::string& suggested = page.document->GetSaveSuggestion();
        record.page.empty() && std::filesystem::path(suggested).is_absolute())
        record.save_as = suggested;
    // The copy this one replaces, should it not go after all, and those it
    // stands for already.
    record.replaces = page.replaced;
    if (!page.recovered.empty())
        record.replaces.push_back(page.recovered);
    // The pictures and the project are written relative to the page's own
    // file (or the one Save As starts at), as a save there writes them, and
    // read back from there.
    const std::string& own = record.page.empty() ? record.save_as : record.page;
    record.relative_to = own.empty() ? page.copy : own;
    record.written = static_cast<std::int64_t>(std::time(nullptr));
    record.pid = ::getpid();
    const qv::FileStamp& stamp = container.GetFileStamp();
    record.has_base = !record.page.empty() && stamp.known() && stamp.is_for(record.page);

    std::string error;
    std::string text;
    container.GetText(text, record.relative_to);
    // A base that was lost stays lost: the record still says there is one.
    const bool written = (!record.has_base || page.baseWritten || !stamp.content_known() ||
                          m_run->write_base(page.copy, stamp.content(), error)) &&
                         m_run->write(page.copy, text, record, error);
    if (!written) {
        qv::trace_message(("recovery copy not written: " + error).c_str());
        ShowFailure(error);
        // Whatever stopped the write may have taken the base too: the next
        // write writes it again.
        page.baseWritten = false;
        return false;
    }
    page.baseWritten = record.has_base;
    page.written = container.GetChangeCount();
    ++m_copiesWritten;
    // The page has a copy of its own: the one it was recovered from goes.
    RemoveRecovered(page);
    return true;
}

void CRecovery::TakeOver(Page& page)
{
    if (page.recovered.empty() || !m_run || !m_run->is_open())
        return;
    if (!page.copy.empty()) {
        RemoveRecovered(page);
        return;
    }
    std::string error;
    const std::string copy = m_run->adopt(page.recovered, error);
    if (copy.empty()) {
        // It goes once the page's own copy is written here.
        qv::trace_message(("recovery copy not taken over: " + error).c_str());
        return;
    }
    page.recovered.clear();
    page.copy = copy;
    page.written = page.recoveredWritten;
    page.baseWritten = page.recoveredBase;
    // The copies it stands for go now that it is this run's.
    RemoveRecovered(page);
    if (!page.recoveredBase) {
        // A copy not vouched for is written anew, as the untitled page's.
        std::error_code ec;
        std::filesystem::remove(qv::recovery_base_path(copy), ec);
    }
}

void CRecovery::RemoveRecovered(Page& page)
{
    // A copy that cannot go stays named in each record of the page's copy.
    if (!page.recovered.empty())
        page.replaced.push_back(std::exchange(page.recovered, std::string()));
    std::vector<std::string> kept;
    for (const std::string& copy : page.replaced) {
        const std::string error = qv::remove_recovery_copy(copy);
        if (error.empty())
            continue;
        if (error != page.replaceError)
            qv::trace_message(("recovery copy not removed: " + error).c_str());
        page.replaceError = error;
        kept.push_back(copy);
    }
    page.replaced = std::move(kept);
}

void CRecovery::RemoveCopy(Page& page)
{
    RemoveRecovered(page);
    if (page.copy.empty())
        return;
    qv::remove_recovery_copy(page.copy);
    page.copy.clear();
    page.baseWritten = false;
}

std::string CRecovery::CopyOf(const CQuillvaneDoc& document) const
{
    const auto found = m_pages.find(&document);
    return found == m_pages.end() ? std::string() : found->second->copy;
}

void CRecovery::OnSaved(const CQuillvaneDoc& document)
{
    if (const auto found = m_pages.find(&document); found != m_pages.end())
        RemoveCopy(*found->second);
}

void CRecovery::Forget(const CQuillvaneDoc* document)
{
    // The document is gone: only its entry is used.
    const auto found = m_pages.find(document);
    if (found == m_pages.end())
        return;
    if (!m_keepAtEnd)
        RemoveCopy(*found->second);
    m_pages.erase(found);
}

void CRecovery::End()
{
    m_ended = true;
    m_timer.stop();
    m_due.reset();
    if (m_keepAtEnd) {
        // The copies stay; the lock goes with the run. The next start's
        // offer says the run ended at the session's request.
        std::string error;
        if (m_run && !m_run->mark_session_end(error))
            qv::trace_message(("recovery folder not marked: " + error).c_str());
        m_run.reset();
        return;
    }
    // Recovered copies not yet in the run's folder go with it.
    for (auto& [document, page] : m_pages)
        RemoveRecovered(*page);
    if (!m_run)
        return;
    m_run->remove_all();
    m_run.reset();
}

CQuillvaneDoc* CRecovery::OpenFromCopy(const std::string& copyPath, std::vector<std::string>* notes)
{
    // Said at once, or noted for the offer's one message.
    const auto tell = [notes](const std::string& text, qv::MessageIcon icon) {
        if (notes != nullptr)
            notes->push_back(text);
        else
            qv::message_box(text, qv::MessageButtons::Ok, icon);
    };
    const auto refuse = [&](const std::string& name, const std::string& reason) -> CQuillvaneDoc* {
        tell(notes != nullptr ? format_text(shell_text("recovery_report_skipped"),
                                            {name, reason, qv::recovery_run_of(copyPath)})
                              : format_text(shell_text("recovery_open_failed"), {copyPath, reason}),
             qv::MessageIcon::Error);
        return nullptr;
    };
    CMainFrame* frame = m_app.GetMainFrame();
    if (frame == nullptr)
        return nullptr;
    qv::LeftCopy left = qv::read_left_copy(copyPath);
    const std::string name = qv::left_copy_name(left);
    const std::string run = qv::recovery_run_of(copyPath);
    if (run != RunFolder() && !qv::recovery_run_free(run))
        return refuse(name, shell_text("recovery_copy_in_use"));
    if (!left.may_open())
        return refuse(name, left.error);
    const qv::RecoveryRecord& record = left.record;

    // Opened as its file opens (its project loaded and watched, its bindings
    // resolved), from the copy's bytes.
    auto document = std::make_unique<CQuillvaneDoc>(&m_app.GetPasteList());
    // A copy not vouched for as whole never opens under the page's own path;
    // a whole copy of a page never saved opens as that page, untitled.
    const bool vouched = left.state == qv::LeftCopyState::whole;
    const bool asPage = left.opens_as_page();
    if (!document->OnOpenCopy(copyPath, left.page, asPage ? record.page : std::string(), record.relative_to))
        return nullptr;
    CUMLEntityContainer& page = *document->GetPage();
    if (!vouched) {
        // Save As starts at the page's own name and folder; the title says
        // that this is a recovered copy, not that file.
        const std::string own = qv::left_copy_page(left);
        const std::string title = own.empty() ? record.title : std::filesystem::path(own).filename().string();
        document->SetSaveSuggestion(own.empty() ? page_file_name(title) : own);
        document->SetTitle(m_app.UnusedTitle(format_text(shell_text("recovery_copy_title"), {title}), [&](int count) {
            return format_text(shell_text("recovery_copy_title_again"), {title, std::to_string(count)});
        }));
    } else if (!asPage) {
        document->SetTitle(m_app.UnusedTitle(record.title));
        // A recovered copy of a page file that opened untitled before stays one.
        document->SetSaveSuggestion(record.save_as);
    } else {
        if (record.has_base) {
            // Ctrl+S then asks before it replaces a file that changed since,
            // and so when what the file held is lost.
            qv::FileStamp stamp;
            if (left.base_lost)
                stamp.remember_unknown(record.page);
            else
                stamp.remember(record.page, std::move(left.base));
            page.SetFileStamp(stamp);
        }
        // A window showing the page's own file unchanged gives way.
        if (CChildFrame* open = frame->FindPage(record.page);
            open != nullptr && !open->GetDocument()->GetPage()->CDiagramEntityContainer::IsModified()) {
            open->SetCloseConfirmed(true);
            open->close();
            delete open;
        }
    }

    CQuillvaneDoc* opened = frame->AddPage(std::move(document))->GetDocument();
    // Marked once its window is made (the view's first update clears the mark).
    page.SetModified(true);
    // The copy is this run's from now on: moved into the run's folder (made
    // now if the start could not make one), else once the run has one.
    if (const auto found = m_pages.find(opened); found != m_pages.end()) {
        Page& watched = *found->second;
        watched.recovered = copyPath;
        // A copy not vouched for is written anew as this untitled page's.
        watched.recoveredWritten = vouched ? page.GetChangeCount() : ~page.GetChangeCount();
        watched.recoveredBase = vouched && record.has_base;
        // What the copy stands for goes with it.
        for (const std::string& replaced : record.replaces)
            if (struct stat st {}; ::lstat(replaced.c_str(), &st) == 0)
                watched.replaced.push_back(replaced);
        if (!m_run && !m_ended)
            Start();
        TakeOver(watched);
        if ((watched.copy.empty() || watched.written != page.GetChangeCount()) && !Update(watched))
            Plan(m_now() + kRetryTime);
        // A copy that could neither move into this run's folder nor go once
        // the page had a copy there stays where it is: the user is told.
        if (!watched.copy.empty())
            for (const std::string& stays : watched.replaced)
                tell(format_text(shell_text("recovery_copy_stays"),
                                 {name, watched.replaceError, qv::recovery_run_of(stays)}),
                     qv::MessageIcon::Warning);
    }
    if (!vouched) {
        // Where the copy lies now: in this run's folder, unless it could
        // not be moved there yet.
        const std::string now = CopyOf(*opened);
        const std::string& copy = now.empty() ? copyPath : now;
        tell(notes != nullptr ? format_text(shell_text("recovery_report_untitled"), {name, left.error, copy})
                              : format_text(shell_text("recovery_opened_untitled"), {copy, left.error}),
             qv::MessageIcon::Warning);
    }
    return opened;
}

std::string CRecovery::RecoveryReport(const std::vector<std::string>& notes)
{
    std::string lines;
    for (const std::string& note : notes)
        lines += "\n\n" + note;
    return format_text(shell_text("recovery_report"), {lines});
}

void CRecovery::PostOffer()
{
    // After the splash screen, which hands the keys to the main window as it
    // closes: the keys then go to the offer.
    if (m_app.m_pSplash != nullptr) {
        QTimer::singleShot(kSplashLook, &m_context, [this] { PostOffer(); });
        return;
    }
    QTimer::singleShot(0, &m_context, [this] { OfferLeftCopies(); });
}

void CRecovery::OfferLeftCopies()
{
    qv::LeftRuns left;
    left.find(qv::recovery_folder());
    m_looked = true;
    if (left.copies().empty())
        return;
    CRecoveryOfferDlg offer(left.copies(), m_app.GetMainFrame());
    switch (offer.Ask()) {
    case CRecoveryOfferDlg::Answer::Recover: {
        // Each copy that may open opens; one message then tells what did
        // not open as its page, and why, and one more names each page whose
        // PLC project could not be loaded.
        CProjectOfferBatch projects;
        std::vector<std::string> notes;
        for (const qv::LeftCopy& copy : left.copies())
            OpenFromCopy(copy.copy, &notes);
        if (!notes.empty())
            qv::message_box(RecoveryReport(notes), qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        projects.Offer();
        break;
    }
    case CRecoveryOfferDlg::Answer::Discard:
        if (const std::string failed = left.discard(); !failed.empty())
            qv::message_box(format_text(shell_text("recovery_discard_failed"), {failed}), qv::MessageButtons::Ok,
                            qv::MessageIcon::Error);
        break;
    case CRecoveryOfferDlg::Answer::Later:
        break;
    }
}
