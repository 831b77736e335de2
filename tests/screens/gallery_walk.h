#pragma once
// What the tests that walk every window of the screen gallery share: the
// gallery's language for a case, the controls that Tab stops at, how a
// failure names a control, and for the tests that press keys a window shown
// and active, with whatever opens over it closed again.

#include "gallery.h"

#include "support/due_timers.h"
#include "support/english_texts.h"
#include "support/scoped_value.h"
#include "support/settings_folder.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/app_prop.h"
#include "foundation/qt/qt_translations.h"
#include "foundation/user_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qv_gallery {

// The language texts and Qt's own texts of one language for the life of the
// scope, then those of before.
class GalleryLanguage {
public:
    explicit GalleryLanguage(const std::string& language)
    {
        m_loaded = set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, language));
        LoadLangStrings();
        install_qt_translations(language);
    }
    bool Loaded() const { return m_loaded; }

private:
    qv_test::ScopedSetting<std::shared_ptr<const LangStringsState>> m_texts = qv_test::keep_language_texts();
    qv_test::ScopedSetting<std::string> m_qtTexts{installed_qt_translations, install_qt_translations};
    bool m_loaded = false;
};

// Whether Tab stops at the control: visible, taking focus by Tab, not a part
// of another control (a spin box's field is the spin box's).
inline bool is_tab_stop(const QWidget* w, const QWidget* window)
{
    if (w == window || !w->isVisibleTo(window) || w->focusProxy() != nullptr
        || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        return false;
    for (const QWidget* up = w->parentWidget(); up != nullptr && up != window; up = up->parentWidget())
        if ((up->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && up->layout() == nullptr
            && qobject_cast<const QTabWidget*>(up) == nullptr)
            return false;
    return true;
}

// The window's Tab stops, in the order of its children.
inline std::vector<QWidget*> tab_stops(QWidget* window)
{
    std::vector<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && is_tab_stop(w, window))
            stops.push_back(w);
    return stops;
}

// The Tab stops in the order of the window's focus chain, from its start.
inline std::vector<QWidget*> tab_chain(QWidget* window)
{
    const std::vector<QWidget*> stops = tab_stops(window);
    const std::set<QWidget*> wanted(stops.begin(), stops.end());
    std::vector<QWidget*> chain;
    std::set<QWidget*> seen;
    QWidget* w = window->nextInFocusChain();
    for (int steps = 0; w != window && steps < 100000; ++steps, w = w->nextInFocusChain())
        if (wanted.count(w) != 0 && seen.insert(w).second)
            chain.push_back(w);
    return chain;
}

inline QRect place_in(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// A control as a failure names it: class, caption, name and place.
inline std::string describe(const QWidget* w, const QWidget* window)
{
    if (w == nullptr)
        return "nothing";
    std::string text = w->metaObject()->className();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        text += " \"" + button->text().toStdString() + "\"";
        if (button->text().isEmpty() && !button->toolTip().isEmpty())
            text += " (" + button->toolTip().toStdString() + ")";
    }
    if (!w->objectName().isEmpty())
        text += " " + w->objectName().toStdString();
    if (w->window() != window)
        return text + " in another window";
    const QRect p = place_in(w, window);
    return text + " at " + std::to_string(p.left()) + "," + std::to_string(p.top()) + " " + std::to_string(p.width())
           + "x" + std::to_string(p.height());
}

inline std::string describe(const std::vector<QWidget*>& widgets, const QWidget* window)
{
    std::string text;
    for (const QWidget* w : widgets)
        text += "\n  " + describe(w, window);
    return text;
}

// How long after a key a window may still act on it with a timer of its own
// (a list follows the row that a key moved to 10 ms later): a walk with the
// keys reads the focus once every timer due within it has fired.
inline constexpr std::chrono::milliseconds kKeyAftermath{25};

// A key pressed at the focused control, then the events and the timers that
// fall due within kKeyAftermath handled (of the timers that the watch sees,
// but the ignored ones): a window without such a timer is not waited for.
inline void press_and_let_run(const qv_test::TimerWatch& timers, const std::vector<const QObject*>& ignored,
                              QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focus, key, modifiers);
    qv_test::run_due_timers(timers, kKeyAftermath, ignored);
}

// Closes, while it lives, every menu and every modal window that opens over
// the window under test, as their Cancel would.
class OpenedWindowCloser {
public:
    explicit OpenedWindowCloser(const QWidget* window) : m_window(window)
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { CloseOne(); });
        m_timer.start();
    }

    // What it closed, in order.
    const std::vector<std::string>& Closed() const { return m_closed; }
    // The timer that has it look for such windows.
    const QObject* Timer() const { return &m_timer; }

private:
    void CloseOne()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            m_closed.push_back(popup->metaObject()->className());
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == m_window || !modal->isVisible())
            return;
        m_closed.push_back(modal->metaObject()->className());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    const QWidget* m_window;
    QTimer m_timer;
    std::vector<std::string> m_closed;
};

// A gallery window made anew, shown and active.
inline std::unique_ptr<QWidget> open_screen(const qv_screens::Screen& screen, const std::string& folder)
{
    std::unique_ptr<QWidget> window = screen.make();
    if (window == nullptr)
        return nullptr;
    // A file dialog lists a folder of the test's own, so its new-folder button
    // makes the folder there.
    if (auto* files = qobject_cast<QFileDialog*>(window.get()))
        files->setDirectory(QString::fromStdString(folder));
    window->show();
    window->activateWindow();
    EXPECT_TRUE(qv_test::wait_until([&] { return window->isActiveWindow(); })) << "the window did not become active";
    qv_test::handle_due_events();
    return window;
}

// Opens each gallery window that opens, in turn, and hands it to visit under
// a trace of its name and the language; how many opened.
template <class Visit>
int for_each_open_screen(const std::string& folder, const std::string& language, Visit visit)
{
    int opened = 0;
    for (const qv_screens::Screen& screen : qv_screens::registry()) {
        SCOPED_TRACE(screen.name + "-" + language);
        const std::unique_ptr<QWidget> window = open_screen(screen, folder);
        if (window == nullptr)
            continue;
        ++opened;
        visit(*window);
    }
    return opened;
}

// A case over the gallery in the language of its parameter, with the
// settings, the program's settings object and the messages to the user
// kept apart from those of other cases.
class GalleryCase : public ::testing::TestWithParam<std::string>, public qv_test::WidgetApplication {
protected:
    GalleryLanguage m_texts{GetParam()};
    qv_test::TempFolder m_folder{"qv-gallery-keys"};
    qv_test::ScopedSettingsFolder m_settings{QString::fromStdString(m_folder.path())};
    qv_test::ScopedValue<CAppProp> m_appProp{g_appProp};
    qv::ScriptedUserMessages m_messages;
    qv::ScopedUserMessages m_messagesInstalled{m_messages};
};

} // namespace qv_gallery
