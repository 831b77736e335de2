// Page services: packages and the placeholder, undo records, lookups,
// selection, the PLC list, and copy and paste between pages.

#include "page/uml_clipboard_handler.h"
#include "page/uml_entity_container.h"
#include "page/uml_entity.h"
#include "page/uml_line_segment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds an element whose rectangle runs from (l, t) to (l + 100, t + 50) and whose title is the
// name plus " title", then hands ownership to the page. The returned pointer lets tests compare
// against what the page later reports and is only usable while the page still holds the element.
CUMLEntity* add_element(CUMLEntityContainer& page, const std::string& name, int l, int t,
                        const std::string& package = "")
{
    auto e = std::make_unique<CUMLEntity>();
    e->SetMinimumSize({-1, -1});
    e->SetMaximumSize({-1, -1});
    e->SetRect(l, t, l + 100, t + 50);
    e->SetName(name);
    e->SetTitle(name + " title");
    e->SetPackage(package);
    CUMLEntity* raw = e.get();
    page.Add(std::move(e));
    return raw;
}

// The segment runs from (100, 25) to (300, 25). For an element made at (0, 0), which spans x
// 0..100 and y 0..50, that start point is the middle of its right edge, matching the LinkRight
// type given to the start end. The end is joined to `to` with LinkLeft.
CUMLLineSegment* add_link(CUMLEntityContainer& page, const std::string& name, const std::string& from,
                          const std::string& to)
{
    auto s = std::make_unique<CUMLLineSegment>();
    s->SetRect(100, 25, 300, 25);
    s->SetName(name);
    s->SetLink(LinkStart, from);
    s->SetLinkType(LinkStart, LinkRight);
    s->SetLink(LinkEnd, to);
    s->SetLinkType(LinkEnd, LinkLeft);
    CUMLLineSegment* raw = s.get();
    page.Add(std::move(s));
    return raw;
}

// Records each call the page makes into its window, so tests can count redraws and dialog syncs
// and see which entities had their items removed, and in what order.
struct RecordingHooks : CPageWindowHooks {
    int redraws = 0;
    int dialogSyncs = 0;
    std::vector<CDiagramEntity*> dropped;
    void RedrawNow() override { ++redraws; }
    void SyncPropertyDialog() override { ++dialogSyncs; }
    void RemoveEntityItems(CDiagramEntity* entity) override { dropped.push_back(entity); }
};

} // namespace

TEST(PageDocumentServices, PackagesHideOtherElementsBehindThePlaceholder)
{
    CUMLEntityContainer page;
    CUMLEntity* top = add_element(page, "Top", 0, 0);
    CUMLEntity* inner = add_element(page, "Inner", 200, 0, "pkg");

    struct Case {
        const char* package;
        const CDiagramEntity* at0;
        bool innerVisible;
    };
    // With the top level open, slot 0 is Top and slot 1 is the placeholder standing in for the
    // hidden package. With "pkg" open, the placeholder takes slot 0 in place of Top. With every
    // package open, both real elements show and no placeholder appears.
    const Case cases[] = {
        {"", top, false},
        {"pkg", page.GetPlaceholder(), true},
        {CUMLEntityContainer::kAllPackages, top, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        page.SetCurrentPackage(c.package);
        EXPECT_EQ(page.GetAt(0), c.at0);
        EXPECT_EQ(page.GetAt(1), c.innerVisible ? inner : page.GetPlaceholder());
        EXPECT_EQ(page.FindEntityByName("Inner"), c.innerVisible ? inner : nullptr);
        // Two elements always give exactly two visible slots, whichever view is open, because
        // hidden elements collapse into one placeholder.
        EXPECT_EQ(page.GetAt(2), nullptr);
        // The page-wide check sees every package and restores the current one.
        EXPECT_TRUE(page.TitleExists("Inner title", nullptr));
        // Passing inner as the second argument leaves it out of the check; no other element has
        // this title, so nothing is found.
        EXPECT_FALSE(page.TitleExists("Inner title", inner));
        EXPECT_EQ(page.GetCurrentPackage(), c.package);
    }
}

// Titles are looked up in the open package only; the first match in index
// order wins, and the placeholder standing in for other packages is never one.
TEST(PageDocumentServices, FindEntityByTitleSeesTheOpenPackageOnly)
{
    CUMLEntityContainer page;
    CUMLEntity* top = add_element(page, "Top", 0, 0);
    CUMLEntity* inner = add_element(page, "Inner", 200, 0, "pkg");
    CUMLEntity* innerTwin = add_element(page, "InnerTwin", 200, 100, "pkg");
    innerTwin->SetTitle("Shared");
    CUMLEntity* topTwin = add_element(page, "TopTwin", 0, 100);
    topTwin->SetTitle("Shared");
    CUMLEntity* untitled = add_element(page, "Untitled", 0, 200);
    untitled->SetTitle("");

    struct Case {
        const char* package;
        const char* title;
        const CUMLEntity* want;
    };
    // Index order is Top 0, Inner 1, InnerTwin 2, TopTwin 3, Untitled 4. So "Shared" gives topTwin
    // at the top level, where InnerTwin is hidden, but InnerTwin wherever it is visible, since
    // index 2 comes before 3.
    const Case cases[] = {
        {"", "Top title", top},
        {"", "Inner title", nullptr},
        {"pkg", "Inner title", inner},
        {"pkg", "Top title", nullptr},
        {CUMLEntityContainer::kAllPackages, "Inner title", inner},
        {"", "Shared", topTwin},
        {"pkg", "Shared", innerTwin},
        {CUMLEntityContainer::kAllPackages, "Shared", innerTwin},
        // The placeholder (which has no title) stands before the untitled element.
        {"", "", untitled},
        {"pkg", "", nullptr},
        {"", "nobody", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.package) + " / " + c.title);
        page.SetCurrentPackage(c.package);
        EXPECT_EQ(page.FindEntityByTitle(c.title), c.want);
    }
}

