#pragma once
// What the program tells a screen reader, for a scope: every accessibility
// event sent while the scope lasts, as Qt hands it to the platform (with
// QAccessible::isActive(), see accessibility_on.h), recorded in place of
// the platform's handler, which is put back when the scope ends.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>

#include <string>
#include <utility>
#include <vector>

namespace qv_test {

class AccessibilityTold {
public:
    struct Told {
        QAccessible::Event type;
        QPointer<QObject> object;
        // The interface the event names (an item's, with a child).
        QAccessible::Id id;
        // The same interface, to compare with, never to read: it may be gone.
        const QAccessibleInterface* iface = nullptr;
        // What a reader reads with the event, read as it is told: the name of
        // what is told focused, the new description of a description's change.
        std::string text;
        // A text selection's ends and the cursor, as told.
        int selectionStart = -1;
        int selectionEnd = -1;
        int cursor = -1;
    };

    AccessibilityTold() : m_previous(QAccessible::installUpdateHandler(record)) { s_told = this; }
    ~AccessibilityTold()
    {
        s_told = nullptr;
        QAccessible::installUpdateHandler(m_previous);
    }
    AccessibilityTold(const AccessibilityTold&) = delete;
    AccessibilityTold& operator=(const AccessibilityTold&) = delete;

    const std::vector<Told>& All() const { return m_all; }
    void Forget() { m_all.clear(); }
    // The events told since the last take (or the start), forgotten.
    std::vector<Told> Take() { return std::exchange(m_all, {}); }

    // The events of a type told so far, in their order.
    std::vector<Told> OfType(QAccessible::Event type) const
    {
        std::vector<Told> found;
        for (const Told& told : m_all)
            if (told.type == type)
                found.push_back(told);
        return found;
    }

private:
    static void record(QAccessibleEvent* event)
    {
        if (s_told == nullptr)
            return;
        QAccessibleInterface* named = event->accessibleInterface();
        Told told{event->type(), event->object(), named != nullptr ? QAccessible::uniqueId(named) : 0, named, {}};
        if (named != nullptr && event->type() == QAccessible::Focus)
            told.text = named->text(QAccessible::Name).toStdString();
        else if (named != nullptr && event->type() == QAccessible::DescriptionChanged)
            told.text = named->text(QAccessible::Description).toStdString();
        if (event->type() == QAccessible::TextSelectionChanged) {
            const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
            told.selectionStart = selection->selectionStart();
            told.selectionEnd = selection->selectionEnd();
            told.cursor = selection->cursorPosition();
        } else if (event->type() == QAccessible::TextCaretMoved) {
            told.cursor = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        }
        s_told->m_all.push_back(told);
    }

    static inline AccessibilityTold* s_told = nullptr;
    QAccessible::UpdateHandler m_previous;
    std::vector<Told> m_all;
};

} // namespace qv_test
