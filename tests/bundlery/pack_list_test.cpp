// Export ZIP: the pack list, the size warning, the file choice, the overwrite
// question, writing and verifying the archive.

#include "bundlery/pack_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arkhive/collect_paths.h"
#include "arkhive/zip_archive.h"
#include "bundlery/verify_export_zip.h"
#include "export_fixture.h"
#include "session_fixture.h"

using namespace qv::packer;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Returns the archive's entry names in the order they are stored, expecting zip_collect_files to
// return 0.
std::vector<std::string> entry_names(const std::string& zip)
{
    std::list<_file_of_archive> files;
    EXPECT_EQ(zip_collect_files(zip.c_str(), files, nullptr), 0);
    std::vector<std::string> names;
    for (const auto& f : files)
        names.push_back(f.name);
    return names;
}

// A page "name" in folder whose picture makes the page's total exactly total.
void write_page_of_total(const std::string& folder, const std::string& name, std::uint64_t total)
{
    // The list is written first so that its size is known when the picture is sized, e.g. a total
    // of 1400000 with an L-byte list gives a picture of 1400000 - 50 - L bytes; png_bytes throws
    // if this drops below 45.
    const std::string list = fixture::write_list(folder + "/" + name + ".efl", {name + ".html", name + ".png"});
    fixture::write_sized(folder + "/" + name + ".html", 50);
    fixture::write_text(folder + "/" + name + ".png", fixture::png_bytes(total - 50 - fixture::size_of(list)));
}

} // namespace

TEST(ExportZip, OnlyTheIndexPageGivesNoDirectoryEntriesAndVerifies)
{
    fixture::temp_dir dir;
    const std::string e = dir / "export";
    fixture::write_plain_export(e);
    fixture::scripted_session s;
    s.ui.files = {e + "/index.efl", dir / "out"};
    ASSERT_EQ(s.start(), start_result::listed);
    // The second scripted answer, "out", is used by the save choice.
    EXPECT_EQ(s.session->export_zip(s.items()), export_result::written);
    // The default extension is added to a name without one.
    EXPECT_THAT(entry_names(dir / "out.zip"), ElementsAre("index.efl", "index.html", "pic.png", "viz.js"));
    ASSERT_EQ(s.ui.shown.size(), 1u);
    EXPECT_EQ(s.ui.shown[0].text, "The ZIP archive was created successfully.");
    EXPECT_EQ(s.ui.shown[0].icon, qv::MessageIcon::Information);
    // The second request is the save choice, with its own caption.
    ASSERT_EQ(s.ui.file_requests.size(), 2u);
    EXPECT_TRUE(s.ui.file_requests[1].for_saving);
    EXPECT_EQ(s.ui.file_requests[1].caption, "Create a ZIP archive with visualization files");
}

TEST(ExportZip, PageFolderEntryOnceAndSharedFilesPackedOnce)
{
    fixture::temp_dir dir;
    const std::string e = dir / "export";
    fixture::write_plain_export(e);
    for (const char* page : {"a", "b"}) {
        fixture::write_sized(e + "/pages/" + page + ".html", 40);
        fixture::write_list(e + "/pages/" + page + ".efl", {std::string(page) + ".html", "shared.js", "img/p.gif"});
    }
    fixture::write_sized(e + "/pages/shared.js", 1000);
    fixture::write_text(e + "/pages/img/p.gif", fixture::gif_bytes(30));

    pack_list list;
    fixture::scripted_session s;
    s.ui.files = {e + "/index.efl"};
    ASSERT_EQ(s.start(), start_result::listed);
    // The three lines are index, pages/a and pages/b.
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(build_pack_list(list, s.items()).error, pack_error::none);
    std::vector<std::string> names;
    for (const auto& item : list.items)
        names.push_back(item.archive_name + (item.is_dir ? " (dir)" : ""));
    // The index page's files come first; the folder entry "pages" appears once, before page a's
    // files. img/p.gif gets no folder entry of its own, and page b adds only its own two files
    // because shared.js and p.gif are already in the list.
    EXPECT_THAT(names, ElementsAre("index.efl", "index.html", "pic.png", "viz.js", "pages (dir)", "pages/a.efl",
                                   "pages/a.html", "pages/img/p.gif", "pages/shared.js", "pages/b.efl",
                                   "pages/b.html"));
    // Shared files are counted once: 150 is the plain export's files, then the two page lists, 40
    // + 40 for the page texts, 1000 for shared.js and 30 for the picture.
    const std::uint64_t expected = fixture::size_of(e + "/index.efl") + 150 + fixture::size_of(e + "/pages/a.efl")
        + fixture::size_of(e + "/pages/b.efl") + 40 + 40 + 1000 + 30;
    EXPECT_EQ(list.grand_total, expected);

    s.ui.files = {dir / "two.zip"};
    EXPECT_EQ(s.session->export_zip(s.items()), export_result::written);
    // In the archive the folder entry is written with a trailing slash.
    EXPECT_THAT(entry_names(dir / "two.zip"),
                ElementsAre("index.efl", "index.html", "pic.png", "viz.js", "pages/", "pages/a.efl", "pages/a.html",
                            "pages/img/p.gif", "pages/shared.js", "pages/b.efl", "pages/b.html"));
    // Only the checked pages are packed: with the index page alone no folder entry.
    s.ui.files = {dir / "one.zip"};
    // Packing the index item alone leaves out the pages folder and its entry.
    EXPECT_EQ(s.session->export_zip({s.lines[0].item}), export_result::written);
    EXPECT_THAT(entry_names(dir / "one.zip"), ElementsAre("index.efl", "index.html", "pic.png", "viz.js"));
}

