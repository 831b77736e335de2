// Whether a property dialog asks the window manager to activate it, on a real
// X server: Qt's X11 platform writes the answer into the window property
// _NET_WM_USER_TIME on every show, 0 for a show that must not activate and the
// last server time for one that may. A show under an activation hold (a list
// window moving the dialog along while its keys walk the rows) must write 0;
// every other show a time. Each show decides for itself, whichever show made
// the native window.
//
// The program starts its own Xvfb, runs on Qt's xcb platform and reads the
// property through Qt's own X connection, so a read is answered after every
// request Qt sent before it. No window manager runs; none is needed to read
// what the dialog asked for.

#include "support/canvas_window.h"
#include "support/scoped_value.h"
#include "support/wait_until.h"
#include "support/widget_events.h"
#include "support/x_test_main.h"

#include "canvas/widgets/demo_entity.h"
#include "canvas/widgets/demo_property_dlg.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/user_messages.h"
#include "page/widgets/record_list_window.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// ------------------------------------------------------------------ reading the window property

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* qt_connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char* name)
{
    xcb_connection_t* c = qt_connection();
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The first 32-bit value of a window property; none when it is not set.
std::optional<std::uint32_t> card32_property(xcb_window_t window, xcb_atom_t property)
{
    xcb_connection_t* c = qt_connection();
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// The window that holds a window's user time: the one named by
// _NET_WM_USER_TIME_WINDOW when the window manager asked for one, else itself.
xcb_window_t user_time_holder(const QWidget& widget)
{
    const auto window = static_cast<xcb_window_t>(widget.internalWinId());
    const std::optional<std::uint32_t> named = card32_property(window, atom("_NET_WM_USER_TIME_WINDOW"));
    return named.has_value() && *named != 0 ? *named : window;
}

// The _NET_WM_USER_TIME the last show wrote; none when it wrote nothing.
std::optional<std::uint32_t> user_time(const QWidget& widget)
{
    if (widget.internalWinId() == 0)
        return std::nullopt;
    return card32_property(user_time_holder(widget), atom("_NET_WM_USER_TIME"));
}

// Removes the user time of a window that exists, so the next read shows what
// the next show writes and not what an earlier one left.
void forget_user_time(const QWidget& widget)
{
    if (widget.internalWinId() == 0)
        return;
    xcb_delete_property(qt_connection(), user_time_holder(widget), atom("_NET_WM_USER_TIME"));
}

// Qt stamps a normal show with the last server time its connection has seen,
// and stamps nothing while it has seen none: the property events of a first
// window bring one. Shows a window of its own until its show is stamped.
bool qt_has_server_time()
{
    static bool known = false;
    if (known)
        return true;
    QWidget probe;
    probe.setWindowTitle("probe");
    probe.show();
    known = qv_test::wait_until([&] {
        probe.hide();
        forget_user_time(probe);
        probe.show();
        const std::optional<std::uint32_t> time = user_time(probe);
        return time.has_value() && *time != 0;
    });
    return known;
}

// Waits until the window system has shown the dialog and Qt has handled what
// followed (the map, and an activation that waited for it), so the property
// holds everything this show made of it.
bool wait_until_on_screen(QWidget& dialog)
{
    return qv_test::wait_until([&] { return dialog.windowHandle() != nullptr && dialog.windowHandle()->isExposed(); });
}

bool wait_until_off_screen(QWidget& dialog)
{
    return qv_test::wait_until([&] { return dialog.windowHandle() == nullptr || !dialog.windowHandle()->isExposed(); });
}

enum class Show { Normal, Held };

const char* show_name(Show show)
{
    return show == Show::Held ? "a show under an activation hold" : "a normal show";
}

// Checks what a show asked of the window manager: 0 (do not activate) for a
// held show, a server time for a normal one.
::testing::AssertionResult asked_for(const QWidget& dialog, Show show)
{
    const std::optional<std::uint32_t> time = user_time(dialog);
    if (!time.has_value())
        return ::testing::AssertionFailure() << show_name(show) << " wrote no _NET_WM_USER_TIME";
    if (show == Show::Held && *time != 0)
        return ::testing::AssertionFailure()
               << show_name(show) << " asked to be activated (_NET_WM_USER_TIME " << *time << ", expected 0)";
    if (show == Show::Normal && *time == 0)
        return ::testing::AssertionFailure()
               << show_name(show) << " asked not to be activated (_NET_WM_USER_TIME 0, expected a server time)";
    return ::testing::AssertionSuccess();
}

class XcbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(qt_connection(), nullptr) << "not on Qt's xcb platform";
        ASSERT_TRUE(qt_has_server_time()) << "a normal show of a plain window was never stamped with a server time";
    }
};

// ------------------------------------------------------------------ ShowWindow alone

