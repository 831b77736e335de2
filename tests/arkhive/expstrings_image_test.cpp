// The string-list image: CRC, keystream, layout, and every check of the reader.
#include "arkhive/expstrings.h"
#include "arkhive/expstrings_image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

using namespace expstrings;

namespace {

// Builds a scrambled image with build_image. The default seed is fixed so that runs repeat; tests
// pass another seed only when the seed field itself is under test.
std::vector<unsigned char> image_of(const std::list<std::string>& strings, std::uint32_t seed = 0x12345678u)
{
    dynamic_buffer<unsigned char> out;
    build_image(out, strings, seed);
    return {out.begin(), out.end()};
}

// Unmasks everything past byte 8 with the seed stored at offset 4, giving the plain layout.
// Masking twice with one seed restores the data, so calling mask_buffer again undoes the writer's
// masking. The CRC at 0, the version at 2 and the seed at 4 are never masked.
std::vector<unsigned char> plain(std::vector<unsigned char> image)
{
    mask_buffer(image.data() + 8, image.size() - 8, get_le32(image.data() + 4));
    return image;
}

// Unscrambles, lets edit change the plain image, then fixes the CRC and
// scrambles again: a well-sealed image with the change.
std::vector<unsigned char> resealed(std::vector<unsigned char> image,
                                    const std::function<void(std::vector<unsigned char>&)>& edit)
{
    const std::uint32_t seed = get_le32(image.data() + 4);
    mask_buffer(image.data() + 8, image.size() - 8, seed);
    edit(image);
    // The CRC covers offset 2 to the end in plain form, so it is recomputed after the edit and
    // before masking again. Sealing the scrambled bytes instead would make the reader refuse every
    // case.
    put_le16(image.data(), static_cast<std::uint16_t>(crc16_update(image.data() + 2, image.size() - 2)));
    mask_buffer(image.data() + 8, image.size() - 8, seed);
    return image;
}

// Takes the image by value because decode_image unmasks the buffer in place, as the short-buffer
// test shows. The caller's sealed copy stays reusable.
bool decode(std::list<std::string>& out, std::vector<unsigned char> image)
{
    return decode_image(out, image.data(), static_cast<unsigned>(image.size()));
}

// Holds an empty string between other names and multi-byte UTF-8, so round trips show that neither
// ends the list early nor comes back changed.
const std::list<std::string> kSample = {"index.qvb", "images/logo.png", "", "Příliš žluťoučký kůň.js"};

} // namespace

TEST(Crc16Modbus, PublishedCheckValueAndStartValue)
{
    const auto* text = reinterpret_cast<const unsigned char*>("123456789");
    EXPECT_EQ(crc16_update(text, 9), 0x4B37u);
    // For zero bytes the result is just the start value, 0xFFFF.
    EXPECT_EQ(crc16_update(text, 0), 0xFFFFu);
    // Continuing from a partial CRC gives the CRC of the whole.
    const std::uint32_t part = crc16_update(text, 4);
    // The third argument is a previous result taken as the starting state: the CRC of the first 4
    // bytes, continued over the last 5, equals the CRC of all 9.
    EXPECT_EQ(crc16_update(text + 4, 5, &part), 0x4B37u);
}

TEST(Keystream, StepIsAGaloisShiftRight)
{
    // mask_step shifts right by one and XORs mask_feedback when the bit shifted out was 1. So 2
    // gives 1 with no feedback, 1 gives 0 and then mask_feedback, and the top bit just moves down
    // a place.
    EXPECT_EQ(mask_step(2u), 1u);
    EXPECT_EQ(mask_step(1u), mask_feedback);
    EXPECT_EQ(mask_step(0x80000000u), 0x40000000u);
}

