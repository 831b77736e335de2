// What a screen reader is told of an insert command, on the sample page as
// main() starts it, with a reader listening: once armed, which element waits
// and how to finish it (the canvas's description, which a reader speaks as
// it changes and with the canvas when the focus comes to it); once placed by
// keys, what was added; every way placing ends (a key, a click, the right
// button) leaves the canvas without the hint. A link drawn by keys is told
// step by step, and a step that cannot be taken says why.

#include "shell_fixture.h"

#include "shell/command_ids.h"

#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "support/accessibility_on.h"
#include "support/accessibility_told.h"
#include "support/popup_menu_answer.h"
#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using shell_test::ShellProgram;

// The canvas's descriptions as they were told, in their order (an empty one
// left out: a reader says nothing of it).
class ToldDescriptions {
public:
    explicit ToldDescriptions(const QWidget* canvas) : m_canvas(canvas) {}

    std::vector<std::string> Told() const
    {
        std::vector<std::string> told;
        for (const auto& event : m_all.OfType(QAccessible::DescriptionChanged))
            if (event.object == m_canvas && !event.text.empty())
                told.push_back(event.text);
        return told;
    }
    void Forget() { m_all.Forget(); }

private:
    const QWidget* m_canvas;
    qv_test::AccessibilityTold m_all;
};

