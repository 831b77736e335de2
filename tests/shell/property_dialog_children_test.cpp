// The dialogs that a property dialog's buttons open, on a real X server with
// the program as main() makes it: each stands over the property dialog while
// it is open, and when it closes, by OK or by Cancel, the property dialog is
// the active window again with the focus on the button that opened it (the
// keys that follow, Delete say, are the dialog's, not the page's).
//
// The program starts its own Xvfb. No window manager runs: the tests read the
// owner each dialog names for one (WM_TRANSIENT_FOR), the window a window
// manager activates when the dialog closes.

#include "dialog_program.h"

#include "shell/command_ids.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/widgets/colour_box.h"
#include "foundation/widgets/picture_file_dialog.h"
#include "foundation/widgets/text_value_dlg.h"
#include "foundation/widgets/xp_style_button.h"
#include "page/uml_entity.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "plc/widgets/channel_picker_dlg.h"
#include "plc/widgets/symbol_chooser_dlg.h"
#include "shell/variables_manager.h"
#include "support/modal_answer.h"
#include "support/wait_until.h"
#include "support/x_test_main.h"
#include "support/x_window_facts.h"
#include "uml/qt/class_display_property_dialog.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/colour_choice.h"
#include "widgets/qt/colour_page.h"
#include "widgets/qt/uml_entity_nstate_page.h"
#include "widgets/qt/value_list_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

enum class Ending { Ok, Cancel };

// What the dialogs a button opened saw while open: the windows they stood over.
struct Owners {
    std::vector<xcb_window_t> windows;
};

// Answers the next dialog of the type: notes the window it stands over, then
// ends it by its OK (ok) or its Cancel.
template <class Dialog>
std::function<void(Dialog&)> ending_by(Ending ending, std::function<void(Dialog&)> ok, Owners& owners)
{
    return [ending, ok = std::move(ok), &owners](Dialog& dialog) {
        owners.windows.push_back(qv_test::transient_for(dialog));
        if (ending == Ending::Ok)
            ok(dialog);
        else
            dialog.reject();
    };
}
template <class Dialog>
qv_test::ModalAnswer<Dialog> end_by(Ending ending, std::function<void(Dialog&)> ok, Owners& owners)
{
    return qv_test::ModalAnswer<Dialog>(ending_by(ending, std::move(ok), owners));
}

void accept(QDialog& dialog)
{
    dialog.accept();
}

// The page of the property dialog's tab control that holds the control made
// the current page, as the user picks it.
void show_page_of(QWidget& control)
{
    for (QWidget* page = &control; page != nullptr; page = page->parentWidget()) {
        auto* tabs = page->parentWidget() != nullptr && page->parentWidget()->parentWidget() != nullptr
                         ? qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget())
                         : nullptr;
        if (tabs != nullptr && tabs->indexOf(page) >= 0) {
            tabs->setCurrentWidget(page);
            return;
        }
    }
}

template <class Page>
Page* page_of(CDiagramPropertyDlg& dialog)
{
    Page* page = dialog.findChild<Page*>();
    EXPECT_NE(page, nullptr) << "the dialog has no " << Page::staticMetaObject.className();
    return page;
}

// The binding page with its kind of variable chosen, as a click chooses it.
idlgCFixRegisterList* binding_page(CDiagramPropertyDlg& dialog, int kind)
{
    auto* page = page_of<idlgCFixRegisterList>(dialog);
    if (page != nullptr) {
        show_page_of(*page);
        page->KindRadio(kind)->click();
    }
    return page;
}

struct ChildDialog {
    const char* name;
    // The sample page file and the element whose dialog opens (the
    // multi-state picture, the multi-text label, the label; in the classes,
    // the Device–Motor link and the class Device).
    const char* pageFile;
    const char* element;
    // The button of the property dialog that opens the child dialog.
    std::function<QAbstractButton*(CDiagramPropertyDlg&)> opener;
    // Answers the dialogs that the button opens, each noting its owner, and
    // presses the button by press while the answers wait.
    std::function<void(Ending, Owners&, const std::function<void()>& press)> answer;
};

void PrintTo(const ChildDialog& c, std::ostream* out)
{
    *out << c.name;
}

// A child dialog of one type that the button opens alone.
template <class Dialog>
std::function<void(Ending, Owners&, const std::function<void()>&)> one(std::function<void(Dialog&)> ok)
{
    return [ok](Ending ending, Owners& owners, const std::function<void()>& press) {
        const auto answer = end_by<Dialog>(ending, ok, owners);
        press();
        EXPECT_EQ(answer.Seen(), 1);
    };
}

// The channel picker's OK: Enter on its first row picks that channel.
void pick_first_channel(CVizuChannnelsViewDlg& picker)
{
    auto* list = picker.findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->topLevelItemCount(), 0);
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Return);
}