TEST(Keystream, MaskingTwiceRestoresEveryLengthAndSeedZeroMeansDefault)
{
    // The lengths cover empty, less than one word, whole words, and tails of 1 to 3 bytes after
    // whole words. Both the 32-bit words and the leftover bytes must mask reversibly.
    for (std::size_t length : {0u, 1u, 3u, 4u, 5u, 8u, 11u, 1000u}) {
        std::vector<unsigned char> data(length);
        for (std::size_t i = 0; i < length; ++i)
            data[i] = static_cast<unsigned char>(i * 7 + 1);
        const auto original = data;
        mask_buffer(data.data(), length, 0xCAFEF00Du);
        // A visible change is demanded only from 4 bytes on; shorter buffers are checked only for
        // being restored.
        if (length >= 4) {
            EXPECT_NE(data, original) << length;
        }
        mask_buffer(data.data(), length, 0xCAFEF00Du);
        EXPECT_EQ(data, original) << length;

        // Seed 0 must give exactly what mask_default_seed gives, at every length.
        auto with_zero = original;
        auto with_default = original;
        mask_buffer(with_zero.data(), length, 0);
        mask_buffer(with_default.data(), length, mask_default_seed);
        EXPECT_EQ(with_zero, with_default) << length;
    }
}

TEST(Keystream, WordsThenTailBytesFollowTheState)
{
    // 4 + 2 bytes of zeros show the keystream itself.
    std::vector<unsigned char> data(6, 0);
    // With zeros as data, the output is the keystream itself. The first word equals the seed, so
    // it is used before the state moves. The two tail bytes are the low byte and the next byte of
    // the state after three steps.
    const std::uint32_t seed = 0x04030201u;
    mask_buffer(data.data(), data.size(), seed);
    EXPECT_EQ(get_le32(data.data()), seed);
    const std::uint32_t next = mask_step(mask_step(mask_step(seed)));
    EXPECT_EQ(data[4], static_cast<unsigned char>(next));
    EXPECT_EQ(data[5], static_cast<unsigned char>(next >> 8));
}

TEST(StringListLayout, EmptyListIsOneKiBWithHeaderAndEndMark)
{
    // Traced for an empty list with seed 77: CRC at 0, version 1 at 2, seed at 4, used length at
    // 8, string count at 12, and "END" with its zero byte at 16 to 19. Zeros pad the image up to
    // 1024 bytes.
    const auto image = plain(image_of({}, 77));
    ASSERT_EQ(image.size(), 1024u);
    EXPECT_EQ(get_le16(image.data() + 2), 1u);
    EXPECT_EQ(get_le32(image.data() + 4), 77u);
    // Used length 20 is the 16-byte header plus the 4-byte end mark, with no string bytes between
    // them.
    EXPECT_EQ(get_le32(image.data() + 8), 20u);
    EXPECT_EQ(get_le32(image.data() + 12), 0u);
    EXPECT_EQ(std::memcmp(image.data() + 16, "END", 4), 0);
    EXPECT_EQ(get_le16(image.data()), crc16_update(image.data() + 2, image.size() - 2));
    for (std::size_t i = 20; i < image.size(); ++i)
        ASSERT_EQ(image[i], 0) << "padding at " << i;
}

TEST(StringListLayout, FileLengthIsTheUsedLengthInWholeKiB)
{
    struct Case {
        std::size_t string_bytes; // one string of this many bytes plus its zero byte
        std::uint32_t used;
        std::size_t file;
    };
    // Used is 20 plus the string plus its zero byte; the file is used rounded up to whole KiB. For
    // example, 1003 bytes gives used 1024, which stays 1024, while 1004 bytes gives used 1025,
    // which becomes 2048.
    for (const Case& c : std::vector<Case>{{0, 21, 1024}, {1003, 1024, 1024}, {1004, 1025, 2048}, {1499, 1520, 2048},
                                           {2047, 2068, 3072}}) {
        const auto image = plain(image_of({std::string(c.string_bytes, 'x')}));
        EXPECT_EQ(image.size(), c.file) << c.string_bytes;
        EXPECT_EQ(get_le32(image.data() + 8), c.used) << c.string_bytes;
        // The end mark always fills the last 4 used bytes, wherever used falls.
        EXPECT_EQ(std::memcmp(image.data() + c.used - 4, "END", 4), 0);
    }
    // Many strings growing the buffer step by step: 1,500 bytes with zero bytes.
    std::list<std::string> many(150, std::string(9, 'a'));
    // 150 × (9 + 1) bytes is 1500; adding 20 gives 1520, the same as the single 1499-byte string.
    const auto image = plain(image_of(many));
    EXPECT_EQ(get_le32(image.data() + 8), 1520u);
    EXPECT_EQ(image.size(), 2048u);
    EXPECT_EQ(get_le32(image.data() + 12), 150u);
}

