// The page view's commands as the menus and toolbars reach them: the enable
// rules by the number of selected elements, the checked insert command, a
// double click opening a widget's property dialog,
// the properties command, paste across two pages and the zoom commands; the
// property dialog of each widget kind named as the Insert menu names it.

#include "shell_fixture.h"
#include "support/modal_answer.h"
#include "support/paint_counter.h"

#include "shell/command_ids.h"
#include "shell/view_commands.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/lang_strings.h"
#include "page/uml_line_segment.h"
#include "page/widgets/page_commands.h"
#include "page/widgets/uml_editor_property_dialog.h"
#include "support/widget_events.h"
#include "uml/qt/uml_shape_property_dialog.h"
#include "widgets/qt/uml_entity_property_dialog.h"
#include "widgets/widget_base.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

class ViewCommandsTest : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        ASSERT_NE(App().OpenDocumentFile(CopyOfSample()), nullptr);
        ASSERT_GE(Page()->GetSize(), 3);
    }

    // Selects the first n elements of the active page, and no others.
    void SelectFirst(int n)
    {
        Page()->UnselectAll();
        for (int i = 0; i < n; ++i)
            Page()->GetAt(i)->Select(true);
    }

    bool Enabled(unsigned id) { return Frame().UpdateCommand(id).enabled; }
    bool Checked(unsigned id) { return Frame().UpdateCommand(id).checked; }
};

TEST_F(ViewCommandsTest, EnableRulesBySelectionCount)
{
    struct Row {
        unsigned id;
        bool none, one, two; // enabled with 0, 1 and 2 elements selected
    };
    const Row rows[] = {
        {ID_OBJECT_PROPERTIES, false, true, false},
        {ID_TO_FRONT, false, true, false},
        {ID_TO_BACK, false, true, false},
        {ID_ONE_UP, false, true, false},
        {ID_ONE_DOWN, false, true, false},
        {ID_DELETE_SELECTION, false, true, true},
        {ID_EDIT_COPY, false, true, true},
        {ID_EDIT_CUT, false, true, true},
        {ID_EDIT_GROUP, false, false, true},
        {ID_EDIT_UNGROUP, false, false, true},
        {ID_ALIGN_LEFT, false, false, true},
        {ID_ALIGN_RIGHT, false, false, true},
        {ID_ALIGN_TOP, false, false, true},
        {ID_ALIGN_BOTTOM, false, false, true},
        {ID_SAME_SIZE, false, false, true},
        {ID_SAME_WIDTH, false, false, true},
        {ID_SAME_HEIGHT, false, false, true},
        // Not a class shape, not a link segment, nothing copied, no undo step.
        {ID_IMPORT_CLASS_HEADER, false, false, false},
        {ID_FLIP_LINK, false, false, false},
        {ID_EDIT_PASTE, false, false, false},
        {ID_EDIT_UNDO, false, false, false},
        // The canvas shows the page itself, no package's inside.
        {ID_PACKAGE_UP, false, false, false},
        // No update rule, or a rule the selection does not touch.
        {ID_PROPERTIES, true, true, true},
        {ID_PAGE_PROPERTIES, true, true, true},
        {ID_INSERT_LABEL, true, true, true},
        {ID_INSERT_KALENDAR, true, true, true},
        {ID_INSERT_LINK, true, true, true},
        {ID_SHOW_GRID, true, true, true},
        {ID_ZOOM_100, true, true, true},
        {ID_VARIABLES_MANAGER, true, true, true},
        {ID_COPY_PROJECT, true, true, true},
        {ID_OPEN_EXPORT_FOLDER, true, true, true},
        {ID_EMPTY_32795, true, true, true},
        {ID_FILE_PRINT, true, true, true},
        {ID_INSERT_CLASS, true, true, true},
        {ID_INSERT_PACKAGE, true, true, true},
        {ID_INSERT_INTERFACE, true, true, true},
        {ID_INSERT_CLASS_TEMPLATE, true, true, true},
        // The page has a file; nothing was generated yet.
        {ID_GENERATE_PAGE, true, true, true},
        {ID_EXPORT_SETTINGS, true, true, true},
        {ID_SHOW_ELEMENT_LIST, true, true, true},
        {ID_PREVIEW_BROWSER, false, false, false},
        {ID_OPEN_IN_TEXT_EDITOR, false, false, false},
        {ID_PAGE_BACKGROUND, true, true, true},
        // A page in HTML mode.
        {ID_PREVIEW_APPLET, false, false, false},
    };
    for (int count = 0; count <= 2; ++count) {
        SelectFirst(count);
        for (const Row& row : rows) {
            SCOPED_TRACE("command " + std::to_string(row.id) + ", selected " + std::to_string(count));
            const bool expected = count == 0 ? row.none : count == 1 ? row.one : row.two;
            EXPECT_EQ(Enabled(row.id), expected);
        }
    }

    // Without a page no view command is enabled; the frame's are.
    CloseActivePage();
    for (const qv::ViewCommand& command : qv::view_commands()) {
        SCOPED_TRACE(command.id);
        EXPECT_FALSE(Enabled(command.id));
    }
    EXPECT_TRUE(Enabled(ID_FILE_OPEN));
    EXPECT_TRUE(Enabled(ID_EXPORT_PACKER));
    EXPECT_FALSE(Enabled(ID_FILE_SAVE));
}