void choose_first_symbol(CSymbolChooserDlg& chooser)
{
    auto* list = chooser.findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->topLevelItemCount(), 0);
    list->setCurrentItem(list->topLevelItem(0));
    chooser.accept();
}

const ChildDialog kChildDialogs[] = {
    // Channels… opens the variables manager, then the channel picker; a
    // channel not picked there, the symbol chooser.
    {"VariablesManager", "sample.qvb", "QvbI9",
     [](CDiagramPropertyDlg& d) -> QAbstractButton* {
         auto* page = binding_page(d, 2);
         return page != nullptr ? page->ChannelButton() : nullptr;
     },
     [](Ending ending, Owners& owners, const std::function<void()>& press) {
         const auto manager = end_by<CUMLEditorSpravcePromDlg>(ending, accept, owners);
         const auto picker = end_by<CVizuChannnelsViewDlg>(Ending::Cancel, {}, owners);
         const auto chooser = end_by<CSymbolChooserDlg>(Ending::Cancel, {}, owners);
         press();
         EXPECT_EQ(manager.Seen(), 1);
         EXPECT_EQ(picker.Seen(), 1);
         EXPECT_EQ(chooser.Seen(), 1);
     }},
    {"ChannelPicker", "sample.qvb", "QvbI9",
     [](CDiagramPropertyDlg& d) -> QAbstractButton* {
         auto* page = binding_page(d, 2);
         return page != nullptr ? page->ChannelButton() : nullptr;
     },
     [](Ending ending, Owners& owners, const std::function<void()>& press) {
         const auto manager = end_by<CUMLEditorSpravcePromDlg>(Ending::Cancel, {}, owners);
         const auto picker = end_by<CVizuChannnelsViewDlg>(ending, pick_first_channel, owners);
         qv_test::ModalAnswer<CSymbolChooserDlg> chooser;
         if (ending == Ending::Cancel)
             chooser.Arm(ending_by<CSymbolChooserDlg>(Ending::Cancel, {}, owners));
         press();
         EXPECT_EQ(manager.Seen(), 1);
         EXPECT_EQ(picker.Seen(), 1);
         EXPECT_EQ(chooser.Seen(), ending == Ending::Cancel ? 1 : 0);
     }},
    {"SymbolChooser", "sample.qvb", "QvbI9",
     [](CDiagramPropertyDlg& d) -> QAbstractButton* {
         auto* page = binding_page(d, 0);
         return page != nullptr ? page->SymbolButton() : nullptr;
     },
     one<CSymbolChooserDlg>(choose_first_symbol)},
    // The multi-state picture's Add… opens the picture dialog.
    {"Picture", "sample.qvb", "QvbI9",
     [](CDiagramPropertyDlg& d) -> QAbstractButton* {
         auto* page = page_of<CUMLEntityNStatePage>(d);
         return page != nullptr ? page->AddButton() : nullptr;
     },
     one<CSpecialFileDialog>([](CSpecialFileDialog& pictures) {
         pictures.selectFile(QStringLiteral(QV_SOURCE_DIR "/samples/pages/images/tank_full.png"));
         pictures.accept();
     })},
    // The multi-text label's state list: Add… opens the text and value dialog.
    {"StateList", "sample.qvb", "QvbI4",
     [](CDiagramPropertyDlg& d) -> QAbstractButton* {
         auto* page = page_of<idlgCStringValueArray>(d);
         return page != nullptr ? page->AddButton() : nullptr;
     },
     one<CTextValueDlg>([](CTextValueDlg& texts) {
         for (QLineEdit* field : texts.findChildren<QLineEdit*>())
             field->setText(QStringLiteral("7"));
         texts.accept();
     })},
    // The colour page's background box opens the colour dialog.
    {"Colour", "sample.qvb", "QvbI1",
     [](CDiagramPropertyDlg& d) -> QAbstractButton* {
         auto* page = page_of<idlgCColor>(d);
         if (page == nullptr)
             return nullptr;
         if (!page->Background().UsedCheck()->isChecked())
             page->Background().UsedCheck()->click();
         return page->Background().Box();
     },
     one<QColorDialog>(accept)},
    // The link dialog's Font… opens the font dialog.
    {"Font", "classes.qvb", "QvbI7",
     [](CDiagramPropertyDlg& d) -> QAbstractButton* {
         auto* link = dynamic_cast<CUMLLinkPropertyDialog*>(&d);
         return link != nullptr ? link->Page()->FontButton() : nullptr;
     },
     one<QFontDialog>(accept)},
    // The class dialog's Display… opens the display options.
    {"ClassDisplay", "classes.qvb", "QvbI1",
     [](CDiagramPropertyDlg& d) -> QAbstractButton* {
         auto* cls = dynamic_cast<CUMLClassPropertyDialog*>(&d);
         return cls != nullptr ? cls->Button(140) : nullptr;
     },
     one<CClassDisplayPropertyDialog>(accept)},
};

