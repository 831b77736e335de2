// Printing as the program prints: the sample page and the class page go
// through the view's print (the canvas's PrintPage) onto PDF writers of 600,
// 1200 and 72 dots per inch, and are read back with poppler's tools
// (pdftotext, pdfimages, pdftoppm). On paper the page looks as on the canvas
// at the print scale: every text whole, inside its element and in the
// proportions that the page has at scale 1; pictures at their box's size;
// every link line inked along its whole length, whichever way it runs. The
// print preview shows the same.

#include "shell_fixture.h"

#include "canvas/export_data.h"
#include "canvas/legacy_painter.h"
#include "canvas/widgets/diagram_editor.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "page/widgets/uml_editor.h"
#include "support/image_ink.h"
#include "support/modal_answer.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"
#include "shell/shared_printer.h"

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using qv_test::run_tool;
using shell_test::ShellProgram;

constexpr int kScreenDpi = 96;

std::string class_page()
{
    return std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb";
}

// The scale a print at that resolution draws the page at, from the printer's
// and the screen's resolutions: the whole ratio on a finer printer (600 dpi:
// 6, 1200 dpi: 12), the true ratio on a coarser one (72 dpi: 0.75).
double expected_print_scale(int dpi)
{
    return dpi >= kScreenDpi ? static_cast<double>(dpi / kScreenDpi) : static_cast<double>(dpi) / kScreenDpi;
}

struct Word {
    std::string text;
    QRectF box; // in page units
};

// A printed page: where the page's origin lies on paper and how large a page
// unit is there, both in points.
struct PrintedPage {
    QString file;
    QPointF origin;
    double pointsPerUnit = 0.0;

    QPointF ToPoints(QPointF pageUnits) const { return origin + pageUnits * pointsPerUnit; }
    QRectF ToPageUnits(const QRectF& points) const
    {
        return {(points.topLeft() - origin) / pointsPerUnit, points.size() / pointsPerUnit};
    }