TEST(ExportZip, SizeWarningAboveFourMebibytesOrForAPageOverTwo)
{
    struct Case {
        std::uint64_t first, second, third;
        bool warned;
        const char* shown;
    };
    // 1400000 + 1400000 + 1394304 is 4194304, exactly 4 MiB, so there is no warning; one byte more
    // warns and shows 4.194. A page of 2097152 bytes (2 MiB) with a total of 2101152 does not
    // warn, while 2097153 does, showing 2.101.
    const Case cases[] = {
        {1400000, 1400000, 1394304, false, nullptr},
        {1400000, 1400000, 1394305, true, "4.194"},
        {2097152, 2000, 2000, false, nullptr},
        {2097153, 2000, 2000, true, "2.101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.third);
        fixture::temp_dir dir;
        const std::string e = dir / "export";
        write_page_of_total(e, "index", c.first);
        write_page_of_total(e, "p2", c.second);
        write_page_of_total(e, "p3", c.third);
        fixture::scripted_session s;
        s.ui.files = {e + "/index.efl", dir / "out.zip"};
        // This answer is used only when the warning is asked.
        s.ui.answers = {qv::MessageAnswer::No};
        ASSERT_EQ(s.start(), start_result::listed);
        ASSERT_EQ(s.lines.size(), 3u);
        const auto result = s.session->export_zip(s.items());
        if (!c.warned) {
            EXPECT_EQ(result, export_result::written);
            EXPECT_THAT(s.shown_texts(), ElementsAre("The ZIP archive was created successfully."));
            continue;
        }
        // Answering No ends Export ZIP before the file choice.
        EXPECT_EQ(result, export_result::cancelled);
        ASSERT_EQ(s.ui.shown.size(), 1u);
        EXPECT_EQ(s.ui.shown[0].text.rfind("The size of files to pack is " + std::string(c.shown) + " MB.\n", 0), 0u)
            << s.ui.shown[0].text;
        EXPECT_EQ(s.ui.shown[0].caption, "Warning");
        EXPECT_EQ(s.ui.shown[0].buttons, qv::MessageButtons::YesNo);
        EXPECT_EQ(s.ui.shown[0].icon, qv::MessageIcon::Warning);
        // Only the choice of index.efl took place: the save choice never came.
        EXPECT_EQ(s.ui.file_requests.size(), 1u);
        EXPECT_FALSE(boost::filesystem::exists(dir / "out.zip"));
    }
}

TEST(ExportZip, OverwriteQuestion)
{
    fixture::temp_dir dir;
    const std::string e = dir / "export";
    fixture::write_plain_export(e);
    const std::string target = fixture::write_text(dir / "old.zip", "previous archive");
    for (auto answer : {qv::MessageAnswer::No, qv::MessageAnswer::Yes}) {
        fixture::scripted_session s;
        s.ui.files = {e + "/index.efl", target};
        s.ui.answers = {answer};
        ASSERT_EQ(s.start(), start_result::listed);
        const auto result = s.session->export_zip(s.items());
        // The question comes before any other message.
        ASSERT_GE(s.ui.shown.size(), 1u);
        EXPECT_EQ(s.ui.shown[0].text, "Overwrite the existing file?");
        EXPECT_EQ(s.ui.shown[0].icon, qv::MessageIcon::Warning);
        if (answer == qv::MessageAnswer::No) {
            EXPECT_EQ(result, export_result::cancelled);
            EXPECT_EQ(fixture::read_bytes(target), "previous archive");
        } else {
            EXPECT_EQ(result, export_result::written);
            std::uint64_t total = 0;
            // After Yes the old file is replaced by an archive that passes the check.
            EXPECT_EQ(verify_export_zip(target.c_str(), &total), 0);
        }
    }
}

TEST(ExportZip, FailuresAreReportedAndWriteNothing)
{
    fixture::temp_dir dir;
    {   // Debug mode, the choice of index.efl cancelled: nothing to pack.
        fixture::scripted_session s("/dbg");
        ASSERT_EQ(s.start(), start_result::stay_open);
        s.ui.files = {dir / "empty.zip"};
        // With no page scanned there is nothing to pack, which is reported as error -1, and no
        // file is made.
        EXPECT_EQ(s.session->export_zip(s.items()), export_result::failed);
        EXPECT_THAT(s.shown_texts(),
                    ElementsAre(dir / "empty.zip" + "\n\nAn error -1 occured when creating the ZIP archive."));
        EXPECT_FALSE(boost::filesystem::exists(dir / "empty.zip"));
    }
    {   // A file removed after the scan: its size cannot be taken.
        const std::string e = dir / "export";
        fixture::write_plain_export(e);
        fixture::scripted_session s;
        s.ui.files = {e + "/index.efl", dir / "x.zip"};
        ASSERT_EQ(s.start(), start_result::listed);
        // The file is removed after the scan, so the size is taken again at export time and that
        // is where it fails.
        boost::filesystem::remove(e + "/pic.png");
        EXPECT_EQ(s.session->export_zip(s.items()), export_result::failed);
        EXPECT_THAT(s.shown_texts(),
                    ElementsAre(e + "/pic.png\n\nAn error occured during calculating the file size."));
        // The failure comes before the save choice, so only the first request was made.
        EXPECT_EQ(s.ui.file_requests.size(), 1u);
    }
    {   // The archive cannot be written (a listed name that is no UTF-8 gives
        // -6) after the overwrite question was answered Yes: the older
        // archive at that path stays as it was.
        const std::string e = dir / "export3";
        fixture::write_plain_export(e);
        // Listing this name in index.efl makes the archive writer fail with -6.
        const std::string legacy_name = "obr\xE1zek.png"; // windows-1250 bytes, no UTF-8
        fixture::write_text(e + "/" + legacy_name, fixture::png_bytes(60));
        fixture::write_list(e + "/index.efl", {"index.html", "viz.js", "pic.png", legacy_name});
        const std::string target = fixture::write_text(dir / "old.zip", "previous archive");
        fixture::scripted_session s;
        s.ui.files = {e + "/index.efl", target};
        s.ui.answers = {qv::MessageAnswer::Yes};
        ASSERT_EQ(s.start(), start_result::listed);
        EXPECT_EQ(s.session->export_zip(s.items()), export_result::failed);
        EXPECT_THAT(s.shown_texts(), ElementsAre("Overwrite the existing file?",
                                                 target + "\n\nAn error -6 occured when creating the ZIP archive."));
        // The failed write leaves the older archive's bytes unchanged even though the overwrite
        // was confirmed.
        EXPECT_EQ(fixture::read_bytes(target), "previous archive");
    }
    {   // Cancel of the file choice.
        const std::string e = dir / "export2";
        fixture::write_plain_export(e);
        fixture::scripted_session s;
        s.ui.files = {e + "/index.efl", std::nullopt};
        ASSERT_EQ(s.start(), start_result::listed);
        // A cancelled save choice ends quietly, with no message.
        EXPECT_EQ(s.session->export_zip(s.items()), export_result::cancelled);
        EXPECT_TRUE(s.ui.shown.empty());
    }
}

// A zip path the system refuses is told with the code and the system's reason.
TEST(ExportZip, ARefusedZipPathIsToldWithTheSystemsReason)
{
    fixture::temp_dir dir;
    const std::string e = dir / "export";
    fixture::write_plain_export(e);
    fixture::scripted_session s;
    // The folder does not exist, so the path cannot be created.
    const std::string zip = dir / "no-such-folder/out.zip";
    s.ui.files = {e + "/index.efl", zip};
    ASSERT_EQ(s.start(), start_result::listed);
    EXPECT_EQ(s.session->export_zip(s.items()), export_result::failed);
    ASSERT_EQ(s.ui.shown.size(), 1u);
    EXPECT_EQ(s.ui.shown[0].text,
              zip + "\n\nAn error -5 occured when creating the ZIP archive.\nNo such file or directory");
    EXPECT_EQ(s.ui.shown[0].icon, qv::MessageIcon::Error);
}
