// The program on a Wayland desktop, started as main() starts it, in each
// language: weston's headless output of 1240 x 740 pixels at scale 2, so 620 x
// 370 for the windows. The compositor places the windows itself and tells the
// program no work area (the free area is the whole output). The tallest
// windows keep room for the desktop's panels and a title bar: the label's
// property dialog and the page's properties scroll their controls, with OK,
// Cancel (and Apply) whole below them; the main window shows its status bar.
// The question whether to apply a dialog's edit stands over a shown window.
//
// The program starts its own weston (support/wayland_compositor.h).

#include "dialog_program.h"
#include "on_screen.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/widgets/uml_editor_property_dialog.h"
#include "shell/quillvane_view.h"
#include "support/modal_answer.h"
#include "support/wait_until.h"
#include "support/wayland_compositor.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using shell_test::text_of;

// What a desktop keeps of the output's height that the program is not told
// of: weston's panel (32 units) or a dock, and a title bar where the
// compositor draws it.
constexpr int kDesktopPanel = 32;
constexpr int kTitleBar = 24;

// The window's height with the frame the program knows of; a title bar of
// the compositor's where it knows none.
int outer_height(const QWidget& window)
{
    const QMargins frame = window.windowHandle() != nullptr ? window.windowHandle()->frameMargins() : QMargins();
    return window.height() + (frame.top() > 0 ? frame.top() + frame.bottom() : kTitleBar);
}

// Whether the window, with its frame, leaves the desktop its panel.
bool leaves_room(const QWidget& window)
{
    return outer_height(window) <= window.screen()->geometry().height() - kDesktopPanel;
}

// Each button lies within its window, whole and not covered.
void expect_whole(const std::vector<QAbstractButton*>& buttons, const QWidget& window)
{
    ASSERT_FALSE(buttons.empty());
    for (const QAbstractButton* button : buttons) {
        ASSERT_NE(button, nullptr);
        const std::string name = button->text().isEmpty() ? button->toolTip().toStdString() : button->text().toStdString();
        const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(button->isVisible()) << "\"" << name << "\"";
        EXPECT_TRUE(window.rect().contains(place)) << "\"" << name << "\" at " << text_of(place) << " in a window of "
                                                   << text_of(window.rect());
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << "\"" << name << "\" is cut off";
    }
}

// The window, once fitted, leaves the desktop its panel and scrolls its
// controls; its buttons are whole.
void expect_scrolled_and_whole(QWidget& window, const std::vector<QAbstractButton*>& buttons)
{
    const auto scroll = [&] { return window.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly); };
    EXPECT_TRUE(qv_test::wait_until([&] { return scroll() != nullptr && leaves_room(window); }))
        << window.metaObject()->className() << (scroll() != nullptr ? " scrolls" : " does not scroll") << ", "
        << outer_height(window) << " high with its frame on a screen of " << text_of(window.screen()->geometry());
    qv_test::handle_due_events();
    expect_whole(buttons, window);
}

class WaylandDesktop;

struct WaylandWindow {
    const char* name;
    // Opens the window as the user does and checks it.
    void (*open)(WaylandDesktop& program);
};

struct WaylandCase {
    WaylandWindow window;
    const char* language;
};

void PrintTo(const WaylandCase& c, std::ostream* out)
{
    *out << c.window.name << "_" << c.language;
}

class WaylandDesktop : public shell_test::DialogProgram, public ::testing::TestWithParam<WaylandCase> {
protected:
    void SetUp() override
    {
        if (!qv_test::wayland_unavailable().empty())
            GTEST_SKIP() << qv_test::wayland_unavailable();
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_EQ(screen->geometry().size(), QSize(620, 370));
        ASSERT_EQ(screen->devicePixelRatio(), 2.0) << "1240 x 740 pixels at 2";
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", GetParam().language);
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        ASSERT_TRUE(CloseSplash());
    }
};

