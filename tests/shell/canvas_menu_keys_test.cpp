// The canvas's menu from the keyboard and through a screen reader, on the
// class-diagram sample as main() starts it, in English and Czech: Tab walks
// the elements, Shift+F10 and the Menu key open the selected element's menu
// at the element, its entries choose by their access keys; into the package
// "Drives" and back out (the menu's entry, Backspace), and Duplicate on the
// class inside it. The same through the elements' accessible actions, named
// as the entries read, and the canvas's own action back out of the package.
// An element only partly in view that a key or a screen reader reaches is
// brought into view whole first. A menu opened by keys has its first entry
// active, one opened by the mouse none. Back from a menu or a dialog, the
// keys are on the canvas and a screen reader is told the element selected
// focused (the canvas when none is).

#include "shell_fixture.h"

#include "canvas/widgets/canvas_accessibility.h"
#include "canvas/widgets/edit_commands.h"
#include "canvas/widgets/element_faces.h"
#include "foundation/widgets/assistive_listening.h"
#include "foundation/widgets/menu_by_keys.h"
#include "page/widgets/uml_editor_property_dialog.h"
#include "shell/variables_manager.h"
#include "support/accessibility_on.h"
#include "support/modal_answer.h"
#include "support/popup_menu_answer.h"
#include "support/wait_until.h"

#include <QToolButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSettings>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using shell_test::ShellProgram;

// What the menu and the screen reader say, in one language.
struct MenuWords {
    const char* language;
    const char* open;
    const char* duplicate;
    const char* back;
    const char* package;
    const char* classKind;
};

const MenuWords kEnglish{"EN", "Open package", "Duplicate", "Back to the enclosing package", "Package", "Class"};
const MenuWords kCzech{"CZ", "Otevřít balíček", "Duplikovat", "Zpět do nadřazeného balíčku", "Balíček", "Třída"};

enum class Way { Keys, ScreenReader };

class CanvasMenuKeys : public ShellProgram, public ::testing::TestWithParam<std::tuple<Way, MenuWords>> {
protected:
    void SetUp() override
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", Words().language);
        const std::string copy = m_folder.write(
            "classes.qvb", qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb"));
        ASSERT_TRUE(Start({QString::fromStdString(copy)}));
        ASSERT_TRUE(CloseSplash());
        drives = Page()->FindEntityByTitle("Drives");
        ASSERT_NE(drives, nullptr);
        canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
        ASSERT_NE(canvas, nullptr);
    }

    static const MenuWords& Words() { return std::get<1>(GetParam()); }
    bool Inside() { return Editor()->GetCurrentPackage() == drives->GetName(); }
    int CountTitled(const std::string& title)
    {
        int count = 0;
        for (int i = 0; i < Page()->GetSize(); ++i)
            if (const CDiagramEntity* obj = Page()->GetAt(i); obj != nullptr && obj->GetTitle() == title)
                ++count;
        return count;
    }

    // Tab until the element is selected alone (a round of the page at most).
    void TabTo(CDiagramEntity* element)
    {
        const std::vector<CDiagramEntity*> alone{element};
        for (int i = 0; i <= Page()->GetSize() && SelectedElements() != alone; ++i)
            QTest::keyClick(Editor(), Qt::Key_Tab);
        ASSERT_EQ(SelectedElements(), alone) << "Tab did not reach " << element->GetTitle();
    }

