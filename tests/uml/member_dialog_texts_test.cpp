// Every caption of the member dialogs is in both language bundles, and the
// refusal message of the property list editor too.

#include "uml/qt/add_parameter_dialog.h"
#include "uml/qt/class_attribute_property_dialog.h"
#include "uml/qt/class_operation_property_dialog.h"
#include "uml/qt/property_list_editor_dialog.h"

#include "foundation/lang_strings.h"

#include "support/english_texts.h"
#include "support/widget_application.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The texts a window shows: its title, labels, buttons, group titles and tips.
std::vector<QString> shown_texts(QWidget& window)
{
    // The window title is taken first, so every window yields at least one text to check even if
    // it has no child widgets.
    std::vector<QString> texts{window.windowTitle()};
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // The casts are tried independently rather than as an else-chain, so a child adds every
        // text kind it has, and any non-empty tip is taken as well.
        if (auto* label = qobject_cast<QLabel*>(child))
            texts.push_back(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            texts.push_back(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(child))
            texts.push_back(group->title());
        if (!child->toolTip().isEmpty())
            texts.push_back(child->toolTip());
    }
    return texts;
}

TEST(MemberDialogTexts, BothBundlesHoldEveryCaption)
{
    qv_test::ensure_widget_application();
    const auto languageTexts = qv_test::keep_language_texts();
    // Each literal becomes a std::string so that SCOPED_TRACE and lang_bundle_path both receive a
    // string; the trace names the language in any failure.
    for (const std::string language : {"CZ", "EN"}) {
        SCOPED_TRACE(language);
        // A bundle that fails to load stops the test here, since the captions checked below would
        // otherwise come from whatever strings were loaded earlier.
        ASSERT_TRUE(set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, language)));
        LoadLangStrings();
        // The dialogs are built only after the strings are loaded and are checked without
        // OnInitDialog, so their captions must already be in place when they are constructed.
        std::vector<std::unique_ptr<QWidget>> dialogs;
        dialogs.push_back(std::make_unique<CClassAttributePropertyDialog>());
        dialogs.push_back(std::make_unique<CClassOperationPropertyDialog>());
        dialogs.push_back(std::make_unique<CAddParameterDialog>());
        dialogs.push_back(std::make_unique<CPropertyListEditorDialog>());
        for (auto& dialog : dialogs) {
            SCOPED_TRACE(dialog->metaObject()->className());
            for (const QString& text : shown_texts(*dialog)) {
                EXPECT_FALSE(text.contains("???")) << text.toStdString();
            }
            EXPECT_FALSE(dialog->windowTitle().isEmpty());
        }
        std::string refusal;
        // The refusal text is read directly from its section, so it is checked in both languages
        // without opening the property list editor.
        EXPECT_TRUE(lang_section_text("uml members", "property_reserved", refusal));
        EXPECT_FALSE(refusal.empty());
    }
}

} // namespace
