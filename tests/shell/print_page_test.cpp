// Printing as the program prints: the sample page and the class page go
// through the view's print (the canvas's PrintPage) onto PDF writers of 600,
// 1200 and 72 dots per inch, and are read back with poppler's tools
// (pdftotext, pdfimages, pdftoppm). On paper the page looks as on the canvas
// at the print scale: every text whole, inside its element and in the
// proportions that the page has at scale 1; pictures at their box's size;
// every link line inked along its whole length, whichever way it runs. The
// print preview shows the same.

#include "shell_fixture.h"

#include "canvas/widgets/diagram_editor.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "page/widgets/uml_editor.h"
#include "support/image_ink.h"
#include "support/modal_answer.h"
#include "support/temp_folder.h"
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
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

constexpr int kScreenDpi = 96;

std::string class_page()
{
    return std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb";
}

// Runs one of poppler's tools; its standard output. A tool that is missing
// or fails fails the case (scripts/install-deps.sh installs them).
QByteArray run_tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(30'000)) {
        ADD_FAILURE() << program.toStdString() << " does not start (poppler-utils installed?)";
        return {};
    }
    process.waitForFinished(60'000);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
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

    std::vector<Word> Words() const
    {
        std::vector<Word> words;
        const QString html = QString::fromUtf8(run_tool("pdftotext", {"-bbox", file, "-"}));
        static const QRegularExpression word(
            R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
        for (auto match = word.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QRectF points(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            QString text = m.captured(5);
            text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
            words.push_back({text.toStdString(), ToPageUnits(points)});
        }
        return words;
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

    // The page as a viewer shows it at the given resolution.
    QImage Raster(int dpi, const qv_test::TempFolder& folder) const
    {
        const QString stem = QString::fromStdString(folder / "raster");
        run_tool("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", file, stem});
        return QImage(stem + ".png");
    }
};

// Prints the program's active page on a PDF writer of that resolution.
PrintedPage print_active_page(ShellProgram& program, int dpi, const std::string& file)
{
    PrintedPage printed;
    printed.file = QString::fromStdString(file);
    QPdfWriter writer(printed.file);
    writer.setResolution(dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
    EXPECT_TRUE(program.View()->PrintTo(&writer));
    printed.origin = writer.pageLayout().paintRectPoints().topLeft();
    printed.pointsPerUnit = CDiagramEditor::PrintScale(dpi, kScreenDpi) * 72.0 / dpi;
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

// The points along each link segment of the page, in page units, where its
// line must show: every 4 units, leaving out the marker-sized ends where
// arrowheads, diamonds and the joined elements' borders lie.
std::vector<std::pair<std::string, QPointF>> link_line_points(CUMLEntityContainer& page)
{
    std::vector<std::pair<std::string, QPointF>> points;
    for (CUMLEntity* link : elements(page, true)) {
        const qv::Rect r = link->GetRect();
        const QPointF from(r.left, r.top);
        const QPointF to(r.right, r.bottom);
        const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
        const std::string name = link->GetName() + (r.left > r.right || r.top > r.bottom ? " (backwards)" : "");
        for (double s = 20.0; s <= length - 20.0; s += 4.0)
            points.emplace_back(name, from + (to - from) * (s / length));
    }
    return points;
}

struct PageCase {
    const char* name;
    std::string (*file)();
    std::vector<std::string> words; // whole words the page shows
    bool wordsInsideElements;       // every word but a link's lies in its element's box
};

const std::vector<PageCase>& page_cases()
{
    static const std::vector<PageCase> cases = {
        {"sample page", shell_test::sample_page,
         {"Teplota", "vody", "měření", "Text", "1", "ButtonON", "Odkaz", "Hořák", "Čerpadlo", "Alarm", "Auto",
          "Ruční", "Vyp", "Topný", "plán", "Abcd", "10:20", "100"},
         true},
        {"class page", class_page,
         {"Device", "Motor", "Queue", "IController", "commands", "Drives", "Sensors", "+Start(", "-m_speed:double"},
         false},
    };
    return cases;
}

class PagePrint : public ::testing::Test {
protected:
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
        const std::vector<Word> reference = print_active_page(program, kScreenDpi, files / "reference.pdf").Words();
        for (const std::string& expected : page.words)
            EXPECT_TRUE(std::any_of(reference.begin(), reference.end(), [&](const Word& w) { return w.text == expected; }))
                << "\"" << expected << "\" at scale 1";

        for (const int dpi : {600, 1200, 72}) {
            SCOPED_TRACE(dpi);
            const std::vector<Word> words = print_active_page(program, dpi, files / "page.pdf").Words();
            EXPECT_EQ(words.size(), reference.size());
            // At a whole scale every length is the page's times the scale; at
            // 0.75 each is rounded to the printer's pixels on its own, and
            // a class's rows add their roundings up.
            const double scale = CDiagramEditor::PrintScale(dpi, kScreenDpi);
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
        const int expected = static_cast<int>(std::lround(dpi / CDiagramEditor::PrintScale(dpi, kScreenDpi)));
        for (const auto& [x, y] : resolutions) {
            EXPECT_NEAR(x, expected, 1);
            EXPECT_NEAR(y, expected, 1);
        }
    }
}

// Seen at a viewer's resolution, every link line shows ink along its whole
// length: those drawn left to right and top to bottom, and those drawn the
// other way.
TEST_F(PagePrint, LinkLinesShowAlongTheirWholeLength)
{
    constexpr int kViewerDpi = 100;
    for (const PageCase& page : page_cases()) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(program.Start({QString::fromStdString(page.file())}));
        const auto points = link_line_points(*program.Page());
        ASSERT_FALSE(points.empty());
        for (const int dpi : {600, 1200, 72}) {
            SCOPED_TRACE(dpi);
            const PrintedPage printed = print_active_page(program, dpi, files / "page.pdf");
            const QImage raster = printed.Raster(kViewerDpi, files);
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
    const double scale = CDiagramEditor::PrintScale(printer.logicalDpiX(), kScreenDpi);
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
        const auto points = link_line_points(*program.Page());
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
    const qv::Size size = program.Editor()->GetVirtualSize();
    QImage canvas(size.cx, size.cy, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        program.Editor()->Print(&painter, {0, 0, size.cx, size.cy}, 1.0);
    }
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

} // namespace
