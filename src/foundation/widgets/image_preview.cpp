/*
 * Shows one image at its natural size: the whole control is filled with the base colour, then the
 * image is drawn either centred or from the top-left corner, clipped.
 */
#include "foundation/widgets/image_preview.h"

#include <QPainter>

CImagePreview::CImagePreview(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(120, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CImagePreview::SetImage(QImage image)
{
    m_image = std::move(image);
    update();
}

void CImagePreview::SetTopLeft(bool topLeft)
{
    m_topLeft = topLeft;
    update();
}

QPoint CImagePreview::ImageOrigin(QSize control, QSize image)
{
    // Integer halves: a 100-wide image in a 301-wide control starts at 100; a wider image starts
    // at 0.
    const int x = image.width() < control.width() ? (control.width() - image.width()) / 2 : 0;
    const int y = image.height() < control.height() ? (control.height() - image.height()) / 2 : 0;
    return {x, y};
}

void CImagePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (m_image.isNull())
        return;
    painter.setClipRect(rect());
    painter.drawImage(m_topLeft ? QPoint(0, 0) : ImageOrigin(size(), m_image.size()), m_image);
}
