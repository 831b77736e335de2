// Page-unique element names: the name a new or placed element gets, and the
// names and link ends of pasted elements; on a page, the name index it keeps
// through every add, remove and rename.

#include "page/element_names.h"

#include "canvas/diagram_entity_container.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Adds an element under exactly that name (a page would number a taken one).
CUMLEntity* add_element(CDiagramEntityContainer& page, const std::string& name)
{
    auto e = std::make_unique<CUMLEntity>();
    e->SetName(name);
    CUMLEntity* raw = e.get();
    page.Add(std::move(e));
    page.RenameEntity(*raw, name);
    return raw;
}

CUMLLineSegment* add_segment(CDiagramEntityContainer& page, const std::string& name, const std::string& start,
                             int startType, const std::string& end, int endType)
{
    auto s = std::make_unique<CUMLLineSegment>();
    s->SetName(name);
    s->SetLink(LinkStart, start);
    s->SetLinkType(LinkStart, startType);
    s->SetLink(LinkEnd, end);
    s->SetLinkType(LinkEnd, endType);
    CUMLLineSegment* raw = s.get();
    page.Add(std::move(s));
    return raw;
}

// Clones of the given objects added to the page, as a paste does.
std::vector<CDiagramEntity*> paste_clones(CDiagramEntityContainer& page, const std::vector<CDiagramEntity*>& from)
{
    std::vector<std::unique_ptr<CDiagramEntity>> clones;
    for (CDiagramEntity* e : from)
        clones.push_back(e->Clone());
    std::vector<CDiagramEntity*> added;
    for (auto& c : clones) {
        added.push_back(c.get());
        page.Add(std::move(c));
    }
    return added;
}

// The rule on any document: a plain canvas document walks its objects, a
// page asks its name index.
void expect_the_naming_rule(CDiagramEntityContainer& page)
{
    for (const char* name : {"QvbI", "QvbI1", "Motor", "Motor1", "Pump7", "", "12"})
        add_element(page, name);
    CUMLEntity* motor1 = add_element(page, "Motor3");

    struct Case {
        std::string wanted;
        const CDiagramEntity* except;
        std::string want;
    };
    const Case cases[] = {
        {"Valve", nullptr, "Valve"},
        {"Motor", nullptr, "Motor2"},   // the lowest free number
        {"Motor1", nullptr, "Motor2"},  // numbered from its stem
        {"Pump7", nullptr, "Pump1"},
        {"Pump8", nullptr, "Pump8"},
        {"QvbI", nullptr, "QvbI2"},     // the default name is always numbered
        {"", nullptr, "QvbI2"},         // and so is an empty name
        {"12", nullptr, "QvbI2"},       // digits alone leave no stem
        {"Motor3", motor1, "Motor3"},   // an element does not clash with itself
        {"Motor3", nullptr, "Motor2"},
        {"ventil ž", nullptr, "ventil ž"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::unique_element_name(page, c.wanted, c.except), c.want) << "'" << c.wanted << "'";

    EXPECT_TRUE(qv::element_name_exists(page, "Pump7"));
    EXPECT_FALSE(qv::element_name_exists(page, "pump7")); // letter case counts
    EXPECT_FALSE(qv::element_name_exists(page, "Motor3", motor1));
}

} // namespace

TEST(ElementNames, AFreeNameIsKeptATakenOneIsNumbered)
{
    CDiagramEntityContainer document;
    expect_the_naming_rule(document);
    CUMLEntityContainer page;
    expect_the_naming_rule(page);
}

TEST(ElementNames, NewElementsOneAfterAnotherGetDistinctNames)
{
    CDiagramEntityContainer page;
    std::set<std::string> names;
    for (int i = 0; i < 2000; ++i) {
        auto e = std::make_unique<CUMLEntity>();
        EXPECT_TRUE(qv::make_element_name_unique(page, *e));
        names.insert(e->GetName());
        page.Add(std::move(e));
    }
    EXPECT_EQ(names.size(), 2000u);
    EXPECT_EQ(*names.begin(), "QvbI1");

    // One already unique keeps its name, in the page or not.
    CUMLEntity* kept = add_element(page, "Unique");
    EXPECT_FALSE(qv::make_element_name_unique(page, *kept));
    EXPECT_EQ(kept->GetName(), "Unique");
    CUMLEntity outside;
    outside.SetName("Unique");
    EXPECT_TRUE(qv::make_element_name_unique(page, outside));
    EXPECT_EQ(outside.GetName(), "Unique1");
}

