/*
 * Tests the two row builders that turn a page's list of export records into table rows:
 * plc_summary_rows, which counts bindings under each PLC, and element_list_rows, which names each
 * element and the PLC of each of its four bindings. ListPage builds a container page alongside a
 * matching record list. Its add creates an element, sets the element's four MEMITEM bindings from
 * BindingSpecs through set_binding, and appends a record that points at the element. summary_rows
 * flattens the summary into string pairs so that whole tables compare in one EXPECT_EQ.
 */
#include "webexport/element_list_rows.h"

#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "plc/items/mem_item.h"
#include "support/english_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// How one binding of a test element is set up.
enum class Bind {
    Off,        // not valid
    Direct,     // valid, enabled, mode 0, direct binding to the given PLC
    NotPlcVar,  // valid and enabled but mode 2 (no PLC variable)
    Disabled,   // valid but switched off
    NoPlc,      // a channel binding that names no PLC
    Channel,    // a channel binding of the given PLC, enabled, mode 0
};

// Defaults to Off with PLC 0, which is what the padding in ListPage::add fills unlisted bindings
// with.
struct BindingSpec {
    Bind how = Bind::Off;
    int plc = 0;
};

// Derives every field from `how`. valid is 0 only for Off, active_user is 0 only for Disabled, and
// mode is 2 only for NotPlcVar. For example, {Bind::Channel, 6} gives a channel binding with
// channel.plc 6 and plc 6.
void set_binding(MEMITEM& item, const BindingSpec& spec)
{
    item.valid = spec.how == Bind::Off ? 0 : 1;
    item.active_user = spec.how == Bind::Disabled ? 0 : 1;
    item.mode = spec.how == Bind::NotPlcVar ? 2 : 0;
    const bool channel = spec.how == Bind::NoPlc || spec.how == Bind::Channel;
    item.kind = channel ? MEMITEM::KIND_CHANNEL : MEMITEM::KIND_DIRECT;
    // NoPlc leaves its channel at -1 while plc keeps the spec's 0, and the summary then reports it
    // as not bound, so a channel binding is judged by channel.plc.
    item.channel.plc = spec.how == Bind::Channel ? spec.plc : -1;
    item.plc = spec.plc;
}

// A page whose element list holds one record per element added.
struct ListPage {
    CUMLEntityContainer page;
    qv::ExportDataList list;

    ListPage() { qv_test::ensure_english_texts(); }

    // Returns the raw element pointer; the page owns the element once it is added, and the record
    // only refers to it.
    CUMLEntity* add(const std::string& caption, const std::string& name, std::vector<BindingSpec> bindings,
                    int kind = CExportData::Information)
    {
        auto entity = std::make_unique<CUMLEntity>();
        entity->SetTypeCaption(caption);
        entity->SetRect(0, 0, 40, 20);
        CUMLEntity* raw = entity.get();
        page.Add(std::move(entity));
        raw->SetUserName(name);
        // Pads missing specs with default Off bindings, so `{}` gives an element with all four
        // bindings off.
        bindings.resize(4);
        MEMITEM* items[4] = {raw->GetMemItem0(), raw->GetMemItem1(), raw->GetMemItem2(), raw->GetMemItem3()};
        for (int i = 0; i < 4; ++i) {
            set_binding(*items[i], bindings[static_cast<std::size_t>(i)]);
            // As a page file leaves them: the page's symbols not yet handed over.
            items[i]->symbols = nullptr;
        }
        auto record = std::make_unique<CExportData>();
        record->kind = kind;
        record->entity = raw;
        list.push_back(std::move(record));
        return raw;
    }

    // Adds a record with no element, as the page's own record has; the summary skips it, and the
    // element list shows it as "(page)" with empty PLC columns.
    void add_page_record()
    {
        list.push_back(std::make_unique<CExportData>());
    }
};

std::vector<std::pair<std::string, std::string>> summary_rows(const qv::ExportDataList& list)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const qv::PlcSummaryRow& row : qv::plc_summary_rows(list))
        out.emplace_back(row.plc, row.count);
    return out;
}

using Rows = std::vector<std::pair<std::string, std::string>>;

