// A screen reader tells the page's elements apart: each element of the
// canvas is named by what the eye sees of it (its title or caption, its
// first text, else the variable it shows or what else the eye takes in of it
// (a multi-state image's picture, a slider's range); a link line also by the elements
// it joins) with its kind from the language bundle where the role the
// reader says does not say it already, and where two elements would share a
// name, or one shows nothing of its own, its place on the page follows. The
// program as main() starts it, in English and Czech, on copies of the
// sample pages.

#include "shell_fixture.h"

#include "canvas/widgets/element_faces.h"
#include "page/uml_line_segment.h"
#include "widgets/uml_entity_input_box.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <set>
#include <string>
#include <vector>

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
// step, the input box's sample value with its unit; the multi-state image under its picture and the slider show no
// words: the file of the picture it shows names the one ("valve_open.png"), the range
// its scale shows the other. The kind follows where the role the
// screen reader says with the name does not say it already (a monitor is
// read as a label, a bit array as a list): "ButtonON" is read "ButtonON,
// push button", not "ButtonON, Push button, push button".
const NamedElement kSampleNames[] = {
    {"QvbI1", "uml_label", "Teplota vody", "Teplota vody"},
    {"QvbI2", "uml_monitor", "1234 °C, Monitor", "1234 °C, Monitor"},
    {"QvbI3", "uml_inputbox", "1234 °C", "1234 °C"},
    {"QvbI4", "uml_labelmulty", "Text 1", "Text 1"},
    {"QvbI5", "uml_button", "ButtonON", "ButtonON"},
    {"QvbI6", "uml_buttonURL", "Odkaz", "Odkaz"},
    {"QvbI7", "uml_bitarray", "Hořák, Bit array", "Hořák, Bitové pole"},
    {"QvbI8", "uml_spin", "+", "+"},
    {"QvbI9", "uml_nstate", "valve open", "valve open"},
    {"QvbI10", "uml_radiobutton", "Auto", "Auto"},
    {"QvbI11", "uml_note", "1234 %", "1234 %"},
    {"QvbI12", "uml_slider", "0 to 100", "0 až 100"},
    {"QvbI13", "uml_kalendar", "Topný plán, Calendar", "Topný plán, Kalendář"},
    {"QvbI14", "uml_dstring", "Abcd, Dynamic text", "Abcd, Dynamický text"},
    {"QvbI15", "uml_rtc", "10:20, Real-time clock", "10:20, Hodiny reálného času"},
};

// An element of the sample page changed, and the name it is read by then.
struct ChangedElement {
    const char* what;
    const char* id;
    std::function<void(CUMLEntity&)> change;
    const char* english;
    const char* czech;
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
    QString NameOf(const std::string& id) { return Read(id, QAccessible::Name); }
    QString Read(const std::string& id, QAccessible::Text text)
    {
        QAccessibleInterface* child = ChildOf(id);
        return child != nullptr ? child->text(text) : QString();
    }
    // The element's child of the canvas.
    QAccessibleInterface* ChildOf(const std::string& id)
    {
        // The children are the elements shown, in their order (no placeholder
        // of a package's elements).
        const std::vector<CDiagramEntity*> shown = qv::shown_objects(*Editor());
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i]->GetName() == id) {
                QAccessibleInterface* child = canvas->child(static_cast<int>(i));
                if (child == nullptr)
                    ADD_FAILURE() << "no child for element " << id << " at " << i << " of " << canvas->childCount();
                return child;
            }
        ADD_FAILURE() << "no element " << id;
        return nullptr;
    }

    // On a fresh copy of the sample page, the case's element changed is read
    // by the case's name; then `more` checks its child.
    void ExpectReadOnceChanged(const ChangedElement& c,
                               const std::function<void(QAccessibleInterface&)>& more = {})
    {
        SCOPED_TRACE(c.what);
        OpenSample("sample.qvb");
        CUMLEntity* element = Page()->FindEntityByName(c.id);
        ASSERT_NE(element, nullptr);
        c.change(*element);
        QAccessibleInterface* child = ChildOf(c.id);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->text(QAccessible::Name).toStdString(), Czech() ? c.czech : c.english);
        if (more)
            more(*child);
        Stop();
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
        // No description: the name and the role say the kind once between them.
        EXPECT_EQ(Read(element.id, QAccessible::Description), QString());
    }
    EXPECT_EQ(kinds.size(), 15U) << "every widget kind";
}