    // The words on the page, read once.
    const std::vector<Word>& Words() const
    {
        if (words.has_value())
            return *words;
        words.emplace();
        const QString html = QString::fromUtf8(run_tool("pdftotext", {"-bbox", file, "-"}));
        static const QRegularExpression word(
            R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
        for (auto match = word.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QRectF points(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            QString text = m.captured(5);
            text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
            words->push_back({text.toStdString(), ToPageUnits(points)});
        }
        return *words;
    }

    // Each picture's resolution on paper (pdfimages: x-ppi and y-ppi).
    std::vector<std::pair<int, int>> PictureResolutions() const
    {
        std::vector<std::pair<int, int>> resolutions;
        const QStringList lines = QString::fromUtf8(run_tool("pdfimages", {"-list", file})).split('\n');
        for (const QString& line : lines.mid(2)) {
            const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
            if (fields.size() >= 14 && fields[2] == "image")
                resolutions.emplace_back(fields[12].toInt(), fields[13].toInt());
        }
        return resolutions;
    }

    // The page as a viewer shows it at the given resolution, made once.
    const QImage& Raster(int dpi) const
    {
        auto found = rasters.find(dpi);
        if (found == rasters.end()) {
            const QString stem = file.chopped(4) + "-" + QString::number(dpi);
            run_tool("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", file, stem});
            found = rasters.emplace(dpi, QImage(stem + ".png")).first;
        }
        return found->second;
    }

    mutable std::optional<std::vector<Word>> words;
    mutable std::map<int, QImage> rasters;
};

// Where a PDF writer's painting starts on paper, in points: the printable
// area's corner, which the writer puts on a whole pixel of its resolution.
QPointF paint_origin(const QPdfWriter& writer)
{
    return QPointF(writer.pageLayout().paintRectPixels(writer.resolution()).topLeft()) * 72.0 / writer.resolution();
}

// Prints the program's active page on a PDF writer of that resolution.
PrintedPage print_active_page(ShellProgram& program, int dpi, const std::string& file)
{
    PrintedPage printed;
    printed.file = QString::fromStdString(file);
    QPdfWriter writer(printed.file);
    writer.setResolution(dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
    EXPECT_TRUE(program.View()->PrintTo(&writer));
    printed.origin = paint_origin(writer);
    printed.pointsPerUnit = expected_print_scale(dpi) * 72.0 / dpi;
    return printed;
}

// The shown elements other than link segments, or the shown link segments:
// those of the page's current package (the page's top level when opened).
std::vector<CUMLEntity*> elements(CUMLEntityContainer& page, bool links)
{
    std::vector<CUMLEntity*> found;
    for (const auto& object : page.GetData()) {
        auto* element = dynamic_cast<CUMLEntity*>(object.get());
        if (element != nullptr && element->GetPackage() == page.GetCurrentPackage() &&
            (dynamic_cast<CUMLLineSegment*>(element) != nullptr) == links)
            found.push_back(element);
    }
    return found;
}

QRectF page_box(const CDiagramEntity& element)
{
    const qv::Rect r = element.GetRect().Normalized();
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

// The word of that text nearest to a place, or null.
const Word* nearest(const std::vector<Word>& words, const Word& like)
{
    const Word* best = nullptr;
    double distance = 0.0;
    for (const Word& w : words) {
        if (w.text != like.text)
            continue;
        const QPointF d = w.box.center() - like.box.center();
        const double length = std::hypot(d.x(), d.y());
        if (best == nullptr || length < distance) {
            best = &w;
            distance = length;
        }
    }
    return best;
}

// Whether a line of the raster shows ink near the point: a pixel darker than
// mid-grey within `reach` pixels.
bool inked_near(const QImage& raster, QPointF at, int reach)
{
    const int cx = static_cast<int>(std::lround(at.x()));
    const int cy = static_cast<int>(std::lround(at.y()));
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
            if (raster.rect().contains(x, y) && qGray(raster.pixel(x, y)) < 128)
                return true;
    return false;
}

// The ways a link line can run, along its longer axis.
enum Way : unsigned { kLeftToRight = 1, kRightToLeft = 2, kTopDown = 4, kBottomUp = 8 };

unsigned way_of(const qv::Rect& r)
{
    const int dx = r.right - r.left;
    const int dy = r.bottom - r.top;
    if (std::abs(dx) >= std::abs(dy))
        return dx > 0 ? kLeftToRight : kRightToLeft;
    return dy > 0 ? kTopDown : kBottomUp;
}

std::string way_names(unsigned ways)
{
    std::string names;
    for (const auto& [way, name] : {std::pair{kLeftToRight, "left to right"}, std::pair{kRightToLeft, "right to left"},
                                    std::pair{kTopDown, "top down"}, std::pair{kBottomUp, "bottom up"}})
        if ((ways & way) != 0)
            names += names.empty() ? name : std::string(", ") + name;
    return names;
}

// The points along each link segment of the page, in page units, where its
// line must show: every `step` units, leaving out the marker-sized ends where
// arrowheads, diamonds and the joined elements' borders lie.
std::vector<std::pair<std::string, QPointF>> link_line_points(CUMLEntityContainer& page, double step)
{
    std::vector<std::pair<std::string, QPointF>> points;
    for (CUMLEntity* link : elements(page, true)) {
        const qv::Rect r = link->GetRect();
        const QPointF from(r.left, r.top);
        const QPointF to(r.right, r.bottom);
        const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
        const std::string name = link->GetName() + " (" + way_names(way_of(r)) + ")";
        for (double s = 20.0; s <= length - 20.0; s += step)
            points.emplace_back(name, from + (to - from) * (s / length));
    }
    return points;
}

struct PageCase {
    const char* name;
    std::string (*file)();
    std::vector<std::string> words; // whole words the page shows
    bool wordsInsideElements;       // every word but a link's lies in its element's box
    unsigned ways;                  // the ways its shown link lines run
};

const std::vector<PageCase>& page_cases()
{
    static const std::vector<PageCase> cases = {
        {"sample page", shell_test::sample_page,
         {"Teplota", "vody", "měření", "Text", "1", "ButtonON", "Odkaz", "Hořák", "Čerpadlo", "Alarm", "Auto",
          "Ruční", "Vyp", "Topný", "plán", "Abcd", "10:20", "100"},
         true, kLeftToRight},
        {"class page", class_page,
         {"Device", "Motor", "Queue", "IController", "commands", "Drives", "Sensors", "+Start(", "-m_speed:double"},
         false, kLeftToRight | kRightToLeft | kBottomUp},
    };
    return cases;
}

// The prints of the test program: each page at each resolution is printed
// and read back once and shared by the cases that look at it.
class Prints {
public:
    // The print of the page the program shows, which the name tells apart.
    const PrintedPage& Of(ShellProgram& program, const std::string& page, int dpi)
    {
        auto found = m_prints.find({page, dpi});
        if (found == m_prints.end()) {
            const std::string file = m_folder / ("print" + std::to_string(m_prints.size()) + ".pdf");
            found = m_prints.emplace(std::pair{page, dpi}, print_active_page(program, dpi, file)).first;
        }
        return found->second;
    }

private:
    qv_test::TempFolder m_folder{"qv-prints"};
    std::map<std::pair<std::string, int>, PrintedPage> m_prints;
};

class PagePrint : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_prints = std::make_unique<Prints>(); }
    static void TearDownTestSuite() { s_prints.reset(); }

    const PrintedPage& Printed(const char* page, int dpi) { return s_prints->Of(program, page, dpi); }

    static inline std::unique_ptr<Prints> s_prints;
    ShellProgram program;
    qv_test::TempFolder files{"qv-print"};
};

// The words of every print are those of the page at scale 1, whole, where
// they lie there and of their size there; on the sample page each lies in
// its element's box.
TEST_F(PagePrint, TextsAreWholeAndInTheCanvasProportions)
{
    for (const PageCase& page : page_cases()) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(program.Start({QString::fromStdString(page.file())}));
        // At scale 1 the print draws as the canvas does.
        const std::vector<Word>& reference = Printed(page.name, kScreenDpi).Words();
        for (const std::string& expected : page.words)
            EXPECT_TRUE(std::any_of(reference.begin(), reference.end(), [&](const Word& w) { return w.text == expected; }))
                << "\"" << expected << "\" at scale 1";

        for (const int dpi : {600, 1200, 72}) {
            SCOPED_TRACE(dpi);
            const std::vector<Word>& words = Printed(page.name, dpi).Words();
            EXPECT_EQ(words.size(), reference.size());
            // At a whole scale every length is the page's times the scale; at
            // 0.75 each is rounded to the printer's pixels on its own, and
            // a class's rows add their roundings up.
            const double scale = expected_print_scale(dpi);
            const double reach = scale == std::floor(scale) ? 2.0 : 8.0;
            for (const Word& ref : reference) {
                const Word* w = nearest(words, ref);
                ASSERT_NE(w, nullptr) << "\"" << ref.text << "\" is missing or cut";
                EXPECT_NEAR(w->box.left(), ref.box.left(), reach) << ref.text;
                EXPECT_NEAR(w->box.top(), ref.box.top(), reach) << ref.text;
                EXPECT_NEAR(w->box.height(), ref.box.height(), ref.box.height() * 0.1 + 0.5) << ref.text;
                EXPECT_NEAR(w->box.width(), ref.box.width(), ref.box.width() * 0.1 + 1.0) << ref.text;
            }
            if (!page.wordsInsideElements)
                continue;
            const std::vector<CUMLEntity*> boxes = elements(*program.Page(), false);
            std::vector<QRectF> linkAreas;
            for (CUMLEntity* link : elements(*program.Page(), true))
                linkAreas.push_back(page_box(*link).adjusted(-30, -30, 30, 30));
            for (const Word& w : words) {
                const auto inside = [&w](const QRectF& area) { return area.adjusted(-1, -1, 1, 1).contains(w.box); };
                const bool inElement = std::any_of(boxes.begin(), boxes.end(),
                                                   [&](CUMLEntity* e) { return inside(page_box(*e)); });
                const bool atLink = std::any_of(linkAreas.begin(), linkAreas.end(), inside);
                EXPECT_TRUE(inElement || atLink) << "\"" << w.text << "\" runs out of its element";
            }
        }
        program.Stop();
    }
}

