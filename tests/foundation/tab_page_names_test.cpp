// A tab widget's page as a screen reader finds it: a page tab named by its
// tab's caption (without the access-key mark), following the caption when
// it changes; a page whose code named it keeps that name, a page of a class
// Qt reads in its own way (a group box) keeps its role, and a control on a
// page and a plain widget elsewhere are as Qt shows them.

#include "foundation/widgets/tab_page_names.h"

#include "support/widget_application.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

class TabPageNames : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    void SetUp() override { qv::name_tab_pages(); }

    static std::string name_of(QWidget* widget)
    {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).toStdString();
    }
    static QAccessible::Role role_of(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->role(); }

    QWidget m_window;
    QTabWidget* m_tabs = new QTabWidget(&m_window);
};

TEST_F(TabPageNames, EachPageIsThePageOfItsTab)
{
    auto* font = new QWidget;
    auto* inside = new QWidget(font);
    auto* named = new QWidget;
    named->setAccessibleName(QStringLiteral("Colours and lines"));
    auto* group = new QGroupBox(QStringLiteral("Frame"));
    m_tabs->addTab(font, QStringLiteral("&Font"));
    m_tabs->addTab(named, QStringLiteral("&Colours"));
    m_tabs->addTab(group, QStringLiteral("F&rame"));
    auto* elsewhere = new QWidget(&m_window);

    struct Row {
        const char* what;
        QWidget* widget;
        QAccessible::Role role;
        std::string name;
    };
    const Row rows[] = {
        {"a plain page", font, QAccessible::PageTab, "Font"},
        {"a page its code named", named, QAccessible::PageTab, "Colours and lines"},
        {"a group box as a page", group, QAccessible::Grouping, "Frame"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(role_of(row.widget), row.role);
        EXPECT_EQ(name_of(row.widget), row.name);
    }
    for (QWidget* plain : {inside, elsewhere})
        EXPECT_NE(role_of(plain), QAccessible::PageTab);

    // The caption changes (another language): so does the name.
    m_tabs->setTabText(0, QStringLiteral("&Písmo"));
    EXPECT_EQ(name_of(font), "Písmo");
}

} // namespace
