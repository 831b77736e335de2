#include "foundation/widgets/tab_ctrl_ssl.h"

#include "foundation/qt/resource_icons.h"

#include <QEvent>
#include <QTabBar>

namespace {

constexpr int kTabImageSize = 10;

} // namespace

CTabCtrlSSL::CTabCtrlSSL(QWidget* parent)
    : QTabWidget(parent)
{
    tabBar()->installEventFilter(this);
}

bool CTabCtrlSSL::eventFilter(QObject* watched, QEvent* event)
{
    // The tab widget hands its focus to the tab bar: Qt would take a hidden
    // bar as the next stop of Tab, and Tab would never leave the control before it.
    if (watched == tabBar() && (event->type() == QEvent::HideToParent || event->type() == QEvent::ShowToParent))
        tabBar()->setFocusPolicy(event->type() == QEvent::HideToParent ? Qt::NoFocus : Qt::TabFocus);
    return QTabWidget::eventFilter(watched, event);
}

void CTabCtrlSSL::CreateTabImages()
{
    m_images = {resource_icon(102), resource_icon(101)};
    setIconSize(QSize(kTabImageSize, kTabImageSize));
}

void CTabCtrlSSL::ClearTabImages()
{
    for (int tab = 0; tab < count(); ++tab)
        SetTabImage(tab, 0);
}

bool CTabCtrlSSL::SetTabImage(int tab, int n)
{
    if (tab < 0 || tab >= count())
        return false;
    const bool in_list = n >= 1 && n <= static_cast<int>(m_images.size());
    // The number travels with its tab when tabs are inserted or removed.
    tabBar()->setTabData(tab, in_list ? n : 0);
    setTabIcon(tab, in_list ? m_images[static_cast<std::size_t>(n - 1)] : QIcon());
    return true;
}

int CTabCtrlSSL::GetTabImage(int tab) const
{
    if (tab < 0 || tab >= count())
        return 0;
    return tabBar()->tabData(tab).toInt();
}
