// Loading pictures: the four formats, and every failure giving a null image.

#include "foundation/qt/load_image.h"

#include "support/gui_application.h"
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

} // namespace
