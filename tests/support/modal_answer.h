#pragma once
// Acts once on the first modal dialog of a type that opens while the test
// waits in it (also one opened from inside another modal dialog), for tests
// that drive dialogs which run their own modal dialogs.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qv_test {

template <class Dialog>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(Dialog&)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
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

} // namespace qv_test
