// Every dialog of the screen gallery, in both languages: Tab walks its
// controls in the order the dialog shows them.
//
// The order a dialog shows its controls in is read from their places on the
// shown page: a box (a group box, a tab widget, a framed panel) is read as a
// whole where it stands, its own controls inside it; within a box the
// controls and boxes are read in rows, top to bottom, a row being a band that
// no control or box crosses; within a row, columns left to right, a column
// being a strip that no control or box crosses, each column read the same way
// (rows first). So controls side by side on one line go left to right, while
// a column that stands beside a taller control (a list, a box) is read
// through before the next column starts. Only controls that Tab stops at are
// compared: visible, taking focus by Tab, not part of another control.

#include "gallery.h"

#include "support/english_texts.h"
#include "support/scoped_value.h"
#include "support/widget_application.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/qt_translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A control or a box with its place in the window.
struct Unit {
    QWidget* widget;
    QRect place;
    std::vector<Unit> inside; // a box's own units
    bool stop = true;         // Tab stops at it (a box may, as a checkable group)
};

bool is_tab_stop(const QWidget* w, const QWidget* window)
{
    if (w == window || !w->isVisibleTo(window) || w->focusProxy() != nullptr
        || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        return false;
    // The parts of a control (a spin box's field) are the control's.
    for (const QWidget* up = w->parentWidget(); up != nullptr && up != window; up = up->parentWidget())
        if ((up->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && up->layout() == nullptr
            && qobject_cast<const QTabWidget*>(up) == nullptr)
            return false;
    return true;
}

bool is_box(const QWidget* w)
{
    if (qobject_cast<const QGroupBox*>(w) != nullptr || qobject_cast<const QTabWidget*>(w) != nullptr)
        return true;
    const auto* frame = qobject_cast<const QFrame*>(w);
    return frame != nullptr && frame->frameShape() != QFrame::NoFrame && qobject_cast<const QLabel*>(w) == nullptr
           && w->layout() != nullptr;
}

std::vector<QWidget*> tab_stops(QWidget* window)
{
    std::vector<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && is_tab_stop(w, window))
            stops.push_back(w);
    return stops;
}

QRect place_in(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Splits the units into bands along one axis that no unit crosses.
std::vector<std::vector<Unit>> bands(std::vector<Unit> units, bool rows)
{
    const auto start = [rows](const Unit& u) { return rows ? u.place.top() : u.place.left(); };
    const auto end = [rows](const Unit& u) { return rows ? u.place.bottom() + 1 : u.place.right() + 1; };
    std::stable_sort(units.begin(), units.end(), [&](const Unit& a, const Unit& b) { return start(a) < start(b); });
    std::vector<std::vector<Unit>> result;
    int reach = 0;
    for (Unit& u : units) {
        if (result.empty() || start(u) >= reach) {
            result.emplace_back();
            reach = end(u);
        }
        reach = std::max(reach, end(u));
        result.back().push_back(std::move(u));
    }
    return result;
}

void read(std::vector<Unit> units, std::vector<QWidget*>& order);

void read_unit(const Unit& u, std::vector<QWidget*>& order)
{
    if (u.stop)
        order.push_back(u.widget);
    if (!u.inside.empty())
        read(u.inside, order);
}

void read(std::vector<Unit> units, std::vector<QWidget*>& order)
{
    if (units.size() <= 1) {
        for (const Unit& u : units)
            read_unit(u, order);
        return;
    }
    for (const bool rows : {true, false}) {
        std::vector<std::vector<Unit>> parts = bands(units, rows);
        if (parts.size() > 1) {
            for (std::vector<Unit>& part : parts)
                read(std::move(part), order);
            return;
        }
    }
    // Overlapping units: top to bottom, then left to right.
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        return a.place.top() != b.place.top() ? a.place.top() < b.place.top() : a.place.left() < b.place.left();
    });
    for (const Unit& u : units)
        read_unit(u, order);
}

// The units of a box (or the window): its tab stops and boxes, nested.
std::vector<Unit> units_of(QWidget* box, QWidget* window, const std::vector<QWidget*>& stops)
{
    std::vector<Unit> units;
    std::set<QWidget*> boxes;
    for (QWidget* stop : stops) {
        // The outermost box below this one that holds the stop, if any.
        QWidget* outer = nullptr;
        for (QWidget* up = stop; up != nullptr && up != box; up = up->parentWidget())
            if (is_box(up))
                outer = up;
        if (outer == nullptr || outer == stop) {
            if (outer == stop && boxes.insert(stop).second) {
                std::vector<QWidget*> inner;
                for (QWidget* s : stops)
                    if (s != stop && stop->isAncestorOf(s))
                        inner.push_back(s);
                units.push_back(Unit{stop, place_in(stop, window), units_of(stop, window, inner)});
            } else if (outer == nullptr) {
                units.push_back(Unit{stop, place_in(stop, window), {}});
            }
            continue;
        }
        if (!boxes.insert(outer).second)
            continue;
        std::vector<QWidget*> inner;
        for (QWidget* s : stops)
            if (outer->isAncestorOf(s))
                inner.push_back(s);
        units.push_back(Unit{outer, place_in(outer, window), units_of(outer, window, inner), false});
    }
    return units;
}

std::vector<QWidget*> reading_order(QWidget* window)
{
    std::vector<QWidget*> order;
    read(units_of(window, window, tab_stops(window)), order);
    return order;
}

std::vector<QWidget*> tab_chain(QWidget* window)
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

std::string describe(const std::vector<QWidget*>& widgets, const QWidget* window)
{
    std::string text;
    for (const QWidget* w : widgets) {
        const QRect p = place_in(w, window);
        text += "\n  " + std::string(w->metaObject()->className());
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            text += " \"" + button->text().toStdString() + "\"";
        if (!w->objectName().isEmpty())
            text += " " + w->objectName().toStdString();
        text += " at " + std::to_string(p.left()) + "," + std::to_string(p.top()) + " " + std::to_string(p.width())
                + "x" + std::to_string(p.height());
    }
    return text;
}

class GalleryTabOrder : public ::testing::TestWithParam<std::string>, public qv_test::WidgetApplication {};

TEST_P(GalleryTabOrder, TabFollowsTheShownOrderInEveryDialog)
{
    const std::string language = GetParam();
    const auto languageTexts = qv_test::keep_language_texts();
    const qv_test::ScopedSetting qtTexts(installed_qt_translations, install_qt_translations);
    ASSERT_TRUE(set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, language)));
    LoadLangStrings();
    install_qt_translations(language);
    int dialogs = 0;
    for (const qv_screens::Screen& screen : qv_screens::registry()) {
        SCOPED_TRACE(screen.name + "-" + language);
        std::unique_ptr<QWidget> window = screen.make();
        if (window == nullptr)
            continue;
        ++dialogs;
        window->show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const std::vector<QWidget*> shown = reading_order(window.get());
        const std::vector<QWidget*> chain = tab_chain(window.get());
        EXPECT_EQ(chain, shown) << "Tab goes:" << describe(chain, window.get()) << "\nshown:"
                                << describe(shown, window.get());
        window->close();
    }
    EXPECT_GT(dialogs, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryTabOrder, ::testing::Values("EN", "CZ"));

} // namespace
