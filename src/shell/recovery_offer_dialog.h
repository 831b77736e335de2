#pragma once
// The offer of the recovery copies that runs which did not end normally (or
// ended at the session's request, keeping them) left: one row per copy, the
// page's file name (qv::left_copy_name), then when the copy was taken and how
// long ago or why it is damaged, then the page's folder; and the
// buttons Recover (the default: Enter), Discard (which asks first, Cancel
// the default) and Later (Escape). It opens as wide as its rows want, up to
// its screen's room; where that is too narrow, a folder is shortened at its
// start, keeping its end, then a page's name in its middle, then a copy's
// state at its end: nothing lies beyond the list's right edge, and each
// row's tip holds its whole texts. It fits small screens: the list scrolls.

#include "shell/recovery_store.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;

class CRecoveryOfferDlg : public QDialog {
    Q_OBJECT

public:
    enum class Answer { Recover, Discard, Later };

    CRecoveryOfferDlg(const std::vector<qv::LeftCopy>& copies, QWidget* parent);

    // Shows the dialog and waits for the answer (Later when it is closed).
    Answer Ask();

    // "how long ago" of a copy written at written, seen at now (seconds since 1970).
    static std::string Age(std::int64_t written, std::int64_t now);

    QTreeWidget* List() const { return m_list; }
    QPushButton* Button(Answer answer) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the user confirms deleting the count copies listed (Cancel is
    // the default).
    bool MayDiscard(std::size_t count);
    // The width a column's header and rows take whole.
    int NeededWidth(int column) const;
    // Gives the page's name, the copy's state and the folder their widths
    // within the list's.
    void FitColumns();

    QTreeWidget* m_list;
    QPushButton* m_recover;
    QPushButton* m_discard;
    QPushButton* m_later;
    Answer m_answer = Answer::Later;
};
