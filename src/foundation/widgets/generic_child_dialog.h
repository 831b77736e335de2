#pragma once
// A dialog that lives as a child window inside another dialog: placed exactly
// over a placeholder control of the parent (and kept there when the parent's
// layout moves or resizes the placeholder), or at a given point. It tells its
// parent about events through NotifyParent, which carries the child's own
// identifier. A derived class names its template and builds its controls on
// a layout in BuildControls.

#include <QPointer>
#include <QWidget>

#include <cstdint>

// A parent that receives its child dialogs' notifications.
class CChildDialogHost {
public:
    virtual ~CChildDialogHost() = default;
    // A notification from the child with this identifier; the answer goes back to the child.
    virtual std::intptr_t OnChildNotify(int child_id, int message, std::intptr_t value) = 0;
};

class CGenericChildDialog : public QWidget {
    Q_OBJECT
public:
    CGenericChildDialog();
    ~CGenericChildDialog() override;

    // The dialog template the derived class stands for.
    virtual int GetTemplateID() const = 0;

    // Creates the child in the parent over the placeholder (a widget inside
    // the parent), with the placeholder's rectangle, and puts it directly after
    // the placeholder in the tab order. A missing parent or placeholder is a
    // debug assertion; the child is then created where it can be.
    void CreateInPlaceholder(QWidget* parent, QWidget* placeholder, int own_id);

    // Creates the child in the parent with its top-left corner at point plus
    // the offset's top-left (none: no offset), at its preferred size.
    void CreateAt(QWidget* parent, QPoint point, int own_id, const QRect* offset = nullptr);

    // Sends the message to the parent with the child's own identifier; the
    // parent's answer, or 0 when the parent takes no notifications.
    std::intptr_t NotifyParent(int message, std::intptr_t value);

    int OwnId() const { return m_ownId; }

protected:
    // Builds the child's controls; called once, on creation.
    virtual void BuildControls() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Create(QWidget* parent, int own_id);
    void FollowPlaceholder();
    void PlaceAfterInTabOrder(QWidget* predecessor);

    int m_ownId = 0;
    QPointer<QWidget> m_parentWindow;
    QPointer<QWidget> m_placeholder;
    bool m_built = false;
};
