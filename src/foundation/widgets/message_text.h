#pragma once
// The text of a message window: plain text that wraps to any width, so that
// none of it lies beyond the window's edge. Lines break between words, and
// also after a "/", so that a long path wraps at its folders; a word wider
// than the whole width (a long name without one) breaks where it must. A
// line break in the text starts a new line.
//
// It is a label to a screen reader, which reads the text as it was given.

#include <QFont>
#include <QLabel>
#include <QStringList>

#include <map>

namespace qv {

class MessageText : public QLabel {
    Q_OBJECT

public:
    explicit MessageText(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // As wide as its longest line, up to about seventy-five characters.
    QSize sizeHint() const override;
    // As wide as its longest word, up to about a dozen characters: narrower
    // still, a word breaks where it must.
    QSize minimumSizeHint() const override;

    // The lines the text is laid out in at that width, as it is painted.
    QStringList LinesAt(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the text measures in its font, kept while they stay.
    struct Measures {
        QString text;
        QFont font;
        int widestLine = 0;
        int widestWord = 0;
        std::map<int, int> heights; // by the width of its lines
    };
    const Measures& Measured() const;

    mutable Measures m_measures;
    mutable bool m_measured = false;
};

} // namespace qv
