// The link dialog: the kind and start arrow it shows for a chain's style,
// what OK writes to the segment and its chain, what Cancel drops, and how the
// canvas opens it (double click, Properties command) and drops it with its
// segment.

#include "support/page_canvas_window.h"
#include "support/widget_events.h"

#include "canvas/entity_command.h"
#include "page/widgets/uml_link_property_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using qv_test::Leg;
using qv_test::PageCanvasWindow;

namespace {

// Style bits, combined with | in the cases below.
constexpr int kDotted = CUMLLineSegment::StyleDotted;
constexpr int kOpenArrow = CUMLLineSegment::StyleOpenArrowEnd;
constexpr int kDiamond = CUMLLineSegment::StyleDiamondEnd;
constexpr int kCircle = CUMLLineSegment::StyleCircleEnd;
constexpr int kHidden = CUMLLineSegment::StyleHidden;
constexpr int kStartArrow = CUMLLineSegment::StyleFilledArrowStart;

// A page with a three-segment link between two elements and the dialog of
// its middle segment.
struct LinkDialogFixture : ::testing::Test {
    PageCanvasWindow w;
    // The link runs from a's right side to b's left side in three segments.
    CUMLEntity* a = w.element(100, 100, 200, 140);
    CUMLEntity* b = w.element(400, 300, 500, 340);
    std::vector<CUMLLineSegment*> chain =
        w.link({{200, 120, 300, 120}, {300, 120, 300, 320}, {300, 320, 400, 320}}, a, LinkRight, 20, b, LinkLeft, 20);
    CUMLLinkPropertyDialog dialog;

    LinkDialogFixture()
    {
        // The segment is set before Create, so the dialog is bound to the middle segment.
        dialog.SetEntity(chain[1]);
        dialog.Create(CUMLLinkPropertyDialog::kTemplate, &w.editor);
    }

    CUMLLinkPropertyPage* page() { return dialog.Page(); }
};

} // namespace

// The kind is read from the chain's styles: line bits from the first segment and the end marker
// from the last. For example, dotted with an open arrow end gives 6, hidden gives 5 and a diamond
// end gives 3. The start arrow comes from the first segment's filled-arrow-start bit.
TEST_F(LinkDialogFixture, KindAndStartArrowFollowTheChainsStyle)
{
    struct Case {
        int first;
        int last;
        int kind;
        bool startArrow;
    };
    const std::vector<Case> cases{
        {0, 0, 0, false},
        {kDotted, kDotted | kOpenArrow, 6, false},
        {kHidden, kHidden, 5, false},
        {kStartArrow, 0, 0, true},
        {kDotted, kDotted, 1, false},
        {0, kOpenArrow, 2, false},
        {0, kDiamond, 3, false},
        {0, kCircle, 4, false},
        {0, kCircle | kDiamond, 4, false},    // a later match replaces an earlier one
        {kStartArrow | kDotted, kDotted | kDiamond, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " / " + std::to_string(c.last));
        chain[0]->SetStyle(c.first);
        // The middle segment carries only the first segment's line bits (dotted or hidden).
        chain[1]->SetStyle(c.first & (kDotted | kHidden));
        chain[2]->SetStyle(c.last);
        // Each show reads the styles again; hiding before the next case lets it be shown anew.
        dialog.show();
        EXPECT_EQ(page()->KindGroup()->checkedId(), c.kind);
        EXPECT_EQ(page()->StartArrowCheck()->isChecked(), c.startArrow);
        dialog.hide();
    }
}

