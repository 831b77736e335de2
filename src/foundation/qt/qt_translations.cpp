#include "foundation/qt/qt_translations.h"

#include "foundation/lang_strings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A text of Qt's that the program words itself, from the language bundle.
struct OwnWords {
    const char* context;
    const char* source;
    const char* section;
    const char* key;
};

// The standard Cancel button of Qt's dialogs (the message boxes, the colour
// and font dialogs) says the word the program's own dialogs use, so every
// dialog names it alike. The print dialog's options that Qt's translations
// leave in English (added in later versions of the dialog) read in the
// interface's language.
constexpr OwnWords kOwnWords[] = {
    {"QPlatformTheme", "Cancel", "qt buttons", "cancel"},
    {"QPrintSettingsOutput", "Pages", "qt print dialog", "pages"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "qt print dialog", "pages tip"},
    {"QPrintSettingsOutput", "Double Sided Printing", "qt print dialog", "double sided"},
    {"QPrintSettingsOutput", "Off", "qt print dialog", "one sided"},
    {"QPrintSettingsOutput", "Long side binding", "qt print dialog", "long side"},
    {"QPrintSettingsOutput", "Short side binding", "qt print dialog", "short side"},
};

// Qt's translation, but the bundle's words for the texts above. The file
// dialog's type column ("Folder", "Drive", "%1 File") asks the icon
// provider's context, which Qt's translation files do not carry yet; they
// have the same words under the file dialog's own context.
class QtTexts : public QTranslator {
public:
    QtTexts()
    {
        for (const OwnWords& words : kOwnWords) {
            std::string text;
            if (lang_section_text(words.section, words.key, text))
                m_own.push_back({words.context, words.source, QString::fromStdString(text)});
        }
    }

    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        for (const Own& own : m_own)
            if (std::strcmp(context, own.context) == 0 && std::strcmp(source, own.source) == 0)
                return own.text;
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (text.isEmpty() && std::strcmp(context, "QAbstractFileIconProvider") == 0)
            text = QTranslator::translate("QFileDialog", source, disambiguation, n);
        return text;
    }

private:
    struct Own {
        const char* context;
        const char* source;
        QString text;
    };
    std::vector<Own> m_own;
};

std::unique_ptr<QTranslator>& installed_translator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::string& installed_language()
{
    static std::string language;
    return language;
}

// The locale of the numbers, sizes and dates Qt writes: the system's while
// it speaks the interface language (its own conventions kept; the C locale
// speaks English), else the language's own. Before the first run (no
// language), the system's.
QLocale interface_locale(const std::string& language)
{
    const QLocale system = QLocale::system();
    if (language.empty())
        return system;
    const QLocale::Language wanted = language == "CZ" ? QLocale::Czech : QLocale::English;
    if (system.language() == wanted || (wanted == QLocale::English && system.language() == QLocale::C))
        return system;
    return QLocale(wanted);
}

} // namespace

bool install_qt_translations(const std::string& language)
{
    installed_language() = language;
    QLocale::setDefault(interface_locale(language));
    std::unique_ptr<QTranslator>& installed = installed_translator();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    // The bundle's language codes; Qt's files are named after the locale.
    const QLocale locale(language == "CZ" ? QLocale::Czech : QLocale::English);
    if (locale.language() == QLocale::English)
        return true;
    auto translator = std::make_unique<QtTexts>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

std::string installed_qt_translations()
{
    return installed_language();
}
