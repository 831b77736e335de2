// The start of the packer: the choice of index.efl, the folder walk with its
// time budget, the page lists and the page list of the dialog.

#include <atomic>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arkhive/collect_paths.h"
#include "bundlery/page_reading.h"
#include "export_fixture.h"
#include "session_fixture.h"

using namespace qv::packer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Formats the bracketed byte total that ends a page's line in the dialog, e.g. 250 gives "[250
// B]".
std::string total_text(std::uint64_t total) { return "[" + std::to_string(total) + " B]"; }

// A page "name" in folder: name.efl listing name.html (50 bytes) and the extra names.
void write_page(const std::string& folder, const std::string& name, std::list<std::string> extra = {})
{
    fixture::write_sized(folder + "/" + name + ".html", 50);
    // The page text is put first in the list, ahead of the extra names; extra is taken by value,
    // so only this local copy changes.
    extra.push_front(name + ".html");
    fixture::write_list(folder + "/" + name + ".efl", extra);
}

std::uint64_t page_total(const std::string& folder, const std::string& name, std::uint64_t extra = 0)
{
    // A page's total counts its own list file as well as the files it lists: the list's size is
    // read from disk because it depends on the string-list format, so a 30-byte list with 7 extra
    // bytes gives 30 + 50 + 7 = 87.
    return fixture::size_of(folder + "/" + name + ".efl") + 50 + extra;
}

} // namespace

// The index page is always in the pack, so its line is checked but disabled and the user cannot
// leave it out.
TEST(ExportScan, PlainExportGivesOneCheckedLineThatCannotBeChanged)
{
    fixture::temp_dir dir;
    fixture::write_plain_export(dir.path());
    fixture::scripted_session s(dir.path());
    // The scripted answers of the file choice are used in order, one for each request the session
    // makes.
    s.ui.files = {dir / "index.efl"};
    ASSERT_EQ(s.start(), start_result::listed);
    // The index total is the list file plus its three files: size of index.efl + 50 + 0 + 100.
    const std::uint64_t total = fixture::size_of(dir / "index.efl") + 50 + 0 + 100;
    EXPECT_THAT(s.line_texts(), ElementsAre(" index " + total_text(total)));
    EXPECT_TRUE(s.lines[0].checked);
    EXPECT_FALSE(s.lines[0].enabled);
    ASSERT_NE(s.lines[0].item, nullptr);
    EXPECT_EQ(s.lines[0].item->total, total);
    // A valid export shows no message box before the page list.
    EXPECT_TRUE(s.ui.shown.empty());
    // The file choice starts in the folder of the command line, at index.efl.
    ASSERT_EQ(s.ui.file_requests.size(), 1u);
    EXPECT_EQ(s.ui.file_requests[0].start, dir / "index.efl");
    EXPECT_EQ(s.ui.file_requests[0].caption,
              "Select the file index.efl - was created when exporting index.html (visualization start page) from "
              "Quillvane");
    EXPECT_FALSE(s.ui.file_requests[0].for_saving);
}

TEST(ExportScan, BadPagesAreLeftOutWithTheirReasonShownInDebugMode)
{
    fixture::temp_dir dir;
    const std::string e = dir / "export";
    fixture::write_plain_export(e);
    // The file is made one level above the export folder so that page e can name it with "../".
    fixture::write_sized(dir / "secret.js", 10);
    // Named after another page; two page texts; a picture under 20 bytes; a
    // file of no allowed kind; a name outside the export folder.
    fixture::write_sized(e + "/other.htm", 50);
    fixture::write_list(e + "/a.efl", {"other.htm"});
    fixture::write_sized(e + "/b.htm", 50);
    write_page(e, "b", {"b.htm"});
    fixture::write_sized(e + "/tiny.png", 10);
    write_page(e, "c", {"tiny.png"});
    fixture::write_sized(e + "/notes.txt", 10);
    write_page(e, "d", {"notes.txt"});
    write_page(e, "e", {"../secret.js"});
    write_page(e, "good");
    // The 100 bytes of 'j' are not in the string-list format, which is what the "wrong format"
    // reason below expects.
    fixture::write_text(e + "/junk.efl", std::string(100, 'j'));

    // The same export is scanned twice: without debug mode the bad pages get no line at all; with
    // it each gets a line holding its reason.
    for (bool dbg : {false, true}) {
        SCOPED_TRACE(dbg);
        // A leading "/dbg " on the command line turns debug mode on, and the export folder follows
        // it.
        fixture::scripted_session s(dbg ? "/dbg " + e : e);
        s.ui.files = {e + "/index.efl"};
        ASSERT_EQ(s.start(), start_result::listed);
        // 150 is the three listed files of the plain export: 50 + 0 + 100.
        const std::uint64_t index_total = fixture::size_of(e + "/index.efl") + 150;
        if (!dbg) {
            EXPECT_THAT(s.line_texts(), ElementsAre(" good " + total_text(page_total(e, "good")),
                                                    " index " + total_text(index_total)));
            continue;
        }
        // Lines stay sorted by page name whether a page is good or left out, so the reasons are
        // mixed in among the good pages.
        EXPECT_THAT(s.line_texts(),
                    ElementsAre(" a: the page text other.htm belongs to another page",
                                " b: 2 page texts instead of exactly one",
                                " c: the size of tiny.png (10 B) is outside the limits of its kind",
                                " d: notes.txt is of a kind an export may not hold",
                                " e: the listed name \"../secret.js\" points outside the export folder",
                                " good " + total_text(page_total(e, "good")), " index " + total_text(index_total),
                                " junk: the list junk.efl has a wrong format"));
        for (const auto& line : s.lines) {
            const bool left_out = line.item == nullptr;
            EXPECT_EQ(line.checked, !left_out) << line.text;
            // find(" index ") != 0 is true for every line except the index page's, which is the
            // only good line that stays disabled.
            EXPECT_EQ(line.enabled, line.text.find(" index ") != 0 && !left_out) << line.text;
        }
        // Nothing outside the export folder is in any page's set.
        for (const auto& [list, entry] : s.session->pages())
            for (const auto& f : entry.files)
                EXPECT_EQ(f.rfind(e + "/", 0), 0u) << f;
    }
}