TEST(StringListRead, RoundTripAppendsAfterWhatTheListHolds)
{
    // Decoding appends, so entries already in the list stay in front.
    std::list<std::string> out = {"before"};
    ASSERT_TRUE(decode(out, image_of(kSample)));
    std::list<std::string> expected = {"before"};
    expected.insert(expected.end(), kSample.begin(), kSample.end());
    EXPECT_EQ(out, expected);
}

TEST(StringListRead, AZeroByteInsideAStringEndsItAndTheCountStillHolds)
{
    std::list<std::string> out;
    // The embedded zero byte cuts the first string to "a", and the "b" after it never reads as a
    // string of its own. Three strings go in and three come out, the last one empty.
    ASSERT_TRUE(decode(out, image_of({std::string("a\0b", 3), "c", std::string(1, '\0')})));
    EXPECT_EQ(out, (std::list<std::string>{"a", "c", ""}));
}

TEST(StringListRead, SeedZeroUsesTheDefaultSeedOnBothSides)
{
    // The seed field keeps the 0 it was given; mask_default_seed stands in for it only in the
    // keystream, on writing and on reading alike.
    const auto image = image_of(kSample, 0);
    EXPECT_EQ(get_le32(image.data() + 4), 0u);
    std::list<std::string> out;
    ASSERT_TRUE(decode(out, image));
    EXPECT_EQ(out, kSample);
}

TEST(StringListRead, ListsWithNothingOrOnlyEmptyStringsAreRefused)
{
    // A list with no non-empty string is refused and out keeps its contents. One non-empty string
    // anywhere is enough, as {"", "x"} shows.
    for (const auto& strings : std::vector<std::list<std::string>>{{}, {""}, {"", "", ""}}) {
        std::list<std::string> out = {"kept"};
        EXPECT_FALSE(decode(out, image_of(strings))) << strings.size();
        EXPECT_EQ(out, std::list<std::string>{"kept"});
    }
    std::list<std::string> out;
    EXPECT_TRUE(decode(out, image_of({"", "x"})));
}

TEST(StringListRead, AnySingleByteChangedFailsAndLeavesTheListUnchanged)
{
    // Each byte of the image, padding included, is flipped once. Every flip must be refused with
    // out untouched, so a failed read never appends part of a list.
    const auto good = image_of(kSample);
    for (std::size_t offset = 0; offset < good.size(); ++offset) {
        auto bad = good;
        bad[offset] ^= 0x20;
        std::list<std::string> out = {"kept"};
        ASSERT_FALSE(decode(out, bad)) << "offset " << offset;
        ASSERT_EQ(out, std::list<std::string>{"kept"}) << "offset " << offset;
    }
}

TEST(StringListRead, ShortBuffersAreLeftAloneLongerOnesUnscrambledInPlace)
{
    const auto good = image_of(kSample);
    // Lengths of 20 or less are refused with the buffer left byte-for-byte as given. From 21 bytes
    // on, the reader unmasks in place before its checks, as the next case shows.
    for (unsigned len : {0u, 1u, 8u, 20u}) {
        auto copy = good;
        std::list<std::string> out;
        EXPECT_FALSE(decode_image(out, copy.data(), len));
        EXPECT_EQ(copy, good) << len;
    }
    std::list<std::string> none;
    EXPECT_FALSE(decode_image(none, nullptr, 100)) << "null buffer";

    auto copy = good;
    std::list<std::string> out;
    EXPECT_FALSE(decode_image(out, copy.data(), 21));
    auto expected = good;
    // Only the 13 bytes from offset 8 that lie inside the given length get unmasked; the rest of
    // the copy keeps its scrambled bytes.
    mask_buffer(expected.data() + 8, 13, get_le32(good.data() + 4));
    EXPECT_TRUE(std::equal(copy.begin(), copy.begin() + 21, expected.begin()));

    copy = good;
    ASSERT_TRUE(decode_image(out, copy.data(), static_cast<unsigned>(copy.size())));
    // After a successful read the caller's buffer holds the plain image.
    EXPECT_EQ(copy, plain(good)) << "a read image stays unscrambled";
}

