/*
 * Supplies file icons that show a picture file as its own thumbnail. icon hands each picture file
 * to a ThumbnailEngine owned by the returned QIcon. The engine loads the file on its first paint,
 * keeps a copy at most 96 pixels on a side, and draws it centred and fitted in any requested
 * rectangle. Other files get the base provider's icon.
 */
#include "foundation/widgets/thumbnail_icon_provider.h"

#include "foundation/qt/load_image.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>

namespace {

constexpr int kThumbnailSide = 96;

// Draws the picture fitted into the requested rectangle; loads it once.
class ThumbnailEngine : public QIconEngine {
public:
    explicit ThumbnailEngine(QString path)
        : m_path(std::move(path))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        const QImage& image = Thumbnail();
        // A file that failed to load paints nothing, leaving the pixmap transparent.
        if (image.isNull())
            return;
        // Fitted with its aspect kept, then centred: a 96 x 48 thumbnail in a 32 x 32 rectangle
        // becomes 32 x 16, drawn 8 pixels down.
        const QSize size = image.size().scaled(rect.size(), Qt::KeepAspectRatio);
        const QRect target(rect.x() + (rect.width() - size.width()) / 2,
                           rect.y() + (rect.height() - size.height()) / 2, size.width(), size.height());
        painter->drawImage(target, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // Filled first because a new QPixmap's contents are undefined.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // A clone starts unloaded and reads the file again on its own first paint.
    QIconEngine* clone() const override { return new ThumbnailEngine(m_path); }

private:
    const QImage& Thumbnail()
    {
        if (!m_loaded) {
            // Marked before the attempt, so a file that fails to load is not retried on every
            // paint.
            m_loaded = true;
            const QImage picture = load_image_file(m_path.toStdString());
            if (!picture.isNull()) {
                // Only larger pictures are shrunk: 40 x 30 stays as it is, while 200 x 100 becomes
                // 96 x 48.
                m_thumbnail = picture.width() > kThumbnailSide || picture.height() > kThumbnailSide
                    ? picture.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    : picture;
            }
        }
        return m_thumbnail;
    }

    QString m_path;
    bool m_loaded = false;
    QImage m_thumbnail;
};

} // namespace

bool CThumbnailIconProvider::IsPictureName(const QString& file_name)
{
    const QString suffix = QFileInfo(file_name).suffix().toLower();
    // Judged by suffix alone, case-insensitively; the file's content is not checked.
    return suffix == "png" || suffix == "jpg" || suffix == "jpeg" || suffix == "bmp" || suffix == "gif";
}

QIcon CThumbnailIconProvider::icon(const QFileInfo& info) const
{
    if (info.isFile() && IsPictureName(info.fileName()))
        return QIcon(new ThumbnailEngine(info.absoluteFilePath()));
    return QFileIconProvider::icon(info);
}