// Each segment starts as circle, dotted and start arrow. OK replaces these outright: line bits go
// to all three segments, the start arrow only to the first and the end marker only to the last.
TEST_F(LinkDialogFixture, OkSetsTheKindOnTheWholeChain)
{
    struct Case {
        int kind;
        bool startArrow;
        std::vector<int> styles; // first, middle, last
    };
    const std::vector<Case> cases{
        {0, false, {0, 0, 0}},
        {1, false, {kDotted, kDotted, kDotted}},
        {2, false, {0, 0, kOpenArrow}},
        {3, true, {kStartArrow, 0, kDiamond}},
        {4, false, {0, 0, kCircle}},
        {5, false, {kHidden, kHidden, kHidden}},
        {5, true, {kHidden | kStartArrow, kHidden, kHidden}},
        {6, false, {kDotted, kDotted, kDotted | kOpenArrow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (CUMLLineSegment* s : chain)
            s->SetStyle(kCircle | kDotted | kStartArrow);
        dialog.show();
        page()->KindGroup()->button(c.kind)->click();
        // Clicking toggles the box, so it is clicked only when its state differs from the wanted
        // one.
        if (page()->StartArrowCheck()->isChecked() != c.startArrow)
            page()->StartArrowCheck()->click();
        dialog.GetOkButton()->click();
        // OK closes the dialog.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ((std::vector<int>{chain[0]->GetStyle(), chain[1]->GetStyle(), chain[2]->GetStyle()}), c.styles);
    }
}

TEST_F(LinkDialogFixture, OkWritesTextsAndFontCancelDropsThem)
{
    // The chooser must receive the segment's current face and returns the new one.
    dialog.SetFontChooser([](const std::string& face, QWidget*) -> std::optional<std::string> {
        EXPECT_EQ(face, "ArialCE");
        return std::string("DejaVu Sans");
    });
    dialog.show();
    page()->TitleEdit()->setText("flow");
    page()->StartLabelEdit()->setText("1");
    page()->SecondStartLabelEdit()->setText("a");
    page()->EndLabelEdit()->setText("0..*");
    page()->SecondEndLabelEdit()->setText("b");
    // The label shows the chosen face right away, while the segment keeps its font until OK.
    page()->FontButton()->click();
    EXPECT_EQ(page()->FontLabel()->text(), "DejaVu Sans");
    dialog.GetCancelButton()->click();
    EXPECT_EQ(chain[1]->GetFontName(), "ArialCE") << "the chosen font goes with Cancel";
    EXPECT_EQ(chain[1]->CDiagramEntity::GetTitle(), "");
    EXPECT_EQ(chain[1]->GetStartLabel(), "");

    // Cleared so that IsModified at the end proves OK set it.
    w.page.SetModified(false);
    dialog.show();
    EXPECT_EQ(page()->TitleEdit()->text(), "") << "shown again with the segment's values";
    page()->TitleEdit()->setText("flow");
    page()->StartLabelEdit()->setText("1");
    page()->SecondStartLabelEdit()->setText("a");
    page()->EndLabelEdit()->setText("0..*");
    page()->SecondEndLabelEdit()->setText("b");
    page()->FontButton()->click();
    // What the user types is written; a text set by the program is no edit.
    for (QLineEdit* field : {page()->TitleEdit(), page()->StartLabelEdit(), page()->SecondStartLabelEdit(),
                             page()->EndLabelEdit(), page()->SecondEndLabelEdit()})
        emit field->textEdited(field->text());
    dialog.GetOkButton()->click();
    EXPECT_EQ(chain[1]->CDiagramEntity::GetTitle(), "flow");
    EXPECT_EQ(chain[1]->GetStartLabel(), "1");
    EXPECT_EQ(chain[1]->GetSecondStartLabel(), "a");
    EXPECT_EQ(chain[1]->GetEndLabel(), "0..*");
    EXPECT_EQ(chain[1]->GetSecondEndLabel(), "b");
    EXPECT_EQ(chain[1]->GetFontName(), "DejaVu Sans");
    EXPECT_TRUE(w.page.IsModified());
}

// The link dialog has a single page: its tab bar is hidden and there is no Apply button.
TEST_F(LinkDialogFixture, OnePageWithoutTabsAndWithoutApply)
{
    dialog.show();
    EXPECT_EQ(dialog.GetTabControl()->count(), 1);
    EXPECT_FALSE(dialog.GetTabControl()->tabBar()->isVisible());
    EXPECT_FALSE(dialog.GetApplyButton()->isVisible());
    EXPECT_TRUE(dialog.GetOkButton()->isVisible());
}

// ---------------------------------------------------------------- opened by the canvas

TEST(LinkDialogOnTheCanvas, DoubleClickAndPropertiesOpenTheSegmentsDialog)
{
    PageCanvasWindow w;
    CUMLEntity* a = w.element(100, 100, 200, 140);
    CUMLEntity* b = w.element(400, 100, 500, 140);
    CUMLLineSegment* s = w.link({{200, 120, 400, 120}}, a, LinkRight, 20, b, LinkLeft, 20)[0];
    s->SetTitle("flow");

    // The middle of the segment.
    qv_test::mouse_double_click(w.view(), {300, 120});
    ASSERT_TRUE(s->IsSelected());
    auto* dialog = dynamic_cast<CUMLLinkPropertyDialog*>(s->GetPropertyDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Page()->TitleEdit()->text(), "flow");
    dialog->GetCancelButton()->click();
    EXPECT_FALSE(dialog->isVisible());

    // The Properties command reopens the dialog already made for the segment.
    w.editor.OnObjectCommand(CommandProperties);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(s->GetPropertyDialog(), dialog) << "one dialog per segment";
    dialog->GetCancelButton()->click();
}

// Deleting a segment takes its open dialog with it. Undo brings the segment back without a dialog
// until one is asked for.
TEST(LinkDialogOnTheCanvas, RemovingTheSegmentTakesItsDialog)
{
    PageCanvasWindow w;
    CUMLEntity* a = w.element(100, 100, 200, 140);
    CUMLEntity* b = w.element(400, 100, 500, 140);
    CUMLLineSegment* s = w.link({{200, 120, 400, 120}}, a, LinkRight, 20, b, LinkLeft, 20)[0];
    s->Select(true);
    // With the segment selected, the editor returns that segment's link dialog.
    CUMLLinkPropertyDialog* dialog = w.editor.LinkDialogOfSelection();
    ASSERT_NE(dialog, nullptr);
    w.editor.ShowProperties();
    EXPECT_TRUE(dialog->isVisible());
    qv_test::key_press(w.view(), Qt::Key_Delete);
    EXPECT_TRUE(w.segments().empty());
    // After the delete, no dialog is left as the shown one.
    EXPECT_FALSE(CDiagramPropertyDlg::IsShownDialogValid());
    w.editor.Undo();
    ASSERT_EQ(w.segments().size(), 1u);
    EXPECT_EQ(w.segments()[0]->GetPropertyDialog(), nullptr) << "the restored segment gets a dialog when asked";
}
