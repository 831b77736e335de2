#pragma once
// Draws a list entry whose text holds TABs: each TAB moves the text on to the
// next of the equally spaced tab stops, so the pieces of all entries stand in
// aligned columns. The entry's width (for the horizontal scroll range) is the
// laid-out text's width plus 16 pixels.

#include <QStyledItemDelegate>

#include <functional>

class CTabColumnDelegate : public QStyledItemDelegate {
public:
    // tabStop gives the current distance of the tab stops in pixels.
    CTabColumnDelegate(std::function<int()> tabStop, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where each TAB-separated piece of text starts, from the text's left edge.
    static QList<int> PieceOffsets(const QStringList& pieces, const QFontMetrics& metrics, int tabStop);

private:
    std::function<int()> m_tabStop;
};
