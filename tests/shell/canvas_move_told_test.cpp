// An element moved or resized by the arrow keys tells a screen reader where
// it went, once per key, as the eye sees it move: its place on the page
// (left, top), or its size after Shift and an arrow, as its description,
// told as a change of it; an arrow with nothing selected tells nothing, and once
// the focus moves on the element says no place. The program as main()
// starts it, with a screen reader listening and the keys on the canvas, on a
// copy of the sample page.

#include "shell_fixture.h"

#include "canvas/widgets/canvas_element_accessible.h"
#include "foundation/widgets/assistive_listening.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "support/accessibility_on.h"
#include "support/accessibility_told.h"
#include "support/scoped_value.h"
#include "support/wait_until.h"
#include "support/widget_events.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using shell_test::ShellProgram;

class CanvasMoveTold : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(accessibility.On());
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        ASSERT_TRUE(CloseSplash());
        ASSERT_TRUE(KeysToTheMainWindow());
        Editor()->setFocus();
        ASSERT_TRUE(qv_test::wait_until([&] { return Editor()->hasFocus(); }));
        canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
        ASSERT_NE(canvas, nullptr);
    }
    QAccessibleInterface* ChildOf(const CDiagramEntity* element) { return canvas->child(Page()->Find(element)); }
    // Drawn as on a screen, where the canvas tells what changed.
    void Painted() { Editor()->viewport()->grab(); }

    qv_test::AccessibilityOn accessibility;
    const qv_test::ScopedSetting<qv::ListeningCheck> listening{qv::listening_check, qv::set_listening_check, nullptr};
    qv_test::AccessibilityTold told;
    QAccessibleInterface* canvas = nullptr;

    // The descriptions told changed since last asked, as a reader hears
    // them: the description each interface gave as it was told.
    std::vector<std::pair<const QAccessibleInterface*, std::string>> DescriptionsTold()
    {
        std::vector<std::pair<const QAccessibleInterface*, std::string>> heard;
        for (const auto& event : told.Take())
            if (event.type == QAccessible::DescriptionChanged)
                heard.emplace_back(event.iface, event.text);
        return heard;
    }
};

std::string place_of(const CDiagramEntity& e)
{
    return "Left " + std::to_string(static_cast<int>(e.GetLeft() + 0.5)) + ", top " +
           std::to_string(static_cast<int>(e.GetTop() + 0.5));
}
std::string size_of(const CDiagramEntity& e)
{
    return "Width " + std::to_string(static_cast<int>(e.GetRight() - e.GetLeft() + 0.5)) + ", height " +
           std::to_string(static_cast<int>(e.GetBottom() - e.GetTop() + 0.5));
}

struct ArrowCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool resizes;
};

TEST_F(CanvasMoveTold, EachArrowTellsWhereTheElementWentOnce)
{
    CDiagramEntity* label = Page()->GetAt(0);
    ASSERT_NE(label, nullptr);
    Page()->SelectEntity(label);
    Painted();
    qv_test::handle_due_events();
    DescriptionsTold();

    const ArrowCase cases[] = {
        {"Right", Qt::Key_Right, Qt::NoModifier, false},
        {"Down", Qt::Key_Down, Qt::NoModifier, false},
        {"Left", Qt::Key_Left, Qt::NoModifier, false},
        {"Up", Qt::Key_Up, Qt::NoModifier, false},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, true},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, true},
        {"Right after a resize", Qt::Key_Right, Qt::NoModifier, false},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.what);
        const qv::Rect before = label->GetRect();
        qv_test::key_press(Editor(), c.key, c.modifiers);
        Painted();
        qv_test::handle_due_events();
        ASSERT_NE(label->GetRect(), before) << "the key moved the label";
        const std::string where = c.resizes ? size_of(*label) : place_of(*label);
        const auto heard = DescriptionsTold();
        ASSERT_EQ(heard.size(), 1u) << "told once";
        EXPECT_EQ(heard.front().first, ChildOf(label));
        EXPECT_EQ(heard.front().second, where);
        EXPECT_EQ(ChildOf(label)->text(QAccessible::Description).toStdString(), where);
    }

    // The focus moves on: the label says no place any more.
    qv_test::key_press(Editor(), Qt::Key_Tab);
    Painted();
    EXPECT_EQ(ChildOf(label)->text(QAccessible::Description), QString());
}

TEST_F(CanvasMoveTold, AnArrowWithNothingSelectedTellsNothing)
{
    Page()->UnselectAll();
    Painted();
    DescriptionsTold();
    qv_test::key_press(Editor(), Qt::Key_Right);
    Painted();
    qv_test::handle_due_events();
    EXPECT_TRUE(DescriptionsTold().empty());
}

} // namespace
