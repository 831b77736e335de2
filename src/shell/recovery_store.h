#pragma once
// The recovery folder on disk: $XDG_STATE_HOME/quillvane/recovery (XDG's
// default ~/.local/state). Each run of the program has a folder of its own
// there, "run-<pid>-<time>", with a lock file ("lock", holding the process
// id) that the run keeps locked (flock) while it lives, so that the copies of
// a live run (a second instance) are told from those of a run that ended
// without removing them (a kill, a crash, an end that kept them). A copy is
// three files: "<n>.qvb" (the page file as the page's own file would hold
// it), "<n>.record" (recovery_record.h) and, when the page was read from or
// saved to its file, "<n>.base" (what that file then held, to tell a later
// change on disk). Each is written with the program's safe save as a private
// file (never in place, no link followed), the base first, then the record
// that vouches for the new copy (and for the one it replaces), then the copy;
// so a kill in the middle leaves a copy its record vouches for, or a record
// or base without a copy, which goes with the run's other leftovers. The
// folder's files are read without following links: only regular files count.

#include "shell/recovery_record.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The recovery folder; "" when neither XDG_STATE_HOME (absolute) nor HOME is set.
std::string recovery_folder();

// The record's and the base's paths of a copy.
std::string recovery_record_path(const std::string& copy);
std::string recovery_base_path(const std::string& copy);
// The run folder a copy lies in.
std::string recovery_run_of(const std::string& copy);

// Whether the run of that folder may be taken by this process: its lock is
// free, or held by this process (its own run, or a run it offers).
bool recovery_run_free(const std::string& runFolder);

// Called inside each write of a copy, its bytes written and not yet
// committed (a test stops the program there); none by default.
void set_recovery_write_hook(std::function<void(const std::string& copy)> hook);

// The steps of a copy's move into this run's folder (RecoveryRun::adopt), in
// their order: the base and the record are linked beside the copy's new
// place, the copy moves there in one rename, then the old record and base
// go. Stopped at any step, the copy keeps its record and base in one folder
// or the other; what lies beside no copy is a leftover the next start
// removes (a link of a file, never the file the copy keeps).
enum class RecoveryMoveStep { link_base, link_record, move_copy, unlink_record, unlink_base };

// Asked before each step of a move: a non-zero errno fails the step with it
// (a test also stops the program there); none by default.
void set_recovery_move_hook(std::function<int(RecoveryMoveStep step)> hook);

// Asked before a file is moved out of a run folder or removed from it: a
// non-zero errno fails that with it (a test's folder that refuses changes);
// none by default.
void set_recovery_take_hook(std::function<int(const std::string& path)> hook);

// This run's folder and lock.
class RecoveryRun {
public:
    RecoveryRun() = default;
    ~RecoveryRun(); // the lock is released; the folder stays
    RecoveryRun(const RecoveryRun&) = delete;
    RecoveryRun& operator=(const RecoveryRun&) = delete;

    // Makes this run's folder in the recovery folder and takes its lock.
    bool open(const std::string& recovery, std::string& error);
    const std::string& folder() const { return folder_; }
    bool is_open() const { return lock_ >= 0; }

    // A path for a new copy in this run's folder.
    std::string new_copy_path();
    // Writes the copy's page text and then its record.
    bool write(const std::string& copy, std::string_view text, const RecoveryRecord& record, std::string& error);
    // Writes the copy's base: what the page's own file held.
    bool write_base(const std::string& copy, std::string_view base, std::string& error);
    // Moves a copy of another run into this run's folder, with its record
    // and base (RecoveryMoveStep); its new path, "" with the reason in
    // error when it cannot be moved (it then stays whole where it was).
    std::string adopt(const std::string& copy, std::string& error);
    // Notes in this run's folder that the run ends at the session's
    // request, keeping its copies (the next start's offer says so).
    bool mark_session_end(std::string& error);
    // Removes this run's folder with every copy in it, and releases the lock.
    void remove_all();

private:
    // What a file of this run holds: as last written here, else as read.
    RecoveryFingerprint held(const std::string& path) const;