TEST(StringListRead, BytesAfterTheImageFailTheCrc)
{
    auto image = image_of(kSample);
    // The CRC runs to the end of the given length, so even one trailing zero byte breaks it.
    image.push_back(0);
    std::list<std::string> out;
    EXPECT_FALSE(decode(out, image));
}

TEST(StringListRead, HeaderChecksOnWellSealedImages)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> edit;
        bool ok;
        std::list<std::string> strings;
    };
    // The plain layout of two: header 16 bytes, "abc\0" at 16–19, "de\0" at 20–22, "END\0" at
    // 23–26.
    const std::list<std::string> two = {"abc", "de"}; // used = 16 + 4 + 3 + 4 = 27
    // Every case is resealed, so only the reader's header and layout checks decide. The version is
    // ignored, and used must lie between 20 and the buffer length with "END\0" at used − 4. A
    // count smaller than the strings held reads just the first ones; a larger count, or one equal
    // to used − 20, is refused.
    const std::vector<Case> cases = {
        {"any version reads", [](auto& im) { put_le16(im.data() + 2, 7); }, true, two},
        {"used below 20", [](auto& im) { put_le32(im.data() + 8, 19); }, false, {}},
        {"used past the buffer", [](auto& im) { put_le32(im.data() + 8, 1025); }, false, {}},
        {"count equal to used - 20", [](auto& im) { put_le32(im.data() + 12, 7); }, false, {}},
        {"count beyond the strings", [](auto& im) { put_le32(im.data() + 12, 5); }, false, {}},
        {"fewer counted than held", [](auto& im) { put_le32(im.data() + 12, 1); }, true, {"abc"}},
        {"end mark damaged", [](auto& im) { im[23] = 'X'; }, false, {}},
        {"end mark without zero", [](auto& im) { im[26] = '!'; }, false, {}},
        {"used moved into the padding", [](auto& im) { put_le32(im.data() + 8, 100); }, false, {}},
        {"string runs into the end mark", [](auto& im) { im[22] = 'z'; }, false, {}},
    };
    // Each case starts from a fresh image. Out starts as {"kept"} to show that a refused image
    // adds nothing and an accepted one appends.
    for (const Case& c : cases) {
        std::list<std::string> out = {"kept"};
        const bool ok = decode(out, resealed(image_of(two), c.edit));
        EXPECT_EQ(ok, c.ok) << c.what;
        std::list<std::string> expected = {"kept"};
        if (c.ok)
            expected.insert(expected.end(), c.strings.begin(), c.strings.end());
        EXPECT_EQ(out, expected) << c.what;
    }
}

TEST(StringListSeed, NewImagesTakeTheSteadyClockMilliseconds)
{
    using namespace std::chrono;
    auto now = [] {
        // Steady-clock milliseconds cut to 32 bits, the same form tick_seed and the writer's seed
        // are compared against.
        return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    // Differences in 32 bits, so a wrap of the low bits between the readings does no harm.
    const std::uint32_t before = now();
    const std::uint32_t seed = tick_seed();
    dynamic_buffer<unsigned char> image;
    expstrings::ToOutBuf(image, std::list<std::string>{"a"});
    const std::uint32_t after = now();
    // Unsigned subtraction keeps seed − before small whenever the seed was taken between the two
    // readings, modulo 2^32.
    EXPECT_LE(seed - before, after - before);
    ASSERT_EQ(image.size(), 1024u);
    // The seed sits unmasked at offset 4, so it can be read straight from the scrambled output.
    EXPECT_LE(get_le32(image.data() + 4) - before, after - before) << "the writer's seed is the clock's";
}