TEST_F(ViewCommandsTest, AnInsertCommandIsTheOnlyOneCheckedUntilItsElementIsPlaced)
{
    std::vector<unsigned> inserts;
    for (const qv::ViewCommand& command : qv::view_commands()) {
        if (command.check == qv::CheckRule::Waiting)
            inserts.push_back(command.id);
    }
    ASSERT_EQ(inserts.size(), 14u);
    for (const unsigned chosen : inserts) {
        SCOPED_TRACE(chosen);
        Frame().OnCommand(chosen);
        ASSERT_TRUE(Editor()->IsDrawingObject());
        for (const unsigned other : inserts)
            EXPECT_EQ(Checked(other), other == chosen) << other;
        EXPECT_FALSE(Checked(ID_INSERT_KALENDAR));
    }
    // The calendar and the link line wait unchecked (they have no update rule).
    Frame().OnCommand(ID_INSERT_KALENDAR);
    EXPECT_EQ(Editor()->GetDrawingObject()->GetType(), "uml_kalendar");
    for (const unsigned other : inserts)
        EXPECT_FALSE(Checked(other)) << other;
}

// The press places the chosen element at its default size with its top-left
// corner at the point (the help page says so); a drag before the release
// moves that corner, never below the element's smallest size.
TEST_F(ViewCommandsTest, AChosenElementIsPlacedWhereTheUserPressesAndADragResizesItFromThatCorner)
{
    const struct {
        const char* name;
        QPoint release; // the press is at (300, 440)
        int left, top;  // where the top-left corner ends (-1: at the smallest size)
    } cases[] = {
        {"click", {300, 440}, 300, 440},
        {"drag up and left", {260, 410}, 260, 410},
        {"drag right", {320, 440}, 320, 440},
        {"drag down and right, past the smallest size", {470, 520}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Page()->GetSize();
        Frame().OnCommand(ID_INSERT_LABEL);
        QWidget* canvas = Editor()->viewport();
        qv_test::mouse_press(canvas, QPoint(300, 440));
        qv_test::mouse_move(canvas, c.release);
        qv_test::mouse_release(canvas, c.release);

        ASSERT_EQ(Page()->GetSize(), before + 1);
        CDiagramEntity* placed = Page()->GetAt(before);
        EXPECT_EQ(placed->GetType(), "uml_label");
        const qv::Size size = placed->GetDefaultSize();
        const qv::Rect rect = placed->GetRect();
        if (c.left >= 0) {
            EXPECT_EQ(rect.left, c.left);
            EXPECT_EQ(rect.top, c.top);
            EXPECT_EQ(rect.right, 300 + size.cx);
            EXPECT_EQ(rect.bottom, 440 + size.cy);
        } else {
            EXPECT_GE(rect.Width(), placed->GetMinimumSize().cx);
            EXPECT_GE(rect.Height(), placed->GetMinimumSize().cy);
        }
        EXPECT_FALSE(Checked(ID_INSERT_LABEL));
        EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
        Page()->UnselectAll();
    }
}

TEST_F(ViewCommandsTest, ClassDiagramShapesArePlacedAndAClassImportsHeaders)
{
    struct Case {
        unsigned id;
        const char* type;
        const char* title;
        bool importsHeaders;
    };
    const Case cases[] = {
        {ID_INSERT_CLASS, "uml_class", "Class", true},
        {ID_INSERT_CLASS_TEMPLATE, "uml_template", "Template", true},
        {ID_INSERT_INTERFACE, "uml_interface", "Interface", false},
        {ID_INSERT_PACKAGE, "uml_package", "Package", false},
        {ID_INSERT_PACKAGE, "uml_package", "Package", false},
    };
    std::set<std::string> names;
    int x = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int before = Page()->GetSize();
        Frame().OnCommand(c.id);
        QWidget* canvas = Editor()->viewport();
        qv_test::mouse_press(canvas, QPoint(x, 470));
        qv_test::mouse_release(canvas, QPoint(x, 470));
        x += 140;
        ASSERT_EQ(Page()->GetSize(), before + 1);
        CDiagramEntity* placed = Page()->GetAt(before);
        EXPECT_EQ(placed->GetType(), c.type);
        EXPECT_EQ(placed->GetTitle(), c.title);
        EXPECT_TRUE(names.insert(placed->GetName()).second) << placed->GetName();
        Page()->UnselectAll();
        placed->Select(true);
        EXPECT_EQ(Enabled(ID_IMPORT_CLASS_HEADER), c.importsHeaders);
        // A double click opens the shape's own dialog.
        qv_test::mouse_double_click(canvas, QPoint(x - 140 + 10, 480));
        EXPECT_TRUE(placed->GetPropertyDialog()->HasWindow());
        auto* dialog = dynamic_cast<CUMLShapePropertyDialog*>(CDiagramPropertyDlg::GetShownDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetEntity(), placed);
        EXPECT_TRUE(dialog->isVisible());
        // Typing goes straight into its first field, the name.
        EXPECT_NE(qobject_cast<QLineEdit*>(dialog->focusWidget()), nullptr);
        dialog->OnCancel();
    }
}

