// The canvas's menu from the keyboard and through a screen reader, on the
// class-diagram sample as main() starts it, in English and Czech: Tab walks
// the elements, Shift+F10 and the Menu key open the selected element's menu
// at the element, its entries choose by their access keys; into the package
// "Drives" and back out (the menu's entry, Backspace), and Duplicate on the
// class inside it. The same through the elements' accessible actions, named
// as the entries read, and the canvas's own action back out of the package.

#include "shell_fixture.h"

#include "canvas/widgets/element_faces.h"
#include "support/popup_menu_answer.h"
#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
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

INSTANTIATE_TEST_SUITE_P(WaysAndLanguages, CanvasMenuKeys,
                         ::testing::Combine(::testing::Values(Way::Keys, Way::ScreenReader),
                                            ::testing::Values(kEnglish, kCzech)),
                         [](const ::testing::TestParamInfo<std::tuple<Way, MenuWords>>& param) {
                             return std::string(std::get<0>(param.param) == Way::Keys ? "Keys" : "ScreenReader") +
                                    std::get<1>(param.param).language;
                         });

} // namespace
