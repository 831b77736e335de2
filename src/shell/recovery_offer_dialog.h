#pragma once
// The offer of the recovery copies that runs which did not end normally (or
// ended at the session's request, keeping them) left: one row per copy, the
// page's file name (qv::left_copy_name), then when the copy was taken and how
// long ago or why it is damaged, then the page's folder; and the
// buttons Recover (the default: Enter), Discard (which asks first, Cancel
// the default) and Later (Escape). It fits small screens: the list scrolls.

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

private:
    // Whether the user confirms deleting the count copies listed (Cancel is
    // the default).
    bool MayDiscard(std::size_t count);

    QTreeWidget* m_list;
    QPushButton* m_recover;
    QPushButton* m_discard;
    QPushButton* m_later;
    Answer m_answer = Answer::Later;
};