// The sample's water temperature label.
void open_label_dialog(WaylandDesktop& program)
{
    CDiagramPropertyDlg* dialog = program.ShowDialogOf("QvbI1");
    ASSERT_NE(dialog, nullptr);
    expect_scrolled_and_whole(*dialog, {dialog->GetOkButton(), dialog->GetCancelButton(), dialog->GetApplyButton()});
    dialog->OnCancel();
}

void open_page_properties(WaylandDesktop& program)
{
    qv_test::ModalAnswer<CUMLEditorPropertyDialog> answer([](CUMLEditorPropertyDialog& dialog) {
        std::vector<QAbstractButton*> buttons;
        for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
            for (QAbstractButton* button : box->buttons())
                buttons.push_back(button);
        expect_scrolled_and_whole(dialog, buttons);
        dialog.reject();
    });
    program.View()->OnPageProperties();
    EXPECT_EQ(answer.Seen(), 1);
}

void open_main_window(WaylandDesktop& program)
{
    CMainFrame& frame = program.Frame();
    EXPECT_TRUE(qv_test::wait_until([&] { return leaves_room(frame); }))
        << outer_height(frame) << " high with its frame on a screen of " << text_of(frame.screen()->geometry());
    QStatusBar* status = frame.statusBar();
    ASSERT_TRUE(status->isVisible());
    const QRect place(status->mapTo(&frame, QPoint(0, 0)), status->size());
    EXPECT_TRUE(frame.rect().contains(place)) << "status bar at " << text_of(place) << " in " << text_of(frame.rect());
}

// The label's dialog edited, another element chosen on the page and opened
// by Ctrl+Enter: the question whether to apply the edit (asked once, as the
// choice moves the dialog) stands over a window of the program that is shown
// (the compositor places it over that window), and its buttons are whole.
void ask_apply_after_ctrl_enter(WaylandDesktop& program)
{
    CDiagramPropertyDlg* dialog = program.ShowDialogOf("QvbI1");
    ASSERT_NE(dialog, nullptr);
    QLineEdit* field = nullptr;
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit->text() == QStringLiteral("Teplota vody"))
            field = edit;
    ASSERT_NE(field, nullptr) << "the label's text field";
    QTest::keyClicks(field, QStringLiteral("X"));
    ASSERT_TRUE(dialog->IsEdited());
    qv_test::ModalAnswer<QMessageBox> question([](QMessageBox& box) {
        EXPECT_TRUE(shell_test::asks_to_apply(box)) << box.text().toStdString();
        const QWindow* owner = box.windowHandle() != nullptr ? box.windowHandle()->transientParent() : nullptr;
        ASSERT_NE(owner, nullptr) << "the question stands over no window";
        EXPECT_TRUE(owner->isVisible());
        const QList<QAbstractButton*> buttons = box.buttons();
        expect_whole({buttons.begin(), buttons.end()}, box);
        box.button(QMessageBox::No)->click();
    });
    program.Page()->UnselectAll();
    program.Page()->SelectEntity(program.Page()->FindEntityByName("QvbI4"));
    QTest::keyClick(program.Editor(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(question.Seen(), 1);
    if (CDiagramPropertyDlg* shown = CDiagramPropertyDlg::GetShownDialog())
        shown->OnCancel();
}

const WaylandWindow kWindows[] = {
    {"apply_question", ask_apply_after_ctrl_enter},
    {"label_dialog", open_label_dialog},
    {"page_properties", open_page_properties},
    {"main_window", open_main_window},
};

std::vector<WaylandCase> cases()
{
    std::vector<WaylandCase> all;
    for (const WaylandWindow& window : kWindows)
        for (const char* language : {"EN", "CZ"})
            all.push_back({window, language});
    return all;
}

TEST_P(WaylandDesktop, TheWindowLeavesRoomForThePanelsAndShowsItsButtonsWhole)
{
    GetParam().window.open(*this);
}

INSTANTIATE_TEST_SUITE_P(Windows, WaylandDesktop, ::testing::ValuesIn(cases()));

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_wayland(argc, argv, "shell_wayland_fit_test", {620, 370, 2});
}
