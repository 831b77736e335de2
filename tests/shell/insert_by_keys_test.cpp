// A keyboard-only day, on the sample page as main() starts it, under a window
// manager that frames the program's windows (openbox), the keys typed on the
// X server's keyboard as a hand types them (a modifier held a tenth of a
// second before its key) and as one burst: each kind of element of the
// Insert menu is armed by its access keys and placed by Enter (or
// Ctrl+Enter) in the visible part of the page, clear of every other element,
// at its default size, selected, with the keys on the canvas, as one undo
// step; it moves by the arrows, its properties open by Ctrl+Enter and close
// by Escape. A link is drawn by keys between two of the elements added, each
// reached by Tab and taken by Enter. Escape leaves a tool armed and places
// nothing. Saved by Ctrl+S, the page file holds everything added.
//
// The program starts its own Xvfb and openbox.

#include "dialog_program.h"

#include "shell/command_ids.h"
#include "shell/view_commands.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "canvas/widgets/element_faces.h"
#include "page/link_route.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "support/shell_command.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/window_manager.h"
#include "support/x_test_main.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

enum class Typing { Hand, Burst };

// The Insert menu's element commands, in the menu's order, and how each is
// finished: Enter or Ctrl+Enter.
struct Kind {
    unsigned command;
    const char* finish;
};

const Kind kKinds[] = {
    {ID_INSERT_LABEL, "Return"},         {ID_INSERT_LABELMULTY, "ctrl+Return"},
    {ID_INSERT_MONITOR, "Return"},       {ID_INSERT_INPUTBOX, "ctrl+Return"},
    {ID_INSERT_BUTTON, "Return"},        {ID_INSERT_BUTTONURL, "ctrl+Return"},
    {ID_INSERT_BITARRAY, "Return"},      {ID_INSERT_SPIN, "ctrl+Return"},
    {ID_INSERT_SLIDER, "Return"},        {ID_INSERT_RADIOBUTTON, "ctrl+Return"},
    {ID_INSERT_NSTATE, "Return"},        {ID_INSERT_PROGRESSBAR, "ctrl+Return"},
    {ID_INSERT_KALENDAR, "Return"},      {ID_INSERT_DSTRING, "ctrl+Return"},
    {ID_INSERT_RTC, "Return"},           {ID_INSERT_CLASS, "ctrl+Return"},
    {ID_INSERT_CLASS_TEMPLATE, "Return"}, {ID_INSERT_INTERFACE, "ctrl+Return"},
    {ID_INSERT_PACKAGE, "Return"},
};

class InsertByKeys : public shell_test::DialogProgram, public ::testing::TestWithParam<Typing> {
protected:
    // The keys of one step, each a combination as xdotool names it
    // ("alt+i", "Return"). By hand: each combination on its own, its
    // modifiers held a tenth of a second before its key; as a burst: all at
    // once, before the program reads any.
    void Type(const std::vector<std::string>& keys)
    {
        std::string command = "xdotool";
        if (GetParam() == Typing::Burst) {
            command += " key --delay 0";
            for (const std::string& key : keys)
                command += " " + key;
        } else {
            for (const std::string& key : keys) {
                const std::size_t plus = key.rfind('+');
                if (plus == std::string::npos) {
                    command += " key " + key;
                    continue;
                }
                const std::string modifiers = key.substr(0, plus);
                std::vector<std::string> held;
                for (std::size_t at = 0, next; at <= modifiers.size(); at = next + 1) {
                    next = modifiers.find('+', at);
                    if (next == std::string::npos)
                        next = modifiers.size();
                    held.push_back(modifiers.substr(at, next - at));
                }
                for (const std::string& modifier : held)
                    command += " keydown " + modifier;
                command += " sleep 0.1 key " + key.substr(plus + 1);
                for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
                    command += " keyup " + *modifier;
            }
        }
        const qv_test::ShellResult typed = qv_test::run_shell(command);
        ASSERT_EQ(typed.exit_code, 0) << command << "\n" << typed.output;
    }

    // The access key of an entry (or title) as xdotool names it: "l" for "&Label".
    static std::string AccessKey(const QString& text)
    {
        const QKeySequence access = QKeySequence::mnemonic(text);
        EXPECT_FALSE(access.isEmpty()) << "no access key in " << text.toStdString();
        return access.isEmpty() ? std::string() : QString(QChar(access[0].key())).toLower().toStdString();
    }

    // Alt, the Insert menu's access key, then the entry's.
    std::vector<std::string> InsertKeys(unsigned command)
    {
        QMenu* menu = Frame().GetMenu("insert");
        EXPECT_NE(menu, nullptr);
        if (menu == nullptr)
            return {};
        emit menu->aboutToShow();
        for (QAction* item : menu->actions())
            if (item->data().toUInt() == command)
                return {"alt+" + AccessKey(menu->title()), AccessKey(item->text())};
        ADD_FAILURE() << "no entry " << command << " in the Insert menu";
        return {};
    }

