// What the user sees of the page after Apply or OK in a widget's property
// dialog: the page window's pixels as the screen shows them (what was last
// painted, not a fresh rendering) carry the new text at once.
//
// An edit applied from a property dialog is one step of Undo, in the program
// as main() starts it on the sample pages: for the dialog of every widget
// kind, of a link line and of every class-diagram shape, applied by OK (Enter),
// by Apply where the dialog has it, and by Yes to the question when a click
// selects another element; and for each command of the class dialog that
// changes the class at once through its member dialogs. The double click that
// opens the dialog marks nothing; an apply that changes nothing is no step
// and leaves the page unmodified; Ctrl+Z on the page takes back the edit
// alone (a move before it stays) and, back to what the file holds, leaves
// the page unmodified. OK where nothing was touched, in the dialog of every
// element of every sample page, leaves the page and its file as they were;
// OK after one control was typed into writes that control's value and
// leaves a value whose control the user left alone as the element held it,
// though its control cannot show it (a flag of 2, a colour named otherwise,
// a link style no kind names, a stereotype between guillemets).
//
// A click that does not drag moves nothing, not even onto the grid: a
// press and release (or one whose pointer trembles within the double
// click's distance) on an element off the grid, on one of several selected,
// on a link line, on a resize marker, and the double click that opens the
// dialog, leave the page unmodified with no step of Undo; a drag beyond
// that distance moves and snaps. Every value control of every page of
// every property dialog reports its edit: Apply is enabled (where the
// dialog has it) and a click on another element asks about it. Each
// dialog's title names its element's kind, in English and in Czech.

#include "shell_fixture.h"

#include "shell/command_ids.h"

#include "canvas/entity_command.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/lang_strings.h"
#include "foundation/widgets/colour_box.h"
#include "page/uml_entity.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "support/misread_controls.h"
#include "support/modal_answer.h"
#include "support/page_controls.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/widget_events.h"
#include "uml/qt/class_display_property_dialog.h"
#include "uml/qt/ex_list_box.h"
#include "uml/qt/getter_setter_dialog.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "uml/qt/uml_symbol_property_dialogs.h"
#include "widgets/qt/java_font_dlg.h"
#include "widgets/qt/script_page.h"
#include "widgets/qt/uml_entity_label_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStyleHints>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

class PropertyApply : public ::testing::Test, public ShellProgram {
protected:
    void SetUp() override { ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample("sample.qvb"))})); }

    // The main window as the screen shows it: what was last painted and
    // flushed, so a canvas that was never asked to repaint shows its old state.
    QImage Shown() { return Frame().screen()->grabWindow(Frame().winId()).toImage(); }

    // The main window once the label on the screen is the label as the canvas
    // paints it now (or as it still is when that never comes about).
    QImage ShownOnceRepainted(const CUMLEntity& label, const QRect& area)
    {
        QImage shown;
        qv_test::wait_until([&] {
            shown = Shown();
            return ShownLabel(shown, area) == FreshLabel(label);
        });
        return shown;
    }

    // The label's pixels in a picture of the main window.
    static QImage ShownLabel(const QImage& window, const QRect& area)
    {
        return window.copy(area).convertToFormat(QImage::Format_RGB32);
    }
    // The label's pixels as the canvas paints them now.
    QImage FreshLabel(const CUMLEntity& label)
    {
        const qv::Rect place = label.GetRect();
        const QRect inViewport(place.left, place.top, place.right - place.left, place.bottom - place.top);
        return Editor()->viewport()->grab().toImage().copy(inViewport).convertToFormat(QImage::Format_RGB32);
    }

    // The label's place in the main window's pixels.
    QRect LabelArea(const CUMLEntity& label)
    {
        const qv::Rect place = label.GetRect();
        const QPoint topLeft = Editor()->viewport()->mapTo(&Frame(), QPoint(place.left, place.top));
        return QRect(topLeft, QSize(place.right - place.left, place.bottom - place.top));
    }
};

TEST_F(PropertyApply, ApplyAndOkRedrawTheCanvasAtOnce)
{
    CUMLEntity* label = Page()->FindEntityByName("QvbI1");
    ASSERT_NE(label, nullptr);
    const QRect area = LabelArea(*label);
    qv_test::mouse_double_click(Editor()->viewport(), area.center() - Editor()->viewport()->mapTo(&Frame(), QPoint(0, 0)));
    auto* dialog = dynamic_cast<CUMLEntityPropertyDialog*>(CDiagramPropertyDlg::GetShownDialog());
    ASSERT_NE(dialog, nullptr);
    auto* page = dynamic_cast<CUMLEntityLabelPage*>(dialog->FindItemPage(CUMLEntityLabelPage::kPageKey));
    ASSERT_NE(page, nullptr);

    const QImage before = ShownOnceRepainted(*label, area);
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(ShownLabel(before, area), FreshLabel(*label));

    // Apply: the screen shows the new text at once, as a fresh painting of the
    // canvas would.
    qv_test::retype(page->TextEdit(), QStringLiteral("Tlak"));
    ASSERT_TRUE(dialog->GetApplyButton()->isEnabled());
    dialog->GetApplyButton()->click();
    const QImage applied = ShownLabel(ShownOnceRepainted(*label, area), area);
    EXPECT_NE(applied, ShownLabel(before, area)) << "the old text stays on the screen after Apply";
    EXPECT_EQ(applied, FreshLabel(*label));

    // OK likewise.
    qv_test::retype(page->TextEdit(), QStringLiteral("WWWWWWWWWWWW"));
    dialog->OnOK();
    const QImage confirmed = ShownLabel(ShownOnceRepainted(*label, area), area);
    EXPECT_NE(confirmed, applied) << "the text applied before stays on the screen after OK";
    EXPECT_EQ(confirmed, FreshLabel(*label));
}