    // Opens the menu with the key and chooses the entry by its access key;
    // the menu opened at the one element selected, else at the view's corner.
    void ChooseByKeys(Qt::Key key, Qt::KeyboardModifiers modifiers, const char* entry)
    {
        const CDiagramEntity* selected = Editor()->GetSelectCount() == 1 ? Editor()->GetSelectedObject() : nullptr;
        const QRect view = Editor()->viewport()->rect();
        const QPoint at = Editor()->viewport()->mapToGlobal(
            selected != nullptr ? qv::object_client_rect(*Editor(), *selected).intersected(view).center()
                                : view.topLeft());
        bool chosen = false;
        qv_test::PopupMenuAnswer answer([&](QMenu& menu) {
            QAction* action = qv_test::menu_entry(menu, QString::fromUtf8(entry));
            if (action == nullptr)
                return QTest::keyClick(&menu, Qt::Key_Escape);
            const QKeySequence access = QKeySequence::mnemonic(action->text());
            if (access.isEmpty())
                return QTest::keyClick(&menu, Qt::Key_Escape);
            chosen = true;
            QTest::keyClick(&menu, access[0].key());
        });
        QTest::keyClick(Editor(), key, modifiers);
        ASSERT_EQ(answer.Seen(), 1) << "no menu opened";
        EXPECT_TRUE(chosen) << "no entry \"" << entry << "\" with an access key in "
                            << answer.Entries().join(" | ").toStdString();
        EXPECT_TRUE(answer.Place().adjusted(-1, -1, 1, 1).contains(at)) << "the menu opened away from the element";
    }

    // The child of the canvas of that name, or null.
    QAccessibleInterface* Child(const QString& name)
    {
        for (int i = 0; i < canvas->childCount(); ++i)
            if (canvas->child(i)->text(QAccessible::Name) == name)
                return canvas->child(i);
        ADD_FAILURE() << "no child named " << name.toStdString();
        return nullptr;
    }
    static void Act(QAccessibleInterface* iface, const char* action)
    {
        ASSERT_NE(iface, nullptr);
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QString::fromUtf8(action)))
            << actions->actionNames().join(" | ").toStdString();
        actions->doAction(QString::fromUtf8(action));
    }
    QString Named(const char* title, const char* kind) const
    {
        return QString::fromUtf8(title) + ", " + QString::fromUtf8(kind);
    }

    CUMLEntity* drives = nullptr;
    QAccessibleInterface* canvas = nullptr;

private:
    qv_test::TempFolder m_folder{"qv-canvas-menu"};
};

TEST_P(CanvasMenuKeys, IntoAPackageAndBackOutAndDuplicateAClassInIt)
{
    const MenuWords& words = Words();
    if (std::get<0>(GetParam()) == Way::Keys) {
        ASSERT_TRUE(KeysToTheMainWindow());
        Editor()->setFocus();
        TabTo(drives);
        ChooseByKeys(Qt::Key_F10, Qt::ShiftModifier, words.open);
        ASSERT_TRUE(Inside()) << "the package did not open";
        ASSERT_EQ(CountTitled("Servo"), 1);

        CUMLEntity* servo = Page()->FindEntityByTitle("Servo");
        ASSERT_NE(servo, nullptr);
        TabTo(servo);
        ChooseByKeys(Qt::Key_Menu, Qt::NoModifier, words.duplicate);
        EXPECT_EQ(CountTitled("Servo"), 2) << "the class was not duplicated";
        EXPECT_TRUE(Inside());

        ChooseByKeys(Qt::Key_F10, Qt::ShiftModifier, words.back);
        EXPECT_FALSE(Inside()) << "the menu's entry did not lead out";
        EXPECT_EQ(SelectedElements(), std::vector<CDiagramEntity*>{drives}) << "the package left is selected";

        ChooseByKeys(Qt::Key_Menu, Qt::NoModifier, words.open);
        ASSERT_TRUE(Inside());
        QTest::keyClick(Editor(), Qt::Key_Backspace);
        EXPECT_FALSE(Inside()) << "Backspace did not lead out";
    } else {
        Act(Child(Named("Drives", words.package)), words.open);
        ASSERT_TRUE(qv_test::wait_until([&] { return Inside(); })) << "the package did not open";
        ASSERT_EQ(CountTitled("Servo"), 1);

        Act(Child(Named("Servo", words.classKind)), words.duplicate);
        ASSERT_TRUE(qv_test::wait_until([&] { return CountTitled("Servo") == 2; })) << "not duplicated";
        EXPECT_TRUE(Inside());

        Act(Child(Named("Stepper", words.classKind)), words.back);
        ASSERT_TRUE(qv_test::wait_until([&] { return !Inside(); })) << "the element's action did not lead out";

        Act(Child(Named("Drives", words.package)), words.open);
        ASSERT_TRUE(qv_test::wait_until([&] { return Inside(); }));
        Page()->UnselectAll();
        Act(canvas, words.back);
        ASSERT_TRUE(qv_test::wait_until([&] { return !Inside(); })) << "the canvas's action did not lead out";
    }
}

