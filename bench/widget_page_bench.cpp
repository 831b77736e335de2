// A page of 5,000 widgets of all fifteen kinds, every one of them inside one
// 1920 x 1080 viewport (a grid of 100 x 50 with overlapping widgets), a tenth
// of them multi-state images whose states share the four sample pictures.
// One full repaint of the viewport, and load-to-first-paint: reading the
// page file into a new page canvas (pictures decoded afresh) and painting it.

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
#include "support/temp_folder.h"
#include "support/widget_application.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidgets = 5000;
constexpr int kColumns = 100;
constexpr int kPitchX = 19;
constexpr int kPitchY = 21;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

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
    switch (i % 14) {
    case 0: return std::make_unique<CUMLEntityMonitor>();
    case 1: {
        auto box = std::make_unique<CUMLEntityInputBox>();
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

void build_page(CUMLEntityContainer& page)
{
    page.SetVirtualSize({kWidth + 400, kHeight + 200});
    page.SetSnapToGrid(false);
    page.SetGridVisible(false);
    for (int i = 0; i < kWidgets; ++i) {
        std::unique_ptr<CUMLEntity> widget;
        const int x = (i % kColumns) * kPitchX;
        const int y = (i / kColumns) * kPitchY;
        if (i % 10 == 0) {
            auto image = std::make_unique<CUMLEntityNState>();
            for (std::size_t k = 0; k < pictures().size(); ++k)
                image->GetStateList()->Add(pictures()[k], static_cast<float>(k));
            image->GetStateList()->selected = (i / 10) % 4;
            widget = std::move(image);
        } else {
            widget = other_kind(i);
        }
        const qv::Size size = widget->GetDefaultSize();
        widget->SetRect(x, y, x + size.cx, y + size.cy);
        page.Add(std::move(widget));
    }
}

// The page file, written once.
const std::string& page_file()
{
    static qv_test::TempFolder folder("qv-widget-bench");
    static const std::string file = [] {
        register_widget_factories();
        CUMLEntityContainer page;
        build_page(page);
        const std::string path = folder / "widgets.qvb";
        page.Save(path);
        return path;
    }();
    return file;
}

struct Canvas {
    CUMLEntityContainer page;
    std::unique_ptr<CUMLEditor> editor;

    Canvas()
    {
        editor = std::make_unique<CUMLEditor>();
        editor->Create(&page);
        editor->resize(kWidth, kHeight);
        editor->setAttribute(Qt::WA_DontShowOnScreen);
        editor->show();
    }
    ~Canvas() { editor.reset(); }

    void Paint(QImage& image)
    {
        QPainter painter(&image);
        editor->PaintViewport(painter);
    }
};

void BM_FullRepaint(benchmark::State& state)
{
    qv_test::ensure_widget_application();
    register_widget_factories();
    Canvas canvas;
    canvas.editor->LoadPage(page_file());
    canvas.editor->SetupScrollbars();
    QImage image(canvas.editor->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    canvas.Paint(image); // the first paint settles sizes that follow drawing
    const long long decodes = image_cache_decode_count();
    for (auto _ : state) {
        canvas.Paint(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["widgets"] = canvas.page.GetSize();
    state.counters["decodes"] = static_cast<double>(image_cache_decode_count() - decodes);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_LoadToFirstPaint(benchmark::State& state)
{
    qv_test::ensure_widget_application();
    register_widget_factories();
    const std::string& file = page_file();
    for (auto _ : state) {
        clear_image_cache();
        auto canvas = std::make_unique<Canvas>();
        canvas->editor->LoadPage(file);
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
