#pragma once
// Acts on a popup menu once it is open: a menu runs in a loop of its own
// (QMenu::exec), so a timer looks for it while the test waits inside the call
// that opens it. The answer keeps what the menu offered and where it opened,
// then acts (a key to the menu, as the user presses it). A menu the action
// leaves open is closed and fails the case, so a menu never holds the
// program up.
//
//     qv_test::PopupMenuAnswer answer([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
//     QTest::keyClick(canvas, Qt::Key_Menu);   // opens the menu and returns after it
//     EXPECT_EQ(answer.Seen(), 1);

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace qv_test {

class PopupMenuAnswer {
public:
    explicit PopupMenuAnswer(std::function<void(QMenu&)> act)
        : m_act(std::move(act))
    {
        m_look.setInterval(1);
        QObject::connect(&m_look, &QTimer::timeout, [this] { Look(); });
        m_look.start();
    }

    PopupMenuAnswer(const PopupMenuAnswer&) = delete;
    PopupMenuAnswer& operator=(const PopupMenuAnswer&) = delete;

    // How many menus the answer acted on (0 or 1).
    int Seen() const { return m_seen; }
    // Where the menu opened, in screen pixels.
    QRect Place() const { return m_place; }
    // The menu's entries as they read, enabled or not, separators left out.
    const QStringList& Entries() const { return m_entries; }

private:
    void Look()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible())
            return;
        m_look.stop();
        ++m_seen;
        m_place = menu->geometry();
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                m_entries << action->text();
        m_act(*menu);
        if (menu->isVisible()) {
            ADD_FAILURE() << "the popup menu stayed open";
            menu->close();
        }
    }

    std::function<void(QMenu&)> m_act;
    QTimer m_look;
    int m_seen = 0;
    QRect m_place;
    QStringList m_entries;
};

// The entry of the menu whose caption reads as the name (without its
// access-key mark), or null.
inline QAction* menu_entry(const QMenu& menu, const QString& name)
{
    for (QAction* action : menu.actions()) {
        QString caption = action->text();
        caption.remove(QLatin1Char('&'));
        if (!action->isSeparator() && caption.trimmed() == name)
            return action;
    }
    return nullptr;
}

} // namespace qv_test
