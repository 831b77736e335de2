// A page of 5,000 widgets of all fifteen kinds, a tenth of them multi-state
// images whose states share the four sample pictures, in a grid of 100 x 50
// cells of 110 x 56 (a panel page much larger than the window: the 1920 x
// 1080 viewport shows some 330 of them). One full repaint of the viewport,
// and load-to-first-paint: reading the page file into a new page canvas
// (pictures decoded afresh) and painting it. A stress case packs all 5,000
// into the viewport itself (cells of 19 x 21, overlapping) and repaints it.

#include "foundation/qt/image_cache.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "widgets/uml_entity_bit_array.h"
#include "widgets/uml_entity_button.h"
#include "widgets/uml_entity_button_url.h"
#include "widgets/uml_entity_dstring.h"
#include "widgets/uml_entity_input_box.h"
#include "widgets/uml_entity_kalendar.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_label_multy.h"
#include "widgets/uml_entity_monitor.h"
#include "widgets/uml_entity_nstate.h"
#include "widgets/uml_entity_progress_bar.h"
#include "widgets/uml_entity_radio_button.h"
#include "widgets/uml_entity_rtc.h"
#include "widgets/uml_entity_slider.h"
#include "widgets/uml_entity_spin.h"
#include "widgets/widget_factories.h"
#include "support/image_ink.h"
#include "support/temp_folder.h"
#include "support/widget_application.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// With 100 columns the 5,000 widgets fill 50 rows; build_page derives the row count from these two
// values.
constexpr int kWidgets = 5000;
constexpr int kColumns = 100;

// One arrangement of the grid: pitchX and pitchY are the distance between neighbouring cells'
// top-left corners, and widgetSize caps the widget's default size in each direction.
struct Layout {
    int pitchX;
    int pitchY;
    qv::Size widgetSize; // at most this, within the kind's minimum
};
// Widgets of at most 100 x 48 in cells of 110 x 56 leave gaps of 10 and 8 between neighbours; the
// page spans 100 x 110 = 11,000 by 50 x 56 = 2,800, far beyond the viewport.
constexpr Layout kPanelLayout{110, 56, {100, 48}};
// 100 x 19 = 1,900 by 50 x 21 = 1,050 fits inside 1920 x 1080, and the 400 x 400 cap lets a widget
// keep a default size larger than its 19 x 21 cell, so it overlaps its neighbours.
constexpr Layout kPackedLayout{19, 21, {400, 400}};
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Built once on first call; the paths are joined to the source folder given by QV_SOURCE_DIR.
const std::vector<std::string>& pictures()
{
    static const std::vector<std::string> files = {
        std::string(QV_SOURCE_DIR) + "/samples/pages/images/tank_full.png",
        std::string(QV_SOURCE_DIR) + "/samples/pages/images/tank_low.png",
        std::string(QV_SOURCE_DIR) + "/samples/pages/images/valve_open.png",
        std::string(QV_SOURCE_DIR) + "/samples/pages/images/valve_closed.png",
    };
    return files;
}

// The fourteen kinds besides the multi-state image, in turn.
std::unique_ptr<CUMLEntity> other_kind(int i)
{
    // Only indices that are not multiples of ten arrive here, so the kind cycles by i % 14; for
    // example, i = 23 gives 9, a progress bar.
    switch (i % 14) {
    case 0: return std::make_unique<CUMLEntityMonitor>();
    case 1: {
        auto box = std::make_unique<CUMLEntityInputBox>();
        // The index goes into the text so that no two input boxes, labels or calendars draw the
        // same string.
        box->SetText("Set " + std::to_string(i));
        return box;
    }
    case 2: {
        auto label = std::make_unique<CUMLEntityLabel>();
        label->SetText("Label " + std::to_string(i));
        return label;
    }
    case 3: return std::make_unique<CUMLEntityLabelMulty>();
    case 4: return std::make_unique<CUMLEntityButton>();
    case 5: return std::make_unique<CUMLEntityButtonURL>();
    case 6: return std::make_unique<CUMLEntityBitArray>();
    case 7: return std::make_unique<CUMLEntitySpin>();
    case 8: return std::make_unique<CUMLEntityRadioButton>();
    case 9: return std::make_unique<CUMLEntityProgressBar>();
    case 10: return std::make_unique<CUMLEntitySlider>();
    case 11: {
        auto calendar = std::make_unique<CUMLEntityKalendar>();
        calendar->SetText("Plan " + std::to_string(i));
        return calendar;
    }
    case 12: return std::make_unique<CUMLEntityDString>();
    default: return std::make_unique<CUMLEntityRTC>();
    }
}

