#pragma once
// An IPv4 address as four number fields (0 to 255) separated by dots. A
// screen reader calls each field by the address's label and its place
// ("IP address, part 2").

#include <QWidget>

#include <array>
#include <cstdint>

class QSpinBox;

class CIpAddressEdit : public QWidget {
    Q_OBJECT

public:
    explicit CIpAddressEdit(QWidget* parent = nullptr);

    void SetAddress(const std::array<std::uint8_t, 4>& bytes);
    std::array<std::uint8_t, 4> GetAddress() const;
    QSpinBox* Field(int index) const { return m_fields[static_cast<std::size_t>(index)]; }

protected:
    bool event(QEvent* event) override;

private:
    void NameFields();

    std::array<QSpinBox*, 4> m_fields{};
};
