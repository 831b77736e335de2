#include "foundation/qt/load_image.h"

#include <QImageReader>

#include <array>
#include <atomic>
#include <cstdint>

namespace {

std::atomic<int> g_limitMiB{kImageMemoryLimitMiB};

// A reader on the file when its content is a picture of the four formats.
bool open_picture(const std::string& path, QImageReader& reader)
{
    if (path.empty())
        return false;
    reader.setFileName(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    static const std::array<QByteArray, 5> kFormats = {"png", "jpeg", "jpg", "bmp", "gif"};
    const QByteArray format = reader.format().toLower();
    for (const QByteArray& known : kFormats)
        if (known == format)
            return true;
    return false;
}

} // namespace

int image_memory_limit_mib()
{
    return g_limitMiB.load();
}

void set_image_memory_limit_mib(int mib)
{
    g_limitMiB.store(mib);
}

bool image_size_allowed(QSize size)
{
    return std::int64_t{size.width()} * size.height() * 4 <= std::int64_t{image_memory_limit_mib()} << 20;
}

QImage load_image_file(const std::string& path)
{
    // A file's size says nothing of its decoded size: the header's size is
    // checked before anything is decoded, and the reader itself refuses more
    // than a picture of 16 bits a channel at that size would take, so a small
    // file claiming a huge picture cannot take the memory.
    QImageReader::setAllocationLimit(2 * image_memory_limit_mib());
    QImageReader reader;
    if (!open_picture(path, reader))
        return {};
    const QSize announced = reader.size();
    if (announced.isValid() && !image_size_allowed(announced))
        return {};
    QImage image;
    if (!reader.read(&image) || !image_size_allowed(image.size()))
        return {};
    // 16 bits a channel (PNG) are more than a screen shows: kept at 8.
    if (image.depth() > 32)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

QSize image_file_size(const std::string& path)
{
    QImageReader reader;
    return open_picture(path, reader) ? reader.size() : QSize();
}
