#pragma once
// The application's own settings that outlive a run: the folder of the pages'
// pictures and the user-interface language. They live in the user's profile
// (QSettings, organisation "KORVESSA", application and section "Quillvane"),
// are loaded at start-up and written back at exit, each only when it changed.

#include <functional>
#include <string>

class CAppProp {
public:
    // A source of the user's user-interface language as a locale name
    // ("cs_CZ", "sk-SK", "en_US" ...).
    using LanguageSource = std::function<std::string()>;
    // A source of the program folder (no trailing "/"; "" when unknown).
    using FolderSource = std::function<std::string()>;

    CAppProp();
    virtual ~CAppProp();

    // Reads both settings; an empty picture folder becomes the program folder
    // with "Images" appended, an empty or unknown language (an unknown one raises
    // a debug assertion) becomes "CZ" on a Czech or Slovak system, else "EN".
    void Load();
    // Writes each setting whose value differs from the one stored in the profile.
    void Save();

    static int GetLanguageCount();
    // "CZ" for 0, "EN" for 1, nullptr for any other index.
    static const char* GetLanguageName(int index);

    // The profile text under (section "Quillvane", key), or def when there is none.
    std::string ReadSetting(const std::string& key, const std::string& def) const;
    void WriteSetting(const std::string& key, const std::string& value);

    // The system language and program folder Load asks for; the defaults ask
    // the system (tests give their own).
    void SetLanguageSource(LanguageSource source);
    void SetProgramFolderSource(FolderSource source);

    // "CZ" or "EN" for a locale name: Czech or Slovak give "CZ".
    static std::string LanguageForLocale(const std::string& locale_name);

    // The settings dialog reads and sets these directly.
    std::string m_pathDirectoryPic; // "PathDirectoryPic"
    std::string m_uiLanguage;       // "UILanguage"

private:
    LanguageSource m_languageSource;
    FolderSource m_programFolderSource;
};

// The application's settings, loaded by the start-up and saved at exit.
extern CAppProp g_appProp;
