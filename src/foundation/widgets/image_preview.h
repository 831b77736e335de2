#pragma once
// The preview of a picture: drawn at its own size, never scaled, clipped to
// the control; centred on an axis where it is smaller than the control, else
// from the left or top edge, or always from the top-left corner.

#include <QImage>
#include <QWidget>

class CImagePreview : public QWidget {
    Q_OBJECT
public:
    explicit CImagePreview(QWidget* parent = nullptr);

    void SetImage(QImage image);
    const QImage& Image() const { return m_image; }

    // The picture from the top-left corner instead of centred.
    void SetTopLeft(bool topLeft);

    // Where the picture's top-left corner goes in a control of that size.
    static QPoint ImageOrigin(QSize control, QSize image);

    QSize sizeHint() const override { return {200, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    bool m_topLeft = false;
};