// ------------------------------------------------------------------ undo steps

// A dialog of the table: the sample page it is on, its element (the id),
// the field "XYZ" is typed into, the element a click moves to, the element
// Right moves before an edit (a link follows the element it is attached
// to), and whether the dialog is opened from the keyboard.
struct UndoDialog {
    const char* name;
    bool classes;
    const char* element;
    QWidget* (*field)(CDiagramPropertyDlg&);
    const char* other;
    const char* moved;
    bool byKeys = false;
};

QWidget* label_text(CDiagramPropertyDlg& dialog)
{
    auto* page = dynamic_cast<CUMLEntityLabelPage*>(
        dynamic_cast<CUMLEntityPropertyDialog&>(dialog).FindItemPage(CUMLEntityLabelPage::kPageKey));
    return page != nullptr ? page->TextEdit() : nullptr;
}

// A widget's script on its script page, which every widget's dialog has.
QWidget* widget_script(CDiagramPropertyDlg& dialog)
{
    auto* page = dynamic_cast<idlgCElemSpecials*>(
        dynamic_cast<CUMLEntityPropertyDialog&>(dialog).FindItemPage(idlgCElemSpecials::kPageKey));
    if (page == nullptr)
        return nullptr;
    dialog.GetTabControl()->setCurrentWidget(page);
    return page->ScriptEdit();
}

QWidget* link_title(CDiagramPropertyDlg& dialog)
{
    return dynamic_cast<CUMLLinkPropertyDialog&>(dialog).Page()->TitleEdit();
}

QWidget* class_name(CDiagramPropertyDlg& dialog)
{
    return dynamic_cast<CUMLClassPropertyDialog&>(dialog).NameEdit();
}

QWidget* symbol_name(CDiagramPropertyDlg& dialog)
{
    return dynamic_cast<CUMLSymbolPropertyDialog&>(dialog).NameEdit();
}

const UndoDialog kUndoDialogs[] = {
    {"Label", false, "QvbI1", label_text, "QvbI2", "QvbI1"},
    {"Monitor", false, "QvbI2", widget_script, "QvbI1", "QvbI2"},
    {"InputBox", false, "QvbI3", widget_script, "QvbI1", "QvbI3"},
    {"MultiLineLabel", false, "QvbI4", widget_script, "QvbI1", "QvbI4"},
    {"Button", false, "QvbI5", widget_script, "QvbI1", "QvbI5"},
    {"UrlButton", false, "QvbI6", widget_script, "QvbI1", "QvbI6"},
    {"BitArray", false, "QvbI7", widget_script, "QvbI1", "QvbI7"},
    {"Spin", false, "QvbI8", widget_script, "QvbI1", "QvbI8"},
    {"MultiState", false, "QvbI9", widget_script, "QvbI1", "QvbI9"},
    {"RadioButton", false, "QvbI10", widget_script, "QvbI1", "QvbI10"},
    {"ProgressBar", false, "QvbI11", widget_script, "QvbI1", "QvbI11"},
    {"Slider", false, "QvbI12", widget_script, "QvbI1", "QvbI12"},
    {"Calendar", false, "QvbI13", widget_script, "QvbI1", "QvbI13"},
    {"DateString", false, "QvbI14", widget_script, "QvbI1", "QvbI14"},
    {"Clock", false, "QvbI15", widget_script, "QvbI1", "QvbI15"},
    {"LinkLine", false, "QvbI16", link_title, "QvbI1", "QvbI1"},
    {"Class", true, "QvbI1", class_name, "QvbI6", "QvbI1"},
    {"Template", true, "QvbI4", class_name, "QvbI6", "QvbI4"},
    {"Interface", true, "QvbI3", symbol_name, "QvbI6", "QvbI3", true},
    // Off the grid: the double click that opens it moves it nowhere.
    {"InterfaceByDoubleClick", true, "QvbI3", symbol_name, "QvbI6", "QvbI3"},
    {"Package", true, "QvbI5", symbol_name, "QvbI6", "QvbI5"},
};

enum class ApplyWay { OkByEnter, ApplyButton, ClickOnAnotherElement };

struct UndoWay {
    const char* name;
    ApplyWay way;
};

const UndoWay kUndoWays[] = {
    {"Ok", ApplyWay::OkByEnter},
    {"Apply", ApplyWay::ApplyButton},
    {"AnotherElementClicked", ApplyWay::ClickOnAnotherElement},
};


// The page file with a grid of that size (the page line's 21st field).
std::string with_grid(std::string file, int grid)
{
    std::size_t field = file.find('$') + 1;
    for (int i = 1; i < 21; ++i)
        field = file.find(',', field) + 1;
    return file.replace(field, file.find(',', field) - field, std::to_string(grid));
}

// The program on a copy of a sample page, just opened.
class DialogUndoProgram : public ShellProgram {
public:
    // grid: the page's grid instead of the sample's (0: as the sample has it).
    void StartOn(bool classes, int grid = 0)
    {
        const std::string sample =
            classes ? std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb" : shell_test::sample_page();
        m_path = classes ? m_folder.write("classes.qvb", qv_test::TempFolder::read(sample)) : CopyOfSample();
        if (grid != 0) {
            const std::string file = with_grid(qv_test::TempFolder::read(m_path), grid);
            std::ofstream(m_path, std::ios::binary | std::ios::trunc) << file;
        }
        ASSERT_TRUE(Start({QString::fromStdString(m_path)}));
        if (grid != 0) {
            ASSERT_EQ(Page()->GetGridSize().cx, grid);
        }
        ASSERT_FALSE(Unmodified() == false) << "the page is modified as it opens";
    }

