// The keys that turn tabs in the dialogs of the program as main() starts it,
// with both sample pages open: in every dialog of the two pages' elements,
// and in the dialogs they open, Ctrl+Tab and Ctrl+PageDown bring up the next
// tab page, Ctrl+Shift+Tab (also as X reports it, Ctrl+Backtab) and
// Ctrl+PageUp the one before, round the ends, with the focus on a page's
// control, on the tab bar or on a button below the tabs. The focus of a page
// moves to the new page; elsewhere it stays. A dialog without tabs keeps the
// keys too. The page window behind and the active window stay as they were,
// and Escape afterwards still closes the dialog. The main window's Ctrl+Tab
// still brings up the other page window. In every one of those dialogs Tab
// into a group of radio buttons lands on its checked button (the link
// dialog's kind, a binding's kind and format, a look's orientation, a
// member's access).

#include "shell_fixture.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "support/modal_answer.h"
#include "support/radio_group_tabs.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "uml/qt/class_operation_property_dialog.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "widgets/qt/uml_entity_kalendar_page.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

// A key that turns tabs, as the window system reports it, and the tab it
// brings up: 1 the next, -1 the one before.
struct TurnKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int step;
};

const TurnKey kTurnKeys[] = {
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
    {"Ctrl+Shift+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    {"Ctrl+Backtab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 1},
    {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, -1},
};

// Where the focus is when the key comes.
enum class Place { PageControl, TabBar, ButtonBelow };

const char* name_of(Place place)
{
    switch (place) {
    case Place::PageControl: return "a control of the page";
    case Place::TabBar: return "the tab bar";
    case Place::ButtonBelow: return "a button below the tabs";
    }
    return "";
}

// Whether Tab can bring the focus to the control now.
bool takes_focus(const QWidget& control)
{
    return control.isVisible() && control.isEnabled() && (control.focusPolicy() & Qt::TabFocus) == Qt::TabFocus
           && control.focusProxy() == nullptr;
}

// The first control inside the widget that Tab reaches; null when none.
QWidget* first_control_in(QWidget& inside)
{
    for (QWidget* w = inside.nextInFocusChain(); w != nullptr && w != &inside; w = w->nextInFocusChain())
        if (inside.isAncestorOf(w) && takes_focus(*w))
            return w;
    return nullptr;
}

// A button of the window outside its tab widget (OK, Cancel...).
QAbstractButton* button_below(QWidget& window, const QTabWidget* tabs)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->window() == &window && takes_focus(*button)
            && (tabs == nullptr || !tabs->isAncestorOf(button)))
            return button;
    return nullptr;
}

// The window's tab widget with more than one page; null when it has none.
QTabWidget* tabs_of(QWidget& window)
{
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        if (tabs->window() == &window && tabs->isVisible() && tabs->count() > 1)
            return tabs;
    return nullptr;
}

// What must not change while keys go to a dialog: the page window behind it
// and the active window.
struct Behind {
    QMdiArea* area;
    QMdiSubWindow* page;
    QWidget* window;

    void ExpectUnchanged(const std::string& where) const
    {
        EXPECT_EQ(area->activeSubWindow(), page) << "the page window behind changed after " << where;
        EXPECT_EQ(QApplication::activeWindow(), window) << "the active window changed after " << where;
    }
};

// Gives the focus to the control in the active window; false (and the case
// failed) when it does not take it.
bool focus(QWidget* control, const std::string& what)
{
    if (control == nullptr) {
        ADD_FAILURE() << "no " << what;
        return false;
    }
    control->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), control) << what << " does not take the focus";
    return QApplication::focusWidget() == control;
}

void press(QWidget& window, const TurnKey& key)
{
    QTest::keyClick(window.windowHandle(), key.key, key.modifiers);
}