// A picture covers on paper what it covers of the page on the canvas: each
// picture pixel takes one page unit, so its resolution is the printer's
// divided by the print scale. The multi-state image's valve and a page
// background picture alike.
TEST_F(PagePrint, PicturesKeepTheirSizeOnThePage)
{
    ASSERT_TRUE(program.Start({QString::fromStdString(shell_test::sample_page())}));
    program.Editor()->SetPageBackground(std::string(QV_SOURCE_DIR) + "/samples/pages/images/tank_low.png", 0xFFFFFF);
    ASSERT_NE(program.Editor()->GetBackgroundPicture(), nullptr);
    for (const int dpi : {600, 1200, 72}) {
        SCOPED_TRACE(dpi);
        const auto resolutions = print_active_page(program, dpi, files / "page.pdf").PictureResolutions();
        ASSERT_EQ(resolutions.size(), 2u) << "the background and the valve";
        const int expected = static_cast<int>(std::lround(dpi / expected_print_scale(dpi)));
        for (const auto& [x, y] : resolutions) {
            EXPECT_NEAR(x, expected, 1);
            EXPECT_NEAR(y, expected, 1);
        }
    }
}

// Seen at a viewer's resolution, every link line shows ink along its whole
// length: those drawn left to right and top to bottom, and those drawn the
// other way; at scale 1 too, where the print draws the lines as the canvas
// does.
TEST_F(PagePrint, LinkLinesShowAlongTheirWholeLength)
{
    constexpr int kViewerDpi = 100;
    for (const PageCase& page : page_cases()) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(program.Start({QString::fromStdString(page.file())}));
        unsigned ways = 0;
        for (CUMLEntity* link : elements(*program.Page(), true))
            ways |= way_of(link->GetRect());
        ASSERT_EQ(way_names(ways), way_names(page.ways)) << "the ways the page's link lines run";
        const auto points = link_line_points(*program.Page(), 4.0);
        for (const int dpi : {600, 1200, 72, kScreenDpi}) {
            SCOPED_TRACE(dpi);
            const PrintedPage& printed = Printed(page.name, dpi);
            const QImage& raster = printed.Raster(kViewerDpi);
            ASSERT_FALSE(raster.isNull());
            std::map<std::string, int> gaps;
            for (const auto& [link, at] : points)
                if (!inked_near(raster, printed.ToPoints(at) * (kViewerDpi / 72.0), 1))
                    ++gaps[link];
            for (const auto& [link, count] : gaps)
                ADD_FAILURE() << link << ": " << count << " points without ink";
        }
        program.Stop();
    }
}

