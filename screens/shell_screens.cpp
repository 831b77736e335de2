// The shell's dialogs and small windows: splash screen, settings dialog,
// variables manager on the sample project, check-message window, about box and
// the message box that offers the variables manager; the save and apply
// questions in the program's own message box (Qt's buttons in the interface
// language), and the recovery's long messages in it.

#include "gallery.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/app_prop.h"
#include "foundation/system_error_text.h"
#include "foundation/widgets/qt_dialog_messages.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "plc/project_symbols.h"
#include "shell/about_box.h"
#include "shell/check_messages_wnd.h"
#include "shell/html_message_box.h"
#include "shell/recovery.h"
#include "shell/recovery_offer_dialog.h"
#include "shell/settings_dialog.h"
#include "shell/shell_texts.h"
#include "shell/splash.h"
#include "shell/variables_manager.h"

#include <QMessageBox>

#include <cerrno>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string sample_project()
{
    return qv_screens::source_folder() + "/samples/plant/plant.prj";
}

// A page with a few named widgets whose check found problems; kept for the
// life of the program, as the window shows its records.
CUMLEntityContainer& checked_page()
{
    static CUMLEntityContainer page;
    if (page.GetSize() > 0)
        return page;
    struct Widget {
        int caption;
        const char* name;
    };
    const Widget widgets[] = {{22152, "PumpStart"}, {22167, "SetPoint"}, {22179, "BoilerTemp"},
                              {22180, "TankLevel"}, {22169, ""}};
    std::vector<CUMLEntity*> made;
    double top = 10;
    for (const Widget& w : widgets) {
        auto entity = std::make_unique<CUMLEntity>();
        entity->SetTypeCaption(lang_text(w.caption));
        entity->SetRect(10, top, 130, top + 30);
        top += 40;
        made.push_back(entity.get());
        page.Add(std::move(entity));
        page.RenameEntity(*made.back(), w.name);
    }
    auto add = [](int kind, CDiagramEntity* entity, const std::string& text) {
        auto record = std::make_unique<CExportData>();
        record->kind = kind;
        record->entity = entity;
        record->message = text;
        page.GetCheckMessages().push_back(std::move(record));
    };
    add(CExportData::Error, made[0], format_lang_text(22042, {"PumpStartCmd"}));
    add(CExportData::Error, made[1], lang_text(22020));
    add(CExportData::Warning, made[2], lang_text(22004));
    add(CExportData::Warning, nullptr, format_lang_text(22164, {"images/boiler_room.png"}));
    add(CExportData::Warning, made[3], lang_text(22076));
    add(CExportData::Information, made[4], lang_text(22003));
    return page;
}

} // namespace

QV_SCREEN(make_shell_splash, "shell-splash")
{
    auto splash = std::make_unique<CSplashWnd>("Quillvane 3.003");
    splash->CreateSplash(231, CSplashWnd::kNoDisplayTimer, 0);
    return splash;
}

QV_SCREEN(make_shell_settings, "shell-settings")
{
    static CAppProp settings;
    settings.m_pathDirectoryPic = "/home/operator/Quillvane/Images/";
    settings.m_uiLanguage = "CZ";
    return std::make_unique<CMainFramePropDlg>(settings);
}

QV_SCREEN(make_shell_variables_manager, "shell-variables-manager")
{
    static CProjectSymbols symbols;
    auto dialog = std::make_unique<CUMLEditorSpravcePromDlg>(&symbols);
    dialog->m_path = sample_project();
    return dialog;
}

QV_SCREEN(make_shell_variables_manager_missing, "shell-variables-manager-missing")
{
    static CProjectSymbols symbols;
    auto dialog = std::make_unique<CUMLEditorSpravcePromDlg>(&symbols);
    dialog->m_path = "/home/operator/projects/plant_old/plant.prj";
    return dialog;
}

QV_SCREEN(make_shell_check_messages, "shell-check-messages")
{
    CUMLEntityContainer& page = checked_page();
    auto window = std::make_unique<COutputDlg>(&page);
    window->m_pMessageList = &page.GetCheckMessages();
    window->FillList();
    return window;
}

QV_SCREEN(make_shell_about, "shell-about")
{
    auto box = std::make_unique<CAboutDlg>();
    box->SetBuild("May 28 2022", "14:03:51");
    return box;
}

