// The program on a small screen (800 x 600) under a window manager that frames
// its windows, started as main() starts it, in each language: once the frames
// are on, the main window's frame lies within the screen's free area, its
// status bar with it, and so do the frames and every button of the largest
// dialogs: the web export settings (which still stands over the middle of
// the main window), and a class's and a template's dialog.
//
// The program starts its own Xvfb and openbox.

#include "dialog_program.h"

#include "shell/command_ids.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "support/modal_answer.h"
#include "support/temp_folder.h"
#include "support/widget_events.h"
#include "support/window_manager.h"
#include "support/x_test_main.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "webexport/qt/export_property_dlg.h"

#include <QAbstractButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text_of(const QRect& r)
{
    return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// How far off its owner's middle a dialog may stand (the frames' widths).
constexpr int kOffCentre = 8;

QRect free_area(const QWidget& window)
{
    return window.screen()->availableGeometry();
}

QRect place_on_screen(const QWidget& w)
{
    return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
}

// Once the window manager has put the frame on the window, the frame comes
// to lie within the screen's free area.
::testing::AssertionResult framed_within_screen(const QWidget& window)
{
    const char* name = window.metaObject()->className();
    if (!qv_test::wait_until([&] { return window.isVisible() && window.frameGeometry() != window.geometry(); }))
        return ::testing::AssertionFailure() << "the window manager put no frame on " << name;
    if (!qv_test::wait_until([&] { return free_area(window).contains(window.frameGeometry()); }))
        return ::testing::AssertionFailure() << name << "'s frame " << text_of(window.frameGeometry())
                                             << ", the screen's free area " << text_of(free_area(window));
    return ::testing::AssertionSuccess();
}

// Every button the window shows lies within the screen, whole.
void expect_buttons_on_screen(QWidget& window)
{
    int buttons = 0;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || !button->isVisibleTo(&window))
            continue;
        ++buttons;
        const std::string name = button->text().isEmpty() ? button->toolTip().toStdString() : button->text().toStdString();
        EXPECT_TRUE(free_area(window).contains(place_on_screen(*button)))
            << "\"" << name << "\" at " << text_of(place_on_screen(*button));
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << "\"" << name << "\" is cut off";
    }
    EXPECT_GT(buttons, 0);
}

class SmallScreen : public shell_test::DialogProgram, public ::testing::TestWithParam<const char*> {
protected:
    // The shape's dialog, opened by a double click on it as the user does.
    CDiagramPropertyDlg* OpenByDoubleClick(const std::string& title)
    {
        CUMLEntity* shape = Page()->FindEntityByTitle(title);
        if (shape == nullptr)
            return nullptr;
        const qv::Rect place = shape->GetRect();
        qv_test::mouse_double_click(Editor()->viewport(),
                                    {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
        return CDiagramPropertyDlg::GetShownDialog();
    }
};

TEST_P(SmallScreen, TheMainWindowAndTheLargestDialogsLieWithinTheScreenFramesIncluded)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry().size(), QSize(800, 600));
    QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", GetParam());
    const std::string page =
        Files().write("classes.qvb", qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb"));
    ASSERT_TRUE(Start({QString::fromStdString(page)}));
    ASSERT_TRUE(CloseSplash());

    {
        SCOPED_TRACE("main window");
        EXPECT_TRUE(framed_within_screen(Frame()));
        QStatusBar* status = Frame().statusBar();
        EXPECT_TRUE(status->isVisible());
        EXPECT_TRUE(free_area(Frame()).contains(place_on_screen(*status)))
            << "status bar at " << text_of(place_on_screen(*status));
    }
    {
        SCOPED_TRACE("web export settings");
        qv_test::ModalAnswer<CExportPropertyDlg> answer([this](CExportPropertyDlg& settings) {
            EXPECT_TRUE(framed_within_screen(settings));
            expect_buttons_on_screen(settings);
            // Fitted, it still stands where a dialog stands: over the middle of its owner.
            EXPECT_NEAR(settings.frameGeometry().center().x(), Frame().frameGeometry().center().x(), kOffCentre)
                << "frame " << text_of(settings.frameGeometry()) << " over " << text_of(Frame().frameGeometry());
            settings.reject();
        });
        Frame().OnCommand(ID_EXPORT_SETTINGS);
        EXPECT_EQ(answer.Seen(), 1);
    }
    for (const char* shape : {"Motor", "Queue"}) {
        SCOPED_TRACE(shape);
        CDiagramPropertyDlg* dialog = OpenByDoubleClick(shape);
        ASSERT_NE(dynamic_cast<CUMLClassPropertyDialog*>(dialog), nullptr);
        EXPECT_TRUE(framed_within_screen(*dialog));
        expect_buttons_on_screen(*dialog);
        dialog->OnCancel();
        ASSERT_TRUE(qv_test::wait_until([&] { return CDiagramPropertyDlg::GetShownDialog() == nullptr; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SmallScreen, ::testing::Values("EN", "CZ"));

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server<qv_test::WindowManager>(argc, argv, "shell_small_screen_test", "800x600x24");
}