// Every element of every kind on the sample pages (the widgets, the class
// diagram's shapes, the link lines) has a name of its own, and no
// description a screen reader would say after the name: the kind the name
// ends with would be said twice.
TEST_P(ElementNames, NoTwoElementsOfASamplePageShareANameAndNoneSaysItsKindTwice)
{
    for (const char* file : {"sample.qvb", "edge_cases.qvb", "classes.qvb"}) {
        SCOPED_TRACE(file);
        OpenSample(file);
        ASSERT_GE(canvas->childCount(), 9);
        for (const auto& [name, count] : Names())
            EXPECT_EQ(count, 1) << name.toStdString();
        for (int i = 0; i < canvas->childCount(); ++i)
            EXPECT_EQ(canvas->child(i)->text(QAccessible::Description), QString())
                << canvas->child(i)->text(QAccessible::Name).toStdString();
        Stop();
    }
}

// What names an element, in its order: a user name, the words shown, the
// variable shown (a slider's with its range, a multi-state image's instead
// of its picture); the place follows where nothing of its own or the same
// words as another element of its kind name it. Each case changes the
// sample page's slider or multi-state image (kinds that show no words) or
// its label.
TEST_P(ElementNames, OwnWordsThenTheVariableThenThePlace)
{
    const auto bind = [](CUMLEntity& element) {
        MEMITEM& binding = *element.GetMemItem0();
        binding.SetUsed();
        binding.active_user = 1;
        binding.mode = 0;
        binding.kind = MEMITEM::KIND_DIRECT;
        binding.area = 2;
        binding.symbol_name = "boiler_setpoint";
    };
    // Another element of the page takes the label's words as its user name.
    const auto words_of_label_on = [this](const char* id) {
        return [this, id](CUMLEntity&) { Page()->FindEntityByName(id)->SetUserName("Teplota vody"); };
    };
    const ChangedElement cases[] = {
        {"its range alone", "QvbI12", [](CUMLEntity&) {}, "0 to 100", "0 až 100"},
        {"the variable it shows", "QvbI12", bind, "boiler_setpoint, 0 to 100", "boiler_setpoint, 0 až 100"},
        {"the variable a multi-state image shows", "QvbI9", bind, "boiler_setpoint", "boiler_setpoint"},
        {"a user name before the variable", "QvbI12",
         [&](CUMLEntity& element) {
             bind(element);
             element.SetUserName("Boiler setpoint");
         },
         "Boiler setpoint", "Boiler setpoint"},
        {"the variable switched off", "QvbI12",
         [&](CUMLEntity& element) {
             bind(element);
             element.GetMemItem0()->active_user = 0;
         },
         "0 to 100", "0 až 100"},
        {"the words of another element of its kind", "QvbI1",
         [this](CUMLEntity& element) {
             std::unique_ptr<CDiagramEntity> twin = element.Clone();
             twin->SetRect(20, 600, 200, 640);
             Page()->Add(std::move(twin));
         },
         "Teplota vody, 20, 60", "Teplota vody, 20, 60"},
        // Neither name says its kind: the places tell them apart, whatever
        // role the screen reader says with them.
        {"the words of a multi-text label", "QvbI1", words_of_label_on("QvbI4"), "Teplota vody, 20, 60",
         "Teplota vody, 20, 60"},
        {"the words of a push button", "QvbI1", words_of_label_on("QvbI5"), "Teplota vody, 20, 60",
         "Teplota vody, 20, 60"},
        {"a push button with the words of a label", "QvbI5", words_of_label_on("QvbI5"), "Teplota vody, 240, 150",
         "Teplota vody, 240, 150"},
        // A monitor's name says its kind.
        {"the words of a monitor", "QvbI1", words_of_label_on("QvbI2"), "Teplota vody", "Teplota vody"},
    };
    for (const ChangedElement& c : cases)
        ExpectReadOnceChanged(c);
}

