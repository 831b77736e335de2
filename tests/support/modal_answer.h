#pragma once
// Answers modal dialogs in tests once they are actually open: a timer looks
// for a shown modal dialog while the test waits inside the code that opens
// it (also one opened from inside another modal dialog), so nothing depends
// on when the event loop first gets round to a posted call.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

#include "support/wait_until.h"

namespace qv_test {

// The active modal window when it is shown, else null.
inline QWidget* open_modal_widget()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->isVisible() ? modal : nullptr;
}

// Acts once on the first modal dialog of a type that opens while the test
// waits in it, for tests that drive dialogs which run their own modal dialogs.
template <class Dialog>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(Dialog&)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<Dialog*>(open_modal_widget());
            if (dialog == nullptr)
                return;
            m_timer.stop();
            ++m_seen;
            m_act(*dialog);
        });
        m_timer.start();
    }
    // How many times it acted (0 or 1).
    int Seen() const { return m_seen; }

private:
    QTimer m_timer;
    std::function<void(Dialog&)> m_act;
    int m_seen = 0;
};

// The next modal dialog that opens above the one open now (if any) gets the
// action, which ends it with accept() or reject(). A dialog of another kind
// is a failure and is rejected; so is none opening within the deadline.
template <class Dialog>
void answer_next_dialog(std::function<void(Dialog&)> action)
{
    auto* look = new QTimer(QCoreApplication::instance());
    QElapsedTimer clock;
    clock.start();
    const QPointer<QWidget> under = open_modal_widget();
    look->setInterval(1);
    QObject::connect(look, &QTimer::timeout, look, [look, clock, under, action] {
        QWidget* modal = open_modal_widget();
        const bool opened = modal != nullptr && modal != under.data();
        if (!opened && clock.elapsed() < std::chrono::milliseconds(kWaitDeadline).count())
            return;
        look->stop();
        look->deleteLater();
        if (!opened) {
            ADD_FAILURE() << "the expected dialog did not open";
        } else if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            action(*dialog);
        } else {
            ADD_FAILURE() << "another dialog opened: " << modal->metaObject()->className();
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
        }
    });
    look->start();
}

} // namespace qv_test