// PAGE.QVB differs from the page's name only in letter case, yet its 150 bytes are added to page
// "page".
TEST(ExportScan, ProjectFileInOtherLetterCaseIsCounted)
{
    fixture::temp_dir dir;
    fixture::write_plain_export(dir.path());
    write_page(dir.path(), "page");
    fixture::write_sized(dir / "PAGE.QVB", 150);
    fixture::scripted_session s;
    s.ui.files = {dir / "index.efl"};
    ASSERT_EQ(s.start(), start_result::listed);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[1].text, " page " + total_text(page_total(dir.path(), "page", 150)));
    // The page's file set holds the name as it is written on disk, in upper case, not the page's
    // own spelling.
    EXPECT_EQ(s.lines[1].item->position->second.files.count(dir / "PAGE.QVB"), 1u);
}

// Without debug mode A.efl (a missing file) and B.efl (a forbidden kind) give no lines, even
// though upper-case names sort before "index"; sub/index.efl is an ordinary page that can be
// unchecked.
TEST(ExportScan, IndexListOfASubFolderIsAnOrdinaryPageAndBadPagesBeforeTheIndexDoNotCount)
{
    fixture::temp_dir dir;
    fixture::write_plain_export(dir.path());
    write_page(dir / "sub", "index");
    fixture::write_list(dir / "A.efl", {"gone.html"});
    fixture::write_list(dir / "B.efl", {"x.exe"});
    fixture::scripted_session s;
    s.ui.files = {dir / "index.efl"};
    ASSERT_EQ(s.start(), start_result::listed);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].text.rfind(" index [", 0), 0u);
    EXPECT_FALSE(s.lines[0].enabled);
    EXPECT_EQ(s.lines[1].text, " sub/index " + total_text(page_total(dir / "sub", "index")));
    EXPECT_TRUE(s.lines[1].enabled);
}

TEST(ExportScan, FoldersDifferingOnlyInLetterCaseAreDifferentFolders)
{
    fixture::temp_dir dir;
    fixture::write_plain_export(dir.path());
    write_page(dir / "Pages", "p");
    write_page(dir / "pages", "p", {"q.js"});
    // Only the lower-case folder has q.js, so only its page p gets the extra 7 bytes.
    fixture::write_sized(dir / "pages/q.js", 7);
    write_page(dir / "pages", "r");
    fixture::scripted_session s;
    s.ui.files = {dir / "index.efl"};
    ASSERT_EQ(s.start(), start_result::listed);
    // Byte order: upper-case letters before lower-case ones.
    EXPECT_THAT(s.line_texts(), ElementsAre(" Pages/p " + total_text(page_total(dir / "Pages", "p")),
                                            ::testing::StartsWith(" index ["),
                                            " pages/p " + total_text(page_total(dir / "pages", "p", 7)),
                                            " pages/r " + total_text(page_total(dir / "pages", "r"))));
}