// An element is read with the value it shows: the slider's thumb stands a
// fifth of the way along its scale from the scale's first value (the
// minimum, the maximum when the scale is reversed), which a screen reader
// reads as the slider's value with the scale's ends and its step of 1; the
// input box's sample value is in its name. An element that shows no scale
// offers no value. Each case changes the sample page's slider or input box.
TEST_P(ElementNames, AnElementIsReadWithTheValueItShows)
{
    struct Case {
        ChangedElement element;
        // The value read, "" for none; then the scale's ends.
        const char* value;
        double minimum;
        double maximum;
    };
    const auto range = [](double minimum, double maximum) {
        return [=](CUMLEntity& element) {
            element.GetMinMax0()->minimum = minimum;
            element.GetMinMax0()->maximum = maximum;
        };
    };
    const auto reversed = [](CUMLEntity& element) { element.GetLookItem().fourth_option = 1; };
    const auto vertical = [](CUMLEntity& element) { element.GetLookItem().orientation = 1; };
    const Case cases[] = {
        {{"the sample's slider", "QvbI12", [](CUMLEntity&) {}, "0 to 100", "0 až 100"}, "20", 0, 100},
        {{"a range below zero", "QvbI12", range(-50, 50), "-50 to 50", "-50 až 50"}, "-30", -50, 50},
        {{"a reversed scale", "QvbI12", reversed, "0 to 100", "0 až 100"}, "80", 0, 100},
        {{"a vertical slider", "QvbI12", vertical, "0 to 100", "0 až 100"}, "20", 0, 100},
        {{"a range the scale shows whole", "QvbI12", range(0.5, 10.9), "0 to 10", "0 až 10"}, "2", 0, 10},
        {{"a range from its larger end", "QvbI12", range(10, 0), "10 to 0", "10 až 0"}, "8", 0, 10},
        {{"the input box", "QvbI3", [](CUMLEntity&) {}, "1234 °C", "1234 °C"}, "", 0, 0},
        {{"the input box with another unit", "QvbI3",
          [](CUMLEntity& element) { dynamic_cast<CUMLEntityInputBox&>(element).SetText("bar"); }, "1234 bar",
          "1234 bar"},
         "",
         0,
         0},
        {{"a label", "QvbI1", [](CUMLEntity&) {}, "Teplota vody", "Teplota vody"}, "", 0, 0},
    };
    for (const Case& c : cases) {
        ExpectReadOnceChanged(c.element, [&c](QAccessibleInterface& child) {
            EXPECT_EQ(child.text(QAccessible::Value).toStdString(), c.value);
            QAccessibleValueInterface* value = child.valueInterface();
            if (std::string(c.value).empty()) {
                EXPECT_EQ(value, nullptr);
            } else if (value == nullptr) {
                ADD_FAILURE() << "no value offered";
            } else {
                EXPECT_EQ(value->currentValue().toString().toStdString(), c.value);
                EXPECT_EQ(value->minimumValue().toDouble(), c.minimum);
                EXPECT_EQ(value->maximumValue().toDouble(), c.maximum);
                EXPECT_EQ(value->minimumStepSize().toDouble(), 1.0);
            }
        });
    }
}

