#include "foundation/widgets/tab_page_names.h"

#include "foundation/widgets/accessible_names.h"

#include <QAccessibleWidget>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// The tab widget whose page the widget is; null for any other widget.
const QTabWidget* tabs_of_page(const QWidget& page)
{
    const auto* stack = qobject_cast<const QStackedWidget*>(page.parentWidget());
    const auto* tabs = stack != nullptr ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs != nullptr && tabs->indexOf(const_cast<QWidget*>(&page)) >= 0 ? tabs : nullptr;
}

// A plain widget as Qt shows it, but a page tab named by its tab's caption
// while it is a page, the caption as it reads now (the language may
// change): a widget's interface, once asked for, stays with it, and a page
// may be asked for before it joins its tabs.
class TabPageAccessible : public QAccessibleWidget {
public:
    explicit TabPageAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override
    {
        return tabs_of_page(*widget()) != nullptr ? QAccessible::PageTab : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text kind) const override
    {
        QString words = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && words.isEmpty())
            if (const QTabWidget* tabs = tabs_of_page(*widget()))
                words = qv::caption_as_name(tabs->tabText(tabs->indexOf(widget())));
        return words;
    }
};

// Every plain widget, as a page mostly is (made before it joins its tabs,
// it has no parent yet): the interface Qt gives one, asked for after every
// class of its own.
QAccessibleInterface* tab_page_factory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object->isWidgetType())
        return nullptr;
    return new TabPageAccessible(static_cast<QWidget*>(object));
}

bool g_installed = false;

} // namespace

void qv::name_tab_pages()
{
    if (g_installed)
        return;
    QAccessible::installFactory(tab_page_factory);
    g_installed = true;
}

bool qv::tab_pages_named()
{
    return g_installed;
}
