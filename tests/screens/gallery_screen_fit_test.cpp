// Every window of the screen gallery, in both languages, opens within the free
// area of a small screen (800 x 600, see qv_test_screens) under the rule the
// programs' start-ups install (screen_fit.h): its frame lies inside it, and so
// does every button it shows, unclipped. Every message window (a message, a
// question, a formatted message; the recovery's long messages among them)
// shows its whole text there too (message_area.h).

#include "gallery_walk.h"

#include "foundation/widgets/screen_fit.h"
#include "support/message_shown_whole.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>

namespace {

class GalleryScreenFit : public qv_gallery::GalleryCase {
protected:
    qv::WindowsWithinScreen m_withinScreen;
};

TEST_P(GalleryScreenFit, EveryWindowAndItsButtonsLieWithinTheScreenAndEveryMessageShowsItsWholeText)
{
    ASSERT_TRUE(m_texts.Loaded());
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    // A screen smaller than the largest windows want.
    ASSERT_LE(primary->availableGeometry().width(), 800);
    ASSERT_LE(primary->availableGeometry().height(), 600);
    int messages = 0;
    const int windows = qv_gallery::for_each_open_screen(m_folder.path(), GetParam(), [&](QWidget& window) {
        if (qv_test::is_message_window(window)) {
            ++messages;
            EXPECT_GT(qv_test::expect_message_shown_whole(window), 0) << "a message without words";
        } else {
            qv_test::expect_within_screen(window);
        }
    });
    EXPECT_GT(windows, 0);
    // The message boxes, the questions, the formatted messages and the
    // recovery's long messages.
    EXPECT_GE(messages, 8);
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryScreenFit, ::testing::Values("EN", "CZ"));

} // namespace
