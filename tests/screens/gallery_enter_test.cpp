// Every dialog of the screen gallery, in both languages: Enter on a focused
// button presses that button and no other, never the dialog's OK in its
// place; a dialog that Enter ends ends as a click on the button ends it.
// Return and the keypad's Enter take turns. The button that looks like the
// default is the one Enter presses: the focused push button, and in a text
// field (also after push buttons had the focus) OK. A button may open a
// dialog, a file dialog, a message or a menu: whatever opens is closed as its
// Cancel would close it.

#include "gallery_walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using qv_gallery::describe;
using qv_gallery::open_screen;

// The buttons that Enter may press: the push and tool buttons that Tab
// stops at and that are enabled (not check boxes or option buttons).
std::vector<QAbstractButton*> enter_buttons(QWidget* window)
{
    std::vector<QAbstractButton*> buttons;
    for (QWidget* stop : qv_gallery::tab_stops(window)) {
        auto* button = qobject_cast<QAbstractButton*>(stop);
        if (button != nullptr && button->isEnabled() && !button->isCheckable())
            buttons.push_back(button);
    }
    return buttons;
}

// The shown push buttons of the window that look like the default button.
std::vector<QPushButton*> looking_default(QWidget* window)
{
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->window() == window && button->isVisibleTo(window) && button->isDefault())
            buttons.push_back(button);
    return buttons;
}

// The buttons named as a failure names them; "none" for none.
std::string described(const std::vector<QPushButton*>& buttons, const QWidget* window)
{
    std::string text;
    for (const QPushButton* button : buttons)
        text += (text.empty() ? "" : ", ") + describe(button, window);
    return text.empty() ? "none" : text;
}

// What pressing a button did: how often each button of the window was
// pressed, and how the dialog ended, if it did.
struct Outcome {
    std::vector<int> presses;
    std::optional<int> result;
};

// Presses the window's button number `index` by the given means and tells what happened.
template <class Press>
Outcome press_button(QWidget* window, std::size_t index, Press press)
{
    const std::vector<QAbstractButton*> buttons = enter_buttons(window);
    Outcome outcome;
    outcome.presses.assign(buttons.size(), 0);
    QObject watch;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        QObject::connect(buttons[i], &QAbstractButton::clicked, &watch, [&outcome, i] { ++outcome.presses[i]; });
    if (auto* dialog = qobject_cast<QDialog*>(window))
        QObject::connect(dialog, &QDialog::finished, &watch, [&outcome](int result) { outcome.result = result; });
    const qv_gallery::OpenedWindowCloser closer(window);
    press(*buttons[index]);
    qv_test::handle_due_events();
    return outcome;
}

using GalleryEnter = qv_gallery::GalleryCase;