// Each case puts one element on a fresh page. Bindings are counted one by one, so two bindings to
// PLC 3 give "2". PLCs 0 to 30 get their own rows, while 31, 45 and 99 go to "Other". An element
// with no counted binding adds 1 to "Not bound".
TEST(PlcSummary, CountsEachCountingBindingUnderItsPlc)
{
    struct Case {
        const char* name;
        std::vector<BindingSpec> bindings;
        Rows rows;
    };
    const Case cases[] = {
        {"binding 0 valid", {{Bind::Direct, 2}}, {{"2", "1"}}},
        {"two bindings to PLC 3 add 2", {{Bind::Direct, 3}, {Bind::Direct, 3}}, {{"3", "2"}}},
        {"PLC 45 counts as other", {{Bind::Direct, 45}}, {{"Other", "1"}}},
        {"PLC 30 is still a row", {{Bind::Direct, 30}}, {{"30", "1"}}},
        {"PLC 31 is other", {{Bind::Direct, 31}}, {{"Other", "1"}}},
        {"all four off: unbound", {}, {{"Not bound", "1"}}},
        {"bindings 1-3 not PLC variables: unbound",
         {{Bind::Off}, {Bind::NotPlcVar, 1}, {Bind::Disabled, 2}, {Bind::NotPlcVar, 3}},
         {{"Not bound", "1"}}},
        // Binding 0 counts when valid, even switched off; bindings 1 to 3 only as PLC variables.
        {"binding 0 counts when merely valid", {{Bind::Disabled, 4}}, {{"4", "1"}}},
        {"a binding without a PLC number is not counted", {{Bind::NoPlc}}, {{"Not bound", "1"}}},
        {"channel bindings count under their PLC", {{Bind::Channel, 6}, {Bind::Channel, 7}}, {{"6", "1"}, {"7", "1"}}},
        {"mixed", {{Bind::Direct, 1}, {Bind::Direct, 0}, {Bind::Off}, {Bind::Direct, 99}},
         {{"0", "1"}, {"1", "1"}, {"Other", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListPage page;
        page.add("Monitor", "M", c.bindings);
        EXPECT_EQ(summary_rows(page.list), c.rows);
    }
}

// Expected rows: D adds one to PLC 2 and one to PLC 12, and with A that makes "12" → "2". The rows
// come in numeric order (2 before 12, not text order), then "Other", then "Not bound" for the
// label with no bindings.
TEST(PlcSummary, RowsComeByPlcNumberThenOtherThenUnbound)
{
    ListPage page;
    page.add("Monitor", "A", {{Bind::Direct, 12}});
    page.add("Monitor", "B", {{Bind::Direct, 45}});
    page.add("Label", "C", {});
    page.add("Monitor", "D", {{Bind::Direct, 2}, {Bind::Direct, 12}});
    page.add_page_record(); // a record without an element is not counted
    EXPECT_EQ(summary_rows(page.list), (Rows{{"2", "1"}, {"12", "2"}, {"Other", "1"}, {"Not bound", "1"}}));
}

TEST(PlcSummary, AnEmptyListHasNoRows)
{
    ListPage page;
    EXPECT_TRUE(summary_rows(page.list).empty());
    EXPECT_TRUE(qv::element_list_rows(page.list).empty());
}

// Element text is the caption, two spaces and the quoted name, or the caption alone when the name
// is empty. Direct and channel bindings show "plc N", off and non-PLC-variable bindings show "-",
// and a channel with no PLC shows "". The Warning record gets background 0x00FFFF.
TEST(ElementListRows, NameTheElementAndThePlcOfEachBinding)
{
    ListPage page;
    page.add("Monitor", "Tank1", {{Bind::Direct, 3}, {Bind::Channel, 4}, {Bind::NotPlcVar, 5}, {Bind::NoPlc}},
             CExportData::Warning);
    page.add("Label", "", {});
    page.add_page_record();
    const std::vector<qv::ElementListRow> rows = qv::element_list_rows(page.list);
    ASSERT_EQ(rows.size(), 3u);
    using Plcs = std::array<std::string, 4>;
    EXPECT_EQ(rows[0].element, "Monitor  'Tank1'");
    EXPECT_EQ(rows[0].plcs, (Plcs{"plc 3", "plc 4", "-", ""}));
    EXPECT_EQ(rows[0].background, 0x00FFFFu);
    EXPECT_EQ(rows[0].record, page.list[0].get());
    EXPECT_EQ(rows[1].element, "Label");
    EXPECT_EQ(rows[1].plcs, (Plcs{"-", "-", "-", "-"}));
    EXPECT_EQ(rows[2].element, "(page)");
    EXPECT_EQ(rows[2].plcs, (Plcs{"", "", "", ""}));
}

} // namespace
