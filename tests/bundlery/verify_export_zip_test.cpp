// The archive check: every code from an archive made by the test.

#include "bundlery/verify_export_zip.h"

#include <vector>

#include <gtest/gtest.h>
#include <zip.h>

#include "export_fixture.h"
#include "picture_headers.h"
#include "foundation/dynamic_buffer.h"
#include "session_fixture.h"

namespace {

struct entry {
    std::string name;
    std::string data;
    bool dir = false;
};

// Serialises the names with the exporter's own writer, giving the bytes of a page list file.
std::string list_image(const std::list<std::string>& strings)
{
    dynamic_buffer<unsigned char> image;
    expstrings::ToOutBuf(image, strings);
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// Writes the entries as they are, whatever their names.
void write_zip(const std::string& path, const std::vector<entry>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE replaces the archive left by the previous case, since every case writes to the
    // same a.zip.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const entry& e : entries) {
        if (e.dir) {
            // Folder entries are added as such, so an archive can hold an explicit "pages/" entry.
            ASSERT_GE(zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8), 0) << e.name;
            continue;
        }
        // libzip does not copy the buffer and reads it at zip_close, so the entries must outlive
        // the close below.
        zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << e.name;
    }
    // A failed ASSERT here only returns from write_zip; the calling test then goes on with the
    // archive it has.
    ASSERT_EQ(zip_close(z), 0);
}

// The entries of the plain export: index.efl, index.html, viz.js, pic.png.
std::vector<entry> plain_export()
{
    return {
        {"index.efl", list_image({"index.html", "viz.js", "pic.png"})},
        {"index.html", std::string(50, 'h')},
        {"viz.js", ""},
        {"pic.png", fixture::png_bytes(100)},
    };
}

// The expected total on success is the sum of every entry's bytes, lists included; folder entries
// add nothing.
std::uint64_t total_of(const std::vector<entry>& entries)
{
    std::uint64_t total = 0;
    for (const auto& e : entries)
        total += e.data.size();
    return total;
}

struct zip_case {
    std::string what;
    std::vector<entry> entries;
    int code;
};

std::vector<entry> with(std::vector<entry> base, std::initializer_list<entry> more)
{
    base.insert(base.end(), more);
    return base;
}

std::vector<entry> without(std::vector<entry> base, const std::string& name)
{
    std::erase_if(base, [&](const entry& e) { return e.name == name; });
    return base;
}

// Unlisted 30-byte files named extra0, extra1 and so on, used to push the count of each kind past
// its limit.
std::vector<entry> extras(const char* ext, int count)
{
    std::vector<entry> out;
    for (int i = 0; i < count; ++i)
        out.push_back({"extra" + std::to_string(i) + ext, std::string(30, 'e')});
    return out;
}

} // namespace

TEST(VerifyExportZip, CodesFromFixtureArchives)
{
    verify_locale_init();
    const auto plain = plain_export();
    const std::string page_list = list_image({"page.html", "img/a.gif"});
    // A second page in its own folder, with its own list naming a picture in a sub-folder of it.
    const auto two_pages = with(plain, {{"pages/", "", true},
                                        {"pages/page.efl", page_list},
                                        {"pages/page.html", std::string(60, 'p')},
                                        {"pages/img/a.gif", fixture::gif_bytes(40)}});
    // Plain export plus n extras of one kind: up to 8 scripts, 12 style sheets and 11 page texts
    // pass, one more of each gives -19.
    auto many = [&](const char* ext, int n) {
        auto v = plain;
        auto e = extras(ext, n);
        v.insert(v.end(), e.begin(), e.end());
        return v;
    };
    // Codes by what the cases share. -15 is a list that cannot be read or names a file outside or
    // with a backslash. -16 covers a missing index.efl at the root, including one only in a
    // sub-folder, or two differing only in case. -17 is an entry that belongs to no page or has a
    // bad or empty name. -18 is a listed file failing its own checks, and -19 a kind over its
    // count or a listed file missing.
    std::vector<zip_case> cases = {
        {"plain export", plain, 0},
        {"page in a sub-folder", two_pages, 0},
        {"index.efl also in a sub-folder", with(plain, {{"sub/index.efl", list_image({"index.html"})},
                                                        {"sub/index.html", std::string(30, 's')}}),
         0},
        {"own project file", with(plain, {{"index.qvb", std::string(150, 'q')}}), 0},
        {"own project file in other case", with(two_pages, {{"pages/PAGE.QVB", std::string(150, 'q')}}), 0},
        {"8 extra scripts", many(".js", 8), 0},
        {"12 extra style sheets", many(".css", 12), 0},
        {"11 extra page texts with one list", many(".html", 11), 0},

        {"list that is no list", with(plain, {{"bad.efl", std::string(100, 'b')}}), -15},
        {"list naming a file outside", with(plain, {{"p.efl", list_image({"p.html", "../x.js"})}}), -15},
        {"list with a backslash name", with(plain, {{"p.efl", list_image({"p.html", "img\\x.png"})}}), -15},
        {"no index.efl", without(plain, "index.efl"), -16},
        {"index.efl only in a sub-folder",
         {{"sub/index.efl", list_image({"index.html"})}, {"sub/index.html", std::string(30, 's')}}, -16},
        {"two index lists", with(plain, {{"INDEX.EFL", list_image({"index.html"})}}), -16},
        {"extra readme.txt", with(plain, {{"readme.txt", "read me"}}), -17},
        {"list of 10 bytes", with(plain, {{"small.efl", std::string(10, 's')}}), -17},
        {"project file of no page", with(plain, {{"other.qvb", std::string(150, 'q')}}), -17},
        {"entry name outside", with(plain, {{"../evil.js", "x"}}), -17},
        {"absolute entry name", with(plain, {{"/evil.js", "x"}}), -17},
        {"entry name with a colon", with(plain, {{"c:evil.js", "x"}}), -17},
        {"entry without a name", with(plain, {{"", "hidden"}}), -17},
        {"picture holding text", with(without(plain, "pic.png"), {{"pic.png", std::string(100, 't')}}), -18},
        {"picture under 20 bytes", with(without(plain, "pic.png"), {{"pic.png", fixture::gif_bytes(19)}}), -18},
        {"listed file of unknown kind",
         with(plain, {{"n.efl", list_image({"n.html", "n.txt"})}, {"n.html", std::string(30, 'n')},
                      {"n.txt", "text"}}),
         -18},
        {"script over 1 MiB", with(without(plain, "viz.js"), {{"viz.js", std::string(1048577, ';')}}), -18},
        {"9 extra scripts", many(".js", 9), -19},
        {"13 extra style sheets", many(".css", 13), -19},
        {"12 extra page texts with one list", many(".htm", 12), -19},
        {"listed picture missing", without(plain, "pic.png"), -19},
    };
    // The picture passes in every format the header query knows.
    for (auto& [format, bytes] : fixture::other_picture_headers())
        cases.push_back({std::string("picture in ") + format, with(without(plain, "pic.png"), {{"pic.png", bytes}}), 0});
    fixture::temp_dir dir;
    for (const zip_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / "a.zip";
        write_zip(path, c.entries);
        // Seeded with a value no case produces, so a success must overwrite it with the real sum.
        std::uint64_t total = 12345;
        EXPECT_EQ(verify_export_zip(path.c_str(), &total), c.code);
        if (c.code == 0) {
            EXPECT_EQ(total, total_of(c.entries));
        }
    }
}

