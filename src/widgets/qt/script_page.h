#pragma once
// The script page ("viz.JS"): the widget's script text, its first MISC text,
// written into the exported page. Line breaks are kept as CR LF.
//
// The page also lends four controls, hidden until a widget dialog shows them:
// a check button, a label, a text field and a colour box (the progress bar
// and the slider keep their colour pair on them, the multi-state image its
// state flag). A click on the check button runs the installed callback.

#include "widgets/qt/item_page.h"

#include <functional>
#include <string>

class CColorBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class idlgCElemSpecials : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "idlgCElemSpecials";
    static constexpr const char* kTitle = "viz.JS";
    static constexpr int kTemplateId = 260;

    explicit idlgCElemSpecials(QWidget* parent = nullptr);

    bool IsPageKey(const std::string&) const override { return false; }

    void Load(const CUMLEntity& widget) override;
    bool Validate() override { return true; }
    // Writes the script; a script that differs from the one filled counts
    // as an edit each time it is written.
    void Store(CUMLEntity& widget) override;

    // The function the check button runs; none by default.
    using Callback = std::function<void(idlgCElemSpecials& page)>;
    void SetCallback(Callback callback) { m_callback = std::move(callback); }
    void OnCheckButton();

    QPlainTextEdit* ScriptEdit() const { return m_script; }
    QCheckBox* CheckButton() const { return m_checkButton; }
    QLabel* LentLabel() const { return m_lentLabel; }
    QLineEdit* LentEdit() const { return m_lentEdit; }
    CColorBox* LentColorBox() const { return m_lentColorBox; }

private:
    // The script with its line breaks as CR LF.
    std::string ScriptText() const;

    QPlainTextEdit* m_script = nullptr;
    QCheckBox* m_checkButton = nullptr;
    QLabel* m_lentLabel = nullptr;
    QLineEdit* m_lentEdit = nullptr;
    CColorBox* m_lentColorBox = nullptr;
    Callback m_callback;
    std::string m_filled; // the script as filled
    bool m_loading = false;
};
