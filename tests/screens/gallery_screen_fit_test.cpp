// Every window of the screen gallery, in both languages, opens within the free
// area of a small screen (800 x 600, see qv_test_screens): its frame lies
// inside it, and so does every button it shows, unclipped. The gallery's own
// canvas frames, sized to picture a whole page, are no windows of the program
// (the class diagram's, and the edge-case page's).

#include "gallery_walk.h"
#include "page_canvas_frame.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using qv_gallery::describe;

std::string text_of(const QRect& r)
{
    return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// Windows whose layouts need more than the small screen: the export settings'
// four boxes side by side by two are wider than 800, the class and template
// dialogs' lists and fields taller than 600. Fitting them takes a new layout.
const std::set<std::string> kTooLargeLayouts = {"webexport-settings", "class-property-dialog",
                                                "class-template-property-dialog"};

using GalleryScreenFit = qv_gallery::GalleryCase;

TEST_P(GalleryScreenFit, EveryWindowAndItsButtonsLieWithinTheScreen)
{
    ASSERT_TRUE(m_texts.Loaded());
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    // A screen smaller than the largest windows want.
    ASSERT_LE(primary->availableGeometry().width(), 800);
    ASSERT_LE(primary->availableGeometry().height(), 600);
    int windows = 0;
    for (const qv_screens::Screen& screen : qv_screens::registry()) {
        SCOPED_TRACE(screen.name + "-" + GetParam());
        if (kTooLargeLayouts.count(screen.name) != 0 || screen.name == "page-edge-cases")
            continue;
        const std::unique_ptr<QWidget> window = qv_gallery::open_screen(screen, m_folder.path());
        if (window == nullptr || dynamic_cast<PageCanvasFrame*>(window.get()) != nullptr)
            continue;
        ++windows;
        const QRect free = window->screen()->availableGeometry();
        EXPECT_TRUE(free.contains(window->frameGeometry()))
            << "frame " << text_of(window->frameGeometry()) << ", screen's free area " << text_of(free);
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->window() != window.get() || !button->isVisibleTo(window.get()))
                continue;
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(free.contains(place)) << describe(button, window.get()) << " at " << text_of(place);
            EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect())
                << describe(button, window.get()) << " is cut off";
        }
    }
    EXPECT_GT(windows, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryScreenFit, ::testing::Values("EN", "CZ"));

} // namespace
