// Every caption of the class-diagram shapes' dialogs is in both language
// bundles: no label, button, group or window title of a dialog reads "???".

#include "uml/qt/class_display_property_dialog.h"
#include "uml/qt/getter_setter_dialog.h"
#include "uml/qt/uml_class_property_dialog.h"
#include "uml/qt/uml_symbol_property_dialogs.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_class_template.h"
#include "uml/uml_entity_interface.h"
#include "uml/uml_entity_package.h"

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

// The captions of the window and its labels, buttons and groups.
std::vector<QString> captions(const QWidget& window)
{
    // Collects the window title first, then the texts of every label, button and group box found
    // anywhere among the window's descendants; findChildren searches recursively by default.
    std::vector<QString> texts{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts.push_back(label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts.push_back(button->text());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        texts.push_back(group->title());
    return texts;
}

// The entity is set before Create and SetValues, so the controls are filled from that shape. The
// dialog is returned as a QWidget so that every dialog fits in one vector.
template <class Dialog, class Shape>
std::unique_ptr<QWidget> shape_dialog(Shape& shape)
{
    auto dialog = std::make_unique<Dialog>();
    dialog->SetEntity(&shape);
    dialog->Create(Dialog::kTemplate, nullptr);
    dialog->SetValues();
    return dialog;
}

// Runs once for each language bundle name given below.
class ShapeDialogTexts : public ::testing::TestWithParam<const char*>, public qv_test::WidgetApplication {};

TEST_P(ShapeDialogTexts, EveryCaptionIsInTheBundle)
{
    const auto languageTexts = qv_test::keep_language_texts();
    // The bundle is chosen and its strings are loaded before any dialog is built, so every caption
    // comes from that bundle.
    ASSERT_TRUE(set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, GetParam())));
    LoadLangStrings();
    CUMLEntityClass cls;
    CUMLEntityClassTemplate tpl;
    CUMLEntityInterface symbol;
    CUMLEntityPackage package;
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.push_back(shape_dialog<CUMLClassPropertyDialog>(cls));
    dialogs.push_back(shape_dialog<CUMLTemplatePropertyDialog>(tpl));
    dialogs.push_back(shape_dialog<CUMLInterfacePropertyDialog>(symbol));
    dialogs.push_back(shape_dialog<CUMLPackagePropertyDialog>(package));
    dialogs.push_back(std::make_unique<CClassDisplayPropertyDialog>());
    dialogs.push_back(std::make_unique<CGetterSetterDialog>());
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog->metaObject()->className());
        const std::vector<QString> texts = captions(*dialog);
        EXPECT_GT(texts.size(), 2u);
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains("???")) << text.toStdString();
    }
}

// Runs the test once with the CZ bundle and once with the EN bundle.
INSTANTIATE_TEST_SUITE_P(Languages, ShapeDialogTexts, ::testing::Values("CZ", "EN"));

} // namespace