TEST(ElementNames, PastedElementsAndTheirLinkGetNewNamesAndStayJoined)
{
    CDiagramEntityContainer page;
    CUMLEntity* a = add_element(page, "A");
    CUMLEntity* b = add_element(page, "B");
    CUMLLineSegment* s1 = add_segment(page, "S1", "A", LinkRight, "S2", LinkStart);
    CUMLLineSegment* s2 = add_segment(page, "S2", "S1", LinkEnd, "B", LinkLeft);

    const auto added = paste_clones(page, {a, b, s1, s2});
    EXPECT_EQ(qv::make_pasted_names_unique(page, added), 4);

    std::set<std::string> names;
    for (const auto& e : page.GetData())
        names.insert(e->GetName());
    EXPECT_EQ(names.size(), page.GetData().size());

    auto* a2 = dynamic_cast<CUMLEntity*>(added[0]);
    auto* b2 = dynamic_cast<CUMLEntity*>(added[1]);
    auto* c1 = dynamic_cast<CUMLLineSegment*>(added[2]);
    auto* c2 = dynamic_cast<CUMLLineSegment*>(added[3]);
    ASSERT_TRUE(a2 && b2 && c1 && c2);
    EXPECT_EQ(a2->GetName(), "A1");
    EXPECT_EQ(c1->GetLink(LinkStart), "A1");
    EXPECT_EQ(c1->GetLink(LinkEnd), c2->GetName());
    EXPECT_EQ(c2->GetLink(LinkStart), c1->GetName());
    EXPECT_EQ(c2->GetLink(LinkEnd), b2->GetName());
    // Settled: no copy-source name is left for a later re-link to act on.
    for (CDiagramEntity* e : added)
        EXPECT_TRUE(dynamic_cast<CUMLEntity*>(e)->GetSourceName().empty());
    // The originals are untouched.
    EXPECT_EQ(s1->GetLink(LinkStart), "A");
    EXPECT_EQ(s2->GetLink(LinkEnd), "B");
    EXPECT_EQ(s1->GetLink(LinkEnd), "S2");
}

TEST(ElementNames, APastedLinkAloneStaysJoinedToTheElementsItNamed)
{
    CDiagramEntityContainer page;
    add_element(page, "A");
    add_element(page, "B");
    CUMLLineSegment* s = add_segment(page, "S", "A", LinkRight, "B", LinkLeft);

    const auto added = paste_clones(page, {s});
    EXPECT_EQ(qv::make_pasted_names_unique(page, added), 1);
    auto* copy = dynamic_cast<CUMLLineSegment*>(added[0]);
    EXPECT_EQ(copy->GetName(), "S1");
    EXPECT_EQ(copy->GetLink(LinkStart), "A");
    EXPECT_EQ(copy->GetLink(LinkEnd), "B");
}

TEST(ElementNames, PastingOnAnotherPageKeepsNamesThatAreFreeThere)
{
    CDiagramEntityContainer source;
    CUMLEntity* a = add_element(source, "A");
    CUMLLineSegment* s = add_segment(source, "S", "A", LinkBottom, "", 0);

    CDiagramEntityContainer target;
    add_element(target, "S");
    const auto added = paste_clones(target, {a, s});
    EXPECT_EQ(qv::make_pasted_names_unique(target, added), 1);
    EXPECT_EQ(added[0]->GetName(), "A");
    EXPECT_EQ(added[1]->GetName(), "S1");
    EXPECT_EQ(dynamic_cast<CUMLLineSegment*>(added[1])->GetLink(LinkStart), "A");
    // A free end keeps its (empty) name.
    EXPECT_TRUE(dynamic_cast<CUMLLineSegment*>(added[1])->GetLink(LinkEnd).empty());
}

TEST(ElementNames, ASegmentAndAnElementOfOneNameAreTellByTheLinkType)
{
    // Files from before unique names: an element and a segment both "QvbI".
    CDiagramEntityContainer page;
    CUMLEntity* e = add_element(page, "QvbI");
    CUMLLineSegment* s1 = add_segment(page, "QvbI", "QvbI", LinkTop, "X", LinkStart);
    CUMLLineSegment* s2 = add_segment(page, "X", "QvbI", LinkEnd, "", 0);
    const auto added = paste_clones(page, {e, s1, s2});
    qv::make_pasted_names_unique(page, added);
    auto* c1 = dynamic_cast<CUMLLineSegment*>(added[1]);
    auto* c2 = dynamic_cast<CUMLLineSegment*>(added[2]);
    EXPECT_NE(added[0]->GetName(), c1->GetName());
    EXPECT_EQ(c1->GetLink(LinkStart), added[0]->GetName()); // side link: the element
    EXPECT_EQ(c2->GetLink(LinkStart), c1->GetName());       // end link: the segment
    EXPECT_EQ(c1->GetLink(LinkEnd), c2->GetName());
}

