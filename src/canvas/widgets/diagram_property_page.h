#pragma once
// One tab page of a property dialog. It exchanges its values with its
// controls and tells its dialog, through pageModified, whenever its data
// starts or stops differing from what was applied last.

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
    void SetModified(bool modified);

    // Reports an edit whenever the user changes a value control of the page:
    // text typed into a field, a check box or radio button clicked, a choice
    // in a drop-down list, a spin box's value. Push buttons and lists are
    // left to the page, which reports what their commands change.
    void ReportEditsOfControls();

signals:
    void pageModified(bool modified);

protected:
    // Reports an edit whenever the user changes the control: text edits,
    // clicks, list and combo selections, spin box values.
    void ReportEditsOf(QWidget* control);

private:
    std::string m_key;
};
