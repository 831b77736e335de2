// The canvas's menu from the keyboard and through a screen reader, on the
// class-diagram sample as main() starts it, in English and Czech: Tab walks
// the elements, Shift+F10 and the Menu key open the selected element's menu
// at the element, its entries choose by their access keys; into the package
// "Drives" and back out (the menu's entry, Backspace), and Duplicate on the
// class inside it. The same through the elements' accessible actions, named
// as the entries read, and the canvas's own action back out of the package.
// An element only partly in view that a key or a screen reader reaches is
// brought into view whole first, its selection markers too. A menu opened by
// keys has its first entry active, told last to a screen reader, one opened
// by the mouse none. Back from a menu or a dialog, the keys are on the
// canvas and a screen reader is told the element selected focused (the
// canvas when none is); after a dialog the main window is told active and
// the reload question comes.

#include "shell_fixture.h"
#include "watched_project.h"

#include "canvas/widgets/canvas_accessibility.h"
#include "canvas/widgets/edit_commands.h"
#include "canvas/widgets/element_faces.h"
#include "foundation/widgets/assistive_listening.h"
#include "foundation/widgets/file_dialog_texts.h"
#include "foundation/widgets/menu_by_keys.h"
#include "foundation/widgets/qt_dialog_messages.h"
#include "page/widgets/uml_editor_property_dialog.h"
#include "shell/command_ids.h"
#include "shell/variables_manager.h"
#include "support/accessibility_on.h"
#include "support/modal_answer.h"
#include "support/popup_menu_answer.h"
#include "support/wait_until.h"

#include <QToolButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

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
// with the selection markers around it, and the menu keys open its menu on
// the whole of it: on the class-diagram sample, scrolled until "Sensors" (or
// the package "Drives") shows only a strip of 11 pixels at one side of the
// view.
class ReachedInView : public ShellProgram, public ::testing::Test {
protected:
    enum class Side { Top, Left, Right, Bottom };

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
    // The element as it shows selected: its markers are squares centred on
    // its corners and the middles of its sides.
    QRect Drawn(const CDiagramEntity& element)
    {
        const int hx = element.GetMarkerSize().cx / 2;
        const int hy = element.GetMarkerSize().cy / 2;
        return Place(element).adjusted(-hx, -hy, hx, hy);
    }
    bool WhollyInView(const CDiagramEntity& element) { return Editor()->viewport()->rect().contains(Drawn(element)); }
    // Scrolls until only a strip of the element shows at that side of the
    // view; for the right and the bottom the element lies far enough from
    // the page's corner first.
    void ShowStrip(CDiagramEntity& element, Side side)
    {
        // Room to scroll on any screen.
        Editor()->SetVirtualSize({4000, 4000});
        if (side == Side::Right || side == Side::Bottom)
            element.MoveRect(2000, 2000);
        const qv::Rect rect = element.GetRect();
        const QSize view = Editor()->viewport()->size();
        switch (side) {
        case Side::Top:
            Editor()->SetHScroll(0);
            Editor()->SetVScroll(rect.bottom - kStrip);
            break;
        case Side::Left:
            Editor()->SetHScroll(rect.right - kStrip);
            Editor()->SetVScroll(rect.top);
            break;
        case Side::Right:
            Editor()->SetHScroll(rect.left - view.width() + kStrip);
            Editor()->SetVScroll(rect.top - 20);
            break;
        case Side::Bottom:
            Editor()->SetHScroll(rect.left - 20);
            Editor()->SetVScroll(rect.top - view.height() + kStrip);
            break;
        }
        const QRect shown = Place(element).intersected(Editor()->viewport()->rect());
        const bool across = side == Side::Left || side == Side::Right;
        ASSERT_EQ(across ? shown.width() : shown.height(), kStrip) << "the strip in view";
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
        Side side;
        // Into the package "Drives" first.
        bool inside;
        Reach reach;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The element reached, by title ("" for the copy the key made).
        const char* reached;
    };
    const Case cases[] = {
        {"Tab, at the top", "Drives", "Sensors", Side::Top, false, Reach::Key, Qt::Key_Tab, Qt::NoModifier, "Sensors"},
        {"Tab, at the right", "Drives", "Sensors", Side::Right, false, Reach::Key, Qt::Key_Tab, Qt::NoModifier,
         "Sensors"},
        {"Tab, at the bottom", "Drives", "Sensors", Side::Bottom, false, Reach::Key, Qt::Key_Tab, Qt::NoModifier,
         "Sensors"},
        {"Shift+Tab, at the left", "", "Sensors", Side::Left, false, Reach::Key, Qt::Key_Backtab, Qt::ShiftModifier,
         "Sensors"},
        {"Shift+Tab, at the bottom", "", "Sensors", Side::Bottom, false, Reach::Key, Qt::Key_Backtab,
         Qt::ShiftModifier, "Sensors"},
        {"Shift+F10 on the element selected", "Sensors", "Sensors", Side::Top, false, Reach::MenuKey, Qt::Key_F10,
         Qt::ShiftModifier, "Sensors"},
        {"the Menu key on the element selected", "Sensors", "Sensors", Side::Left, false, Reach::MenuKey,
         Qt::Key_Menu, Qt::NoModifier, "Sensors"},
        {"the Menu key on the element selected, at the right", "Sensors", "Sensors", Side::Right, false,
         Reach::MenuKey, Qt::Key_Menu, Qt::NoModifier, "Sensors"},
        {"Insert: the copy", "Sensors", "Sensors", Side::Top, false, Reach::Key, Qt::Key_Insert, Qt::NoModifier, ""},
        {"Backspace out of the package", "", "Drives", Side::Top, true, Reach::Key, Qt::Key_Backspace,
         Qt::NoModifier, "Drives"},
        {"a screen reader's focus", "Drives", "Sensors", Side::Top, false, Reach::ScreenReaderFocus, Qt::Key_unknown,
         Qt::NoModifier, "Sensors"},
        {"a screen reader's focus, at the bottom", "Drives", "Sensors", Side::Bottom, false,
         Reach::ScreenReaderFocus, Qt::Key_unknown, Qt::NoModifier, "Sensors"},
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
        ASSERT_NO_FATAL_FAILURE(ShowStrip(*strip, c.side));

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
        EXPECT_TRUE(WhollyInView(*reached)) << "at " << Text(Drawn(*reached)) << " (drawn "
                                            << Text(qv::object_drawn_client_rect(*Editor(), *reached)) << ", marker "
                                            << reached->GetMarkerSize().cy << ") in the view "
                                            << Text(Editor()->viewport()->rect());
        if (c.reach == Reach::MenuKey) {
            ASSERT_EQ(menu.Seen(), 1) << "no menu opened";
            const QPoint centre = Editor()->viewport()->mapToGlobal(Place(*reached).center());
            EXPECT_TRUE(menu.Place().adjusted(-1, -1, 1, 1).contains(centre)) << "the menu opened off the element's centre";
        }
        Stop();
    }
}

