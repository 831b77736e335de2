// A screen reader reaches the page's elements: through Qt's accessibility
// interfaces, as the bridge to the accessibility bus uses them, the page
// canvas of the sample shows each element as a child named by its user name
// (or what it shows) and its kind where its role does not say it, a link
// line by what it joins, with its kind's role and its place on
// the screen; the selection is the children's selected state both ways, the
// focus follows it, and a child's default action opens its property dialog.
// A row of the element list selected through its interface selects its
// element. The program as main() starts it, on a copy of the sample page.

#include "shell_fixture.h"

#include "shell/command_ids.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"
#include "support/wait_until.h"
#include "webexport/qt/element_list_dlg.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QSettings>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

class CanvasAccessibility : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        ASSERT_NE(Page(), nullptr);
        canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
        ASSERT_NE(canvas, nullptr);
    }

    // The child of the page's element: the children follow the page's order.
    QAccessibleInterface* child_of(const CDiagramEntity* element)
    {
        const int index = Page()->Find(element);
        return index >= 0 ? canvas->child(index) : nullptr;
    }
    CUMLEntity* element_of_type(const std::string& type)
    {
        for (int i = 0; CDiagramEntity* obj = Page()->GetAt(i); ++i)
            if (obj->GetType() == type)
                return dynamic_cast<CUMLEntity*>(obj);
        ADD_FAILURE() << "the sample holds no " << type;
        return nullptr;
    }
    static void act(QAccessibleInterface* iface, const QString& action)
    {
        ASSERT_NE(iface, nullptr);
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(action));
        actions->doAction(action);
    }
    // The element's place on the screen as the canvas draws it; a straight
    // line is one pixel wide.
    QRect screen_rect(const CDiagramEntity& element)
    {
        qv::Rect rect = element.GetRect();
        Editor()->VirtualToScreen(rect);
        return {Editor()->viewport()->mapToGlobal(QPoint(rect.left, rect.top)),
                QSize(std::max(1, rect.Width()), std::max(1, rect.Height()))};
    }

    QAccessibleInterface* canvas = nullptr;
};

