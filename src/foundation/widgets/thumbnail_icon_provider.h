#pragma once
// File icons for the thumbnail view of the picture dialog: a picture file
// shows a small copy of itself, anything else its usual icon. The pictures
// are loaded only when an icon is first drawn (on the user-interface thread,
// through load_image_file with its size limit) and kept scaled down.

#include <QFileIconProvider>

class CThumbnailIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;

    // True for the picture file names the thumbnails are made for.
    static bool IsPictureName(const QString& file_name);
};
