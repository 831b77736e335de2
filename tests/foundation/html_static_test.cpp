/*
 * Exercises CHTMLStatic, a widget that lays out HTML text with CHTMLDrawer, paints it, opens links
 * on a left click and highlights a hovered link. The fixture swaps the link opener for a recorder
 * whose success it controls, and the pointer source for m_pointer, so hover is tested without the
 * real mouse. Hover is picked up by a timer, so tests wait for it. Open failures go to the user
 * message service, captured with ScriptedUserMessages. A parameterised suite checks the canned
 * bold setters.
 */
#include "foundation/widgets/html_static.h"

#include "foundation/html_link_errors.h"
#include "foundation/user_messages.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::string kText = "Read the <a href=\"https://example.com/manual\">manual</a> first.";

class HtmlStaticTest : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    HtmlStaticTest()
    {
        m_control.resize(320, 60);
        // Records each URL it is given and returns m_openerSucceeds, so the failure path can be
        // driven.
        m_control.SetLinkOpener([this](const QUrl& url) {
            m_opened.push_back(url);
            return m_openerSucceeds;
        });
        // m_pointer is in widget coordinates and is mapped to global ones; its start at -100,-100
        // lies off the control, so nothing starts hovered.
        m_control.SetPointerSource([this] { return m_control.mapToGlobal(m_pointer); });
    }

    void Show(const std::string& text)
    {
        m_control.SetHTMLText(text);
        m_control.show();
        // grab paints the control, and tests read Drawer().Atoms() only after it, once the text is
        // laid out.
        m_image = m_control.grab().toImage();
    }

    const CHTMLAtom& Link() const
    {
        for (const CHTMLAtom& atom : m_control.Drawer().Atoms())
            if (!atom.m_link.empty())
                return atom;
        // Throwing fails the calling test when no run carries a link.
        throw std::runtime_error("no link laid out");
    }

    static QPoint CentreOf(const CHTMLAtom& atom)
    {
        return QPoint(static_cast<int>((atom.m_rect.left + atom.m_rect.right) / 2),
                      static_cast<int>((atom.m_rect.top + atom.m_rect.bottom) / 2));
    }

    // Pixels in the link's rectangle that are mostly red.
    int RedPixelsOnLink()
    {
        m_image = m_control.grab().toImage();
        const HtmlRect& r = Link().m_rect;
        int red = 0;
        // The rectangle is half-open, so right and bottom are not scanned.
        for (auto y = r.top; y < r.bottom; ++y)
            for (auto x = r.left; x < r.right; ++x) {
                const QColor c = m_image.pixelColor(static_cast<int>(x), static_cast<int>(y));
                red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
            }
        return red;
    }

    bool WaitForHover(bool hover)
    {
        // Polls until the hover timer has updated the link run.
        return qv_test::wait_until([&] { return Link().m_hover == hover; });
    }

    CHTMLStatic m_control;
    std::vector<QUrl> m_opened;
    bool m_openerSucceeds = true;
    QPoint m_pointer{-100, -100};
    QImage m_image;
};

TEST_F(HtmlStaticTest, StartsEmptyAndPaintsOnlyTheBackground)
{
    m_control.show();
    m_image = m_control.grab().toImage();
    EXPECT_TRUE(m_control.HTMLText().empty());
    EXPECT_TRUE(m_control.Drawer().Atoms().empty());
    const QColor background = m_control.m_backColour;
    // Every third pixel is sampled.
    for (int y = 0; y < m_image.height(); y += 3)
        for (int x = 0; x < m_image.width(); x += 3)
            ASSERT_EQ(m_image.pixelColor(x, y), background) << x << "," << y;
    EXPECT_FALSE(m_control.IsHoverTimerActive());
}

