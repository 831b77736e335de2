// The program as main() starts it, in both languages, on the sample pages:
// every control of the main window and of the property dialog of each
// element, on every page of its tabs, of the dialogs the class dialog opens
// for a member, and of Qt's own dialogs that the program opens (print with
// its options open, its preview and the dialogs the preview opens, Page
// Setup, the font dialog), has a name a screen reader reads (a drop-down
// list its linked label), is read with the words of its visible label and
// is told apart from the other controls of its kind, and nothing the eye
// does not see is told focused; the print dialog's options read in the
// interface's language; the label's colour controls are told apart by
// their names. Each drop-down list is read with the value it shows, and no
// control's description says its name again (an icon button named by its
// tip). Each control, and the page canvas, is reached from its window, and
// no pane on the way that only lays out pages or page windows is announced
// (as a layered pane). In Qt's dialogs Tab into a group of radio buttons lands on the
// checked one.

#include "shell_fixture.h"

#include "foundation/qt/qcolor_value.h"
#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/colour_box.h"
#include "support/misread_controls.h"
#include "support/modal_answer.h"
#include "support/radio_group_tabs.h"
#include "support/unnamed_controls.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "widgets/qt/colour_page.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

// The value a reader says after a drop-down list's label: its text (Orca
// reads it there), also as its value.
QString value_read(QWidget& combo)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&combo);
    if (accessible == nullptr || accessible->textInterface() == nullptr)
        return QStringLiteral("(no text)");
    QAccessibleTextInterface* text = accessible->textInterface();
    const QString value = accessible->text(QAccessible::Value);
    const QString shown = text->text(0, text->characterCount());
    return shown == value ? shown : shown + QStringLiteral(" (value \"") + value + QStringLiteral("\")");
}

// What the control's description adds to its name for a reader: "" where it
// says the name again (or nothing).
bool description_repeats_name(QWidget& control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    if (accessible == nullptr)
        return false;
    const QString description = qv::caption_as_name(accessible->text(QAccessible::Description));
    return !description.isEmpty()
           && description.compare(qv::caption_as_name(accessible->text(QAccessible::Name)), Qt::CaseInsensitive) == 0;
}

