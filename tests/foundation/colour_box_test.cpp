// The colour box (choosing, drawing), the icon tool button's derived colour and
// set-up, the tab images, and the icon table they draw from.

#include "foundation/widgets/colour_box.h"
#include "foundation/widgets/tab_ctrl_ssl.h"
#include "foundation/widgets/xp_style_button.h"

#include "foundation/qt/resource_icons.h"
#include "support/modal_answer.h"
#include "support/scoped_value.h"
#include "support/widget_application.h"

#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace {

// Colours are 0x00BBGGRR, so red is the lowest byte and blue the third.
constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kBlue = 0x00FF0000;

class ControlsTest : public ::testing::Test {
protected:
    qv_test::WidgetApplication app;
    // Points the icon lookup at the program's icon folder while each test runs.
    qv_test::ScopedSetting<std::string> m_icons{chosen_resource_icon_folder, set_resource_icon_folder,
                                                QV_PROGRAM_DIR "/icons"};
};

// A chooser that answers from a script and records what it was asked.
struct ScriptedChooser {
    std::optional<std::uint32_t> answer;
    int runs = 0;
    std::uint32_t initial = 0;
    std::uint32_t* custom = nullptr;

    // The returned function refers to this object, so each call increments runs, records the start
    // colour and the custom-colour array, and returns the scripted answer.
    CColorBox::ColorChooser get()
    {
        return [this](std::uint32_t start, std::uint32_t* custom_colours, QWidget*) {
            ++runs;
            initial = start;
            custom = custom_colours;
            return answer;
        };
    }
};

