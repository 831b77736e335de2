// Alt with a key in the windows of the program as main() starts it, in each
// language: in every property dialog of the two sample pages, on each of its
// tab pages, and in the member dialogs and the small dialogs they open, Alt
// with a letter that is no access key of the window leaves every control as
// it was (no letter typed into a field, no drop-down list moved to an item)
// and the dialog not edited. Access keys still take their controls (the menu bar's,
// an open menu's, a window's buttons), a control keeps its own Alt keys that
// type nothing, and a character typed with AltGr still goes in.

#include "shell_fixture.h"

#include "shell/check_messages_wnd.h"

#include "canvas/export_data.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/access_key.h"
#include "foundation/widgets/xp_style_button.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "support/modal_answer.h"
#include "support/wait_until.h"
#include "uml/qt/class_operation_property_dialog.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "widgets/qt/uml_entity_label_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"
#include "widgets/qt/value_list_page.h"

#include <QAbstractItemView>
#include <QAction>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using shell_test::ShellProgram;

// Whether the control takes typed characters: a text field, a spin box, a
// drop-down list or a list (which moves to the item of a typed letter).
bool takes_characters(const QWidget& control)
{
    return qobject_cast<const QLineEdit*>(&control) != nullptr || qobject_cast<const QTextEdit*>(&control) != nullptr
           || qobject_cast<const QPlainTextEdit*>(&control) != nullptr
           || qobject_cast<const QAbstractSpinBox*>(&control) != nullptr
           || qobject_cast<const QComboBox*>(&control) != nullptr
           || qobject_cast<const QAbstractItemView*>(&control) != nullptr;
}

// What the control holds: its text, or its current item.
QString value_of(const QWidget& control)
{
    if (const auto* field = qobject_cast<const QLineEdit*>(&control))
        return field->text();
    if (const auto* text = qobject_cast<const QTextEdit*>(&control))
        return text->toPlainText();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&control))
        return text->toPlainText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control))
        return spin->text();
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        return QString::number(list->currentIndex()) + QLatin1Char(' ') + list->currentText();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&control))
        return QStringLiteral("%1,%2").arg(view->currentIndex().row()).arg(view->currentIndex().column());
    return {};
}

// A control as a failure names it: its class, its name and what it holds.
std::string describe(const QWidget& control)
{
    return std::string(control.metaObject()->className()) + " \"" + control.objectName().toStdString() + "\" ("
           + value_of(control).toStdString() + ")";
}

// What each control of the window that takes characters holds.
std::vector<std::pair<const QWidget*, QString>> values_in(const QWidget& window)
{
    std::vector<std::pair<const QWidget*, QString>> values;
    for (const QWidget* control : window.findChildren<QWidget*>())
        if (takes_characters(*control))
            values.emplace_back(control, value_of(*control));
    return values;
}

// The controls that hold something else now than before, each with what it
// held; empty when none.
std::string changed_since(const std::vector<std::pair<const QWidget*, QString>>& before)
{
    std::string changed;
    for (const auto& [control, value] : before)
        if (value_of(*control) != value)
            changed += describe(*control) + ", before \"" + value.toStdString() + "\"; ";
    return changed;
}

// The letters that are access keys of the window's captions (buttons,
// labels, group boxes, tabs), on every tab page, shown or not.
std::set<char> access_letters(const QWidget& window)
{
    std::vector<QString> captions;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        captions.push_back(button->text());
    for (const QLabel* label : window.findChildren<QLabel*>())
        captions.push_back(label->text());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        captions.push_back(group->title());
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            captions.push_back(tabs->tabText(i));
    std::set<char> letters;
    for (const QString& caption : captions)
        for (const std::string& key : qv::access_keys(caption.toStdString()))
            if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])) != 0)
                letters.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
    return letters;
}

// A key as the window system reports it to the target's window: the key, the
// character it types and the modifiers held. It takes the way a key of the
// keyboard takes: the shortcuts first, then the window, then its focused
// control (the target).
void press(QWidget* target, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup != nullptr ? popup : QApplication::focusWidget(), target) << "the key goes to another control";
    QTest::sendKeyEvent(QTest::Click, target->window()->windowHandle(), key, text, modifiers);
}