using qv_test::PaintCounter;

// The class shape on the active page (the first one).
CDiagramEntity* class_on(CUMLEntityContainer* page)
{
    for (int i = 0; i < page->GetSize(); ++i) {
        if (page->GetAt(i)->GetType() == "uml_class")
            return page->GetAt(i);
    }
    return nullptr;
}

// The menu's import and the class's popup menu both take an undo step before
// the import and redraw the canvas after it, so the new class shows at once
// and Undo brings the old one back.
TEST_F(ViewCommandsTest, AHeaderImportShowsTheNewClassAndCanBeUndoneOnBothRoutes)
{
    const std::string header = Files().write("pump.h", "class Pump\n{\npublic:\n    int m_speed;\n    void Start();\n};\n");
    Frame().OnCommand(ID_INSERT_CLASS);
    qv_test::mouse_press(Editor()->viewport(), QPoint(40, 470));
    qv_test::mouse_release(Editor()->viewport(), QPoint(40, 470));
    ASSERT_NE(class_on(Page()), nullptr);

    struct Route {
        const char* name;
        std::function<void()> import;
    };
    const Route routes[] = {
        {"menu", [this] { Frame().OnCommand(ID_IMPORT_CLASS_HEADER); }},
        {"popup menu", [this] { Editor()->OnCommand(CommandImportHeader); }},
    };
    PaintCounter counter;
    Editor()->viewport()->installEventFilter(&counter);
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        CDiagramEntity* shape = class_on(Page());
        ASSERT_NE(shape, nullptr);
        Page()->UnselectAll();
        shape->Select(true);
        ASSERT_TRUE(Enabled(ID_IMPORT_CLASS_HEADER));
        std::string before;
        ASSERT_TRUE(Page()->GetText(before, Frame().GetActiveDocument()->GetPathName()));
        ASSERT_EQ(shape->GetTitle(), "Class");
        QApplication::processEvents();
        counter.paints = 0;
        const int steps = Page()->IsUndoPossible();

        messages.files = {header};
        route.import();
        EXPECT_EQ(shape->GetTitle(), "Pump");
        EXPECT_EQ(Page()->IsUndoPossible(), steps + 1);
        EXPECT_TRUE(qv_test::wait_until([&counter] { return counter.paints > 0; }))
            << "the canvas is not redrawn";

        Frame().OnCommand(ID_EDIT_UNDO);
        ASSERT_NE(class_on(Page()), nullptr);
        EXPECT_EQ(class_on(Page())->GetTitle(), "Class");
        std::string after;
        ASSERT_TRUE(Page()->GetText(after, Frame().GetActiveDocument()->GetPathName()));
        EXPECT_EQ(after, before);
    }
}

