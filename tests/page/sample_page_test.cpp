// The sample page in samples/pages: every widget kind and a link between two
// widgets, written by this program. The sample is what the generator below
// writes (set QV_WRITE_SAMPLE_PAGE=1 to write it anew after a format change),
// and it loads and saves back byte for byte.

#include "page/uml_entity_container.h"

#include "foundation/lang_strings.h"
#include "page/uml_control_factory.h"
#include "page/uml_line_segment.h"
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

#include <QGuiApplication>

#include "support/english_texts.h"
#include "support/file_bytes.h"
#include "support/gui_application.h"
#include "support/page_round_trip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

const std::string kSamplePath = std::string(QV_SOURCE_DIR) + "/samples/pages/sample.qvb";
const std::string kEdgeCasesPath = std::string(QV_SOURCE_DIR) + "/samples/pages/edge_cases.qvb";
const std::string kImagesFolder = std::string(QV_SOURCE_DIR) + "/samples/pages/images";
const std::string kSampleProject = std::string(QV_SOURCE_DIR) + "/samples/plant/plant.prj";

using qv_test::read_bytes;

void use_language(const char* folder)
{
    ASSERT_TRUE(set_lang_bundle(std::string(QV_SOURCE_DIR) + "/resources/lang/" + folder));
    LoadLangStrings();
}

class SamplePage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Widgets measure their texts with the application's fonts.
        qv_test::ensure_gui_application();
        register_widget_factories();
    }
};

// Places a widget in the sample's grid of three columns and gives it a title.
template <class W>
W* place(CUMLEntityContainer& page, int index, const std::string& title, int height = 40)
{
    auto widget = std::make_unique<W>();
    const double left = 20 + (index % 3) * 220;
    const double top = 60 + (index / 3) * 90;
    widget->SetRect(left, top, left + 180, top + height);
    widget->SetTitle(title);
    W* placed = widget.get();
    page.Add(std::move(widget));
    return placed;
}

// The sample page as the program builds it, in Czech like its users.
void build_sample(CUMLEntityContainer& page)
{
    page.SetVirtualSize({700, 560});
    page.SetAppTitle("Ukázková stránka – kotelna");
    page.SetGridSize(10);
    // The sample PLC project, so that the bindings offer its variables.
    page.SetProjectPath(kSampleProject);
    // The page talks to the PLC that serves it, so that the sample exports as
    // it comes.
    page.SetConnectionMode(1);

    auto* label = place<CUMLEntityLabel>(page, 0, "Teplota vody");
    label->SetText("Teplota vody");
    auto* monitor = place<CUMLEntityMonitor>(page, 1, "62,5");
    MEMITEM binding;
    binding.SetUsed();
    binding.active_user = 1;
    binding.plc = 1;
    binding.address = 200;
    monitor->SetMemItem0(binding);
    monitor->GetShowFormat0()->suffix = " °C";
    place<CUMLEntityInputBox>(page, 2, "Žádaná teplota")->SetText("°C");
    auto* notes = place<CUMLEntityLabelMulty>(page, 3, "Poznámky obsluhy", 60);
    for (const char* text : {"Provoz", "Porucha", "Údržba"})
        notes->GetStringValueArray0()->Add(text, static_cast<float>(notes->GetStringValueArray0()->GetSize()));
    place<CUMLEntityButton>(page, 4, "Čerpadlo");
    auto* link = place<CUMLEntityButtonURL>(page, 5, "Další stránka");
    link->SetTargetPage("dalsi.html");
    // One bit a row, so that each text has the column's width and shows whole.
    auto* faults = place<CUMLEntityBitArray>(page, 6, "Poruchy", 72);
    faults->GetLookItem().orientation = 1;
    faults->GetStringValueArray0()->entries.clear();
    for (const char* text : {"Hořák", "Čerpadlo", "Alarm"})
        faults->GetStringValueArray0()->Add(text, static_cast<float>(faults->GetStringValueArray0()->GetSize()));
    place<CUMLEntitySpin>(page, 7, "Režim");
    // The valve's two states, pictures beside the page file.
    auto* valve = place<CUMLEntityNState>(page, 8, "Ventil");
    valve->GetStateList()->Add(kImagesFolder + "/valve_closed.png", 0);
    valve->GetStateList()->Add(kImagesFolder + "/valve_open.png", 1);
    valve->GetStateList()->selected = 1;
    valve->UpdateMinimumSize();
    auto* mode = place<CUMLEntityRadioButton>(page, 9, "Provoz");
    mode->GetStringValueArray0()->entries.clear();
    for (const char* text : {"Auto", "Ruční", "Vyp"})
        mode->GetStringValueArray0()->Add(text, static_cast<float>(mode->GetStringValueArray0()->GetSize() + 1));
    auto* burner = place<CUMLEntityProgressBar>(page, 10, "68");
    burner->GetShowFormat0()->suffix = " %";
    COLORITEM bar = *burner->GetColorItem();
    bar.fore_color = 0x3C9A3C;
    bar.fore_set = 1;
    burner->SetColorItem(bar);
    burner->SetColorPair(1, "#3c9a3c");
    auto* damper = place<CUMLEntitySlider>(page, 11, "Otevření klapky", 48);
    damper->SetColorPair(1, "rgb(40,110,200)");
    // The calendar grows to its minimum size; the rest of its row moves along
    // so that nothing overlaps.
    auto* calendar = place<CUMLEntityKalendar>(page, 12, "Datum");
    calendar->SetText("Topný plán");
    double left = calendar->GetRight() + 30;
    for (CUMLEntity* widget : {static_cast<CUMLEntity*>(place<CUMLEntityDString>(page, 13, "Hlášení")),
                               static_cast<CUMLEntity*>(place<CUMLEntityRTC>(page, 14, "Čas"))}) {
        widget->SetRect(left, widget->GetTop(), left + 180, widget->GetBottom());
        left += 200;
    }

    // A link from the label's right side to the monitor's left side.
    const qv::Rect from = label->GetRect();
    const qv::Rect to = monitor->GetRect();
    const int y = from.top + from.Height() / 2;
    auto segment = std::make_unique<CUMLLineSegment>();
    segment->SetRect(from.right, y, to.left, y);
    segment->SetLink(LinkStart, label->GetName());
    segment->SetLinkType(LinkStart, LinkRight);
    segment->SetLinkOffset(LinkStart, y - from.top);
    segment->SetLink(LinkEnd, monitor->GetName());
    segment->SetLinkType(LinkEnd, LinkLeft);
    segment->SetLinkOffset(LinkEnd, y - to.top);
    segment->SetStyle(CUMLLineSegment::StyleOpenArrowEnd);
    segment->SetTitle("měření");
    page.Add(std::move(segment));
}