void press_alt_letter(QWidget* target, char letter)
{
    press(target, static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')), QString(QChar(letter)), Qt::AltModifier);
}

// The tab page that holds the control made the current page, as the user
// picks it.
void show_page_of(QWidget& control)
{
    for (QTabWidget* tabs : control.window()->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(&control))
                tabs->setCurrentIndex(i);
}

// Calls visit with each control of the window that takes characters and can
// have the focus, on each tab page in turn (the page shown), as the focused
// control of the active window; where says where it lies.
void for_each_control(QWidget& window, const std::function<void(QWidget& focused, const std::string& where)>& visit)
{
    std::vector<std::pair<QTabWidget*, int>> pages;
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            pages.emplace_back(tabs, i);
    if (pages.empty())
        pages.emplace_back(nullptr, 0);
    std::set<QWidget*> visited;
    for (const auto& [tabs, index] : pages) {
        std::string where;
        if (tabs != nullptr) {
            tabs->setCurrentIndex(index);
            where = "page \"" + tabs->tabText(index).toStdString() + "\", ";
        }
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!takes_characters(*control) || !control->isVisible() || !control->isEnabled()
                || control->focusPolicy() == Qt::NoFocus)
                continue;
            control->setFocus(Qt::TabFocusReason);
            QWidget* focused = QApplication::focusWidget();
            if (focused == nullptr || !window.isAncestorOf(focused)) {
                ADD_FAILURE() << where << describe(*control) << " does not take the focus";
                continue;
            }
            if (visited.insert(focused).second)
                visit(*focused, where + describe(*focused));
        }
    }
}

// In the active window: Alt with each letter that is no access key of the
// window, in each control that takes characters, changes no control; edited
// says whether the window counts an edit.
void expect_alt_letters_change_nothing(QWidget& window, const std::function<bool()>& edited)
{
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &window; }))
        << window.metaObject()->className() << " is not the active window";
    ASSERT_FALSE(edited()) << "edited before a key";
    // F and S open the main window's File menu in English and in Czech, X
    // and A are others; those that are access keys of the window are left out.
    const std::set<char> keys = access_letters(window);
    std::string letters;
    for (const char letter : {'f', 's', 'x', 'a'})
        if (keys.count(letter) == 0)
            letters += letter;
    ASSERT_FALSE(letters.empty());
    int controls = 0;
    for_each_control(window, [&](QWidget& focused, const std::string& where) {
        ++controls;
        const auto before = values_in(window);
        for (const char letter : letters)
            press_alt_letter(&focused, letter);
        EXPECT_EQ(changed_since(before), "") << "Alt with a letter changed a control; keys sent to " << where;
        EXPECT_FALSE(edited()) << "Alt with a letter counted as an edit in " << where;
    });
    EXPECT_GT(controls, 0) << window.metaObject()->className() << " has no control that takes characters";
}

// A dialog of the program: the element whose property dialog opens, and the
// buttons that lead from there to a dialog it opens (none: the property
// dialog itself), each pressed in the dialog the last one opened.
using Opener = std::function<void(QWidget& window)>;
struct DialogCase {
    const char* name;
    const char* element;
    std::vector<Opener> openers;
};

template <class Dialog>
Dialog& as(QWidget& window)
{
    return dynamic_cast<Dialog&>(window);
}

const Opener kAddAttribute = [](QWidget& w) { as<CUMLClassPropertyDialog>(w).OnAddAttribute(); };
const Opener kAddOperation = [](QWidget& w) { as<CUMLClassPropertyDialog>(w).OnAddOperation(); };
const Opener kClassProperties = [](QWidget& w) { as<CUMLClassPropertyDialog>(w).OnProperties(); };
const Opener kAddParameter = [](QWidget& w) { as<CClassOperationPropertyDialog>(w).AddParameterButton()->click(); };
const Opener kAddTextValue = [](QWidget& w) { w.findChild<idlgCStringValueArray*>()->AddButton()->click(); };

struct PageCase {
    const char* file;
    std::vector<DialogCase> dialogs;
};

void PrintTo(const PageCase& page, std::ostream* out)
{
    *out << page.file;
}

const PageCase kPages[] = {
    {"sample.qvb",
     {
         {"label", "QvbI1", {}},
         {"monitor", "QvbI2", {}},
         {"input box", "QvbI3", {}},
         {"multi-text label", "QvbI4", {}},
         {"multi-text label's text and value", "QvbI4", {kAddTextValue}},
         {"button", "QvbI5", {}},
         {"link button", "QvbI6", {}},
         {"bit array", "QvbI7", {}},
         {"spin box", "QvbI8", {}},
         {"multi-state picture", "QvbI9", {}},
         {"radio button", "QvbI10", {}},
         {"note", "QvbI11", {}},
         {"slider", "QvbI12", {}},
         {"calendar", "QvbI13", {}},
         {"text string", "QvbI14", {}},
         {"clock", "QvbI15", {}},
         {"page line", "QvbI16", {}},
     }},
    {"classes.qvb",
     {
         {"class", "QvbI2", {}},
         {"class's attribute", "QvbI2", {kAddAttribute}},
         {"class's operation", "QvbI2", {kAddOperation}},
         {"operation's parameter", "QvbI2", {kAddOperation, kAddParameter}},
         {"class's properties", "QvbI2", {kClassProperties}},
         {"interface", "QvbI3", {}},
         {"template", "QvbI4", {}},
         {"package", "QvbI5", {}},
         {"link", "QvbI9", {}},
     }},
};

