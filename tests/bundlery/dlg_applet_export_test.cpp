// The packer on an applet-mode export of the sample page, end to end under the
// offscreen platform with scripted answers: the page is exported as the main
// program exports it, then the packer scans the export folder. An applet
// export names the applet's jars and its connection file, which are no kind
// of file a web export may hold, so the packer refuses the start page, and
// the verification refuses an archive of the same files.

#include <filesystem>
#include <list>

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

#include "arkhive/expstrings.h"
#include "arkhive/zip_archive.h"
#include "bundlery/app/bundlery_dlg.h"
#include "bundlery/msg_table.h"
#include "bundlery/packer_language.h"
#include "bundlery/verify_export_zip.h"
#include "dialog_runner.h"
#include "foundation/user_messages.h"
#include "page/uml_entity_container.h"
#include "support/english_texts.h"
#include "support/file_bytes.h"
#include "support/packer_language_scope.h"
#include "support/temp_folder.h"
#include "webexport/export_file_registry.h"
#include "webexport/html_page_export.h"
#include "webexport/webexport_startup.h"
#include "widgets/widget_factories.h"

using namespace qv::packer;

namespace {

namespace fs = std::filesystem;

using fixture::application;
using fixture::show_and_start;

// The sample page exported in the applet mode into folder/export, with the
// program folder the build made (jars, null.gif). The export's file list.
std::list<std::string> export_sample_in_applet_mode(const qv_test::TempFolder& folder)
{
    static const bool started = [] {
        qv_test::ensure_english_texts();
        register_widget_factories();
        qv::install_web_export(QV_PROGRAM_DIR);
        return true;
    }();
    (void)started;
    const std::string copy = folder.write("pages/sample.qvb",
                                          qv_test::read_bytes(std::string(QV_SOURCE_DIR) + "/samples/pages/sample.qvb"));
    fs::copy(std::string(QV_SOURCE_DIR) + "/samples/pages/images", folder.path() + "/pages/images");
    CUMLEntityContainer page;
    EXPECT_TRUE(page.Load(copy));
    page.SetExportDirectory(folder / "export");
    page.SetShowExportDialog(0);
    page.SetQuietExport(1);
    page.SetHtmlMode(false);
    page.SetConnectionMode(3);
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages installed(messages);
    EXPECT_EQ(qv::ExportHTML(&page, qv::HtmlExportHooks{}), 1);
    EXPECT_TRUE(messages.shown.empty());
    std::list<std::string> list;
    expstrings::FromFile(list, (folder / "export/index.efl").c_str());
    return list;
}

} // namespace

TEST(BundleryAppletExport, ThePackerRefusesAnAppletExportOfTheSample)
{
    application();
    const auto english = qv_test::use_packer_language(packer_language::english);
    qv_test::TempFolder folder{"qv-applet-pack"};
    const std::list<std::string> names = export_sample_in_applet_mode(folder);
    ASSERT_EQ(names, (std::list<std::string>{"index.html", "hobrel.ini", "null.gif", "valve_closed.png",
                                             "valve_open.png", "Hobrel.jar", "Hobrel1.jar", "Hobrel2.jar",
                                             "Hobrel3.jar"}));
    const std::string e = folder / "export";

    // The dialog: the start page is not a valid export page; told, then closed.
    qv::ScriptedUserMessages ui;
    qv::ScopedUserMessages installed(ui);
    ui.files = {e + "/index.efl", folder / "export.zip"};
    CBundleryDlg dlg("\"" + e + "\"");
    ASSERT_TRUE(show_and_start(dlg));
    EXPECT_TRUE(dlg.close_requested());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "The export of index.html (visualization start page) is not valid.");
    EXPECT_EQ(ui.shown[0].icon, qv::MessageIcon::Error);
    EXPECT_EQ(dlg.page_list()->count(), 0);
    EXPECT_FALSE(fs::exists(folder / "export.zip"));
    dlg.close();

    // An archive of exactly the export's files does not verify either.
    std::list<_file_to_archive> items;
    items.emplace_back(false, (e + "/index.efl").c_str(), "index.efl");
    for (const std::string& name : names)
        items.emplace_back(false, (e + "/" + name).c_str(), name.c_str());
    ASSERT_EQ(zip_create((folder / "applet.zip").c_str(), items, 0), 0);
    std::uint64_t total = 0;
    EXPECT_EQ(verify_export_zip((folder / "applet.zip").c_str(), &total), verify_file_kind);
}
