#include "foundation/qt/load_image.h"

#include <QImageReader>

#include <array>

QImage load_image_file(const std::string& path)
{
    if (path.empty())
        return {};
    // A file's size says nothing of its decoded size; the limit keeps a small
    // file claiming a huge picture from taking the memory.
    QImageReader::setAllocationLimit(kImageAllocationLimitMiB);
    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    static const std::array<QByteArray, 5> kFormats = {"png", "jpeg", "jpg", "bmp", "gif"};
    const QByteArray format = reader.format().toLower();
    bool known = false;
    for (const QByteArray& f : kFormats)
        known = known || f == format;
    if (!known)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}
