// The canvas document: header record, object list, z-order, groups, grid,
// undo snapshots, export, and the removal notice on every way out.

#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"
#include "canvas/group_id.h"
#include "foundation/debug_assert.h"
#include "support/scoped_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// A document with a few 10 x 10 objects named by letter.
class Document : public ::testing::Test {
protected:

    // Builds a 10 x 10 object whose top-left corner is (x, y), names it and hands it to the
    // document. The returned pointer stays usable only while the document still owns the object.
    CDiagramEntity* add(const std::string& name, double x = 0, double y = 0)
    {
        auto e = std::make_unique<CDiagramEntity>();
        e->SetRect(x, y, x + 10, y + 10);
        e->SetName(name);
        // The raw pointer must be taken before the move, because `e` is empty once ownership
        // passes to the document.
        CDiagramEntity* raw = e.get();
        doc.Add(std::move(e));
        return raw;
    }
    // Each letter becomes one object at the origin, added in the given order, so order() reads the
    // same letters back until something reorders them.
    void add_letters(const std::string& letters)
    {
        for (char c : letters)
            add(std::string(1, c));
    }
    // Names in z-order, bottom first.
    std::string order() const
    {
        std::string s;
        for (int i = 0; i < doc.GetSize(); ++i)
            s += doc.GetAt(i)->GetName();
        return s;
    }
    // Linear search that returns the first object with the name, or nullptr. Tests look objects up
    // by name again after each move because indices change.
    CDiagramEntity* named(const std::string& name) const
    {
        for (int i = 0; i < doc.GetSize(); ++i) {
            if (doc.GetAt(i)->GetName() == name)
                return doc.GetAt(i);
        }
        return nullptr;
    }

    // Fixture member that outlives any observer declared inside a test body. A local observer
    // therefore has to be unregistered before the body ends, since the document announces its
    // remaining objects when it is destroyed.
    CDiagramEntityContainer doc;
    // Group ids from 1 in each case.
    qv_test::ScopedSetting<int> groupIds{qv::last_group_id, qv::reset_group_id_counter, 0};
};

// Remembers every object the document announces as going.
class RemovalLog : public qv::EntityRemovalObserver {
public:
    // Kept in announcement order with duplicates, so a test can check that each object was
    // announced only once.
    std::vector<CDiagramEntity*> gone;
    void EntityRemoving(CDiagramEntity* entity) override { gone.push_back(entity); }
};

// The removal gate: answers every question with `allow`, noting what was asked.
class Gate : public RemovalLog {
public:
    explicit Gate(bool allow) : m_allow(allow) {}
    struct Question {
        std::set<const CDiagramEntity*> leaving;
        qv::EntityLeaving why;
    };
    std::vector<Question> asked;
    // Copies the names into a set so that comparisons ignore the order in which the document lists
    // the leaving objects.
    bool MayEntitiesLeave(const std::vector<const CDiagramEntity*>& leaving, qv::EntityLeaving why) override
    {
        asked.push_back({{leaving.begin(), leaving.end()}, why});
        return m_allow;
    }

private:
    bool m_allow;
};

// Fills the document with a, b, c, selects b and takes one snapshot of them.
void three_the_second_selected(CDiagramEntityContainer& d)
{
    // The objects are unnamed; the tests using this helper compare pointers, not names.
    for (int i = 0; i < 3; ++i)
        d.Add(std::make_unique<CDiagramEntity>());
    d.GetAt(1)->Select(true);
    // Leaves an undo depth of 1, which the removal tests check to confirm that a refused operation
    // took no snapshot and dropped none.
    d.Snapshot();
}

} // namespace

