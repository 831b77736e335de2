// The page file: writing it safely, reading it back in both encodings, the
// lines a reader passes by, paths relative on disk and relocated after a move,
// the modified test against the file, and element names.

#include "page/uml_entity_container.h"

#include "foundation/debug_assert.h"
#include "foundation/encoding.h"
#include "foundation/user_messages.h"
#include "page/page_document.h"
#include "page/uml_line_segment.h"

#include <QDir>
#include <QTemporaryDir>

#include "support/file_bytes.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A page document that only reports a path; the page compares itself with the file at that path,
// and SetPathName lets a test point it at another file.
class FakeDocument : public qv::PageDocument {
public:
    explicit FakeDocument(std::string path) : m_path(std::move(path)) {}
    std::string GetPathName() const override { return m_path; }
    void SetPathName(const std::string& path) { m_path = path; }

private:
    std::string m_path;
};

using qv_test::read_bytes;
using qv_test::write_bytes;

// Lists every entry of a folder, hidden ones included but not "." and "..", so a test can show
// that a save left no temporary file behind.
std::vector<std::string> files_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const QString& name : QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        names.push_back(name.toStdString());
    return names;
}

// A link segment: the page's own element kind, so no widget is needed here.
std::unique_ptr<CUMLLineSegment> segment(const std::string& name, const std::string& title, int y = 20)
{
    // A horizontal segment from (10, y) to (110, y); a different y keeps several segments apart on
    // one page.
    auto s = std::make_unique<CUMLLineSegment>();
    s->SetRect(10, y, 110, y);
    s->SetName(name);
    s->SetTitle(title);
    return s;
}

// The line such a segment writes into the page file, built through a segment that is dropped right
// away.
std::string segment_line(const std::string& name, const std::string& title, int y = 20)
{
    return segment(name, title, y)->GetString();
}

CUMLLineSegment* segment_at(const CUMLEntityContainer& page, int index)
{
    // Null when the element at that index is not a line segment.
    return dynamic_cast<CUMLLineSegment*>(page.GetAt(index));
}

// A fresh folder per test; every file a test writes lies in it.
class PageFile : public ::testing::Test {
protected:
    // Fails the test at once if the temporary folder could not be made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string path(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }
    std::string folder() const { return m_dir.path().toStdString(); }

    QTemporaryDir m_dir;
    // Messages are collected in m_messages instead of being shown; m_scope installs them for the
    // fixture's lifetime and is declared after them, so it is made after them and gone before
    // them.
    qv::ScriptedUserMessages m_messages;
    qv::ScopedUserMessages m_scope{m_messages};
};

