// Finding the main window's active view and document, and every open document.
#include "foundation/widgets/active_view.h"

#include "foundation/debug_assert.h"
#include "support/widget_application.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using qv::CDocument;

// Two document classes, so that GetActiveDocumentOf can be checked against a class that matches
// and one that does not.
class PageDocument : public CDocument {};
class OtherDocument : public CDocument {};

// Shows the document it was given and does not own it.
class PageView : public QWidget, public qv::CView {
public:
    explicit PageView(CDocument* document) : m_document(document) {}
    CDocument* GetDocument() const override { return m_document; }

private:
    CDocument* m_document;
};
// A subclass view, used to show that GetActiveViewOf accepts derived classes.
class ZoomedPageView : public PageView {
    using PageView::PageView;
};
// A view that shows no document, so any lookup through it gives null.
class OtherView : public QWidget, public qv::CView {
public:
    CDocument* GetDocument() const override { return nullptr; }
};

class ActiveView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qv_test::ensure_widget_application(); }
    // The main window takes m_area as its central widget, so the MDI area lives and dies with
    // m_frame.
    void SetUp() override { m_frame.setCentralWidget(m_area); }
    // Puts the view in a new MDI child, shows it and makes it active. The child is returned so
    // that a test can make it active again later.
    QMdiSubWindow* open(QWidget* view)
    {
        QMdiSubWindow* child = m_area->addSubWindow(view);
        child->show();
        m_area->setActiveSubWindow(child);
        return child;
    }

    QMainWindow m_frame;
    QMdiArea* m_area = new QMdiArea;
    PageDocument m_page;
    OtherDocument m_other;
};

TEST_F(ActiveView, TheActiveChildsViewAndDocumentOnlyOfTheAskedClass)
{
    EXPECT_EQ(qv::GetActiveViewOf<PageView>(&m_frame), nullptr) << "no child window open";
    EXPECT_EQ(qv::GetMainActiveDocument(&m_frame), nullptr);

    auto* page = new ZoomedPageView(&m_page);
    QMdiSubWindow* pageChild = open(page);
    EXPECT_EQ(qv::GetMainActiveView(&m_frame), page);
    EXPECT_EQ(qv::GetActiveViewOf<PageView>(&m_frame), page) << "a derived view counts";
    EXPECT_EQ(qv::GetActiveViewOf<OtherView>(&m_frame), nullptr);
    EXPECT_EQ(qv::GetActiveDocumentOf<PageDocument>(&m_frame), &m_page);
    EXPECT_EQ(qv::GetActiveDocumentOf<OtherDocument>(&m_frame), nullptr);

    open(new OtherView);
    // Only the active child is looked at. The PageView in the other child is not searched for.
    EXPECT_EQ(qv::GetActiveViewOf<PageView>(&m_frame), nullptr) << "the active child shows another class";
    EXPECT_EQ(qv::GetMainActiveDocument(&m_frame), nullptr) << "that view shows no document";

    m_area->setActiveSubWindow(pageChild);
    EXPECT_EQ(qv::GetActiveViewOf<PageView>(&m_frame), page);
}

// Without an MDI area, the main window's central widget is taken as the view.
TEST_F(ActiveView, APlainFramesViewIsTestedAgainstTheClassToo)
{
    QMainWindow plain;
    auto* page = new PageView(&m_page);
    plain.setCentralWidget(page);
    EXPECT_EQ(qv::GetActiveViewOf<PageView>(&plain), page);
    EXPECT_EQ(qv::GetActiveViewOf<OtherView>(&plain), nullptr);
    EXPECT_EQ(qv::GetActiveDocumentOf<PageDocument>(&plain), &m_page);
    std::vector<CDocument*> all;
    qv::GetAllDocuments(&plain, all);
    EXPECT_EQ(all, std::vector<CDocument*>{&m_page});
}

// A null main window gives null without an assertion. A widget that is no QMainWindow gives null
// with one assertion. GetAllDocuments empties its vector first even for null, and it asserts as
// well.
TEST_F(ActiveView, NoMainWindowOrOneThatIsNoFrameGivesNull)
{
    const int asserts = qv::debug_assert_count();
    EXPECT_EQ(qv::GetMainActiveView(nullptr), nullptr);
    EXPECT_EQ(qv::debug_assert_count() - asserts, 0);
    QWidget notAFrame;
    EXPECT_EQ(qv::GetActiveViewOf<PageView>(&notAFrame), nullptr);
    EXPECT_EQ(qv::debug_assert_count() - asserts, 1);
    std::vector<CDocument*> all{&m_page};
    qv::GetAllDocuments(nullptr, all);
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(qv::debug_assert_count() - asserts, 2);
}

// The vector is emptied before filling, so m_page is not kept from before. Each document is listed
// once, in the order its first view was opened, whichever child is active. OtherView adds nothing.
TEST_F(ActiveView, EveryDocumentOnceInTheOrderItWasOpened)
{
    open(new PageView(&m_other));
    open(new PageView(&m_page));
    QMdiSubWindow* second = open(new PageView(&m_other)); // a second view of the first document
    open(new OtherView);
    m_area->setActiveSubWindow(second);
    std::vector<CDocument*> all{&m_page};
    qv::GetAllDocuments(&m_frame, all);
    EXPECT_EQ(all, (std::vector<CDocument*>{&m_other, &m_page}));
}

} // namespace
