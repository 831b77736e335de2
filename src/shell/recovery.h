#pragma once
// The recovery copies of the program's pages: what keeps the work of an end
// that cannot ask (a kill, a crash, a power cut, a session that ends without
// questions).
//
// A page with changes not saved gets a copy within a few seconds of its last
// change, written when the user pauses (a timer restarted by each change, and
// due at the latest a few seconds after the first change not yet written), in
// this run's folder of the user's state folder (recovery_store.h), never
// beside the page's own file. The copy goes when the page is saved, when its window
// closes without saving by the user's choice, and at the program's normal
// end; an end that asks nothing may keep the copies (KeepCopiesAtEnd), and
// its run's folder then says it ended at the session's request. The next
// start offers the copies that runs which did not end normally, or ended so,
// left (recovery_offer_dialog.h): Recover opens each page that may open from
// its copy (OpenFromCopy), marked modified, and the page's own file is
// untouched until the user saves; one message then names each copy that did
// not open as its page, why, and where it stays. Discard says what it could
// not remove.
//
// While copies cannot be written (a full disk, no state folder), the main
// window's status bar says why (its tip says where), until a copy is
// written again; the trace says it once per reason.
//
// Owned by the application; it follows the pages the main window opens.

#include "shell/recovery_store.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CQuillvaneApp;
class CQuillvaneDoc;

class CRecovery {
public:
    // How long the user pauses before a copy is written, and how long after
    // the first change not yet in a copy it is written at the latest.
    static constexpr std::chrono::milliseconds kQuietTime{2000};
    static constexpr std::chrono::milliseconds kLongestWait{4500};
    // When a copy that could not be written is tried again.
    static constexpr std::chrono::milliseconds kRetryTime{10000};
    // How often the offer looks whether the splash screen has closed.
    static constexpr std::chrono::milliseconds kSplashLook{50};

    using Clock = std::chrono::steady_clock;

    explicit CRecovery(CQuillvaneApp& app);
    ~CRecovery();

    CRecovery(const CRecovery&) = delete;
    CRecovery& operator=(const CRecovery&) = delete;

    // Takes this run's place in the recovery folder (recovery_folder()): its
    // own folder under a lock that holds while the run lives. False when that
    // cannot be made (the reason is traced); the program then runs without
    // copies. Once started, a second call changes nothing.
    bool Start();
    // This run's folder; "" before Start or when it failed.
    std::string RunFolder() const;

    // Follows the page of the document from now on, until the window that
    // owns it (lifetime) goes.
    void Watch(CQuillvaneDoc& document, QObject& lifetime);

    // Writes the copy of every watched page with changes not saved now, and
    // removes the copies of pages that no longer have any. True when every
    // changed page's copy is written; otherwise they are tried again after
    // kRetryTime.
    bool WriteAllNow();
    // The path of the document's current copy; "" when it has none.
    std::string CopyOf(const CQuillvaneDoc& document) const;
    // The document's page was saved: its copy goes.
    void OnSaved(const CQuillvaneDoc& document);

    // Opens a page from a copy (one left by a run that ended, or this run's)
    // as its file opens (its PLC project loaded and watched): in a new window,
    // marked modified, under the page's own path, or, for a page never saved,
    // untitled with the copy's title (another when an open page has it). A
    // copy its record does not vouch for as whole (recovery_store.h), or
    // without its record, opens as a new untitled page, titled as a
    // recovered copy of its page ("page.qvb (recovered copy)", numbered when
    // an open page has that title), with a message that says why and where
    // the copy lies once this run has taken it; its Save As starts at the
    // page's own name and folder. A
    // window that shows the page's own file without changes gives way to it.
    // From then on the copy belongs to this run: it moves into the run's
    // folder (once the run has one, when the start could not make it), or
    // goes once the page has a copy of its own there, and is rewritten and
    // removed as this page's copy; one that can neither move nor go (a
    // folder that refuses it) stays where it is, named in each record of the
    // page's copy so that it is never offered beside it, and the user is
    // told. Null when the copy cannot be read or
    // belongs to a run still alive (the reason was shown). With notes, the
    // messages are added there instead of shown (the offer shows them as one).
    CQuillvaneDoc* OpenFromCopy(const std::string& copyPath, std::vector<std::string>* notes = nullptr);

    // The program ends without asking: the copies stay for the next start
    // (or the session's restart) instead of going with the pages.
    void KeepCopiesAtEnd() { m_keepAtEnd = true; }
    bool KeepsCopiesAtEnd() const { return m_keepAtEnd; }
    // The program's end: this run's copies and folder go, unless they are
    // kept (KeepCopiesAtEnd); the lock is released either way.
    void End();

    // Shows the offer of the copies that runs which did not end normally (or
    // at the session's request) left (none: nothing is shown) and does what
    // the user chose there.
    void OfferLeftCopies();
    // The same once the event loop runs and the splash screen has closed
    // (from the start-up).
    void PostOffer();
    // The one message after Recover: what did not open as its page, each
    // note (OpenFromCopy's) a paragraph.
    static std::string RecoveryReport(const std::vector<std::string>& notes);

    // Whether the start's look for copies to offer is over (a test waits for it).
    bool LookedForLeftCopies() const { return m_looked; }

    // How many copies were written in this run (a benchmark counts them).
    std::uint64_t CopiesWritten() const { return m_copiesWritten; }

    // The time the copies are due by: the steady clock, or a test's clock
    // (null: the steady clock again). With a test's clock no timer runs:
    // the test calls Tick as its clock passes WriteDueAt.
    void SetClock(std::function<Clock::time_point()> now);
    // When the copies waiting are written; none while none waits.
    std::optional<Clock::time_point> WriteDueAt() const { return m_due; }
    // What the timer does once it falls due: WriteAllNow.
    void Tick();

private:
    struct Page;
    // A watched page changed.
    void OnChanged();
    // The next write is due at that time.
    void Plan(Clock::time_point due);
    // Tells the main window whether copies cannot be written, and why.
    void ShowFailure(const std::string& error);
    // Writes the copy of one page when it lacks its last changes, or
    // removes it when the page has none; false when a copy due could not be
    // written.
    bool Update(Page& page);
    // Moves the copy the page was recovered from into this run's folder
    // once it has one; removes it when the page has a copy there already.
    void TakeOver(Page& page);
    void RemoveRecovered(Page& page);
    void RemoveCopy(Page& page);
    void Forget(const CQuillvaneDoc* document);

    CQuillvaneApp& m_app;
    std::unique_ptr<qv::RecoveryRun> m_run;
    std::map<const CQuillvaneDoc*, std::unique_ptr<Page>> m_pages;
    QTimer m_timer;
    std::function<Clock::time_point()> m_now;
    bool m_testClock = false;
    // When the first change not yet in a copy came (while m_waiting).
    Clock::time_point m_firstUnwritten{};
    bool m_waiting = false;
    std::optional<Clock::time_point> m_due;
    // Why this run has no folder for its copies.
    std::string m_startError;
    // The program's end has come: no run folder is made any more.
    bool m_ended = false;
    // Why the last write failed; "" after one that succeeded.
    std::string m_failure;
    bool m_keepAtEnd = false;
    bool m_looked = false;
    std::uint64_t m_copiesWritten = 0;
    QObject m_context;
};