    CUMLEntity* Element(const char* id) { return Page()->FindEntityByName(id); }
    std::string Record(const char* id) { return Element(id) != nullptr ? Element(id)->GetString() : std::string(); }
    // Every element's record, in the page's order.
    std::vector<std::string> Records()
    {
        std::vector<std::string> records;
        for (int i = 0; CDiagramEntity* element = Page()->GetAt(i); ++i)
            records.push_back(element->GetString());
        return records;
    }
    int Steps() { return Page()->IsUndoPossible(); }
    // Neither marked modified (what the recovery copies follow) nor unlike
    // its file (what the save question asks).
    bool Unmodified()
    {
        return !Page()->CDiagramEntityContainer::IsModified() && !Frame().GetActiveDocument()->IsModified();
    }

    // The element's middle on the canvas.
    QPoint Middle(const char* id)
    {
        qv::Rect place = Element(id)->GetRect();
        Editor()->VirtualToScreen(place);
        return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    }
    // The element's end: its bottom right corner (a link line's end).
    QPoint End(const char* id)
    {
        qv::Rect place = Element(id)->GetRect();
        place = {place.right, place.bottom, place.right, place.bottom};
        Editor()->VirtualToScreen(place);
        return {place.left, place.top};
    }

    // The element's dialog, opened by a double click on the element, or
    // from the keyboard: the element selected, then Ctrl+Enter on the page.
    CDiagramPropertyDlg* OpenDialogOf(const char* id, bool byKeys = false)
    {
        if (byKeys) {
            Page()->SelectEntity(Element(id));
            Editor()->setFocus();
            QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier);
        } else {
            qv_test::mouse_double_click(Editor()->viewport(), Middle(id));
        }
        CDiagramPropertyDlg* dialog =
            CDiagramPropertyDlg::IsShownDialogValid() ? CDiagramPropertyDlg::GetShownDialog() : nullptr;
        EXPECT_TRUE(dialog != nullptr && dialog->GetEntity() == Element(id) && dialog->isVisible())
            << "no dialog of " << id << " opened";
        return dialog != nullptr && dialog->GetEntity() == Element(id) ? dialog : nullptr;
    }

    // A press on the canvas at the point, which takes what lies there to be
    // dragged in that mode (moving, resizing).
    void Press(QPoint at, int mode)
    {
        qv_test::mouse_press(Editor()->viewport(), at);
        EXPECT_EQ(Editor()->GetInteractMode(), mode) << "the press did not take what the case presses";
    }

protected:
    // Ctrl+Z on the page.
    void UndoOnThePage()
    {
        Editor()->setFocus();
        QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
    }

    qv_test::TempFolder m_folder{"qv-dialog-undo"};
    std::string m_path;
};

class DialogEditUndo : public DialogUndoProgram, public ::testing::TestWithParam<UndoDialog> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOn(GetParam().classes)); }

    CDiagramPropertyDlg* Open()
    {
        const UndoDialog& row = GetParam();
        return OpenDialogOf(row.element, row.byKeys);
    }

    // Types "XYZ" at the end of the dialog's field, then applies the
    // dialog's edits that way.
    void TypeAndApply(CDiagramPropertyDlg& dialog, ApplyWay way)
    {
        const UndoDialog& row = GetParam();
        QWidget* field = row.field(dialog);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        qv_test::type(field, QStringLiteral("XYZ"));
        ASSERT_TRUE(dialog.IsEdited());
        switch (way) {
        case ApplyWay::OkByEnter:
            ASSERT_NO_FATAL_FAILURE(Ok(dialog, field));
            break;
        case ApplyWay::ApplyButton:
            ASSERT_TRUE(dialog.GetApplyButton()->isEnabled());
            QTest::mouseClick(dialog.GetApplyButton(), Qt::LeftButton);
            break;
        case ApplyWay::ClickOnAnotherElement: {
            messages.answers = {qv::MessageAnswer::Yes};
            const std::size_t asked = messages.shown.size();
            qv_test::mouse_click(Editor()->viewport(), Middle(row.other));
            EXPECT_EQ(messages.shown.size(), asked + 1) << "no question about the edit";
            EXPECT_EQ(CDiagramPropertyDlg::GetShownDialog()->GetEntity(), Element(row.other));
            break;
        }
        }
        EXPECT_FALSE(dialog.IsEdited()) << "the edit was not applied";
    }

    // OK: Enter in a one-line field, else Enter on the OK button.
    static void Ok(CDiagramPropertyDlg& dialog, QWidget* field)
    {
        QWidget* target = qobject_cast<QLineEdit*>(field) != nullptr ? field : dialog.GetOkButton();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible()) << "Enter did not close the dialog";
    }

    // OK with nothing typed.
    void OkUnedited(CDiagramPropertyDlg& dialog)
    {
        QWidget* field = GetParam().field(dialog);
        ASSERT_NE(field, nullptr);
        ASSERT_NO_FATAL_FAILURE(Ok(dialog, field));
    }
};

// The ways a dialog applies its edits: the shapes' and the link's dialogs
// have no Apply.
std::vector<UndoWay> apply_ways(const UndoDialog& dialog)
{
    std::vector<UndoWay> ways;
    for (const UndoWay& way : kUndoWays)
        if (way.way != ApplyWay::ApplyButton || (!dialog.classes && dialog.field != link_title))
            ways.push_back(way);
    return ways;
}