// The offer at the start of the recovery copies a run that did not end
// normally left: a page with its file, an untitled one and a damaged copy.
QV_SCREEN(make_shell_recovery_offer, "shell-recovery-offer")
{
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    std::vector<qv::LeftCopy> copies(3);
    copies[0].copy = "/home/operator/.local/state/quillvane/recovery/run-4242-1/1.qvb";
    copies[0].record.page = "/home/operator/pages/boiler.qvb";
    copies[0].record.written = now - 7 * 60;
    copies[1].copy = "/home/operator/.local/state/quillvane/recovery/run-4242-1/2.qvb";
    copies[1].record.title = shell_text("untitled") + "1";
    copies[1].record.written = now - 40;
    copies[2].copy = "/home/operator/.local/state/quillvane/recovery/run-4242-1/3.qvb";
    copies[2].error = shell_text("recovery_no_page");
    return std::make_unique<CRecoveryOfferDlg>(copies, nullptr);
}

QV_SCREEN(make_shell_message_box, "shell-message-box")
{
    auto box = std::make_unique<CMessageBoxDlg>();
    box->m_message = lang_text(22110);
    return box;
}

// The question a page with unsaved changes asks when it closes, as the
// program's message box shows it: Qt's own buttons in the interface language.
QV_SCREEN(make_shell_save_question, "shell-save-question")
{
    auto box = qv::make_message_box(format_text(shell_text("save_question"), {"sample.qvb"}), "Quillvane",
                                    qv::MessageButtons::YesNoCancel, qv::MessageIcon::Warning, nullptr);
    return std::unique_ptr<QWidget>(box.release());
}

// The question a property dialog asks when its unapplied edit would be lost at
// an end: the same box with its three answers.
QV_SCREEN(make_shell_apply_question, "shell-apply-question")
{
    auto box = qv::make_message_box(lang_text(22123) + lang_text(22124), "Quillvane", qv::MessageButtons::YesNoCancel,
                                    qv::MessageIcon::Question, nullptr);
    return std::unique_ptr<QWidget>(box.release());
}

// The message after Recover, for a run that left one copy of each kind of
// damage in its folder: long paths, one paragraph a copy.
QV_SCREEN(make_shell_recovery_report, "shell-recovery-report")
{
    const std::string run = "/home/operator/.local/state/quillvane/recovery/run-4000000-1765000000000";
    const std::string now = "/home/operator/.local/state/quillvane/recovery/run-4000512-1765000360000";
    const std::vector<std::string> notes = {
        format_text(shell_text("recovery_report_untitled"),
                    {"boiler-room-overview.qvb", shell_text("recovery_incomplete"), now + "/1.qvb"}),
        format_text(shell_text("recovery_report_untitled"),
                    {"boiler-room-overview.qvb", shell_text("recovery_unvouched"), now + "/2.qvb"}),
        format_text(shell_text("recovery_report_untitled"),
                    {"pumps.qvb", shell_text("recovery_record_gone"), now + "/3.qvb"}),
        format_text(shell_text("recovery_report_skipped"),
                    {"boiler-room-overview.qvb", shell_text("recovery_no_page"), run}),
        format_text(shell_text("recovery_report_skipped"),
                    {"boiler-room-overview.qvb", format_text(shell_text("recovery_not_regular"), {"6.qvb"}), run}),
        format_text(shell_text("recovery_report_skipped"),
                    {shell_text("recovery_unknown_page"), format_text(shell_text("recovery_record_lacks"), {"title"}),
                     run}),
    };
    auto box = qv::make_message_box(CRecovery::RecoveryReport(notes), "Quillvane", qv::MessageButtons::Ok,
                                    qv::MessageIcon::Warning, nullptr);
    return std::unique_ptr<QWidget>(box.release());
}

// Discard's report of the copies it could not delete: a text taller than
// a small screen.
QV_SCREEN(make_shell_recovery_discard_failed, "shell-recovery-discard-failed")
{
    std::string failed;
    for (int run = 1; run <= 40; ++run)
        failed += (failed.empty() ? "" : "\n") + std::string("/home/operator/.local/state/quillvane/recovery/run-")
                  + std::to_string(4000000 + run) + "-1765000000000/" + std::to_string(run) + ".qvb: "
                  + qv::system_message(EACCES);
    auto box = qv::make_message_box(format_text(shell_text("recovery_discard_failed"), {failed}), "Quillvane",
                                    qv::MessageButtons::Ok, qv::MessageIcon::Error, nullptr);
    return std::unique_ptr<QWidget>(box.release());
}
