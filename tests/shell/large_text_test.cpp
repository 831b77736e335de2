// The program in large text (Qt's scale factor 1.5) on a screen of 1280 x 800
// under a window manager that frames its windows, started as main() starts
// it, in each language. A window whose layout is taller than the screen (the
// link dialog, Qt's Printer Properties) and a window that grows while shown
// (the print dialog showing its options) lie within the screen's free area
// once framed, with their OK and Cancel whole on screen; Tab goes round the
// controls and the buttons, and the control it reaches is in view.
//
// The program starts its own Xvfb and openbox.

#include "dialog_program.h"
#include "on_screen.h"

#include "shell/command_ids.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "support/modal_answer.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/window_manager.h"
#include "support/x_test_main.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using shell_test::framed_within_screen;
using shell_test::free_area;
using shell_test::place_of;
using shell_test::text_of;

// The Device-Motor link of the class-diagram sample: its one segment.
constexpr const char* kDeviceMotorLink = "QvbI7";

// The buttons that close a window: a property dialog's OK and Cancel, else
// those of its button boxes.
std::vector<QAbstractButton*> closing_buttons(QWidget& window)
{
    if (auto* dialog = qobject_cast<CDiagramPropertyDlg*>(&window))
        return {dialog->GetOkButton(), dialog->GetCancelButton()};
    std::vector<QAbstractButton*> buttons;
    for (QDialogButtonBox* box : window.findChildren<QDialogButtonBox*>())
        if (box->window() == &window && box->isVisibleTo(&window))
            for (QAbstractButton* button : box->buttons())
                if (button->isVisibleTo(&window))
                    buttons.push_back(button);
    return buttons;
}

// What the user sees and reaches of a window: its frame within the screen,
// its closing buttons whole on screen, and Tab round its controls and those
// buttons, each one in view when it has the focus.
void expect_usable(QWidget& window)
{
    ASSERT_TRUE(framed_within_screen(window));
    const std::vector<QAbstractButton*> buttons = closing_buttons(window);
    ASSERT_FALSE(buttons.empty());
    for (QAbstractButton* button : buttons) {
        const std::string name = button->text().isEmpty() ? button->toolTip().toStdString() : button->text().toStdString();
        EXPECT_TRUE(free_area(window).contains(place_of(*button))) << "\"" << name << "\" at " << text_of(place_of(*button));
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << "\"" << name << "\" is cut off";
    }
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &window; }));
    // Round the Tab order once, from the first control that takes the focus.
    std::vector<QWidget*> reached;
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    for (QWidget* focused = first; reached.size() < 100;) {
        reached.push_back(focused);
        EXPECT_EQ(focused->visibleRegion().boundingRect(), focused->rect())
            << focused->metaObject()->className() << " \"" << focused->objectName().toStdString()
            << "\" has the focus out of view";
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        if (focused == nullptr || focused == first)
            break;
    }
    // The closing buttons come together in the round, after the controls.
    const auto isButton = [&](QWidget* w) { return std::find(buttons.begin(), buttons.end(), w) != buttons.end(); };
    int changes = 0;
    for (std::size_t i = 0; i < reached.size(); ++i)
        changes += isButton(reached[i]) != isButton(reached[(i + 1) % reached.size()]) ? 1 : 0;
    EXPECT_EQ(changes, 2) << "controls and buttons in " << reached.size() << " Tab stops";
    for (QAbstractButton* button : buttons)
        EXPECT_TRUE(std::find(reached.begin(), reached.end(), button) != reached.end())
            << "Tab does not reach \"" << button->text().toStdString() << "\"";
}

class LargeText;

struct LargeWindow {
    const char* name;
    // Opens the window as the user does and runs expect_usable on it.
    void (*open)(LargeText& program);
};

struct LargeCase {
    LargeWindow window;
    const char* language;
};

