#pragma once
// Dialog units of the packer's dialog templates turned into pixels through
// the dialog font: a quarter of the average character width horizontally, an
// eighth of the character height vertically.

#include <QFont>
#include <QFontMetricsF>
#include <QRect>
#include <QSize>

class dialog_units {
public:
    explicit dialog_units(const QFont& font)
    {
        const QFontMetricsF fm(font);
        base_x_ = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
        base_y_ = fm.height();
    }
    int x(int du) const { return static_cast<int>(du * base_x_ / 4.0 + 0.5); }
    int y(int du) const { return static_cast<int>(du * base_y_ / 8.0 + 0.5); }
    QRect rect(int left, int top, int width, int height) const
    {
        return QRect(x(left), y(top), x(width), y(height));
    }
    QSize size(int width, int height) const { return QSize(x(width), y(height)); }

private:
    double base_x_ = 6;
    double base_y_ = 13;
};