    std::set<CDiagramEntity*> Objects()
    {
        std::set<CDiagramEntity*> objects;
        for (int i = 0; i < Page()->GetSize(); ++i)
            objects.insert(Page()->GetAt(i));
        return objects;
    }

    // The object that is on the page and was not before; null for none.
    CDiagramEntity* AddedSince(const std::set<CDiagramEntity*>& before)
    {
        for (int i = 0; i < Page()->GetSize(); ++i)
            if (before.count(Page()->GetAt(i)) == 0)
                return Page()->GetAt(i);
        return nullptr;
    }

    // The part of the page the view shows, in page units.
    qv::Rect Visible()
    {
        qv::Rect view{0, 0, Editor()->viewport()->width(), Editor()->viewport()->height()};
        Editor()->ScreenRectToVirtual(view);
        const qv::Size page = Editor()->GetVirtualSize();
        return {std::max(view.left, 0), std::max(view.top, 0), std::min(view.right, page.cx),
                std::min(view.bottom, page.cy)};
    }

    // The element that the Tab key selects after `tabs` presses, none selected before.
    int TabsTo(const CDiagramEntity* element, const CDiagramEntity* from)
    {
        const std::vector<CDiagramEntity*> shown = qv::shown_objects(*Editor());
        const auto to = std::find(shown.begin(), shown.end(), element) - shown.begin();
        if (from == nullptr)
            return static_cast<int>(to) + 1;
        const auto at = std::find(shown.begin(), shown.end(), from) - shown.begin();
        const auto n = static_cast<std::ptrdiff_t>(shown.size());
        return static_cast<int>(((to - at) % n + n) % n);
    }
};

