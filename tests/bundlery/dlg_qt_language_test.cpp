// The packer's language, chosen from the system's at start-up, is the
// language of Qt's own texts in its dialogs too: the buttons of its questions
// and the sizes and dates of its file dialogs.

#include <QAbstractButton>
#include <QLocale>
#include <QMessageBox>

#include <gtest/gtest.h>

#include "bundlery/app/packer_qt_language.h"
#include "bundlery/packer_language.h"
#include "foundation/qt/qt_translations.h"
#include "foundation/widgets/qt_dialog_messages.h"
#include "support/packer_language_scope.h"
#include "support/scoped_value.h"
#include "support/widget_application.h"

namespace {

using qv::packer::packer_language;

TEST(PackerQtLanguage, QtsTextsAndLocaleFollowThePackersLanguage)
{
    qv_test::ensure_widget_application();
    struct Case {
        const char* system;
        packer_language language;
        const char* december; // the month's short name in the default locale
        const char* yes;
    };
    for (const Case& c : {Case{"cs_CZ.UTF-8", packer_language::czech, "pro", "&Ano"},
                          Case{"en_GB.UTF-8", packer_language::english, "Dec", "&Yes"},
                          Case{"de_DE.UTF-8", packer_language::english, "Dec", "&Yes"}}) {
        SCOPED_TRACE(c.system);
        const auto language = qv_test::use_packer_language(packer_language::english);
        const qv_test::ScopedSetting<std::string> qtTexts{installed_qt_translations, install_qt_translations};
        qv::packer::choose_packer_language(c.system);
        EXPECT_EQ(qv::packer::current_language(), c.language);
        EXPECT_EQ(QLocale().monthName(12, QLocale::ShortFormat).toStdString(), c.december);
        const auto box = qv::make_message_box("?", "packer", qv::MessageButtons::YesNo, qv::MessageIcon::Question,
                                              nullptr);
        ASSERT_NE(box->button(QMessageBox::Yes), nullptr);
        EXPECT_EQ(box->button(QMessageBox::Yes)->text().toStdString(), c.yes);
    }
}

} // namespace
