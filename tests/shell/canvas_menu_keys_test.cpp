// The canvas's menu from the keyboard and through a screen reader, on the
// class-diagram sample as main() starts it, in English and Czech: Tab walks
// the elements, Shift+F10 and the Menu key open the selected element's menu
// at the element, its entries choose by their access keys; into the package
// "Drives" and back out (the menu's entry, Backspace), and Duplicate on the
// class inside it. The same through the elements' accessible actions, named
// as the entries read, and the canvas's own action back out of the package.
// An element only partly in view that a key or a screen reader reaches is
// brought into view whole first.

#include "shell_fixture.h"

#include "canvas/widgets/element_faces.h"
#include "support/popup_menu_answer.h"
#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QMenu>
#include <QSettings>
#include <QTest>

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

INSTANTIATE_TEST_SUITE_P(WaysAndLanguages, CanvasMenuKeys,
                         ::testing::Combine(::testing::Values(Way::Keys, Way::ScreenReader),
                                            ::testing::Values(kEnglish, kCzech)),
                         [](const ::testing::TestParamInfo<std::tuple<Way, MenuWords>>& param) {
                             return std::string(std::get<0>(param.param) == Way::Keys ? "Keys" : "ScreenReader") +
                                    std::get<1>(param.param).language;
                         });

} // namespace