TEST_F(HtmlStaticTest, TextIsCentredVertically)
{
    Show("one line");
    ASSERT_EQ(m_control.Drawer().Atoms().size(), 1u);
    const HtmlRect& r = m_control.Drawer().Atoms()[0].m_rect;
    // top plus bottom is twice the run's middle, so the middle must lie within 3 pixels of 30,
    // half the 60-pixel height.
    EXPECT_LE(std::abs((r.top + r.bottom) - 60), 6) << r.top << ".." << r.bottom;
}

TEST_F(HtmlStaticTest, ClickOnALinkOpensItsTargetAndBesideItNothing)
{
    Show(kText);
    QTest::mouseClick(&m_control, Qt::LeftButton, {}, CentreOf(Link()));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], QUrl("https://example.com/manual"));

    // A left click on plain text and a right click on the link must both open nothing.
    QTest::mouseClick(&m_control, Qt::LeftButton, {}, CentreOf(m_control.Drawer().Atoms()[0]));
    QTest::mouseClick(&m_control, Qt::RightButton, {}, CentreOf(Link()));
    EXPECT_EQ(m_opened.size(), 1u);
}

TEST_F(HtmlStaticTest, ALinkThatCannotBeOpenedIsReported)
{
    qv::ScriptedUserMessages messages;
    // For this scope, user messages go to the scripted recorder instead of being shown.
    qv::ScopedUserMessages scope(messages);
    m_openerSucceeds = false;
    Show(kText);
    QTest::mouseClick(&m_control, Qt::LeftButton, {}, CentreOf(Link()));
    ASSERT_EQ(m_opened.size(), 1u);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The message is the error for the failed open, a blank line, then the target. An opener that
    // returns false is reported as kHtmlLinkNoAssociation.
    EXPECT_EQ(messages.shown[0].text,
              html_link_error_message(kHtmlLinkNoAssociation) + "\n\nhttps://example.com/manual");
    EXPECT_EQ(messages.shown[0].buttons, qv::MessageButtons::Ok);

    // A local file that is not there never reaches the opener.
    Show("<a href=\"/nonexistent-qv/manual.html\">manual</a>");
    QTest::mouseClick(&m_control, Qt::LeftButton, {}, CentreOf(Link()));
    EXPECT_EQ(m_opened.size(), 1u);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text,
              html_link_error_message(kHtmlLinkFileNotFound) + "\n\n/nonexistent-qv/manual.html");
}

TEST_F(HtmlStaticTest, OpenLinkPassesTheWholeTargetAsOneUrl)
{
    // Spaces, quotes and semicolons all stay inside one URL, and the query comes back whole.
    EXPECT_EQ(m_control.OpenLink("https://example.com/a b?x=1&y=\"2\"; rm -rf ~"), kHtmlLinkOpened);
    EXPECT_EQ(m_control.OpenLink("mailto:service@example.com"), kHtmlLinkOpened);
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[0].host(), "example.com");
    EXPECT_EQ(m_opened[0].query(QUrl::FullyDecoded), "x=1&y=\"2\"; rm -rf ~");
    EXPECT_EQ(m_opened[1].scheme(), "mailto");
    // An empty target is reported as not found and never reaches the opener.
    EXPECT_EQ(m_control.OpenLink(""), kHtmlLinkFileNotFound);
    EXPECT_EQ(m_opened.size(), 2u);
}