TEST_P(DialogEditUndo, IsOneStepOfUndo)
{
    const UndoDialog& row = GetParam();
    const std::string original = Record(row.element);
    ASSERT_FALSE(original.empty());

    // Each way: the edit is one step; Ctrl+Z takes it back to what the file
    // holds. Opening the dialog (by a double click, which moves nothing) is
    // no change and no step.
    for (const UndoWay& way : apply_ways(row)) {
        SCOPED_TRACE(way.name);
        CDiagramPropertyDlg* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Unmodified()) << "opening the dialog marked the page";
        EXPECT_EQ(Steps(), 0);
        ASSERT_NO_FATAL_FAILURE(TypeAndApply(*dialog, way.way));
        EXPECT_NE(Record(row.element), original) << "the edit did not reach the element";
        EXPECT_EQ(Steps(), 1) << "the edit is no step of Undo";
        EXPECT_FALSE(Unmodified());
        UndoOnThePage();
        EXPECT_EQ(Record(row.element), original) << "Ctrl+Z left the edit";
        EXPECT_EQ(Steps(), 0);
        EXPECT_TRUE(Unmodified()) << "undone back to the file, the page still counts as changed";
    }

    // OK with nothing typed writes nothing: no step, the page unmodified,
    // the second time as the first.
    CDiagramPropertyDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(OkUnedited(*dialog));
    const std::string written = Record(row.element);
    EXPECT_EQ(written, original) << "OK with nothing typed changed the element";
    const int steps = written != original ? 1 : 0;
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(Unmodified(), steps == 0);
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(OkUnedited(*dialog));
    EXPECT_EQ(Record(row.element), written);
    EXPECT_EQ(Steps(), steps) << "an apply that changed nothing is a step";
    EXPECT_EQ(Unmodified(), steps == 0) << "an apply that changed nothing marked the page";
    if (steps != 0)
        UndoOnThePage();
    ASSERT_EQ(Record(row.element), original);
    ASSERT_TRUE(Unmodified());

    // With a move before it, one Ctrl+Z takes back the edit alone.
    Page()->SelectEntity(Element(row.moved));
    Editor()->setFocus();
    QTest::keyClick(Editor(), Qt::Key_Right);
    const std::string moved = Record(row.element);
    ASSERT_NE(moved, original) << "Right did not move the element";
    ASSERT_EQ(Steps(), 1);
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeAndApply(*dialog, ApplyWay::OkByEnter));
    EXPECT_EQ(Steps(), 2);
    UndoOnThePage();
    EXPECT_EQ(Record(row.element), moved) << "one Ctrl+Z took back more than the edit";
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(Unmodified());
    UndoOnThePage();
    EXPECT_EQ(Record(row.element), original);
    EXPECT_TRUE(Unmodified());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogEditUndo, ::testing::ValuesIn(kUndoDialogs),
                         [](const ::testing::TestParamInfo<UndoDialog>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ OK with nothing changed

// A sample page, every element of which has its dialog opened and OK pressed.
struct SamplePage {
    const char* name;
    const char* file;
};

const SamplePage kSamplePages[] = {
    {"Sample", "sample.qvb"},
    {"Classes", "classes.qvb"},
    {"EdgeCases", "edge_cases.qvb"},
};

// The program on a copy of the sample page, laid out as the samples lie.
class OkUnchanged : public DialogUndoProgram, public ::testing::TestWithParam<SamplePage> {
protected:
    void SetUp() override
    {
        CopySampleFolders();
        m_path = Files().write(std::string("pages/") + GetParam().file,
                               qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/" +
                                                         GetParam().file));
        ASSERT_TRUE(Start({QString::fromStdString(m_path)}));
        ASSERT_TRUE(Unmodified()) << "the page is modified as it opens";
    }

    // The first line of the text unlike the line of the other text there,
    // with the other's line below it; "" when the texts are byte-equal.
    static std::string FirstLineUnlike(const std::string& text, const std::string& other)
    {
        if (text == other)
            return {};
        std::size_t start = 0;
        while (text.compare(start, text.find('\n', start) - start, other, start, other.find('\n', start) - start) == 0)
            start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start) + "\ninstead of\n" +
               other.substr(start, other.find('\n', start) - start);
    }

    // The text a save of the page writes into its file now.
    std::string Saved()
    {
        std::string text;
        EXPECT_TRUE(Page()->GetText(text, m_path));
        return text;
    }
};

