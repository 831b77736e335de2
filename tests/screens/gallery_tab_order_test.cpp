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

#include "gallery_walk.h"

#include "support/widget_application.h"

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

using qv_gallery::describe;
using qv_gallery::place_in;
using qv_gallery::tab_chain;
using qv_gallery::tab_stops;

// A control or a box with its place in the window.
struct Unit {
    QWidget* widget;
    QRect place;
    std::vector<Unit> inside; // a box's own units
    bool stop = true;         // Tab stops at it (a box may, as a checkable group)
};

bool is_box(const QWidget* w)
{
    if (qobject_cast<const QGroupBox*>(w) != nullptr || qobject_cast<const QTabWidget*>(w) != nullptr)
        return true;
    const auto* frame = qobject_cast<const QFrame*>(w);
    return frame != nullptr && frame->frameShape() != QFrame::NoFrame && qobject_cast<const QLabel*>(w) == nullptr
           && w->layout() != nullptr;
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

class GalleryTabOrder : public ::testing::TestWithParam<std::string>, public qv_test::WidgetApplication {};

TEST_P(GalleryTabOrder, TabFollowsTheShownOrderInEveryDialog)
{
    const std::string language = GetParam();
    const qv_gallery::GalleryLanguage texts(language);
    ASSERT_TRUE(texts.Loaded());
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
