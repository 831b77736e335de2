/*
 * Tests check_page against real files in a temporary page folder. Each case writes files, puts
 * their full paths into a page_entry and reads back the optional page_fault: an empty result means
 * the page passes, otherwise kind names the rule and detail the bare file name. The cases cover
 * size limits by extension at both ends, the naming and count of the page text, picture header
 * detection, and missing or folder entries. The file then tests is_inside_export_name and
 * parse_page_list on names that leave the export folder, and checks that such a fault carries
 * through check_page unchanged.
 */
#include "bundlery/page_checks.h"

#include <gtest/gtest.h>

#include "bundlery/export_names.h"
#include "bundlery/page_reading.h"
#include "export_fixture.h"
#include "picture_headers.h"

using namespace qv::packer;

namespace {

// A page "page" whose list holds page.html (or the page text given) and one
// more file under test.
struct page_fixture {
    fixture::temp_dir dir;
    // The list lives in the same folder as the files it governs, so its own size is part of the
    // total that check_page sums (see the expected_total in PageTextLimitsAndNames).
    std::string list_path = dir / "page.efl";

    page_fixture() { fixture::write_list(list_path, {"page.html"}); }

    // Names are joined to the folder and inserted into a set, so a repeated name is checked once;
    // the list file itself is never in the set.
    std::optional<page_fault> check(std::initializer_list<std::string> names)
    {
        page_entry entry;
        for (const auto& n : names)
            entry.files.insert(dir / n);
        return check_page(list_path, entry);
    }
};

} // namespace