TEST_F(ControlsTest, SelectColorReportsOnlyADifferentChoice)
{
    struct Case {
        const char* name;
        std::optional<std::uint32_t> answer;
        bool changed;
        std::uint32_t colour_after;
    };
    const Case cases[] = {
        {"a new colour", kBlue, true, kBlue},
        {"the same colour", kRed, false, kRed},
        {"cancel", std::nullopt, false, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColorBox box;
        std::array<std::uint32_t, 16> custom{};
        box.SetCustomColors(custom.data());
        box.SetColor(kRed);
        ScriptedChooser chooser{c.answer};
        box.SetColorChooser(chooser.get());
        // SelectColor is true only when the chooser returns a colour different from the current
        // one; a cancel, given as an empty answer, keeps the colour.
        EXPECT_EQ(box.SelectColor(), c.changed);
        EXPECT_EQ(box.GetColor(), c.colour_after);
        // Either way the chooser starts from the current colour and gets the box's own
        // custom-colour array.
        EXPECT_EQ(chooser.initial, kRed);
        EXPECT_EQ(chooser.custom, custom.data());
    }
}

TEST_F(ControlsTest, ClickChoosesFirstAndThenReachesTheParent)
{
    for (const bool select_on_click : {true, false}) {
        SCOPED_TRACE(select_on_click);
        CColorBox box;
        box.resize(60, 24);
        box.SetColor(kRed);
        box.SetSelectOnClick(select_on_click);
        ScriptedChooser chooser{kBlue};
        box.SetColorChooser(chooser.get());
        std::uint32_t seen_by_parent = 0;
        int clicks = 0;
        QObject::connect(&box, &QAbstractButton::clicked, [&] {
            ++clicks;
            seen_by_parent = box.GetColor();
        });
        box.show();
        // With select-on-click the chooser runs before clicked is emitted, so the handler already
        // sees blue; without it the handler sees red and no chooser runs.
        QTest::mouseClick(&box, Qt::LeftButton);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(chooser.runs, select_on_click ? 1 : 0);
        EXPECT_EQ(seen_by_parent, select_on_click ? kBlue : kRed);
    }
}

TEST_F(ControlsTest, SystemColourDialogReturnsThePickedColourAndCustomColours)
{
    // The colour dialog's custom colours are the process's own.
    const qv_test::ScopedSetting dialogColours(
        [] {
            std::vector<QColor> colours;
            for (int i = 0; i < QColorDialog::customCount(); ++i)
                colours.push_back(QColorDialog::customColor(i));
            return colours;
        },
        [](const std::vector<QColor>& colours) {
            for (std::size_t i = 0; i < colours.size(); ++i)
                QColorDialog::setCustomColor(static_cast<int>(i), colours[i]);
        });
    CColorBox box;
    box.SetColor(kRed);
    std::array<std::uint32_t, 16> custom{};
    custom[3] = 0x00123456;
    box.SetCustomColors(custom.data());
    // Answers the modal dialog as it opens: checks the start colour and the copied custom colour,
    // changes slot 5 and the current colour, then accepts.
    qv_test::ModalAnswer<QColorDialog> answer([](QColorDialog& dialog) {
        EXPECT_EQ(dialog.currentColor(), QColor(255, 0, 0));
        // 0x00123456 becomes red 0x56, green 0x34, blue 0x12, since red is the lowest byte.
        EXPECT_EQ(QColorDialog::customColor(3), QColor(0x56, 0x34, 0x12));
        QColorDialog::setCustomColor(5, QColor(1, 2, 3));
        dialog.setCurrentColor(QColor(10, 20, 30));
        dialog.accept();
    });
    EXPECT_TRUE(box.SelectColor());
    EXPECT_EQ(answer.Seen(), 1);
    // QColor(10, 20, 30) comes back as 0x001E140A, and the dialog's slot 5 is copied back into
    // custom[5].
    EXPECT_EQ(box.GetColor(), 0x001E140Au);
    EXPECT_EQ(custom[5], 0x00030201u);
}

// The box's picture on a fixed palette: face ring, thin frame, swatch, chequer.
TEST_F(ControlsTest, DrawingShowsFrameSwatchAndDisabledChequer)
{
    const QColor face(240, 240, 240);
    const QColor shadow(105, 105, 105);
    const QColor swatch(0, 128, 255);
    struct Case {
        const char* name;
        bool enabled;
        bool dark_frame;
        QPoint pixel;
        QColor expected;
    };
    // On the 60 by 24 box the two outermost pixel rings are face, the ring at 2 is the frame
    // (shadow when dark, as at (57, 21)) and the swatch fills the inside; when disabled, pixels
    // whose coordinates sum to an even number turn face, so (5, 5) and (7, 9) are face while (6,
    // 5) keeps the swatch.
    const Case cases[] = {
        {"outer ring is face", true, false, {0, 0}, face},
        {"outer ring is face", true, false, {1, 10}, face},
        {"thin frame in face", true, false, {2, 2}, face},
        {"thin frame dark", true, true, {2, 2}, shadow},
        {"thin frame dark, bottom right", true, true, {57, 21}, shadow},
        {"swatch", true, false, {5, 5}, swatch},
        {"swatch centre", true, false, {30, 12}, swatch},
        {"disabled: (5, 5) is a face pixel", false, false, {5, 5}, face},
        {"disabled: odd sum keeps the swatch", false, false, {6, 5}, swatch},
        {"disabled: even sum is face", false, false, {7, 9}, face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColorBox box;
        QPalette palette = box.palette();
        palette.setColor(QPalette::Button, face);
        palette.setColor(QPalette::Shadow, shadow);
        box.setPalette(palette);
        box.resize(60, 24);
        // 0x00FF8000 is red 0, green 0x80, blue 0xFF, which is the swatch colour (0, 128, 255).
        box.SetColor(0x00FF8000);
        box.SetDarkFrame(c.dark_frame);
        box.setEnabled(c.enabled);
        const QImage picture = box.grab().toImage();
        EXPECT_EQ(picture.pixelColor(c.pixel), c.expected);
    }
}

TEST_F(ControlsTest, ToolButtonBackgroundMovesEachChannelThirtyTowardsTheMiddle)
{
    struct Case {
        QColor face;
        QColor expected;
    };
    // Channels below 128 gain 30 and channels of 128 or more lose 30, so 127 becomes 157, 128
    // becomes 98 and 255 becomes 225.
    const Case cases[] = {
        {{240, 240, 240}, {210, 210, 210}},
        {{100, 150, 128}, {130, 120, 98}},
        {{0, 127, 255}, {30, 157, 225}},
        {{128, 0, 30}, {98, 30, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face.name().toStdString());
        EXPECT_EQ(CXPStyleButtonST::ActiveBackground(c.face), c.expected);
    }
}

TEST_F(ControlsTest, SetupToolButtonGivesIconTooltipRaisedLookAndBackground)
{
    CXPStyleButtonST button;
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, QColor(240, 240, 240));
    button.setPalette(palette);
    button.setAutoRaise(true);
    // Loads icon 248 from the resource table, sets the tooltip, turns auto-raise off and derives
    // the active background from the face, 240 giving 210.
    button.SetupToolButton(248, "Confirm.");
    EXPECT_FALSE(button.icon().isNull());
    EXPECT_EQ(button.toolTip(), "Confirm.");
    EXPECT_FALSE(button.autoRaise());
    EXPECT_EQ(button.GetActiveBackground(), QColor(210, 210, 210));

    // An empty tooltip leaves the one set before; an unknown icon shows none.
    CXPStyleButtonST other;
    other.setToolTip("kept");
    other.SetupToolButton(9999, "");
    EXPECT_EQ(other.toolTip(), "kept");
    EXPECT_TRUE(other.icon().isNull());
}

TEST_F(ControlsTest, TabImagesAreSetByNumberAndClearedForEveryTab)
{
    CTabCtrlSSL tabs;
    for (const char* title : {"Binding", "Format", "Range"})
        tabs.addTab(new QWidget, title);
    tabs.CreateTabImages();
    EXPECT_EQ(tabs.iconSize(), QSize(10, 10));

    EXPECT_TRUE(tabs.SetTabImage(0, 1));
    EXPECT_TRUE(tabs.SetTabImage(2, 2));
    // With three tabs only index 3 is out of range, so only this call fails.
    EXPECT_FALSE(tabs.SetTabImage(3, 1));
    EXPECT_TRUE(tabs.SetTabImage(1, 3)); // outside the list: no image
    EXPECT_EQ(tabs.GetTabImage(0), 1);
    // The image number 3 was accepted, yet the tab reads back 0 and shows no icon.
    EXPECT_EQ(tabs.GetTabImage(1), 0);
    EXPECT_EQ(tabs.GetTabImage(2), 2);
    EXPECT_FALSE(tabs.tabIcon(0).isNull());
    EXPECT_TRUE(tabs.tabIcon(1).isNull());
    // The two images are different pictures (icons 102 and 101).
    EXPECT_NE(tabs.tabIcon(0).pixmap(10, 10).toImage(), tabs.tabIcon(2).pixmap(10, 10).toImage());

    // The number stays with its tab when a tab is inserted before it.
    tabs.insertTab(0, new QWidget, "Values");
    // The tab that held image 2 moved from index 2 to 3 and kept its number.
    EXPECT_EQ(tabs.GetTabImage(3), 2);

    tabs.ClearTabImages();
    for (int tab = 0; tab < tabs.count(); ++tab) {
        EXPECT_EQ(tabs.GetTabImage(tab), 0);
        EXPECT_TRUE(tabs.tabIcon(tab).isNull());
    }
}

TEST_F(ControlsTest, EveryIconOfTheTableIsAReadablePicture)
{
    // Each id listed by resource_icon_ids must give a non-null icon that renders at 16 by 16.
    for (const int id : resource_icon_ids()) {
        SCOPED_TRACE(id);
        const QIcon icon = resource_icon(id);
        ASSERT_FALSE(icon.isNull());
        EXPECT_FALSE(icon.pixmap(16, 16).isNull());
    }
    // Id 1 is absent from the table, so it gives no icon and an empty file name.
    EXPECT_TRUE(resource_icon(1).isNull());
    EXPECT_EQ(resource_icon_file(1), "");
}

} // namespace
