// The rule of message windows (message_area.h, message_box.h) on a screen of
// 800 x 600 (the offscreen platform's):
// - a message's text wraps to any width, whole: a path breaks after a "/", a
//   word wider than a line where it must, and a line break starts a line;
// - the programs' message box shows a long line, a long path and a text
//   taller than the screen whole on its screen (the tall one in an area that
//   scrolls, its scroll bar shown, and then takes the keys by Tab), its
//   buttons whole; it stays resizable, down to a few lines, and once made
//   smaller it still reaches all of its text; so do the formatted messages.

#include "foundation/widgets/html_message_box.h"
#include "foundation/widgets/html_message_list.h"
#include "foundation/widgets/message_area.h"
#include "foundation/widgets/message_box.h"
#include "foundation/widgets/message_text.h"
#include "foundation/widgets/qt_dialog_messages.h"
#include "foundation/widgets/screen_fit.h"

#include "support/message_shown_whole.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

const QString kPath = QStringLiteral("/home/operator/.local/state/quillvane/recovery/run-4000000-1765000000000/2.qvb");

struct LinesCase {
    const char* name;
    QString text;
    int characters; // the width, in characters of the text's font
    // How each line but the last ends: "/" for a path broken after its
    // folders; "" for no rule.
    const char* ending;
    int leastLines;
};

class MessageTextLines : public qv_test::WidgetApplication, public ::testing::TestWithParam<LinesCase> {};