// Places a widget at a given rectangle (the minimum size still holds).
template <class W>
W* put(CUMLEntityContainer& page, qv::Rect rect, const std::string& title = std::string())
{
    auto widget = std::make_unique<W>();
    widget->SetRect(rect);
    if (!title.empty())
        widget->SetTitle(title);
    W* placed = widget.get();
    page.Add(std::move(widget));
    return placed;
}

// A page of the edge cases a panel designer runs into: texts far longer than
// their widgets, widgets at their smallest, empty lists and pictures that are
// missing, turned and reversed scales.
void build_edge_cases(CUMLEntityContainer& page)
{
    page.SetVirtualSize({1000, 640});
    page.SetAppTitle("Edge cases");
    page.SetGridSize(10);
    const std::string longText = "A very long text that does not fit its widget at all";

    // Row 1: long texts in small widgets.
    put<CUMLEntityLabel>(page, {20, 20, 120, 40})->SetText(longText);
    auto* monitor = put<CUMLEntityMonitor>(page, {140, 20, 240, 40});
    monitor->GetShowFormat0()->prefix = "Temperature of the return water: ";
    monitor->GetShowFormat0()->suffix = " degrees Celsius";
    put<CUMLEntityInputBox>(page, {260, 20, 360, 44})->SetText("Setpoint");
    auto* button = put<CUMLEntityButton>(page, {20, 60, 100, 80});
    button->SetOnState(longText, 100.0f);
    put<CUMLEntityButtonURL>(page, {120, 60, 200, 80})->SetCaption(longText);
    put<CUMLEntityDString>(page, {220, 60, 300, 80}, longText);
    put<CUMLEntityKalendar>(page, {560, 20, 810, 95})->SetText(longText + ", " + longText);

    // Row 2: every kind at its smallest (a zero rectangle grows to the minimum).
    int x = 20;
    const auto tiny = [&page, &x](auto* widget) {
        widget->SetRect(qv::Rect{x, 120, x, 120});
        x += widget->GetRect().Width() + 14;
    };
    tiny(put<CUMLEntityMonitor>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntityInputBox>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntityLabel>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntityLabelMulty>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntityButton>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntityButtonURL>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntityBitArray>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntitySpin>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntityRadioButton>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntityProgressBar>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntitySlider>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntityDString>(page, {0, 0, 0, 0}));
    tiny(put<CUMLEntityRTC>(page, {0, 0, 0, 0}));

    // Row 3: empty lists, a missing picture, texts left empty.
    put<CUMLEntityBitArray>(page, {20, 190, 200, 210})->GetStringValueArray0()->entries.clear();
    put<CUMLEntityRadioButton>(page, {220, 190, 370, 210})->GetStringValueArray0()->entries.clear();
    put<CUMLEntityLabelMulty>(page, {390, 190, 470, 210});
    put<CUMLEntityNState>(page, {490, 190, 590, 290});
    auto* missing = put<CUMLEntityNState>(page, {610, 190, 710, 290}, "Missing picture");
    missing->GetStateList()->Add(kImagesFolder + "/no_such_picture.png", 0);
    missing->UpdateMinimumSize();
    put<CUMLEntityInputBox>(page, {20, 230, 120, 254})->SetText("");
    put<CUMLEntityKalendar>(page, {140, 230, 390, 305})->SetText("");

    // Row 4: turned, reversed and far ranges.
    auto* tall = put<CUMLEntityProgressBar>(page, {20, 330, 44, 402});
    LOOKITEM look = tall->GetLookItem();
    look.orientation = 1;
    tall->SetLookItem(look);
    auto* upright = put<CUMLEntitySlider>(page, {70, 330, 130, 530});
    look = upright->GetLookItem();
    look.orientation = 1;
    upright->SetLookItem(look);
    auto* reversed = put<CUMLEntitySlider>(page, {160, 330, 460, 378});
    look = reversed->GetLookItem();
    look.fourth_option = 1;
    reversed->SetLookItem(look);
    reversed->GetMinMax0()->minimum = -50;
    reversed->GetMinMax0()->maximum = 50;
    auto* far = put<CUMLEntitySlider>(page, {160, 400, 460, 448});
    far->GetMinMax0()->minimum = -1e12;
    far->GetMinMax0()->maximum = 1e12;
    auto* fractions = put<CUMLEntitySlider>(page, {160, 470, 264, 518});
    fractions->GetMinMax0()->minimum = 0.9;
    fractions->GetMinMax0()->maximum = 5.7;
    auto* large = put<CUMLEntityKalendar>(page, {480, 320, 730, 395});
    large->SetMode(1);
    large->ApplyModeSize();
}

