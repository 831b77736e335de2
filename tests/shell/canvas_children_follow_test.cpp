// The page canvas's children, as a screen reader reads them, follow the
// page's list of elements through every command that adds, removes or
// reorders elements, an undo and a change of the package shown: at once
// after each step, and after the paint that follows, the children are
// exactly the elements shown in z-order and each child's index is its place;
// with nobody listening, and with a screen reader listening (each paint then
// tells it what came, went and was selected). The program as main() starts
// it, on a copy of the sample page.

#include "shell_fixture.h"

#include "canvas/widgets/canvas_element_accessible.h"
#include "canvas/widgets/element_faces.h"
#include "foundation/widgets/assistive_listening.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

// Whether a screen reader listens while the steps are taken.
class CanvasChildrenFollow : public ShellProgram, public ::testing::TestWithParam<bool> {
public:
    void SetUp() override
    {
        qv::set_listening_check(GetParam() ? qv::ListeningCheck([] { return true; }) : nullptr);
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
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

private:
    // The check in force before the case, put back as it ends.
    const qv_test::ScopedSetting<qv::ListeningCheck> m_listening{qv::listening_check, qv::set_listening_check};
};

struct Step {
    const char* what;
    std::function<void(CanvasChildrenFollow&)> act;
};

TEST_P(CanvasChildrenFollow, EveryAddRemoveReorderAndUndoIsFollowedExactly)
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
        step.act(*this);

        // At once, before any paint: the children are the elements shown.
        const std::vector<CDiagramEntity*> shown = qv::shown_objects(*Editor());
        EXPECT_EQ(children(*canvas), shown);
        // The offscreen window is not painted by itself: grabbing the viewport paints it.
        Editor()->viewport()->grab();
        EXPECT_EQ(children(*canvas), shown) << "after the paint";
    }
    EXPECT_EQ(canvas->childCount(), 16) << "the page as it was before the paste";
}

std::string listener_name(const ::testing::TestParamInfo<bool>& listens)
{
    return listens.param ? "ScreenReader" : "Nobody";
}

INSTANTIATE_TEST_SUITE_P(Listening, CanvasChildrenFollow, ::testing::Bool(), listener_name);

} // namespace
