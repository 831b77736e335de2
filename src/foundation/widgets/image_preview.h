#pragma once
// The preview of a picture: drawn at its own size, never scaled; centred on
// an axis where it is smaller than the control, else from the left or top
// edge, clipped to the control.

#include <QImage>
#include <QWidget>

class CImagePreview : public QWidget {
    Q_OBJECT
public:
    explicit CImagePreview(QWidget* parent = nullptr);

    void SetImage(QImage image);
    const QImage& Image() const { return m_image; }

    // Where the picture's top-left corner goes in a control of that size.
    static QPoint ImageOrigin(QSize control, QSize image);

    QSize sizeHint() const override { return {200, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