class PlacingTold : public ShellProgram, public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        ASSERT_TRUE(accessibility.On());
        label = Page()->FindEntityByName("QvbI1");
        ASSERT_NE(label, nullptr);
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Editor(), key, modifiers);
    }
    // A click at a place of the page in view that no element covers; the
    // right button's menu, which its release opens, closed by Escape.
    void ClickFree(Qt::MouseButton button)
    {
        const qv::Point free = Editor()->PlaceInView({10, 10});
        const QPoint at(free.x - Editor()->GetHScroll() + 2, free.y - Editor()->GetVScroll() + 2);
        qv_test::PopupMenuAnswer answer([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
        QTest::mouseClick(Editor()->viewport(), button, Qt::NoModifier, at);
    }
    QString Description() { return Editor()->viewport()->accessibleDescription(); }

    qv_test::AccessibilityOn accessibility;
    CUMLEntity* label = nullptr;
};

struct PlacingPath {
    const char* what;
    unsigned command;
    std::function<void(PlacingTold&)> finish;
    // What the reader is told after the hint, in order.
    std::vector<std::string> told;
    int added;
};

const PlacingPath kPlacingPaths[] = {
    // What was added the element placed tells, with its focus (below).
    {"Enter places it", ID_INSERT_LABEL, [](PlacingTold& t) { t.Key(Qt::Key_Return); }, {}, 1},
    {"Ctrl+Enter places it", ID_INSERT_MONITOR,
     [](PlacingTold& t) { t.Key(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier); }, {}, 1},
    {"a click places it", ID_INSERT_LABEL, [](PlacingTold& t) { t.ClickFree(Qt::LeftButton); }, {}, 1},
    {"Escape leaves", ID_INSERT_LABEL, [](PlacingTold& t) { t.Key(Qt::Key_Escape); }, {"Placing ended"}, 0},
    {"the right button leaves", ID_INSERT_LABEL, [](PlacingTold& t) { t.ClickFree(Qt::RightButton); }, {}, 0},
};

TEST_F(PlacingTold, EveryWayPlacingEndsTakesTheHintAway)
{
    for (const PlacingPath& path : kPlacingPaths) {
        SCOPED_TRACE(path.what);
        ToldDescriptions reader(Editor()->viewport());
        const int count = Page()->GetSize();
        Frame().OnCommand(path.command);
        ASSERT_TRUE(Editor()->IsDrawingObject());
        const std::string hint = Description().toStdString();
        EXPECT_NE(hint.find("Enter places it"), std::string::npos) << hint;
        EXPECT_NE(hint.find("Escape leaves"), std::string::npos) << hint;
        ASSERT_FALSE(reader.Told().empty()) << "the hint was not told";
        EXPECT_EQ(reader.Told().front(), hint);
        reader.Forget();
        path.finish(*this);
        qv_test::handle_due_events();
        EXPECT_EQ(reader.Told(), path.told);
        EXPECT_EQ(Description(), QString()) << "the hint stays after placing ended";
        EXPECT_FALSE(Editor()->IsDrawingObject());
        EXPECT_EQ(Page()->GetSize(), count + path.added);
    }
}

TEST_F(PlacingTold, ALinkByKeysIsToldStepByStep)
{
    ToldDescriptions reader(Editor()->viewport());
    Frame().OnCommand(ID_INSERT_LINK);
    ASSERT_TRUE(Editor()->IsDrawingObject());
    EXPECT_EQ(Description().toStdString(),
              "Link to be drawn: Tab to the element it starts at and press Enter, then to the element it ends at and "
              "press Enter; Escape leaves");
    reader.Forget();

    // Enter with nothing selected: the reader hears what to do first.
    Key(Qt::Key_Return);
    ASSERT_EQ(reader.Told().size(), 1u);
    EXPECT_EQ(reader.Told().back(), "Select an element first: Tab to it, then press Enter");

    Editor()->SelectObjectInView(label);
    Key(Qt::Key_Return);
    EXPECT_EQ(Editor()->GetKeyLinkStart(), label);
    ASSERT_EQ(reader.Told().size(), 2u);
    EXPECT_EQ(reader.Told().back().rfind("Link from Teplota vody", 0), 0u) << reader.Told().back();
    EXPECT_EQ(Description().toStdString(), reader.Told().back()) << "the next step is not the canvas's hint";

    Key(Qt::Key_Return);
    ASSERT_EQ(reader.Told().size(), 3u);
    EXPECT_EQ(reader.Told().back(), "A link joins two elements: Tab to another one");

    // An element far from the label, at the page's bottom right.
    CUMLEntity* far = nullptr;
    for (int i = 0; CDiagramEntity* obj = Page()->GetAt(i); ++i) {
        auto* element = dynamic_cast<CUMLEntity*>(obj);
        if (element != nullptr && obj != label && obj->GetLeft() > label->GetRight() + 20 &&
            obj->GetTop() > label->GetBottom() + 20)
            far = element;
    }
    ASSERT_NE(far, nullptr);
    Editor()->SelectObjectInView(far);
    Key(Qt::Key_Return);
    ASSERT_NE(Page()->FindLink(label, far), nullptr);
    ASSERT_EQ(reader.Told().size(), 4u);
    EXPECT_EQ(reader.Told().back().rfind("Added: link from Teplota vody", 0), 0u) << reader.Told().back();
    EXPECT_EQ(Description(), QString());
}

TEST_F(PlacingTold, TheElementPlacedByKeysSaysItWasAddedUntilTheNextKey)
{
    Frame().OnCommand(ID_INSERT_LABEL);
    Key(Qt::Key_Return);
    ASSERT_EQ(Editor()->GetSelectCount(), 1);
    CDiagramEntity* placed = Editor()->GetSelectedObject();
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
    ASSERT_NE(canvas, nullptr);
    QAccessibleInterface* child = canvas->child(Page()->Find(placed));
    ASSERT_NE(child, nullptr);
    // A reader comes to it with the focus and says its description with it.
    EXPECT_EQ(child->text(QAccessible::Description).toStdString(), "Added: Text");
    // The next key's own words take its place: an arrow tells where the
    // element went.
    Key(Qt::Key_Right);
    EXPECT_EQ(child->text(QAccessible::Description).toStdString().rfind("Left ", 0), 0u)
        << "said again on the next visit: " << child->text(QAccessible::Description).toStdString();
}

// Placed with the keys on the canvas, the element takes the focus and says
// once what was added: most kinds with their focus, as their description; a
// label, whose description a reader does not say with its focus, as a change
// of it right after. The canvas says nothing of it.
TEST_F(PlacingTold, ThePlacedElementTellsWhatWasAddedOnce)
{
    struct Kind {
        const char* what;
        unsigned command;
        QAccessible::Role role;
        bool toldAsChange;
    };
    const Kind kinds[] = {
        {"a label", ID_INSERT_LABEL, QAccessible::StaticText, true},
        {"a button", ID_INSERT_BUTTON, QAccessible::Button, false},
    };
    ASSERT_TRUE(CloseSplash());
    ASSERT_TRUE(KeysToTheMainWindow());
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        Editor()->setFocus();
        ASSERT_TRUE(qv_test::wait_until([&] { return Editor()->hasFocus(); }));
        Frame().OnCommand(kind.command);
        ASSERT_TRUE(Editor()->IsDrawingObject());
        // The canvas told with the keys, as a user waits to hear it.
        qv_test::handle_due_events();
        qv_test::AccessibilityTold told;
        Key(Qt::Key_Return);
        Editor()->viewport()->grab();
        qv_test::handle_due_events();
        ASSERT_EQ(Editor()->GetSelectCount(), 1);
        QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
        ASSERT_NE(canvas, nullptr);
        QAccessibleInterface* child = canvas->child(Page()->Find(Editor()->GetSelectedObject()));
        ASSERT_NE(child, nullptr);
        ASSERT_EQ(child->role(), kind.role);
        const std::string note = child->text(QAccessible::Description).toStdString();
        EXPECT_EQ(note.rfind("Added: ", 0), 0u) << note;

        const auto events = told.All();
        const auto focus = std::find_if(events.begin(), events.end(), [&](const auto& event) {
            return event.type == QAccessible::Focus && event.iface == child;
        });
        ASSERT_NE(focus, events.end()) << "the element placed was not told focused";
        int changes = 0;
        for (auto event = focus; event != events.end(); ++event)
            if (event->type == QAccessible::DescriptionChanged && event->iface == child && event->text == note)
                ++changes;
        EXPECT_EQ(changes, kind.toldAsChange ? 1 : 0) << "told as a change of its description after its focus";
        for (const auto& event : events)
            EXPECT_FALSE(event.type == QAccessible::DescriptionChanged && event.object == Editor()->viewport()
                         && event.text == note)
                << "the canvas told it too";
    }
}

} // namespace