class PropertyDialogChildren : public shell_test::DialogProgram,
                               public ::testing::TestWithParam<std::tuple<ChildDialog, Ending>> {
protected:
    // The element's property dialog, opened as a double click on a row of
    // the element list opens it (the element selected first), and active.
    CDiagramPropertyDlg* OpenPropertyDialog(const ChildDialog& c)
    {
        CDiagramPropertyDlg* dialog = ShowDialogOf(c.element);
        if (dialog == nullptr)
            return nullptr;
        if (!qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; })) {
            ADD_FAILURE() << "the property dialog did not become active";
            return nullptr;
        }
        return dialog;
    }

    // The program started on a copy of the case's sample page, the splash
    // ended at once (it would hand the keys to the main window at its display
    // time), and the element's property dialog opened.
    CDiagramPropertyDlg* StartAndOpenPropertyDialog(const ChildDialog& c)
    {
        CopySampleFolders();
        const std::string source = std::string(QV_SOURCE_DIR) + "/samples/pages/" + c.pageFile;
        const std::string file = Files().write(std::string("pages/") + c.pageFile, qv_test::TempFolder::read(source));
        if (!Start({QString::fromStdString(file)}) || !CloseSplash()
            || !qv_test::wait_until([this] { return App().m_pSplash == nullptr; })) {
            ADD_FAILURE() << "the program did not start on " << c.pageFile;
            return nullptr;
        }
        return OpenPropertyDialog(c);
    }
};

TEST_P(PropertyDialogChildren, GiveTheKeysBackToThePropertyDialog)
{
    const auto& [c, ending] = GetParam();
    CDiagramPropertyDlg* dialog = StartAndOpenPropertyDialog(c);
    ASSERT_NE(dialog, nullptr);
    QAbstractButton* opener = c.opener(*dialog);
    ASSERT_NE(opener, nullptr);
    show_page_of(*opener);
    ASSERT_TRUE(opener->isEnabled());
    opener->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::focusWidget() == opener; }));

    Owners owners;
    c.answer(ending, owners, [&] { QTest::keyClick(opener, Qt::Key_Return); });

    ASSERT_FALSE(owners.windows.empty());
    for (const xcb_window_t owner : owners.windows)
        EXPECT_EQ(owner, dialog->winId()) << "a dialog did not stand over the property dialog";
    EXPECT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; }))
        << "the active window is "
        << (QApplication::activeWindow() != nullptr ? QApplication::activeWindow()->metaObject()->className()
                                                    : "none");
    EXPECT_TRUE(qv_test::wait_until([&] { return QApplication::focusWidget() == opener; }))
        << "the focus is not on the button that opened the dialog";
}

// The window manager may make another window active between the variables
// manager's close and the picker's opening: the picker still stands over the
// property dialog whose button asked for it, and so do the dialogs after it.
TEST_F(PropertyDialogChildren, ThePickerStandsOverThePropertyDialogWhicheverWindowIsActive)
{
    const ChildDialog& c = kChildDialogs[1];
    CDiagramPropertyDlg* dialog = StartAndOpenPropertyDialog(c);
    ASSERT_NE(dialog, nullptr);
    QAbstractButton* opener = c.opener(*dialog);
    ASSERT_NE(opener, nullptr);

    Owners owners;
    const qv_test::ModalAnswer<CUMLEditorSpravcePromDlg> manager([&](CUMLEditorSpravcePromDlg& shown) {
        ending_by<CUMLEditorSpravcePromDlg>(Ending::Cancel, {}, owners)(shown);
        QApplication::setActiveWindow(&Frame());
    });
    const auto picker = end_by<CVizuChannnelsViewDlg>(Ending::Cancel, {}, owners);
    const auto chooser = end_by<CSymbolChooserDlg>(Ending::Cancel, {}, owners);
    opener->click();
    EXPECT_EQ(manager.Seen(), 1);
    EXPECT_EQ(picker.Seen(), 1);
    ASSERT_EQ(owners.windows.size(), 3u);
    for (const xcb_window_t owner : owners.windows)
        EXPECT_EQ(owner, dialog->winId()) << "a dialog did not stand over the property dialog";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PropertyDialogChildren,
                         ::testing::Combine(::testing::ValuesIn(kChildDialogs),
                                            ::testing::Values(Ending::Ok, Ending::Cancel)),
                         [](const ::testing::TestParamInfo<std::tuple<ChildDialog, Ending>>& p) {
                             return std::string(std::get<0>(p.param).name)
                                    + (std::get<1>(p.param) == Ending::Ok ? "ByOk" : "ByCancel");
                         });

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "property_dialog_children_test");
}
