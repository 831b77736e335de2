// The export's record pool, text store and writer: the pool's growth and
// slots, the store's blocks that never move, and the 65,536-byte limit of
// the printed elements.

#include "webexport/fixed_record_pool.h"
#include "webexport/html_elements.h"
#include "webexport/my_xml_writer.h"
#include "webexport/string_arena.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Record {
    int number;
    double value;
    const char* text;
};

TEST(RecordPool, GrowsByTwentyAndKeepsTheRecordsInOrder)
{
    fixed_record_pool<Record> pool;
    EXPECT_EQ(pool.stats().capacity, 40u);
    EXPECT_EQ(pool.get(0), nullptr);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(pool.add({i, i * 0.5, nullptr}), static_cast<unsigned>(i));
    EXPECT_EQ(pool.stats().capacity, 40u);

    // The 41st grows the pool to 60 and lands in slot 40; slot 41 is free.
    EXPECT_EQ(pool.add({40, 20.0, nullptr}), 40u);
    const auto stats = pool.stats();
    EXPECT_EQ(stats.inUse, 41u);
    EXPECT_EQ(stats.capacity, 60u);
    EXPECT_EQ(stats.highWater, 41u);
    EXPECT_EQ(stats.initial, 40u);
    EXPECT_EQ(stats.grow, 20u);
    EXPECT_EQ(pool.get(41), nullptr);

    // The records stand one after the other from slot 0.
    const Record* first = pool.get(0);
    for (int i = 0; i <= 40; ++i)
        EXPECT_EQ(first[i].number, i);

    // Past the mask's first two words.
    for (int i = 41; i < 100; ++i)
        EXPECT_EQ(pool.add({i, 0.0, nullptr}), static_cast<unsigned>(i));
    EXPECT_EQ(pool.stats().capacity, 100u);
    EXPECT_EQ(pool.get(99)->number, 99);
}

TEST(TextStore, HandsOutBlocksThatStayWhereTheyAre)
{
    string_arena arena(16);
    EXPECT_EQ(arena.alloc(nullptr, 0), nullptr);
    EXPECT_EQ(arena.used(), 0u);
    EXPECT_EQ(arena.copy_text(nullptr), nullptr);

    const char* first = arena.copy_text("abc");
    EXPECT_STREQ(first, "abc");
    EXPECT_EQ(arena.used(), 4u);
    const char* part = arena.copy_text("abcdef", 2);
    EXPECT_STREQ(part, "ab");

    // A block beyond the room left adds storage in 8,192-byte steps.
    const auto* zeros = static_cast<const unsigned char*>(arena.alloc(nullptr, 9000));
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(arena.capacity(), 16u + 16384u);
    for (int i = 0; i < 9000; ++i)
        ASSERT_EQ(zeros[i], 0);
    std::vector<const char*> texts;
    for (int i = 0; i < 2000; ++i)
        texts.push_back(arena.copy_text("text " + std::to_string(i)));
    // Earlier blocks are where they were, with what they held.
    EXPECT_STREQ(first, "abc");
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(std::string(texts[static_cast<std::size_t>(i)]), "text " + std::to_string(i));
}

// A document whose printed form is exactly `size` bytes: one element whose
// text is padded to the length needed.
std::unique_ptr<pugi::xml_document> document_of_size(std::size_t size)
{
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node text = document->append_child("div").append_child(pugi::node_pcdata);
    text.set_value("x");
    auto writer = std::make_unique<my_xml_writer>();
    document->print(*writer, "\t", pugi::format_indent);
    const std::size_t base = writer->total();
    text.set_value(std::string(size - base + 1, 'x').c_str());
    return document;
}

TEST(OutputWriter, KeepsExactlyTheLimitAndFailsOneByteMore)
{
    struct Case {
        std::size_t size;
        int result;
    };
    for (const Case c : {Case{100, 1}, Case{65536, 1}, Case{65537, 0}, Case{200000, 0}}) {
        SCOPED_TRACE(c.size);
        const auto document = document_of_size(c.size);
        auto writer = std::make_unique<my_xml_writer>();
        EXPECT_EQ(htmlvis_unclose_void_elements(*writer, *document), c.result);
        EXPECT_EQ(writer->total(), c.size);
        if (c.result == 1) {
            EXPECT_EQ(writer->text().size(), c.size);
            EXPECT_EQ(writer->text().substr(0, 5), "<div>");
            EXPECT_EQ(std::strlen(writer->buffer()), c.size);
        }
    }
    // Nothing printed is the empty text.
    pugi::xml_document empty;
    auto writer = std::make_unique<my_xml_writer>();
    EXPECT_EQ(htmlvis_unclose_void_elements(*writer, empty), 1);
    EXPECT_TRUE(writer->text().empty());
}

} // namespace