// The only element sits in "pkg", so at the top level the page shows just the placeholder. Every
// call below must leave it alone: it is not selected, removed or hit, and it adds nothing to the
// PLC list or the used size.
TEST(PageDocumentServices, PlaceholderIsNeverSelectedHitOrRemoved)
{
    CUMLEntityContainer page;
    add_element(page, "Inner", 0, 0, "pkg");
    page.SetCurrentPackage("");
    page.SelectAll();
    EXPECT_EQ(page.GetSelectCount(), 0);
    EXPECT_EQ(page.GetSelectedObject(), nullptr);
    // Hit code 0 at a point inside the spot where an element would be means the placeholder
    // answers to no click.
    EXPECT_EQ(page.GetAt(0)->GetHitCode({0, 0}), 0);
    EXPECT_EQ(page.SelectEntity(page.GetAt(0)), -1);
    page.RemoveAt(0);
    page.RemoveAllSelected();
    EXPECT_EQ(page.GetSize(), 1);
    page.BuildPlcList();
    EXPECT_TRUE(page.GetPlcList().empty());
    EXPECT_EQ(page.GetUsedSize(), (qv::Size{0, 0}));
}

TEST(PageDocumentServices, OnlyTheNewestTenSnapshotsRemainAndUndoRestoresThePageState)
{
    CUMLEntityContainer page;
    add_element(page, "Top", 0, 0);
    add_element(page, "Inner", 200, 0, "pkg");
    page.SetCurrentPackage("");
    // Eleven snapshots are taken but only ten remain to undo, so the oldest is dropped.
    for (int i = 0; i < 11; ++i) {
        page.SetCanvasColor(static_cast<std::uint32_t>(i));
        page.Snapshot();
    }
    EXPECT_EQ(page.IsUndoPossible(), 10);

    page.SetCanvasColor(0x123456);
    page.SetCurrentPackage("pkg");
    page.SetVirtualSize({640, 480});
    // This record holds the colour, the open package, the virtual size and both elements,
    // including the one in the other package.
    page.Snapshot();
    page.SetCanvasColor(0);
    page.SetCurrentPackage(CUMLEntityContainer::kAllPackages);
    page.SetVirtualSize({800, 600});
    page.SelectAll();
    // With every package open, SelectAll reaches both elements, so the page is left empty before
    // Undo.
    page.RemoveAllSelected();
    // Clearing the flag here shows that the modified state checked below comes from Undo itself.
    page.SetModified(false);

    page.Undo();

    EXPECT_EQ(page.GetCanvasColor(), 0x123456u);
    EXPECT_EQ(page.GetCurrentPackage(), "pkg");
    EXPECT_EQ(page.GetVirtualSize(), (qv::Size{640, 480}));
    // The qualified call reads the base container's flag and skips any override in the derived
    // page.
    EXPECT_TRUE(page.CDiagramEntityContainer::IsModified());
    // Undo reopened "pkg", so every package is opened again before counting both elements.
    page.SetCurrentPackage(CUMLEntityContainer::kAllPackages);
    ASSERT_EQ(page.GetSize(), 2);
    // The element of the other package came back as itself.
    EXPECT_EQ(page.GetAt(1)->GetName(), "Inner");
    EXPECT_EQ(page.GetUMLEntity(1)->GetPackage(), "pkg");
}

