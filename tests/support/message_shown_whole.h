#pragma once
// What a message window shows of itself on its screen, for the tests of the
// rule of message windows (foundation/widgets/message_area.h): its frame
// lies within the free area of its screen, every button it shows lies there
// whole, and each text it shows (a label, a formatted message) is laid out at
// least as wide as its longest word and as tall as its lines at that width,
// where the window shows it whole or in a scroll area that reaches all of it;
// and each line it paints lies where the window shows it, or the keys bring
// it into view (Tab to the text's scroll area, then Page Down).

#include "foundation/widgets/html_message_dialog.h"
#include "foundation/widgets/html_static.h"
#include "support/painted_texts.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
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

// The lines the text paints, as the user sees them: each one's top and
// bottom, and which of them lie outside the part of the text its window shows.
struct PaintedLines {
    int first = 0;  // the first line's top, in the text
    int last = 0;   // the last line's bottom
    QRect shown;    // what the window shows of the text
    QString lastText;
};

inline PaintedLines painted_lines(QWidget& text)
{
    PaintedLines lines;
    const QFontMetrics metrics(text.font());
    bool any = false;
    for (const PaintedText& painted : painted_texts(text)) {
        const int top = static_cast<int>(painted.at.y()) - metrics.ascent();
        const int bottom = static_cast<int>(painted.at.y()) + metrics.descent();
        if (!any || top < lines.first)
            lines.first = top;
        if (!any || bottom >= lines.last) {
            lines.last = bottom;
            lines.lastText = painted.text;
        }
        any = true;
    }
    lines.shown = text.visibleRegion().boundingRect();
    return lines;
}

// Whether every line the window's texts paint lies where the window shows
// it, or in a scroll area that the keys reach and scroll down to the last.
inline ::testing::AssertionResult text_painted_within_reach(QWidget& window)
{
    for (QWidget* text : shown_texts(window)) {
        PaintedLines lines = painted_lines(*text);
        if (lines.first < lines.shown.top())
            return ::testing::AssertionFailure() << "the first line is painted at " << lines.first << ", above "
                                                 << lines.shown.top() << ", where the window shows the text";
        if (lines.last <= lines.shown.bottom() + 1)
            continue;
        const QScrollArea* scroll = scrolled_in(*text, window);
        if (scroll == nullptr || !scroll->verticalScrollBar()->isVisible())
            return ::testing::AssertionFailure()
                   << "\"" << lines.lastText.toStdString() << "\" is painted down to " << lines.last
                   << ", the window shows the text down to " << lines.shown.bottom() + 1 << ", with no scroll bar";
        // Tab to the text, then Page Down to its end, as a keyboard user reads it.
        if (!wait_until([&] { return QApplication::activeWindow() == &window; }))
            return ::testing::AssertionFailure() << "the window that scrolls its text has not the keys";
        for (int tab = 0; tab < 20 && QApplication::focusWidget() != scroll; ++tab)
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window, Qt::Key_Tab);
        if (QApplication::focusWidget() != scroll)
            return ::testing::AssertionFailure() << "Tab does not reach the text that scrolls";
        const QScrollBar& bar = *scroll->verticalScrollBar();
        for (int page = 0; page < 100 && bar.value() < bar.maximum(); ++page)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        lines = painted_lines(*text);
        if (lines.last > lines.shown.bottom() + 1)
            return ::testing::AssertionFailure()
                   << "scrolled to its end by the keys, \"" << lines.lastText.toStdString() << "\" is painted down to "
                   << lines.last << ", the window shows the text down to " << lines.shown.bottom() + 1;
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