// On paper at scale 1 (a printer as fine as the screen) a line one pixel
// wide runs from point to point whichever way it is drawn: two viewers (the
// ones of poppler's two renderers) show ink at every half unit along it, up
// to its ends.
TEST_F(PagePrint, LinesAtScale1RunTheirWholeLengthEitherWay)
{
    struct Case {
        const char* name;
        qv::Point from;
        qv::Point to;
    };
    const Case cases[] = {
        {"left to right", {10, 10}, {200, 10}},
        {"right to left", {200, 20}, {10, 20}},
        {"top down", {10, 30}, {10, 200}},
        {"bottom up", {20, 200}, {20, 30}},
    };
    PrintedPage printed;
    printed.file = QString::fromStdString(files / "lines.pdf");
    {
        QPdfWriter writer(printed.file);
        writer.setResolution(kScreenDpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
        printed.origin = paint_origin(writer);
        printed.pointsPerUnit = 72.0 / kScreenDpi;
        QPainter painter(&writer);
        qv::select_black_pen(painter);
        for (const Case& c : cases)
            qv::draw_line(painter, c.from, c.to);
    }
    // Six pixels a unit, the part of the sheet with the lines.
    constexpr int kViewerDpi = 600;
    const QString corner = QString::number(static_cast<int>(printed.ToPoints({220, 220}).x() * kViewerDpi / 72.0));
    for (const char* viewer : {"pdftoppm", "pdftocairo"}) {
        SCOPED_TRACE(viewer);
        const QString stem = QString::fromStdString(files / viewer);
        run_tool(viewer, {"-r", QString::number(kViewerDpi), "-x", "0", "-y", "0", "-W", corner, "-H", corner, "-png",
                          "-singlefile", printed.file, stem});
        const QImage raster(stem + ".png");
        ASSERT_FALSE(raster.isNull());
        for (const Case& c : cases) {
            const QPointF from(c.from.x, c.from.y);
            const QPointF to(c.to.x, c.to.y);
            const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
            std::vector<double> bare;
            for (double s = 0.25; s < length; s += 0.5)
                if (!inked_near(raster, printed.ToPoints(from + (to - from) * (s / length)) * (kViewerDpi / 72.0), 1))
                    bare.push_back(s);
            EXPECT_TRUE(bare.empty()) << c.name << ": " << bare.size() << " places without ink, the first "
                                      << (bare.empty() ? 0.0 : bare.front()) << " units from the start";
        }
    }
}

// The page as the canvas shows it: the print's drawing at scale 1 on an
// image, a page unit a pixel.
QImage canvas_picture(ShellProgram& program)
{
    const qv::Size size = program.Editor()->GetVirtualSize();
    QImage canvas(size.cx, size.cy, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    program.Editor()->Print(&painter, {0, 0, size.cx, size.cy}, 1.0);
    return canvas;
}

// The print preview's picture of the active page, as the program's print
// preview shows it, and where a point of the page lands in it.
struct PreviewPicture {
    QImage image;
    QTransform fromPage; // page units to the picture's pixels
};

PreviewPicture preview_active_page(ShellProgram& program)
{
    PreviewPicture picture;
    QPrinter& printer = qv::shared_printer();
    const double scale = expected_print_scale(printer.logicalDpiX());
    qv_test::ModalAnswer<QPrintPreviewDialog> answer([&](QPrintPreviewDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        auto* view = preview != nullptr ? preview->findChild<QGraphicsView*>() : nullptr;
        if (view != nullptr) {
            dialog.resize(1400, 1100);
            preview->setViewMode(QPrintPreviewWidget::SinglePageView);
            preview->fitInView();
            qv_test::handle_due_events();
            picture.image = view->viewport()->grab().toImage();
            // Each page is an item whose coordinates are the printer's pixels
            // on the whole sheet; the print starts at the printable area's
            // corner.
            const QList<QGraphicsItem*> items = view->scene()->items();
            EXPECT_EQ(items.size(), 1) << "one page";
            if (!items.isEmpty()) {
                const QPointF corner = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
                picture.fromPage = QTransform::fromScale(scale, scale) * QTransform::fromTranslate(corner.x(), corner.y()) *
                                   items.front()->sceneTransform() * view->viewportTransform();
            }
        }
        dialog.reject();
    });
    program.View()->OnFilePrintPreview();
    EXPECT_EQ(answer.Seen(), 1);
    EXPECT_FALSE(picture.image.isNull());
    return picture;
}

// The print preview shows the page as the print does: every link line,
// backwards ones too, has ink along its whole length in the preview's
// picture of the page.
TEST_F(PagePrint, PreviewShowsTheLinkLines)
{
    for (const PageCase& page : page_cases()) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(program.Start({QString::fromStdString(page.file())}));
        const auto points = link_line_points(*program.Page(), 4.0);
        ASSERT_FALSE(points.empty());
        const PreviewPicture preview = preview_active_page(program);
        std::map<std::string, int> gaps;
        for (const auto& [link, at] : points)
            // Two pixels around: a dotted line's period (three units) is less
            // than three pixels of the preview.
            if (!inked_near(preview.image, preview.fromPage.map(at), 2))
                ++gaps[link];
        for (const auto& [link, count] : gaps)
            ADD_FAILURE() << link << ": " << count << " points without ink in the preview";
        program.Stop();
    }
}

// In the preview each element of the sample page holds its text where and as
// large as the page at scale 1 holds it: the dark ink inside each box (its
// border and edges left out) covers the same part of the box.
TEST_F(PagePrint, PreviewShowsTheTextsInTheirCanvasProportions)
{
    ASSERT_TRUE(program.Start({QString::fromStdString(shell_test::sample_page())}));
    const QImage canvas = canvas_picture(program);
    const PreviewPicture preview = preview_active_page(program);
    const auto dark_box = [](const QImage& image, const QRect& area) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 96)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const double pixelsPerUnit = preview.fromPage.m11();
    ASSERT_GT(pixelsPerUnit, 0.3);
    int compared = 0;
    for (CUMLEntity* element : elements(*program.Page(), false)) {
        // Inside the border and the 3D edges.
        const QRect inner = page_box(*element).toRect().adjusted(4, 4, -4, -4);
        const QRect onCanvas = dark_box(canvas, inner);
        if (onCanvas.isEmpty())
            continue;
        SCOPED_TRACE(element->GetTypeCaption());
        ++compared;
        const QRect shownArea = preview.fromPage.mapRect(QRectF(inner)).toAlignedRect();
        const QRectF shown = preview.fromPage.inverted().mapRect(QRectF(dark_box(preview.image, shownArea)));
        const double reach = 2.0 / pixelsPerUnit + 1.0;
        EXPECT_NEAR(shown.left(), onCanvas.left(), reach);
        EXPECT_NEAR(shown.right(), onCanvas.right() + 1, reach);
        EXPECT_NEAR(shown.top(), onCanvas.top(), reach);
        EXPECT_NEAR(shown.bottom(), onCanvas.bottom() + 1, reach);
    }
    EXPECT_GE(compared, 10);
}

