// The item pages of the widget property dialog, each on a widget of the
// sample page with realistic values, shown as the dialog's tab would show it.

#include "gallery.h"

#include "foundation/widgets/dialog_text.h"
#include "page/uml_entity_container.h"
#include "widgets/qt/colour_page.h"
#include "widgets/qt/colour_range_page.h"
#include "widgets/qt/script_page.h"
#include "widgets/qt/event_page.h"
#include "widgets/qt/font_page.h"
#include "widgets/qt/look_page.h"
#include "widgets/qt/value_range_page.h"
#include "widgets/qt/position_page.h"
#include "widgets/qt/display_format_page.h"
#include "widgets/qt/text_list_page.h"
#include "widgets/qt/value_list_page.h"
#include "widgets/qt/state_list_ctrl.h"
#include "widgets/uml_entity_bit_array.h"
#include "widgets/uml_entity_button_url.h"
#include "widgets/uml_entity_input_box.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_label_multy.h"
#include "widgets/uml_entity_monitor.h"
#include "widgets/uml_entity_progress_bar.h"
#include "widgets/widget_factories.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>

namespace {

// The sample page, loaded once for all the screens.
CUMLEntityContainer& sample_page()
{
    // The lambda runs only on the first call. Widget factories are registered before the page is
    // loaded. The Load result is kept only so that the lambda runs once; it is never checked.
    static CUMLEntityContainer page;
    static const bool loaded = [] {
        register_widget_factories();
        return page.Load(qv_screens::source_folder() + "/samples/pages/sample.qvb");
    }();
    (void)loaded;
    return page;
}

// The first widget of that class on the sample page.
template <class W>
W& sample_widget()
{
    // Scans the page in order and returns the first entry whose dynamic_cast to W succeeds. If
    // none matches, a default-built static W for that type is returned, so callers always get a
    // widget.
    CUMLEntityContainer& page = sample_page();
    for (int i = 0; i < page.GetSize(); ++i) {
        if (auto* widget = dynamic_cast<W*>(page.GetAt(i)))
            return *widget;
    }
    static W fallback;
    return fallback;
}

// The page in a tab under its title, filled from the widget.
std::unique_ptr<QWidget> tab_of(CItemPage* page, const QString& title, const CUMLEntity& widget,
                                QSize size = QSize(460, 340))
{
    // The page is passed as a raw pointer; addTab reparents it to the tab widget, which belongs to
    // the window. Load fills the page from the widget before the page is added.
    auto window = std::make_unique<QWidget>();
    auto* tabs = new QTabWidget(window.get());
    page->Load(widget);
    tabs->addTab(page, title);
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(tabs);
    window->setWindowTitle(title);
    window->resize(size);
    return window;
}

template <class Page>
std::unique_ptr<QWidget> item_tab(const CUMLEntity& widget, QSize size = QSize(460, 340))
{
    // The tab title comes from the page's language text id. Pages whose title is not a language id
    // go through tab_of directly, as the script page does.
    return tab_of(new Page, lang_qtext(Page::kTitleId), widget, size);
}

} // namespace

QV_SCREEN(make_format_page, "item-page-format")
{
    // The screens edit the shared sample widget in place, and the page is static, so the edits
    // stay for later screens that use the same widget. The label, for one, is changed in turn by
    // the colour, font, position and script screens.
    CUMLEntityMonitor& monitor = sample_widget<CUMLEntityMonitor>();
    // The format is copied, changed and written back with the setter; the screens below follow the
    // same pattern.
    SHOWFORMAT format = *monitor.GetShowFormat0();
    format.format_mode = 1;
    format.precision = 1;
    format.width = -1;
    format.prefix = "T = ";
    format.suffix = " °C";
    format.text_flag = 1;
    format.text = " ";
    monitor.SetShowFormat0(format);
    return item_tab<idlgCShowFormat>(monitor);
}

QV_SCREEN(make_range_page, "item-page-range")
{
    CUMLEntityInputBox& input = sample_widget<CUMLEntityInputBox>();
    // The input range is set to 0 to 120.5.
    MINMAX range = *input.GetMinMax0();
    range.minimum = 0;
    range.maximum = 120.5;
    input.SetMinMax0(range);
    return item_tab<idlgCMinmax>(input, QSize(360, 180));
}

QV_SCREEN(make_colour_page, "item-page-colours")
{
    CUMLEntityLabel& label = sample_widget<CUMLEntityLabel>();
    COLORITEM colours = *label.GetColorItem();
    colours.back_set = 1;
    colours.back_color = 0xFFF0E0;
    colours.fore_set = 1;
    colours.fore_color = 0x803020;
    label.SetColorItem(colours);
    return item_tab<idlgCColor>(label, QSize(420, 200));
}

