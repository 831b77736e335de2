// The file dialog of a file choice (make_file_dialog), to open and to save,
// in both languages, under the rule of names the programs install: every
// control has a name, is read with its visible label and is told apart;
// "Look in" and "Files of type" are read with their labels.

#include "foundation/widgets/qt_dialog_messages.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/qt_translations.h"
#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/dialog_text.h"
#include "support/english_texts.h"
#include "support/misread_controls.h"
#include "support/scoped_application_rule.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"
#include "support/unnamed_controls.h"
#include "support/widget_application.h"

#include <QComboBox>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixture run once per language code. Its members are initialised before the constructor body
// runs, so the language texts and the Qt translation setting are taken before the constructor
// loads and installs the parameter's language.
class FileChoiceDialogNames : public ::testing::TestWithParam<std::string>, public qv_test::WidgetApplication {
protected:
    FileChoiceDialogNames()
    {
        // m_loaded records whether the bundle for this language could be set; the test asserts it
        // first, so a missing bundle stops the test before any name checks run.
        m_loaded = set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, GetParam()));
        // The strings are loaded only after the bundle path is set, and Qt's own translations for
        // the same language follow, so the dialog's labels all come from one language.
        LoadLangStrings();
        install_qt_translations(GetParam());
    }

    qv_test::ScopedSetting<std::shared_ptr<const LangStringsState>> m_texts = qv_test::keep_language_texts();
    qv_test::ScopedSetting<std::string> m_qtTexts{installed_qt_translations, install_qt_translations};
    // Applies qv::name_controls_for_screen_readers, the naming rule the dialog is checked against.
    qv_test::ScopedApplicationRule m_names{qv::name_controls_for_screen_readers};
    qv_test::TempFolder m_folder{"qv-file-choice-names"};
    bool m_loaded = false;
};

TEST_P(FileChoiceDialogNames, EveryFieldIsReadWithItsLabel)
{
    ASSERT_TRUE(m_loaded);
    // Both the open and the save dialog are checked in one test; SCOPED_TRACE marks each failure
    // with its mode.
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "save" : "open");
        qv::FileChoice choice;
        choice.caption = saving ? "Save" : "Open";
        choice.start = m_folder.path();
        choice.filter = "Pages (*.qvb);;All files (*)";
        choice.for_saving = saving;
        // The dialog gets the bundle's file dialog texts and no parent; the unique_ptr deletes it
        // at the end of each pass.
        const std::unique_ptr<QFileDialog> dialog =
            qv::make_file_dialog(choice, true, bundle_file_dialog_texts(), nullptr);
        dialog->show();
        // ADD_FAILURE does not stop the test, so every unnamed or misread control is reported, not
        // only the first.
        for (const std::string& control : qv_test::unnamed_controls(*dialog))
            ADD_FAILURE() << "no name: " << control;
        for (const std::string& fault : qv_test::misread_controls(*dialog))
            ADD_FAILURE() << fault;
        // Each entry pairs a combo box's object name with the key of its label in the "file
        // dialog" texts.
        const struct {
            const char* field;
            const char* key;
        } labelled[] = {{"lookInCombo", "look_in"}, {"fileTypeCombo", "file_type"}};
        for (const auto& [field, key] : labelled) {
            auto* combo = dialog->findChild<QComboBox*>(QString::fromLatin1(field));
            // ASSERT_NE ends the test if a combo is missing, before the null pointer is
            // dereferenced.
            ASSERT_NE(combo, nullptr) << field;
            const QString label = qv::caption_as_name(dialog_text("file dialog", key));
            // The check uses contains, so the read name may carry more than the label, as long as
            // the label is in it.
            EXPECT_TRUE(qv_test::read_name(*combo).contains(label))
                << field << " is read \"" << qv_test::read_name(*combo).toStdString() << "\"";
        }
    }
}

// Each test runs once with "EN" and once with "CZ".
INSTANTIATE_TEST_SUITE_P(Languages, FileChoiceDialogNames, ::testing::Values("EN", "CZ"));

} // namespace
