/*
 * Draws the packer's parcel icon with QPainter at 16, 32 and 48 pixels and gathers the three into
 * one QIcon, which picks the nearest size for each use.
 */
#include "bundlery/app/packer_icon.h"

#include <QPainter>
#include <QPixmap>

namespace qv::packer {

namespace {

QPixmap draw_icon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A parcel: a box with a band and the letter Z for the archive.
    p.setPen(QPen(QColor(0x5a, 0x3a, 0x12), s / 16));
    p.setBrush(QColor(0xd9, 0xa4, 0x5b));
    p.drawRoundedRect(QRectF(s * 0.1, s * 0.18, s * 0.8, s * 0.72), s * 0.08, s * 0.08);
    // The band's left edge of 0.44 plus half its width of 0.12 puts it on the centre line.
    p.fillRect(QRectF(s * 0.44, s * 0.18, s * 0.12, s * 0.72), QColor(0x8c, 0x5a, 0x1e));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(s * 0.42));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, s * 0.18, s, s * 0.72), Qt::AlignCenter, QStringLiteral("Z"));
    return pixmap;
}

} // namespace

QIcon packer_icon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(draw_icon(size));
    return icon;
}

} // namespace qv::packer
