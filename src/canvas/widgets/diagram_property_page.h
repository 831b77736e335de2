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

signals:
    void pageModified(bool modified);

private:
    std::string m_key;
};
