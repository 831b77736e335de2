// The program on a small screen (800 x 600) under a window manager that frames
// its windows, started as main() starts it, in each language: once the frames
// are on, the main window's frame lies within the screen's free area, its
// status bar with it, and so do the frames and every button of the largest
// dialogs: the web export settings (which still stands over the middle of
// the main window), and a class's and a template's dialog.
//
// The program starts its own Xvfb and openbox.

#include "dialog_program.h"
#include "on_screen.h"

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

#include <QSettings>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <string>

namespace {

using shell_test::expect_buttons_on_screen;
using shell_test::framed_within_screen;
using shell_test::free_area;
using shell_test::place_of;
using shell_test::text_of;

// How far off its owner's middle a dialog may stand: Qt centres it allowing
// for a frame 10 pixels wide where it knows no frame yet.
constexpr int kOffCentre = 16;

class SmallScreen : public shell_test::DialogProgram, public ::testing::TestWithParam<const char*> {};

TEST_P(SmallScreen, TheMainWindowAndTheLargestDialogsLieWithinTheScreenFramesIncluded)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry().size(), QSize(800, 600));
    QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", GetParam());
    const std::string page =
        Files().write("classes.qvb", qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb"));
    ASSERT_TRUE(Start({QString::fromStdString(page)}));
    ASSERT_TRUE(CloseSplash());
    QRect mainFrame;

    {
        SCOPED_TRACE("main window");
        EXPECT_TRUE(framed_within_screen(Frame(), &mainFrame));
        QStatusBar* status = Frame().statusBar();
        EXPECT_TRUE(status->isVisible());
        EXPECT_TRUE(free_area(Frame()).contains(place_of(*status)))
            << "status bar at " << text_of(place_of(*status));
    }
    {
        SCOPED_TRACE("web export settings");
        qv_test::ModalAnswer<CExportPropertyDlg> answer([&](CExportPropertyDlg& settings) {
            QRect frame;
            EXPECT_TRUE(framed_within_screen(settings, &frame));
            expect_buttons_on_screen(settings);
            // Fitted, it still stands where a dialog stands: over the middle of its owner.
            EXPECT_NEAR(frame.center().x(), mainFrame.center().x(), kOffCentre)
                << "frame " << text_of(frame) << " over " << text_of(mainFrame);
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