// An element that a key or a screen reader selects comes into view whole,
// and the menu keys open its menu on the whole of it: on the class-diagram
// sample, scrolled until "Sensors" (or the package "Drives") shows only a
// strip of 11 pixels at the top or the left of the view.
class ReachedInView : public ShellProgram, public ::testing::Test {
protected:
    void StartOnTheSample()
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", "EN");
        const std::string copy = m_folder.write(
            "classes.qvb", qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb"));
        ASSERT_TRUE(Start({QString::fromStdString(copy)}));
        ASSERT_TRUE(CloseSplash());
        ASSERT_TRUE(KeysToTheMainWindow());
        Editor()->setFocus();
    }

    QRect Place(const CDiagramEntity& element) { return qv::object_client_rect(*Editor(), element); }
    bool WhollyInView(const CDiagramEntity& element)
    {
        return Editor()->viewport()->rect().contains(Place(element));
    }
    // Scrolls until only a strip of the element shows at the top (or left) of the view.
    void ShowStrip(const CDiagramEntity& element, bool left)
    {
        // Room to scroll on any screen.
        Editor()->SetVirtualSize({4000, 4000});
        const qv::Rect rect = element.GetRect();
        Editor()->SetHScroll(left ? rect.right - kStrip : 0);
        Editor()->SetVScroll(left ? rect.top : rect.bottom - kStrip);
        const QRect shown = Place(element).intersected(Editor()->viewport()->rect());
        ASSERT_EQ(left ? shown.width() : shown.height(), kStrip) << "the strip in view";
    }

    static std::string Text(const QRect& r)
    {
        return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }

    static constexpr int kStrip = 11;

private:
    qv_test::TempFolder m_folder{"qv-canvas-view"};
};

