// The packer's dialog under the offscreen platform, with scripted answers:
// scan a fixture export, pack it, verify it.

#include <chrono>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arkhive/zip_archive.h"
#include "bundlery/app/bundlery_dlg.h"
#include "bundlery/verify_export_zip.h"
#include "dialog_runner.h"
#include "export_fixture.h"
#include "session_fixture.h"
#include "support/packer_language_scope.h"
#include "support/shell_command.h"
#include "support/widget_application.h"

using namespace qv::packer;

namespace {

using fixture::application;
using fixture::show_and_start;

// Sends only a key press, with no release, straight to the target through sendEvent. This happens
// synchronously and does not depend on which widget has focus.
void press(QWidget* target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
}

} // namespace

TEST(BundleryDialog, ScansPacksAndVerifiesAFixtureExport)
{
    application();
    const auto english = qv_test::use_packer_language(packer_language::english);
    fixture::temp_dir dir;
    const std::string e = dir / "my export";
    // A plain export with one extra page "pages/p": a 40-byte page file and a list file that names
    // it.
    fixture::write_plain_export(e);
    fixture::write_sized(e + "/pages/p.html", 40);
    fixture::write_list(e + "/pages/p.efl", {"p.html"});

    qv::ScriptedUserMessages ui;
    qv::ScopedUserMessages installed(ui);
    // The scripted answers go to the file prompts in order: the index list, then the archive of
    // the first export, then the archive of the second.
    ui.files = {e + "/index.efl", dir / "export.zip", dir / "index-only.zip"};

    // The path is passed in quotes because it contains a space, and path() must give it back
    // without them.
    CBundleryDlg dlg("\"" + e + "\"");
    EXPECT_EQ(dlg.path(), e);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Bundlery for Korvessa.Cloud"));
    ASSERT_TRUE(show_and_start(dlg));
    EXPECT_FALSE(dlg.close_requested());
    EXPECT_EQ(ui.file_requests.at(0).start, e + "/index.efl");

    QListWidget* list = dlg.page_list();
    ASSERT_EQ(list->count(), 2);
    // The list shows each page with its byte total. The index page's total is its list file size
    // plus 150, so a 60-byte index.efl would read " index [210 B]".
    const std::uint64_t index_total = fixture::size_of(e + "/index.efl") + 150;
    EXPECT_EQ(list->item(0)->text().toStdString(), " index [" + std::to_string(index_total) + " B]");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    // The index page is checked and disabled so it cannot be left out, while the other page stays
    // enabled for the user to toggle.
    EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsEnabled);
    // rfind at position 0 returning 0 is a starts-with test, because this page's total depends on
    // the size of the list file written for it.
    EXPECT_EQ(list->item(1)->text().toStdString().rfind(" pages/p [", 0), 0u);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    EXPECT_TRUE(list->item(1)->flags() & Qt::ItemIsEnabled);

    // The dialog has no OK: with the focus off its buttons, Enter and Escape
    // do nothing, and no button looks like the one Enter would press.
    auto* export_button = dlg.findChild<QPushButton*>(QStringLiteral("exportZip"));
    ASSERT_NE(export_button, nullptr);
    list->setFocus();
    // Each key goes both to the dialog and to the focused list. The dialog must stay visible and
    // no message may be shown.
    for (QWidget* target : {static_cast<QWidget*>(&dlg), static_cast<QWidget*>(list)})
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            press(target, key);
    application().processEvents();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(export_button->isDefault());
    // The verify button is hidden when the dialog is not in debug mode.
    EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("verifyZip"))->isVisibleTo(&dlg));
    export_button->click();
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, "The ZIP archive was created successfully.");
    EXPECT_EQ(ui.shown.back().icon, qv::MessageIcon::Information);

    std::uint64_t total = 0;
    EXPECT_EQ(verify_export_zip((dir / "export.zip").c_str(), &total), 0);
    // The archive's verified total is the sum over both pages: the index total, plus p.efl, plus
    // the 40-byte page.
    EXPECT_EQ(total, index_total + fixture::size_of(e + "/pages/p.efl") + 40);
    const auto unzip = qv_test::run_shell("unzip -tq " + qv_test::shell_quoted(dir / "export.zip"));
    EXPECT_EQ(unzip.exit_code, 0) << unzip.output;

    // An unchecked page is not packed.
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dlg.checked_pages().size(), 1u);
    export_button->click();
    std::list<_file_of_archive> entries;
    ASSERT_EQ(zip_collect_files((dir / "index-only.zip").c_str(), entries, nullptr), 0);
    EXPECT_EQ(entries.size(), 4u);
    dlg.close();
}

TEST(BundleryDialog, DebugModeShowsTheVerifyControls)
{
    application();
    const auto english = qv_test::use_packer_language(packer_language::english);
    fixture::temp_dir dir;
    fixture::write_plain_export(dir / "e");
    std::list<_file_to_archive> items;
    for (const char* name : {"index.efl", "index.html", "viz.js", "pic.png"})
        items.emplace_back(false, (dir / "e/" + name).c_str(), name);
    ASSERT_EQ(zip_create((dir / "a.zip").c_str(), items, 0), 0);

    qv::ScriptedUserMessages ui;
    qv::ScopedUserMessages installed(ui);
    // The empty answer cancels the index list prompt, and a.zip answers the prompt that the verify
    // button opens.
    ui.files = {std::nullopt, dir / "a.zip"};
    CBundleryDlg dlg("/dbg");
    ASSERT_TRUE(show_and_start(dlg));
    // The choice of index.efl cancelled: the dialog stays open with an empty list.
    EXPECT_FALSE(dlg.close_requested());
    EXPECT_EQ(dlg.page_list()->count(), 0);
    auto* verify = dlg.findChild<QPushButton*>(QStringLiteral("verifyZip"));
    auto* result = dlg.findChild<QLabel*>(QStringLiteral("verifyResult"));
    ASSERT_TRUE(verify && result);
    EXPECT_TRUE(verify->isVisible());
    EXPECT_TRUE(result->isVisible());
    // Before any check, the result label reads "?".
    EXPECT_EQ(result->text(), QStringLiteral("?"));
    verify->click();
    std::uint64_t total = 0;
    ASSERT_EQ(verify_export_zip((dir / "a.zip").c_str(), &total), 0);
    // The label must show the same total that verify_export_zip reports for a.zip.
    EXPECT_EQ(result->text().toStdString(), "OK (size " + std::to_string(total) + ").");
    EXPECT_TRUE(ui.shown.empty());
    dlg.close();
}

TEST(BundleryDialog, VerifyStartChecksTheArchiveAndCloses)
{
    application();
    const auto english = qv_test::use_packer_language(packer_language::english);
    fixture::temp_dir dir;
    fixture::write_text(dir / "bad.zip", "not an archive");
    qv::ScriptedUserMessages ui;
    qv::ScopedUserMessages installed(ui);
    // In verify mode the file is checked at start. It is not an archive, so one error message is
    // shown and the dialog asks to close.
    CBundleryDlg dlg("/verif " + dir / "bad.zip");
    EXPECT_TRUE(dlg.verify_mode());
    ASSERT_TRUE(show_and_start(dlg));
    EXPECT_TRUE(dlg.close_requested());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Verify: Error -1.");
    // Processing events lets the requested close take effect before visibility is checked.
    application().processEvents();
    EXPECT_FALSE(dlg.isVisible());
}