    std::string folder_;
    int lock_ = -1;
    int next_ = 1;
    std::map<std::string, RecoveryFingerprint> written_;
};

// Removes a copy's files (copy, record, base); whatever stands at their
// names goes, a folder with all it holds, a link without what it names.
// "" when they are gone, else what could not be removed and why.
std::string remove_recovery_copy(const std::string& copy);

// What a copy found in the recovery folder is.
enum class LeftCopyState {
    whole,       // its record vouches for it
    unvouched,   // an older version's record, without length and checksum
    no_record,   // a page without its record (gone, or none at its name): the first write was cut short
    incomplete,  // not what its record vouches for (cut short, damaged)
    not_regular, // the copy, its record or its base is no regular file
    unreadable,  // it cannot be read, or it holds no page
};

// A copy that a run which no longer lives left behind, read whole.
struct LeftCopy {
    std::string copy; // the copy's page file
    RecoveryRecord record;
    // Why it cannot be recovered, or recovered only as a new untitled page;
    // "" for a whole copy.
    std::string error;
    LeftCopyState state = LeftCopyState::unreadable;
    // The copy's bytes.
    std::string page;
    // The base's bytes when the record has a base and it is what the record
    // vouches for; base_lost when it has one that cannot be read so: a save
    // of the page then asks as for a file changed on disk.
    std::string base;
    bool base_lost = false;
    // A copy without its record: the page's own file as its page line names
    // it ("" when it names none, or no absolute path), and that file's name
    // ("" when it names none).
    std::string named_page;
    std::string named_file;
    // The run that left it ended at the session's request (it kept its
    // copies for the session's restart); else it did not end normally.
    bool session_end = false;

    // Whether the page may open at all (else the reason is in error).
    bool may_open() const { return state != LeftCopyState::not_regular && state != LeftCopyState::unreadable; }
    // Whether it opens under the page's own path; else as a new untitled
    // page, so that a save cannot put it over the user's file.
    bool opens_as_page() const { return state == LeftCopyState::whole && !record.page.empty(); }
};

// Reads a copy with its record and base, and tells what it is (the record
// is read also when the copy is no regular file, to name its page). A copy
// without its record gets a record of an untitled page, its title from the
// page file's name in its page line, else "untitled".
LeftCopy read_left_copy(const std::string& copy);

// The page file a left copy is of, as far as it is known: its record's page,
// else the file a page recovered untitled belongs to (its Save As start),
// else, for a copy without its record, the one its page line names; "" for a
// page never saved.
std::string left_copy_page(const LeftCopy& left);
// How the user knows a left copy: the file name of its page
// (left_copy_page), "untitled (<title>)" for
// a page never saved, else "unknown page".
std::string left_copy_name(const LeftCopy& left);
// The folder of the copy's page (left_copy_page); the copy's own folder when
// it names none.
std::string left_copy_folder(const LeftCopy& left);

// The copies that runs which no longer live left in the recovery folder.
// The locks of those runs are held while this object lives, so no other
// start offers them meanwhile.
class LeftRuns {
public:
    LeftRuns() = default;
    ~LeftRuns(); // releases the locks; run folders left empty go
    LeftRuns(const LeftRuns&) = delete;
    LeftRuns& operator=(const LeftRuns&) = delete;

    // Looks through the run folders of the recovery folder, oldest copy
    // first; a copy another stands for (RecoveryRecord::replaces) is left out.
    void find(const std::string& recovery);
    const std::vector<LeftCopy>& copies() const { return copies_; }
    // Removes every copy found, with the copies each stands for; what could
    // not be removed, one line each ("" when all went).
    std::string discard();

private:
    struct Held {
        std::string folder;
        int lock;
    };
    std::vector<Held> held_;
    std::vector<LeftCopy> copies_;
};

} // namespace qv