TEST_P(MessageTextLines, WrapWholeWithinTheWidth)
{
    const LinesCase& c = GetParam();
    qv::MessageText text(c.text);
    const int width = text.fontMetrics().averageCharWidth() * c.characters;
    const QStringList lines = text.LinesAt(width);
    ASSERT_GE(lines.size(), c.leastLines) << lines.join(QLatin1Char('|')).toStdString();
    QString joined;
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_LE(text.fontMetrics().horizontalAdvance(lines[i].trimmed()), width) << lines[i].toStdString();
        if (i + 1 < lines.size() && *c.ending != '\0') {
            EXPECT_TRUE(lines[i].endsWith(QLatin1String(c.ending))) << lines[i].toStdString();
        }
        joined += lines[i];
    }
    QString words = c.text;
    words.remove(QLatin1Char('\n'));
    EXPECT_EQ(joined.toStdString(), words.toStdString()) << "every character shows, once";
    EXPECT_GE(text.heightForWidth(width), lines.size() * text.fontMetrics().height());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MessageTextLines,
    ::testing::Values(LinesCase{"APathBreaksAfterItsFolders", kPath, 36, "/", 3},
                      LinesCase{"APathInASentence", QStringLiteral("The copy stays in ") + kPath + QStringLiteral("."),
                                40, "", 2},
                      LinesCase{"AWordWiderThanALineBreaksWhereItMust", QString(120, QLatin1Char('x')), 30, "", 4},
                      LinesCase{"ALineBreakStartsALine", QStringLiteral("one\ntwo\n\nthree"), 60, "", 4}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A message window of the text, shown as the programs show it (the
// screen-fit rule installed): the programs' message box, or a formatted
// message (the HTML subset) alone or above a list.
enum class Text { Short, LongLine, LongPath, Fits, Tall };
enum class Kind { Box, Html, HtmlList };

struct BoxCase {
    const char* name;
    Kind kind;
    Text text;
    bool scrolls;
};

QString text_of(Text text)
{
    switch (text) {
    case Text::Short:
        return QStringLiteral("Save the changes to sample.qvb?");
    case Text::LongLine: {
        QString line;
        for (int i = 0; i < 40; ++i)
            line += QStringLiteral("word%1 ").arg(i);
        return line;
    }
    case Text::LongPath:
        return QStringLiteral("The recovery copy\n") + kPath + QStringLiteral("\ncannot be opened.");
    case Text::Fits:
    case Text::Tall:
        break;
    }
    // Lines that wrap on a narrower window: as many as fit on the screen
    // unwrapped, or more.
    QString lines;
    for (int i = 0; i < (text == Text::Tall ? 40 : 28); ++i)
        lines += kPath + QStringLiteral(": Permission denied\n");
    return lines;
}

std::unique_ptr<QDialog> window_of(Kind kind, const QString& text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    switch (kind) {
    case Kind::Box: {
        std::unique_ptr<QMessageBox> box = qv::make_message_box(
            text.toStdString(), "Quillvane", qv::MessageButtons::YesNoCancel, qv::MessageIcon::Warning, nullptr);
        EXPECT_NE(dynamic_cast<qv::MessageBox*>(box.get()), nullptr);
        // Qt's box keeps its text for the screen reader's alert and for Ctrl+C.
        EXPECT_EQ(box->text(), text);
        return box;
    }
    case Kind::Html: {
        auto box = std::make_unique<CHTMLMessageBox>();
        box->m_message = html.toStdString();
        return box;
    }
    case Kind::HtmlList:
        break;
    }
    auto list = std::make_unique<CHTMLMessageList>();
    list->m_message = html.toStdString();
    list->m_items = {"first", "second"};
    return list;
}

// A label shown, with words, among the window's accessible descendants.
bool text_read_with_the_window(QWidget& window)
{
    const std::function<bool(QAccessibleInterface*)> holds = [&](QAccessibleInterface* iface) {
        if (iface == nullptr || iface->state().invisible)
            return false;
        if (iface->role() == QAccessible::StaticText &&
            iface->text(QAccessible::Name).split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3)
            return true;
        for (int i = 0; i < iface->childCount(); ++i)
            if (holds(iface->child(i)))
                return true;
        return false;
    };
    return holds(QAccessible::queryAccessibleInterface(&window));
}

class MessageBoxOnScreen : public qv_test::WidgetApplication, public ::testing::TestWithParam<BoxCase> {
protected:
    qv::WindowsWithinScreen m_withinScreen;
};

TEST_P(MessageBoxOnScreen, ShowsItsWholeTextAndStaysResizable)
{
    const BoxCase& c = GetParam();
    const std::unique_ptr<QDialog> box = window_of(c.kind, text_of(c.text));
    box->show();
    ASSERT_TRUE(qv_test::wait_until([&] { return box->isVisible(); }));
    QApplication::processEvents();
    EXPECT_GT(qv_test::expect_message_shown_whole(*box), 0);
    auto* area = box->findChild<qv::MessageArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->maximum() > 0, c.scrolls);
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.scrolls) << "a text that scrolls shows its scroll bar";
    EXPECT_EQ(area->focusPolicy() == Qt::StrongFocus, c.scrolls) << "a text that scrolls takes the keys by Tab";
    // The screen's room is used before the text scrolls: wider than the
    // text wants, about as tall as the screen.
    if (c.scrolls) {
        EXPECT_GT(box->width(), box->layout()->totalSizeHint().width());
        EXPECT_GE(box->frameGeometry().height(), box->screen()->availableGeometry().height() * 9 / 10);
    }

    // Made smaller by the user, down to a few lines, it still reaches all
    // of its text.
    EXPECT_LT(box->minimumWidth(), box->maximumWidth());
    if (c.text != Text::Short) {
        EXPECT_LT(box->minimumHeight(), box->height());
    }
    // A screen reader reads the window's text from the labels it shows (as
    // it reads a plain message box's label): the text is such a label.
    EXPECT_TRUE(text_read_with_the_window(*box)) << "no label shown holds the text for a screen reader";

    const QSize fitted = box->size();
    box->resize(box->minimumSize());
    QApplication::processEvents();
    EXPECT_EQ(box->size(), box->minimumSize());
    qv_test::expect_message_shown_whole(*box);
    // Back at its size, it shows its text as before, its lines as wide.
    box->resize(fitted);
    QApplication::processEvents();
    EXPECT_EQ(area->verticalScrollBar()->maximum() > 0, c.scrolls);
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.scrolls);
}

INSTANTIATE_TEST_SUITE_P(Texts, MessageBoxOnScreen,
                         ::testing::Values(BoxCase{"Short", Kind::Box, Text::Short, false},
                                           BoxCase{"LongLine", Kind::Box, Text::LongLine, false},
                                           BoxCase{"LongPath", Kind::Box, Text::LongPath, false},
                                           BoxCase{"AsTallAsTheScreenHolds", Kind::Box, Text::Fits, false},
                                           BoxCase{"TallerThanTheScreen", Kind::Box, Text::Tall, true},
                                           BoxCase{"FormattedLongLine", Kind::Html, Text::LongLine, false},
                                           BoxCase{"FormattedTallerThanTheScreen", Kind::Html, Text::Tall, true},
                                           BoxCase{"FormattedAboveAList", Kind::HtmlList, Text::LongLine, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
