#pragma once
// Where a drawing put ink: the bounding box of the pixels of an image that
// differ from its background.

#include <QImage>
#include <QRect>

namespace qv_test {

// The box within area (the whole image when empty) of the pixels that are not
// the background colour; an empty box when there are none.
inline QRect ink_box(const QImage& image, QRgb background, QRect area = QRect())
{
    if (area.isEmpty())
        area = image.rect();
    area &= image.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

} // namespace qv_test