// OK in a dialog where nothing was touched hands back every value as the
// element held it, whatever the dialog can show of it (a font face it does
// not offer, a list in its short form, a number it rounds): the page and its
// file stay as they were, with no step of Undo.
TEST_P(OkUnchanged, ChangesNothing)
{
    const std::string original = Saved();
    // Every element that has a property dialog (not the class diagram's
    // placeholder, which is no element of the file).
    std::vector<std::string> ids;
    for (int i = 0; CDiagramEntity* element = Page()->GetAt(i); ++i)
        if (element->GetPropertyDialog() != nullptr)
            ids.push_back(element->GetName());
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id + ": " + Record(id.c_str()));
        CDiagramPropertyDlg* dialog = ShowDialogOf(id);
        ASSERT_NE(dialog, nullptr);
        ASSERT_FALSE(dialog->IsEdited());
        const std::size_t told = messages.shown.size();
        QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible()) << "OK did not close the dialog";
        EXPECT_EQ(messages.shown.size(), told) << "OK refused a value the user did not touch";
        const std::string saved = Saved();
        EXPECT_EQ(FirstLineUnlike(saved, original), "") << "OK changed the page";
        EXPECT_EQ(Steps(), 0) << "OK is a step of Undo";
        EXPECT_TRUE(Unmodified()) << "OK marked the page";
        // The next element's dialog starts from the page as its file holds it.
        while (Steps() > 0)
            UndoOnThePage();
        if (saved != original) {
            ASSERT_EQ(Saved(), original) << "Ctrl+Z did not take the change back";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, OkUnchanged, ::testing::ValuesIn(kSamplePages),
                         [](const ::testing::TestParamInfo<SamplePage>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ one control edited

QWidget* link_end_label(CDiagramPropertyDlg& dialog)
{
    return dynamic_cast<CUMLLinkPropertyDialog&>(dialog).Page()->EndLabelEdit();
}

// An element of a sample page holding a value that its control cannot show
// (written into the page's file), and another control of its dialog.
struct LeftAloneCase {
    const char* name;
    const char* file;
    const char* element;
    // The element's record in the file with from replaced by to.
    const char* from;
    const char* to;
    // What of the record OK must leave as it is.
    const char* kept;
    QWidget* (*field)(CDiagramPropertyDlg&);
};

const LeftAloneCase kLeftAlone[] = {
    // A flag other than 0 or 1 (the check box shows it ticked).
    {"MultiStateFlag", "sample.qvb", "QvbI9", "MISC#0,,0;", "MISC#0,,2;", ",2;", widget_script},
    // A colour named otherwise than the colour box writes it, with a flag
    // of 1 and of 2.
    {"SliderColour", "sample.qvb", "QvbI12", "", "", ",1^^rgb(40\\comma110\\comma200);", widget_script},
    {"SliderColourAndFlag", "sample.qvb", "QvbI12", "MISC#0,,1^^", "MISC#0,,2^^", ",2^^rgb(40\\comma110\\comma200);",
     widget_script},
    // A circle and a diamond at the end: no kind of the dialog names both.
    {"LinkStyle", "sample.qvb", "QvbI16", ",QvbI1,QvbI2,2,1,1,", ",QvbI1,QvbI2,2,1,12,", ",2,1,12,", link_end_label},
    // A stereotype between guillemets and blanks, which the field's OK
    // would take out.
    {"ClassStereotype", "classes.qvb", "QvbI1", ",abstract,", ",\xC2\xAB abstract \xC2\xBB,",
     ",\xC2\xAB abstract \xC2\xBB,", class_name},
};

// The program on a sample page whose element holds the case's value.
class OneControlEdited : public DialogUndoProgram, public ::testing::TestWithParam<LeftAloneCase> {
protected:
    void SetUp() override
    {
        const LeftAloneCase& c = GetParam();
        CopySampleFolders();
        std::string file = qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/" + c.file);
        const std::size_t record = file.find(std::string("DEF#0,") + c.element + ",");
        ASSERT_NE(record, std::string::npos);
        if (*c.from != '\0') {
            const std::size_t at = file.find(c.from, file.rfind('\n', record) + 1);
            ASSERT_LT(at, file.find('\n', record)) << c.from;
            file.replace(at, std::strlen(c.from), c.to);
        }
        m_path = Files().write(std::string("pages/") + c.file, file);
        ASSERT_TRUE(Start({QString::fromStdString(m_path)}));
        ASSERT_NE(Record(c.element).find(c.kept), std::string::npos) << "the page read it otherwise: " << Record(c.element);
    }

    // The element's line in the text a save of the page writes now.
    std::string SavedRecord()
    {
        std::string text;
        EXPECT_TRUE(Page()->GetText(text, m_path));
        const std::size_t record = text.find(std::string("DEF#0,") + GetParam().element + ",");
        if (record == std::string::npos)
            return {};
        const std::size_t start = text.rfind('\n', record) + 1;
        return text.substr(start, text.find('\n', record) - start);
    }
};

// One control of the dialog typed into and OK: that control's value is
// written, and a value of the element whose control the user left alone stays
// in the page's file as it was, though its control cannot show it.
TEST_P(OneControlEdited, LeavesTheOtherValuesAsTheElementHeldThem)
{
    const LeftAloneCase& c = GetParam();
    CDiagramPropertyDlg* dialog = OpenDialogOf(c.element);
    ASSERT_NE(dialog, nullptr);
    QWidget* field = c.field(*dialog);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    qv_test::type(field, QStringLiteral("XYZ"));
    ASSERT_TRUE(dialog->IsEdited());
    QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
    ASSERT_FALSE(dialog->isVisible()) << "OK did not close the dialog";
    const std::string saved = SavedRecord();
    EXPECT_NE(saved.find("XYZ"), std::string::npos) << "the edit was not written: " << saved;
    EXPECT_NE(saved.find(c.kept), std::string::npos) << "\"" << c.kept << "\" was rewritten: " << saved;
}

INSTANTIATE_TEST_SUITE_P(Values, OneControlEdited, ::testing::ValuesIn(kLeftAlone),
                         [](const ::testing::TestParamInfo<LeftAloneCase>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ opening marks nothing

// A way the user opens the selected element's dialog.
struct OpenWay {
    const char* name;
    std::function<void(DialogUndoProgram&, const char* id)> open;
};

class OpeningTheDialog : public DialogUndoProgram, public ::testing::TestWithParam<OpenWay> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOn(false)); }
};

const OpenWay kOpenWays[] = {
    {"DoubleClick", [](DialogUndoProgram& p, const char* id) { p.OpenDialogOf(id); }},
    {"CtrlEnter", [](DialogUndoProgram& p, const char* id) { p.OpenDialogOf(id, true); }},
    // The command the element's own menu hands to the canvas.
    {"ElementMenu",
     [](DialogUndoProgram& p, const char* id) {
         qv_test::mouse_click(p.Editor()->viewport(), p.Middle(id));
         p.Editor()->OnCommand(CommandProperties);
     }},
    {"MainMenu",
     [](DialogUndoProgram& p, const char* id) {
         qv_test::mouse_click(p.Editor()->viewport(), p.Middle(id));
         p.Frame().OnCommand(ID_OBJECT_PROPERTIES);
     }},
};

TEST_P(OpeningTheDialog, MarksNothingAndIsNoStep)
{
    GetParam().open(*this, "QvbI1");
    ASSERT_TRUE(CDiagramPropertyDlg::IsShownDialogValid());
    EXPECT_EQ(CDiagramPropertyDlg::GetShownDialog()->GetEntity(), Element("QvbI1"));
    EXPECT_TRUE(Unmodified()) << "opening the dialog marked the page";
    EXPECT_EQ(Steps(), 0) << "opening the dialog is a step of Undo";
}

INSTANTIATE_TEST_SUITE_P(Ways, OpeningTheDialog, ::testing::ValuesIn(kOpenWays),
                         [](const ::testing::TestParamInfo<OpenWay>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ the class's commands

// A command of the class dialog that changes the class at once, through the
// member dialog it opens, answered as the user answers it; changing: whether
// the answers change the class.
struct ClassCommand {
    const char* name;
    std::function<void(CUMLClassPropertyDialog&, qv::ScriptedUserMessages&, bool changing)> run;
};

const ClassCommand kClassCommands[] = {
    {"DisplayOptions",
     [](CUMLClassPropertyDialog& dialog, qv::ScriptedUserMessages&, bool changing) {
         const qv_test::ModalAnswer<CClassDisplayPropertyDialog> options([changing](CClassDisplayPropertyDialog& d) {
             if (changing)
                 d.Check(0)->click();
             d.accept();
         });
         QTest::mouseClick(dialog.Button(140), Qt::LeftButton);
         EXPECT_EQ(options.Seen(), 1);
     }},
    {"ConstructorAndDestructor",
     [](CUMLClassPropertyDialog& dialog, qv::ScriptedUserMessages& messages, bool changing) {
         // The question answered No adds nothing.
         messages.answers = {changing ? qv::MessageAnswer::Yes : qv::MessageAnswer::No};
         QTest::mouseClick(dialog.Button(144), Qt::LeftButton);
         EXPECT_TRUE(messages.answers.empty()) << "no question";
     }},
    {"GetterAndSetter",
     [](CUMLClassPropertyDialog& dialog, qv::ScriptedUserMessages& messages, bool changing) {
         // m_poles; the names dialog cancelled adds nothing.
         dialog.AttributeList()->SetCurSel(1);
         messages.answers = {qv::MessageAnswer::Yes};
         const qv_test::ModalAnswer<CGetterSetterDialog> names([changing](CGetterSetterDialog& g) {
             if (changing)
                 g.accept();
             else
                 g.reject();
         });
         QTest::mouseClick(dialog.Button(190), Qt::LeftButton);
         EXPECT_EQ(names.Seen(), 1);
     }},
};

class ClassCommandUndo : public DialogUndoProgram, public ::testing::TestWithParam<ClassCommand> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOn(true)); }
};