TEST_F(PageFile, ASavedEmptyPageIsOneLineWithCrLf)
{
    CUMLEntityContainer page;
    // Marked modified first, so the check after the save shows that saving cleared the flag.
    page.SetModified(true);
    ASSERT_TRUE(page.Save(path("empty.qvb")));
    // An empty page file is just the page line ended by CR LF.
    EXPECT_EQ(read_bytes(path("empty.qvb")), page.GetString() + "\r\n");
    // The base class's flag is read directly, past the container's IsModified, which compares the
    // page with its file.
    EXPECT_FALSE(page.CDiagramEntityContainer::IsModified());
    // The single entry shows the file was written without a temporary file being left beside it.
    EXPECT_EQ(files_in(folder()), std::vector<std::string>{"empty.qvb"});
    EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(PageFile, SavingAndLoadingGiveTheSameTextAndTheSameElements)
{
    FakeDocument document(path("page.qvb"));
    CUMLEntityContainer page;
    page.SetDocument(&document);
    page.SetVirtualSize({1000, 700});
    // A non-ASCII title, and element titles with commas, must come back unchanged through the
    // file.
    page.SetAppTitle("Kotelna – přehled");
    page.Add(segment("first", "Čerpadlo č. 1"));
    page.Add(segment("second", "Ventil, přívod", 40));
    auto linked = segment("third", "", 60);
    linked->SetLink(LinkStart, "first");
    linked->SetLinkType(LinkStart, LinkRight);
    page.Add(std::move(linked));
    ASSERT_TRUE(page.Save(path("page.qvb")));

    const std::string bytes = read_bytes(path("page.qvb"));
    // The file starts with the page line: version 20, then the virtual size of 1000 by 700.
    EXPECT_EQ(bytes.rfind("paper$20,1000,700,", 0), 0u);
    std::string text;
    page.GetText(text, path("page.qvb"));
    // GetText for the same path builds exactly the bytes the save wrote.
    EXPECT_EQ(bytes, text);

    CUMLEntityContainer back;
    back.SetDocument(&document);
    ASSERT_TRUE(back.Load(path("page.qvb")));
    EXPECT_EQ(back.GetPageLineVersion(), 20);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_EQ(back.GetAt(0)->GetTitle(), "Čerpadlo č. 1");
    EXPECT_EQ(back.GetAt(1)->GetTitle(), "Ventil, přívod");
    // The third segment's start link still names "first" after the round trip.
    EXPECT_EQ(segment_at(back, 2)->GetLink(LinkStart), "first");
    EXPECT_EQ(back.GetAppTitle(), "Kotelna – přehled");
    EXPECT_FALSE(back.CDiagramEntityContainer::IsModified());
    std::string again;
    back.GetText(again, path("page.qvb"));
    EXPECT_EQ(again, bytes);
}

TEST_F(PageFile, TheModifiedTestComparesWithTheFile)
{
    FakeDocument document(path("page.qvb"));
    CUMLEntityContainer page;
    page.SetDocument(&document);
    page.Add(segment("a", "Title"));
    ASSERT_TRUE(page.Save(path("page.qvb")));

    CUMLEntityContainer loaded;
    loaded.SetDocument(&document);
    ASSERT_TRUE(loaded.Load(path("page.qvb")));
    // A freshly loaded page equals its file, so it is not modified.
    EXPECT_FALSE(loaded.IsModified());

    // An edit undone: the undo finds the page as its file again.
    loaded.Snapshot();
    loaded.GetAt(0)->MoveRect(30, 30);
    loaded.SetModified(true);
    // Undo restores the page as it was at Snapshot, before the move; it then equals its file
    // again, and even the base flag is cleared.
    loaded.Undo();
    EXPECT_FALSE(loaded.CDiagramEntityContainer::IsModified());
    EXPECT_FALSE(loaded.IsModified());

    // Marked modified, but equal to the file.
    loaded.SetModified(true);
    // The flag set by hand is not trusted: the text still equals the file, so IsModified answers
    // false and clears the base flag too.
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_FALSE(loaded.CDiagramEntityContainer::IsModified());

    // A real edit.
    loaded.GetAt(0)->MoveRect(30, 30);
    loaded.SetModified(true);
    // After the move the text differs from the file, so both tests report modified.
    EXPECT_TRUE(loaded.IsModified());
    EXPECT_TRUE(loaded.CDiagramEntityContainer::IsModified());

    // No file to compare with, or no document: modified.
    document.SetPathName(path("gone.qvb"));
    // The document now names a file that does not exist; with nothing to compare, the page counts
    // as modified, and likewise with no document.
    EXPECT_TRUE(loaded.IsModified());
    loaded.SetDocument(nullptr);
    EXPECT_TRUE(loaded.IsModified());
}

TEST_F(PageFile, ThePageRemembersTheFileItLastReadOrWrote)
{
    // What a later save is checked against: the bytes read, then the bytes
    // written, each for its own file; a failed save or read leaves nothing
    // behind that would hide another writer.
    const std::string first = path("first.qvb");
    const std::string second = path("second.qvb");
    CUMLEntityContainer page;
    // A new page has read and written nothing, so its stamp belongs to no file.
    EXPECT_FALSE(page.GetFileStamp().is_for(first));

    page.Add(segment("a", "one"));
    ASSERT_TRUE(page.Save(first));
    EXPECT_TRUE(page.GetFileStamp().is_for(first));
    // Right after its own save the file is just as the page wrote it.
    EXPECT_EQ(page.GetFileStamp().check(), qv::FileChange::Unchanged);

    CUMLEntityContainer reader;
    ASSERT_TRUE(reader.Load(first));
    EXPECT_TRUE(reader.GetFileStamp().is_for(first));
    // Another writer appends a line, and both stamps, the one from writing and the one from
    // reading, see the change.
    write_bytes(first, read_bytes(first) + segment_line("b", "two") + "\r\n");
    EXPECT_EQ(page.GetFileStamp().check(), qv::FileChange::Changed);
    EXPECT_EQ(reader.GetFileStamp().check(), qv::FileChange::Changed);

    // Saved elsewhere: that file is the page's now.
    ASSERT_TRUE(page.Save(second));
    // Only the latest file written is remembered; the first one is no longer checked.
    EXPECT_TRUE(page.GetFileStamp().is_for(second));
    EXPECT_FALSE(page.GetFileStamp().is_for(first));

    // A save that fails remembers nothing of the file it could not write.
    EXPECT_FALSE(page.Save(path("no folder/page.qvb")));
    // The failed save did not touch the stamp, which still belongs to the second file.
    EXPECT_TRUE(page.GetFileStamp().is_for(second));

    // Bytes not read from the file, or a file that cannot be read: nothing.
    ASSERT_TRUE(reader.LoadFromData(read_bytes(second), second));
    // LoadFromData is given the path but never read the file, so it records no stamp for it.
    EXPECT_FALSE(reader.GetFileStamp().is_for(second));
    ASSERT_TRUE(reader.Load(second));
    // The failed load drops the stamp that the successful load just before had recorded.
    EXPECT_FALSE(reader.Load(path("missing.qvb")));
    EXPECT_FALSE(reader.GetFileStamp().is_for(second));
    EXPECT_FALSE(reader.GetFileStamp().is_for(path("missing.qvb")));
}

TEST_F(PageFile, AVersion19PageInWindows1250LoadsAndSavesAsVersion20Utf8)
{
    // Written as an older program wrote it: the version-19 page line and an
    // element line, both in windows-1250.
    CUMLEntityContainer source;
    source.SetAppTitle("Řídicí panel – kotelna");
    std::string pageLine = source.GetString();
    // The program writes version 20, so the page line's prefix is rewritten to version 19 to stand
    // for a file written by an older program.
    pageLine.replace(0, std::string("paper$20,").size(), "paper$19,");
    auto element = segment("pump", "Čerpadlo č. 2 – přívod");
    element->SetStartLabel("žluťoučký kůň úpěl ďábelské ódy");
    const std::string utf8 = pageLine + "\r\n" + element->GetString() + "\r\n";
    std::string legacy;
    ASSERT_TRUE(qv::utf8_to_legacy(utf8, legacy));
    // The converted bytes must differ from the UTF-8 ones, or the load below would not really test
    // reading the older encoding.
    ASSERT_NE(legacy, utf8);
    write_bytes(path("old.qvb"), legacy);

    FakeDocument document(path("old.qvb"));
    CUMLEntityContainer page;
    page.SetDocument(&document);
    ASSERT_TRUE(page.Load(path("old.qvb")));
    // The version is kept as it was read from the file.
    EXPECT_EQ(page.GetPageLineVersion(), 19);
    EXPECT_EQ(page.GetAppTitle(), "Řídicí panel – kotelna");
    ASSERT_EQ(page.GetSize(), 1);
    EXPECT_EQ(page.GetAt(0)->GetTitle(), "Čerpadlo č. 2 – přívod");
    EXPECT_EQ(segment_at(page, 0)->GetStartLabel(), "žluťoučký kůň úpěl ďábelské ódy");

    // An older file is always saved again, in the current format.
    EXPECT_FALSE(page.IsModified());
    // Unlike a version-20 file, which counts as unmodified while it equals its file, the
    // version-19 page stays modified once marked, so it will be written again.
    page.SetModified(true);
    EXPECT_TRUE(page.IsModified());

    ASSERT_TRUE(page.Save(path("old.qvb")));
    const std::string saved = read_bytes(path("old.qvb"));
    // The save writes a version-20 page line and valid UTF-8 holding the same texts.
    EXPECT_EQ(saved.rfind("paper$20,", 0), 0u);
    EXPECT_TRUE(qv::is_valid_utf8(saved));
    EXPECT_NE(saved.find("Čerpadlo č. 2 – přívod"), std::string::npos);
    EXPECT_NE(saved.find("Řídicí panel – kotelna"), std::string::npos);
}

TEST_F(PageFile, EveryLineOfAVersion20FileIsReadOnce)
{
    // An element line before the page line, and non-ASCII texts: the
    // encoding is known before any line is read, so nothing is added twice.
    CUMLEntityContainer source;
    // An element line comes before the page line, and both element titles are non-ASCII.
    const std::string data = segment_line("before", "Před stránkou") + "\r\n" + source.GetString() + "\r\n" +
                             segment_line("after", "Za stránkou") + "\r\n";
    write_bytes(path("late.qvb"), data);

    CUMLEntityContainer page;
    // Counts debug asserts, so the single one raised for the page line out of place can be
    // checked.
    const int asserts = qv::debug_assert_count();
    EXPECT_TRUE(page.Load(path("late.qvb")));
    EXPECT_EQ(qv::debug_assert_count() - asserts, 1); // the page line after an element
    // Both elements are read exactly once, each with its title intact.
    ASSERT_EQ(page.GetSize(), 2);
    EXPECT_EQ(page.GetAt(0)->GetTitle(), "Před stránkou");
    EXPECT_EQ(page.GetAt(1)->GetTitle(), "Za stránkou");
}

TEST_F(PageFile, AFileWithoutAPageLineLoadsItsElementsButFails)
{
    write_bytes(path("lines.qvb"), segment_line("a", "one") + "\r\n" + segment_line("b", "two") + "\r\n");
    CUMLEntityContainer page;
    // A password set before the load; no page line is read, so it is not replaced.
    page.SetPassword(5);
    // The elements are kept, but the load fails, and a version of -1 shows that no page line was
    // read.
    EXPECT_FALSE(page.Load(path("lines.qvb")));
    EXPECT_EQ(page.GetSize(), 2);
    EXPECT_EQ(page.GetPageLineVersion(), -1);
    EXPECT_EQ(page.GetPassword(), 5);
    EXPECT_FALSE(page.CDiagramEntityContainer::IsModified());
}

TEST_F(PageFile, LinesEndsAndEmptyLinesOfEveryKindAreRead)
{
    CUMLEntityContainer source;
    const std::string page = source.GetString();
    const std::string a = segment_line("a", "one");
    const std::string b = segment_line("b", "two");
    struct Case {
        const char* what;
        std::string data;
        int elements;
    };
    // Each case gives the file's bytes and how many elements must be read from them: CR, LF and CR
    // LF line ends, a missing last end, blank, space and tab lines, unknown lines, a leading UTF-8
    // byte-order mark, and an empty file.
    const Case cases[] = {
        {"CR LF", page + "\r\n" + a + "\r\n" + b + "\r\n", 2},
        {"LF", page + "\n" + a + "\n" + b + "\n", 2},
        {"CR", page + "\r" + a + "\r" + b + "\r", 2},
        {"no end after the last line", page + "\r\n" + a + "\r\n" + b, 2},
        {"empty lines, a blank, a tab", "\r\n" + page + "\r\n\r\n \r\n\t\n" + a + "\r\n\n\n" + b + "\r\n ", 2},
        {"unknown lines are passed by", page + "\r\nnonsense\r\numl_unknown$VERSION#0,1;\r\n" + a + "\r\n", 1},
        {"a UTF-8 byte-order mark first", "\xEF\xBB\xBF" + page + "\r\n" + a + "\r\n" + b + "\r\n", 2},
        {"only the page line", page + "\r\n", 0},
        {"nothing at all", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityContainer loaded;
        // Every non-empty case holds the page line and loads; only the empty data fails, and it
        // gives no elements.
        EXPECT_EQ(loaded.LoadFromData(c.data, path("page.qvb")), !c.data.empty());
        EXPECT_EQ(loaded.GetSize(), c.elements);
    }
}

TEST_F(PageFile, ATypeThatDiffersOnlyInLetterCaseGivesNoElement)
{
    const std::string line = segment_line("a", "one");
    // Everything from '$' on, so the line can be rebuilt under another type name.
    const std::string rest = line.substr(line.find('$'));
    // Type names differing only in letter case, or naming other kinds, including "uml_dummy" (the
    // type a hidden package element reports) and the empty name: none may give an element.
    const char* types[] = {"UML_LINE", "Uml_line", "uml_Line", "uml_dummy", "uml_entity", "basic", "line", ""};
    for (const char* type : types) {
        SCOPED_TRACE(type);
        CUMLEntityContainer page;
        CUMLEntityContainer source;
        // The page line makes the load succeed even though the element line is passed by.
        EXPECT_TRUE(page.LoadFromData(source.GetString() + "\r\n" + type + rest + "\r\n", path("p.qvb")));
        EXPECT_EQ(page.GetSize(), 0);
    }
    CUMLEntityContainer page;
    // The correct type alone, without a page line, gives its element but fails the load.
    EXPECT_FALSE(page.LoadFromData("uml_line" + rest, path("p.qvb")));
    EXPECT_EQ(page.GetSize(), 1);
}

TEST_F(PageFile, AFileThatCannotBeReadLeavesTheClearedPage)
{
    CUMLEntityContainer page;
    page.Add(segment("a", "one"));
    // The failed load clears the page, so the element added before is gone, and the error text is
    // the system's message for ENOENT.
    EXPECT_FALSE(page.Load(path("missing.qvb")));
    EXPECT_EQ(page.GetSize(), 0);
    EXPECT_EQ(page.GetLastErrorText(), std::system_category().message(ENOENT));
    // A folder in place of a file also fails, with some error text.
    EXPECT_FALSE(page.Load(folder()));
    EXPECT_FALSE(page.GetLastErrorText().empty());
}

TEST_F(PageFile, BytesWindows1250LeavesUndefinedAreReplacedAndTheLineKept)
{
    CUMLEntityContainer source;
    std::string pageLine = source.GetString();
    // Version 19 makes the reader decode the element line from the older encoding.
    pageLine.replace(0, std::string("paper$20,").size(), "paper$19,");
    std::string element = segment_line("a", "A\x81" "B");
    std::string legacyTitle;
    ASSERT_TRUE(qv::utf8_to_legacy("č", legacyTitle));
    // The title becomes "A", the byte 0x81, and then "č" in the older encoding.
    element.replace(element.find("A\x81" "B"), 3, "A\x81" + legacyTitle);
    CUMLEntityContainer page;
    ASSERT_TRUE(page.LoadFromData(pageLine + "\r\n" + element + "\r\n", path("p.qvb")));
    ASSERT_EQ(page.GetSize(), 1);
    // The byte 0x81 becomes the UTF-8 replacement character while the "č" after it is still
    // decoded, so one bad byte costs neither the line nor the rest of the title.
    EXPECT_EQ(page.GetAt(0)->GetTitle(), "A\xEF\xBF\xBD" "č");
}

TEST_F(PageFile, AFailedSaveLeavesTheFileAsItWasAndNoTemporaryFile)
{
    const std::string target = path("page.qvb");
    write_bytes(target, "the page as it was\r\n");
    CUMLEntityContainer page;
    for (int i = 0; i < 100; ++i)
        page.Add(segment("s" + std::to_string(i), "a title long enough to fill the file", i));
    page.SetModified(true);

    // The file may not grow beyond 1 KiB: the write fails half-way.
    bool saved1 = true;
    {
        // The limit holds only inside this block; leaving it lifts the limit, so the reads and
        // saves that follow are not cut short.
        const qv_test::file_size_limit limit(1024);
        saved1 = page.Save(target);
    }

    EXPECT_FALSE(saved1);
    // The old bytes are intact and no temporary file is left, so the save failed without touching
    // the file.
    EXPECT_EQ(read_bytes(target), "the page as it was\r\n");
    EXPECT_EQ(files_in(folder()), std::vector<std::string>{"page.qvb"});
    // The page stays modified, as nothing was saved.
    EXPECT_TRUE(page.CDiagramEntityContainer::IsModified());
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_NE(m_messages.shown[0].text.find(std::system_category().message(EFBIG)), std::string::npos)
        << m_messages.shown[0].text;
    EXPECT_EQ(m_messages.shown[0].icon, qv::MessageIcon::Error);
    EXPECT_EQ(page.GetLastErrorText(), std::system_category().message(EFBIG));
    // The one error message starts with the target path and holds the system's EFBIG text.
    EXPECT_EQ(m_messages.shown[0].text.rfind(target, 0), 0u);

    // Where no file can be made at all.
    const std::string targets[] = {path("no folder/page.qvb"), folder(), path("page.qvb/inner.qvb")};
    // A folder that does not exist, an existing folder, and a path under a regular file: no file
    // can be made in any of them.
    for (const std::string& bad : targets) {
        SCOPED_TRACE(bad);
        m_messages.shown.clear();
        EXPECT_FALSE(page.Save(bad));
        EXPECT_EQ(m_messages.shown.size(), 1u);
        EXPECT_FALSE(page.GetLastErrorText().empty());
        EXPECT_EQ(files_in(folder()), std::vector<std::string>{"page.qvb"});
        EXPECT_EQ(read_bytes(target), "the page as it was\r\n");
    }

    // And it saves once it can.
    m_messages.shown.clear();
    // Once the target can be written, the save succeeds, shows no message and clears the last
    // error text.
    EXPECT_TRUE(page.Save(target));
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_TRUE(page.GetLastErrorText().empty());
}

TEST_F(PageFile, SavingKeepsTheFilesPermissionsAndFollowsLinks)
{
    const std::string target = path("page.qvb");
    write_bytes(target, "old\r\n");
    // The target gets mode 0640, and a symbolic link to it is made beside it.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(::symlink(target.c_str(), path("link.qvb").c_str()), 0);

    CUMLEntityContainer page;
    ASSERT_TRUE(page.Save(path("link.qvb")));
    struct stat st {};
    ASSERT_EQ(::lstat(path("link.qvb").c_str(), &st), 0);
    // The link is still a link after the save, not replaced by a plain file.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The file behind the link got the new text and kept its mode 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(read_bytes(target), page.GetString() + "\r\n");

    // A file the user may not write is left alone (root may write anything).
    if (::geteuid() != 0) {
        // A read-only target must fail with EACCES; skipped as root, who may write it anyway.
        ASSERT_EQ(::chmod(target.c_str(), 0440), 0);
        EXPECT_FALSE(page.Save(target));
        EXPECT_EQ(page.GetLastErrorText(), std::system_category().message(EACCES));
    }
}

TEST_F(PageFile, PathsAreRelativeOnDiskAndFoundAgainAfterAMove)
{
    // The pictures and the project lie in "old" and its "img" subfolder; "new" starts empty.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("old/img"))));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("new"))));
    write_bytes(path("old/back.png"), "picture");
    write_bytes(path("old/img/plc.prj"), "project");

    FakeDocument document(path("old/page.qvb"));
    CUMLEntityContainer page;
    page.SetDocument(&document);
    page.SetBackgroundImage(path("old/back.png"));
    page.SetProjectPath(path("old/img/plc.prj"));
    ASSERT_TRUE(page.Save(path("old/page.qvb")));
    const std::string bytes = read_bytes(path("old/page.qvb"));
    // On disk both paths are written relative to the page file's folder, with a "./" prefix.
    EXPECT_NE(bytes.find(",./back.png,"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(",./img/plc.prj,"), std::string::npos) << bytes;
    // In memory the paths stay as they were.
    EXPECT_EQ(page.GetBackgroundImage(), path("old/back.png"));
    // Only the written text is relative; the paths held in memory stay absolute.
    EXPECT_EQ(page.GetProjectPath(), path("old/img/plc.prj"));

    // Read where it was written: absolute again.
    CUMLEntityContainer same;
    ASSERT_TRUE(same.Load(path("old/page.qvb")));
    // Read where it was written, the relative paths resolve against the page file's folder and are
    // absolute again.
    EXPECT_EQ(same.GetBackgroundImage(), path("old/back.png"));
    EXPECT_EQ(same.GetProjectPath(), path("old/img/plc.prj"));

    // The page file moved without its pictures: found in the earlier folder.
    write_bytes(path("new/page.qvb"), bytes);
    CUMLEntityContainer moved;
    ASSERT_TRUE(moved.Load(path("new/page.qvb")));
    // The moved page remembers where it was written, and since "new" has neither file, both paths
    // resolve against the old folder.
    EXPECT_EQ(moved.GetPreviousPagePath(), path("old/page.qvb"));
    EXPECT_EQ(moved.GetBackgroundImage(), path("old/back.png"));
    EXPECT_EQ(moved.GetProjectPath(), path("old/img/plc.prj"));

    // With a picture of its own beside it, that one counts.
    write_bytes(path("new/back.png"), "new picture");
    CUMLEntityContainer withOwn;
    ASSERT_TRUE(withOwn.Load(path("new/page.qvb")));
    // A background picture now lies beside the moved page, so it is used instead of the one in the
    // old folder.
    EXPECT_EQ(withOwn.GetBackgroundImage(), path("new/back.png"));

    // Found nowhere: the path as the moved page file names it.
    QFile::remove(QString::fromStdString(path("old/img/plc.prj")));
    CUMLEntityContainer lost;
    ASSERT_TRUE(lost.Load(path("new/page.qvb")));
    // With the project found in neither folder, the path resolves against the new folder, as the
    // moved file names it.
    EXPECT_EQ(lost.GetProjectPath(), path("new/img/plc.prj"));
}

TEST_F(PageFile, BuildingTheTextChangesNothingEvenWhenItFailsHalfWay)
{
    // An element whose value list 0 holds file paths, as a picture list does.
    class PathElement : public CUMLEntity {
    public:
        // Only value list 0 is treated as holding file paths.
        bool ValueListHoldsPaths(int index) const override { return index == 0; }
    };
    // An element whose line cannot be built (memory ran out).
    class FailingElement : public CUMLEntity {
    public:
        // Building this element's line always throws, so the text for the page file cannot be
        // finished.
        std::string GetString() const override { throw std::bad_alloc(); }
    };

    // The page file lies in "pages"; GetText only builds text and writes nothing, so the folder
    // need not exist.
    const std::string file = path("pages/main.qvb");
    CUMLEntityContainer page;
    page.SetBackgroundImage(path("pages/back.png"));
    page.SetProjectPath(path("plc/p.prj"));
    auto pictures = std::make_unique<PathElement>();
    pictures->GetStringValueArray0()->Add(path("pages/img/a.png"), 1.0f);
    // One picture path lies under the page's folder and one elsewhere; each is followed by its
    // number.
    pictures->GetStringValueArray0()->Add("/elsewhere/b.png", 2.0f);
    const PathElement* kept = pictures.get();
    page.Add(std::move(pictures));

    std::string text;
    // Relative to "pages": the background becomes "./back.png", the project in the sibling "plc"
    // folder becomes "../plc/p.prj", and the first list entry becomes "./img/a.png".
    ASSERT_TRUE(page.GetText(text, file));
    EXPECT_NE(text.find(",./back.png,"), std::string::npos) << text;
    EXPECT_NE(text.find(",../plc/p.prj,"), std::string::npos) << text;
    EXPECT_NE(text.find("./img/a.png,1,"), std::string::npos) << text;
    // The path outside the tree is written as it was given.
    EXPECT_NE(text.find("/elsewhere/b.png,2,"), std::string::npos) << text;
    // The page line alone keeps the paths as the page holds them.
    EXPECT_NE(page.GetString().find(path("pages/back.png")), std::string::npos);

    // The failing element comes last: every path was written relative before
    // it fails, and every one is still as it was afterwards.
    page.Add(std::make_unique<FailingElement>());
    // The save fails on the last element, after every path before it was already written relative.
    page.SetModified(true);
    write_bytes(path("page.qvb"), "the page as it was\r\n");
    EXPECT_FALSE(page.Save(path("page.qvb")));
    EXPECT_EQ(read_bytes(path("page.qvb")), "the page as it was\r\n");
    // The bad_alloc thrown by the element is reported as the system's ENOMEM text.
    EXPECT_EQ(page.GetLastErrorText(), std::system_category().message(ENOMEM));
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_TRUE(page.CDiagramEntityContainer::IsModified());
    // Every path, on the page and in the element's list, is absolute again after the failed save.
    EXPECT_EQ(page.GetBackgroundImage(), path("pages/back.png"));
    EXPECT_EQ(page.GetProjectPath(), path("plc/p.prj"));
    EXPECT_EQ(kept->GetStringValueArray0()->GetText(0), path("pages/img/a.png"));
}

TEST_F(PageFile, NamesFromTheFileAreKeptAndNewElementsGetUniqueOnes)
{
    CUMLEntityContainer source;
    // Two element lines carry the same name.
    const std::string data = source.GetString() + "\r\n" + segment_line("dup", "one") + "\r\n" +
                             segment_line("dup", "two") + "\r\n";
    CUMLEntityContainer page;
    ASSERT_TRUE(page.LoadFromData(data, path("p.qvb")));
    ASSERT_EQ(page.GetSize(), 2);
    // Names read from the file are kept as they are, even when two elements share one.
    EXPECT_EQ(page.GetAt(0)->GetName(), "dup");
    EXPECT_EQ(page.GetAt(1)->GetName(), "dup");

    // Undo puts the names back as they were.
    page.Snapshot();
    // Removing one element and undoing restores both of the duplicate names.
    page.RemoveAt(0);
    page.Undo();
    ASSERT_EQ(page.GetSize(), 2);
    EXPECT_EQ(page.GetAt(0)->GetName(), "dup");
    EXPECT_EQ(page.GetAt(1)->GetName(), "dup");

    // Added and duplicated elements get names of their own.
    page.Add(segment("dup", "three"));
    // An added element named "dup", two unnamed ones, and then a duplicate of the first.
    page.Add(std::make_unique<CUMLLineSegment>());
    page.Add(std::make_unique<CUMLLineSegment>());
    page.Duplicate(page.GetAt(2));
    ASSERT_EQ(page.GetSize(), 6);
    // The added "dup" becomes "dup1", the unnamed ones get "QvbI1" and "QvbI2", and the duplicate
    // of "dup1" becomes "dup2".
    EXPECT_EQ(page.GetAt(2)->GetName(), "dup1");
    EXPECT_EQ(page.GetAt(3)->GetName(), "QvbI1");
    EXPECT_EQ(page.GetAt(4)->GetName(), "QvbI2");
    EXPECT_EQ(page.GetAt(5)->GetName(), "dup2");
}

TEST_F(PageFile, PastedLinksFollowThePastedElements)
{
    // A two-segment link between two elements; the segments alone are pasted
    // (a link pasted without elements must still end at elements of the page).
    CUMLEntityContainer page;
    // Two plain elements "s" and "e" at indexes 0 and 1, the ends of the link.
    for (const char* name : {"s", "e"}) {
        auto element = std::make_unique<CUMLEntity>();
        element->SetName(name);
        page.Add(std::move(element));
    }
    auto first = segment("a", "first");
    first->SetLink(LinkStart, "s");
    first->SetLinkType(LinkStart, LinkRight);
    page.Add(std::move(first));
    // Segment "b" starts at the end of segment "a" and ends at the left of "e", making a
    // two-segment link from "s" to "e".
    auto second = segment("b", "second", 20);
    second->SetLink(LinkStart, "a");
    second->SetLinkType(LinkStart, LinkEnd);
    second->SetLink(LinkEnd, "e");
    second->SetLinkType(LinkEnd, LinkLeft);
    page.Add(std::move(second));
    // Only the two segments are selected; the elements they link stay unselected.
    page.GetAt(2)->Select(true);
    page.GetAt(3)->Select(true);
    page.CopyAllSelected();
    // The pasted copies are added at indexes 4 and 5 with the new names "a1" and "b1".
    page.Paste();
    ASSERT_EQ(page.GetSize(), 6);
    EXPECT_EQ(page.GetAt(2)->GetName(), "a");
    EXPECT_EQ(page.GetAt(3)->GetName(), "b");
    EXPECT_EQ(page.GetAt(4)->GetName(), "a1");
    EXPECT_EQ(page.GetAt(5)->GetName(), "b1");
    // The original "b" still starts at "a", while the copy starts at the pasted "a1"; its end
    // stays on "e", which was not pasted.
    EXPECT_EQ(segment_at(page, 3)->GetLink(LinkStart), "a");
    EXPECT_EQ(segment_at(page, 5)->GetLink(LinkStart), "a1");
    EXPECT_EQ(segment_at(page, 5)->GetLink(LinkEnd), "e");
}

TEST_F(PageFile, PackagesHideElementsButThePageFileHoldsThemAll)
{
    CUMLEntityContainer page;
    page.Add(segment("top", "top"));
    auto inner = segment("inner", "inner");
    // The element is put into package "pkg", outside the page's current package.
    inner->SetPackage("pkg");
    page.Add(std::move(inner));
    // A hidden element reports the type "uml_dummy" and cannot be found by its name.
    EXPECT_EQ(page.GetAt(1)->GetType(), "uml_dummy");
    EXPECT_EQ(page.FindEntityByName("inner"), nullptr);

    // An undo keeps the hidden element.
    page.Snapshot();
    // The hidden element survives the snapshot and undo, and GetData still gives it with its real
    // name.
    page.Undo();
    ASSERT_EQ(page.GetSize(), 2);
    EXPECT_EQ(page.GetData()[1]->GetName(), "inner");

    std::string text;
    page.GetText(text, path("p.qvb"));
    // Building the text leaves the current package at "", as it was.
    EXPECT_EQ(page.GetCurrentPackage(), "");
    CUMLEntityContainer back;
    // With every package shown, the reloaded page gives the hidden element back through
    // GetUMLEntity, package included.
    back.SetCurrentPackage(CUMLEntityContainer::kAllPackages);
    ASSERT_TRUE(back.LoadFromData(text, path("p.qvb")));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back.GetUMLEntity(1)->GetPackage(), "pkg");
}

TEST_F(PageFile, CheckMessagesOfAnElementGoWithIt)
{
    CUMLEntityContainer page;
    page.Add(segment("a", "one"));
    page.Add(segment("b", "two"));
    // One Error record for each of the two elements.
    for (int i = 0; i < 2; ++i) {
        auto record = std::make_unique<CExportData>();
        record->kind = CExportData::Error;
        record->entity = page.GetAt(i);
        page.GetCheckMessages().push_back(std::move(record));
    }
    EXPECT_EQ(page.CountExportData(CExportData::Error), 2);
    // Removing element 0 drops its record; the one left points to the element that now sits at
    // index 0.
    page.RemoveAt(0);
    ASSERT_EQ(page.GetCheckMessages().size(), 1u);
    EXPECT_EQ(page.GetCheckMessages()[0]->entity, page.GetAt(0));
    // A load clears the check messages, even when it fails.
    page.Load(path("missing.qvb"));
    EXPECT_FALSE(page.HasCheckMessages());
}

} // namespace
