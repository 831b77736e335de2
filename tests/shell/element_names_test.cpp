// A screen reader tells the page's elements apart: each element of the
// canvas is named by what the eye sees of it (its title or caption, its
// first text, else the variable it shows) with its kind from the language
// bundle, and where two elements of a kind would share a name, or one shows
// nothing of its own, its place on the page follows. The program as main()
// starts it, in English and Czech, on copies of the sample pages.

#include "shell_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <set>
#include <string>

namespace {

using shell_test::ShellProgram;

struct NamedElement {
    const char* id;
    const char* type;
    const char* english;
    const char* czech;
};

// The fifteen widget kinds of the sample page, each named by what it shows:
// a title, the calendar's caption, the first text of a list, the plus
// step; the multi-state image under its picture and the slider show no
// words, so their kind and place name them.
const NamedElement kSampleNames[] = {
    {"QvbI1", "uml_label", "Teplota vody, Text", "Teplota vody, Text"},
    {"QvbI2", "uml_monitor", "1234 °C, Monitor", "1234 °C, Monitor"},
    {"QvbI3", "uml_inputbox", "°C, Input box", "°C, Vstupní pole"},
    {"QvbI4", "uml_labelmulty", "Text 1, Multi-text label", "Text 1, Vícetextový popisek"},
    {"QvbI5", "uml_button", "ButtonON, Push button", "ButtonON, Tlačítko"},
    {"QvbI6", "uml_buttonURL", "Odkaz, Link button", "Odkaz, Tlačítko s odkazem"},
    {"QvbI7", "uml_bitarray", "Hořák, Bit array", "Hořák, Bitové pole"},
    {"QvbI8", "uml_spin", "+, Spin box", "+, Číselník"},
    {"QvbI9", "uml_nstate", "Multi-state image, 460, 240", "Obrázek se stavy, 460, 240"},
    {"QvbI10", "uml_radiobutton", "Auto, Radio buttons", "Auto, Přepínače"},
    {"QvbI11", "uml_note", "1234 %, Progress bar", "1234 %, Ukazatel průběhu"},
    {"QvbI12", "uml_slider", "Slider, 460, 330", "Posuvník, 460, 330"},
    {"QvbI13", "uml_kalendar", "Topný plán, Calendar", "Topný plán, Kalendář"},
    {"QvbI14", "uml_dstring", "Abcd, Dynamic text", "Abcd, Dynamický text"},
    {"QvbI15", "uml_rtc", "10:20, Real-time clock", "10:20, Hodiny reálného času"},
};

class ElementNames : public ShellProgram, public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", GetParam()); }

    bool Czech() const { return std::string(GetParam()) == "CZ"; }

    // Starts the program on a copy of the sample page of that file name.
    void OpenSample(const std::string& file)
    {
        CopySampleFolders();
        const std::string copy = Files().write(
            "pages/" + file, qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/" + file));
        ASSERT_TRUE(Start({QString::fromStdString(copy)}));
        canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
        ASSERT_NE(canvas, nullptr);
    }

    // The element's name as its child of the canvas reads it.
    QString NameOf(const std::string& id)
    {
        for (int i = 0; CDiagramEntity* obj = Page()->GetAt(i); ++i)
            if (obj->GetName() == id)
                return canvas->child(i)->text(QAccessible::Name);
        ADD_FAILURE() << "no element " << id;
        return {};
    }

    // Every child's name, by how many children bear it.
    std::map<QString, int> Names() const
    {
        std::map<QString, int> names;
        for (int i = 0; i < canvas->childCount(); ++i)
            ++names[canvas->child(i)->text(QAccessible::Name)];
        return names;
    }

    QAccessibleInterface* canvas = nullptr;
};

TEST_P(ElementNames, EachWidgetKindIsNamedByWhatItShowsAndItsKind)
{
    OpenSample("sample.qvb");
    std::set<std::string> kinds;
    for (const NamedElement& element : kSampleNames) {
        SCOPED_TRACE(element.id);
        CUMLEntity* obj = Page()->FindEntityByName(element.id);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetType(), element.type);
        kinds.insert(element.type);
        EXPECT_EQ(NameOf(element.id).toStdString(), Czech() ? element.czech : element.english);
    }
    EXPECT_EQ(kinds.size(), 15U) << "every widget kind";
}

