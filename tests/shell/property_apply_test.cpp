// What the user sees of the page after Apply or OK in a widget's property
// dialog: the page window's pixels as the screen shows them (what was last
// painted, not a fresh rendering) carry the new text at once.

#include "shell_fixture.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity.h"
#include "support/page_controls.h"
#include "support/wait_until.h"
#include "support/widget_events.h"
#include "widgets/qt/uml_entity_label_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"

#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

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

} // namespace