TEST_F(CanvasAccessibility, EveryElementIsAChildNamedByItsKindWithItsKindsRole)
{
    EXPECT_EQ(canvas->role(), QAccessible::Canvas);
    EXPECT_EQ(canvas->text(QAccessible::Name), "Page canvas");
    ASSERT_EQ(Page()->GetSize(), 16) << "the sample's elements";
    ASSERT_EQ(canvas->childCount(), Page()->GetSize());

    // Each kind's role; where a screen reader's word for the role says the
    // kind, neither the name nor the description says it again, else both do.
    struct Face {
        QAccessible::Role role;
        bool roleSaysKind;
    };
    const std::map<std::string, Face> faces{
        {"uml_label", {QAccessible::StaticText, true}},   {"uml_labelmulty", {QAccessible::StaticText, true}},
        {"uml_monitor", {QAccessible::StaticText, false}}, {"uml_inputbox", {QAccessible::EditableText, true}},
        {"uml_button", {QAccessible::Button, true}},      {"uml_buttonURL", {QAccessible::Link, true}},
        {"uml_slider", {QAccessible::Slider, true}},      {"uml_note", {QAccessible::ProgressBar, true}},
        {"uml_spin", {QAccessible::SpinBox, true}},       {"uml_radiobutton", {QAccessible::RadioButton, true}},
        {"uml_nstate", {QAccessible::Graphic, true}},     {"uml_bitarray", {QAccessible::List, false}},
        {"uml_kalendar", {QAccessible::Table, false}},    {"uml_dstring", {QAccessible::StaticText, false}},
        {"uml_line", {QAccessible::Separator, false}},    {"uml_rtc", {QAccessible::StaticText, false}},
    };
    for (int i = 0; i < canvas->childCount(); ++i) {
        const CDiagramEntity* element = Page()->GetAt(i);
        QAccessibleInterface* child = canvas->child(i);
        ASSERT_NE(child, nullptr) << i;
        SCOPED_TRACE(element->GetType());
        EXPECT_TRUE(child->isValid());
        EXPECT_EQ(child->parent(), canvas);
        EXPECT_EQ(canvas->indexOfChild(child), i);
        EXPECT_EQ(canvas->child(i), child) << "one interface per element";
        const QString kind =
            element->GetType() == "uml_line" ? QString("Link line") : QString::fromStdString(element->GetTypeCaption());
        ASSERT_FALSE(kind.isEmpty());
        const auto face = faces.find(element->GetType());
        ASSERT_NE(face, faces.end()) << "every kind of the sample in the table";
        EXPECT_EQ(child->role(), face->second.role);
        const QString name = child->text(QAccessible::Name);
        EXPECT_NE(name.contains(kind), face->second.roleSaysKind) << name.toStdString();
        EXPECT_EQ(child->text(QAccessible::Description), QString()) << "the kind said once, by the name or the role";
        EXPECT_EQ(child->rect(), screen_rect(*element));
    }

    // The name: the user name, else the title shown; a label is read as one.
    CUMLEntity* label = element_of_type("uml_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(child_of(label)->text(QAccessible::Name), "Teplota vody");
    label->SetUserName("Boiler temperature");
    EXPECT_EQ(child_of(label)->text(QAccessible::Name), "Boiler temperature");

    // A link line by what it joins: the label and the monitor.
    CUMLEntity* line = element_of_type("uml_line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(child_of(line)->text(QAccessible::Name), "měření, from Boiler temperature to 1234 °C, Link line");

    // A bit array shows its bits' texts, not its title: its first bit's text names it.
    CUMLEntity* bits = element_of_type("uml_bitarray");
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(child_of(bits)->text(QAccessible::Name), "Hořák, Bit array");

    // Hit-testing a point of the label finds the label.
    EXPECT_EQ(canvas->childAt(screen_rect(*label).center().x(), screen_rect(*label).center().y()), child_of(label));
}

TEST_F(CanvasAccessibility, ExtentsFollowTheScrollAndTellWhatIsScrolledAway)
{
    Editor()->SetVirtualSize({4000, 4000});
    CUMLEntity* label = element_of_type("uml_label");
    ASSERT_NE(label, nullptr);
    QAccessibleInterface* child = child_of(label);
    const QRect before = child->rect();
    EXPECT_FALSE(child->state().offscreen);

    Editor()->SetVScroll(30);
    Editor()->SetHScroll(10);
    ASSERT_EQ(Editor()->GetVScroll(), 30) << "the page scrolls";
    EXPECT_EQ(child->rect(), before.translated(-10, -30));
    EXPECT_EQ(child->rect(), screen_rect(*label));

    Editor()->SetVScroll(label->GetRect().bottom + 1);
    EXPECT_TRUE(child->state().offscreen) << "scrolled above the view";
}

TEST_F(CanvasAccessibility, ASelectionOnThePageIsTheSelectedStateAndTakesTheFocus)
{
    CUMLEntity* label = element_of_type("uml_label");
    CUMLEntity* button = element_of_type("uml_button");
    ASSERT_TRUE(label != nullptr && button != nullptr);
    QAccessibleInterface* labelChild = child_of(label);
    QAccessibleInterface* buttonChild = child_of(button);
    // The keys on the canvas, as for a user at work on the page: the element
    // they work on has the focus (only then, see focus_with_the_keys_test).
    ASSERT_TRUE(KeysToTheMainWindow());
    Editor()->setFocus();
    ASSERT_TRUE(qv_test::wait_until([&] { return Editor()->hasFocus(); }));
    EXPECT_TRUE(labelChild->state().selectable);
    EXPECT_TRUE(labelChild->state().focusable);
    EXPECT_FALSE(labelChild->state().selected);
    EXPECT_EQ(canvas->focusChild(), nullptr) << "nothing selected";

    Page()->SelectEntity(label);
    EXPECT_TRUE(labelChild->state().selected);
    EXPECT_TRUE(labelChild->state().focused);
    EXPECT_EQ(canvas->focusChild(), labelChild) << "the focus follows the selection";

    // As the element list or a click moves it on.
    Page()->SelectEntity(button);
    EXPECT_FALSE(labelChild->state().selected);
    EXPECT_FALSE(labelChild->state().focused);
    EXPECT_TRUE(buttonChild->state().selected);
    EXPECT_EQ(canvas->focusChild(), buttonChild);
}

TEST_F(CanvasAccessibility, FocusingAChildSelectsItAndItsDefaultActionOpensItsDialog)
{
    CUMLEntity* label = element_of_type("uml_label");
    CUMLEntity* slider = element_of_type("uml_slider");
    ASSERT_TRUE(label != nullptr && slider != nullptr);
    Page()->SelectEntity(label);

    act(child_of(slider), QAccessibleActionInterface::setFocusAction());
    ASSERT_TRUE(qv_test::wait_until([&] { return SelectedElements() == std::vector<CDiagramEntity*>{slider}; }));
    EXPECT_FALSE(CDiagramPropertyDlg::IsShownDialogValid()) << "selecting opens no dialog";

    QAccessibleActionInterface* actions = child_of(label)->actionInterface();
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().front(), QAccessibleActionInterface::pressAction()) << "the default action";
    act(child_of(label), QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(qv_test::wait_until([&] {
        return CDiagramPropertyDlg::IsShownDialogValid() && CDiagramPropertyDlg::GetShownDialog()->GetEntity() == label;
    })) << "the label's property dialog opens";
    EXPECT_TRUE(CDiagramPropertyDlg::GetShownDialog()->isVisible());
    EXPECT_EQ(SelectedElements(), std::vector<CDiagramEntity*>{label});
}

TEST_F(CanvasAccessibility, ARowOfTheElementListSelectedThroughItsInterfaceSelectsItsElement)
{
    Frame().OnCommand(ID_SHOW_ELEMENT_LIST);
    CSeznamDlg* list = find_element_list_window(*Page());
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->List()->rowCount(), 3);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list->List());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);

    // The table's row selection, and a cell's own action (what a screen
    // reader's "activate" does on a row).
    for (int row : {2, 0}) {
        CDiagramEntity* element = list->RowRecord(row)->entity;
        ASSERT_NE(element, nullptr);
        if (row == 2) {
            ASSERT_TRUE(table->tableInterface()->selectRow(row));
        } else {
            QAccessibleInterface* cell = table->tableInterface()->cellAt(row, 0);
            ASSERT_NE(cell, nullptr);
            ASSERT_NE(cell->actionInterface(), nullptr);
            cell->actionInterface()->doAction(cell->actionInterface()->actionNames().front());
        }
        ASSERT_TRUE(qv_test::wait_until([&] { return SelectedElements() == std::vector<CDiagramEntity*>{element}; }))
            << "row " << row;
        EXPECT_TRUE(child_of(element)->state().selected);
        EXPECT_FALSE(CDiagramPropertyDlg::IsShownDialogValid()) << "a row selected opens no dialog";
    }
}