// Each key from each place, starting on the first tab, pressed once for each
// tab: each press brings up the tab the key asks for, round the ends, and
// back to the first.
void expect_keys_turn_tabs(QWidget& window, QTabWidget& tabs, const Behind& behind)
{
    const int count = tabs.count();
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(tabs.isTabEnabled(i) && tabs.isTabVisible(i)) << "tab " << i << " cannot be chosen";
    for (const TurnKey& key : kTurnKeys) {
        for (const Place place : {Place::PageControl, Place::TabBar, Place::ButtonBelow}) {
            tabs.setCurrentIndex(0);
            QWidget* focused = place == Place::TabBar     ? tabs.tabBar()
                               : place == Place::PageControl ? first_control_in(*tabs.currentWidget())
                                                          : button_below(window, &tabs);
            if (!focus(focused, name_of(place)))
                continue;
            int expected = 0;
            for (int press_no = 1; press_no <= count; ++press_no) {
                const std::string where = std::string(key.name) + " number " + std::to_string(press_no) + " from "
                                          + name_of(place);
                press(window, key);
                expected = (expected + key.step + count) % count;
                EXPECT_EQ(tabs.currentIndex(), expected) << where;
                behind.ExpectUnchanged(where);
                QWidget* now = QApplication::focusWidget();
                if (place == Place::PageControl)
                    EXPECT_TRUE(now != nullptr && tabs.currentWidget()->isAncestorOf(now) && takes_focus(*now))
                        << "the focus is not on a control of the new page after " << where;
                else
                    EXPECT_EQ(now, focused) << "the focus moved after " << where;
            }
        }
    }
}

// In a window without tabs each key leaves the focus where it was.
void expect_keys_stay(QWidget& window, const Behind& behind)
{
    for (const TurnKey& key : kTurnKeys) {
        for (QWidget* focused : {first_control_in(window), static_cast<QWidget*>(button_below(window, nullptr))}) {
            if (!focus(focused, "control"))
                continue;
            const std::string where = std::string(key.name) + " on " + focused->metaObject()->className();
            press(window, key);
            behind.ExpectUnchanged(where);
            EXPECT_EQ(QApplication::focusWidget(), focused) << "the focus moved after " << where;
        }
    }
}

// A dialog of the program: the element whose property dialog opens, the
// buttons that lead from there to a dialog it opens (none: the property
// dialog itself), each pressed in the dialog the last one opened, and
// whether the dialog reached has tabs.
using Opener = std::function<void(QWidget& window)>;
struct DialogCase {
    const char* name;
    const char* element;
    std::vector<Opener> openers;
    bool tabbed;
};

template <class Dialog>
Dialog& as(QWidget& window)
{
    return dynamic_cast<Dialog&>(window);
}

const Opener kEditCalendarBinding = [](QWidget& w) { w.findChild<CUMLEntityKalendarPage*>()->OnEditBinding(); };
const Opener kAddAttribute = [](QWidget& w) { as<CUMLClassPropertyDialog>(w).OnAddAttribute(); };
const Opener kAddOperation = [](QWidget& w) { as<CUMLClassPropertyDialog>(w).OnAddOperation(); };
const Opener kAddParameter = [](QWidget& w) { as<CClassOperationPropertyDialog>(w).AddParameterButton()->click(); };

// The page whose dialogs are tried, opened after the other page, and so active.
struct PageCase {
    const char* file;
    const char* other;
    std::vector<DialogCase> dialogs;
};

void PrintTo(const PageCase& page, std::ostream* out)
{
    *out << page.file;
}

const PageCase kPages[] = {
    {"sample.qvb",
     "classes.qvb",
     {
         {"label", "QvbI1", {}, true},
         {"monitor", "QvbI2", {}, true},
         {"input box", "QvbI3", {}, true},
         {"multi-text label", "QvbI4", {}, true},
         {"button", "QvbI5", {}, true},
         {"link button", "QvbI6", {}, true},
         {"bit array", "QvbI7", {}, true},
         {"spin box", "QvbI8", {}, true},
         {"multi-state picture", "QvbI9", {}, true},
         {"radio button", "QvbI10", {}, true},
         {"note", "QvbI11", {}, true},
         {"slider", "QvbI12", {}, true},
         {"calendar", "QvbI13", {}, true},
         {"calendar's binding", "QvbI13", {kEditCalendarBinding}, true},
         {"text string", "QvbI14", {}, true},
         {"clock", "QvbI15", {}, true},
         {"page line", "QvbI16", {}, false},
     }},
    {"classes.qvb",
     "sample.qvb",
     {
         {"class", "QvbI2", {}, false},
         {"class's attribute", "QvbI2", {kAddAttribute}, false},
         {"operation's parameter", "QvbI2", {kAddOperation, kAddParameter}, false},
         {"interface", "QvbI3", {}, false},
         {"link", "QvbI9", {}, false},
     }},
};

// The program started on a copy of one sample page, then a copy of the other
// opened too, its window active.
class TwoPages : public ShellProgram {
protected:
    void OpenPages(const std::string& other, const std::string& active)
    {
        CopySampleFolders();
        ASSERT_TRUE(Start({QString::fromStdString(Copy(other))}) && CloseSplash());
        ASSERT_NE(App().OpenDocumentFile(Copy(active)), nullptr);
        ASSERT_EQ(Frame().GetMdiArea()->subWindowList().size(), 2);
    }

