#pragma once
// The text a screen reader reads of a control, one answering code for every
// text the program offers over the accessibility bus: a control's interface
// derives from it and gives the text it shows (and, where it has them, its
// cursor, selection and characters' boxes). Every query of a character, word,
// sentence, line or paragraph at, before or after an offset answers at once
// (text_items.h); Qt's own answer loops for good on some of them, and
// misreads others (the end as the cursor, the first item as its own
// predecessor). The text has no attributes: the run that holds any offset,
// the end included, is the whole text, as a reader that speaks a field up
// to the end of its last run needs it (Orca); an offset outside the text has
// an empty run at -1. Unless a control gives them: no cursor (it stands at
// 0), no selection, no characters' boxes, nothing kept from the reader.

#include <QAccessible>
#include <QString>

#include <vector>

namespace qv {

class AccessibleText : public QAccessibleTextInterface {
public:
    // The text the control shows.
    virtual QString Shown() const = 0;
    // Whether its characters are kept from a reader (a password): only its
    // length is told.
    virtual bool Secret() const { return false; }
    // Where its lines start as laid out, besides after its line breaks (a
    // one-line text: none).
    virtual std::vector<int> LineStarts() const { return {}; }

    QString text(int start, int end) const override;
    int characterCount() const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const final;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const final;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const final;
    QString attributes(int offset, int* start, int* end) const final;

    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    void selection(int selectionIndex, int* start, int* end) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int /*start*/, int /*end*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*start*/, int /*end*/) override {}
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*start*/, int /*end*/) override {}
};

} // namespace qv
