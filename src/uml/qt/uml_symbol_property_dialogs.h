#pragma once
// The property dialogs of the interface and the package symbols: the name,
// the font and the fill colour. Everything waits until OK (or a Yes to the
// question whether to apply the edits); Cancel writes nothing. The interface takes any name, an empty one too; the package
// renames through CUMLEntityPackage::Rename, whose refusal (another element
// of the page bears the name, message 208) keeps the dialog open with
// nothing written.

#include "uml/qt/uml_shape_property_dialog.h"

class QLineEdit;

class CUMLSymbolPropertyDialog : public CUMLShapePropertyDialog {
    Q_OBJECT

public:
    using CUMLShapePropertyDialog::CUMLShapePropertyDialog;

    // Name, font and colour from the shape; the controls when they exist.
    void LoadValues() override;
    // ApplyValues; when it took the edits, the dialog hidden.
    void OnOK() override;
    void OnCancel() override;

    QLineEdit* NameEdit() const { return m_nameEdit; }

protected:
    void BuildPage(QWidget* page, QBoxLayout* layout) override;
    std::string NameText() const;

private:
    QLineEdit* m_nameEdit = nullptr;
};

class CUMLInterfacePropertyDialog : public CUMLSymbolPropertyDialog {
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 105;

    explicit CUMLInterfacePropertyDialog(QWidget* parent = nullptr);
    // Title (an empty one too), fill colour and font into the shape.
    bool WriteValues() override;
};

class CUMLPackagePropertyDialog : public CUMLSymbolPropertyDialog {
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 110;

    explicit CUMLPackagePropertyDialog(QWidget* parent = nullptr);
    // Rename first; when refused the focus goes to the name, nothing is
    // written and the result is false; else fill colour and font follow.
    bool WriteValues() override;
};