// A property dialog with no pages: only its showing is under test.
class BareDialog : public CDiagramPropertyDlg {
public:
    bool CreatePages() override { return true; }
    void LoadValues() override {}
};

struct ShowSequence {
    const char* name;
    std::vector<Show> shows; // the first one makes the native window
};

void PrintTo(const ShowSequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

class ShowWindowActivation : public XcbFixture, public ::testing::WithParamInterface<ShowSequence> {};

TEST_P(ShowWindowActivation, EachShowAsksWhatItsOwnHoldSays)
{
    BareDialog dialog;
    dialog.resize(240, 160);
    ASSERT_EQ(dialog.internalWinId(), 0u);
    const std::vector<Show>& shows = GetParam().shows;
    for (std::size_t i = 0; i < shows.size(); ++i) {
        SCOPED_TRACE("show " + std::to_string(i + 1) + ", " + show_name(shows[i]));
        forget_user_time(dialog);
        {
            std::optional<CDiagramPropertyDlg::ActivationHold> hold;
            if (shows[i] == Show::Held)
                hold.emplace();
            dialog.ShowWindow(true);
        }
        ASSERT_TRUE(wait_until_on_screen(dialog));
        EXPECT_TRUE(asked_for(dialog, shows[i]));
        dialog.ShowWindow(false);
        ASSERT_TRUE(wait_until_off_screen(dialog));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ShowWindowActivation,
    ::testing::Values(ShowSequence{"MadeNormallyThenHeldThenNormal", {Show::Normal, Show::Held, Show::Normal}},
                      ShowSequence{"MadeNormallyThenNormalThenHeld", {Show::Normal, Show::Normal, Show::Held}},
                      ShowSequence{"MadeHeldThenNormalThenHeld", {Show::Held, Show::Normal, Show::Held}},
                      ShowSequence{"MadeHeldThenHeldThenNormal", {Show::Held, Show::Held, Show::Normal}}),
    [](const ::testing::TestParamInfo<ShowSequence>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ driven as the program drives it

// A list of the canvas objects as the element list is: its rows' actions run
// through the record list window, which holds the dialogs' activation. A
// click (and a key moving the current row) selects the row's object, and a
// shown dialog follows; a double click opens the object's dialog.
class ObjectList : public CRecordListWindow {
public:
    ObjectList(CDiagramEditor& editor, std::vector<CDiagramEntity*> objects)
        : CRecordListWindow(nullptr), m_editor(editor), m_objects(std::move(objects))
    {
        auto* layout = new QVBoxLayout(this);
        auto* table = new QTableWidget(this);
        table->setColumnCount(1);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        layout->addWidget(table);
        SetList(table);
        resize(240, 200);
    }

    void FillList() override
    {
        BeginFill();
        m_list->setRowCount(static_cast<int>(m_objects.size()));
        for (int row = 0; row < m_list->rowCount(); ++row)
            m_list->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(object(row)->GetTitle())));
    }

    void OnClickList() override
    {
        m_keyTimer.stop();
        if (select_current())
            m_editor.SyncPropertyDialog();
        FocusList();
    }

    void OnDblClickRow() override
    {
        if (select_current())
            m_editor.ShowPropertiesOnPage(nullptr);
        FocusList();
    }

    QPoint RowPoint(int row) const { return m_list->visualItemRect(m_list->item(row, 0)).center(); }

protected:
    bool HasRecords() const override { return true; }

private:
    CDiagramEntity* object(int row) const { return m_objects[static_cast<std::size_t>(row)]; }

    bool select_current()
    {
        const int row = m_list->currentRow();
        if (row < 0 || row >= static_cast<int>(m_objects.size()))
            return false;
        m_editor.GetDiagramEntityContainer()->UnselectAll();
        object(row)->Select(true);
        m_editor.viewport()->update();
        return true;
    }

    CDiagramEditor& m_editor;
    std::vector<CDiagramEntity*> m_objects;
};

// What the user does, to which object (by its row in the list, which is its
// place on the canvas too).
enum class Action { CanvasDoubleClick, RowClick, RowDoubleClick, KeyDown, KeyUp };

struct Step {
    Action action;
    int object;
    Show expected;
};

struct UserSequence {
    const char* name;
    std::vector<Step> steps;
};

const char* action_name(Action action)
{
    switch (action) {
    case Action::CanvasDoubleClick:
        return "a double click on the canvas";
    case Action::RowClick:
        return "a click on a row";
    case Action::RowDoubleClick:
        return "a double click on a row";
    case Action::KeyDown:
        return "the Down key in the list";
    case Action::KeyUp:
        return "the Up key in the list";
    }
    return "";
}

// A canvas with two demo objects, each owning a demo property dialog, and the
// list of them beside it. Any question asked would be answered by a script.
struct ListAndCanvas : qv_test::CanvasWindow {
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope{messages};
    qv_test::ScopedSetting<CDemoEntity::DialogMaker> maker{
        CDemoEntity::GetDialogMaker, CDemoEntity::SetDialogMaker, [] { return std::make_unique<CDemoPropertyDlg>(); }};
    std::vector<CDemoEntity*> objects;
    std::unique_ptr<ObjectList> list;

    ListAndCanvas()
    {
        objects.push_back(add<CDemoEntity>(100, 100, 220, 140));
        objects[0]->SetTitle("First");
        objects.push_back(add<CDemoEntity>(300, 100, 420, 140));
        objects[1]->SetTitle("Second");
        list = std::make_unique<ObjectList>(editor, std::vector<CDiagramEntity*>(objects.begin(), objects.end()));
        list->show();
    }

    QWidget* dialog_of(int index) const
    {
        return static_cast<CDiagramPropertyDlg*>(objects[static_cast<std::size_t>(index)]->GetPropertyDialog());
    }

    void perform(const Step& step)
    {
        QTableWidget& table = *list->List();
        const CDemoEntity& obj = *objects[static_cast<std::size_t>(step.object)];
        const QPoint centre(static_cast<int>((obj.GetLeft() + obj.GetRight()) / 2),
                            static_cast<int>((obj.GetTop() + obj.GetBottom()) / 2));
        switch (step.action) {
        case Action::CanvasDoubleClick:
            qv_test::mouse_double_click(view(), centre);
            break;
        case Action::RowClick:
            qv_test::mouse_click(table.viewport(), list->RowPoint(step.object));
            break;
        case Action::RowDoubleClick:
            qv_test::mouse_double_click(table.viewport(), list->RowPoint(step.object));
            break;
        case Action::KeyDown:
            qv_test::key_press(&table, Qt::Key_Down);
            break;
        case Action::KeyUp:
            qv_test::key_press(&table, Qt::Key_Up);
            break;
        }
    }
};

void PrintTo(const UserSequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

class ListAndCanvasActivation : public XcbFixture, public ::testing::WithParamInterface<UserSequence> {};

TEST_P(ListAndCanvasActivation, ListActionsShowDialogsWithoutActivationAndCanvasOnesWithIt)
{
    ListAndCanvas scene;
    ASSERT_TRUE(scene.dialog_of(0) != nullptr && scene.dialog_of(1) != nullptr);
    ASSERT_TRUE(wait_until_on_screen(*scene.list));
    ASSERT_EQ(scene.list->List()->rowCount(), 2);
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(std::string(action_name(step.action)) + " to object " + std::to_string(step.object + 1));
        QWidget* dialog = scene.dialog_of(step.object);
        QWidget* other = scene.dialog_of(1 - step.object);
        forget_user_time(*dialog);
        scene.perform(step);
        ASSERT_TRUE(qv_test::wait_until([&] {
            return CDiagramPropertyDlg::IsShownDialogValid() && CDiagramPropertyDlg::GetShownDialog() == dialog;
        })) << "the object's dialog is the shown one";
        ASSERT_TRUE(wait_until_on_screen(*dialog));
        ASSERT_TRUE(wait_until_off_screen(*other)) << "the other object's dialog is hidden";
        EXPECT_TRUE(asked_for(*dialog, step.expected));
    }
    EXPECT_TRUE(scene.messages.shown.empty()) << "nothing was edited, so nothing is asked";
}

// Each object's dialog is made once by a normal show and once under a hold,
// and each is then shown again the other way. A canvas show is stamped twice,
// by the show and by the activation the dialog then asks for; the list's
// shows must leave both out.
INSTANTIATE_TEST_SUITE_P(
    Orders, ListAndCanvasActivation,
    ::testing::Values(
        UserSequence{"OpenedOnTheCanvasFirst",
                     {{Action::CanvasDoubleClick, 0, Show::Normal},
                      {Action::RowClick, 1, Show::Held},
                      {Action::KeyUp, 0, Show::Held},
                      {Action::CanvasDoubleClick, 1, Show::Normal}}},
        UserSequence{"OpenedFromTheListFirst",
                     {{Action::RowDoubleClick, 0, Show::Held},
                      {Action::CanvasDoubleClick, 1, Show::Normal},
                      {Action::RowClick, 0, Show::Held},
                      {Action::KeyDown, 1, Show::Held},
                      {Action::CanvasDoubleClick, 0, Show::Normal}}}),
    [](const ::testing::TestParamInfo<UserSequence>& p) { return std::string(p.param.name); });

} // namespace

// The tests run on an X server of their own through Qt's xcb platform,
// whatever platform the environment names.
int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "property_dialog_activation_test");
}
