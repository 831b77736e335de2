// Loading pictures: the four formats, every failure giving a null image, and
// the memory limit counted at 8 bits a channel, so that a picture of 16 bits
// a channel loads wherever the same picture at 8 bits does.

#include "foundation/qt/load_image.h"

#include "support/gui_application.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class ImageLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { qv_test::ensure_gui_application(); }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        return folder.write(name, std::string(bytes.begin(), bytes.end()));
    }

    qv_test::TempFolder folder{"qv-image-loading"};
};

void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A BMP header claiming width x height at 32 bits a pixel, with no pixels.
std::vector<std::uint8_t> bmp_header(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> b = {'B', 'M'};
    put_le(b, 54, 4); // file size (a lie)
    put_le(b, 0, 4);
    put_le(b, 54, 4); // pixel offset
    put_le(b, 40, 4); // info header size
    put_le(b, width, 4);
    put_le(b, height, 4);
    put_le(b, 1, 2);  // planes
    put_le(b, 32, 2); // bits per pixel
    put_le(b, 0, 4);  // no compression
    put_le(b, 0, 4);
    put_le(b, 2835, 4);
    put_le(b, 2835, 4);
    put_le(b, 0, 4);
    put_le(b, 0, 4);
    return b;
}

TEST_F(ImageLoadingTest, ReadsEachPictureFormat)
{
    QImage source(7, 5, QImage::Format_RGB32);
    source.fill(QColor(200, 40, 40));
    for (const char* format : {"png", "jpg", "bmp"}) {
        SCOPED_TRACE(format);
        // A misleading extension does not matter: the content decides.
        const std::string path = folder / (std::string("picture_") + format + ".dat");
        ASSERT_TRUE(source.save(QString::fromStdString(path), format));
        const QImage image = load_image_file(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(7, 5));
        EXPECT_NEAR(image.pixelColor(3, 2).red(), 200, 8);
    }
    // Qt writes no GIF: one red pixel, made by hand.
    const std::string gif = Write("pixel.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0,
                                                0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B});
    const QImage image = load_image_file(gif);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1, 1));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
}

TEST_F(ImageLoadingTest, FailuresGiveANullImage)
{
    const std::vector<std::uint8_t> png_start = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    const std::vector<std::uint8_t> svg = {'<', 's', 'v', 'g', ' ', 'x', 'm', 'l', 'n', 's', '=', '"', 'h', 't',
                                           't', 'p', ':', '/', '/', 'w', 'w', 'w', '.', 'w', '3', '.', 'o', 'r',
                                           'g', '/', '2', '0', '0', '0', '/', 's', 'v', 'g', '"', ' ', 'w', 'i',
                                           'd', 't', 'h', '=', '"', '4', '"', ' ', 'h', 'e', 'i', 'g', 'h', 't',
                                           '=', '"', '4', '"', '/', '>'};
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"empty path", ""},
        {"missing file", folder / "none.png"},
        {"a folder", folder.path()},
        {"empty file", Write("empty.png", {})},
        {"text", Write("text.png", {'h', 'e', 'l', 'l', 'o'})},
        {"cut-off PNG", Write("cut.png", png_start)},
        {"header of a 30000 x 30000 picture", Write("huge.bmp", bmp_header(30000, 30000))},
        {"another format", Write("vector.svg", svg)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(load_image_file(c.path).isNull());
    }
}

TEST_F(ImageLoadingTest, PictureJustUnderTheLimitStillLoads)
{
    // 8000 x 8000 at 4 bytes is 244 MiB, under the 256 MiB limit; a small PNG.
    QImage source(8000, 8000, QImage::Format_Mono);
    source.fill(1);
    const std::string path = folder / "large.png";
    ASSERT_TRUE(source.save(QString::fromStdString(path), "png"));
    const QImage image = load_image_file(path);
    EXPECT_EQ(image.size(), QSize(8000, 8000));
}

// The limit counts 4 bytes a pixel: 8000 x 8000 fits 256 MiB, 8192 x 8192
// just fits, a column more does not.
TEST_F(ImageLoadingTest, TheLimitCountsFourBytesAPixel)
{
    EXPECT_EQ(image_memory_limit_mib(), kImageMemoryLimitMiB);
    EXPECT_EQ(kImageMemoryLimitMiB, 256);
    struct Case {
        QSize size;
        bool allowed;
    };
    for (const Case& c : {Case{{8000, 8000}, true}, Case{{8192, 8192}, true}, Case{{8193, 8192}, false},
                          Case{{1, 67108864}, true}, Case{{67108865, 1}, false}, Case{{30000, 30000}, false}}) {
        SCOPED_TRACE(std::to_string(c.size.width()) + " x " + std::to_string(c.size.height()));
        EXPECT_EQ(image_size_allowed(c.size), c.allowed);
    }
}

// Under a limit lowered to 1 MiB, pictures of 16 bits a channel as Qt writes
// them (colour, colour with alpha, grey) load wherever the same picture at 8
// bits fits the limit, and come as 32-bit pictures of the same colours; one
// that would not fit at 8 bits either is refused like the 8-bit one. The
// header gives the size without reading the picture.
TEST_F(ImageLoadingTest, SixteenBitPicturesLoadAtEightBitsWhereTheyFitTheLimit)
{
    const qv_test::ScopedSetting limit(image_memory_limit_mib, set_image_memory_limit_mib, 1);
    // 1 MiB holds 262144 pixels at 4 bytes: 500 x 500 fits (it takes 1.9 MiB
    // while read at 8 bytes a pixel), 520 x 520 does not.
    struct Case {
        const char* name;
        QImage::Format format;
        int side;
        bool loads;
    };
    const Case cases[] = {
        {"16-bit colour", QImage::Format_RGBX64, 500, true},
        {"16-bit colour with alpha", QImage::Format_RGBA64, 500, true},
        {"16-bit grey", QImage::Format_Grayscale16, 500, true},
        {"8-bit colour", QImage::Format_RGB32, 500, true},
        {"16-bit colour over the limit", QImage::Format_RGBX64, 520, false},
        {"8-bit colour over the limit", QImage::Format_RGB32, 520, false},
    };
    const QColor colour(0x12, 0x80, 0xF0);
    const QColor translucent(0x12, 0x80, 0xF0, 0x80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage source(c.side, c.side, c.format);
        source.fill(source.hasAlphaChannel() ? translucent : colour);
        const std::string path = folder / (std::string(c.name) + ".png");
        ASSERT_TRUE(source.save(QString::fromStdString(path), "png"));

        EXPECT_EQ(image_file_size(path), QSize(c.side, c.side));
        const QImage image = load_image_file(path);
        ASSERT_EQ(image.isNull(), !c.loads);
        if (!c.loads)
            continue;
        EXPECT_EQ(image.size(), QSize(c.side, c.side));
        EXPECT_LE(image.depth(), 32);
        // Premultiplied alpha may move a colour by a step.
        const QColor expected = source.pixelColor(0, 0);
        const QColor read = image.pixelColor(c.side - 1, c.side - 1);
        EXPECT_NEAR(read.red(), expected.red(), 2);
        EXPECT_NEAR(read.green(), expected.green(), 2);
        EXPECT_NEAR(read.blue(), expected.blue(), 2);
        EXPECT_EQ(read.alpha(), expected.alpha());
    }
    EXPECT_FALSE(image_file_size(folder / "none.png").isValid());
}

} // namespace
