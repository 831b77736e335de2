#include "foundation/qt/app_prop.h"

#include "foundation/debug_assert.h"
#include "foundation/default_web_password.h"
#include "support/scoped_value.h"
#include "support/settings_folder.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr const char* program_folder = "/opt/quillvane";

// Points every QSettings of the test at a temporary folder, never the user's profile.
class AppPropTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString settings_file() const { return m_dir.path() + "/KORVESSA/Quillvane.conf"; }

    // Debug assertions since the case began (or since the last restart).
    int assertion_count() const { return qv::debug_assert_count() - m_assertsBefore; }
    void restart_assertion_count() { m_assertsBefore = qv::debug_assert_count(); }

    static void store(const char* key, const std::string& value)
    {
        QSettings settings("KORVESSA", "Quillvane");
        settings.setValue(QString("Quillvane/") + key, QString::fromStdString(value));
    }

    static std::optional<std::string> stored(const char* key)
    {
        QSettings settings("KORVESSA", "Quillvane");
        const QVariant value = settings.value(QString("Quillvane/") + key);
        if (!value.isValid())
            return std::nullopt;
        return value.toString().toStdString();
    }

    // A settings object that sees the given system language and program folder.
    static void prepare(CAppProp& prop, const std::string& locale, const std::string& folder = program_folder)
    {
        prop.SetLanguageSource([locale] { return locale; });
        prop.SetProgramFolderSource([folder] { return folder; });
    }

    QTemporaryDir m_dir;
    qv_test::ScopedSetting<bool> m_testMode{QStandardPaths::isTestModeEnabled, QStandardPaths::setTestModeEnabled,
                                            true};
    qv_test::ScopedSettingsFolder m_settings{m_dir.path()};
    int m_assertsBefore = qv::debug_assert_count();
};

TEST_F(AppPropTest, FirstStartComputesBothDefaultsAndStoresThemAtExit)
{
    CAppProp prop;
    prepare(prop, "en_US");
    prop.Load();
    EXPECT_EQ(prop.m_pathDirectoryPic, "/opt/quillvane/Images");
    EXPECT_EQ(prop.m_uiLanguage, "EN");
    EXPECT_EQ(assertion_count(), 0);
    EXPECT_FALSE(stored("PathDirectoryPic"));

    prop.Save();
    EXPECT_EQ(stored("PathDirectoryPic"), "/opt/quillvane/Images");
    EXPECT_EQ(stored("UILanguage"), "EN");
    EXPECT_TRUE(QFile::exists(settings_file()));
}

