// A dialog that closes while a popup of its own is open (its name field's
// completion list, a drop-down's open list) leaves the window it stood over
// told active, with its focused element, as a screen reader needs to hear
// them: on an X server with a window manager (openbox) of the test's own,
// with the key that closes it handed back to the popup later, posted, as Qt
// hands every key back once a screen reader listening for keys has seen it.
// Qt takes no activation while a popup is open: the window manager's
// activation of the owner came while the list still showed, and without the
// rule (keys_to_owner.h) no window was active afterwards.

#include "foundation/widgets/keys_to_owner.h"

#include "support/accessibility_on.h"
#include "support/wait_until.h"
#include "support/window_manager.h"
#include "support/x_test_main.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the accessibility layer is told, as a screen reader on the bus hears it.
std::vector<std::pair<QAccessible::Event, QObject*>>* g_told = nullptr;

void note_told(QAccessibleEvent* event)
{
    if (g_told == nullptr)
        return;
    if (event->type() == QAccessible::StateChanged) {
        if (static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active)
            g_told->emplace_back(QAccessible::StateChanged, event->object());
    } else if (event->type() == QAccessible::Focus) {
        g_told->emplace_back(QAccessible::Focus, event->object());
    }
}

// A key handed back to the popup as Qt hands it after a screen reader saw it.
void hand_back(QWidget& popup, Qt::Key key)
{
    QCoreApplication::postEvent(&popup, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(&popup, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

struct PopupClose {
    const char* name;
    // Fills the dialog and opens its popup; the popup.
    std::function<QWidget*(QDialog&)> open;
    // Closes the dialog while the popup shows.
    std::function<void(QDialog&, QWidget& popup, QWidget& owner)> close;
};

void PrintTo(const PopupClose& c, std::ostream* out)
{
    *out << c.name;
}

const PopupClose kCloses[] = {
    {"Enter in a name field whose completion list shows, the page opened at once",
     [](QDialog& dialog) -> QWidget* {
         auto* name = new QLineEdit(&dialog);
         dialog.layout()->addWidget(name);
         auto* completer = new QCompleter(QStringList{"classes.qvb", "sample.qvb"}, name);
         name->setCompleter(completer);
         QObject::connect(name, &QLineEdit::returnPressed, &dialog, &QDialog::accept);
         // What the choice opens runs the event loop (a page read), before
         // the list goes: the window system's activation of the owner comes
         // while it still shows.
         QObject::connect(&dialog, &QDialog::accepted, &dialog, [&dialog] {
             QWidget* owner = dialog.parentWidget();
             EXPECT_TRUE(qv_test::wait_until([owner] { return QGuiApplication::focusWindow() == owner->windowHandle(); }))
                 << "the window manager did not give the owner the keys";
         });
         name->setFocus();
         name->setText(QStringLiteral("classes"));
         completer->complete();
         return completer->popup();
     },
     [](QDialog&, QWidget& popup, QWidget&) { hand_back(popup, Qt::Key_Return); }},
    {"the dialog closed while a drop-down's list is open, the list after the owner's activation",
     [](QDialog& dialog) -> QWidget* {
         auto* list = new QComboBox(&dialog);
         list->addItems({"Arial", "Courier New", "Times New Roman"});
         dialog.layout()->addWidget(list);
         list->setFocus();
         list->showPopup();
         return list->view()->window();
     },
     [](QDialog& dialog, QWidget& popup, QWidget& owner) {
         dialog.hide();
         EXPECT_TRUE(qv_test::wait_until([&] { return QGuiApplication::focusWindow() == owner.windowHandle(); }))
             << "the window manager did not give the owner the keys";
         popup.hide();
     }},
};

class KeysAfterPopup : public ::testing::TestWithParam<PopupClose> {};

TEST_P(KeysAfterPopup, TheOwnerIsToldActiveWithItsFocusedElement)
{
    qv::hand_keys_to_owners();
    const qv_test::AccessibilityOn accessibility;
    ASSERT_TRUE(accessibility.On());

    QWidget owner;
    owner.setWindowTitle(QStringLiteral("owner"));
    auto* layout = new QVBoxLayout(&owner);
    auto* focused = new QPushButton(QStringLiteral("Open"), &owner);
    layout->addWidget(focused);
    owner.resize(400, 300);
    owner.show();
    owner.activateWindow();
    focused->setFocus();
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &owner; }));

    auto* dialog = new QDialog(&owner);
    dialog->setLayout(new QVBoxLayout);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; }));
    QWidget* popup = GetParam().open(*dialog);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(qv_test::wait_until([&] { return popup->isVisible() && QApplication::activePopupWidget() != nullptr; }));

    std::vector<std::pair<QAccessible::Event, QObject*>> told;
    g_told = &told;
    QAccessible::installUpdateHandler(note_told);
    const QPointer<QDialog> closing(dialog);
    GetParam().close(*dialog, *popup, owner);

    EXPECT_TRUE(qv_test::wait_until([&] { return closing.isNull() || !closing->isVisible(); }));
    EXPECT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &owner; }))
        << "no window is active; the window system's focus is in "
        << (QGuiApplication::focusWindow() != nullptr ? QGuiApplication::focusWindow()->title().toStdString() : "none");
    EXPECT_TRUE(qv_test::wait_until([&] {
        bool active = false;
        for (const auto& [event, object] : told)
            if (event == QAccessible::StateChanged && object == &owner)
                active = true;
            else if (active && event == QAccessible::Focus && object == focused)
                return true;
        return false;
    })) << "the owner told active, then its focused element, not told";
    QAccessible::installUpdateHandler(nullptr);
    g_told = nullptr;
    delete closing.data();
}

INSTANTIATE_TEST_SUITE_P(Closes, KeysAfterPopup, ::testing::ValuesIn(kCloses));

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server<qv_test::WindowManager>(argc, argv, "foundation_keys_after_popup_test");
}