// Every event a screen reader is told, in order, as the bridge to the
// accessibility bus gets them through the update handler: its kind, the
// object told of (a menu's entry: its action) and, for a change of state,
// whether the active state changed.
class ToldToReader {
public:
    struct Told {
        QAccessible::Event type;
        const QObject* object;
        bool activeChanged;
        // What it was, as it was told.
        std::string said;
    };

    ToldToReader() : m_previous(QAccessible::installUpdateHandler(record)) { s_told = this; }
    ~ToldToReader()
    {
        s_told = nullptr;
        QAccessible::installUpdateHandler(m_previous);
    }
    ToldToReader(const ToldToReader&) = delete;
    ToldToReader& operator=(const ToldToReader&) = delete;

    void Forget()
    {
        m_all.clear();
        m_lastFocus = 0;
    }
    // The interface told focused last; 0 when none since Forget.
    QAccessible::Id LastFocus() const { return m_lastFocus; }
    // Whether the window was told active since Forget: its active state told
    // changed while it is the active window.
    bool ToldActive(const QWidget& window) const
    {
        return std::any_of(m_all.begin(), m_all.end(), [&](const Told& told) {
                   return told.type == QAccessible::StateChanged && told.activeChanged && told.object == &window;
               }) &&
               QApplication::activeWindow() == &window;
    }
    // Whether the last event told is the focus on the object.
    bool LastIsFocusOn(const QObject* object) const
    {
        return !m_all.empty() && m_all.back().type == QAccessible::Focus && m_all.back().object == object;
    }
    // The events told since Forget, for a failure's message.
    std::string Said() const
    {
        std::string said;
        for (const Told& told : m_all)
            said += told.said + "; ";
        return said;
    }

private:
    static void record(QAccessibleEvent* event)
    {
        if (s_told == nullptr)
            return;
        QAccessibleInterface* iface = event->accessibleInterface();
        const bool active = event->type() == QAccessible::StateChanged &&
                            static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active;
        const QObject* object = iface != nullptr ? iface->object() : event->object();
        std::string said = event->type() == QAccessible::Focus ? "focus" : std::to_string(event->type());
        if (active)
            said += " (active)";
        said += std::string(" on ") + (object != nullptr ? object->metaObject()->className() : "?");
        if (const auto* action = qobject_cast<const QAction*>(object))
            said += " \"" + action->text().toStdString() + "\"";
        s_told->m_all.push_back({event->type(), object, active, said});
        if (event->type() == QAccessible::Focus)
            s_told->m_lastFocus = iface != nullptr ? QAccessible::uniqueId(iface) : 0;
    }

