// The link dialog asked for by the keys and menus of the program as main()
// builds them, on a copy of the class-diagram sample page just opened: a link
// selected by a click on it or through the element list, then Alt+Enter,
// Edit > Properties, Edit > Element properties or Ctrl+Enter shows the
// link's own dialog, also when no link dialog was shown before.

#include "shell_fixture.h"

#include "shell/command_ids.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/widget_events.h"
#include "webexport/qt/element_list_dlg.h"

#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using shell_test::ShellProgram;

// The Device-Motor link of the sample: its one segment.
constexpr const char* kDeviceMotorLink = "QvbI7";

// How the user selects the link.
struct Selecting {
    const char* name;
    void (*select)(ShellProgram& program, CDiagramEntity& link);
};

// How the user asks for its properties.
struct Asking {
    const char* name;
    void (*ask)(ShellProgram& program);
};

struct LinkCase {
    Selecting selecting;
    Asking asking;
};

void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.selecting.name << "_" << c.asking.name;
}

// A click on the middle of the link's segment.
void select_by_click(ShellProgram& program, CDiagramEntity& link)
{
    qv::Rect place = link.GetRect();
    program.Editor()->VirtualToScreen(place);
    qv_test::mouse_click(program.Editor()->viewport(),
                         {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
}

// Page > Element list, a click on the link's row, Enter (the list closes).
void select_in_element_list(ShellProgram& program, CDiagramEntity& link)
{
    program.Frame().OnCommand(ID_SHOW_ELEMENT_LIST);
    CSeznamDlg* list = find_element_list_window(*program.Page());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == list; }));
    QTableWidget& table = *list->List();
    int row = 0;
    while (row < table.rowCount() && (list->RowRecord(row) == nullptr || list->RowRecord(row)->entity != &link))
        ++row;
    ASSERT_LT(row, table.rowCount()) << "the link has a row";
    qv_test::mouse_click(table.viewport(), table.visualItemRect(table.item(row, 0)).center());
    QTest::keyClick(&table, Qt::Key_Return);
    ASSERT_TRUE(qv_test::wait_until([&] { return !list->isVisible(); }));
    // The window manager gives the activation back to the list's owner.
    program.Frame().activateWindow();
}

// A key pressed as the user presses it: at the focused control of the active window.
void press(ShellProgram& program, QKeyCombination key)
{
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &program.Frame(); }));
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        target = &program.Frame();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

// A command of the main window's menu, chosen as the user chooses it.
void choose(ShellProgram& program, unsigned command)
{
    QAction* action = program.Frame().GetAction(command);
    ASSERT_NE(action, nullptr);
    program.Frame().UpdateCommandUI();
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
}

class LinkDialogByKeys : public ShellProgram, public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override
    {
        const std::string page =
            m_files.write("classes.qvb", qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb"));
        ASSERT_TRUE(Start({QString::fromStdString(page)}));
        Frame().activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &Frame(); }));
    }

    qv_test::TempFolder m_files{"qv-link-keys"};
};

TEST_P(LinkDialogByKeys, ShowsTheSelectedLinksDialog)
{
    CDiagramEntity* link = Page()->FindEntityByName(kDeviceMotorLink);
    ASSERT_NE(dynamic_cast<CUMLLineSegment*>(link), nullptr);
    ASSERT_FALSE(CDiagramPropertyDlg::IsShownDialogValid());

    GetParam().selecting.select(*this, *link);
    ASSERT_TRUE(link->IsSelected());
    ASSERT_EQ(Page()->GetSelectCount(), 1);
    GetParam().asking.ask(*this);

    ASSERT_TRUE(CDiagramPropertyDlg::IsShownDialogValid()) << "no dialog is shown";
    auto* dialog = dynamic_cast<CUMLLinkPropertyDialog*>(CDiagramPropertyDlg::GetShownDialog());
    ASSERT_NE(dialog, nullptr) << "the shown dialog is not a link dialog";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->GetEntity(), link);
    dialog->GetCancelButton()->click();
}

const Selecting kSelectings[] = {{"Click", select_by_click}, {"ElementList", select_in_element_list}};
const Asking kAskings[] = {
    {"AltEnter", [](ShellProgram& p) { press(p, QKeyCombination(Qt::AltModifier, Qt::Key_Return)); }},
    {"EditProperties", [](ShellProgram& p) { choose(p, ID_PROPERTIES); }},
    {"EditElementProperties", [](ShellProgram& p) { choose(p, ID_OBJECT_PROPERTIES); }},
    {"CtrlEnter", [](ShellProgram& p) { press(p, QKeyCombination(Qt::ControlModifier, Qt::Key_Return)); }},
};

std::vector<LinkCase> link_cases()
{
    std::vector<LinkCase> cases;
    for (const Selecting& selecting : kSelectings)
        for (const Asking& asking : kAskings)
            cases.push_back({selecting, asking});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ways, LinkDialogByKeys, ::testing::ValuesIn(link_cases()),
                         [](const ::testing::TestParamInfo<LinkCase>& p) {
                             return std::string(p.param.selecting.name) + "_" + p.param.asking.name;
                         });

} // namespace