TEST_P(GalleryEnter, EnterPressesTheFocusedButtonAndNoOther)
{
    ASSERT_TRUE(m_texts.Loaded());
    int pressed = 0;
    for (const qv_screens::Screen& screen : qv_screens::registry()) {
        std::unique_ptr<QWidget> window = open_screen(screen, m_folder.path());
        // The dialogs; a control or a tab page shown alone is seen in its dialog.
        if (qobject_cast<QDialog*>(window.get()) == nullptr)
            continue;
        const std::size_t count = enter_buttons(window.get()).size();
        for (std::size_t index = 0; index < count; ++index) {
            // Each button in a window of its own, as it opens; the one before
            // goes first (a property dialog takes the place of the shown one
            // only once that one's edits were asked about).
            if (index > 0) {
                window.reset();
                window = open_screen(screen, m_folder.path());
            }
            const std::vector<QAbstractButton*> buttons = enter_buttons(window.get());
            ASSERT_EQ(buttons.size(), count) << screen.name;
            // Return, and the keypad's Enter, by turns.
            const bool keypad = index % 2 == 1;
            std::vector<std::string> names;
            for (const QAbstractButton* button : buttons)
                names.push_back(describe(button, window.get()));
            SCOPED_TRACE(screen.name + "-" + GetParam() + ": " + (keypad ? "keypad Enter" : "Return") + " on "
                         + names[index]);
            const Outcome entered = press_button(window.get(), index, [&](QAbstractButton& button) {
                button.setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), &button);
                // The focused push button looks like the default, and no
                // other button; a focused tool button leaves none looking it.
                qv_test::handle_due_events();
                std::vector<QPushButton*> expected;
                if (auto* push = qobject_cast<QPushButton*>(&button))
                    expected.push_back(push);
                const std::vector<QPushButton*> looking = looking_default(window.get());
                EXPECT_EQ(looking, expected) << "looking like the default: " << described(looking, window.get());
                QTest::keyClick(&button, keypad ? Qt::Key_Enter : Qt::Key_Return,
                                keypad ? Qt::KeypadModifier : Qt::NoModifier);
            });
            ++pressed;
            EXPECT_EQ(entered.presses[index], 1) << "Enter did not press the focused button";
            for (std::size_t other = 0; other < count; ++other)
                if (other != index && entered.presses[other] != 0)
                    ADD_FAILURE() << "Enter pressed " << names[other] << " in place of the focused button";
            // A dialog that Enter ends ends as a click on the button ends it.
            if (entered.result) {
                const std::unique_ptr<QWidget> again = open_screen(screen, m_folder.path());
                const Outcome clicked =
                    press_button(again.get(), index, [](QAbstractButton& button) { button.click(); });
                EXPECT_EQ(entered.result, clicked.result) << "Enter ended the dialog as the click did not";
            }
        }
    }
    EXPECT_GT(pressed, 0);
}

// Enter in a text field presses the dialog's OK: the push button that looks
// like the default, when one does (else OK is a tool button or there is none,
// and no push button is pressed). The push buttons had the focus before, one
// after the other, as Tab gives it to them: none keeps the look it had then.
TEST_P(GalleryEnter, EnterInATextFieldPressesTheButtonThatLooksDefault)
{
    ASSERT_TRUE(m_texts.Loaded());
    int pressed = 0;
    for (const qv_screens::Screen& screen : qv_screens::registry()) {
        SCOPED_TRACE(screen.name + "-" + GetParam());
        const std::unique_ptr<QWidget> window = open_screen(screen, m_folder.path());
        if (qobject_cast<QDialog*>(window.get()) == nullptr)
            continue;
        QLineEdit* field = nullptr;
        for (QWidget* stop : qv_gallery::tab_chain(window.get()))
            if (auto* edit = qobject_cast<QLineEdit*>(stop); edit != nullptr && edit->isEnabled() && field == nullptr)
                field = edit;
        if (field == nullptr)
            continue;
        for (QWidget* stop : qv_gallery::tab_chain(window.get())) {
            if (qobject_cast<QPushButton*>(stop) != nullptr && stop->isEnabled()) {
                stop->setFocus(Qt::TabFocusReason);
                qv_test::handle_due_events();
            }
        }
        field->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), field);
        qv_test::handle_due_events();
        const std::vector<QPushButton*> looking = looking_default(window.get());
        EXPECT_LE(looking.size(), 1U) << "two buttons look like the default";
        QPushButton* const looksDefault = looking.empty() ? nullptr : looking.front();
        std::map<QPushButton*, int> presses;
        QObject watch;
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->isVisibleTo(window.get()))
                QObject::connect(button, &QAbstractButton::clicked, &watch, [&presses, button] { ++presses[button]; });
        {
            const qv_gallery::OpenedWindowCloser closer(window.get());
            QTest::keyClick(field, Qt::Key_Return);
            qv_test::handle_due_events();
        }
        ++pressed;
        for (const auto& [button, count] : presses)
            EXPECT_EQ(count, button == looksDefault ? 1 : 0) << describe(button, window.get());
        if (looksDefault != nullptr) {
            EXPECT_EQ(presses[looksDefault], 1) << "Enter did not press " << describe(looksDefault, window.get());
        }
    }
    EXPECT_GT(pressed, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryEnter, ::testing::Values("EN", "CZ"));

} // namespace