TEST(PageChecks, LimitsByKindAtBothEnds)
{
    // No fault expected: the file passes every rule.
    constexpr auto kept = std::nullopt;
    constexpr auto limits = page_fault_kind::size_limits;
    constexpr auto unknown = page_fault_kind::unknown_kind;
    struct Case {
        const char* name;
        std::uint64_t size;
        bool image; // write a picture header of that size
        std::optional<page_fault_kind> fault;
    };
    // Worked limits read from the pairs at each edge. Pictures must be at least 20 bytes (a.gif at
    // 19 fails, 20 passes), and PNG allows at most 8388608 bytes (8 MiB). Scripts may be 0 to
    // 1048576 (1 MiB), style sheets 0 to 524288, and .qvb files 100 to 524288. Extensions match in
    // any case (A.PNG), while .txt, .jpeg and a name with no extension are of unknown kind. The
    // non-image a.gif of 19 bytes expects size_limits rather than image_header, so the size rule
    // is reported for it.
    const Case cases[] = {
        {"a.gif", 19, false, limits},     {"a.gif", 20, true, kept},        {"a.png", 8388608, true, kept},
        {"a.png", 8388609, true, limits}, {"A.PNG", 100, true, kept},       {"a.js", 0, false, kept},
        {"a.js", 1048576, false, kept},   {"a.js", 1048577, false, limits}, {"a.css", 0, false, kept},
        {"a.css", 524288, false, kept},   {"a.css", 524289, false, limits}, {"page.qvb", 99, false, limits},
        {"page.qvb", 100, false, kept},   {"page.qvb", 524288, false, kept}, {"page.qvb", 524289, false, limits},
        {"a.txt", 10, false, unknown},    {"a.jpeg", 100, false, unknown},  {"noext", 10, false, unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
        page_fixture page;
        // At 20 bytes the page text sits exactly on its lower limit, so any fault must come from
        // the file under test.
        fixture::write_sized(page.dir / "page.html", 20);
        const std::string file = page.dir / c.name;
        // The header is chosen by the name containing ".gif", so A.PNG gets a PNG header of the
        // requested size.
        if (c.image && std::string(c.name).find(".gif") != std::string::npos)
            fixture::write_text(file, fixture::gif_bytes(c.size));
        else if (c.image)
            fixture::write_text(file, fixture::png_bytes(c.size));
        else
            fixture::write_sized(file, c.size);
        auto fault = page.check({"page.html", c.name});
        // ASSERT ends the case when presence differs, so the dereference of c.fault below never
        // sees an empty optional.
        ASSERT_EQ(fault.has_value(), c.fault.has_value());
        if (fault) {
            EXPECT_EQ(fault->kind, *c.fault);
            EXPECT_EQ(fault->detail, c.name);
        }
    }
}

// Page text rules. Its size runs from 20 to 524288 bytes in either .htm or .html, in any case. A
// lone page text with another stem gives page_text_name, while two page texts, or none at all
// (page.js only), give page_text_count. A page.html in a sub-folder is accepted.
TEST(PageChecks, PageTextLimitsAndNames)
{
    struct Case {
        std::initializer_list<std::pair<const char*, std::uint64_t>> files;
        std::optional<page_fault_kind> fault;
    };
    const Case cases[] = {
        {{{"page.htm", 19}}, page_fault_kind::size_limits},
        {{{"page.htm", 20}}, std::nullopt},
        {{{"PAGE.HTML", 524288}}, std::nullopt},
        {{{"page.html", 524289}}, page_fault_kind::size_limits},
        {{{"other.html", 50}}, page_fault_kind::page_text_name},
        {{{"page.htm", 50}, {"page.html", 50}}, page_fault_kind::page_text_count},
        {{{"page.js", 50}}, page_fault_kind::page_text_count},
        {{{"sub/page.html", 50}}, std::nullopt},
    };
    for (const Case& c : cases) {
        page_fixture page;
        page_entry entry;
        // On success entry.total must equal the list file's size plus every written file, e.g.
        // list + 20 for the page.htm case.
        std::uint64_t expected_total = fixture::size_of(page.list_path);
        for (const auto& [name, size] : c.files) {
            fixture::write_sized(page.dir / name, size);
            entry.files.insert(page.dir / name);
            expected_total += size;
        }
        auto fault = check_page(page.list_path, entry);
        // Case has no label, so the first file name identifies the failing case.
        ASSERT_EQ(fault.has_value(), c.fault.has_value()) << c.files.begin()->first;
        if (fault)
            EXPECT_EQ(fault->kind, *c.fault);
        else
            EXPECT_EQ(entry.total, expected_total);
    }
}

TEST(PageChecks, ImageMustHaveAHeaderTheImageLibraryReads)
{
    // Text is no picture; any format the header query knows is one, whichever
    // of the picture extensions the file has.
    std::vector<std::pair<std::string, std::string>> cases = {{"text", std::string(100, 't')}};
    // Every other header is 2 x 2 and padded to 40 bytes, above the 20-byte picture minimum, so
    // only the header content decides.
    for (auto& [format, bytes] : fixture::other_picture_headers())
        cases.emplace_back(format, bytes);
    for (const auto& [format, bytes] : cases) {
        // Each content is tried under all four picture extensions. A header is accepted whatever
        // extension it sits under (a BMP header in pic.png passes), and plain text fails under
        // every one.
        for (const char* name : {"pic.png", "pic.gif", "pic.jpg", "pic.bmp"}) {
            SCOPED_TRACE(format + " as " + name);
            page_fixture page;
            fixture::write_sized(page.dir / "page.html", 20);
            fixture::write_text(page.dir / name, bytes);
            auto fault = page.check({"page.html", name});
            if (format != "text") {
                EXPECT_FALSE(fault);
                continue;
            }
            ASSERT_TRUE(fault);
            EXPECT_EQ(fault->kind, page_fault_kind::image_header);
            EXPECT_EQ(fault->detail, name);
        }
    }
}

TEST(PageChecks, MissingFileOrFolderInPlaceOfAFile)
{
    page_fixture page;
    fixture::write_sized(page.dir / "page.html", 20);
    // A folder named like a script takes the place of a file and must fail the same way as the
    // absent gone.js.
    boost::filesystem::create_directories(page.dir / "lib.js");
    for (const char* name : {"lib.js", "gone.js"}) {
        auto fault = page.check({"page.html", name});
        ASSERT_TRUE(fault) << name;
        EXPECT_EQ(fault->kind, page_fault_kind::file_status);
        EXPECT_EQ(fault->detail, name);
    }
}

TEST(ExportNames, OnlyNamesInsideTheExportFolder)
{
    struct Case {
        const char* name;
        bool inside;
    };
    // Only a whole ".." component escapes, so a..b.png and ..a/b.png stay inside, as do the empty
    // name, ./x.js and a trailing slash. Absolute paths, any backslash, a drive letter with or
    // without a separator and UNC-style names are outside.
    const Case cases[] = {
        {"index.html", true},   {"img/a.png", true},    {"a..b.png", true},    {"..a/b.png", true},
        {"./x.js", true},       {"", true},             {"/etc/passwd", false}, {"../x.js", false},
        {"img/../../x", false}, {"img/..", false},      {"..", false},          {"img\\a.png", false},
        {"C:x.png", false},     {"c:\\x\\y.png", false}, {"\\\\srv\\x", false}, {"pages/", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_inside_export_name(c.name), c.inside) << c.name;
}

TEST(PageReading, NameOutsideTheFolderMakesThePageBadAndIsNeverInItsSet)
{
    fixture::temp_dir dir;
    const std::string folder = dir / "export";
    fixture::write_sized(folder + "/page.html", 50);
    fixture::write_sized(dir / "secret.js", 10);
    // secret.js really exists just outside the folder, so a rejection cannot come from the file
    // being absent.
    for (const char* bad : {"../secret.js", "/etc/hostname", "sub\\x.js", "C:x.js"}) {
        SCOPED_TRACE(bad);
        const std::string list = fixture::write_list(folder + "/page.efl", {"page.html", bad});
        std::ifstream in(list, std::ios::binary);
        // The whole list file is read as bytes, because parse_page_list takes an in-memory image
        // and its size.
        std::vector<unsigned char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        page_fault reason{page_fault_kind::list_empty, {}};
        auto entry = parse_page_list(image.data(), static_cast<unsigned>(image.size()), folder, "page.efl", nullptr,
                                     &reason);
        ASSERT_TRUE(entry);
        ASSERT_TRUE(entry->fault);
        EXPECT_EQ(entry->fault->kind, page_fault_kind::name_outside);
        EXPECT_EQ(entry->fault->detail, bad);
        // The offending name is left out of the set even though the page parses, so later checks
        // never open it; only the good page.html remains.
        EXPECT_EQ(entry->files, std::set<std::string>{folder + "/page.html"});
        // check_page returns the fault recorded by parsing rather than running its own checks over
        // the files.
        EXPECT_EQ(check_page(folder + "/page.efl", *entry), entry->fault);
    }
}
