/*
 * Keeps the settings in QSettings under one organisation, application and group, read and written
 * by key through ReadSetting and WriteSetting, each of which opens its own settings object. Load
 * fills the picture folder and the language, falling back on the program folder and the system
 * language through replaceable sources, and passes a stored web password to
 * set_default_web_password. Save writes back only the folder and the language, and only those that
 * differ from what is stored.
 */
#include "foundation/qt/app_prop.h"

#include "foundation/debug_assert.h"
#include "foundation/default_web_password.h"
#include "foundation/paths.h"

#include <QLocale>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <array>
#include <charconv>
#include <utility>

namespace {

constexpr const char* organisation = "KORVESSA";
constexpr const char* application = "Quillvane";
constexpr const char* section = "Quillvane";
constexpr const char* key_picture_folder = "PathDirectoryPic";
constexpr const char* key_language = "UILanguage";
constexpr const char* key_web_password = "DefaultWebPassword";

// The order here gives the indices GetLanguageName answers, and GetLanguageCount is the size of
// this array.
constexpr std::array<const char*, 2> language_names = {"CZ", "EN"};

std::string system_ui_language()
{
    const QLocale locale = QLocale::system();
    const QStringList languages = locale.uiLanguages();
    // Takes the first of the locale's preferred interface languages, or the locale's own name when
    // that list is empty.
    return (languages.isEmpty() ? locale.name() : languages.front()).toStdString();
}

std::string program_folder()
{
    std::string folder;
    // Empty when GetModuleFolder reports failure.
    return GetModuleFolder(folder) ? folder : std::string();
}

} // namespace

CAppProp g_appProp;

CAppProp::CAppProp()
    : m_languageSource(system_ui_language)
    , m_programFolderSource(program_folder)
{
}

CAppProp::~CAppProp() = default;

void CAppProp::Load()
{
    m_pathDirectoryPic = ReadSetting(key_picture_folder, "");
    // An empty folder, whether stored empty or missing, becomes the program folder plus "Images",
    // with one "/" between them. For example, "/opt/app" gives "/opt/app/Images", and an unknown
    // program folder gives just "Images".
    if (m_pathDirectoryPic.empty()) {
        std::string folder = m_programFolderSource ? m_programFolderSource() : std::string();
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        m_pathDirectoryPic = folder + "Images";
    }

    m_uiLanguage = ReadSetting(key_language, "");
    // known stays false for an empty setting, so the system language is taken without an
    // assertion. A non-empty value that matches no language name asserts in debug builds and is
    // then replaced in the same way.
    bool known = false;
    if (!m_uiLanguage.empty()) {
        for (int i = 0; i < GetLanguageCount(); ++i)
            known = known || m_uiLanguage == GetLanguageName(i);
        QV_ASSERT(known);
    }
    if (!known)
        m_uiLanguage = LanguageForLocale(m_languageSource ? m_languageSource() : std::string());

    // The web password of new pages; a value that is no password 0 to 999999
    // leaves the factory value.
    set_default_web_password(kFactoryWebPassword);
    // The factory value is set first, so a missing, non-numeric or refused setting leaves it in
    // place.
    const std::string password = ReadSetting(key_web_password, "");
    if (!password.empty()) {
        int value = -1;
        const auto [end, error] = std::from_chars(password.data(), password.data() + password.size(), value);
        // whole demands that the entire text parse as a number: "12ab" stops at 'a' and so leaves
        // the factory value. taken is true only when set_default_web_password accepts the value.
        const bool whole = error == std::errc() && end == password.data() + password.size();
        const bool taken = whole && set_default_web_password(value);
        QV_ASSERT(taken);
    }
}

void CAppProp::Save()
{
    // Only these two are written back; the web password is read by Load but never saved here.
    const std::pair<const char*, const std::string*> settings[] = {
        {key_picture_folder, &m_pathDirectoryPic},
        {key_language, &m_uiLanguage},
    };
    for (const auto& [key, value] : settings) {
        // Comparing with the stored text first skips unchanged values. A missing key reads as "",
        // so an empty value is not written over a missing key.
        if (ReadSetting(key, "") != *value)
            WriteSetting(key, *value);
    }
}

int CAppProp::GetLanguageCount()
{
    return static_cast<int>(language_names.size());
}

const char* CAppProp::GetLanguageName(int index)
{
    if (index < 0 || index >= GetLanguageCount())
        return nullptr;
    return language_names[static_cast<std::size_t>(index)];
}

std::string CAppProp::ReadSetting(const std::string& key, const std::string& def) const
{
    // ReadSetting and WriteSetting each open their own object under the same organisation,
    // application and group, so both address the same store.
    QSettings settings(organisation, application);
    settings.beginGroup(section);
    const QVariant value = settings.value(QString::fromStdString(key));
    // A missing key gives an invalid variant and so def. A stored empty string is valid and comes
    // back empty.
    if (!value.isValid())
        return def;
    return value.toString().toStdString();
}

void CAppProp::WriteSetting(const std::string& key, const std::string& value)
{
    const QString name = QString::fromStdString(key);
    const QString text = QString::fromStdString(value);
    {
        QSettings settings(organisation, application);
        settings.beginGroup(section);
        settings.setValue(name, text);
        settings.endGroup();
        settings.sync();
        if (settings.status() == QSettings::NoError)
            return;
    }
    // A settings object keeps the first error it met, so a file that did not
    // parse (which the write then replaces) reads as a failed write. The
    // write is done when the file now reads back in order with the value.
    QSettings written(organisation, application);
    written.beginGroup(section);
    const QVariant stored = written.value(name);
    // A failed read-back, a missing key or a different text each count as a failed write and are
    // traced.
    if (written.status() != QSettings::NoError || !stored.isValid() || stored.toString() != text)
        qv::trace_message(("The setting " + key + " could not be written").c_str());
}

void CAppProp::SetLanguageSource(LanguageSource source)
{
    m_languageSource = std::move(source);
}

void CAppProp::SetProgramFolderSource(FolderSource source)
{
    m_programFolderSource = std::move(source);
}

std::string CAppProp::LanguageForLocale(const std::string& locale_name)
{
    const QLocale::Language language = QLocale(QString::fromStdString(locale_name)).language();
    // Every language other than Czech and Slovak falls back to "EN".
    return (language == QLocale::Czech || language == QLocale::Slovak) ? "CZ" : "EN";
}
