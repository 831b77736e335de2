/*
 * Draws the dialogs' icon buttons. SetupToolButton sets the icon and tooltip and takes the hover
 * colour from the palette at that moment. paintEvent fills that colour under the style's own
 * tool-button drawing while the button is pressed or hovered.
 */
#include "foundation/widgets/xp_style_button.h"

#include "foundation/qt/resource_icons.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

int towards_middle(int channel)
{
    // Channels stay within 0..255: 0x20 becomes 0x3E and 0xF0 becomes 0xD2.
    return channel < 0x80 ? channel + 30 : channel - 30;
}

} // namespace

CXPStyleButtonST::CXPStyleButtonST(QWidget* parent)
    : QToolButton(parent)
{
    setIconSize(QSize(20, 20));
}

QColor CXPStyleButtonST::ActiveBackground(const QColor& face)
{
    return QColor(towards_middle(face.red()), towards_middle(face.green()), towards_middle(face.blue()));
}

void CXPStyleButtonST::SetupToolButton(int icon_id, const std::string& tooltip)
{
    // The colour is taken once. A later palette change shows only after SetupToolButton runs
    // again.
    m_activeBackground = ActiveBackground(palette().color(QPalette::Active, QPalette::Button));
    setIcon(resource_icon(icon_id));
    if (!tooltip.empty())
        setToolTip(QString::fromStdString(tooltip));
    setAutoRaise(false);
    update();
}

void CXPStyleButtonST::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Hover counts only while enabled, but a pressed button always counts.
    const bool active = isDown() || (isEnabled() && underMouse());
    if (active && m_activeBackground.isValid()) {
        option.palette.setColor(QPalette::Button, m_activeBackground);
        // The fill is inset by one pixel on each side, and the style is given the same colour as
        // its button colour.
        painter.fillRect(rect().adjusted(1, 1, -1, -1), m_activeBackground);
    }
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