TEST_P(ElementNames, NoTwoElementsOfASamplePageShareAName)
{
    for (const char* file : {"sample.qvb", "edge_cases.qvb"}) {
        SCOPED_TRACE(file);
        OpenSample(file);
        ASSERT_GT(canvas->childCount(), 10);
        for (const auto& [name, count] : Names())
            EXPECT_EQ(count, 1) << name.toStdString();
        Stop();
    }
}

// What names an element, in its order: a user name, the words shown, the
// variable shown; the place follows where nothing of its own or the same
// words as another element of its kind name it. Each case changes the
// sample page's slider (a kind that shows no words) or its label.
TEST_P(ElementNames, OwnWordsThenTheVariableThenThePlace)
{
    struct Case {
        const char* what;
        const char* id;
        std::function<void(CUMLEntity&)> change;
        const char* english;
        const char* czech;
    };
    const auto bind = [](CUMLEntity& element) {
        MEMITEM& binding = *element.GetMemItem0();
        binding.SetUsed();
        binding.active_user = 1;
        binding.mode = 0;
        binding.kind = MEMITEM::KIND_DIRECT;
        binding.area = 2;
        binding.symbol_name = "boiler_setpoint";
    };
    const Case cases[] = {
        {"nothing of its own", "QvbI12", [](CUMLEntity&) {}, "Slider, 460, 330", "Posuvník, 460, 330"},
        {"the variable it shows", "QvbI12", bind, "boiler_setpoint, Slider", "boiler_setpoint, Posuvník"},
        {"a user name before the variable", "QvbI12",
         [&](CUMLEntity& element) {
             bind(element);
             element.SetUserName("Boiler setpoint");
         },
         "Boiler setpoint, Slider", "Boiler setpoint, Posuvník"},
        {"the variable switched off", "QvbI12",
         [&](CUMLEntity& element) {
             bind(element);
             element.GetMemItem0()->active_user = 0;
         },
         "Slider, 460, 330", "Posuvník, 460, 330"},
        {"the words of another element of its kind", "QvbI1",
         [this](CUMLEntity& element) {
             std::unique_ptr<CDiagramEntity> twin = element.Clone();
             twin->SetRect(20, 600, 200, 640);
             Page()->Add(std::move(twin));
         },
         "Teplota vody, Text, 20, 60", "Teplota vody, Text, 20, 60"},
    };
    OpenSample("sample.qvb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntity* element = Page()->FindEntityByName(c.id);
        ASSERT_NE(element, nullptr);
        c.change(*element);
        EXPECT_EQ(NameOf(c.id).toStdString(), Czech() ? c.czech : c.english);
        Stop();
        OpenSample("sample.qvb");
    }
}

// The names are counted once per change of the page's list or paint of the
// canvas, not per name read: words that become another element's after the
// names were read tell the place once the canvas is drawn again.
TEST_P(ElementNames, WordsThatBecomeAnothersTellThePlaceOnceRedrawn)
{
    OpenSample("sample.qvb");
    CUMLEntity* label = Page()->FindEntityByName("QvbI1");
    ASSERT_NE(label, nullptr);
    std::unique_ptr<CDiagramEntity> made = label->Clone();
    made->SetRect(20, 600, 200, 640);
    made->SetUserName("Tlak vody");
    CDiagramEntity* twin = made.get();
    Page()->Add(std::move(made));
    EXPECT_EQ(NameOf("QvbI1").toStdString(), "Teplota vody, Text");

    twin->SetUserName("Teplota vody");
    // The offscreen window is not painted by itself: grabbing the viewport paints it.
    Editor()->viewport()->grab();
    EXPECT_EQ(NameOf("QvbI1").toStdString(), "Teplota vody, Text, 20, 60");

    twin->SetUserName("Tlak vody");
    Editor()->viewport()->grab();
    EXPECT_EQ(NameOf("QvbI1").toStdString(), "Teplota vody, Text");
}

INSTANTIATE_TEST_SUITE_P(Languages, ElementNames, ::testing::Values("EN", "CZ"));

} // namespace
