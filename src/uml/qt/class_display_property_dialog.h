#pragma once
// The display options of a class box: five checks, one per option bit
// (public members only, no access signs, no attributes, no operations,
// parameters by type only).

#include <QDialog>

#include <array>

class QCheckBox;
class QDialogButtonBox;

class CClassDisplayPropertyDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kCheckCount = 5;

    explicit CClassDisplayPropertyDialog(QWidget* parent = nullptr);

    // The checks from option bits and the bits the checks make.
    void SetOptions(int options);
    int GetOptions() const;

    QCheckBox* Check(int index) const { return m_checks.at(static_cast<std::size_t>(index)); }
    QDialogButtonBox* Buttons() const { return m_buttons; }

private:
    std::array<QCheckBox*, kCheckCount> m_checks{};
    QDialogButtonBox* m_buttons = nullptr;
};