TEST_F(Document, NewDocumentDefaults)
{
    // A new document starts on an 800 x 600 page with a visible 8 x 8 grid, snapping on, no undo
    // limit and no clipboard or paste data.
    EXPECT_EQ(doc.GetVirtualSize(), (qv::Size{800, 600}));
    EXPECT_EQ(doc.GetGridSize(), (qv::Size{8, 8}));
    EXPECT_TRUE(doc.IsGridVisible());
    EXPECT_TRUE(doc.GetSnapToGrid());
    EXPECT_EQ(doc.GetUndoStackSize(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetSize(), 0);
    EXPECT_EQ(doc.GetClipboardHandler(), nullptr);
    EXPECT_EQ(doc.GetPasteData(), nullptr);
    // With no objects, the saved text is only the header record that FromString reads back.
    EXPECT_EQ(doc.GetString(), "paper:800,600;");
}

TEST_F(Document, HeaderRecord)
{
    struct Case {
        const char* text;
        bool accepted;
        qv::Size size; // after reading, from 800 x 600
    };
    // Outside text and spaces around the fields are tolerated, and a number keeps its leading
    // digits ("12abc" gives 12). 99999999999 is expected to come back as 2147483647, the largest
    // int, while -5 passes through unchanged. The keyword is case-sensitive, exactly two numbers
    // are needed, and nothing may follow the final semicolon.
    const Case cases[] = {
        {"paper:800,600;", true, {800, 600}},
        {"paper:1024,768;", true, {1024, 768}},
        {"paper: 640 , 480 ;", true, {640, 480}},
        {"  paper :1,2;  ", true, {1, 2}},
        {"paper:99999999999,-5;", true, {2147483647, -5}},
        {"paper:12abc,7;", true, {12, 7}},
        {"Paper:1,2;", false, {800, 600}},
        {"paper:1;", false, {800, 600}},
        {"paper:1,2,3;", false, {800, 600}},
        {"paper:1,2;:", false, {800, 600}},
        {"paper;1,2;", false, {800, 600}},
        {"", false, {800, 600}},
        {"paper:", false, {800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDiagramEntityContainer d;
        // A rejected record must leave the page at its 800 x 600 default, and reading must never
        // mark the document modified, whether or not the record is accepted.
        EXPECT_EQ(d.FromString(c.text), c.accepted);
        EXPECT_EQ(d.GetVirtualSize(), c.size);
        EXPECT_FALSE(d.IsModified());
    }
    // Round trip: the record written by GetString is read back by FromString with the same page
    // size.
    CDiagramEntityContainer d;
    d.SetVirtualSize({1280, 1024});
    CDiagramEntityContainer back;
    ASSERT_TRUE(back.FromString(d.GetString()));
    EXPECT_EQ(back.GetVirtualSize(), (qv::Size{1280, 1024}));
}

TEST_F(Document, AddRemoveAndFind)
{
    add_letters("abcd");
    // Add makes the document the object's parent.
    EXPECT_EQ(doc.GetAt(0)->GetParent(), &doc);
    EXPECT_TRUE(doc.IsModified());
    // Out-of-range indices on either side give nullptr rather than failing.
    EXPECT_EQ(doc.GetAt(-1), nullptr);
    EXPECT_EQ(doc.GetAt(4), nullptr);

    CDiagramEntity outsider;
    // An object owned by no document, and a null pointer, are both reported as not found with -1.
    EXPECT_EQ(doc.Find(&outsider), -1);
    EXPECT_EQ(doc.Find(nullptr), -1);
    EXPECT_EQ(doc.Find(named("c")), 2);

    // Cleared first so the test can show that removals of an out-of-range index or a foreign
    // object change nothing, not even the modified flag.
    doc.SetModified(false);
    doc.RemoveAt(7);
    doc.Remove(&outsider);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(order(), "abcd");

    doc.Remove(named("b"));
    EXPECT_EQ(order(), "acd");
    EXPECT_TRUE(doc.IsModified());

    named("a")->Select(true);
    named("d")->Select(true);
    EXPECT_EQ(doc.GetSelectCount(), 2);
    // Removes a and d together and leaves only the unselected c.
    doc.RemoveAllSelected();
    EXPECT_EQ(order(), "c");
}

TEST_F(Document, SelectAllAndCount)
{
    add_letters("abc");
    doc.SelectAll();
    EXPECT_EQ(doc.GetSelectCount(), 3);
    doc.UnselectAll();
    EXPECT_EQ(doc.GetSelectCount(), 0);
}

TEST_F(Document, ZOrderMoves)
{
    add_letters("abcd");
    struct Case {
        const char* what;
        // Pointer to member, so each case can name which z-order move it applies.
        void (CDiagramEntityContainer::*move)(CDiagramEntity*);
        const char* object;
        const char* result;
        bool modified;
    };
    // The last index is the top of the z-order. Up swaps an object with the one above it (b in
    // abcd gives acbd), while Front moves it to the end (a gives bcda). Up or Down at the edge is
    // expected to leave the flag clear, but Front or Bottom at the edge is expected to set it.
    const Case cases[] = {
        {"up", &CDiagramEntityContainer::Up, "b", "acbd", true},
        {"up at the top", &CDiagramEntityContainer::Up, "d", "abcd", false},
        {"down", &CDiagramEntityContainer::Down, "c", "acbd", true},
        {"down at the bottom", &CDiagramEntityContainer::Down, "a", "abcd", false},
        {"front", &CDiagramEntityContainer::Front, "a", "bcda", true},
        {"front at the top", &CDiagramEntityContainer::Front, "d", "abcd", true},
        {"bottom", &CDiagramEntityContainer::Bottom, "c", "cabd", true},
        {"bottom at the bottom", &CDiagramEntityContainer::Bottom, "a", "abcd", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from abcd with the flag clear, so the cases do not depend on one
        // another.
        doc.Clear();
        add_letters("abcd");
        doc.SetModified(false);
        (doc.*c.move)(named(c.object));
        EXPECT_EQ(order(), c.result);
        EXPECT_EQ(doc.IsModified(), c.modified);
    }
}

TEST_F(Document, ZOrderMovesIgnoreObjectsOfOtherDocuments)
{
    add_letters("abc");
    CDiagramEntity outsider;
    CDiagramEntityContainer other;
    other.Add(std::make_unique<CDiagramEntity>());
    doc.SetModified(false);
    // Duplicate is checked along with the four moves: none of them may act on an outsider, on
    // another document's object or on null.
    for (auto move : {&CDiagramEntityContainer::Up, &CDiagramEntityContainer::Down, &CDiagramEntityContainer::Front,
                      &CDiagramEntityContainer::Bottom, &CDiagramEntityContainer::Duplicate}) {
        (doc.*move)(&outsider);
        (doc.*move)(other.GetAt(0));
        (doc.*move)(nullptr);
    }
    EXPECT_EQ(order(), "abc");
    EXPECT_FALSE(doc.IsModified());
    // The other document keeps its object, so no call copied it or took it over.
    EXPECT_EQ(other.GetSize(), 1);
}

TEST_F(Document, SwapAndSetAt)
{
    add_letters("abc");
    doc.SetModified(false);
    // Swaps with an index out of range on either side are ignored and leave the flag clear.
    doc.Swap(0, 3);
    doc.Swap(-1, 0);
    EXPECT_EQ(order(), "abc");
    EXPECT_FALSE(doc.IsModified());
    doc.Swap(0, 2);
    EXPECT_EQ(order(), "cba");
    EXPECT_TRUE(doc.IsModified());

    RemovalLog log;
    doc.AddRemovalObserver(&log);
    // Kept only for comparison with the announcement; the object is gone once SetAt replaces it.
    CDiagramEntity* old = doc.GetAt(1);
    auto replacement = std::make_unique<CDiagramEntity>();
    replacement->SetName("x");
    // Replacing an object announces the old one to the removal observers and gives the new one
    // this document as its parent.
    doc.SetAt(1, std::move(replacement));
    EXPECT_EQ(order(), "cxa");
    EXPECT_EQ(doc.GetAt(1)->GetParent(), &doc);
    EXPECT_EQ(log.gone, std::vector<CDiagramEntity*>{old});

    // Putting back the object that is there already changes nothing and leaves
    // the list its only owner.
    CDiagramEntity* same = doc.GetAt(1);
    doc.SetModified(false);
    // The new unique_ptr wraps the pointer already in the list. The test expects no announcement
    // and no second owner, yet the document is still marked modified.
    doc.SetAt(1, std::unique_ptr<CDiagramEntity>(same));
    EXPECT_EQ(order(), "cxa");
    EXPECT_EQ(doc.GetAt(1), same);
    EXPECT_EQ(log.gone.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    // The log is a local and the fixture's document outlives it, so it must be unregistered here.
    doc.RemoveRemovalObserver(&log);
}

TEST_F(Document, DuplicateAddsAShiftedCloneOnTop)
{
    CDiagramEntity* a = add("a", 5, 6);
    add("b");
    doc.SetModified(false);
    // The clone is expected 10 units right and 10 down from a at (5, 6): its left is 5 + 10 = 15,
    // and its bottom is 6 + 10 + 10 = 26 for a height of 10.
    doc.Duplicate(a);
    ASSERT_EQ(doc.GetSize(), 3);
    EXPECT_EQ(doc.GetAt(2)->GetName(), "a");
    EXPECT_DOUBLE_EQ(doc.GetAt(2)->GetLeft(), 15);
    EXPECT_DOUBLE_EQ(doc.GetAt(2)->GetBottom(), 26);
    EXPECT_EQ(doc.GetAt(2)->GetParent(), &doc);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Document, GroupingGivesFreshIdsAndMarksModified)
{
    add_letters("abc");
    named("a")->Select(true);
    named("c")->Select(true);
    doc.SetModified(false);
    doc.Group();
    EXPECT_TRUE(doc.IsModified());
    // The fixture resets the id counter, so the first group gets id 1.
    const int first = named("a")->GetGroup();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(named("c")->GetGroup(), first);
    EXPECT_EQ(named("b")->GetGroup(), 0);

    // Grouping objects that are already grouped gives them a fresh id rather than keeping the old
    // one.
    doc.Group();
    const int second = named("a")->GetGroup();
    EXPECT_NE(second, first);
    EXPECT_EQ(named("c")->GetGroup(), second);

    doc.SetModified(false);
    doc.Ungroup();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(named("a")->GetGroup(), 0);
    EXPECT_EQ(named("c")->GetGroup(), 0);

    doc.SetModified(false);
    // A second Ungroup finds no grouped objects, so it must leave the flag clear.
    doc.Ungroup();
    EXPECT_FALSE(doc.IsModified()) << "nothing changed";
    doc.UnselectAll();
    doc.Group();
    EXPECT_FALSE(doc.IsModified()) << "nothing selected";
}

TEST_F(Document, GridAndSnapChangesMarkModified)
{
    struct Case {
        const char* what;
        void (*apply)(CDiagramEntityContainer&);
        bool modified;
    };
    // Setting a grid or snap value to what it already is leaves the flag clear. Page size and undo
    // limit never set it in these cases, even when they change.
    const Case cases[] = {
        {"grid size", [](CDiagramEntityContainer& d) { d.SetGridSize(16); }, true},
        {"same grid size", [](CDiagramEntityContainer& d) { d.SetGridSize(8); }, false},
        {"grid hidden", [](CDiagramEntityContainer& d) { d.SetGridVisible(false); }, true},
        {"grid shown again", [](CDiagramEntityContainer& d) { d.SetGridVisible(true); }, false},
        {"snap off", [](CDiagramEntityContainer& d) { d.SetSnapToGrid(false); }, true},
        {"snap on again", [](CDiagramEntityContainer& d) { d.SetSnapToGrid(true); }, false},
        {"page size", [](CDiagramEntityContainer& d) { d.SetVirtualSize({10, 10}); }, false},
        {"undo limit", [](CDiagramEntityContainer& d) { d.SetUndoStackSize(3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramEntityContainer d;
        c.apply(d);
        EXPECT_EQ(d.IsModified(), c.modified);
    }
    CDiagramEntityContainer d;
    // One number sets both sides of the grid.
    d.SetGridSize(12);
    EXPECT_EQ(d.GetGridSize(), (qv::Size{12, 12})) << "always square";
}

TEST_F(Document, UndoRestoresObjectsPageSizeAndGroups)
{
    add("a", 1, 2);
    add("b", 3, 4);
    named("a")->SetGroup(5);
    named("b")->SetGroup(5);
    // The snapshot records the object positions, the group ids and the 800 x 600 page size.
    doc.Snapshot();
    EXPECT_EQ(doc.IsUndoPossible(), 1);

    // Every change made after the snapshot must be undone: a moved, b removed, c added and the
    // page resized.
    named("a")->MoveRect(100, 100);
    doc.Remove(named("b"));
    add("c");
    doc.SetVirtualSize({300, 200});
    doc.SetModified(false);

    doc.Undo();
    EXPECT_EQ(order(), "ab");
    EXPECT_DOUBLE_EQ(named("a")->GetLeft(), 1);
    EXPECT_DOUBLE_EQ(named("b")->GetTop(), 4);
    EXPECT_EQ(named("a")->GetGroup(), 5);
    EXPECT_EQ(named("b")->GetGroup(), 5);
    // Restored objects get the document back as their parent.
    EXPECT_EQ(named("a")->GetParent(), &doc);
    EXPECT_EQ(doc.GetVirtualSize(), (qv::Size{800, 600}));
    EXPECT_TRUE(doc.IsModified());
    // Undo uses up the snapshot it restores.
    EXPECT_EQ(doc.IsUndoPossible(), 0);

    doc.SetModified(false);
    // With no snapshot left, Undo changes nothing and leaves the flag clear.
    doc.Undo();
    EXPECT_EQ(order(), "ab") << "no redo";
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(Document, UndoMarksModifiedOnlyThroughWhatItRemovesAndAdds)
{
    struct Case {
        const char* what;
        int inSnapshot; // objects when the snapshot is taken
        int atUndo;     // objects when Undo runs
        bool modified;
    };
    // Undo sets the modified flag only when it removes or adds objects. The page size is always
    // restored, but that alone does not set the flag.
    const Case cases[] = {
        {"empty snapshot on an empty document", 0, 0, false},
        {"empty snapshot removes objects", 0, 2, true},
        {"objects put back on an empty document", 2, 0, true},
        {"objects replaced", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramEntityContainer d;
        for (int i = 0; i < c.inSnapshot; ++i)
            d.Add(std::make_unique<CDiagramEntity>());
        // Snapshot first, then empty the document and add the objects for the Undo step, so the
        // list at Undo holds only the atUndo objects.
        d.Snapshot();
        d.SelectAll();
        d.RemoveAllSelected();
        for (int i = 0; i < c.atUndo; ++i)
            d.Add(std::make_unique<CDiagramEntity>());
        d.SetVirtualSize({300, 200});
        d.SetModified(false);

        d.Undo();
        EXPECT_EQ(d.GetSize(), c.inSnapshot);
        EXPECT_EQ(d.GetVirtualSize(), (qv::Size{800, 600})) << "the page size comes back either way";
        EXPECT_EQ(d.IsModified(), c.modified);
    }
}

TEST_F(Document, TheUndoLimitDropsTheOldestSnapshot)
{
    // With a limit of 10, the 11th snapshot pushes out the oldest one.
    doc.SetUndoStackSize(10);
    for (int i = 0; i < 11; ++i) {
        add(std::to_string(i));
        doc.Snapshot();
        // Worked count: after snapshot i + 1 the depth is i + 1, stopping at 10, so the 11th call
        // leaves it at 10.
        EXPECT_EQ(doc.IsUndoPossible(), std::min(i + 1, 10));
    }
    // Snapshot k holds k + 1 objects; the one with a single object went.
    EXPECT_EQ(doc.GetUndo().front()->objects.size(), 2u);
    // The newest snapshot holds all 11 objects.
    EXPECT_EQ(doc.GetUndo().back()->objects.size(), 11u);

    // With no limit set, all 25 snapshots are kept.
    CDiagramEntityContainer unlimited;
    for (int i = 0; i < 25; ++i)
        unlimited.Snapshot();
    EXPECT_EQ(unlimited.IsUndoPossible(), 25);
    unlimited.ClearUndo();
    EXPECT_EQ(unlimited.IsUndoPossible(), 0);
}

TEST_F(Document, ClearEmptiesEverythingAndIsNotModified)
{
    add_letters("ab");
    doc.Snapshot();
    // Clear also drops the snapshots and leaves the document unmodified.
    doc.Clear();
    EXPECT_EQ(doc.GetSize(), 0);
    EXPECT_EQ(doc.IsUndoPossible(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(Document, EveryWayOutAnnouncesTheObjectOnce)
{
    struct Case {
        const char* what;
        void (*leave)(CDiagramEntityContainer&);
        int gone;
        int left; // objects in the document afterwards
    };
    // Each case starts with a, b, c (b selected) and one snapshot of them.
    const Case cases[] = {
        {"RemoveAt", [](CDiagramEntityContainer& d) { d.RemoveAt(1); }, 1, 2},
        {"Remove", [](CDiagramEntityContainer& d) { d.Remove(d.GetAt(0)); }, 1, 2},
        {"RemoveAllSelected", [](CDiagramEntityContainer& d) { d.RemoveAllSelected(); }, 1, 2},
        {"Cut", [](CDiagramEntityContainer& d) { d.Cut(d.GetAt(2)); }, 1, 2},
        {"cut command", [](CDiagramEntityContainer& d) { d.SendMessageToObjects(CommandCut, true, nullptr, nullptr); }, 1, 2},
        {"Undo", [](CDiagramEntityContainer& d) { d.Undo(); }, 3, 3},
        {"Clear", [](CDiagramEntityContainer& d) { d.Clear(); }, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramEntityContainer d;
        three_the_second_selected(d);
        // The original three objects, so the test can check that only they are announced.
        const std::set<CDiagramEntity*> before{d.GetAt(0), d.GetAt(1), d.GetAt(2)};
        RemovalLog log;
        d.AddRemovalObserver(&log);
        c.leave(d);
        d.RemoveRemovalObserver(&log);
        ASSERT_EQ(static_cast<int>(log.gone.size()), c.gone);
        const std::set<CDiagramEntity*> gone(log.gone.begin(), log.gone.end());
        EXPECT_EQ(gone.size(), log.gone.size()) << "each announced once";
        for (CDiagramEntity* e : gone)
            EXPECT_TRUE(before.count(e));
        EXPECT_EQ(d.GetSize(), c.left);
        // Skipped when three objects remain, which is the Undo case: the list then holds restored
        // objects rather than the originals.
        for (int i = 0; i < d.GetSize() && c.left < 3; ++i)
            EXPECT_FALSE(gone.count(d.GetAt(i))) << "announced objects are no longer in the list";
    }

    // The document's own end announces the objects it still holds.
    RemovalLog log;
    {
        // The scope ends the document while the log still lives, showing that its destructor
        // announces both objects it holds.
        CDiagramEntityContainer d;
        d.Add(std::make_unique<CDiagramEntity>());
        d.Add(std::make_unique<CDiagramEntity>());
        d.AddRemovalObserver(&log);
    }
    EXPECT_EQ(log.gone.size(), 2u);
}

TEST_F(Document, EveryWayOutAsksTheGateFirstAndARefusalChangesNothing)
{
    using Leaving = qv::EntityLeaving;
    struct Case {
        const char* what;
        // The operation; whether it went through, for those that tell.
        bool (*leave)(CDiagramEntityContainer&);
        // Which of a, b, c the first question names, and why.
        std::vector<int> leaving;
        Leaving why;
        // Removes cases always report true. Reports cases return the operation's own result, and
        // Snapshots cases take a snapshot instead of removing anything.
        enum { Removes, Reports, Snapshots } kind = Removes;
    };
    // Each case starts with a, b, c (b selected), one snapshot of them and
    // nothing waiting to be pasted.
    const Case cases[] = {
        {"RemoveAt", [](CDiagramEntityContainer& d) { d.RemoveAt(1); return true; }, {1}, Leaving::Removal},
        {"Remove", [](CDiagramEntityContainer& d) { d.Remove(d.GetAt(0)); return true; }, {0}, Leaving::Removal},
        {"RemoveAllSelected", [](CDiagramEntityContainer& d) { d.RemoveAllSelected(); return true; }, {1},
         Leaving::Removal},
        {"Cut", [](CDiagramEntityContainer& d) { d.Cut(d.GetAt(2)); return true; }, {2}, Leaving::Removal},
        {"cut command",
         [](CDiagramEntityContainer& d) {
             // No objects are passed, and only the selected b receives the cut command.
             d.SendMessageToObjects(CommandCut, true, nullptr, nullptr);
             // Every object asked marks the document modified, whatever it did.
             d.SetModified(false);
             return true;
         },
         {1}, Leaving::Removal},
        {"Undo", [](CDiagramEntityContainer& d) { d.Undo(); return true; }, {0, 1, 2}, Leaving::Undo},
        {"Clear", [](CDiagramEntityContainer& d) { return d.Clear(); }, {0, 1, 2}, Leaving::Removal, Case::Reports},
        {"SetAt", [](CDiagramEntityContainer& d) { d.SetAt(0, std::make_unique<CDiagramEntity>()); return true; },
         {0}, Leaving::Removal},
        {"snapshot before a removal",
         [](CDiagramEntityContainer& d) { return d.SnapshotBeforeRemoving(d.LeavingWithSelection()); }, {1},
         Leaving::Removal, Case::Snapshots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramEntityContainer d;
        three_the_second_selected(d);
        d.SetModified(false);
        const std::vector<CDiagramEntity*> before{d.GetAt(0), d.GetAt(1), d.GetAt(2)};
        std::set<const CDiagramEntity*> expected;
        for (int i : c.leaving)
            expected.insert(before[static_cast<std::size_t>(i)]);

        Gate refusing(false);
        d.AddRemovalObserver(&refusing);
        // With a refusing gate, Clear and SnapshotBeforeRemoving return false, while the Removes
        // lambdas still return true. The check at the end of this block relies on that.
        const bool refusedReport = c.leave(d);
        d.RemoveRemovalObserver(&refusing);
        // Exactly one question is expected, naming every leaving object at once, before any
        // change.
        ASSERT_EQ(refusing.asked.size(), 1u) << "asked once, before anything changed";
        EXPECT_EQ(refusing.asked[0].leaving, expected);
        EXPECT_EQ(refusing.asked[0].why, c.why);
        // Refused: nothing changed.
        EXPECT_TRUE(refusing.gone.empty());
        ASSERT_EQ(d.GetSize(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d.GetAt(i), before[static_cast<std::size_t>(i)]);
        // A refusal must not take a snapshot, fill the paste buffer or set the modified flag.
        EXPECT_EQ(d.IsUndoPossible(), 1);
        EXPECT_EQ(d.ObjectsInPaste(), 0);
        EXPECT_FALSE(d.IsModified());
        EXPECT_EQ(refusedReport, c.kind == Case::Removes);

        // Let go, the same operation goes through.
        Gate allowing(true);
        d.AddRemovalObserver(&allowing);
        // The same document is reused, so the allowed run starts from the state the refused run
        // must have left untouched.
        EXPECT_TRUE(c.leave(d));
        d.RemoveRemovalObserver(&allowing);
        ASSERT_FALSE(allowing.asked.empty());
        EXPECT_EQ(allowing.asked[0].leaving, expected);
        // An allowed snapshot raises the depth from 1 to 2. Every other case must announce at
        // least one object.
        if (c.kind == Case::Snapshots)
            EXPECT_EQ(d.IsUndoPossible(), 2);
        else
            EXPECT_FALSE(allowing.gone.empty());
    }

    // Nothing is asked about no objects, nor by a document that goes.
    Gate refusing(false);
    {
        // RemoveAllSelected with nothing selected and RemoveAt(5) out of range both ask nothing.
        // The document's end announces its one object without asking the gate.
        CDiagramEntityContainer d;
        d.AddRemovalObserver(&refusing);
        d.RemoveAllSelected();
        d.Add(std::make_unique<CDiagramEntity>());
        d.RemoveAt(5);
    }
    EXPECT_TRUE(refusing.asked.empty());
    EXPECT_EQ(refusing.gone.size(), 1u);
}

TEST_F(Document, MovingObjectsAnnouncesNothing)
{
    add_letters("abc");
    RemovalLog log;
    doc.AddRemovalObserver(&log);
    // Registered twice on purpose. The count below shows it is still told once, and one removal
    // unregisters it completely.
    doc.AddRemovalObserver(&log);
    named("a")->Select(true);
    doc.Front(named("a"));
    doc.Bottom(named("a"));
    doc.Up(named("a"));
    doc.Down(named("a"));
    doc.Duplicate(named("b"));
    doc.Snapshot();
    EXPECT_TRUE(log.gone.empty());
    doc.RemoveAt(0);
    EXPECT_EQ(log.gone.size(), 1u) << "an observer registered twice is told once";
    doc.RemoveRemovalObserver(&log);
    doc.RemoveAt(0);
    EXPECT_EQ(log.gone.size(), 1u);
}

TEST_F(Document, MessagesGoToObjectsUntilOneHandlesThem)
{
    // Counts each DoMessage call through the shared counter and reports it as handled or not.
    struct Counting : CDiagramEntity {
        int* calls;
        bool handles;
        Counting(int* c, bool h) : calls(c), handles(h) {}
        bool DoMessage(unsigned, CDiagramEntity*, QWidget*) override
        {
            ++*calls;
            return handles;
        }
    };
    int calls = 0;
    doc.Add(std::make_unique<Counting>(&calls, false));
    doc.Add(std::make_unique<Counting>(&calls, true));
    doc.Add(std::make_unique<Counting>(&calls, false));

    doc.SetModified(false);
    // Walks from index 0 and stops at the second object, which handles the message, so the third
    // is never asked.
    doc.SendMessageToObjects(150, false, nullptr, nullptr);
    EXPECT_EQ(calls, 2) << "the handling object stops the walk";
    EXPECT_TRUE(doc.IsModified());

    calls = 0;
    doc.SetModified(false);
    // With only selected objects targeted and none selected, nothing is asked and the flag stays
    // clear.
    doc.SendMessageToObjects(150, true, nullptr, nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(doc.IsModified());

    doc.GetAt(2)->Select(true);
    // Only the selected third object is asked. It does not handle the message, but being asked
    // still marks the document modified.
    doc.SendMessageToObjects(150, true, nullptr, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(doc.IsModified()) << "asked, though not handled";
}

TEST_F(Document, StartPointIsTheTrueMinimum)
{
    EXPECT_EQ(doc.GetStartPoint(), (qv::Point{0, 0}));
    EXPECT_EQ(doc.GetTotalSize(), (qv::Size{0, 0}));

    // An empty document gives (0, 0) and a zero size. A single object gives its own corner and its
    // 10 x 10 size.
    add("far", 3000, 2500);
    EXPECT_EQ(doc.GetStartPoint(), (qv::Point{3000, 2500}));
    EXPECT_EQ(doc.GetTotalSize(), (qv::Size{10, 10}));

    add("near", 100.4, 50.5);
    // The corner is rounded: 100.4 gives 100 and 50.5 gives 51. The size runs to far's corner at
    // 3010, 2510: 3010 - 100 = 2910 and 2510 - 51 = 2459.
    EXPECT_EQ(doc.GetStartPoint(), (qv::Point{100, 51}));
    EXPECT_EQ(doc.GetTotalSize(), (qv::Size{2910, 2459}));

    // Sides are taken whichever way round they are stored.
    auto inverted = std::make_unique<CDiagramEntity>();
    inverted->SetConstraints({-1, -1}, {-1, -1});
    inverted->SetRect(90, 45, 20, 30);
    doc.Add(std::move(inverted));
    // Left 90 and right 20 give a minimum of 20; top 45 and bottom 30 give 30.
    EXPECT_EQ(doc.GetStartPoint(), (qv::Point{20, 30}));
}

TEST_F(Document, ExportStopsAtTheFirstError)
{
    // Returns a fixed kind and text, so each object's place in the output can be checked.
    struct Exporting : CDiagramEntity {
        int kind;
        std::string text;
        Exporting(int k, std::string t) : kind(k), text(std::move(t)) {}
        CExportData Export(unsigned) override
        {
            CExportData d;
            d.kind = kind;
            d.text = text;
            return d;
        }
    };
    doc.Add(std::make_unique<Exporting>(CExportData::Information, "one"));
    doc.Add(std::make_unique<Exporting>(CExportData::Warning, "two"));
    std::vector<std::string> out;
    // Information and Warning entries both go out and count as success.
    EXPECT_TRUE(doc.Export(out, 2));
    EXPECT_EQ(out, (std::vector<std::string>{"one", "two"}));

    doc.Add(std::make_unique<Exporting>(CExportData::Error, "three"));
    doc.Add(std::make_unique<Exporting>(CExportData::Information, "four"));
    out.clear();
    // The Error entry ends the export with failure. Neither its text nor anything after it
    // appears, and the earlier lines stay.
    EXPECT_FALSE(doc.Export(out, 2));
    EXPECT_EQ(out, (std::vector<std::string>{"one", "two"}));
}

TEST_F(Document, BareDocumentHasNoSymbolSet)
{
    // The debug-assert counter records each check that fires, so the test reads the difference
    // rather than the absolute value.
    const int asserts = qv::debug_assert_count();
    EXPECT_EQ(doc.GetSymbolSet(), nullptr);
    EXPECT_EQ(qv::debug_assert_count() - asserts, 1);
    // Copying with no symbol set fires one more check and leaves nothing to paste.
    doc.Copy(nullptr);
    EXPECT_EQ(qv::debug_assert_count() - asserts, 2);
    EXPECT_EQ(doc.ObjectsInPaste(), 0);
}

TEST(GroupIds, CountUpFromOneWithoutRepeats)
{
    // Resets the counter here, because this test does not use the fixture.
    const qv_test::ScopedSetting groupIds(qv::last_group_id, qv::reset_group_id_counter, 0);
    EXPECT_EQ(GetNewGroupId(), 1);
    EXPECT_EQ(GetNewGroupId(), 2);

    std::vector<std::vector<int>> taken(4);
    std::vector<std::thread> threads;
    // Four threads each take 1000 ids at once, and every id must be distinct.
    for (auto& ids : taken) {
        threads.emplace_back([&ids] {
            for (int i = 0; i < 1000; ++i)
                ids.push_back(GetNewGroupId());
        });
    }
    for (auto& t : threads)
        t.join();
    std::set<int> all;
    for (const auto& ids : taken)
        all.insert(ids.begin(), ids.end());
    // Ids 1 and 2 were taken first, so 4000 distinct ids run exactly from 3 to 3 + 4000 - 1 =
    // 4002.
    EXPECT_EQ(all.size(), 4000u);
    EXPECT_EQ(*all.begin(), 3);
    EXPECT_EQ(*all.rbegin(), 4002);

    // After a reset the counter starts again at 1.
    qv::reset_group_id_counter();
    EXPECT_EQ(GetNewGroupId(), 1);
}