TEST_F(HtmlStaticTest, HoverColoursAndUnderlinesTheLinkAndShowsAHand)
{
    Show(kText);
    // Unhovered, the link shows no red and the arrow cursor.
    EXPECT_EQ(RedPixelsOnLink(), 0);
    EXPECT_EQ(m_control.cursor().shape(), Qt::ArrowCursor);

    m_pointer = CentreOf(Link());
    ASSERT_TRUE(WaitForHover(true));
    EXPECT_GT(RedPixelsOnLink(), 10);
    EXPECT_EQ(m_control.cursor().shape(), Qt::PointingHandCursor);

    m_pointer = QPoint(-100, -100);
    ASSERT_TRUE(WaitForHover(false));
    EXPECT_EQ(RedPixelsOnLink(), 0);
    EXPECT_EQ(m_control.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(HtmlStaticTest, TheControlsOwnCursorComesBack)
{
    m_control.setCursor(Qt::IBeamCursor);
    Show(kText);
    m_pointer = CentreOf(Link());
    ASSERT_TRUE(WaitForHover(true));
    EXPECT_EQ(m_control.cursor().shape(), Qt::PointingHandCursor);
    m_pointer = QPoint(-100, -100);
    ASSERT_TRUE(WaitForHover(false));
    // When hover ends, the cursor set on the control before is restored rather than the arrow.
    EXPECT_EQ(m_control.cursor().shape(), Qt::IBeamCursor);
}

TEST_F(HtmlStaticTest, OnlyATextWithLinksRunsTheHoverTimer)
{
    Show("no links here");
    // The timer runs only while the text holds a link, and it keeps running after hover ends.
    EXPECT_FALSE(m_control.IsHoverTimerActive());
    Show(kText);
    EXPECT_TRUE(m_control.IsHoverTimerActive());
    m_pointer = CentreOf(Link());
    ASSERT_TRUE(WaitForHover(true));
    m_pointer = QPoint(-100, -100);
    ASSERT_TRUE(WaitForHover(false));
    EXPECT_TRUE(m_control.IsHoverTimerActive());
}

TEST_F(HtmlStaticTest, ResizingAndSettingTheTextLayItOutAgain)
{
    Show(kText);
    m_pointer = CentreOf(Link());
    ASSERT_TRUE(WaitForHover(true));
    // The same text again: a new layout, with nothing hovered until the next tick.
    m_control.SetHTMLText(kText);
    m_control.grab();
    EXPECT_FALSE(Link().m_hover);

    const auto lines = [this] {
        // The line count is the highest m_line plus one.
        int last = 0;
        for (const CHTMLAtom& atom : m_control.Drawer().Atoms())
            last = std::max(last, atom.m_line);
        return last + 1;
    };
    EXPECT_EQ(lines(), 1);
    // Narrowed to 60 pixels, the text must wrap over more than two lines.
    m_control.resize(60, 120);
    m_control.grab();
    EXPECT_GT(lines(), 2);
}

struct CannedCase {
    // set is a pointer to one of the canned setters, called through ->* in the test.
    void (CHTMLStatic::*set)(const std::string&);
    std::uint32_t colour;
    std::uint16_t alignment;
};

class HtmlStaticCanned : public ::testing::TestWithParam<CannedCase>, public qv_test::WidgetApplication {};

TEST_P(HtmlStaticCanned, ShowsTheTextBoldInItsColour)
{
    CHTMLStatic control;
    control.resize(200, 40);
    (control.*GetParam().set)("Warning");
    control.grab();
    ASSERT_FALSE(control.Drawer().Atoms().empty());
    const CHTMLAtom& atom = control.Drawer().Atoms()[0];
    EXPECT_TRUE(atom.m_font.m_bold);
    EXPECT_EQ(atom.m_font.m_colour, GetParam().colour);
    EXPECT_EQ(atom.m_alignment, GetParam().alignment);
    EXPECT_EQ(atom.m_text, "Warning");
}

// Colours hold red in the low byte, so 0x0000FF is red and 0x008000 is green; only the centred
// setter changes the alignment.
INSTANTIATE_TEST_SUITE_P(Formats, HtmlStaticCanned, ::testing::Values(
    CannedCase{&CHTMLStatic::SetRedBoldText, 0x0000FF, kHtmlAlignLeft},
    CannedCase{&CHTMLStatic::SetCenteredRedBoldText, 0x0000FF, kHtmlAlignCenter},
    CannedCase{&CHTMLStatic::SetGreenBoldText, 0x008000, kHtmlAlignLeft},
    CannedCase{&CHTMLStatic::SetBoldText, 0x000000, kHtmlAlignLeft}));

} // namespace
