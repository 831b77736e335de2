// The page canvas's children, as a screen reader listening on the bus reads
// them, follow the page's list of elements through every command that adds,
// removes or reorders elements, an undo and a change of the package shown:
// after each step the children are exactly the elements shown in z-order,
// each child's index is its place, and the paint that follows announces
// exactly the elements that came and went. The program as main() starts it,
// on a copy of the sample page.

#include "shell_fixture.h"

#include "canvas/widgets/canvas_element_accessible.h"
#include "canvas/widgets/element_faces.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "support/screen_reader_listening.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

// The elements a screen reader was told came or went.
struct Announced {
    std::set<const CDiagramEntity*> created;
    std::set<const CDiagramEntity*> destroyed;
    int events = 0;
};

std::set<const CDiagramEntity*> missing_from(const std::vector<CDiagramEntity*>& from,
                                             const std::vector<CDiagramEntity*>& in)
{
    std::set<const CDiagramEntity*> out;
    for (const CDiagramEntity* obj : from)
        if (std::find(in.begin(), in.end(), obj) == in.end())
            out.insert(obj);
    return out;
}

class CanvasChildrenFollow : public ShellProgram, public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        ASSERT_TRUE(qv_test::ScreenReaderListening::Listening());
    }

    CDiagramEntity* first_of_type(const std::string& type)
    {
        for (CDiagramEntity* obj : qv::shown_objects(*Editor()))
            if (obj->GetType() == type)
                return obj;
        return nullptr;
    }
    void select_only(const std::string& type)
    {
        CDiagramEntity* obj = first_of_type(type);
        ASSERT_NE(obj, nullptr) << "no " << type << " shown";
        Page()->SelectEntity(obj);
    }
    // The children as a screen reader walks them: each one's element.
    std::vector<CDiagramEntity*> children(QAccessibleInterface& canvas)
    {
        std::vector<CDiagramEntity*> out;
        for (int i = 0; i < canvas.childCount(); ++i) {
            auto* child = dynamic_cast<qv::CanvasElementAccessible*>(canvas.child(i));
            if (child == nullptr) {
                ADD_FAILURE() << "child " << i << " is no element";
                return out;
            }
            EXPECT_EQ(canvas.indexOfChild(child), i);
            EXPECT_TRUE(child->isValid()) << i;
            out.push_back(child->Entity());
        }
        return out;
    }

    Announced announced;
    qv_test::ScreenReaderListening listening{[this](QAccessibleEvent* event) {
        const auto* child = dynamic_cast<const qv::CanvasElementAccessible*>(event->accessibleInterface());
        if (child == nullptr)
            return;
        if (event->type() == QAccessible::ObjectCreated) {
            announced.created.insert(child->Entity());
            ++announced.events;
        } else if (event->type() == QAccessible::ObjectDestroyed) {
            announced.destroyed.insert(child->Entity());
            ++announced.events;
        }
    }};
};

struct Step {
    const char* what;
    std::function<void(CanvasChildrenFollow&)> act;
};

TEST_F(CanvasChildrenFollow, EveryAddRemoveReorderAndUndoIsFollowedExactly)
{
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->childCount(), 16) << "the sample's elements";
    const std::string own = Page()->GetCurrentPackage();

    // A walk through the sequence: each step starts where the last ended.
    const std::vector<Step> steps{
        {"duplicate the label", [](auto& t) { t.select_only("uml_label"); t.Editor()->DuplicateSelected(); }},
        {"delete the label", [](auto& t) { t.select_only("uml_label"); t.Editor()->DeleteAllSelected(); }},
        {"undo the deletion", [](auto& t) { t.Editor()->Undo(); }},
        {"bring the button to the front",
         [](auto& t) { t.select_only("uml_button"); t.Editor()->BringSelectedToFront(); }},
        {"send the button to the back", [](auto& t) { t.select_only("uml_button"); t.Editor()->SendSelectedToBack(); }},
        {"move the slider up", [](auto& t) { t.select_only("uml_slider"); t.Editor()->MoveSelectedUp(); }},
        {"move the slider down", [](auto& t) { t.select_only("uml_slider"); t.Editor()->MoveSelectedDown(); }},
        {"cut the spin box", [](auto& t) { t.select_only("uml_spin"); t.Editor()->Cut(); }},
        {"paste it", [](auto& t) { t.Editor()->Paste(); }},
        {"show a package no element is in", [](auto& t) { t.Editor()->SetCurrentPackage("elsewhere"); }},
        {"show the page's own elements again", [&own](auto& t) { t.Editor()->SetCurrentPackage(own); }},
        {"delete everything", [](auto& t) { t.Editor()->SelectAll(); t.Editor()->DeleteAllSelected(); }},
        {"undo it", [](auto& t) { t.Editor()->Undo(); }},
        {"undo the paste", [](auto& t) { t.Editor()->Undo(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::vector<CDiagramEntity*> before = children(*canvas);
        announced = {};
        step.act(*this);

        // At once, before any paint: the children are the elements shown.
        const std::vector<CDiagramEntity*> shown = qv::shown_objects(*Editor());
        EXPECT_EQ(children(*canvas), shown);
        // The paint tells the screen reader what came and went, once each.
        Editor()->viewport()->repaint();
        EXPECT_EQ(announced.created, missing_from(shown, before));
        EXPECT_EQ(announced.destroyed, missing_from(before, shown));
        EXPECT_EQ(announced.events, static_cast<int>(announced.created.size() + announced.destroyed.size()));
    }
    EXPECT_EQ(canvas->childCount(), 16) << "the page as it was before the paste";
}

} // namespace
