#pragma once
// What a message window shows of itself on its screen, for the tests of the
// rule of message windows (foundation/widgets/message_area.h): its frame
// lies within the free area of its screen, every button it shows lies there
// whole, and each text it shows (a label, a formatted message) is laid out at
// least as wide as its longest word and as tall as its lines at that width,
// where the window shows it whole or in a scroll area that reaches all of it.

#include "foundation/widgets/html_message_dialog.h"
#include "foundation/widgets/html_static.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv_test {

// A message box, a question, a formatted message.
inline bool is_message_window(const QWidget& window)
{
    return qobject_cast<const QMessageBox*>(&window) != nullptr
           || qobject_cast<const CHTMLMessageDialog*>(&window) != nullptr;
}

inline std::string rect_text(const QRect& r)
{
    return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// The scroll area of the window whose content holds the widget; null when none.
inline const QScrollArea* scrolled_in(const QWidget& w, const QWidget& window)
{
    for (const QWidget* up = w.parentWidget(); up != nullptr && up != &window; up = up->parentWidget())
        if (const auto* scroll = qobject_cast<const QScrollArea*>(up);
            scroll != nullptr && scroll->widget() != nullptr
            && (scroll->widget() == &w || scroll->widget()->isAncestorOf(&w)))
            return scroll;
    return nullptr;
}

// The texts the window shows: its labels with words, its formatted messages.
inline std::vector<QWidget*> shown_texts(QWidget& window)
{
    std::vector<QWidget*> texts;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisibleTo(&window))
            continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        if ((label != nullptr && !label->text().isEmpty()) || qobject_cast<const CHTMLStatic*>(w) != nullptr)
            texts.push_back(w);
    }
    return texts;
}

// Whether the window shows the text whole (see above).
inline ::testing::AssertionResult text_shown_whole(QWidget& text, QWidget& window)
{
    const auto* label = qobject_cast<const QLabel*>(&text);
    const std::string name = label != nullptr ? "\"" + label->text().left(60).toStdString() + "\"" : "the message";
    const int wide = label != nullptr && !label->wordWrap() ? text.sizeHint().width() : text.minimumSizeHint().width();
    if (text.width() < wide)
        return ::testing::AssertionFailure() << name << " is laid out " << text.width() << " px wide, its longest "
                                             << "word takes " << wide;
    const int tall = text.hasHeightForWidth() ? text.heightForWidth(text.width()) : text.sizeHint().height();
    if (text.height() < tall)
        return ::testing::AssertionFailure() << name << " is laid out " << text.height() << " px tall, its lines take "
                                             << tall;
    if (const QScrollArea* scroll = scrolled_in(text, window)) {
        if (scroll->visibleRegion().boundingRect() != scroll->rect())
            return ::testing::AssertionFailure() << "the scroll area of " << name << " is cut off: "
                                                 << rect_text(scroll->visibleRegion().boundingRect()) << " of "
                                                 << rect_text(scroll->rect());
        const QRect place(text.mapTo(scroll->widget(), QPoint(0, 0)), text.size());
        const int reach = scroll->viewport()->height() + scroll->verticalScrollBar()->maximum();
        if (place.right() >= scroll->viewport()->width() || place.bottom() >= reach)
            return ::testing::AssertionFailure() << name << " lies at " << rect_text(place) << " in a scroll area "
                                                 << scroll->viewport()->width() << " px wide that reaches " << reach
                                                 << " px down";
    } else if (text.visibleRegion().boundingRect() != text.rect()) {
        return ::testing::AssertionFailure() << name << " is cut off: " << rect_text(text.visibleRegion().boundingRect())
                                             << " of " << rect_text(text.rect()) << " shows";
    }
    return ::testing::AssertionSuccess();
}

// Checks that a shown window's frame lies within the free area of its
// screen, and every button it shows, whole.
inline void expect_within_screen(QWidget& window)
{
    const QRect free = window.screen()->availableGeometry();
    EXPECT_TRUE(free.contains(window.frameGeometry()))
        << "frame " << rect_text(window.frameGeometry()) << ", the screen's free area " << rect_text(free);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || !button->isVisibleTo(&window))
            continue;
        const std::string name = std::string(button->metaObject()->className()) + " \"" + button->text().toStdString()
                                 + "\" " + button->objectName().toStdString();
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(free.contains(place)) << name << " at " << rect_text(place);
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << name << " is cut off";
    }
}

// Checks a shown message window by the rule (see above); how many texts it
// shows.
inline int expect_message_shown_whole(QWidget& window)
{
    expect_within_screen(window);
    const std::vector<QWidget*> texts = shown_texts(window);
    for (QWidget* text : texts)
        EXPECT_TRUE(text_shown_whole(*text, window));
    return static_cast<int>(texts.size());
}

} // namespace qv_test