TEST_F(ReachedInView, AnElementReachedByKeysComesIntoViewWhole)
{
    enum class Reach { Key, MenuKey, ScreenReaderFocus };
    struct Case {
        const char* what;
        // The element selected first, and the one the strip is of.
        const char* selected;
        const char* strip;
        bool left;
        // Into the package "Drives" first.
        bool inside;
        Reach reach;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The element reached, by title ("" for the copy the key made).
        const char* reached;
    };
    const Case cases[] = {
        {"Tab", "Drives", "Sensors", false, false, Reach::Key, Qt::Key_Tab, Qt::NoModifier, "Sensors"},
        {"Shift+Tab", "", "Sensors", true, false, Reach::Key, Qt::Key_Backtab, Qt::ShiftModifier, "Sensors"},
        {"Shift+F10 on the element selected", "Sensors", "Sensors", false, false, Reach::MenuKey, Qt::Key_F10,
         Qt::ShiftModifier, "Sensors"},
        {"the Menu key on the element selected", "Sensors", "Sensors", true, false, Reach::MenuKey, Qt::Key_Menu,
         Qt::NoModifier, "Sensors"},
        {"Insert: the copy", "Sensors", "Sensors", false, false, Reach::Key, Qt::Key_Insert, Qt::NoModifier, ""},
        {"Backspace out of the package", "", "Drives", false, true, Reach::Key, Qt::Key_Backspace, Qt::NoModifier,
         "Drives"},
        {"a screen reader's focus", "Drives", "Sensors", false, false, Reach::ScreenReaderFocus, Qt::Key_unknown,
         Qt::NoModifier, "Sensors"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartOnTheSample());
        CUMLEntity* strip = Page()->FindEntityByTitle(c.strip);
        ASSERT_NE(strip, nullptr);
        if (c.inside)
            Editor()->SetCurrentPackage(strip->GetName());
        if (std::string(c.selected).empty()) {
            // Shift+Tab from the first link line reaches the element before it.
            Page()->SelectEntity(Page()->FindEntityByName(c.inside ? "QvbI10" : "QvbI7"));
        } else {
            Page()->SelectEntity(Page()->FindEntityByTitle(c.selected));
        }
        ASSERT_NO_FATAL_FAILURE(ShowStrip(*strip, c.left));

        qv_test::PopupMenuAnswer menu([](QMenu& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
        if (c.reach == Reach::ScreenReaderFocus) {
            QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
            ASSERT_NE(canvas, nullptr);
            QAccessibleInterface* child = canvas->child(Page()->Find(strip));
            ASSERT_NE(child, nullptr);
            child->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
            ASSERT_TRUE(qv_test::wait_until([&] { return SelectedElements() == std::vector<CDiagramEntity*>{strip}; }));
        } else {
            QTest::keyClick(Editor(), c.key, c.modifiers);
        }
        ASSERT_EQ(Editor()->GetSelectCount(), 1);
        CDiagramEntity* reached = Editor()->GetSelectedObject();
        if (std::string(c.reached).empty())
            EXPECT_NE(reached, strip) << "the key made no copy";
        else
            EXPECT_EQ(reached->GetTitle(), c.reached);
        EXPECT_TRUE(WhollyInView(*reached)) << "at " << Text(Place(*reached)) << " in the view "
                                            << Text(Editor()->viewport()->rect());
        if (c.reach == Reach::MenuKey) {
            ASSERT_EQ(menu.Seen(), 1) << "no menu opened";
            const QPoint centre = Editor()->viewport()->mapToGlobal(Place(*reached).center());
            EXPECT_TRUE(menu.Place().adjusted(-1, -1, 1, 1).contains(centre)) << "the menu opened off the element's centre";
        }
        Stop();
    }
}

// What a screen reader was last told focused: Qt's accessibility events as
// the bridge to the accessibility bus gets them, through the update handler.
class FocusToldLast {
public:
    FocusToldLast() : m_previous(QAccessible::installUpdateHandler(record)) { s_told = this; }
    ~FocusToldLast()
    {
        s_told = nullptr;
        QAccessible::installUpdateHandler(m_previous);
    }
    FocusToldLast(const FocusToldLast&) = delete;
    FocusToldLast& operator=(const FocusToldLast&) = delete;

    // The interface told focused last; 0 when none since the last Forget.
    QAccessible::Id Last() const { return m_last; }
    void Forget() { m_last = 0; }

private:
    static void record(QAccessibleEvent* event)
    {
        if (s_told == nullptr || event->type() != QAccessible::Focus)
            return;
        QAccessibleInterface* iface = event->accessibleInterface();
        s_told->m_last = iface != nullptr ? QAccessible::uniqueId(iface) : 0;
    }

    static inline FocusToldLast* s_told = nullptr;
    QAccessible::Id m_last = 0;
    QAccessible::UpdateHandler m_previous;
};

// The keys go from the canvas to a menu or a dialog and come back, with a
// screen reader listening, on the pages as main() opens them.
class KeysComeBack : public ShellProgram, public ::testing::Test {
protected:
    void StartOn(const char* page)
    {
        CopySampleFolders();
        const std::string copy = Files().write(
            std::string("pages/") + page,
            qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/" + page));
        ASSERT_TRUE(Start({QString::fromStdString(copy)}));
        ASSERT_TRUE(CloseSplash());
        ASSERT_TRUE(KeysToTheMainWindow());
        Editor()->setFocus();
        ASSERT_TRUE(qv_test::wait_until([&] { return Editor()->hasFocus(); }));
    }
    QAccessibleInterface* Canvas() { return QAccessible::queryAccessibleInterface(Editor()->viewport()); }

    // A screen reader listens as on the bus: the platform's own check answers.
    const qv_test::ScopedSetting<qv::ListeningCheck> listening{qv::listening_check, qv::set_listening_check, nullptr};
    qv_test::AccessibilityOn accessibility;
};

using ComeBackProgram = KeysComeBack;

// Opens the property dialog of the element selected by its keys (Ctrl+Enter).
CDiagramPropertyDlg* property_dialog_by_keys(ComeBackProgram& p)
{
    QTest::keyClick(p.Editor(), Qt::Key_Return, Qt::ControlModifier);
    CDiagramPropertyDlg* dialog = CDiagramPropertyDlg::GetShownDialog();
    if (dialog == nullptr || !dialog->isVisible()) {
        ADD_FAILURE() << "no property dialog opened";
        return nullptr;
    }
    ComeBackProgram::KeysTo(*dialog);
    return dialog;
}

enum class DialogClose { Ok, Cancel, Escape };

void property_dialog_closed(ComeBackProgram& p, DialogClose close)
{
    CDiagramPropertyDlg* dialog = property_dialog_by_keys(p);
    ASSERT_NE(dialog, nullptr);
    switch (close) {
    case DialogClose::Ok: dialog->GetOkButton()->click(); break;
    case DialogClose::Cancel: dialog->GetCancelButton()->click(); break;
    case DialogClose::Escape: QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog, Qt::Key_Escape); break;
    }
    ASSERT_FALSE(dialog->isVisible()) << "the dialog stayed open";
}

// A modal dialog the program opens, closed by Escape.
template <class Dialog>
void modal_escaped(ComeBackProgram& p, const std::function<void(ComeBackProgram&)>& open)
{
    qv_test::ModalAnswer<Dialog> answer([](Dialog& shown) {
        QWidget* keys = shown.focusWidget() != nullptr ? shown.focusWidget() : &shown;
        QTest::keyClick(keys, Qt::Key_Escape);
    });
    open(p);
    EXPECT_EQ(answer.Seen(), 1);
}

void canvas_menu_closed(ComeBackProgram& p, Qt::Key key, Qt::KeyboardModifiers modifiers, unsigned command)
{
    qv_test::PopupMenuAnswer answer([command](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (command != 0 && action->data().toUInt() == command) {
                // As Enter on the entry: the menu closes with it chosen.
                menu.setActiveAction(action);
                QTest::keyClick(&menu, Qt::Key_Return);
                return;
            }
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    QTest::keyClick(p.Editor(), key, modifiers);
    ASSERT_EQ(answer.Seen(), 1) << "no menu opened";
}

TEST_F(KeysComeBack, TheReaderIsToldTheElementTheKeysAreOnAfterEveryWayBack)
{
    struct Case {
        const char* what;
        const char* page;
        // The element selected first ("": none).
        const char* element;
        std::function<void(ComeBackProgram&)> away;
        // The page printed: drawn with nothing selected, as it is left.
        bool unselects = false;
    };
    const Case cases[] = {
        {"the element's menu, Escape", "sample.qvb", "QvbI1",
         [](ComeBackProgram& p) { canvas_menu_closed(p, Qt::Key_F10, Qt::ShiftModifier, 0); }},
        {"the element's menu, a command", "sample.qvb", "QvbI1",
         [](ComeBackProgram& p) { canvas_menu_closed(p, Qt::Key_Menu, Qt::NoModifier, CommandEditCopy); }},
        {"the canvas's menu, Escape", "sample.qvb", "",
         [](ComeBackProgram& p) { canvas_menu_closed(p, Qt::Key_Menu, Qt::NoModifier, 0); }},
        {"a widget's dialog, OK", "sample.qvb", "QvbI1", [](ComeBackProgram& p) { property_dialog_closed(p, DialogClose::Ok); }},
        {"a widget's dialog, Cancel", "sample.qvb", "QvbI5", [](ComeBackProgram& p) { property_dialog_closed(p, DialogClose::Cancel); }},
        {"a widget's dialog, Escape", "sample.qvb", "QvbI3", [](ComeBackProgram& p) { property_dialog_closed(p, DialogClose::Escape); }},
        {"the link's dialog, OK", "sample.qvb", "QvbI16", [](ComeBackProgram& p) { property_dialog_closed(p, DialogClose::Ok); }},
        {"the link's dialog, Cancel", "sample.qvb", "QvbI16", [](ComeBackProgram& p) { property_dialog_closed(p, DialogClose::Cancel); }},
        {"the link's dialog, Escape", "sample.qvb", "QvbI16", [](ComeBackProgram& p) { property_dialog_closed(p, DialogClose::Escape); }},
        {"a class's dialog, OK", "classes.qvb", "QvbI2", [](ComeBackProgram& p) { property_dialog_closed(p, DialogClose::Ok); }},
        {"a class's dialog, Cancel", "classes.qvb", "QvbI2", [](ComeBackProgram& p) { property_dialog_closed(p, DialogClose::Cancel); }},
        {"an interface's dialog, Escape", "classes.qvb", "QvbI3",
         [](ComeBackProgram& p) { property_dialog_closed(p, DialogClose::Escape); }},
        {"print", "sample.qvb", "QvbI1",
         [](ComeBackProgram& p) { modal_escaped<QPrintDialog>(p, [](ComeBackProgram& q) { q.View()->OnFilePrint(); }); }},
        {"print preview", "sample.qvb", "QvbI1",
         [](ComeBackProgram& p) { modal_escaped<QPrintPreviewDialog>(p, [](ComeBackProgram& q) { q.View()->OnFilePrintPreview(); }); },
         true},
        {"the page's properties", "sample.qvb", "QvbI1",
         [](ComeBackProgram& p) { modal_escaped<CUMLEditorPropertyDialog>(p, [](ComeBackProgram& q) { q.View()->OnPageProperties(); }); }},
        {"the variables", "sample.qvb", "QvbI1",
         [](ComeBackProgram& p) { modal_escaped<CUMLEditorSpravcePromDlg>(p, [](ComeBackProgram& q) { q.View()->OnVariablesManager(); }); }},
        {"a message box", "sample.qvb", "QvbI1",
         [](ComeBackProgram& p) {
             modal_escaped<QMessageBox>(p, [](ComeBackProgram& q) {
                 QMessageBox box(QMessageBox::Information, "Quillvane", "A message", QMessageBox::Ok, &q.Frame());
                 box.exec();
             });
         }},
    };
    ASSERT_TRUE(accessibility.On());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartOn(c.page));
        CDiagramEntity* element = *c.element != 0 ? Page()->FindEntityByName(c.element) : nullptr;
        if (element != nullptr)
            Page()->SelectEntity(element);
        else
            Page()->UnselectAll();
        QAccessibleInterface* canvas = Canvas();
        ASSERT_NE(canvas, nullptr);
        FocusToldLast told;
        c.away(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(KeysToTheMainWindow());

        // The element the keys work on, told focused as the canvas's.
        QAccessibleInterface* expected = canvas;
        if (c.unselects) {
            ASSERT_EQ(SelectedElements(), std::vector<CDiagramEntity*>{});
        } else if (element != nullptr) {
            ASSERT_EQ(SelectedElements(), std::vector<CDiagramEntity*>{element}) << "the selection changed";
            expected = canvas->focusChild();
            ASSERT_NE(expected, nullptr) << "the canvas has no focused child";
            ASSERT_EQ(expected->text(QAccessible::Name), qv::canvas_element_name(*Editor(), *element));
        }
        EXPECT_TRUE(qv_test::wait_until([&] {
            return QApplication::focusWidget() == Editor() && told.Last() == QAccessible::uniqueId(expected);
        })) << "the keys on " << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->metaObject()->className() : "nothing")
            << "; told focused last: "
            << (told.Last() != 0 && QAccessible::accessibleInterface(told.Last()) != nullptr
                    ? QAccessible::accessibleInterface(told.Last())->text(QAccessible::Name).toStdString() + " (role " +
                          std::to_string(QAccessible::accessibleInterface(told.Last())->role()) + ")"
                    : std::string("nothing"));
        EXPECT_TRUE(Editor()->viewport()->hasFocus()) << "the canvas does not have the keys";
        Stop();
    }
}

// A menu opened by keys has its first entry active, so a screen reader says
// it; one opened by the mouse has no active entry.
TEST_F(KeysComeBack, AMenuOpenedByKeysHasItsFirstEntryActive)
{
    struct Case {
        const char* what;
        const char* element;
        std::function<void(ComeBackProgram&)> open;
        bool byKeys;
    };
    const auto right_click = [](ComeBackProgram& p, const char* name) {
        const QPoint at = qv::object_client_rect(*p.Editor(), *p.Page()->FindEntityByName(name)).center();
        qv_test::mouse_press(p.Editor()->viewport(), at, Qt::RightButton);
        qv_test::mouse_release(p.Editor()->viewport(), at, Qt::RightButton);
    };
    const Case cases[] = {
        {"Shift+F10 on an element", "QvbI1", [](ComeBackProgram& p) { QTest::keyClick(p.Editor(), Qt::Key_F10, Qt::ShiftModifier); }, true},
        {"the Menu key on an element", "QvbI5", [](ComeBackProgram& p) { QTest::keyClick(p.Editor(), Qt::Key_Menu); }, true},
        {"the Menu key on the link", "QvbI16", [](ComeBackProgram& p) { QTest::keyClick(p.Editor(), Qt::Key_Menu); }, true},
        {"Shift+F10 with nothing selected", "", [](ComeBackProgram& p) { QTest::keyClick(p.Editor(), Qt::Key_F10, Qt::ShiftModifier); }, true},
        {"a right click on an element", "QvbI1", [&](ComeBackProgram& p) { right_click(p, "QvbI1"); }, false},
        {"a right click on the link", "QvbI16", [&](ComeBackProgram& p) { right_click(p, "QvbI16"); }, false},
        {"a right click on the page", "", [](ComeBackProgram& p) {
             qv_test::mouse_press(p.Editor()->viewport(), {5, 5}, Qt::RightButton);
             qv_test::mouse_release(p.Editor()->viewport(), {5, 5}, Qt::RightButton);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartOn("sample.qvb"));
        if (*c.element != 0)
            Page()->SelectEntity(Page()->FindEntityByName(c.element));
        else
            Page()->UnselectAll();
        QString active;
        QString first;
        qv_test::PopupMenuAnswer answer([&](QMenu& menu) {
            // Once the menu's loop has run what was queued at its showing.
            QCoreApplication::processEvents();
            if (menu.activeAction() != nullptr)
                active = menu.activeAction()->text();
            if (QAction* entry = qv::first_key_entry(menu))
                first = entry->text();
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
        c.open(*this);
        ASSERT_EQ(answer.Seen(), 1) << "no menu opened";
        ASSERT_FALSE(first.isEmpty()) << "the menu has no entry to choose";
        EXPECT_EQ(active, c.byKeys ? first : QString()) << "the active entry";
        Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(WaysAndLanguages, CanvasMenuKeys,
                         ::testing::Combine(::testing::Values(Way::Keys, Way::ScreenReader),
                                            ::testing::Values(kEnglish, kCzech)),
                         [](const ::testing::TestParamInfo<std::tuple<Way, MenuWords>>& param) {
                             return std::string(std::get<0>(param.param) == Way::Keys ? "Keys" : "ScreenReader") +
                                    std::get<1>(param.param).language;
                         });

} // namespace