class UnmatchedAltKeys : public ShellProgram {
protected:
    // The program started in the language on a copy of the sample page, its
    // splash gone (as it closes, it makes the main window active).
    bool StartIn(const char* language, const std::string& page)
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", language);
        CopySampleFolders();
        const std::string source = std::string(QV_SOURCE_DIR) + "/samples/pages/" + page;
        const std::string file = Files().write("pages/" + page, qv_test::TempFolder::read(source));
        return Start({QString::fromStdString(file)}) && CloseSplash();
    }

    // The element's property dialog, open and asked to be active.
    CDiagramPropertyDlg* Open(const char* id) { return ShowDialogOf(id); }

    // Presses the openers from the window on, each in the dialog the last
    // one opened, and does check in the last dialog; each dialog opened is
    // cancelled afterwards.
    static void Through(QWidget& window, const std::vector<Opener>& openers, std::size_t next,
                        const std::function<void(QWidget&)>& check)
    {
        if (next == openers.size()) {
            check(window);
            return;
        }
        qv_test::ModalAnswer<QDialog> opened([&](QDialog& dialog) {
            Through(dialog, openers, next + 1, check);
            dialog.reject();
        });
        openers[next](window);
        EXPECT_EQ(opened.Seen(), 1) << "no dialog opened";
    }

    static bool Edited(const CDiagramPropertyDlg& dialog)
    {
        return dialog.IsEdited() || dialog.GetApplyButton()->isEnabled();
    }
};

class AltLetters : public UnmatchedAltKeys, public ::testing::TestWithParam<std::tuple<PageCase, const char*>> {};

TEST_P(AltLetters, ChangeNoControlOfAnyDialog)
{
    const auto& [page, language] = GetParam();
    ASSERT_TRUE(StartIn(language, page.file));
    for (const DialogCase& c : page.dialogs) {
        SCOPED_TRACE(std::string("the ") + c.name + " dialog");
        CDiagramPropertyDlg* dialog = Open(c.element);
        ASSERT_NE(dialog, nullptr);
        // A dialog the property dialog opens has no edited state of its own;
        // the property dialog counts its edits once it is taken (OK), and it
        // is cancelled here.
        const std::function<bool()> edited = [&] { return Edited(*dialog); };
        const std::function<bool()> none = [] { return false; };
        Through(*dialog, c.openers, 0, [&](QWidget& window) {
            expect_alt_letters_change_nothing(window, &window == dialog ? edited : none);
        });
        EXPECT_FALSE(Edited(*dialog));
        dialog->OnCancel();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, AltLetters,
                         ::testing::Combine(::testing::ValuesIn(kPages), ::testing::Values("EN", "CZ")),
                         [](const ::testing::TestParamInfo<std::tuple<PageCase, const char*>>& p) {
                             const std::string file = std::get<0>(p.param).file;
                             return file.substr(0, file.find('.')) + std::get<1>(p.param);
                         });

// The single letter the caption marks as its access key.
char access_letter(const QString& caption)
{
    const std::vector<std::string> keys = qv::access_keys(caption.toStdString());
    EXPECT_EQ(keys.size(), 1u) << caption.toStdString();
    return keys.size() == 1 && keys[0].size() == 1 ? static_cast<char>(std::tolower(keys[0][0])) : '\0';
}

class AccessKeys : public UnmatchedAltKeys, public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(StartIn(GetParam(), "sample.qvb")); }
};