TEST_F(CanvasAccessibility, ChildrenGoWithTheirElementsAndComeBackWithThem)
{
    CUMLEntity* spin = element_of_type("uml_spin");
    ASSERT_NE(spin, nullptr);
    QAccessibleInterface* child = child_of(spin);
    const QAccessible::Id id = QAccessible::uniqueId(child);
    const int before = canvas->childCount();

    Page()->SelectEntity(spin);
    Editor()->DeleteAllSelected();
    ASSERT_EQ(Page()->Find(spin), -1) << "the spin box is deleted";
    EXPECT_EQ(canvas->childCount(), Page()->GetSize());
    EXPECT_LT(canvas->childCount(), before);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << "the deleted element's interface is gone";

    // The undo brings the element back: a new child, announced.
    Editor()->Undo();
    ASSERT_EQ(Page()->GetSize(), canvas->childCount());
    ASSERT_EQ(canvas->childCount(), before);
    CUMLEntity* back = element_of_type("uml_spin");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(child_of(back), nullptr);
    EXPECT_TRUE(child_of(back)->isValid());
    EXPECT_NE(QAccessible::uniqueId(child_of(back)), id);
    EXPECT_EQ(child_of(back)->text(QAccessible::Name), "+");
}

TEST(CanvasAccessibilityCzech, TheCanvasAndTheKindsAreNamedInTheInterfacesLanguage)
{
    ShellProgram program;
    QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", "CZ");
    ASSERT_TRUE(program.Start({QString::fromStdString(program.CopyOfSample())}));
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(program.Editor()->viewport());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->text(QAccessible::Name), "Plocha stránky");
    const int line = [&] {
        for (int i = 0; CDiagramEntity* obj = program.Page()->GetAt(i); ++i)
            if (obj->GetType() == "uml_line")
                return i;
        return -1;
    }();
    ASSERT_GE(line, 0);
    EXPECT_EQ(canvas->child(line)->text(QAccessible::Name), "měření, z Teplota vody do 1234 °C, Spojnice")
        << "its title, what it joins and its kind";
}

} // namespace