void PrintTo(const LargeCase& c, std::ostream* out)
{
    *out << c.window.name << "_" << c.language;
}

class LargeText : public shell_test::DialogProgram, public ::testing::TestWithParam<LargeCase> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(853, 533)) << "1280 x 800 at 1.5";
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", GetParam().language);
        const std::string page = Files().write(
            "classes.qvb", qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb"));
        ASSERT_TRUE(Start({QString::fromStdString(page)}));
        ASSERT_TRUE(CloseSplash());
    }

public:
    // File > Print; the action runs on the print dialog, which is then closed.
    void InPrintDialog(const std::function<void(QPrintDialog&)>& action)
    {
        qv_test::ModalAnswer<QPrintDialog> print([&](QPrintDialog& dialog) {
            action(dialog);
            dialog.reject();
        });
        Frame().OnCommand(ID_FILE_PRINT);
        EXPECT_EQ(print.Seen(), 1);
    }
};

void open_link_dialog(LargeText& program)
{
    CDiagramPropertyDlg* dialog = program.ShowDialogOf(kDeviceMotorLink);
    ASSERT_NE(dynamic_cast<CUMLLinkPropertyDialog*>(dialog), nullptr);
    expect_usable(*dialog);
    dialog->OnCancel();
}

// The print dialog's Options button, pressed where the dialog stands at the
// screen's bottom edge: it shows the options as it grows.
void open_print_options(LargeText& program)
{
    program.InPrintDialog([](QPrintDialog& dialog) {
        QPushButton* options = nullptr;
        for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QDialogButtonBox::ResetRole)
                    options = qobject_cast<QPushButton*>(button);
        ASSERT_NE(options, nullptr) << "no Options button";
        // Once framed (and fitted with its frame), moved down to the screen's
        // bottom edge, where it cannot grow.
        QRect frame;
        ASSERT_TRUE(framed_within_screen(dialog, &frame));
        ASSERT_TRUE(qv_test::wait_until([&] { return dialog.frameGeometry() != dialog.geometry(); }));
        dialog.move(dialog.pos() + QPoint(0, free_area(dialog).bottom() - frame.bottom()));
        ASSERT_TRUE(framed_within_screen(dialog, &frame));
        ASSERT_GE(frame.bottom(), free_area(dialog).bottom() - 1);
        const int height = dialog.height();
        options->click();
        ASSERT_TRUE(qv_test::wait_until([&] { return dialog.height() > height; })) << "the options show";
        expect_usable(dialog);
    });
}

// The print dialog's Properties button: Qt's Printer Properties.
void open_printer_properties(LargeText& program)
{
    program.InPrintDialog([](QPrintDialog& dialog) {
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
        ASSERT_NE(button, nullptr) << "no Properties button";
        ASSERT_TRUE(button->isEnabled());
        qv_test::ModalAnswer<QDialog> properties([](QDialog& shown) {
            expect_usable(shown);
            shown.reject();
        });
        button->click();
        EXPECT_EQ(properties.Seen(), 1);
    });
}

TEST_P(LargeText, TheWindowLiesWithinTheScreenItsButtonsInViewAndTabReachesEveryControl)
{
    GetParam().window.open(*this);
}

const LargeWindow kWindows[] = {
    {"link_dialog", open_link_dialog},
    {"print_options", open_print_options},
    {"printer_properties", open_printer_properties},
};

std::vector<LargeCase> cases()
{
    std::vector<LargeCase> all;
    for (const LargeWindow& window : kWindows)
        for (const char* language : {"EN", "CZ"})
            all.push_back({window, language});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Windows, LargeText, ::testing::ValuesIn(cases()));

} // namespace

int main(int argc, char** argv)
{
    const auto scale = qv_test::scoped_env("QT_SCALE_FACTOR", "1.5");
    return qv_test::run_tests_on_x_server<qv_test::WindowManager>(argc, argv, "shell_large_text_test", "1280x800x24");
}
