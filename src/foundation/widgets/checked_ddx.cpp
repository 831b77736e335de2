/*
 * Exchanges text between QLineEdit fields and number variables: every DDX_TextChecked overload
 * forwards to one template. On loading, the template writes the value's text; on saving, it parses
 * through ParseCheckedInteger or ParseCheckedFloat within checked_range of the variable's type. A
 * refused text shows an error box and calls CDataExchange::Fail. After that, the failed flag makes
 * every later call of the same pass return at once, leaving its variable untouched.
 */
#include "foundation/widgets/checked_ddx.h"

#include "foundation/debug_assert.h"
#include "foundation/framework_checks.h"
#include "foundation/user_messages.h"

#include <QLineEdit>

#include <string>
#include <type_traits>

namespace qv {
namespace {

// Shows why the field was refused and ends the pass on it.
void refuse(CDataExchange& dx, QLineEdit* control, const std::string& message)
{
    message_box(message, MessageButtons::Ok, MessageIcon::Error);
    dx.Fail(control);
}

template <typename T>
bool exchange(CDataExchange& dx, QLineEdit* control, T& value)
{
    // A pass that has already failed stops here, so the first refused field keeps the focus and
    // selection.
    if (dx.HasFailed() || !QV_ASSERT(control != nullptr))
        return false;
    if (!dx.IsSaving()) {
        // Integers are widened to int64_t or uint64_t by signedness before formatting; a uint8_t
        // holding 200, for instance, is written as the uint64_t 200.
        if constexpr (std::is_floating_point_v<T>)
            control->setText(QString::fromStdString(ExchangeText(value)));
        else if constexpr (std::is_signed_v<T>)
            control->setText(QString::fromStdString(ExchangeText(static_cast<std::int64_t>(value))));
        else
            control->setText(QString::fromStdString(ExchangeText(static_cast<std::uint64_t>(value))));
        return true;
    }
    if constexpr (std::is_floating_point_v<T>) {
        const double read = ParseCheckedFloat(dx, control, checked_range<T>::min(), checked_range<T>::max());
        if (!dx.HasFailed())
            value = static_cast<T>(read);
    } else {
        // Every integer type is read as int64_t bounded by checked_range<T>, and the variable is
        // assigned only when the check passed, so a refused field leaves it as it was.
        const std::int64_t read =
            ParseCheckedInteger(dx, control, checked_range<T>::min(), checked_range<T>::max());
        if (!dx.HasFailed())
            value = static_cast<T>(read);
    }
    return !dx.HasFailed();
}

} // namespace

void CDataExchange::Fail(QLineEdit* control)
{
    m_failed = true;
    m_failedControl = control;
    // A null field still fails the pass; only the focus and selection need a widget.
    if (control != nullptr) {
        control->setFocus(Qt::OtherFocusReason);
        control->selectAll();
    }
}

bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, std::uint8_t& value) { return exchange(dx, control, value); }
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, std::uint32_t& value) { return exchange(dx, control, value); }
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, std::int16_t& value) { return exchange(dx, control, value); }
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, std::int32_t& value) { return exchange(dx, control, value); }
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, std::int64_t& value) { return exchange(dx, control, value); }
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, float& value) { return exchange(dx, control, value); }
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, double& value) { return exchange(dx, control, value); }

std::int64_t ParseCheckedInteger(CDataExchange& dx, QLineEdit* control, std::int64_t min, std::int64_t max)
{
    // Returns 0 without reading when loading, after an earlier failure, or for a null field; a
    // null field also trips the debug assertion.
    if (!dx.IsSaving() || dx.HasFailed() || !QV_ASSERT(control != nullptr))
        return 0;
    std::int64_t value = 0;
    std::string message;
    // On refusal, 0 comes back with the pass failed; since 0 can also be an accepted entry,
    // callers tell the two apart by HasFailed, not by the value.
    if (!CheckIntegerText(control->text().toStdString(), min, max, value, message)) {
        refuse(dx, control, message);
        return 0;
    }
    return value;
}

double ParseCheckedFloat(CDataExchange& dx, QLineEdit* control, double min, double max)
{
    if (!dx.IsSaving() || dx.HasFailed() || !QV_ASSERT(control != nullptr))
        return 0.0;
    double value = 0.0;
    std::string message;
    if (!CheckFloatText(control->text().toStdString(), min, max, value, message)) {
        refuse(dx, control, message);
        return 0.0;
    }
    return value;
}

} // namespace qv