QV_SCREEN(make_colour_range_page, "item-page-colours-by-range")
{
    CUMLEntityMonitor& monitor = sample_widget<CUMLEntityMonitor>();
    // Two limits, 80 and 95, each get their own colours. The second sets both the background and
    // the text colour.
    COLORMINMAX ranges = *monitor.GetColorMinMax();
    ranges.first_limit = 80;
    ranges.first.back_set = 1;
    ranges.first.back_color = 0x40A0FF;
    ranges.second_limit = 95;
    ranges.second.back_set = 1;
    ranges.second.back_color = 0x2020D0;
    ranges.second.fore_set = 1;
    ranges.second.fore_color = 0xFFFFFF;
    monitor.SetColorMinMax(ranges);
    return item_tab<idlgCColorMinMax>(monitor, QSize(440, 360));
}

QV_SCREEN(make_font_page, "item-page-font")
{
    CUMLEntityLabel& label = sample_widget<CUMLEntityLabel>();
    FONTITEM font = *label.GetFontItem();
    font.face = "Arial";
    font.size = 16;
    font.style = 2;
    font.alignment = 0;
    label.SetFontItem(font);
    return item_tab<idlgCFont>(label, QSize(460, 380));
}

QV_SCREEN(make_look_page, "item-page-look")
{
    CUMLEntityProgressBar& bar = sample_widget<CUMLEntityProgressBar>();
    // GetLookItem returns its item by value, unlike the other getters here, which return pointers
    // that are dereferenced.
    LOOKITEM look = bar.GetLookItem();
    look.orientation = 1;
    bar.SetLookItem(look);
    return item_tab<idlgCLook>(bar, QSize(360, 260));
}

QV_SCREEN(make_position_page, "item-page-position")
{
    CUMLEntityLabel& label = sample_widget<CUMLEntityLabel>();
    // The position page is given a user name and the visibility item's active_user flag.
    label.SetUserName("TeplotaVody");
    MEMITEM visibility = *label.GetMemItem2();
    visibility.active_user = 1;
    label.SetMemItem2(visibility);
    return item_tab<idlgCPosition>(label, QSize(460, 260));
}

QV_SCREEN(make_event_page, "item-page-event")
{
    CUMLEntityButtonURL& link = sample_widget<CUMLEntityButtonURL>();
    MEMITEM event = *link.GetMemItem3();
    event.active_user = 1;
    event.reset_event = 1;
    link.SetMemItem3(event);
    return item_tab<idlgCEvent>(link, QSize(380, 160));
}

QV_SCREEN(make_script_page, "item-page-script")
{
    CUMLEntityLabel& label = sample_widget<CUMLEntityLabel>();
    label.SetMiscText1("// Colour of the text by the water temperature\r\n"
                       "if (value > 80) {\r\n"
                       "    el.style.color = 'red';\r\n"
                       "}");
    // The title comes from a fixed Latin-1 string rather than from language text.
    return tab_of(new idlgCElemSpecials, QString::fromLatin1(idlgCElemSpecials::kTitle), label,
                  QSize(460, 280));
}

QV_SCREEN(make_value_list_page, "item-page-value-list")
{
    CUMLEntityLabelMulty& label = sample_widget<CUMLEntityLabelMulty>();
    STRINGVALUEARRAY states = *label.GetStringValueArray0();
    // The entries are cleared first, so only the four below show, whatever the sample held.
    states.entries.clear();
    states.Add("Vypnuto", 0.0f);
    states.Add("Zapnuto", 1.0f);
    // The values are 0, 1, 2.5 and NoValue. The long third text shows how the list copes with a
    // line wider than its column.
    states.Add("Porucha čerpadla – zkontrolujte přívod vody do kotle", 2.5f);
    states.Add("Neznámý stav", STRINGVALUEARRAY::NoValue());
    states.selected = 1;
    label.SetStringValueArray0(states);
    return tab_of(new idlgCStringValueArray(0), lang_qtext(idlgCStringValueArray::kTitleId), label,
                  QSize(420, 260));
}

QV_SCREEN(make_text_list_page, "item-page-text-list")
{
    CUMLEntityBitArray& bits = sample_widget<CUMLEntityBitArray>();
    STRINGVALUEARRAY texts = *bits.GetStringValueArray0();
    // The same clear-then-add pattern gives four texts at the values 0 to 3.
    texts.entries.clear();
    texts.Add("Čerpadlo 1", 0.0f);
    texts.Add("Čerpadlo 2", 1.0f);
    texts.Add("Hořák", 2.0f);
    texts.Add("Ventil TUV", 3.0f);
    bits.SetStringValueArray0(texts);
    return tab_of(new idlgCStringArray(0), lang_qtext(idlgCStringArray::kTitleId), bits, QSize(420, 260));
}