TEST_P(ClassCommandUndo, IsOneStepOfUndo)
{
    const ClassCommand& command = GetParam();
    CUMLEntity* motor = Page()->FindEntityByTitle("Motor");
    ASSERT_NE(motor, nullptr);
    const std::string id = motor->GetName();
    const std::string original = Record(id.c_str());
    auto* dialog = dynamic_cast<CUMLClassPropertyDialog*>(OpenDialogOf(id.c_str()));
    ASSERT_NE(dialog, nullptr);

    command.run(*dialog, messages, false);
    EXPECT_EQ(Record(id.c_str()), original);
    EXPECT_EQ(Steps(), 0) << "a command that changed nothing is a step";
    EXPECT_TRUE(Unmodified());

    command.run(*dialog, messages, true);
    EXPECT_NE(Record(id.c_str()), original) << "the command did not change the class";
    EXPECT_EQ(Steps(), 1) << "the command is no step of Undo";
    EXPECT_FALSE(Unmodified());
    UndoOnThePage();
    EXPECT_EQ(Record(id.c_str()), original) << "Ctrl+Z left the command's change";
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(Unmodified());
}

INSTANTIATE_TEST_SUITE_P(Commands, ClassCommandUndo, ::testing::ValuesIn(kClassCommands),
                         [](const ::testing::TestParamInfo<ClassCommand>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ a click moves nothing

// The distance within which a press and release are a click (that of a
// double click's two presses).
int click_distance()
{
    return QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

// A press and release that drag nothing, on a sample page whose elements lie
// off its grid: the sample's widgets and links with a grid of 7, the class
// diagram's interface as the sample has it (at 284 with a grid of 10).
struct ClickCase {
    const char* name;
    bool classes;
    int grid;
    std::function<void(DialogUndoProgram&)> click;
};

using ElementPoint = QPoint (DialogUndoProgram::*)(const char*);

// A click on the element's middle or end, which the press takes in that
// mode; the element clicked first to select it, where its marker is pressed.
std::function<void(DialogUndoProgram&)> click_on(const char* id, ElementPoint place, int mode)
{
    return [=](DialogUndoProgram& p) {
        if (mode == CDiagramEditor::ModeResizing)
            qv_test::mouse_click(p.Editor()->viewport(), p.Middle(id));
        const QPoint at = (p.*place)(id);
        p.Press(at, mode);
        qv_test::mouse_release(p.Editor()->viewport(), at);
    };
}

std::function<void(DialogUndoProgram&)> double_click_on(const char* id)
{
    return [=](DialogUndoProgram& p) { p.OpenDialogOf(id); };
}

constexpr int kMoving = CDiagramEditor::ModeMoving;
constexpr int kResizing = CDiagramEditor::ModeResizing;

const ClickCase kClicks[] = {
    {"Element", false, 7, click_on("QvbI1", &DialogUndoProgram::Middle, kMoving)},
    {"ElementWithATremor", false, 7,
     [](DialogUndoProgram& p) {
         const QPoint at = p.Middle("QvbI1");
         const QPoint tremor = at + QPoint(click_distance(), -click_distance());
         p.Press(at, kMoving);
         qv_test::mouse_move(p.Editor()->viewport(), at + QPoint(1, 1));
         qv_test::mouse_move(p.Editor()->viewport(), tremor);
         qv_test::mouse_release(p.Editor()->viewport(), tremor);
     }},
    {"ElementDoubleClicked", false, 7, double_click_on("QvbI1")},
    {"OneOfSeveralSelected", false, 7,
     [](DialogUndoProgram& p) {
         qv_test::mouse_click(p.Editor()->viewport(), p.Middle("QvbI1"), Qt::ControlModifier);
         qv_test::mouse_click(p.Editor()->viewport(), p.Middle("QvbI2"), Qt::ControlModifier);
         ASSERT_EQ(p.SelectedElements().size(), 2u);
         click_on("QvbI2", &DialogUndoProgram::Middle, kMoving)(p);
         EXPECT_EQ(p.SelectedElements().size(), 2u) << "the click took the others out of the selection";
     }},
    {"ResizeMarker", false, 7, click_on("QvbI1", &DialogUndoProgram::End, kResizing)},
    {"LinkLine", false, 7, click_on("QvbI16", &DialogUndoProgram::Middle, kMoving)},
    {"LinkLineDoubleClicked", false, 7, double_click_on("QvbI16")},
    {"LinkLineEnd", false, 7, click_on("QvbI16", &DialogUndoProgram::End, kResizing)},
    {"Interface", true, 0, click_on("QvbI3", &DialogUndoProgram::Middle, kMoving)},
    {"InterfaceDoubleClicked", true, 0, double_click_on("QvbI3")},
    {"ClassResizeMarker", true, 7, click_on("QvbI1", &DialogUndoProgram::End, kResizing)},
    {"ClassLink", true, 7, click_on("QvbI8", &DialogUndoProgram::Middle, kMoving)},
};

class ClickWithoutDrag : public DialogUndoProgram, public ::testing::TestWithParam<ClickCase> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOn(GetParam().classes, GetParam().grid)); }
};

