// The lists of check-message records a page keeps.

#include "page/export_data.h"

#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a record by value with the given kind, message and entity; the entity pointer is not
// owned.
CExportData record(int kind, CDiagramEntity* entity, const std::string& message = "m")
{
    CExportData r;
    r.kind = kind;
    r.message = message;
    r.entity = entity;
    return r;
}

// A page in miniature: a check-message list whose records point at its
// objects, cleaned whenever an object leaves.
class PageWithMessages : public CDiagramEntityContainer {
public:
    // Records point at the container's objects without owning them, so they must be dropped before
    // an object goes.
    qv::ExportDataList messages;

    // Adds one object plus exactly one Warning record pointing at it.
    CDiagramEntity* add()
    {
        auto e = std::make_unique<CDiagramEntity>();
        CDiagramEntity* raw = e.get();
        Add(std::move(e));
        messages.push_back(std::make_unique<CExportData>(record(CExportData::Warning, raw)));
        return raw;
    }

protected:
    // Drops the object's records before the base handling, so no record is left pointing at an
    // object that has left.
    void OnRemovingEntity(CDiagramEntity* entity) override
    {
        qv::remove_export_data_of(messages, entity);
        CDiagramEntityContainer::OnRemovingEntity(entity);
    }
};

} // namespace

// Counting is per kind. Removal returns how many records were dropped and keeps the order of the
// rest. A null entity removes nothing, even though one record has a null entity.
TEST(ExportData, ListsDropTheRecordsOfAnElementAndCountByKind)
{
    CDiagramEntity a;
    CDiagramEntity b;
    qv::ExportDataList list;
    list.push_back(std::make_unique<CExportData>(record(CExportData::Warning, &a)));
    list.push_back(std::make_unique<CExportData>(record(CExportData::Error, &b)));
    list.push_back(std::make_unique<CExportData>(record(CExportData::Warning, nullptr, "page-wide")));
    list.push_back(std::make_unique<CExportData>(record(CExportData::Error, &a)));

    EXPECT_EQ(qv::count_export_data(list, CExportData::Warning), 2);
    EXPECT_EQ(qv::count_export_data(list, CExportData::Error), 2);
    EXPECT_EQ(qv::count_export_data(list, CExportData::Information), 0);

    EXPECT_EQ(qv::remove_export_data_of(list, nullptr), 0) << "page-wide messages stay";
    EXPECT_EQ(qv::remove_export_data_of(list, &a), 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->entity, &b);
    EXPECT_EQ(list[1]->message, "page-wide");
    EXPECT_EQ(qv::remove_export_data_of(list, &a), 0);
}

// Each case removes objects by one route. Undo and Clear leave no records: every object present
// when they run leaves, and restored objects get no records because only add() creates them.
TEST(ExportData, NoRecordOutlivesItsElementOnAnyWayOut)
{
    struct Case {
        const char* what;
        void (*leave)(PageWithMessages&);
        std::size_t left;
    };
    const Case cases[] = {
        {"RemoveAt", [](PageWithMessages& p) { p.RemoveAt(0); }, 2},
        {"Remove", [](PageWithMessages& p) { p.Remove(p.GetAt(2)); }, 2},
        {"Cut", [](PageWithMessages& p) { p.Cut(p.GetAt(1)); }, 2},
        {"RemoveAllSelected", [](PageWithMessages& p) { p.GetAt(1)->Select(true); p.RemoveAllSelected(); }, 2},
        {"Undo", [](PageWithMessages& p) { p.Undo(); }, 0},
        {"Clear", [](PageWithMessages& p) { p.Clear(); }, 0},
        {"SetAt", [](PageWithMessages& p) { p.SetAt(0, std::make_unique<CDiagramEntity>()); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageWithMessages page;
        page.add();
        page.add();
        page.add();
        // Taken before each case so Undo has a state to return to.
        page.Snapshot();
        c.leave(page);
        EXPECT_EQ(page.messages.size(), c.left);
        // Every surviving record must still point at an object that Find locates.
        for (const auto& m : page.messages)
            EXPECT_NE(page.Find(m->entity), -1) << "every record points at an element on the page";
    }
}
