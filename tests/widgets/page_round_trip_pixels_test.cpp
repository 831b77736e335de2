// A page holding every widget kind draws the same pixels after it was saved
// into another folder and read back: the sample page and the edge-case page.

#include "support/page_canvas_window.h"
#include "support/temp_folder.h"

#include "widgets/widget_factories.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kPages = std::string(QV_SOURCE_DIR) + "/samples/pages";

// The page canvas over the page file, painted whole.
QImage paint(const std::string& path, std::string* savedTo = nullptr)
{
    qv_test::PageCanvasWindow w(1100, 700);
    EXPECT_TRUE(w.page.Load(path)) << path;
    QImage image(w.editor.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    w.editor.PaintViewport(painter);
    painter.end();
    if (savedTo != nullptr) {
        EXPECT_TRUE(w.page.Save(*savedTo));
    }
    return image;
}

class PageRoundTripPixels : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { register_widget_factories(); }
};

TEST_P(PageRoundTripPixels, SameDrawingAfterSaveAndReload)
{
    // The original holds its picture paths relative to itself; the copy in
    // another folder holds them absolute.
    const std::string original = kPages + "/" + GetParam();
    qv_test::TempFolder elsewhere("qv-round-trip");
    std::string saved = elsewhere / "copy.qvb";
    const QImage before = paint(original, &saved);
    const QImage after = paint(saved);
    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            differing += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    QImage blank(before.size(), before.format());
    blank.fill(Qt::white);
    EXPECT_NE(before, blank);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageRoundTripPixels, ::testing::Values("sample.qvb", "edge_cases.qvb"));

} // namespace
