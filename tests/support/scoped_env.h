#pragma once
// An environment variable set for the scope; put back, or removed again, after it.

#include "support/scoped_value.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <string>

namespace qv_test {

using EnvValue = std::optional<QByteArray>;

inline EnvValue env_value(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? EnvValue(qgetenv(name)) : std::nullopt;
}

inline ScopedSetting<EnvValue> scoped_env(const char* name, const std::string& value)
{
    return ScopedSetting<EnvValue>(
        [name] { return env_value(name); },
        [name](EnvValue v) { v.has_value() ? (void)qputenv(name, *v) : (void)qunsetenv(name); },
        EnvValue(QByteArray::fromStdString(value)));
}

} // namespace qv_test
