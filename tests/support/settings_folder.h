#pragma once
// Points every QSettings of the process at a folder of the test's own (never
// the user's profile) for the life of the scope, and then back where they
// pointed before.

#include <QSettings>
#include <QString>

#include <array>
#include <utility>

namespace qv_test {

class ScopedSettingsFolder {
public:
    explicit ScopedSettingsFolder(const QString& folder)
    {
        for (Place& place : m_places) {
            place.saved = Path(place.format, place.scope);
            QSettings::setPath(place.format, place.scope, folder);
        }
    }
    ~ScopedSettingsFolder()
    {
        for (const Place& place : m_places)
            QSettings::setPath(place.format, place.scope, place.saved);
    }
    ScopedSettingsFolder(const ScopedSettingsFolder&) = delete;
    ScopedSettingsFolder& operator=(const ScopedSettingsFolder&) = delete;

    // The folder the settings of the format and scope are kept in now (Qt
    // has no getter: a settings object's file lies at folder/organisation/application.ext).
    static QString Path(QSettings::Format format, QSettings::Scope scope)
    {
        const QString file = QSettings(format, scope, QStringLiteral("o"), QStringLiteral("a")).fileName();
        return file.left(file.lastIndexOf(QStringLiteral("/o/")));
    }

private:
    struct Place {
        QSettings::Format format;
        QSettings::Scope scope;
        QString saved;
    };
    std::array<Place, 4> m_places{{{QSettings::NativeFormat, QSettings::UserScope, {}},
                                    {QSettings::NativeFormat, QSettings::SystemScope, {}},
                                    {QSettings::IniFormat, QSettings::UserScope, {}},
                                    {QSettings::IniFormat, QSettings::SystemScope, {}}}};
};

} // namespace qv_test
