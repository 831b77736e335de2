// A list, a tree or a table that the keys reach is told to a screen reader
// with its current item, after the view itself, once: by Tab, by Shift+Tab
// and by its label's access key, in a list, in a tree (the current item a
// child of an expanded branch, its row counted among the rows shown) and in
// a table (the current cell off the first column). A click tells only the
// item it makes current, as Qt does; a view without the keys is not told.

#include "foundation/widgets/current_item_told.h"

#include "support/accessibility_on.h"
#include "support/accessibility_told.h"
#include "support/scoped_application_rule.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

// A view with its current item set, and that item's text.
struct ViewKind {
    const char* name;
    std::function<QAbstractItemView*()> make;
    const char* current;
};

void PrintTo(const ViewKind& kind, std::ostream* out)
{
    *out << kind.name;
}

const ViewKind kViewKinds[] = {
    {"List",
     [] {
         auto* list = new QListWidget;
         list->addItems({QStringLiteral("Pump"), QStringLiteral("Valve"), QStringLiteral("Tank")});
         list->setCurrentRow(1);
         return list;
     },
     "Valve"},
    {"Tree",
     [] {
         auto* tree = new QTreeWidget;
         tree->setHeaderLabels({QStringLiteral("Texts")});
         auto* first = new QTreeWidgetItem(tree, {QStringLiteral("Labels")});
         new QTreeWidgetItem(first, {QStringLiteral("Title")});
         auto* second = new QTreeWidgetItem(tree, {QStringLiteral("Messages")});
         new QTreeWidgetItem(second, {QStringLiteral("Alarm")});
         auto* current = new QTreeWidgetItem(second, {QStringLiteral("Warning")});
         tree->expandAll();
         tree->setCurrentItem(current);
         return tree;
     },
     "Warning"},
    {"Table",
     [] {
         auto* table = new QTableWidget(3, 2);
         for (int row = 0; row < 3; ++row)
             for (int column = 0; column < 2; ++column)
                 table->setItem(row, column, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
         table->setCurrentCell(2, 1);
         return table;
     },
     "r2c1"},
};

// How the view gets the keys.
enum class Arrival { Tab, ShiftTab, AccessKey, Click };

void PrintTo(Arrival arrival, std::ostream* out)
{
    *out << (arrival == Arrival::Tab ? "Tab" : arrival == Arrival::ShiftTab ? "ShiftTab"
                                           : arrival == Arrival::AccessKey ? "AccessKey"
                                                                           : "Click");
}

class CurrentItemTold : public ::testing::TestWithParam<std::tuple<ViewKind, Arrival>>,
                        public qv_test::WidgetApplication {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_accessibility.On());
        m_view = std::get<0>(GetParam()).make();
        auto* layout = new QVBoxLayout(&m_window);
        auto* label = new QLabel(QStringLiteral("&Items:"));
        label->setBuddy(m_view);
        layout->addWidget(m_before);
        layout->addWidget(label);
        layout->addWidget(m_view);
        layout->addWidget(m_after);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window, qv_test::kWaitDeadlineMs));
    }

    // The name of the item an event told, as a reader reads it.
    static QString name_told(const qv_test::AccessibilityTold::Told& told)
    {
        QAccessibleInterface* item = QAccessible::accessibleInterface(told.id);
        return item != nullptr ? item->text(QAccessible::Name) : QString();
    }

    qv_test::AccessibilityOn m_accessibility;
    QWidget m_window;
    QLineEdit* m_before = new QLineEdit;
    QLineEdit* m_after = new QLineEdit;
    QAbstractItemView* m_view = nullptr;
};

TEST_P(CurrentItemTold, TheCurrentItemIsToldAfterTheView)
{
    const auto& [kind, arrival] = GetParam();
    const qv_test::ScopedApplicationRule rule(qv::tell_current_items);
    (arrival == Arrival::ShiftTab ? m_after : m_before)->setFocus();
    ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::focusWidget() != nullptr && !m_view->hasFocus(); }));
    const qv_test::AccessibilityTold told;

    QString expected = QString::fromUtf8(kind.current);
    switch (arrival) {
    case Arrival::Tab: QTest::keyClick(m_before, Qt::Key_Tab); break;
    case Arrival::ShiftTab: QTest::keyClick(m_after, Qt::Key_Backtab, Qt::ShiftModifier); break;
    case Arrival::AccessKey: QTest::keyClick(&m_window, Qt::Key_I, Qt::AltModifier); break;
    case Arrival::Click: {
        // The first row's first item, which the click makes current.
        const QModelIndex first = m_view->model()->index(0, 0);
        expected = first.data().toString();
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(first).center());
        break;
    }
    }
    ASSERT_TRUE(qv_test::wait_until([&] { return m_view->hasFocus(); }));

    // The view told focused, then its current item, once; no other item.
    const QAccessible::Id viewId = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(m_view));
    const bool itemTold = qv_test::wait_until([&] {
        bool viewTold = false;
        for (const auto& event : told.OfType(QAccessible::Focus)) {
            if (event.id == viewId)
                viewTold = true;
            else if (viewTold && name_told(event) == expected)
                return true;
        }
        return false;
    });
    EXPECT_TRUE(itemTold) << "the current item \"" << expected.toStdString() << "\" not told after the view";
    int items = 0;
    for (const auto& event : told.OfType(QAccessible::Focus))
        if (event.id != viewId) {
            ++items;
            EXPECT_EQ(name_told(event).toStdString(), expected.toStdString()) << "another item told";
        }
    EXPECT_EQ(items, 1) << "the current item not told once";
}

INSTANTIATE_TEST_SUITE_P(Paths, CurrentItemTold,
                         ::testing::Combine(::testing::ValuesIn(kViewKinds),
                                            ::testing::Values(Arrival::Tab, Arrival::ShiftTab, Arrival::AccessKey,
                                                              Arrival::Click)),
                         [](const ::testing::TestParamInfo<std::tuple<ViewKind, Arrival>>& param) {
                             std::string arrival = ::testing::PrintToString(std::get<1>(param.param));
                             return std::string(std::get<0>(param.param).name) + "_" + arrival;
                         });

} // namespace
