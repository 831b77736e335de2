#pragma once
// An icon button of the dialogs: one icon for every state, a tooltip, always
// drawn raised, and a background derived from the button face colour while
// the mouse is over it or it is pressed.

#include <QColor>
#include <QToolButton>

#include <string>

class CXPStyleButtonST : public QToolButton {
    Q_OBJECT
public:
    explicit CXPStyleButtonST(QWidget* parent = nullptr);

    // Icon by resource id, tooltip when not empty, raised (not flat), and the
    // background colour derived from the current button face colour.
    void SetupToolButton(int icon_id, const std::string& tooltip);

    // The button face colour with each of red, green and blue moved 30 towards
    // the middle: below 0x80 it gains 30, from 0x80 on it loses 30.
    static QColor ActiveBackground(const QColor& face);

    // The background painted while the mouse is over the button or it is
    // pressed; invalid until set.
    void SetActiveBackground(const QColor& colour) { m_activeBackground = colour; }
    QColor GetActiveBackground() const { return m_activeBackground; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_activeBackground;
};