    static inline ToldToReader* s_told = nullptr;
    std::vector<Told> m_all;
    QAccessible::Id m_lastFocus = 0;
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
CDiagramPropertyDlg* property_dialog_by_keys(ShellProgram& p)
{
    QTest::keyClick(p.Editor(), Qt::Key_Return, Qt::ControlModifier);
    CDiagramPropertyDlg* dialog = CDiagramPropertyDlg::GetShownDialog();
    if (dialog == nullptr || !dialog->isVisible()) {
        ADD_FAILURE() << "no property dialog opened";
        return nullptr;
    }
    ShellProgram::KeysTo(*dialog);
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
        ToldToReader told;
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
            return QApplication::focusWidget() == Editor() && told.LastFocus() == QAccessible::uniqueId(expected);
        })) << "the keys on " << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->metaObject()->className() : "nothing")
            << "; told focused last: "
            << (told.LastFocus() != 0 && QAccessible::accessibleInterface(told.LastFocus()) != nullptr
                    ? QAccessible::accessibleInterface(told.LastFocus())->text(QAccessible::Name).toStdString() + " (role " +
                          std::to_string(QAccessible::accessibleInterface(told.LastFocus())->role()) + ")"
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

// A menu opened by keys tells its first entry focused last: whatever the
// window system's moves of the focus as the menu takes the keyboard tell of
// the windows, the entry that has the keys is told after them, in English
// and in Czech.
TEST_F(KeysComeBack, AMenuOpenedByKeysTellsItsFirstEntryLast)
{
    struct Case {
        const char* what;
        const char* element;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Shift+F10 on an element", "QvbI1", Qt::Key_F10, Qt::ShiftModifier},
        {"the Menu key on an element", "QvbI5", Qt::Key_Menu, Qt::NoModifier},
        {"the Menu key on the link", "QvbI16", Qt::Key_Menu, Qt::NoModifier},
        {"Shift+F10 with nothing selected", "", Qt::Key_F10, Qt::ShiftModifier},
    };
    ASSERT_TRUE(accessibility.On());
    for (const char* language : {"EN", "CZ"}) {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", language);
        ASSERT_NO_FATAL_FAILURE(StartOn("sample.qvb"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + c.what);
            ASSERT_TRUE(KeysToTheMainWindow());
            Editor()->setFocus();
            if (*c.element != 0)
                Page()->SelectEntity(Page()->FindEntityByName(c.element));
            else
                Page()->UnselectAll();
            ToldToReader told;
            qv_test::PopupMenuAnswer answer([&](QMenu& menu) {
                const QAction* first = qv::first_key_entry(menu);
                ASSERT_NE(first, nullptr);
                // Once the menu's window has the window system's focus.
                EXPECT_TRUE(qv_test::wait_until([&] {
                    return QGuiApplication::focusWindow() == menu.windowHandle() && told.LastIsFocusOn(first);
                })) << "told: " << told.Said();
                QTest::keyClick(&menu, Qt::Key_Escape);
            });
            QTest::keyClick(Editor(), c.key, c.modifiers);
            ASSERT_EQ(answer.Seen(), 1) << "no menu opened";
        }
        Stop();
    }
}

// After a dialog of the program closes, whichever way, the main window has
// the keys and is told active to a screen reader, and the reload question,
// which waits until the main window has the keys, comes. The file dialogs
// and the message box are the program's own (the offscreen platform's
// program asks its questions from a script: the reload question is one).
class KeysBackFromDialog : public ShellProgram, public ::testing::Test {
public:
    // The program's file dialog for the choice, answered.
    void FileDialog(bool forSaving, const std::function<void(QFileDialog&)>& answer)
    {
        qv::FileChoice choice;
        choice.caption = "Quillvane";
        choice.start = SampleCopyFolder();
        choice.filter = "*.qvb";
        choice.for_saving = forSaving;
        std::unique_ptr<QFileDialog> dialog =
            qv::make_file_dialog(choice, true, bundle_file_dialog_texts(), &Frame());
        qv_test::ModalAnswer<QFileDialog> answered(answer);
        dialog->exec();
        EXPECT_EQ(answered.Seen(), 1) << "no file dialog";
    }
    // The program's message box, answered.
    void Message(const std::function<void(QMessageBox&)>& answer)
    {
        std::unique_ptr<qv::MessageBox> box = qv::make_message_box("A message", "Quillvane", qv::MessageButtons::Ok,
                                                                   qv::MessageIcon::Information, &Frame());
        qv_test::ModalAnswer<QMessageBox> answered(answer);
        box->exec();
        EXPECT_EQ(answered.Seen(), 1) << "no message";
    }

protected:
    // A screen reader listens as on the bus: the platform's own check answers.
    const qv_test::ScopedSetting<qv::ListeningCheck> listening{qv::listening_check, qv::set_listening_check, nullptr};
    qv_test::AccessibilityOn accessibility;
    shell_test::WatchedProject project{*this};
};

TEST_F(KeysBackFromDialog, TheMainWindowIsActiveToldActiveAndTheReloadQuestionComes)
{
    using Program = KeysBackFromDialog;
    struct Case {
        const char* what;
        std::function<void(Program&)> close;
    };
    // As Enter on the name: the dialog's own accept (protected).
    const auto enter = [](QFileDialog& d, const std::string& file) {
        d.selectFile(QString::fromStdString(file));
        QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
    };
    const auto escape = [](QWidget& window) {
        QTest::keyClick(window.focusWidget() != nullptr ? window.focusWidget() : &window, Qt::Key_Escape);
    };
    const Case cases[] = {
        {"File > Open, Cancel", [](Program& p) { p.FileDialog(false, [](QFileDialog& d) { d.reject(); }); }},
        {"File > Open, Escape", [&](Program& p) { p.FileDialog(false, [&](QFileDialog& d) { escape(d); }); }},
        {"File > Open, a name",
         [&](Program& p) { p.FileDialog(false, [&](QFileDialog& d) { enter(d, p.SampleCopyFolder() + "/page.qvb"); }); }},
        {"File > Save As, a new name",
         [&](Program& p) { p.FileDialog(true, [&](QFileDialog& d) { enter(d, p.SampleCopyFolder() + "/new.qvb"); }); }},
        {"a message, OK", [](Program& p) { p.Message([](QMessageBox& b) { b.button(QMessageBox::Ok)->click(); }); }},
        {"a message, Escape", [&](Program& p) { p.Message([&](QMessageBox& b) { escape(b); }); }},
        {"a widget's dialog, OK",
         [](Program& p) {
             p.Page()->SelectEntity(p.Page()->FindEntityByName("QvbI1"));
             CDiagramPropertyDlg* dialog = property_dialog_by_keys(p);
             ASSERT_NE(dialog, nullptr);
             dialog->GetOkButton()->click();
         }},
        {"a widget's dialog, Escape",
         [&](Program& p) {
             p.Page()->SelectEntity(p.Page()->FindEntityByName("QvbI3"));
             CDiagramPropertyDlg* dialog = property_dialog_by_keys(p);
             ASSERT_NE(dialog, nullptr);
             escape(*dialog);
         }},
        {"the page's properties, Cancel",
         [](Program& p) {
             qv_test::ModalAnswer<CUMLEditorPropertyDialog> dialog([](CUMLEditorPropertyDialog& d) { d.reject(); });
             p.View()->OnPageProperties();
             EXPECT_EQ(dialog.Seen(), 1);
         }},
    };
    ASSERT_TRUE(accessibility.On());
    ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
    ASSERT_TRUE(CloseSplash());
    Frame().GetActiveDocument()->SetTickSource(shell_test::watch_clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(KeysToTheMainWindow());
        Editor()->setFocus();
        {
            ToldToReader told;
            c.close(*this);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(qv_test::wait_until([&] { return told.ToldActive(Frame()); }))
                << "the active window: "
                << (QApplication::activeWindow() != nullptr ? QApplication::activeWindow()->metaObject()->className()
                                                            : "none")
                << "; told: " << told.Said();
        }
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&Frame());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->state().active) << "the main window's state lacks active";

        // A device file of the page's project changes: the question comes.
        messages.shown.clear();
        messages.answers = {qv::MessageAnswer::No};
        const auto asked = [&] {
            return std::any_of(messages.shown.begin(), messages.shown.end(), [](const qv::ShownMessage& shown) {
                return shown.text == lang_text(CMainFrame::kReloadQuestion);
            });
        };
        project.TouchDeviceFile();
        project.TickUntil(asked);
        EXPECT_TRUE(asked()) << "the reload question did not come";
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