// The print seen a page unit at a time, as large as the canvas picture: each
// pixel the colour in the middle of that unit's square on the raster. With
// the square two raster pixels or more across, the pixel read lies wholly
// inside it, clear of the smoothing of the square's edges.
QImage printed_units(const PrintedPage& printed, int rasterDpi, QSize size)
{
    const QImage& raster = printed.Raster(rasterDpi);
    QImage units(size, QImage::Format_RGB32);
    units.fill(Qt::white);
    for (int v = 0; v < size.height(); ++v)
        for (int u = 0; u < size.width(); ++u) {
            const QPointF at = printed.ToPoints(QPointF(u + 0.5, v + 0.5)) * (rasterDpi / 72.0);
            const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
            if (raster.rect().contains(pixel))
                units.setPixel(u, v, raster.pixel(pixel));
        }
    return units;
}

bool same_colour(QRgb a, QRgb b)
{
    constexpr int kNear = 48;
    return std::abs(qRed(a) - qRed(b)) <= kNear && std::abs(qGreen(a) - qGreen(b)) <= kNear &&
           std::abs(qBlue(a) - qBlue(b)) <= kNear;
}

// Where the print and the canvas differ in a set of page units.
struct Difference {
    int count = 0;
    QPoint first;
    QRgb paper = 0;
    QRgb canvas = 0;

