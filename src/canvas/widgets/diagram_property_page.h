#pragma once
// One tab page of a property dialog. It exchanges its values with its
// controls and tells its dialog, through pageModified, whenever its data
// starts or stops differing from what was applied last.
//
// Every value control of a page reports the user's edits by itself: a field
// typed into, a check box or radio button clicked, a choice in a drop-down
// list, a spin box's value, a colour chosen in a colour box. The page finds
// them (ReportEditsOfControls) when it is polished or shown and when it
// joins a property dialog, so a page lists none of its fields. Push buttons
// and lists are left to the page, which reports what their commands change,
// as it does for a control it keeps out (KeepOutOfEditReports).
//
// The page also remembers what the user edited since its controls were
// filled (ForgetEdits): a dialog writes back only that, so a value the user
// left alone keeps what the object holds, even one its control cannot show
// as it is (a font face the list lacks, a number the field rounds).

#include <QWidget>

#include <string>

class CDiagramPropertyPage : public QWidget {
    Q_OBJECT

public:
    // The key names the page across dialogs of the same kind (the remembered
    // page); the property-item pages use their item's type name.
    explicit CDiagramPropertyPage(std::string key, QWidget* parent = nullptr);

    const std::string& GetPageKey() const { return m_key; }

    // save: takes the controls' values into the page, false (with the page
    // telling the user why) when one is refused; !save: fills the controls.
    virtual bool UpdateData(bool save);

    // Reports an edit (true) or that the page matches the applied data again.
    // An edit reported counts until ForgetEdits.
    void SetModified(bool modified);

    // Whether the user changed anything on the page since ForgetEdits: a
    // value control, or what the page reported of its buttons and lists.
    bool IsEdited() const { return m_edited; }
    // Whether the user changed that value control since ForgetEdits.
    bool IsEdited(const QWidget* control) const;
    // Nothing on the page counts as edited: its controls show what was just
    // filled in or written into the object.
    void ForgetEdits();

    // Has every value control of the page that does not report yet report
    // the user's edits from now on (see above); a control is connected once
    // however often this runs.
    void ReportEditsOfControls();

signals:
    void pageModified(bool modified);

protected:
    // Leaves the control out of ReportEditsOfControls: one whose edits the
    // page reports itself, or one that holds nothing of the object (a sample
    // text). Called before the page is first shown (in its constructor).
    void KeepOutOfEditReports(QWidget* control);

    bool event(QEvent* event) override;

private:
    // Reports an edit whenever the user changes the control.
    void ReportEditsOf(QWidget* control);

    std::string m_key;
    bool m_edited = false;
};
