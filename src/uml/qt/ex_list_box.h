#pragma once
// The list box of the class-diagram member dialogs. An entry is dragged to
// another place with the left button (its item data travels with it); a
// TAB in an entry's text starts the next column at half the list's width,
// so key and value lines stand in two aligned columns; the horizontal scroll
// range follows the longest entry. The dialog hears of a double click, of
// the Delete key and of the end of every left-button press through signals.
//
// Item data: each entry can carry one pointer (the member object a dialog
// shows in that line), kept under kItemDataRole.

#include <QListWidget>
#include <QString>

class CExListBox : public QListWidget {
    Q_OBJECT

public:
    static constexpr int kItemDataRole = Qt::UserRole;

    explicit CExListBox(QWidget* parent = nullptr);

    // Appends an entry; its index.
    int AddString(const QString& text);
    // Inserts an entry at index (at the end for an index outside the list); its index.
    int InsertString(int index, const QString& text);
    // Removes entry index; an index outside the list does nothing.
    void DeleteString(int index);
    // Removes every entry.
    void ResetContent() { clear(); }
    int GetCount() const { return count(); }
    // The text of entry index; "" outside the list.
    QString GetText(int index) const;

    // The selected entry's index; -1 when none is selected.
    int GetCurSel() const;
    // Selects entry index and makes it current; -1 (or an index outside the
    // list) leaves no entry selected and none current.
    void SetCurSel(int index);

    // The pointer that entry index carries; null outside the list or when none is set.
    void* GetItemDataPtr(int index) const;
    void SetItemDataPtr(int index, void* pointer);

    // The distance of the equally spaced tab stops: half the list's inner width.
    int TabStopWidth() const;
    // The index of the entry being dragged; -1 when no drag is under way.
    int DragIndex() const { return m_dragIndex; }

signals:
    // A double click in the list.
    void listDoubleClicked();
    // The Delete key went down in the list (the key goes no further).
    void deletePressed();
    // The left button was released over the list, after a dragged entry was
    // moved; on every release, whether an entry moved or not.
    void moved();
    // A dragged entry moved to another place (just before moved).
    void entryDragged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_dragIndex = -1;
};
