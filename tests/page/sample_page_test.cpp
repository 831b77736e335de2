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

#include "support/file_bytes.h"
#include "support/gui_application.h"
#include "support/page_round_trip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

const std::string kSamplePath = std::string(QV_SOURCE_DIR) + "/samples/pages/sample.qvb";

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

    auto* label = place<CUMLEntityLabel>(page, 0, "Teplota vody");
    label->SetText("Teplota vody");
    auto* monitor = place<CUMLEntityMonitor>(page, 1, "°C");
    MEMITEM binding;
    binding.SetUsed();
    binding.active_user = 1;
    binding.plc = 1;
    binding.address = 200;
    monitor->SetMemItem0(binding);
    place<CUMLEntityInputBox>(page, 2, "Žádaná teplota")->SetText("55");
    place<CUMLEntityLabelMulty>(page, 3, "Poznámky obsluhy", 60);
    place<CUMLEntityButton>(page, 4, "Čerpadlo");
    auto* link = place<CUMLEntityButtonURL>(page, 5, "Další stránka");
    link->SetTargetPage("dalsi.html");
    place<CUMLEntityBitArray>(page, 6, "Poruchy");
    place<CUMLEntitySpin>(page, 7, "Režim");
    place<CUMLEntityNState>(page, 8, "Ventil");
    place<CUMLEntityRadioButton>(page, 9, "Provoz");
    place<CUMLEntityProgressBar>(page, 10, "Výkon hořáku");
    place<CUMLEntitySlider>(page, 11, "Otevření klapky");
    // The calendar grows to its minimum size; the rest of its row moves along
    // so that nothing overlaps.
    auto* calendar = place<CUMLEntityKalendar>(page, 12, "Datum");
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

TEST_F(SamplePage, IsWhatTheProgramWrites)
{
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
}

TEST_F(SamplePage, LoadsAndSavesBackByteForByte)
{
    // Read with the other language than it was written in: nothing of the
    // language may leak into what is saved.
    use_language("en");
    qv_test::expect_saves_back_byte_for_byte(kSamplePath);
}

} // namespace