TEST_F(ViewCommandsTest, ADoubleClickOnAWidgetOpensItsPropertyDialog)
{
    int widgets = 0;
    for (int i = 0; i < Page()->GetSize(); ++i) {
        auto* widget = dynamic_cast<CUMLEntity*>(Page()->GetAt(i));
        if (widget == nullptr || dynamic_cast<CUMLLineSegment*>(widget) != nullptr)
            continue;
        SCOPED_TRACE(widget->GetType());
        ++widgets;
        const qv::Rect place = widget->GetRect();
        qv_test::mouse_double_click(Editor()->viewport(),
                                    {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
        auto* dialog = dynamic_cast<CUMLEntityPropertyDialog*>(CDiagramPropertyDlg::GetShownDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetWidget(), widget);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->FindItemPage("idlgCPosition"), nullptr);
        dialog->ShowWindow(false);
    }
    EXPECT_EQ(widgets, 15);
}

TEST_F(ViewCommandsTest, PropertiesWithTwoSelectedOpensThePageProperties)
{
    SelectFirst(2);
    qv_test::ModalAnswer<CUMLEditorPropertyDialog> answer([](CUMLEditorPropertyDialog& dialog) { dialog.reject(); });
    Frame().OnCommand(ID_PROPERTIES);
    EXPECT_EQ(answer.Seen(), 1);
}

// The names of a page's elements.
std::set<std::string> names_on(CUMLEntityContainer* page)
{
    std::set<std::string> names;
    for (int i = 0; i < page->GetSize(); ++i)
        names.insert(page->GetAt(i)->GetName());
    return names;
}

TEST_F(ViewCommandsTest, WhatOnePageCopiesAnotherPastesUnderNamesOfItsOwn)
{
    // Both pages are copies of the sample: the same element names on each.
    ASSERT_NE(App().OpenDocumentFile(CopyOfSample("second.qvb")), nullptr);
    CChildFrame* second = Frame().GetChildren()[1];
    CChildFrame* first = Frame().GetChildren()[0];
    CUMLEntityContainer* pageA = first->GetDocument()->GetPage();
    CUMLEntityContainer* pageB = second->GetDocument()->GetPage();
    const std::set<std::string> namesOnB = names_on(pageB);
    const int elementsOnB = pageB->GetSize();
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));

    // On A: the label, the monitor and the link line between them, copied.
    Frame().GetMdiArea()->setActiveSubWindow(first);
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
    Page()->UnselectAll();
    CUMLLineSegment* link = nullptr;
    for (int i = 0; i < Page()->GetSize(); ++i) {
        if ((link = dynamic_cast<CUMLLineSegment*>(Page()->GetAt(i))) != nullptr)
            break;
    }
    ASSERT_NE(link, nullptr);
    std::vector<std::string> copied;
    for (const std::string& name : {link->GetLink(16), link->GetLink(32), link->GetName()}) {
        CDiagramEntity* entity = Page()->FindEntityByName(name);
        ASSERT_NE(entity, nullptr) << name;
        entity->Select(true);
        copied.push_back(entity->GetType());
    }
    std::string textOfA;
    pageA->GetText(textOfA, first->GetDocument()->GetPathName());
    Frame().OnCommand(ID_EDIT_COPY);

    // On B: pasted under names B has not used; the link joins the pasted pair.
    Frame().GetMdiArea()->setActiveSubWindow(second);
    ASSERT_TRUE(Enabled(ID_EDIT_PASTE));
    Frame().OnCommand(ID_EDIT_PASTE);
    ASSERT_EQ(pageB->GetSize(), elementsOnB + 3);
    std::set<std::string> pastedNames;
    for (int i = elementsOnB; i < pageB->GetSize(); ++i) {
        CDiagramEntity* pasted = pageB->GetAt(i);
        EXPECT_EQ(pasted->GetType(), copied[static_cast<std::size_t>(i - elementsOnB)]);
        EXPECT_EQ(namesOnB.count(pasted->GetName()), 0u) << pasted->GetName();
        pastedNames.insert(pasted->GetName());
    }
    EXPECT_EQ(names_on(pageB).size(), static_cast<std::size_t>(pageB->GetSize()));
    auto* pastedLink = dynamic_cast<CUMLLineSegment*>(pageB->GetAt(pageB->GetSize() - 1));
    ASSERT_NE(pastedLink, nullptr);
    EXPECT_EQ(pastedNames.count(pastedLink->GetLink(16)), 1u) << pastedLink->GetLink(16);
    EXPECT_EQ(pastedNames.count(pastedLink->GetLink(32)), 1u) << pastedLink->GetLink(32);
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));

    // A is as it was.
    std::string textOfAAfter;
    pageA->GetText(textOfAAfter, first->GetDocument()->GetPathName());
    EXPECT_EQ(textOfAAfter, textOfA);
    EXPECT_FALSE(first->GetDocument()->IsModified());
}

