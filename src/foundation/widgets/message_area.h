#pragma once
// The rule of every message window (a message box, a question, a formatted
// message): its whole text shows on the screen it opens on.
// - The text lies in a MessageArea: its lines wrap to the area's width, and
//   a text taller than the area scrolls in it (the area then takes the keys
//   by Tab, so the arrow and page keys scroll it). It is no control of its
//   own otherwise: no frame, no focus.
// - fit_message_window sizes the window as it is shown: as wide as its text
//   wants (its longest line, up to about seventy-five characters); wider, up
//   to the room its screen has, while that makes a text that is too tall fit;
//   as tall as the text then is, up to the room. It stays resizable, down to
//   a few lines of its text, its buttons below the area always in view.

#include <QScrollArea>

namespace qv {

class MessageArea : public QScrollArea {
    Q_OBJECT

public:
    // Holds the text (a control whose height follows its width).
    explicit MessageArea(QWidget* text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // A few lines of the text, beside a scroll bar.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The scroll bar shows exactly while the text at the area's whole width
    // is taller than the area (Qt's own choice keeps a bar once shown,
    // as the narrower text beside it is taller).
    void ShowScrollBarAsNeeded();
};

// Sizes a message window whose layout holds a MessageArea by the rule above
// (as it is shown: the window places itself anew then, or its caller's
// placing follows its size, see dialog_owner.h).
void fit_message_window(QWidget& window);

} // namespace qv