    void Add(QPoint at, QRgb onPaper, QRgb onCanvas)
    {
        if (count++ == 0) {
            first = at;
            paper = onPaper;
            canvas = onCanvas;
        }
    }
};

std::ostream& operator<<(std::ostream& out, const Difference& d)
{
    return out << d.count << " page units differ, the first at (" << d.first.x() << ", " << d.first.y() << "): paper #"
               << std::hex << (d.paper & 0xFFFFFFu) << ", canvas #" << (d.canvas & 0xFFFFFFu) << std::dec;
}

// A page whose elements are compared between paper and canvas.
struct ScaledCase {
    const char* name;
    std::string (*file)();
    // After a check: each failing element's message is on the page, so the
    // element shows its problem marker.
    bool checked;
    // The kinds of element with slanted or round edges, pictures or parts
    // placed at a share of their size, which the two resolutions round apart:
    // each of their units needs the canvas's lightness within a unit on paper.
    std::vector<std::string> rough;
};

std::string edge_case_page()
{
    return std::string(QV_SOURCE_DIR) + "/samples/pages/edge_cases.qvb";
}

// Every element on paper at scale 6 is its canvas picture with each pixel a
// square of 6 x 6 printer pixels: a border is a page unit thick, a 3D edge
// lies a unit inside the border, the gaps between cells, between a spin
// box's halves and before an input box's field are as wide as on the canvas,
// the problem marker as large; and along every link line each unit has the
// canvas's colour, so a dotted line is dotted. Texts, whose letters are laid
// out at the printer's resolution, are left out (their place and size are
// checked above).
TEST_F(PagePrint, ElementsOnPaperAreTheCanvasPictureScaled)
{
    constexpr int kDpi = 600;
    constexpr int kRasterDpi = 200; // two raster pixels a page unit at scale 6
    static const std::vector<ScaledCase> cases = {
        {"sample page", shell_test::sample_page, false, {"uml_slider", "uml_nstate"}},
        {"edge-case page", edge_case_page, true, {"uml_slider", "uml_nstate"}},
        {"class page", class_page, false, {"uml_class", "uml_interface", "uml_package", "uml_template"}},
    };
    for (const ScaledCase& page : cases) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(program.Start({QString::fromStdString(page.file())}));
        // The problem markers' squares, whose white cross runs slantwise.
        std::vector<QRect> markers;
        if (page.checked) {
            for (CUMLEntity* element : elements(*program.Page(), false)) {
                auto message = std::make_unique<CExportData>(element->GetExportData());
                if (message->kind == CExportData::Information)
                    continue;
                markers.push_back(QRect(page_box(*element).toRect().topLeft() + QPoint(3, 3), QSize(15, 15)));
                program.Page()->GetCheckMessages().push_back(std::move(message));
            }
            ASSERT_FALSE(markers.empty()) << "elements with a problem marker";
        }
        const QImage canvas = canvas_picture(program);
        const PrintedPage& printed = Printed(page.name, kDpi);
        const QImage paper = printed_units(printed, kRasterDpi, canvas.size());
        std::vector<QRectF> texts;
        for (const Word& w : printed.Words())
            texts.push_back(w.box.adjusted(-2, -2, 2, 2));
        const auto text_at = [&texts](QPoint unit) {
            const QPointF middle = QPointF(unit) + QPointF(0.5, 0.5);
            return std::any_of(texts.begin(), texts.end(), [middle](const QRectF& t) { return t.contains(middle); });
        };
        // A unit of a rough part matches when a unit within one on paper is
        // as dark or as light as the canvas's (a slanted or shifted edge
        // covers a unit's middle only in part).
        const auto dark_near = [&paper](QPoint unit, bool dark) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint near = unit + QPoint(dx, dy);
                    if (paper.rect().contains(near) && (qGray(paper.pixel(near)) < 128) == dark)
                        return true;
                }
            return false;
        };
        const auto in_marker = [&markers](QPoint unit) {
            return std::any_of(markers.begin(), markers.end(), [unit](const QRect& m) { return m.contains(unit); });
        };

        int compared = 0;
        for (CUMLEntity* element : elements(*program.Page(), false)) {
            const bool rough = std::find(page.rough.begin(), page.rough.end(), element->GetType()) != page.rough.end();
            const QRect box = page_box(*element).toRect() & canvas.rect();
            Difference difference;
            for (int v = box.top(); v <= box.bottom(); ++v)
                for (int u = box.left(); u <= box.right(); ++u) {
                    const QPoint unit(u, v);
                    if (text_at(unit))
                        continue;
                    const QRgb want = canvas.pixel(unit);
                    const QRgb got = paper.pixel(unit);
                    if (!same_colour(got, want) && !((rough || in_marker(unit)) && dark_near(unit, qGray(want) < 128)))
                        difference.Add(unit, got, want);
                }
            ++compared;
            EXPECT_EQ(difference.count, 0) << element->GetType() << " " << element->GetTypeCaption() << " at ("
                                           << box.left() << ", " << box.top() << "): " << difference;
        }
        EXPECT_GT(compared, 5);

        std::map<std::string, Difference> lines;
        for (const auto& [link, at] : link_line_points(*program.Page(), 1.0)) {
            const QPoint unit(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
            if (!canvas.rect().contains(unit))
                continue;
            if (!same_colour(paper.pixel(unit), canvas.pixel(unit)))
                lines[link].Add(unit, paper.pixel(unit), canvas.pixel(unit));
        }
        for (const auto& [link, difference] : lines)
            ADD_FAILURE() << "link line " << link << ": " << difference;
        program.Stop();
    }
}

} // namespace