TEST_P(ClickWithoutDrag, MovesNothingAndMarksNothing)
{
    const std::vector<std::string> before = Records();
    ASSERT_NO_FATAL_FAILURE(GetParam().click(*this));
    EXPECT_EQ(Records(), before) << "the click moved an element";
    EXPECT_EQ(Steps(), 0) << "the click is a step of Undo";
    EXPECT_TRUE(Unmodified()) << "the click marked the page";
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickWithoutDrag, ::testing::ValuesIn(kClicks),
                         [](const ::testing::TestParamInfo<ClickCase>& p) { return std::string(p.param.name); });

// Past the click's distance the press drags: the element follows the
// pointer, snaps onto the grid, and the move is one step of Undo.
class DragPastTheClick : public DialogUndoProgram, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOn(false, 7)); }
};

TEST_F(DragPastTheClick, MovesAndSnaps)
{
    const QPoint at = Middle("QvbI1");
    const QPoint to = at + QPoint(click_distance() + 1, 0);
    const qv::Rect place = Element("QvbI1")->GetRect();
    Press(at, kMoving);
    qv_test::mouse_move(Editor()->viewport(), to);
    qv_test::mouse_release(Editor()->viewport(), to);
    const qv::Rect moved = Element("QvbI1")->GetRect();
    EXPECT_GT(moved.left, place.left);
    EXPECT_EQ(moved.left % 7, 0) << "not snapped onto the grid";
    EXPECT_EQ(moved.top % 7, 0) << "not snapped onto the grid";
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(Unmodified());
}

// ------------------------------------------------------------------ every field reports

// The value controls of the shown tab page that the user can change now:
// fields, check boxes, radio buttons not yet chosen, lists of more than one
// entry, spin boxes, text boxes, colour boxes.
std::vector<QWidget*> value_controls(CDiagramPropertyDlg& dialog)
{
    std::vector<QWidget*> controls;
    QWidget* page = dialog.GetTabControl()->currentWidget();
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&dialog) || !control->isEnabled() || control->window() != &dialog)
            continue;
        QWidget* owner = control->parentWidget();
        bool value = false;
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            value = !edit->isReadOnly() && qobject_cast<QComboBox*>(owner) == nullptr &&
                    qobject_cast<QAbstractSpinBox*>(owner) == nullptr;
        else if (auto* radio = qobject_cast<QRadioButton*>(control))
            value = !radio->isChecked();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            value = button->isCheckable() || qobject_cast<CColorBox*>(control) != nullptr;
        else if (auto* list = qobject_cast<QComboBox*>(control))
            value = list->isEditable() || list->count() > 1;
        else
            value = qobject_cast<QSpinBox*>(control) != nullptr || qobject_cast<QPlainTextEdit*>(control) != nullptr;
        if (value)
            controls.push_back(control);
    }
    return controls;
}

// Changes the control as the user does, from the keyboard (a colour box's
// colour dialog answered with another colour).
void change_as_the_user(QWidget* control)
{
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QTest::keyClick(edit, Qt::Key_End);
        if (edit->text().isEmpty())
            qv_test::type(edit, QStringLiteral("1"));
        else
            QTest::keyClick(edit, Qt::Key_Backspace);
    } else if (auto* box = qobject_cast<CColorBox*>(control)) {
        const qv_test::ModalAnswer<QColorDialog> colour([box](QColorDialog& d) {
            d.setCurrentColor(box->GetColor() == 0 ? Qt::white : Qt::black);
            d.accept();
        });
        QTest::keyClick(box, Qt::Key_Space);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QTest::keyClick(button, Qt::Key_Space);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        if (list->isEditable()) {
            QTest::keyClick(list->lineEdit(), Qt::Key_End);
            QTest::keyClick(list->lineEdit(), Qt::Key_Backspace);
        } else {
            QTest::keyClick(list, list->currentIndex() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
        }
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        QTest::keyClick(spin, spin->value() < spin->maximum() ? Qt::Key_Up : Qt::Key_Down);
    } else {
        qv_test::type(control, QStringLiteral("1"));
    }
}