// The menu bar's access key opens its menu when the main window is active
// (Alt+F, in Czech Alt+S), and Alt with an item's key, Alt still held,
// chooses the item in the open menu (an item that turns on or off, whose key
// opens no other menu of the bar).
TEST_P(AccessKeys, OpenTheMenuAndChooseItsItem)
{
    std::set<char> barKeys;
    for (QAction* menu : Frame().menuBar()->actions())
        barKeys.insert(access_letter(menu->text()));
    QAction* file = Frame().menuBar()->actions().value(0);
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->menu(), nullptr);
    Frame().activateWindow();
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &Frame(); }));
    Editor()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Editor());

    press_alt_letter(Editor(), access_letter(file->text()));
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activePopupWidget() == file->menu(); }))
        << "Alt with the key of \"" << file->text().toStdString() << "\" did not open its menu";
    QTest::keyClick(file->menu(), Qt::Key_Escape);
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activePopupWidget() == nullptr; }));

    QAction* menu = nullptr;
    QAction* item = nullptr;
    for (QAction* bar : Frame().menuBar()->actions()) {
        emit bar->menu()->aboutToShow();
        for (QAction* action : bar->menu()->actions())
            if (item == nullptr && action->isCheckable() && action->isEnabled()
                && qv::access_keys(action->text().toStdString()).size() == 1
                && barKeys.count(access_letter(action->text())) == 0) {
                menu = bar;
                item = action;
            }
    }
    ASSERT_NE(item, nullptr) << "no menu item turns on or off";
    const bool checked = item->isChecked();
    // Escape left the menu bar with the focus.
    press_alt_letter(QApplication::focusWidget(), access_letter(menu->text()));
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activePopupWidget() == menu->menu(); }));
    press_alt_letter(menu->menu(), access_letter(item->text()));
    EXPECT_TRUE(qv_test::wait_until([&] { return item->isChecked() != checked; }))
        << "Alt with the key of \"" << item->text().toStdString() << "\" did not choose it in the open menu";
    EXPECT_FALSE(menu->menu()->isVisible());
}

// In the check-message window, with its list focused, Alt with Clear's key
// clears the list.
TEST_P(AccessKeys, PressTheirButtonFromAList)
{
    AddCheckMessages(3);
    COutputDlg* window = Frame().GetActiveDocument()->GetCheckMessageWindow();
    window->ShowOver(&Frame());
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == window; }));
    QTableWidget* list = window->List();
    ASSERT_EQ(list->rowCount(), 3);
    list->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), list);
    auto* clear = window->findChild<QPushButton*>(QString::number(COutputDlg::kClearButton));
    ASSERT_NE(clear, nullptr);
    press_alt_letter(list, access_letter(clear->text()));
    EXPECT_TRUE(qv_test::wait_until([&] { return list->rowCount() == 0; }))
        << "Alt with the key of \"" << clear->text().toStdString() << "\" did not clear";
}

// A drop-down list's own Alt+Down (no character) still opens it; characters
// typed with AltGr (reported without Alt, or with the group switch) still go
// into a text field, and count as the dialog's edit.
TEST_P(AccessKeys, LeaveAltKeysWithoutCharacterAndAltGrCharacters)
{
    CDiagramPropertyDlg* dialog = Open("QvbI1");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; }));
    auto* page = dynamic_cast<CUMLEntityPropertyDialog&>(*dialog).FindItemPage(CUMLEntityLabelPage::kPageKey);
    ASSERT_NE(page, nullptr);
    QLineEdit* text = dynamic_cast<CUMLEntityLabelPage&>(*page).TextEdit();
    show_page_of(*text);
    text->setFocus();
    text->setCursorPosition(0);
    ASSERT_EQ(QApplication::focusWidget(), text);
    const QString before = text->text();

    struct Typed {
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
    };
    // As Qt reports them on a Czech keyboard: AltGr+V, AltGr+C, AltGr+V with
    // Alt held too, the key of "ě".
    const Typed typed[] = {
        {Qt::Key_At, "@", Qt::GroupSwitchModifier},
        {Qt::Key_Ampersand, "&", Qt::GroupSwitchModifier},
        {Qt::Key_At, "@", Qt::AltModifier | Qt::GroupSwitchModifier},
        {static_cast<Qt::Key>(0x011A), "ě", Qt::NoModifier}, // Qt names the key by its capital Ě
    };
    QString expected;
    for (const Typed& t : typed) {
        press(text, t.key, QString::fromUtf8(t.text), t.modifiers);
        expected += QString::fromUtf8(t.text);
    }
    EXPECT_EQ(text->text().toStdString(), (expected + before).toStdString());
    EXPECT_TRUE(Edited(*dialog));

    QComboBox* list = nullptr;
    for (QComboBox* box : dialog->findChildren<QComboBox*>())
        if (list == nullptr && !box->isEditable())
            list = box;
    ASSERT_NE(list, nullptr);
    show_page_of(*list);
    list->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), list);
    press(list, Qt::Key_Down, QString(), Qt::AltModifier);
    EXPECT_TRUE(qv_test::wait_until([&] { return list->view()->isVisible(); })) << "Alt+Down did not open the list";
    list->hidePopup();
    dialog->OnCancel();
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessKeys, ::testing::Values("EN", "CZ"));

} // namespace
