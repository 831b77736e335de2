/*
 * Walks a window's widgets and layouts depth first, in the order each layout shows them,
 * collecting every control that has a Tab stop, then links the collected controls with setTabOrder
 * so Tab follows that order.
 */
#include "foundation/widgets/tab_chain.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <tuple>
#include <vector>

namespace qv {

namespace {

// Whether the widget has a place in the Tab chain: it takes the focus by
// Tab, or it is a radio button, which Tab passes over while another of its
// group is checked (radio_group_tabs.h).
bool in_chain(const QWidget& w)
{
    const Qt::FocusPolicy policy = w.focusPolicy();
    return (policy & Qt::TabFocus) == Qt::TabFocus
           || (policy != Qt::NoFocus && qobject_cast<const QRadioButton*>(&w) != nullptr);
}

class ChainCollector {
public:
    explicit ChainCollector(QWidget* root) : m_root(root) {}

    void Widget(QWidget* w)
    {
        // Another window parented here, such as a dialog, keeps a chain of its own and is not
        // entered.
        if (w == nullptr || (w != m_root && w->isWindow()))
            return;
        // The root and widgets handing focus to a proxy get no place themselves; their children
        // are still walked.
        if (w != m_root && w->focusProxy() == nullptr && in_chain(*w))
            m_chain.push_back(w);
        // Container pages are not in any layout of the container, so each kind is walked through
        // its own children; other widgets through their layout.
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            Widget(tabs->tabBar());
            for (int i = 0; i < tabs->count(); ++i)
                Widget(tabs->widget(i));
        } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
            for (int i = 0; i < stack->count(); ++i)
                Widget(stack->widget(i));
        } else if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            Widget(scroll->widget());
        } else if (auto* splitter = qobject_cast<QSplitter*>(w)) {
            for (int i = 0; i < splitter->count(); ++i)
                Widget(splitter->widget(i));
        } else if (w->layout() != nullptr) {
            Layout(w->layout());
        }
    }

    const std::vector<QWidget*>& Chain() const { return m_chain; }

private:
    void Item(QLayoutItem* item)
    {
        if (item == nullptr)
            return;
        // Spacers have neither layout nor widget and are skipped.
        if (QLayout* inner = item->layout())
            Layout(inner);
        else if (QWidget* w = item->widget())
            Widget(w);
    }

    void Layout(QLayout* layout)
    {
        // The items in the order the layout shows them.
        std::vector<std::tuple<int, int, int>> places; // row, column, index
        if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            for (int i = 0; i < form->count(); ++i) {
                int row = 0;
                QFormLayout::ItemRole role = QFormLayout::LabelRole;
                form->getItemPosition(i, &row, &role);
                // A spanning row gets column 0, like a label.
                places.emplace_back(row, role == QFormLayout::FieldRole ? 1 : 0, i);
            }
        } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            const bool rightToLeft = grid->parentWidget() != nullptr && grid->parentWidget()->isRightToLeft();
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                // Negated columns sort right to left: columns 0, 1, 2 become 0, -1, -2, so column
                // 2 comes first.
                places.emplace_back(row, rightToLeft ? -column : column, i);
            }
        } else {
            bool reversed = false;
            if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
                const QBoxLayout::Direction direction = box->direction();
                const bool mirrored = box->parentWidget() != nullptr && box->parentWidget()->isRightToLeft();
                // A left-to-right box under a right-to-left parent reverses, a right-to-left box
                // under one reads forward again, and a vertical box reverses only when bottom to
                // top.
                reversed = direction == QBoxLayout::BottomToTop
                           || (direction == QBoxLayout::RightToLeft) != (mirrored && direction != QBoxLayout::TopToBottom);
            }
            for (int i = 0; i < layout->count(); ++i)
                places.emplace_back(0, reversed ? -i : i, i);
        }
        // Tuples compare by row, then column, then index, so equal places keep the layout's own
        // order; a spanning item sorts by its top-left cell.
        std::stable_sort(places.begin(), places.end());
        for (const auto& [row, column, index] : places)
            Item(layout->itemAt(index));
    }

    QWidget* m_root;
    std::vector<QWidget*> m_chain;
};

} // namespace

void order_tab_chain(QWidget* root)
{
    if (root == nullptr)
        return;
    ChainCollector collector(root);
    collector.Widget(root);
    const std::vector<QWidget*>& chain = collector.Chain();
    // Each call moves the next control to right after the previous one; an empty or one-item chain
    // changes nothing.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace qv