// The font page's sample text shows the font; it is nothing of the widget.
bool is_font_sample(QWidget* control)
{
    for (QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget())
        if (auto* font = qobject_cast<CJavaFontDlg*>(up))
            return control == font->SampleTextEdit();
    return false;
}

class EveryField : public DialogUndoProgram, public ::testing::TestWithParam<UndoDialog> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOn(GetParam().classes)); }

    // The element's dialog, shown afresh on the tab page.
    CDiagramPropertyDlg* ShowOnTab(int tab)
    {
        CDiagramPropertyDlg* dialog = ShowDialogOf(GetParam().element);
        if (dialog != nullptr)
            dialog->GetTabControl()->setCurrentIndex(tab);
        return dialog;
    }
};

TEST_P(EveryField, ReportsItsEdit)
{
    const UndoDialog& row = GetParam();
    CDiagramPropertyDlg* dialog = ShowOnTab(0);
    ASSERT_NE(dialog, nullptr);
    const bool hasApply = !dialog->GetApplyButton()->isHidden();
    int changed = 0;
    for (int tab = 0; tab < dialog->GetTabControl()->count(); ++tab) {
        dialog = ShowOnTab(tab);
        ASSERT_NE(dialog, nullptr);
        const std::size_t count = value_controls(*dialog).size();
        for (std::size_t i = 0; i < count; ++i) {
            // Each control on the dialog as it opens, with nothing edited.
            dialog = ShowOnTab(tab);
            ASSERT_NE(dialog, nullptr);
            const std::vector<QWidget*> controls = value_controls(*dialog);
            ASSERT_EQ(controls.size(), count);
            QWidget* control = controls[i];
            SCOPED_TRACE(dialog->GetTabControl()->tabText(tab).toStdString() + ": " +
                         control->metaObject()->className() + " \"" + qv_test::read_name(*control).toStdString() +
                         "\"");
            ASSERT_FALSE(dialog->IsEdited());
            change_as_the_user(control);
            ++changed;
            if (is_font_sample(control)) {
                EXPECT_FALSE(dialog->IsEdited()) << "the font's sample text counts as an edit";
                dialog->OnCancel();
                continue;
            }
            EXPECT_TRUE(dialog->IsEdited()) << "the change is no edit";
            if (hasApply) {
                EXPECT_TRUE(dialog->GetApplyButton()->isEnabled()) << "Apply stays disabled";
            }
            // Another element clicked: the question about the edit, No.
            messages.answers = {qv::MessageAnswer::No};
            const std::size_t asked = messages.shown.size();
            qv_test::mouse_click(Editor()->viewport(), Middle(row.other));
            EXPECT_EQ(messages.shown.size(), asked + 1) << "the edit went unasked";
            messages.answers.clear();
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_TRUE(Unmodified()) << "an edit answered No reached the page";
}

// Each dialog once (the undo table opens one dialog two ways).
std::vector<UndoDialog> each_dialog()
{
    std::vector<UndoDialog> dialogs;
    for (const UndoDialog& row : kUndoDialogs)
        if (std::none_of(dialogs.begin(), dialogs.end(), [&row](const UndoDialog& seen) {
                return seen.classes == row.classes && std::string(seen.element) == row.element;
            }))
            dialogs.push_back(row);
    return dialogs;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EveryField, ::testing::ValuesIn(each_dialog()),
                         [](const ::testing::TestParamInfo<UndoDialog>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ titles

// A class-diagram shape or a link line: its dialog's title in each language.
struct KindTitle {
    const char* name;
    bool classes;
    const char* element;
    const char* english;
    const char* czech;
};

const KindTitle kKindTitles[] = {
    {"Class", true, "QvbI1", "Class", "Třída"},
    {"Template", true, "QvbI4", "Class template", "Šablona třídy"},
    {"Interface", true, "QvbI3", "Interface", "Rozhraní"},
    {"Package", true, "QvbI5", "Package", "Balíček"},
    {"ClassLink", true, "QvbI8", "Link line", "Spojnice"},
    {"LinkLine", false, "QvbI16", "Link line", "Spojnice"},
};

using TitleLanguage = std::tuple<KindTitle, const char*>;

class DialogTitle : public DialogUndoProgram, public ::testing::TestWithParam<TitleLanguage> {
protected:
    void SetUp() override
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", std::get<1>(GetParam()));
        ASSERT_NO_FATAL_FAILURE(StartOn(std::get<0>(GetParam()).classes));
    }
};

TEST_P(DialogTitle, NamesTheKind)
{
    const auto& [row, language] = GetParam();
    CDiagramPropertyDlg* dialog = OpenDialogOf(row.element);
    ASSERT_NE(dialog, nullptr);
    const bool czech = std::string(language) == "CZ";
    EXPECT_EQ(lang_text(22123), czech ? "Vlastnosti:" : "Properties:");
    EXPECT_EQ(dialog->windowTitle().toStdString(), lang_text(22123) + " " + (czech ? row.czech : row.english));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogTitle,
                         ::testing::Combine(::testing::ValuesIn(kKindTitles), ::testing::Values("EN", "CZ")),
                         [](const ::testing::TestParamInfo<TitleLanguage>& p) {
                             return std::string(std::get<0>(p.param).name) + std::get<1>(p.param);
                         });

} // namespace
