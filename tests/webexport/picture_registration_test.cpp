// The export's element pass registers the pictures of a picture list for
// copying beside the page; a picture that is not there is the element's error.

#include "canvas/export_data.h"
#include "foundation/lang_strings.h"
#include "page/element_exporter.h"
#include "webexport/export_file_registry.h"
#include "webexport/webexport_startup.h"
#include "widgets/uml_entity_label_multy.h"
#include "widgets/uml_entity_nstate.h"

#include "support/english_texts.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PictureRegistration : public ::testing::Test {
protected:
    void SetUp() override
    {
        qv_test::ensure_english_texts();
        qv::install_web_export(folder.path());
        CJAVAgenerator::ClearFiles();
    }
    void TearDown() override { CJAVAgenerator::ClearFiles(); }

    qv_test::TempFolder folder;
    // What install_web_export sets.
    qv_test::ScopedSetting<qv::ElementExporterMaker> maker{qv::element_exporter_maker, qv::set_element_exporter_maker};
    qv_test::ScopedSetting<std::string> programFolder{CJAVAgenerator::ChosenProgramFolder,
                                                      CJAVAgenerator::SetProgramFolder};
};

TEST_F(PictureRegistration, PicturesOfAPictureListAreRegisteredOnceEach)
{
    const std::string closed = folder.write("closed.png", "x");
    const std::string open = folder.write("open.png", "x");
    CUMLEntityNState image;
    image.GetStateList()->Add(closed, 0);
    image.GetStateList()->Add(open, 1);
    image.GetStateList()->Add(closed, 2);

    const CExportData record = image.GetExportData();
    EXPECT_EQ(record.kind, CExportData::Information);
    ASSERT_EQ(CJAVAgenerator::GetFileCount(), 2);
    EXPECT_EQ(CJAVAgenerator::GetSourcePath(0), closed);
    EXPECT_EQ(CJAVAgenerator::GetTargetPath(1), "open.png");
}

TEST_F(PictureRegistration, AMissingPictureIsTheElementsErrorOnItsList)
{
    CUMLEntityNState image;
    const std::string missing = folder.path() + "/missing.png";
    image.GetStateList()->Add(missing, 0);

    const CExportData record = image.GetExportData();
    EXPECT_EQ(record.kind, CExportData::Error);
    EXPECT_EQ(record.message, lang_text(22075) + ": " + missing);
    EXPECT_EQ(record.page_key, "STRINGVALUEARRAY");
    EXPECT_EQ(record.entity, &image);
    EXPECT_EQ(CJAVAgenerator::GetFileCount(), 0);
}

TEST_F(PictureRegistration, TextListsRegisterNothing)
{
    CUMLEntityLabelMulty label;
    label.GetStringValueArray0()->Add(folder.path() + "/missing.png", 0);
    EXPECT_EQ(label.GetExportData().kind, CExportData::Information);
    EXPECT_EQ(CJAVAgenerator::GetFileCount(), 0);
}

} // namespace