// A link line is named by the elements at the ends of its chain, after its
// title, where the eye sees them joined; where two lines read alike, or one
// reaches no element at an end, its place follows. On the class-diagram
// sample, each case on a fresh copy.
TEST_P(ElementNames, LinkLinesAreNamedByTheElementsTheyJoin)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* id;
        const char* english;
        const char* czech;
    };
    const auto segment = [this](const char* id) { return dynamic_cast<CUMLLineSegment*>(Page()->FindEntityByName(id)); };
    // A copy of the line from Motor to Device, beside it.
    const auto second_line = [this, segment] {
        std::unique_ptr<CDiagramEntity> twin = segment("QvbI7")->Clone();
        twin->SetName("QvbI20");
        twin->SetRect(200, 260, 200, 160);
        Page()->Add(std::move(twin));
    };
    // The line from Motor to Device as a chain of two segments, the first
    // joined by its end to the start of the second.
    const auto chain = [this, segment] {
        CUMLLineSegment* first = segment("QvbI7");
        std::unique_ptr<CDiagramEntity> made = first->Clone();
        auto* second = dynamic_cast<CUMLLineSegment*>(made.get());
        second->SetName("QvbI20");
        second->SetRect(180, 210, 180, 160);
        second->SetLink(LinkStart, "QvbI7");
        second->SetLinkType(LinkStart, LinkEnd);
        first->SetRect(180, 260, 180, 210);
        first->SetLink(LinkEnd, "QvbI20");
        first->SetLinkType(LinkEnd, LinkStart);
        Page()->Add(std::move(made));
    };
    const Case cases[] = {
        {"a line between two classes", {}, "QvbI7", "from Motor to Device, Link line", "z Motor do Device, Spojnice"},
        {"a line to an interface", {}, "QvbI8", "from Motor to IController, Link line",
         "z Motor do IController, Spojnice"},
        {"a line with a title", {}, "QvbI9", "commands, from Queue to Motor, Link line",
         "commands, z Queue do Motor, Spojnice"},
        {"a line inside a package", [this] { Editor()->SetCurrentPackage("QvbI5"); }, "QvbI12",
         "« protected », from Stepper to Servo, Link line", "« protected », z Stepper do Servo, Spojnice"},
        {"an end renamed", [this] { Page()->FindEntityByTitle("Motor")->SetTitle("Engine"); }, "QvbI7",
         "from Engine to Device, Link line", "z Engine do Device, Spojnice"},
        {"two lines between the same elements", second_line, "QvbI7", "from Motor to Device, Link line, 180, 260",
         "z Motor do Device, Spojnice, 180, 260"},
        {"the first segment of a chain", chain, "QvbI7", "from Motor to Device, Link line, 180, 260",
         "z Motor do Device, Spojnice, 180, 260"},
        {"the last segment of a chain", chain, "QvbI20", "from Motor to Device, Link line, 180, 210",
         "z Motor do Device, Spojnice, 180, 210"},
        {"an end that reaches no element",
         [segment] {
             segment("QvbI8")->SetLink(LinkEnd, "");
             segment("QvbI8")->SetLinkType(LinkEnd, 0);
         },
         "QvbI8", "Link line, 300, 300", "Spojnice, 300, 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSample("classes.qvb");
        if (c.change) {
            c.change();
            Editor()->viewport()->grab();
        }
        EXPECT_EQ(NameOf(c.id).toStdString(), Czech() ? c.czech : c.english);
        Stop();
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
    EXPECT_EQ(NameOf("QvbI1").toStdString(), "Teplota vody");

    twin->SetUserName("Teplota vody");
    // The offscreen window is not painted by itself: grabbing the viewport paints it.
    Editor()->viewport()->grab();
    EXPECT_EQ(NameOf("QvbI1").toStdString(), "Teplota vody, 20, 60");

    twin->SetUserName("Tlak vody");
    Editor()->viewport()->grab();
    EXPECT_EQ(NameOf("QvbI1").toStdString(), "Teplota vody");
}

INSTANTIATE_TEST_SUITE_P(Languages, ElementNames, ::testing::Values("EN", "CZ"));

} // namespace