TEST_F(ViewCommandsTest, ZoomCommandsLeaveThePageAtItsNaturalSize)
{
    for (const unsigned id : {ID_ZOOM_25, ID_ZOOM_50, ID_ZOOM_150, ID_ZOOM_200}) {
        Frame().OnCommand(id);
        EXPECT_EQ(Editor()->GetZoom(), 1.0) << id;
    }
}

class InsertMenuNames : public ShellProgram, public ::testing::Test {};

// Each of the fifteen widget kinds: the title of its property dialog is
// "Properties:" and the kind's name as its item in the Insert menu gives it
// (the label's is the literal "Text", which names no other kind).
TEST_F(InsertMenuNames, EachWidgetsPropertyDialogNamesItsKindAsTheInsertMenuDoes)
{
    for (const char* language : {"CZ", "EN"}) {
        SCOPED_TRACE(language);
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", language);
        Stop();
        ASSERT_TRUE(Start());
        QMenu* insert = Frame().GetMenu("insert");
        ASSERT_NE(insert, nullptr);
        int widgets = 0;
        for (QAction* action : insert->actions()) {
            const qv::ViewCommand* command = qv::find_view_command(action->data().toUInt());
            if (action->isSeparator() || command == nullptr || command->insertType == nullptr)
                continue;
            std::unique_ptr<CDiagramEntity> element = qv::create_insert_element(command->insertType);
            if (dynamic_cast<qv::WidgetBase*>(element.get()) == nullptr)
                continue;
            // The label's caption is the literal "Text" in every language.
            const std::string name = std::string(command->insertType) == "uml_label"
                                         ? "Text"
                                         : action->text().remove(QLatin1Char('&')).toStdString();
            SCOPED_TRACE(name);
            ++widgets;
            ASSERT_TRUE(element->ShowProperties(&Frame(), true));
            auto* dialog = dynamic_cast<CUMLEntityPropertyDialog*>(CDiagramPropertyDlg::GetShownDialog());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle().toStdString(), lang_text(22123) + " " + name);
            EXPECT_EQ(element->GetTypeCaption(), name) << "the kind's name in the element list";
            element->ShowProperties(nullptr, false);
        }
        EXPECT_EQ(widgets, 15);
    }
}

} // namespace
