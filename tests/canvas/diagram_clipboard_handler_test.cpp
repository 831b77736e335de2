// Copy and paste inside the program: the paste list, its offset, fresh group
// ids on every paste, and a list that outlives the document it came from.

#include "canvas/diagram_clipboard_handler.h"
#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"
#include "canvas/group_id.h"
#include "support/scoped_value.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each test gets a new fixture, so every test starts with an empty paste list in a fresh handler.
class Clipboard : public ::testing::Test {
protected:

    // Builds a 20 by 10 entity with its top-left at (x, y), hands it to the document and returns a
    // raw pointer that is valid only while the document keeps the object. Objects are selected by
    // default, so CopyAllSelected takes them unless selected is false.
    static CDiagramEntity* add(CDiagramEntityContainer& doc, const std::string& name, double x, double y,
                               int group = 0, bool selected = true)
    {
        auto e = std::make_unique<CDiagramEntity>();
        e->SetRect(x, y, x + 20, y + 10);
        e->SetName(name);
        e->SetGroup(group);
        // The raw pointer is taken before the move, because e no longer holds the object once the
        // document owns it.
        CDiagramEntity* raw = e.get();
        doc.Add(std::move(e));
        if (selected)
            raw->Select(true);
        return raw;
    }

    // Documents built on &handler share its one paste list, which is how a copy in one document
    // reaches a paste in another.
    CDiagramClipboardHandler handler;
    // Group ids from 1 in each case.
    qv_test::ScopedSetting<int> groupIds{qv::last_group_id, qv::reset_group_id_counter, 0};
};

} // namespace

TEST_F(Clipboard, CopyKeepsOneSelectedShiftedCloneWithoutGroup)
{
    CDiagramEntityContainer doc(&handler);
    // a is unselected and in group 4, so the first CopyAllSelected takes only b; the direct Copy
    // of a then shows what a single waiting clone looks like.
    CDiagramEntity* a = add(doc, "a", 5, 5, 4, false);
    add(doc, "b", 50, 50);
    doc.CopyAllSelected();
    EXPECT_EQ(handler.ObjectsInPaste(), 1);

    doc.Copy(a);
    ASSERT_EQ(handler.ObjectsInPaste(), 1) << "copying replaces the list";
    const CDiagramEntity& waiting = *handler.GetData()->front();
    EXPECT_EQ(waiting.GetName(), "a");
    EXPECT_TRUE(waiting.IsSelected());
    // Copied on its own this way, the clone of a drops group 4.
    EXPECT_EQ(waiting.GetGroup(), 0);
    // The clone sits 10 units right of and below its source: 5 + 10 = 15, while the source itself
    // stays at 5.
    EXPECT_DOUBLE_EQ(waiting.GetLeft(), 15);
    EXPECT_DOUBLE_EQ(waiting.GetTop(), 15);
    EXPECT_EQ(waiting.GetParent(), nullptr) << "a waiting clone belongs to no document";
    EXPECT_EQ(doc.GetSize(), 2);

    // Called on the handler directly, with no document involved.
    handler.Copy(nullptr);
    EXPECT_EQ(handler.ObjectsInPaste(), 1) << "copying nothing keeps the list";
}

TEST_F(Clipboard, PastingTwiceGivesTwoIdenticalShiftedSets)
{
    CDiagramEntityContainer doc(&handler);
    add(doc, "a", 0, 0);
    add(doc, "b", 100, 40);
    // c stays unselected, so the list holds only a and b.
    add(doc, "c", 7, 7, 0, false);
    doc.CopyAllSelected();
    ASSERT_EQ(doc.ObjectsInPaste(), 2);
    doc.UnselectAll();
    doc.SetModified(false);

    // Both pastes use the same offset of 10 from the list rather than from the previous paste, so
    // the two sets land on top of each other.
    doc.Paste();
    doc.Paste();
    // 3 originals + 2 + 2 = 7, with each paste appended in list order.
    ASSERT_EQ(doc.GetSize(), 7);
    EXPECT_TRUE(doc.IsModified());
    for (int set = 0; set < 2; ++set) {
        // The first pasted set is at indices 3 and 4, the second at 5 and 6.
        const CDiagramEntity* a = doc.GetAt(3 + 2 * set);
        const CDiagramEntity* b = doc.GetAt(4 + 2 * set);
        EXPECT_EQ(a->GetName(), "a");
        EXPECT_EQ(b->GetName(), "b");
        EXPECT_DOUBLE_EQ(a->GetLeft(), 10);
        EXPECT_DOUBLE_EQ(a->GetTop(), 10);
        EXPECT_DOUBLE_EQ(b->GetLeft(), 110);
        // b covers 100,40 to 120,50, so its bottom is 50 plus 10 = 60.
        EXPECT_DOUBLE_EQ(b->GetBottom(), 60);
        EXPECT_TRUE(a->IsSelected()) << "pasted objects arrive selected";
        EXPECT_EQ(a->GetParent(), &doc);
    }
    EXPECT_EQ(doc.ObjectsInPaste(), 2) << "the list stays for the next paste";
}