TEST(VerifyExportZip, ArchiveThatCannotBeListed)
{
    fixture::temp_dir dir;
    std::uint64_t total = 1;
    EXPECT_EQ(verify_export_zip(fixture::write_text(dir / "not.zip", "no zip at all").c_str(), &total), -1);
    EXPECT_EQ(verify_export_zip((dir / "missing.zip").c_str(), &total), -1);
    // A failing check leaves the total at 0, replacing the 1 it started with.
    EXPECT_EQ(total, 0u);
}

// The mode decides the reporting. Mode 1 shows one message prefixed "Verify: ", with a question
// icon on success and an error icon on failure, while modes 0 and 2 show nothing and return the
// text without the prefix. The .zip ending is matched in any case.
TEST(VerifyZip, NameMustEndInZipAndTheTextTellsTheResult)
{
    fixture::temp_dir dir;
    write_zip(dir / "data.ZIP", plain_export());
    // Same bytes as the valid archive, so -99 comes from the name alone.
    fixture::write_text(dir / "data.zi", fixture::read_bytes(dir / "data.ZIP"));
    const std::uint64_t total = total_of(plain_export());
    struct Case {
        int mode;
        std::string path;
        bool valid;
        std::string text;
    };
    const Case cases[] = {
        {1, dir / "data.ZIP", true, "Verify: OK (size " + std::to_string(total) + ")."},
        {1, dir / "data.zi", false, "Verify: Error -99."},
        {0, dir / "data.zi", false, "Error -99."},
        {2, dir / "data.ZIP", true, "OK (size " + std::to_string(total) + ")."},
        {2, dir / "zip", false, "Error -99."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        fixture::scripted_session s;
        const auto result = s.session->verify_zip(c.mode, &c.path);
        EXPECT_EQ(result.valid, c.valid);
        EXPECT_EQ(result.text, c.text);
        if (c.mode == 1) {
            ASSERT_EQ(s.ui.shown.size(), 1u);
            EXPECT_EQ(s.ui.shown[0].text, c.text);
            EXPECT_EQ(s.ui.shown[0].icon, c.valid ? qv::MessageIcon::Question : qv::MessageIcon::Error);
        } else {
            EXPECT_TRUE(s.ui.shown.empty());
        }
    }
    {   // Without a path the user chooses the archive; a cancel shows nothing.
        fixture::scripted_session s;
        // With no path the session asks for a file with the caption checked below, and a cancelled
        // request reports cancelled without a result message.
        const auto result = s.session->verify_zip(1, nullptr);
        EXPECT_TRUE(result.cancelled);
        EXPECT_FALSE(result.valid);
        EXPECT_TRUE(s.ui.shown.empty());
        ASSERT_EQ(s.ui.file_requests.size(), 1u);
        EXPECT_EQ(s.ui.file_requests[0].caption, "Verify the ZIP archive of visualization files");
    }
    {   // "/verif" with a path checks it at the start and closes.
        // Given "/verif" and a path, start checks the archive at once and returns close; the
        // result is kept for start_verification.
        fixture::scripted_session s("/verif " + dir / "data.ZIP");
        EXPECT_EQ(s.start(), qv::packer::start_result::close);
        ASSERT_TRUE(s.session->start_verification());
        EXPECT_TRUE(s.session->start_verification()->valid);
        EXPECT_TRUE(s.ui.file_requests.empty());
    }
}