void build_page(CUMLEntityContainer& page, const Layout& layout)
{
    // Room for the whole grid plus a margin: the panel layout gives 11,000 + 400 by 2,800 + 200,
    // and the packed layout 1,900 + 400 by 1,050 + 200.
    page.SetVirtualSize({kColumns * layout.pitchX + 400, kWidgets / kColumns * layout.pitchY + 200});
    page.SetSnapToGrid(false);
    page.SetGridVisible(false);
    for (int i = 0; i < kWidgets; ++i) {
        std::unique_ptr<CUMLEntity> widget;
        const int x = (i % kColumns) * layout.pitchX;
        const int y = (i / kColumns) * layout.pitchY;
        // Every tenth widget (i = 0, 10, 20, …), 500 in all, is a multi-state image whose list
        // holds the four pictures with state values 0 to 3.
        if (i % 10 == 0) {
            auto image = std::make_unique<CUMLEntityNState>();
            for (std::size_t k = 0; k < pictures().size(); ++k)
                image->GetStateList()->Add(pictures()[k], static_cast<float>(k));
            // The selected state cycles through the four pictures, so each is drawn; for example,
            // i = 30 gives 3 % 4 = 3, the fourth picture.
            image->GetStateList()->selected = (i / 10) % 4;
            widget = std::move(image);
        } else {
            widget = other_kind(i);
        }
        const qv::Size size = widget->GetDefaultSize();
        // Each side is the smaller of the default and the cap; a default of 120 x 60 under the
        // panel layout becomes 100 x 48.
        widget->SetRect(x, y, x + std::min(size.cx, layout.widgetSize.cx), y + std::min(size.cy, layout.widgetSize.cy));
        page.Add(std::move(widget));
    }
}

// The page file of a layout, written once.
std::string page_file(const Layout& layout)
{
    // The folder lives until the process ends, and the file name carries pitchX (widgets-110.qvb,
    // widgets-19.qvb), so each layout keeps its own file.
    static qv_test::TempFolder folder("qv-widget-bench");
    const std::string path = folder / ("widgets-" + std::to_string(layout.pitchX) + ".qvb");
    // Built and saved only while the file is missing, so later calls reuse it. A failed save
    // returns an empty path, whose Load then fails and skips the benchmark.
    if (!std::filesystem::exists(path)) {
        register_widget_factories();
        CUMLEntityContainer page;
        build_page(page, layout);
        if (!page.Save(path))
            return std::string();
    }
    return path;
}

// The page is declared before the editor, which is given its address, and the destructor drops the
// editor first, so the editor never outlives the page it draws.
struct Canvas {
    CUMLEntityContainer page;
    std::unique_ptr<CUMLEditor> editor;

    Canvas()
    {
        editor = std::make_unique<CUMLEditor>();
        editor->Create(&page);
        editor->resize(kWidth, kHeight);
        // The window is shown as far as the widget system is concerned, but nothing appears on
        // screen.
        editor->setAttribute(Qt::WA_DontShowOnScreen);
        editor->show();
    }
    ~Canvas() { editor.reset(); }

    // Paints over whatever the image holds; the image is not cleared first.
    void Paint(QImage& image)
    {
        QPainter painter(&image);
        editor->PaintViewport(painter);
    }
};

void repaint(benchmark::State& state, const Layout& layout)
{
    qv_test::ensure_widget_application();
    register_widget_factories();
    Canvas canvas;
    // Also taken when page_file returned an empty path after a failed save.
    if (!canvas.page.Load(page_file(layout)) || canvas.page.GetSize() == 0) {
        state.SkipWithError("the page did not load");
        return;
    }
    canvas.editor->SetupScrollbars();
    // Sized after SetupScrollbars, since the scrollbars take space from the viewport.
    QImage image(canvas.editor->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    canvas.Paint(image); // the first paint settles sizes that follow drawing
    if (qv_test::ink_box(image, qRgb(255, 255, 255)).isEmpty()) {
        state.SkipWithError("the page did not paint its widgets");
        return;
    }
    // Taken after the untimed first paint, so the counter below holds only the decodes caused by
    // the timed repaints.
    const long long decodes = image_cache_decode_count();
    for (auto _ : state) {
        canvas.Paint(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["widgets"] = canvas.page.GetSize();
    state.counters["decodes"] = static_cast<double>(image_cache_decode_count() - decodes);
}

void BM_FullRepaint(benchmark::State& state)
{
    repaint(state, kPanelLayout);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_FullRepaintAllInView(benchmark::State& state)
{
    repaint(state, kPackedLayout);
}
BENCHMARK(BM_FullRepaintAllInView)->Unit(benchmark::kMillisecond);

void BM_LoadToFirstPaint(benchmark::State& state)
{
    qv_test::ensure_widget_application();
    register_widget_factories();
    const std::string file = page_file(kPanelLayout);
    for (auto _ : state) {
        // The cache is emptied inside the timed part, so every iteration decodes the pictures
        // again.
        clear_image_cache();
        auto canvas = std::make_unique<Canvas>();
        if (!canvas->page.Load(file) || canvas->page.GetSize() == 0) {
            state.SkipWithError("the page did not load");
            break;
        }
        canvas->editor->SetupScrollbars();
        QImage image(canvas->editor->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        canvas->Paint(image);
        benchmark::DoNotOptimize(image.constBits());
        // Closing the page is not part of loading it.
        state.PauseTiming();
        canvas.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