TEST_F(Clipboard, EveryPasteGetsGroupIdsNeverUsedBefore)
{
    CDiagramEntityContainer doc(&handler);
    add(doc, "g1", 0, 0, 7);
    add(doc, "plain", 0, 30, 0);
    add(doc, "g2", 0, 60, 7);
    add(doc, "h", 0, 90, 9);
    doc.CopyAllSelected();
    EXPECT_EQ(handler.GetData()->at(0)->GetGroup(), 7) << "the list keeps the source groups";

    // Seeded with the source ids, so a pasted group may reuse neither them nor any id an earlier
    // paste took; insert(...).second is false for a repeat.
    std::set<int> seen{7, 9};
    for (int paste = 0; paste < 3; ++paste) {
        // Each round uses a fresh, empty document, so indices 0 to 3 follow the list order g1,
        // plain, g2, h.
        CDiagramEntityContainer target(&handler);
        target.Paste();
        ASSERT_EQ(target.GetSize(), 4);
        const int g = target.GetAt(0)->GetGroup();
        EXPECT_NE(g, 0);
        EXPECT_EQ(target.GetAt(2)->GetGroup(), g) << "one group stays one group";
        EXPECT_EQ(target.GetAt(1)->GetGroup(), 0) << "ungrouped stays ungrouped";
        const int h = target.GetAt(3)->GetGroup();
        EXPECT_NE(h, 0);
        EXPECT_NE(h, g);
        EXPECT_TRUE(seen.insert(g).second) << "id " << g << " used before";
        EXPECT_TRUE(seen.insert(h).second) << "id " << h << " used before";
    }
    // Selecting one pasted member selects its group, not the others.
    CDiagramEntityContainer target(&handler);
    // After UnselectAll, selecting the copy of g1 also selects the copy of g2, which shares its
    // new id.
    target.Paste();
    target.UnselectAll();
    target.GetAt(0)->Select(true);
    EXPECT_TRUE(target.GetAt(2)->IsSelected());
    EXPECT_FALSE(target.GetAt(1)->IsSelected());
    EXPECT_FALSE(target.GetAt(3)->IsSelected());
}

TEST_F(Clipboard, EmptyLists)
{
    CDiagramEntityContainer doc(&handler);
    add(doc, "a", 0, 0, 0, false);
    // a was added unselected, so the list is empty and the paste adds nothing.
    doc.CopyAllSelected();
    EXPECT_EQ(doc.ObjectsInPaste(), 0) << "nothing selected";
    doc.Paste();
    EXPECT_EQ(doc.GetSize(), 1);

    add(doc, "b", 0, 0);
    doc.CopyAllSelected();
    EXPECT_EQ(doc.ObjectsInPaste(), 1);
    // ClearPaste empties the shared list through the document.
    doc.ClearPaste();
    EXPECT_EQ(doc.ObjectsInPaste(), 0);
}

TEST_F(Clipboard, TheListOutlivesTheDocumentItCameFrom)
{
    {
        // source is destroyed at the closing brace, while its clone stays in the handler.
        CDiagramEntityContainer source(&handler);
        add(source, "a", 1, 2);
        source.CopyAllSelected();
    }
    CDiagramEntityContainer target(&handler);
    target.Paste();
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(target.GetAt(0)->GetName(), "a");
    EXPECT_EQ(target.GetAt(0)->GetParent(), &target);
    // The pasted copy takes target as its parent, so its symbol set comes from target, which has
    // none.
    EXPECT_EQ(target.GetAt(0)->GetSymbolSet(), nullptr) << "asks the target, not the dead source";
}

TEST_F(Clipboard, DocumentsWithoutAHandlerUseTheirOwn)
{
    // No handler is passed here: GetPasteData stays null until the first copy makes the document
    // set up its embedded handler.
    CDiagramEntityContainer first;
    CDiagramEntityContainer second;
    add(first, "a", 0, 0);
    EXPECT_EQ(first.GetPasteData(), nullptr);
    first.CopyAllSelected();
    ASSERT_NE(first.GetClipboardHandler(), nullptr) << "the embedded handler is now the one set";
    EXPECT_EQ(first.GetPasteData()->size(), 1u);
    EXPECT_EQ(second.ObjectsInPaste(), 0) << "embedded handlers are not shared";

    // Sharing is done by handing second the embedded handler of first; until then the list of
    // second stays empty.
    second.SetClipboardHandler(first.GetClipboardHandler());
    second.Paste();
    EXPECT_EQ(second.GetSize(), 1);
}