TEST_F(AppPropTest, LanguageDefaultFollowsTheSystemLanguage)
{
    struct Case {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {
        {"cs_CZ", "CZ"}, {"cs-CZ", "CZ"}, {"cs", "CZ"},    {"cs_CZ.UTF-8", "CZ"}, {"sk_SK", "CZ"},
        {"sk", "CZ"},    {"en_US", "EN"}, {"en_GB", "EN"}, {"de_DE", "EN"},       {"pl_PL", "EN"},
        {"C", "EN"},     {"", "EN"},      {"xx", "EN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(CAppProp::LanguageForLocale(c.locale), c.language);
        CAppProp prop;
        prepare(prop, c.locale);
        prop.Load();
        EXPECT_EQ(prop.m_uiLanguage, c.language);
    }
}

TEST_F(AppPropTest, StoredLanguage)
{
    struct Case {
        const char* stored;
        const char* locale;
        const char* language;
        int assertions;
    };
    const Case cases[] = {
        {"EN", "cs_CZ", "EN", 0}, // a stored known language stays
        {"CZ", "en_US", "CZ", 0},
        {"cz", "cs_CZ", "CZ", 1}, // unknown (case counts): the system's default replaces it
        {"cz", "sk_SK", "CZ", 1},
        {"cz", "en_US", "EN", 1},
        {"DE", "de_DE", "EN", 1},
        {" EN", "en_US", "EN", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " on " + c.locale);
        store("UILanguage", c.stored);
        restart_assertion_count();
        CAppProp prop;
        prepare(prop, c.locale);
        prop.Load();
        EXPECT_EQ(prop.m_uiLanguage, c.language);
        EXPECT_EQ(assertion_count(), c.assertions);
        prop.Save();
        EXPECT_EQ(stored("UILanguage"), c.language);
    }
}

TEST_F(AppPropTest, PictureFolder)
{
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::string program;
        std::string expected;
    };
    const Case cases[] = {
        {"stored folder kept exactly", "C:\\Pictures/plant\\", program_folder, "C:\\Pictures/plant\\"},
        {"stored relative folder kept", "pics", program_folder, "pics"},
        {"stored UTF-8 folder", "/home/uživatel/Obrázky", program_folder, "/home/uživatel/Obrázky"},
        {"empty stored folder", "", program_folder, "/opt/quillvane/Images"},
        {"program folder with a slash", std::nullopt, "/opt/quillvane/", "/opt/quillvane/Images"},
        {"program folder at the root", std::nullopt, "/", "/Images"},
        {"unknown program folder", std::nullopt, "", "Images"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings("KORVESSA", "Quillvane").remove("Quillvane/PathDirectoryPic");
        if (c.stored)
            store("PathDirectoryPic", *c.stored);
        CAppProp prop;
        prepare(prop, "en_US", c.program);
        prop.Load();
        EXPECT_EQ(prop.m_pathDirectoryPic, c.expected);
        prop.Save();
        EXPECT_EQ(stored("PathDirectoryPic"), c.expected);
    }
}

TEST_F(AppPropTest, SaveWritesNothingWhenNothingChanged)
{
    // A hand-written profile: QSettings drops the comment whenever it rewrites the file.
    {
        QFile file(settings_file());
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/KORVESSA"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("; written by hand\n[Quillvane]\nPathDirectoryPic=/data/pics\nUILanguage=CZ\n");
    }
    const auto read_file = [this] {
        QFile file(settings_file());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = read_file();

    CAppProp prop;
    prepare(prop, "en_US");
    prop.Load();
    EXPECT_EQ(prop.m_pathDirectoryPic, "/data/pics");
    EXPECT_EQ(prop.m_uiLanguage, "CZ");
    prop.Save();
    EXPECT_EQ(read_file(), before);

    // A change made in the settings dialog is written at exit.
    prop.m_uiLanguage = "EN";
    prop.Save();
    EXPECT_EQ(stored("UILanguage"), "EN");
    EXPECT_EQ(stored("PathDirectoryPic"), "/data/pics");
}

TEST_F(AppPropTest, SaveComparesWithWhatIsStoredAtExit)
{
    CAppProp prop;
    prepare(prop, "cs_CZ");
    prop.Load();
    prop.Save();
    ASSERT_EQ(stored("UILanguage"), "CZ");
    // Another run stored something else meanwhile: this run's value wins at exit.
    store("UILanguage", "EN");
    prop.Save();
    EXPECT_EQ(stored("UILanguage"), "CZ");
}

TEST_F(AppPropTest, ReadAndWriteSetting)
{
    CAppProp prop;
    EXPECT_EQ(prop.ReadSetting("Other", "default"), "default");
    prop.WriteSetting("Other", "hodnota ž");
    EXPECT_EQ(prop.ReadSetting("Other", "default"), "hodnota ž");
    EXPECT_EQ(stored("Other"), "hodnota ž");
    prop.WriteSetting("Empty", "");
    EXPECT_EQ(prop.ReadSetting("Empty", "default"), "");
}

// Only a write that failed is reported at exit. A profile that does not parse
// (the program started with defaults) is replaced in silence, though the
// settings object still remembers its format error; a profile that cannot be
// written is reported, also when it does not parse either.
TEST_F(AppPropTest, OnlyAWriteThatFailedIsReported)
{
    namespace fs = std::filesystem;
    const fs::path folder = m_dir.path().toStdString() + "/KORVESSA";
    const fs::path file = settings_file().toStdString();
    // Bytes of no settings file; read first when a write merges the file.
    static constexpr char kGarbage[] = "\0\x01\x02 no profile \xff\xfe\n";
    const std::string garbage(kGarbage, sizeof kGarbage - 1);
    const auto write_garbage = [&] {
        fs::create_directories(folder);
        std::ofstream(file, std::ios::binary) << garbage;
    };
    const auto read_file = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Load and save as a run of the program does; whether a failure was reported.
    const auto run = [&] {
        qv::trace_message("(a run of the program)");
        CAppProp prop;
        prepare(prop, "en_US");
        prop.Load();
        prop.Save();
        return std::string(qv::last_trace_message()).ends_with(" could not be written");
    };
    // Whatever a case leaves, the folder is writable again for its removal.
    const qv_test::ScopedSetting<fs::perms> folderMode([&] { return fs::perms::owner_all; },
                                                       [&](fs::perms mode) {
                                                           std::error_code ignored;
                                                           fs::permissions(folder, mode, ignored);
                                                       });

    // The profile does not parse: the defaults go in without a word.
    write_garbage();
    EXPECT_FALSE(run());
    EXPECT_EQ(stored("PathDirectoryPic"), "/opt/quillvane/Images");
    EXPECT_EQ(stored("UILanguage"), "EN");
    fs::remove_all(folder);

    // A profile that does not parse, in a folder that the user may not
    // write: reported, the file left as it was.
    write_garbage();
    fs::permissions(m_dir.path().toStdString(), fs::perms::owner_all | fs::perms::group_read |
                                                    fs::perms::group_exec | fs::perms::others_read |
                                                    fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_TRUE(qv_test::run_unprivileged(run));
    EXPECT_EQ(read_file(), garbage);
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);

    // A folder in the profile's place: not even root writes there. (Last: the
    // settings objects of this process keep the write that failed pending.)
    fs::create_directories(file);
    EXPECT_TRUE(run());
}

TEST(AppPropLanguages, KnownLanguagesInOrder)
{
    EXPECT_EQ(CAppProp::GetLanguageCount(), 2);
    EXPECT_STREQ(CAppProp::GetLanguageName(0), "CZ");
    EXPECT_STREQ(CAppProp::GetLanguageName(1), "EN");
    EXPECT_EQ(CAppProp::GetLanguageName(2), nullptr);
    EXPECT_EQ(CAppProp::GetLanguageName(-1), nullptr);
}

TEST(AppPropGlobal, StartsEmpty)
{
    EXPECT_EQ(g_appProp.m_pathDirectoryPic, "");
    EXPECT_EQ(g_appProp.m_uiLanguage, "");
}

} // namespace

namespace {

// The web password of new pages comes from the profile; without a setting, or
// with one that is no password, it is the factory value.
TEST_F(AppPropTest, DefaultWebPasswordFromTheProfile)
{
    struct Case {
        const char* stored; // nullptr: no setting
        int password;
        int assertions;
    };
    const Case cases[] = {
        {nullptr, kFactoryWebPassword, 0},
        {"123456", 123456, 0},
        {"0", 0, 0},
        {"999999", 999999, 0},
        {"1000000", kFactoryWebPassword, 1},
        {"-1", kFactoryWebPassword, 1},
        {"12ab", kFactoryWebPassword, 1},
        {"", kFactoryWebPassword, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        QSettings("KORVESSA", "Quillvane").remove("Quillvane/DefaultWebPassword");
        if (c.stored)
            store("DefaultWebPassword", c.stored);
        const qv_test::ScopedSetting password(default_web_password, set_default_web_password,
                                             4321); // what an earlier load left
        restart_assertion_count();
        CAppProp prop;
        prepare(prop, "en_US");
        prop.Load();
        EXPECT_EQ(default_web_password(), c.password);
        EXPECT_EQ(assertion_count(), c.assertions);
        prop.Save();
        EXPECT_EQ(stored("DefaultWebPassword"), c.stored ? std::optional<std::string>(c.stored) : std::nullopt);
    }
}

} // namespace