TEST(ElementNames, APageNamesThroughRemovalsRenamesAndUndo)
{
    CUMLEntityContainer page;
    struct Step {
        const char* what;
        void (*apply)(CUMLEntityContainer&);
        const char* nextDefault; // the name the next new element gets
    };
    const Step steps[] = {
        {"three new elements", [](CUMLEntityContainer& p) {
             for (int i = 0; i < 3; ++i)
                 p.Add(std::make_unique<CUMLEntity>());
         }, "QvbI4"},
        {"the second one removed", [](CUMLEntityContainer& p) { p.RemoveAt(1); }, "QvbI2"},
        {"the first renamed", [](CUMLEntityContainer& p) { p.RenameEntity(*p.GetAt(0), "Pump"); }, "QvbI1"},
        {"renamed to a number again", [](CUMLEntityContainer& p) { p.RenameEntity(*p.GetAt(0), "QvbI2"); },
         "QvbI1"},
        {"a snapshot, everything removed", [](CUMLEntityContainer& p) {
             p.Snapshot();
             p.SelectAll();
             p.RemoveAllSelected();
         }, "QvbI1"},
        {"undone", [](CUMLEntityContainer& p) { p.Undo(); }, "QvbI1"},
        {"duplicated twice", [](CUMLEntityContainer& p) {
             p.Duplicate(p.GetAt(0));
             p.Duplicate(p.GetAt(0));
         }, "QvbI5"},
        {"cleared", [](CUMLEntityContainer& p) { p.Clear(); }, "QvbI1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(page);
        EXPECT_EQ(qv::unique_element_name(page, CUMLEntity::kDefaultName), step.nextDefault);
    }
    // An element that is not on the page is renamed as it is.
    CUMLEntity outside;
    page.RenameEntity(outside, "Loose");
    EXPECT_EQ(outside.GetName(), "Loose");
    EXPECT_FALSE(qv::element_name_exists(page, "Loose"));
}

TEST(ElementNames, APageIndexAgreesWithAWalkOverItsElements)
{
    // Random edits of a page; after each one the page's answers (from its
    // index) must equal those of a plain document holding the same names
    // (found by walking it).
    const std::vector<std::string> pool{"", "QvbI", "QvbI2", "QvbI02", "Motor", "Motor1", "Motor3", "7",
                                        "Pump99999999999999999999"};
    std::mt19937 random(20240611);
    const auto pick = [&random](std::size_t n) { return static_cast<int>(random() % n); };

    CUMLEntityContainer page;
    for (int step = 0; step < 400; ++step) {
        const int size = page.GetSize();
        switch (pick(8)) {
        case 0:
        case 1: {
            auto e = std::make_unique<CUMLEntity>();
            e->SetName(pool[static_cast<std::size_t>(pick(pool.size()))]);
            page.Add(std::move(e));
            break;
        }
        case 2:
            if (size > 0)
                page.RemoveAt(pick(static_cast<std::size_t>(size)));
            break;
        case 3:
            if (size > 0)
                page.RenameEntity(*page.GetAt(pick(static_cast<std::size_t>(size))),
                                  pool[static_cast<std::size_t>(pick(pool.size()))]);
            break;
        case 4:
            page.Snapshot();
            break;
        case 5:
            page.Undo();
            break;
        case 6:
            if (size > 0) {
                page.UnselectAll();
                page.GetAt(pick(static_cast<std::size_t>(size)))->Select(true);
                page.CopyAllSelected();
                page.Paste();
            }
            break;
        default:
            if (size > 0)
                qv::make_element_name_unique(page, *page.GetAt(pick(static_cast<std::size_t>(size))));
            break;
        }

        CDiagramEntityContainer walked;
        for (const auto& e : page.GetData())
            add_element(walked, e->GetName());
        const int except = page.GetSize() > 0 ? pick(static_cast<std::size_t>(page.GetSize())) : -1;
        for (const std::string& wanted : pool) {
            SCOPED_TRACE("step " + std::to_string(step) + ", '" + wanted + "'");
            ASSERT_EQ(qv::unique_element_name(page, wanted), qv::unique_element_name(walked, wanted));
            ASSERT_EQ(qv::element_name_exists(page, wanted), qv::element_name_exists(walked, wanted));
            if (except >= 0) {
                ASSERT_EQ(qv::unique_element_name(page, wanted, page.GetAt(except)),
                          qv::unique_element_name(walked, wanted, walked.GetAt(except)));
            }
        }
    }
}