bool overlaps(const qv::Rect& a, const qv::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string text_of(const qv::Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST_P(InsertByKeys, EveryKindAddedMovedEditedAndSavedByKeysAlone)
{
    const std::string page = CopyOfSample();
    ASSERT_TRUE(Start({QString::fromStdString(page)}));
    ASSERT_TRUE(CloseSplash());
    // Room for every step of the day, so that each is counted; the sample
    // page twice as wide and high, so that every kind has room clear of the
    // others (on a page without room an element goes on top, in the middle).
    Page()->SetUndoStackSize(100);
    const qv::Size paper = Editor()->GetVirtualSize();
    Editor()->SetVirtualSize({paper.cx * 2, paper.cy * 2});
    Editor()->SetupScrollbars();
    ASSERT_TRUE(KeysToTheMainWindow());
    ASSERT_TRUE(qv_test::wait_until([&] { return Editor()->hasFocus(); }));
    std::vector<CDiagramEntity*> added;

    {
        SCOPED_TRACE("Escape leaves a tool armed");
        const int count = Page()->GetSize();
        Type(InsertKeys(ID_INSERT_LABEL));
        ASSERT_TRUE(qv_test::wait_until([&] { return Editor()->IsDrawingObject(); })) << "no tool armed";
        Type({"Escape"});
        EXPECT_TRUE(qv_test::wait_until([&] { return !Editor()->IsDrawingObject(); })) << "the tool stays armed";
        EXPECT_EQ(Editor()->GetDrawingObject(), nullptr);
        Type({"Return"});
        qv_test::handle_due_events();
        EXPECT_EQ(Page()->GetSize(), count) << "Enter placed an element after Escape";
    }

    for (const Kind& kind : kKinds) {
        const std::string type = qv::find_view_command(kind.command)->insertType;
        SCOPED_TRACE(type + " finished by " + kind.finish);
        const std::set<CDiagramEntity*> before = Objects();
        const std::size_t undoSteps = Page()->GetUndo().size();
        std::vector<std::string> keys = InsertKeys(kind.command);
        keys.push_back(kind.finish);
        Type(keys);
        ASSERT_TRUE(qv_test::wait_until([&] { return AddedSince(before) != nullptr; }))
            << "nothing placed; armed: " << Editor()->IsDrawingObject();
        CDiagramEntity* element = AddedSince(before);
        added.push_back(element);
        EXPECT_EQ(element->GetType(), type);
        EXPECT_EQ(Page()->GetSize(), static_cast<int>(before.size()) + 1);
        EXPECT_EQ(SelectedElements(), std::vector<CDiagramEntity*>{element});
        // The menu's close hands the keys back through the window system,
        // which a loaded machine may tell after the element was placed.
        EXPECT_TRUE(qv_test::wait_until([&] { return Editor()->hasFocus(); })) << "the keys are not on the canvas";
        EXPECT_FALSE(Editor()->IsDrawingObject()) << "the tool stays armed";
        EXPECT_EQ(Page()->GetUndo().size(), undoSteps + 1) << "not one undo step";
        const qv::Rect place = element->GetRect().Normalized();
        const qv::Size size = qv::create_insert_element(type.c_str())->GetDefaultSize();
        EXPECT_EQ(place.Width(), size.cx);
        EXPECT_EQ(place.Height(), size.cy);
        const qv::Rect visible = Visible();
        EXPECT_TRUE(place.left >= visible.left && place.top >= visible.top && place.right <= visible.right &&
                    place.bottom <= visible.bottom)
            << text_of(place) << " outside the visible " << text_of(visible);
        for (const CDiagramEntity* other : qv::shown_objects(*Editor())) {
            if (other != element) {
                EXPECT_FALSE(overlaps(place, other->GetRect().Normalized()))
                    << text_of(place) << " under or over " << other->GetName() << " at "
                    << text_of(other->GetRect().Normalized());
            }
        }

        Type({"Right", "Down"});
        EXPECT_TRUE(qv_test::wait_until([&] {
            return element->GetLeft() > place.left && element->GetTop() > place.top;
        })) << "the arrows did not move it from " << text_of(place);

        Type({"ctrl+Return"});
        EXPECT_TRUE(qv_test::wait_until([&] {
            const CDiagramPropertyDlg* shown = CDiagramPropertyDlg::GetShownDialog();
            return shown != nullptr && shown->isVisible() && shown->GetEntity() == element;
        })) << "Ctrl+Enter opened no property dialog of it";
        Type({"Escape"});
        EXPECT_TRUE(qv_test::wait_until([&] {
            const CDiagramPropertyDlg* shown = CDiagramPropertyDlg::GetShownDialog();
            return (shown == nullptr || !shown->isVisible()) && Editor()->hasFocus();
        })) << "Escape did not give the keys back to the canvas";
    }

    {
        SCOPED_TRACE("a link between two elements added, picked by Tab and Enter");
        ASSERT_GE(added.size(), 2u);
        auto* from = dynamic_cast<CUMLEntity*>(added[0]);
        auto* to = dynamic_cast<CUMLEntity*>(added[1]);
        ASSERT_TRUE(from != nullptr && to != nullptr);
        ASSERT_TRUE(qv::link_route(from->GetRect(), to->GetRect()).has_value())
            << "the two lie on one another: " << text_of(from->GetRect()) << " and " << text_of(to->GetRect());
        const std::size_t undoSteps = Page()->GetUndo().size();
        std::vector<std::string> keys = InsertKeys(ID_INSERT_LINK);
        Type(keys);
        ASSERT_TRUE(qv_test::wait_until([&] { return Editor()->IsDrawingObject(); })) << "no link tool armed";
        keys.assign(static_cast<std::size_t>(TabsTo(from, nullptr)), "Tab");
        keys.push_back("Return");
        const std::vector<std::string> toEnd(static_cast<std::size_t>(TabsTo(to, from)), "Tab");
        keys.insert(keys.end(), toEnd.begin(), toEnd.end());
        keys.push_back("Return");
        Type(keys);
        EXPECT_TRUE(qv_test::wait_until([&] { return Page()->FindLink(from, to) != nullptr; }))
            << "no link drawn; its start picked: " << (Editor()->GetKeyLinkStart() != nullptr);
        CUMLLineSegment* link = Page()->FindLink(from, to);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(Page()->GetStartEntity(link), from);
        EXPECT_EQ(Page()->GetEndEntity(link), to);
        EXPECT_EQ(Page()->GetUndo().size(), undoSteps + 1) << "not one undo step";
        EXPECT_EQ(SelectedElements(), std::vector<CDiagramEntity*>{link});
        EXPECT_FALSE(Editor()->IsDrawingObject()) << "the tool stays armed";
        added.push_back(link);
    }

    {
        SCOPED_TRACE("saved by Ctrl+S");
        Type({"ctrl+s"});
        ASSERT_TRUE(qv_test::wait_until([&] { return !Page()->IsModified(); })) << "not saved";
        CUMLEntityContainer saved;
        ASSERT_TRUE(saved.Load(page)) << saved.GetLastErrorText();
        EXPECT_EQ(saved.GetSize(), Page()->GetSize());
        for (const CDiagramEntity* element : added) {
            const CDiagramEntity* kept = saved.FindEntityByName(element->GetName());
            ASSERT_NE(kept, nullptr) << element->GetType() << " " << element->GetName() << " is not in the file";
            EXPECT_EQ(kept->GetType(), element->GetType());
            EXPECT_EQ(text_of(kept->GetRect()), text_of(element->GetRect())) << element->GetName();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Typings, InsertByKeys, ::testing::Values(Typing::Hand, Typing::Burst),
                         [](const ::testing::TestParamInfo<Typing>& row) {
                             return row.param == Typing::Hand ? "Hand" : "Burst";
                         });

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server<qv_test::WindowManager>(argc, argv, "shell_insert_by_keys_test");
}