    std::string Copy(const std::string& page)
    {
        return Files().write("pages/" + page,
                             qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/" + page));
    }
};

class DialogTabKeys : public TwoPages, public ::testing::TestWithParam<PageCase> {
protected:
    void SetUp() override { OpenPages(GetParam().other, GetParam().file); }

    // The keys in the window, then Escape closes it.
    void Check(QWidget& window, bool tabbed)
    {
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &window; }))
            << window.metaObject()->className() << " is not the active window";
        const Behind behind{Frame().GetMdiArea(), Frame().GetMdiArea()->activeSubWindow(), &window};
        ASSERT_NE(behind.page, nullptr);
        for (const std::string& fault : qv_test::radio_group_tab_faults(window))
            ADD_FAILURE() << fault;
        radioGroups += qv_test::radio_group_count(window);
        QTabWidget* tabs = tabs_of(window);
        if (tabs != nullptr)
            tabs->setCurrentIndex(0);
        if (tabbed) {
            ASSERT_NE(tabs, nullptr) << "the window has no tabs";
            expect_keys_turn_tabs(window, *tabs, behind);
        } else {
            ASSERT_EQ(tabs, nullptr) << "the window has tabs";
            expect_keys_stay(window, behind);
        }
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(qv_test::wait_until([&] { return !window.isVisible(); })) << "Escape did not close the window";
        EXPECT_EQ(Frame().GetMdiArea()->activeSubWindow(), behind.page) << "the page window behind changed";
    }

    // Presses the openers from the window on, each in the dialog the last
    // one opened, and checks the last dialog (Escape closes it).
    void Through(QWidget& window, const std::vector<Opener>& openers, std::size_t next, bool tabbed)
    {
        if (next == openers.size()) {
            Check(window, tabbed);
            return;
        }
        qv_test::ModalAnswer<QDialog> opened([&](QDialog& dialog) {
            Through(dialog, openers, next + 1, tabbed);
            // A dialog on the way is cancelled after the one it opened.
            if (dialog.isVisible())
                dialog.reject();
        });
        openers[next](window);
        EXPECT_EQ(opened.Seen(), 1) << "no dialog opened";
    }

    // The groups of radio buttons the dialogs tried showed.
    int radioGroups = 0;
};

TEST_P(DialogTabKeys, TurnTheDialogsTabsAndLeaveThePageBehind)
{
    for (const DialogCase& c : GetParam().dialogs) {
        SCOPED_TRACE(std::string("the ") + c.name + " dialog");
        CDiagramPropertyDlg* dialog = ShowDialogOf(c.element);
        ASSERT_NE(dialog, nullptr);
        Through(*dialog, c.openers, 0, c.tabbed);
        if (dialog->isVisible())
            dialog->OnCancel();
    }
    EXPECT_GT(radioGroups, 0) << "no dialog showed a group of radio buttons";
}

INSTANTIATE_TEST_SUITE_P(Pages, DialogTabKeys, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& p) {
                             const std::string file = p.param.file;
                             return file.substr(0, file.find('.'));
                         });

class MainWindowTabKeys : public TwoPages, public ::testing::Test {
protected:
    void SetUp() override { OpenPages("classes.qvb", "sample.qvb"); }
};

// The main window's page area keeps its Ctrl+Tab while a property dialog
// with tabs is shown: it brings up the other page window, and the dialog's
// tabs stay as they were.
TEST_F(MainWindowTabKeys, CtrlTabStillBringsUpTheOtherPage)
{
    CDiagramPropertyDlg* dialog = ShowDialogOf("QvbI1");
    ASSERT_NE(dialog, nullptr);
    QTabWidget* tabs = tabs_of(*dialog);
    ASSERT_NE(tabs, nullptr);
    Frame().activateWindow();
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &Frame(); }));
    QMdiSubWindow* page = Frame().GetMdiArea()->activeSubWindow();
    const int tab = tabs->currentIndex();
    QTest::keyClick(Frame().windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(qv_test::wait_until([&] { return Frame().GetMdiArea()->activeSubWindow() != page; }))
        << "Ctrl+Tab did not bring up the other page window";
    EXPECT_EQ(tabs->currentIndex(), tab) << "Ctrl+Tab in the main window turned the dialog's tabs";
}

} // namespace
