// The check-message record that canvas objects produce.

#include "canvas/export_data.h"

#include "canvas/diagram_entity.h"

#include <gtest/gtest.h>

TEST(ExportData, NewAndCopiedRecords)
{
    // A fresh record is an information with empty texts and no element.
    CExportData fresh;
    EXPECT_EQ(fresh.kind, CExportData::Information);
    EXPECT_TRUE(fresh.text.empty());
    EXPECT_TRUE(fresh.message.empty());
    EXPECT_TRUE(fresh.page_key.empty());
    EXPECT_EQ(fresh.entity, nullptr);

    CDiagramEntity element;
    CExportData original;
    original.kind = CExportData::Error;
    original.message = "broken";
    original.entity = &element;
    original.text = "lines";
    original.page_key = "MEMITEM";
    // Copying and assigning carry each field, the entity pointer included, so every copy points at
    // the same element and must not be used after that element is gone.
    const CExportData copy = original;
    EXPECT_EQ(copy.entity, &element) << "the element is shared, not copied";
    EXPECT_EQ(copy.kind, CExportData::Error);
    EXPECT_EQ(copy.text, "lines");
    EXPECT_EQ(copy.message, "broken");
    EXPECT_EQ(copy.page_key, "MEMITEM");

    CExportData assigned;
    assigned = original;
    EXPECT_EQ(assigned.entity, &element);
    EXPECT_EQ(assigned.page_key, "MEMITEM");
}