TEST_F(SamplePage, EdgeCasePageIsWhatTheProgramWrites)
{
    const auto languageTexts = qv_test::keep_language_texts();
    use_language("en");
    CUMLEntityContainer page;
    build_edge_cases(page);
    std::string text;
    page.GetText(text, kEdgeCasesPath);
    if (std::getenv("QV_WRITE_SAMPLE_PAGE") != nullptr) {
        ASSERT_TRUE(page.Save(kEdgeCasesPath));
        GTEST_SKIP() << "edge-case page written to " << kEdgeCasesPath;
    }
    EXPECT_EQ(read_bytes(kEdgeCasesPath), text)
        << "the edge-case page is out of date: run this test with QV_WRITE_SAMPLE_PAGE=1";
}

TEST_F(SamplePage, IsWhatTheProgramWrites)
{
    const auto languageTexts = qv_test::keep_language_texts();
    use_language("cz");
    CUMLEntityContainer page;
    build_sample(page);
    QV_EXPECT_SAMPLE_IS_CURRENT(page, kSamplePath);
}

TEST_F(SamplePage, HoldsEveryWidgetKindAndALink)
{
    CUMLEntityContainer page;
    ASSERT_TRUE(page.Load(kSamplePath));
    EXPECT_EQ(page.GetPageLineVersion(), 20);
    std::set<std::string> types;
    for (int i = 0; i < page.GetSize(); ++i)
        types.insert(page.GetAt(i)->GetType());
    for (int slot = 0; slot < CUMLControlFactory::kWidgetSlotCount; ++slot)
        EXPECT_EQ(types.count(CUMLControlFactory::GetSlotTypeName(static_cast<CUMLControlFactory::Slot>(slot))), 1u)
            << CUMLControlFactory::GetSlotTypeName(static_cast<CUMLControlFactory::Slot>(slot));

    auto* segment = dynamic_cast<CUMLLineSegment*>(page.GetAt(page.GetSize() - 1));
    ASSERT_NE(segment, nullptr);
    ASSERT_NE(page.GetStartEntity(segment), nullptr);
    ASSERT_NE(page.GetEndEntity(segment), nullptr);
    EXPECT_EQ(page.GetStartEntity(segment)->GetType(), "uml_label");
    EXPECT_EQ(page.GetEndEntity(segment)->GetType(), "uml_monitor");
    EXPECT_EQ(page.GetAppTitle(), "Ukázková stránka – kotelna");
    // The project, written relative to the page file, found from where the page lies.
    EXPECT_NE(read_bytes(kSamplePath).find(",../plant/plant.prj,"), std::string::npos);
    EXPECT_EQ(std::filesystem::path(page.GetProjectPath()).lexically_normal(),
              std::filesystem::path(kSampleProject).lexically_normal());
}

TEST_F(SamplePage, LoadsAndSavesBackByteForByte)
{
    // Read with the other language than it was written in: nothing of the
    // language may leak into what is saved.
    const auto languageTexts = qv_test::keep_language_texts();
    use_language("en");
    for (const std::string& sample : {kSamplePath, kEdgeCasesPath})
        qv_test::expect_saves_back_byte_for_byte(sample);
}

} // namespace