// Each row scripts the answers of the file choice; std::nullopt stands for a cancelled choice.
TEST(ExportScan, ChoiceOfIndexList)
{
    fixture::temp_dir dir;
    fixture::write_plain_export(dir.path());
    // A 20-byte file of filler text is not a valid list, so it should count as a format error.
    fixture::write_sized(dir / "tiny/index.efl", 20);
    fixture::write_text(dir / "junk/index.efl", std::string(500, 'j'));
    // A valid list, but larger than any page list may be.
    fixture::write_list(dir / "big/index.efl", {std::string(1048576, 'a')});
    fixture::write_plain_export(dir / "upper");
    boost::filesystem::rename(dir / "upper/index.efl", dir / "upper/INDEX.EFL");

    struct Case {
        std::vector<std::optional<std::string>> files;
        std::string command_line;
        start_result result;
        int format_errors; // message 402
    };
    const Case cases[] = {
        {{dir / "index.html", dir / "index.efl"}, "", start_result::listed, 0},
        {{dir / "upper/INDEX.EFL"}, "", start_result::listed, 0},
        {{dir / "tiny/index.efl", dir / "junk/index.efl", dir / "big/index.efl", dir / "index.efl"}, "",
         start_result::listed, 3},
        {{dir / "missing/index.efl", std::nullopt}, "", start_result::close, 1},
        {{std::nullopt}, "", start_result::close, 0},
        {{std::nullopt}, "/dbg", start_result::stay_open, 0},
    };
    for (const Case& c : cases) {
        fixture::scripted_session s(c.command_line);
        s.ui.files = c.files;
        EXPECT_EQ(s.start(), c.result);
        // Every answer is used by exactly one request: after a rejected choice the session asks
        // again, until it gets a valid list or a cancel.
        EXPECT_EQ(s.ui.file_requests.size(), c.files.size());
        ASSERT_EQ(s.ui.shown.size(), static_cast<std::size_t>(c.format_errors));
        for (const auto& m : s.ui.shown) {
            EXPECT_EQ(m.text, "The selected file has wrong format.");
            EXPECT_EQ(m.icon, qv::MessageIcon::Error);
        }
        // Lines exist only when the start ends with the page list.
        EXPECT_EQ(s.lines.empty(), c.result != start_result::listed);
    }
}

TEST(ExportScan, WalkOverItsBudgetIsStoppedAndEndsWithMessage403)
{
    fixture::temp_dir dir;
    fixture::write_plain_export(dir.path());
    struct Case {
        folder_walker walker;
        const char* name;
    };
    // Set by the endless walker once it sees the stop, so the test can tell that the stop really
    // reached the walk.
    std::atomic<bool> saw_stop{false};
    const Case cases[] = {
        {[&](dir_file_mapA&, const char*, bool* stop) {
             // A walk that would go on for ever: it ends only when stopped.
             while (!std::atomic_ref<bool>(*stop).load())
                 std::this_thread::yield();
             saw_stop = true;
             return -1;
         },
         "stopped"},
        {[](dir_file_mapA&, const char*, bool*) { return 13; }, "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::scripted_session s(dir.path());
        s.ui.files = {dir / "index.efl"};
        // The real folder walk is replaced, so that both a stopped walk and an error code can be
        // forced.
        s.session->walker = c.walker;
        // The endless walk returns only once the budget's stop reaches it, so
        // that start() comes back at all shows the budget is kept.
        s.session->scan_budget = std::chrono::milliseconds(30);
        EXPECT_EQ(s.start(), start_result::close);
        EXPECT_THAT(s.shown_texts(), ElementsAre("An error occured during browsing the directory."));
    }
    // Only the endless case sets the flag, so this proves that the stop was delivered rather than
    // the walk giving up by itself.
    EXPECT_TRUE(saw_stop);
}

TEST(ExportScan, RunFolderWalkKeepsAQuickResult)
{
    fixture::temp_dir dir;
    fixture::write_plain_export(dir.path());
    _scan_job job;
    job.dir = dir.path();
    // A small folder finishes well inside the budget, so 0 comes back and no stop is ever
    // requested.
    EXPECT_EQ(run_folder_walk(job), 0);
    EXPECT_FALSE(job.stop_requested());
    ASSERT_EQ(job.files.count("."), 1u);
    // The key "." is the export folder itself, holding its four files: index.efl, index.html,
    // viz.js and pic.png.
    EXPECT_EQ(job.files.at(".")->size(), 4u);
}

TEST(ExportScan, MissingOrBadIndexPageCloses)
{
    fixture::temp_dir dir;
    fixture::write_plain_export(dir / "ok");
    fixture::write_sized(dir / "bad/index.html", 50);
    fixture::write_list(dir / "bad/index.efl", {"index.html", "missing.js"});

    {   // The walk finds no index page.
        fixture::scripted_session s;
        s.ui.files = {dir / "ok/index.efl"};
        // This walker reports only other.js, so the scan finds no index page even though the
        // chosen index.efl is valid.
        s.session->walker = [](dir_file_mapA& files, const char*, bool*) {
            collect_paths_add_itemA(files, "other.js", 0, 5);
            return 0;
        };
        EXPECT_EQ(s.start(), start_result::close);
        EXPECT_THAT(s.shown_texts(), ElementsAre("Missing the export of index.html (visualization start page)."));
    }
    for (bool dbg : {false, true}) {
        fixture::scripted_session s(dbg ? "/dbg" : "");
        s.ui.files = {dir / "bad/index.efl"};
        EXPECT_EQ(s.start(), start_result::close);
        ASSERT_EQ(s.ui.shown.size(), 1u);
        EXPECT_EQ(s.ui.shown[0].icon, qv::MessageIcon::Error);
        const std::string first = "The export of index.html (visualization start page) is not valid.";
        EXPECT_EQ(s.ui.shown[0].text,
                  dbg ? first + "\n\nmissing.js is missing or not a regular file" : first);
    }
}