// Each drop-down list shown read with the value it shows, and no control
// whose description says its name again, on every page of the window.
void expect_values_and_descriptions_read(QWidget& window)
{
    std::set<std::string> faults;
    qv_test::for_each_page(window, [&] {
        for (QWidget* control : qv_test::shown_controls(window)) {
            if (auto* combo = qobject_cast<QComboBox*>(control)) {
                const QString shown = combo->isEditable() ? combo->lineEdit()->text() : combo->currentText();
                if (const QString read = value_read(*combo); read != shown)
                    faults.insert("read with \"" + read.toStdString() + "\", not its value \"" + shown.toStdString()
                                  + "\": " + qv_test::control_path(*combo));
            }
            if (description_repeats_name(*control))
                faults.insert("its description says its name again: " + qv_test::control_path(*control));
        }
    });
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// Where the way of a screen reader from the window down to the control goes
// wrong: an object on it that does not list the next as its child (the
// control is not reached), or one it announces that holds no more than the
// pages of a stack or the page windows (a layered pane, said at every
// change of tab or return to the main window); "" for none.
std::string way_down_fault(QWidget& window, QWidget& control)
{
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
    QAccessibleInterface* below = QAccessible::queryAccessibleInterface(&control);
    const auto kind = [](QAccessibleInterface& iface) {
        return std::string(iface.object() != nullptr ? iface.object()->metaObject()->className() : "object");
    };
    for (int depth = 0; below != nullptr && below != top && depth < 100; ++depth) {
        QAccessibleInterface* above = below->parent();
        if (above == nullptr)
            return "not reached from the window";
        const int index = above->indexOfChild(below);
        if (index < 0 || above->child(index) != below)
            return "not a child of its " + kind(*above);
        if (above->role() == QAccessible::LayeredPane)
            return "a layered pane on the way: " + kind(*above);
        below = above;
    }
    return below == top ? std::string() : std::string("not reached from the window");
}

// Every control shown on each page is reached from the window with no
// layered pane announced on the way.
void expect_reached_in_silence(QWidget& window)
{
    std::set<std::string> faults;
    qv_test::for_each_page(window, [&] {
        for (QWidget* control : qv_test::shown_controls(window))
            if (const std::string fault = way_down_fault(window, *control); !fault.empty())
                faults.insert(fault + ": " + qv_test::control_path(*control));
    });
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

void expect_all_named(QWidget& window)
{
    for (const std::string& control : qv_test::unnamed_controls(window))
        ADD_FAILURE() << "no name: " << control;
    for (const std::string& fault : qv_test::misread_controls(window))
        ADD_FAILURE() << fault;
    expect_values_and_descriptions_read(window);
    expect_reached_in_silence(window);
}

// Tab into each group of radio buttons lands on the checked one.
void expect_tab_lands_on_checked(QDialog& dialog)
{
    for (const std::string& fault : qv_test::radio_group_tab_faults(dialog))
        ADD_FAILURE() << fault;
}

// The action of the preview's tool bar that has the text (Qt's own words).
QAction* preview_action(QDialog& preview, const QString& text)
{
    for (QAction* action : preview.findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

// A dialog of a page: the element whose property dialog opens, and what
// opens from there the dialog looked at (none: the property dialog itself).
struct DialogCase {
    const char* name;
    const char* element;
    std::function<void(QWidget&)> opener;
};

struct PageCase {
    const char* file;
    std::vector<DialogCase> dialogs;
};

const PageCase kPages[] = {
    {"sample.qvb",
     {{"label", "QvbI1", {}},        {"monitor", "QvbI2", {}},   {"input box", "QvbI3", {}},
      {"multi-text label", "QvbI4", {}}, {"button", "QvbI5", {}}, {"link button", "QvbI6", {}},
      {"bit array", "QvbI7", {}},    {"spin box", "QvbI8", {}},  {"multi-state picture", "QvbI9", {}},
      {"radio button", "QvbI10", {}}, {"note", "QvbI11", {}},    {"slider", "QvbI12", {}},
      {"calendar", "QvbI13", {}},    {"text string", "QvbI14", {}}, {"clock", "QvbI15", {}},
      {"page line", "QvbI16", {}}}},
    {"classes.qvb",
     {{"class", "QvbI2", {}},
      {"class's attribute", "QvbI2",
       [](QWidget& w) { dynamic_cast<CUMLClassPropertyDialog&>(w).OnAddAttribute(); }},
      {"class's operation", "QvbI2",
       [](QWidget& w) { dynamic_cast<CUMLClassPropertyDialog&>(w).OnAddOperation(); }},
      {"interface", "QvbI3", {}},
      {"link", "QvbI9", {}}}},
};

class ProgramNames : public ShellProgram, public ::testing::TestWithParam<const char*> {
protected:
    void StartOn(const std::string& page) { ASSERT_TRUE(StartOnSamplePage(page, GetParam())); }
};

TEST_P(ProgramNames, EveryControlOfTheMainWindowAndThePropertyDialogsHasAName)
{
    for (const PageCase& page : kPages) {
        SCOPED_TRACE(page.file);
        StartOn(page.file);
        ASSERT_FALSE(HasFatalFailure());
        {
            SCOPED_TRACE("the main window");
            expect_all_named(Frame());
            // The page canvas too, in its page window.
            EXPECT_EQ(way_down_fault(Frame(), *Editor()->viewport()), "");
        }
        for (const DialogCase& c : page.dialogs) {
            SCOPED_TRACE(std::string("the ") + c.name + " dialog");
            CDiagramPropertyDlg* dialog = ShowDialogOf(c.element);
            ASSERT_NE(dialog, nullptr);
            if (c.opener) {
                qv_test::ModalAnswer<QDialog> opened([](QDialog& shown) {
                    expect_all_named(shown);
                    shown.reject();
                });
                c.opener(*dialog);
                EXPECT_EQ(opened.Seen(), 1) << "no dialog opened";
            } else {
                expect_all_named(*dialog);
            }
            if (dialog->isVisible())
                dialog->OnCancel();
        }
        Stop();
    }
}

// What a field of one of Qt's dialogs is read by, and the words it must be
// read with (the label the eye sees beside it, or the bundle's name).
struct FieldRead {
    const char* field;
    std::function<QWidget*(QDialog&)> find;
    std::function<QString(QDialog&)> words;
};

// The direct child of the kind, the index-th in the order Qt made them.
template <class Kind>
Kind* nth_child(QDialog& d, int index)
{
    const QList<Kind*> found = d.findChildren<Kind*>(Qt::FindDirectChildrenOnly);
    return index < found.size() ? found[index] : nullptr;
}

QString qt_dialog_text(const char* key)
{
    return qv::caption_as_name(dialog_text("qt dialogs", key));
}

QString label_words(QLabel* label)
{
    return label != nullptr ? qv::caption_as_name(label->text()) : QStringLiteral("(no label)");
}

// Every control of the dialog named, read by its label and told apart, and
// the fields that Qt leaves unnamed or alike read with their words.
void expect_read_well(QDialog& dialog, const std::vector<FieldRead>& reads)
{
    expect_all_named(dialog);
    for (const FieldRead& read : reads) {
        QWidget* field = read.find(dialog);
        ASSERT_NE(field, nullptr) << read.field;
        const QString words = read.words(dialog);
        EXPECT_FALSE(words.isEmpty() || words == QStringLiteral("???"))
            << read.field << " has no words in the bundle";
        EXPECT_TRUE(qv_test::read_name(*field).contains(words, Qt::CaseInsensitive))
            << read.field << " is read \"" << qv_test::read_name(*field).toStdString() << "\", not with \""
            << words.toStdString() << "\"";
    }
}

// A part of the print dialog's print range by its object name.
QWidget* range_part(QDialog& d, const char* name)
{
    auto* range = d.findChild<QWidget*>("gbPrintRange");
    return range != nullptr ? range->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

// The words a part of the print range shows (a label or a radio button).
QString range_words(QDialog& d, const char* name)
{
    QWidget* part = range_part(d, name);
    if (const auto* label = qobject_cast<QLabel*>(part))
        return qv::caption_as_name(label->text());
    if (const auto* button = qobject_cast<QAbstractButton*>(part))
        return qv::caption_as_name(button->text());
    return QStringLiteral("(no words)");
}

// The print range shows each field after words of its own, none of them a
// label linked to it: the fields are read by them, not as the group.
const std::vector<FieldRead> kPrintReads = {
    {"the output file's button", [](QDialog& d) { return d.findChild<QWidget*>("fileBrowser"); },
     [](QDialog&) { return qt_dialog_text("output file chooser"); }},
    {"the first page", [](QDialog& d) { return range_part(d, "from"); },
     [](QDialog& d) { return range_words(d, "printRange"); }},
    {"the last page", [](QDialog& d) { return range_part(d, "to"); },
     [](QDialog& d) { return range_words(d, "label_3"); }},
    {"the list of pages", [](QDialog& d) { return range_part(d, "pagesLineEdit"); },
     [](QDialog& d) { return range_words(d, "pagesRadioButton"); }},
    {"the page set", [](QDialog& d) { return range_part(d, "pageSetCombo"); },
     [](QDialog& d) { return range_words(d, "pageSetLabel"); }},
};

// The print dialog shows its options (the Copies and Options tabs) once its
// Options button is pressed: a user reads them there.
void open_print_options(QDialog& d)
{
    for (QPushButton* button : d.findChildren<QPushButton*>())
        if (button->text() == QPrintDialog::tr("&Options >>"))
            button->click();
    QWidget* options = d.findChild<QWidget*>("QPrintSettingsOutput");
    ASSERT_TRUE(options != nullptr && options->isVisible()) << "the options did not open";
}

// A text of the print dialog's options and its words in the bundle: Qt's
// Czech translation leaves them English.
struct ShownWords {
    const char* part;
    std::function<QString(QDialog&)> shown;
    const char* key;
};

QString text_of(QDialog& d, const char* name)
{
    if (const auto* button = d.findChild<QAbstractButton*>(name))
        return button->text();
    if (const auto* group = d.findChild<QGroupBox*>(name))
        return group->title();
    return QStringLiteral("(no %1)").arg(name);
}

const std::vector<ShownWords> kPrintWords = {
    {"the radio button of the list of pages", [](QDialog& d) { return text_of(d, "pagesRadioButton"); }, "pages"},
    {"the tip of the list of pages",
     [](QDialog& d) {
         QWidget* field = range_part(d, "pagesLineEdit");
         return field != nullptr ? field->toolTip() : QString();
     },
     "pages tip"},
    {"the group of two-sided printing", [](QDialog& d) { return text_of(d, "duplex"); }, "double sided"},
    {"one-sided printing", [](QDialog& d) { return text_of(d, "noDuplex"); }, "one sided"},
    {"binding on the long side", [](QDialog& d) { return text_of(d, "duplexLong"); }, "long side"},
    {"binding on the short side", [](QDialog& d) { return text_of(d, "duplexShort"); }, "short side"},
};

// The print dialog with its options open: read well, and its texts in the
// interface's language.
void expect_print_read_well(QDialog& dialog)
{
    ASSERT_NO_FATAL_FAILURE(open_print_options(dialog));
    expect_read_well(dialog, kPrintReads);
    for (const ShownWords& words : kPrintWords)
        EXPECT_EQ(words.shown(dialog), dialog_text("qt print dialog", words.key)) << words.part;
    expect_tab_lands_on_checked(dialog);
}

// The preview's zoom is its only editable drop-down list; its page number
// the text field that is no part of one.
const std::vector<FieldRead> kPreviewReads = {
    {"zoom",
     [](QDialog& d) -> QWidget* {
         for (QComboBox* combo : d.findChildren<QComboBox*>())
             if (combo->isEditable())
                 return combo;
         return nullptr;
     },
     [](QDialog&) { return qt_dialog_text("zoom"); }},
    {"page number",
     [](QDialog& d) -> QWidget* {
         for (QLineEdit* edit : d.findChildren<QLineEdit*>())
             if (qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr)
                 return edit;
         return nullptr;
     },
     [](QDialog&) { return qt_dialog_text("page number"); }},
};

const std::vector<FieldRead> kPageSetupReads = {
    {"units", [](QDialog& d) { return d.findChild<QWidget*>("unitCombo"); },
     [](QDialog&) { return qt_dialog_text("units"); }},
    {"pages per sheet", [](QDialog& d) { return d.findChild<QWidget*>("pagesPerSheetCombo"); },
     [](QDialog& d) { return label_words(d.findChild<QLabel*>("label_2")); }},
    {"page order", [](QDialog& d) { return d.findChild<QWidget*>("pagesPerSheetLayoutCombo"); },
     [](QDialog& d) { return label_words(d.findChild<QLabel*>("label")); }},
};

// The font dialog's three columns: a label over a text field over a list.
std::vector<FieldRead> font_reads()
{
    std::vector<FieldRead> reads;
    for (int column = 0; column < 3; ++column) {
        const auto words = [column](QDialog& d) { return label_words(nth_child<QLabel>(d, column)); };
        reads.push_back({"a text field", [column](QDialog& d) { return nth_child<QLineEdit>(d, column); }, words});
        reads.push_back({"a list", [column](QDialog& d) { return nth_child<QAbstractItemView>(d, column); }, words});
    }
    return reads;
}

// Qt's own dialogs, each as the program's command opens it; the preview's
// Print and Page setup open theirs over it.
struct QtDialogCase {
    const char* name;
    std::function<void(ShellProgram&)> open;
    // The text of the preview's action that opens the dialog (none: the
    // program opens it).
    const char* fromPreview;
    std::function<void(QDialog&)> expect;
};

std::function<void(QDialog&)> reads(const std::vector<FieldRead>& fields)
{
    return [fields](QDialog& dialog) {
        expect_read_well(dialog, fields);
        expect_tab_lands_on_checked(dialog);
    };
}

TEST_P(ProgramNames, QtsOwnDialogsAreReadByTheirLabels)
{
    const auto preview = [](ShellProgram& p) { p.View()->OnFilePrintPreview(); };
    const QtDialogCase cases[] = {
        {"print", [](ShellProgram& p) { p.View()->OnFilePrint(); }, nullptr, expect_print_read_well},
        {"print preview", preview, nullptr, reads(kPreviewReads)},
        {"page setup", [](ShellProgram& p) { p.App().OnFilePrintSetup(); }, nullptr, reads(kPageSetupReads)},
        {"the preview's print", preview, "Print", expect_print_read_well},
        {"the preview's page setup", preview, "Page setup", reads(kPageSetupReads)},
    };
    StartOn("sample.qvb");
    ASSERT_FALSE(HasFatalFailure());
    for (const QtDialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fromPreview == nullptr) {
            qv_test::ModalAnswer<QDialog> opened([&c](QDialog& shown) {
                c.expect(shown);
                shown.reject();
            });
            c.open(*this);
            EXPECT_EQ(opened.Seen(), 1) << "no dialog opened";
            continue;
        }
        int seen = 0;
        qv_test::ModalAnswer<QPrintPreviewDialog> opened([&](QPrintPreviewDialog& shown) {
            QAction* action = preview_action(shown, QPrintPreviewDialog::tr(c.fromPreview));
            ASSERT_NE(action, nullptr) << c.fromPreview;
            qv_test::ModalAnswer<QDialog> inner([&c](QDialog& over) {
                c.expect(over);
                over.reject();
            });
            action->trigger();
            seen = inner.Seen();
            shown.reject();
        });
        c.open(*this);
        EXPECT_EQ(opened.Seen(), 1) << "no preview opened";
        EXPECT_EQ(seen, 1) << "no dialog opened over the preview";
    }
    Stop();
    StartOn("classes.qvb");
    ASSERT_FALSE(HasFatalFailure());
    SCOPED_TRACE("the link dialog's font dialog");
    auto* link = dynamic_cast<CUMLLinkPropertyDialog*>(ShowDialogOf("QvbI7"));
    ASSERT_NE(link, nullptr);
    qv_test::ModalAnswer<QDialog> fonts([](QDialog& shown) {
        expect_read_well(shown, font_reads());
        shown.reject();
    });
    link->Page()->FontButton()->click();
    EXPECT_EQ(fonts.Seen(), 1) << "no font dialog opened";
    link->OnCancel();
}

// The label's colours: the two colour boxes and the two "Transparent" check
// boxes are told apart by their names, and a box's name tells its colour.
TEST_P(ProgramNames, TheLabelsColourControlsAreToldApart)
{
    StartOn("sample.qvb");
    ASSERT_FALSE(HasFatalFailure());
    CDiagramPropertyDlg* dialog = ShowDialogOf("QvbI1");
    ASSERT_NE(dialog, nullptr);
    auto* page = dialog->findChild<idlgCColor*>();
    ASSERT_NE(page, nullptr);
    qv_test::bring_up(*page, *dialog);
    qv_test::handle_due_events();
    std::set<std::string> names;
    int controls = 0;
    for (QAbstractButton* control : page->findChildren<QAbstractButton*>()) {
        ++controls;
        const std::string name = qv_test::accessible_name(*control);
        EXPECT_TRUE(names.insert(name).second) << "two controls are called " << name;
        if (const auto* box = qobject_cast<CColorBox*>(control)) {
            const QColor colour = qv::to_qcolor(box->GetColor());
            for (const int channel : {colour.red(), colour.green(), colour.blue()})
                EXPECT_NE(name.find(std::to_string(channel)), std::string::npos) << name;
        }
    }
    EXPECT_EQ(controls, 6) << "two colours, each with its check, its box and its transparency";
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramNames, ::testing::Values("EN", "CZ"));

} // namespace