// Each case takes a snapshot, empties the page, and then may add B. Undo should mark the page
// modified only when it has to remove B or bring A back, never just for restoring the colour.
TEST(PageDocumentServices, UndoMarksThePageModifiedOnlyThroughWhatItRemovesAndAdds)
{
    struct Case {
        const char* what;
        bool elementInRecord;
        bool elementAtUndo;
        bool modified;
    };
    const Case cases[] = {
        {"an empty record on an empty page", false, false, false},
        {"an empty record removes the element", false, true, true},
        {"the element comes back", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityContainer page;
        if (c.elementInRecord)
            add_element(page, "A", 0, 0);
        page.Snapshot();
        page.SelectAll();
        page.RemoveAllSelected();
        if (c.elementAtUndo)
            add_element(page, "B", 0, 0);
        // The page starts with colour 0, and the record keeps that value. Setting 7 lets the test
        // see it being restored.
        page.SetCanvasColor(7);
        page.SetModified(false);
        page.Undo();
        EXPECT_EQ(page.GetCanvasColor(), 0u) << "the record's colour comes back either way";
        EXPECT_EQ(page.CDiagramEntityContainer::IsModified(), c.modified);
    }
}

TEST(PageDocumentServices, SelectEntityMakesTheObjectTheOnlySelectedOne)
{
    CUMLEntityContainer page;
    RecordingHooks hooks;
    page.SetWindowHooks(&hooks);
    CUMLEntity* a = add_element(page, "A", 0, 0);
    CUMLEntity* b = add_element(page, "B", 200, 0);
    CUMLEntity* c = add_element(page, "C", 400, 0);
    a->Select(true);
    b->Select(true);

    // The return value is the index of the chosen object, here 2 for c. The earlier selections of
    // a and b are cleared, and the window gets one redraw and one dialog sync.
    EXPECT_EQ(page.SelectEntity(c), 2);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(c->IsSelected());
    EXPECT_EQ(hooks.redraws, 1);
    EXPECT_EQ(hooks.dialogSyncs, 1);

    CUMLEntityContainer other;
    CUMLEntity* stranger = add_element(other, "S", 0, 0);
    // An object from another page, or null, gives -1. The selection stays as it was and the window
    // is not redrawn.
    EXPECT_EQ(page.SelectEntity(stranger), -1);
    EXPECT_EQ(page.SelectEntity(nullptr), -1);
    EXPECT_TRUE(c->IsSelected());
    EXPECT_EQ(hooks.redraws, 1);
}

TEST(PageDocumentServices, LookupsAndCounts)
{
    CUMLEntityContainer page;
    CUMLEntity* a = add_element(page, "A", 0, 0);
    add_element(page, "B", 200, 100);
    EXPECT_EQ(page.FindEntityByTitle("A title"), a);
    EXPECT_EQ(page.FindEntityByTitle("none"), nullptr);
    // The used size is the furthest right and bottom edge of any element. B spans x 200..300 and y
    // 100..150, which gives {300, 150}.
    EXPECT_EQ(page.GetUsedSize(), (qv::Size{300, 150}));
    EXPECT_EQ(page.CountExportData(2), 0);
}

TEST(PageDocumentServices, RemovalTellsTheCheckMessageWindowAndDropsRecords)
{
    RecordingHooks hooks; // outlives the page that calls it
    CUMLEntityContainer page;
    page.SetWindowHooks(&hooks);
    CUMLEntity* a = add_element(page, "A", 0, 0);
    add_element(page, "B", 200, 0);
    CUMLLineSegment* link = add_link(page, "L", "A", "B");
    page.BuildPlcList();
    // Three records are expected, one each for A, B and the link L.
    ASSERT_EQ(page.GetPlcList().size(), 3u);
    EXPECT_EQ(page.GetPlcList()[0]->message, "PLC:0");

    // Removing A also takes away the link attached to it. Only B's PLC record is left.
    page.Remove(a);

    // The window is told about the link first and A second.
    EXPECT_EQ(hooks.dropped, (std::vector<CDiagramEntity*>{link, a}));
    ASSERT_EQ(page.GetPlcList().size(), 1u);
    EXPECT_EQ(page.GetPlcList()[0]->entity->GetName(), "B");
}

TEST(PageClipboard, CopyOnePasteTwice)
{
    CUMLClipboardHandler clipboard;
    CUMLEntityContainer page;
    page.SetClipboardHandler(&clipboard);
    CUMLEntity* a = add_element(page, "A", 0, 0);
    page.Copy(a);
    page.UnselectAll();
    page.Paste();
    page.Paste();
    ASSERT_EQ(page.GetSize(), 3);
    for (int i = 1; i < 3; ++i) {
        // The copy starts at (0, 0, 100, 50). Both pastes land 10 units right and down at (10, 10,
        // 110, 60), so the offset does not build up from one paste to the next.
        EXPECT_EQ(page.GetAt(i)->GetRect(), (qv::Rect{10, 10, 110, 60}));
        EXPECT_TRUE(page.GetAt(i)->IsSelected());
        EXPECT_NE(page.GetAt(i)->GetName(), "A");
    }
    // Every paste gets a fresh name that differs from the original and from earlier pastes.
    EXPECT_NE(page.GetAt(1)->GetName(), page.GetAt(2)->GetName());

    // Copying nothing keeps what waits.
    clipboard.Copy(nullptr);
    EXPECT_EQ(clipboard.ObjectsInPaste(), 1);
}

TEST(PageClipboard, PastedObjectsLandInTheOpenPackageOfTheOtherPage)
{
    CUMLClipboardHandler clipboard;
    CUMLEntityContainer source;
    CUMLEntityContainer target;
    source.SetClipboardHandler(&clipboard);
    target.SetClipboardHandler(&clipboard);
    add_element(source, "A", 0, 0)->Select(true);
    source.CopyAllSelected();
    target.SetCurrentPackage("pkg");
    // The pasted element takes the package open on the page it is pasted into, not its package on
    // the source page.
    target.Paste();
    target.SetCurrentPackage(CUMLEntityContainer::kAllPackages);
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(target.GetUMLEntity(0)->GetPackage(), "pkg");
}

TEST(PageClipboard, ALinkPastedWithoutItsElements)
{
    CUMLClipboardHandler clipboard;
    CUMLEntityContainer page;
    CUMLEntityContainer empty;
    page.SetClipboardHandler(&clipboard);
    empty.SetClipboardHandler(&clipboard);
    add_element(page, "A", 0, 0);
    add_element(page, "B", 300, 0);
    CUMLLineSegment* link = add_link(page, "L", "A", "B");
    page.Copy(link);

    // A page without A and B gets nothing from this paste, because the link's ends would have
    // nothing to join.
    empty.Paste();
    EXPECT_EQ(empty.GetSize(), 0);

    // On the page that has A and B, the link is pasted at index 3 and keeps its ends on the
    // original elements.
    page.Paste();
    ASSERT_EQ(page.GetSize(), 4);
    auto* pasted = dynamic_cast<CUMLLineSegment*>(page.GetAt(3));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetLink(LinkStart), "A");
    EXPECT_EQ(pasted->GetLink(LinkEnd), "B");
}

TEST(PageClipboard, ElementsPastedWithTheirLinkStayJoined)
{
    CUMLClipboardHandler clipboard;
    CUMLEntityContainer page;
    page.SetClipboardHandler(&clipboard);
    add_element(page, "A", 0, 0)->Select(true);
    add_element(page, "B", 300, 0)->Select(true);
    add_link(page, "L", "A", "B")->Select(true);
    page.CopyAllSelected();
    // Pastes keep the order they were copied in: the new A at 3, the new B at 4 and the link at 5.
    // The link's ends follow the new names rather than the old ones.
    page.Paste();
    ASSERT_EQ(page.GetSize(), 6);
    auto* pasted = dynamic_cast<CUMLLineSegment*>(page.GetAt(5));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetLink(LinkStart), page.GetAt(3)->GetName());
    EXPECT_EQ(pasted->GetLink(LinkEnd), page.GetAt(4)->GetName());
    EXPECT_NE(pasted->GetLink(LinkStart), "A");
}
