// The page's PLC project changing on disk while the program runs, as main()
// builds it: a reload asked for while the channel picker is open (from the
// variables manager and from a widget's binding page) waits until the picker
// and the dialogs under it have closed, and asks once; a change made while a
// dialog is open and another page becomes active is asked about once its own
// page is active again; a reload that fails says why, and the page goes on
// watching its project until it loads again.
// The ticks of timer 9 are driven by the test, with the watch's clock moved
// on by hand.

#include "binding_page_opener.h"
#include "shell_fixture.h"

#include "shell/about_box.h"
#include "shell/command_ids.h"
#include "shell/variables_manager.h"

#include "foundation/lang_strings.h"
#include "plc/items/mem_item.h"
#include "plc/project_symbols.h"
#include "plc/widgets/channel_picker_dlg.h"
#include "plc/widgets/symbol_chooser_dlg.h"
#include "support/file_bytes.h"
#include "support/modal_answer.h"
#include "support/scoped_value.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/time.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qv_test::ModalAnswer;
using shell_test::ShellProgram;

// The clock the page's file watch reads.
std::uint32_t g_now = 1000;
std::uint32_t fake_tick()
{
    return g_now;
}

// The program's messages answered by the script, each noted with the page
// active when it came; a file is chosen in a modal file dialog, as the
// program's own choice shows one.
class PageNotingMessages : public qv::UserMessages {
public:
    PageNotingMessages(qv::ScriptedUserMessages& script, std::function<std::string()> activePage)
        : m_script(script), m_activePage(std::move(activePage))
    {
    }
    qv::MessageAnswer show(const std::string& text, const std::string& caption, qv::MessageButtons buttons,
                           qv::MessageIcon icon) override
    {
        pages.push_back(m_activePage());
        return m_script.show(text, caption, buttons, icon);
    }
    std::optional<std::string> choose_file(const qv::FileChoice& choice) override
    {
        QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(choice.caption),
                           QString::fromStdString(choice.start), QString::fromStdString(choice.filter));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }

    std::vector<std::string> pages;

private:
    qv::ScriptedUserMessages& m_script;
    std::function<std::string()> m_activePage;
};

// The texts of a column of the picker's rows, indentation removed.
QStringList picker_column(const CVizuChannnelsViewDlg& picker, int column)
{
    QStringList texts;
    for (int row = 0; row < picker.List()->topLevelItemCount(); ++row)
        texts << picker.List()->topLevelItem(row)->text(column).trimmed();
    return texts;
}

class ProjectReload : public ::testing::Test, public ShellProgram {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        document = Frame().GetActiveDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(document->GetProjectSymbols()->GetProjectPath(), Plant("plant.xml"));
        document->SetTickSource(fake_tick);
        // The question comes while the keys are on the page.
        ASSERT_TRUE(KeysToTheMainWindow());
    }
    void TearDown() override
    {
        if (document != nullptr)
            document->SetTickSource(nullptr);
    }

    std::string Plant(const std::string& name) const { return Files() / ("plant/" + name); }
    CProjectSymbols& Symbols() { return *document->GetProjectSymbols(); }

    // A new modification time for the project's file, as a build gives it.
    void Touch(const std::string& name)
    {
        stamp += 100;
        const struct timeval times[2] = {{stamp, 0}, {stamp, 0}};
        ASSERT_EQ(::utimes(Plant(name).c_str(), times), 0) << name;
    }
    // The project's file written again with one text replaced.
    void Edit(const std::string& name, const std::string& from, const std::string& to)
    {
        std::string content = qv_test::read_bytes(Plant(name));
        const std::size_t at = content.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        content.replace(at, from.size(), to);
        qv_test::write_bytes(Plant(name), content);
        Touch(name);
    }

    // One tick of timer 9, with the watch's quiet time passed since the last.
    void Tick()
    {
        g_now += CDirChangeWatchesVar::quiet_ms + 50;
        Frame().FileWatchTimerProc();
    }
    // Ticks enough for a change to be reported and asked about, were the
    // page polled.
    void TickSeveralTimes()
    {
        for (int i = 0; i < 6; ++i)
            Tick();
    }
    // Ticks until the next question has come; false when it does not.
    bool TickUntilAsked()
    {
        const std::size_t before = Questions();
        for (int i = 0; i < 10 && Questions() == before; ++i)
            Tick();
        return Questions() == before + 1;
    }

    // plant.xml overwritten with broken XML, a device file touched, Yes: the
    // reload's failure is the one message shown since.
    void FailAReload()
    {
        messages.shown.clear();
        qv_test::write_bytes(Plant("plant.xml"), "<?xml version=\"1.0\"?>\n<project name=\"Plant\"><device");
        Touch("devices/boiler.dnl");
        ASSERT_TRUE(TickUntilAsked());
        ASSERT_EQ(Failures(), 1u);
    }

    std::size_t Questions() const { return Shown(lang_text(CMainFrame::kReloadQuestion)); }
    // The symbol object's failure messages shown.
    std::size_t Failures() const { return Shown(lang_text(22035)); }
    std::size_t Shown(const std::string& start) const
    {
        return static_cast<std::size_t>(std::count_if(messages.shown.begin(), messages.shown.end(),
                                                      [&start](const qv::ShownMessage& shown) {
                                                          return shown.text.rfind(start, 0) == 0;
                                                      }));
    }

    bool Watches(const std::string& name) const
    {
        const std::vector<std::string> files = document->GetWatchedFiles();
        return std::find(files.begin(), files.end(), Plant(name)) != files.end();
    }

    // The channel names the picker shows, opened by Page > Variables manager >
    // Show variables... and closed without a pick.
    QStringList ShownChannels()
    {
        QStringList names;
        ModalAnswer<CUMLEditorSpravcePromDlg> manager([&](CUMLEditorSpravcePromDlg& dialog) {
            ModalAnswer<CVizuChannnelsViewDlg> look([&](CVizuChannnelsViewDlg& picker) {
                names = picker_column(picker, 0);
                picker.reject();
            });
            // Closing the picker without a pick offers the symbol list's own choice.
            ModalAnswer<CSymbolChooserDlg> chooser([](CSymbolChooserDlg& symbols) { symbols.reject(); });
            QTest::mouseClick(dialog.ShowVariablesButton(), Qt::LeftButton);
            dialog.reject();
        });
        Frame().GetAction(ID_VARIABLES_MANAGER)->trigger();
        return names;
    }

    CQuillvaneDoc* document = nullptr;
    long stamp = 2000000000;
    qv_test::ScopedValue<std::uint32_t> now{g_now};
    qv_test::ScopedValue<bool> settling{CMainFrame::s_fileSettling, false};
};

// Page > Variables manager > Show variables...: the boiler's device file is
// built again while the picker is open. Nothing is asked while the picker or
// the manager is open; the manager's Cancel loads the page's project again,
// whose device file is now newer, so the change is taken up and nothing is
// left to ask about.
TEST_F(ProjectReload, ThePickerOfTheVariablesManagerIsUsedAfterAChangeAndClosingTheManagerTakesItUp)
{
    std::size_t askedInPicker = 0;
    std::size_t askedInManager = 0;
    QString picked;
    ModalAnswer<CUMLEditorSpravcePromDlg> manager([&](CUMLEditorSpravcePromDlg& dialog) {
        ModalAnswer<CVizuChannnelsViewDlg> look([&](CVizuChannnelsViewDlg& picker) {
            Edit("devices/boiler.dnl", "attrib_0=\"Boiler 2\"", "attrib_0=\"Boiler 2b\"");
            TickSeveralTimes();
            askedInPicker = Questions();
            // The first boiler's [+], then its first member picked.
            const int row = static_cast<int>(picker_column(picker, 2).indexOf("Boiler1"));
            ASSERT_GE(row, 0);
            ASSERT_TRUE(picker.List()->ToggleRow(row));
            ASSERT_GT(picker.List()->topLevelItemCount(), row + 1);
            picked = picker.List()->topLevelItem(row + 1)->text(2).trimmed();
            ASSERT_TRUE(picker.ChooseRow(row + 1));
        });
        QTest::mouseClick(dialog.ShowVariablesButton(), Qt::LeftButton);
        EXPECT_EQ(look.Seen(), 1);
        Tick();
        askedInManager = Questions();
        dialog.reject();
    });
    Frame().GetAction(ID_VARIABLES_MANAGER)->trigger();
    ASSERT_EQ(manager.Seen(), 1);
    EXPECT_EQ(picked, "temp");
    EXPECT_EQ(askedInPicker, 0u) << "asked while the picker was open";
    EXPECT_EQ(askedInManager, 0u) << "asked while the variables manager was open";

    TickSeveralTimes();
    EXPECT_EQ(Questions(), 0u);
    EXPECT_TRUE(Symbols().IsLoaded());
    const QStringList channels = ShownChannels();
    EXPECT_TRUE(channels.contains("Boiler 2b")) << channels.join(", ").toStdString();
    EXPECT_FALSE(channels.contains("Boiler 2"));
    EXPECT_EQ(Failures(), 0u);
    EXPECT_EQ(Questions(), 0u);
}

// A monitor's Variable > Channel of the PLC project > Channels...: the pump
// station's device file is built again while the picker is open.
TEST_F(ProjectReload, TheBindingPagesPickerIsUsedAfterAChangeAndTheBindingTakesTheReloadedChannels)
{
    CUMLEntityPropertyDialog* dialog = nullptr;
    idlgCFixRegisterList* binding = shell_test::open_binding_page(*Editor(), *Page(), "QvbI2", &dialog);
    ASSERT_NE(binding, nullptr);
    binding->KindRadio(2)->click();

    // Picks the member of the first pump, opened row by row, from the channel named pumps.
    const auto pick_first_pump = [](CVizuChannnelsViewDlg& picker, const QString& pumps, QString& picked) {
        const int row = static_cast<int>(picker_column(picker, 0).indexOf(pumps));
        ASSERT_GE(row, 0) << pumps.toStdString();
        ASSERT_TRUE(picker.List()->ToggleRow(row));     // Pump[]: its four elements
        ASSERT_TRUE(picker.List()->ToggleRow(row + 1)); // Pump[0]: its members
        picked = picker.List()->topLevelItem(row + 2)->text(2).trimmed();
        ASSERT_TRUE(picker.ChooseRow(row + 2));
    };
    // Channels...: the variables manager first, OK, then the picker.
    const auto pick_channel = [&](const std::function<void(CVizuChannnelsViewDlg&)>& inPicker) {
        std::unique_ptr<ModalAnswer<CVizuChannnelsViewDlg>> pick;
        ModalAnswer<CUMLEditorSpravcePromDlg> manager([&](CUMLEditorSpravcePromDlg& managerDialog) {
            pick = std::make_unique<ModalAnswer<CVizuChannnelsViewDlg>>(inPicker);
            managerDialog.accept();
        });
        QTest::mouseClick(binding->ChannelButton(), Qt::LeftButton);
        EXPECT_EQ(manager.Seen(), 1);
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->Seen(), 1);
    };

    std::size_t askedInPicker = 0;
    QString picked;
    pick_channel([&](CVizuChannnelsViewDlg& picker) {
        Edit("devices/pumps.dnl", "attrib_0=\"Pumps\"", "attrib_0=\"Pump station\"");
        TickSeveralTimes();
        askedInPicker = Questions();
        pick_first_pump(picker, "Pumps", picked);
    });
    EXPECT_EQ(askedInPicker, 0u) << "asked while the picker was open";
    EXPECT_EQ(picked, "speed");
    EXPECT_EQ(binding->ChannelEdit()->text(), ">Pumps< [0].speed");

    // The property dialog stays open with the keys: the change waits. The
    // keys back on the page, it is asked about once, and Yes reloads. (The
    // dialog is given the keys as the window manager would give them back
    // after the picker: offscreen, the last activation handled might be the
    // main window's.)
    ASSERT_TRUE(KeysTo(*dialog));
    TickSeveralTimes();
    EXPECT_EQ(Questions(), 0u) << "asked while the property dialog had the keys";
    ASSERT_TRUE(KeysToTheMainWindow());
    EXPECT_TRUE(TickUntilAsked());
    Tick();
    EXPECT_EQ(Questions(), 1u);

    // The picker now offers the reloaded channels, and the binding takes one.
    pick_channel([&](CVizuChannnelsViewDlg& picker) {
        EXPECT_FALSE(picker_column(picker, 0).contains("Pumps"));
        pick_first_pump(picker, "Pump station", picked);
    });
    dialog->OnOK();
    EXPECT_FALSE(dialog->isVisible());
    const MEMITEM& bound = *Page()->FindEntityByName("QvbI2")->GetMemItem0();
    EXPECT_EQ(bound.kind, MEMITEM::KIND_CHANNEL);
    EXPECT_EQ(bound.channel.channel_name, "Pump station");
    EXPECT_EQ(bound.channel.variable_path, "Pump[0].speed");
    EXPECT_EQ(Questions(), 1u);
    EXPECT_EQ(Failures(), 0u);
}

// The boiler's device file is built again while a modal dialog is open over
// the page, and classes.qvb, a page without a PLC project, becomes the active
// page before the dialog closes: chosen in Ctrl+O's file dialog, or opened
// while the about box is open. Nothing is asked over classes.qvb; once the
// page is active again it is asked about once, and Yes loads its project.
TEST_F(ProjectReload, AChangeSeenBehindADialogIsAskedAboutOnlyOnItsOwnPage)
{
    const std::string page = document->GetPathName();
    const std::string classes = Files().write(
        "pages/classes.qvb", qv_test::read_bytes(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb"));
    const auto active_page = [this] {
        CQuillvaneDoc* active = Frame().GetActiveDocument();
        return active == nullptr ? std::string() : active->GetPathName();
    };
    PageNotingMessages noting(messages, active_page);
    const qv::ScopedUserMessages useNoting(noting);

    const struct {
        const char* way;
        bool fileDialog;
        const char* before; // the boiler's name in its device file
        const char* after;
    } cases[] = {
        {"chosen in Ctrl+O's file dialog", true, "Boiler 2", "Boiler 2b"},
        {"opened while the about box is open", false, "Boiler 2b", "Boiler 2c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        messages.shown.clear();
        noting.pages.clear();
        std::size_t askedInDialog = 0;
        const auto change_and_wait = [&] {
            Edit("devices/boiler.dnl", std::string("attrib_0=\"") + c.before + "\"",
                 std::string("attrib_0=\"") + c.after + "\"");
            TickSeveralTimes();
        };
        if (c.fileDialog) {
            ModalAnswer<QFileDialog> open([&](QFileDialog& dialog) {
                change_and_wait();
                askedInDialog = Questions();
                dialog.selectFile(QString::fromStdString(classes));
                static_cast<QDialog&>(dialog).accept(); // as its Open button does
            });
            Frame().GetAction(ID_FILE_OPEN)->trigger();
            EXPECT_EQ(open.Seen(), 1);
        } else {
            ModalAnswer<CAboutDlg> about([&](CAboutDlg& dialog) {
                change_and_wait();
                ASSERT_NE(App().OpenDocumentFile(classes), nullptr);
                EXPECT_EQ(active_page(), classes);
                TickSeveralTimes();
                askedInDialog = Questions();
                dialog.accept();
            });
            App().OnAppAbout();
            EXPECT_EQ(about.Seen(), 1);
        }
        EXPECT_EQ(askedInDialog, 0u) << "asked while the dialog was open";
        ASSERT_EQ(active_page(), classes);
        ASSERT_TRUE(KeysToTheMainWindow());
        TickSeveralTimes();
        EXPECT_EQ(Questions(), 0u) << "asked while classes.qvb was active";

        CChildFrame* pageWindow = Frame().FindPage(page);
        ASSERT_NE(pageWindow, nullptr);
        Frame().GetMdiArea()->setActiveSubWindow(pageWindow);
        ASSERT_EQ(active_page(), page);
        EXPECT_TRUE(TickUntilAsked());
        TickSeveralTimes();
        EXPECT_EQ(Questions(), 1u);
        EXPECT_EQ(noting.pages, std::vector<std::string>{page});
        EXPECT_TRUE(Symbols().IsLoaded());
        const QStringList channels = ShownChannels();
        EXPECT_TRUE(channels.contains(c.after)) << channels.join(", ").toStdString();
        EXPECT_FALSE(channels.contains(c.before));

        // classes.qvb closed again for the next way.
        Frame().GetMdiArea()->setActiveSubWindow(Frame().FindPage(classes));
        ASSERT_TRUE(CloseActivePage());
        ASSERT_EQ(active_page(), page);
    }
    EXPECT_EQ(Failures(), 0u);
}

// plant.xml overwritten with broken XML, a device file touched, Yes: the
// failure is shown with its reason, and the page keeps watching its project.
// Repaired (with a device file touched as well, or alone), it is offered again
// and loads.
TEST_F(ProjectReload, AFailedReloadSaysWhyAndARepairedProjectIsOfferedAgainAndLoads)
{
    const std::string descriptor = qv_test::read_bytes(Plant("plant.xml"));
    const struct {
        const char* repair;
        bool touchDevice;
    } cases[] = {{"repaired and a device file touched", true}, {"repaired alone", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repair);
        ASSERT_NO_FATAL_FAILURE(FailAReload());
        const std::string& failure = messages.shown.back().text;
        EXPECT_NE(failure.find(Plant("plant.xml") + ": "), std::string::npos) << failure;
        EXPECT_EQ(messages.shown.back().icon, qv::MessageIcon::Warning);
        EXPECT_FALSE(Symbols().IsLoaded());
        EXPECT_EQ(document->GetUnloadedProject(), Plant("plant.xml"));
        for (const char* file : {"plant.xml", "devices/boiler.dnl", "devices/pumps.dnl", "devices/filling.dnl"})
            EXPECT_TRUE(Watches(file)) << file;

        // Still broken: asked again, and the failure again.
        Touch("devices/pumps.dnl");
        ASSERT_TRUE(TickUntilAsked());
        EXPECT_EQ(Failures(), 2u);
        EXPECT_FALSE(Symbols().IsLoaded());

        qv_test::write_bytes(Plant("plant.xml"), descriptor);
        Touch("plant.xml");
        if (c.touchDevice)
            Touch("devices/filling.dnl");
        ASSERT_TRUE(TickUntilAsked());
        EXPECT_EQ(Questions(), 3u);
        EXPECT_EQ(Failures(), 2u);
        EXPECT_TRUE(Symbols().IsLoaded());
        EXPECT_EQ(Symbols().GetProjectPath(), Plant("plant.xml"));
        EXPECT_EQ(document->GetUnloadedProject(), "");
        // Loaded: its device files are watched, as before the failure.
        EXPECT_FALSE(Watches("plant.xml"));
        EXPECT_TRUE(Watches("devices/boiler.dnl"));
    }
}

// plant.xml gone from beside the page's plant.prj, a device file touched,
// Yes: the reload says that the project cannot be loaded, as a load of the
// page's project says it, and the symbols loaded before stay.
TEST_F(ProjectReload, AReloadWithoutItsDescriptorSaysSo)
{
    const std::string away = Files().mkdir("away") + "/plant.xml";
    std::filesystem::rename(Plant("plant.xml"), away);
    Touch("devices/boiler.dnl");
    ASSERT_TRUE(TickUntilAsked());
    ASSERT_EQ(Failures(), 1u) << "the reload said nothing";
    EXPECT_EQ(messages.shown.back().icon, qv::MessageIcon::Warning);
    EXPECT_TRUE(Symbols().IsLoaded());
    EXPECT_EQ(Symbols().GetProjectPath(), Plant("plant.xml"));
    std::filesystem::rename(away, Plant("plant.xml"));
}

// A reload fails on a broken or missing file of the project; the file is then
// repaired or put back. The failed load's files are watched, so each repair is
// asked about once, and Yes loads the project when nothing else is broken.
// Loaded again, the page watches its device files only, as before the failure.
TEST_F(ProjectReload, EachFileRepairedAfterAFailedReloadIsAskedAboutOnce)
{
    enum class Op { Write, MoveAway, MoveBack };
    struct Change {
        std::string file;
        Op op;
        std::string content; // what Write writes
    };
    struct Repair {
        std::vector<Change> changes;
        bool loads; // after Yes
    };
    const auto original = [this](const std::string& file) { return qv_test::read_bytes(Plant(file)); };
    // Line 5 of the boiler's symbols no longer reads.
    std::string brokenSymbols = original("symbols/boiler.sym");
    const std::size_t line5 = brokenSymbols.find("\nBoiler1.temp ");
    ASSERT_NE(line5, std::string::npos);
    brokenSymbols.insert(line5 + 1, "Boiler1.temp word 0xZZ 2\n");
    std::string withTank = original("plant.xml");
    withTank.insert(withTank.find("</project>"), "\t<device name=\"Tank\" path=\"devices\\\" dnl=\"tank.dnl\" "
                                                 "type=\"LX210\" plc=\"4\" symbols=\"symbols/tank.sym\"/>\n");

    const struct {
        const char* file;
        std::vector<Change> fault;
        std::vector<Repair> repairs;
    } cases[] = {
        {"the descriptor XML",
         {{"plant.xml", Op::Write, "<?xml version=\"1.0\"?>\n<project name=\"Plant\"><device"}},
         {{{{"plant.xml", Op::Write, original("plant.xml")}}, true}}},
        // A broken hardware model alone does not stop a load: a symbol file fails with it.
        {"the hardware model",
         {{"plant.hwm", Op::Write, original("plant.hwm") + "bus X\n"},
          {"symbols/boiler.sym", Op::Write, brokenSymbols}},
         {{{{"plant.hwm", Op::Write, original("plant.hwm")}}, false},
          {{{"symbols/boiler.sym", Op::Write, original("symbols/boiler.sym")}}, true}}},
        {"a symbol file",
         {{"symbols/boiler.sym", Op::Write, brokenSymbols}},
         {{{{"symbols/boiler.sym", Op::Write, original("symbols/boiler.sym")}}, true}}},
        {"a symbol file moved away and back",
         {{"symbols/boiler.sym", Op::MoveAway, ""}},
         {{{{"symbols/boiler.sym", Op::MoveBack, ""}}, true}}},
        // Last: the project keeps the new device.
        {"a new device's device file and symbol file, put in place",
         {{"plant.xml", Op::Write, withTank}},
         {{{{"devices/tank.dnl", Op::Write, original("devices/filling.dnl")}}, false},
          {{{"symbols/tank.sym", Op::Write, original("symbols/filling.sym")}}, true}}},
    };
    const std::string away = Files().mkdir("away");
    const auto apply = [&](const std::vector<Change>& changes) {
        for (const Change& change : changes) {
            const std::string moved = away + "/" + std::filesystem::path(change.file).filename().string();
            switch (change.op) {
            case Op::Write:
                qv_test::write_bytes(Plant(change.file), change.content);
                Touch(change.file);
                break;
            case Op::MoveAway:
                std::filesystem::rename(Plant(change.file), moved);
                break;
            case Op::MoveBack:
                std::filesystem::rename(moved, Plant(change.file));
                break;
            }
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        messages.shown.clear();
        apply(c.fault);
        Touch("devices/boiler.dnl");
        ASSERT_TRUE(TickUntilAsked());
        ASSERT_EQ(Failures(), 1u);
        ASSERT_FALSE(Symbols().IsLoaded());

        std::size_t failures = 1;
        for (const Repair& repair : c.repairs) {
            SCOPED_TRACE("repaired: " + repair.changes.front().file);
            const std::size_t asked = Questions();
            apply(repair.changes);
            EXPECT_TRUE(TickUntilAsked()) << "the repair was not asked about";
            TickSeveralTimes();
            EXPECT_EQ(Questions(), asked + 1);
            failures += repair.loads ? 0 : 1;
            EXPECT_EQ(Failures(), failures);
            EXPECT_EQ(Symbols().IsLoaded(), repair.loads);
        }
        ASSERT_TRUE(Symbols().IsLoaded());
        EXPECT_TRUE(Watches("devices/boiler.dnl"));
        for (const std::string& file : document->GetWatchedFiles())
            EXPECT_EQ(std::filesystem::path(file).extension(), ".dnl") << file << " is watched while loaded";
    }
}

// After a failed reload the variables manager runs: looking at the variables
// and cancelling, or OK on the same project, keeps the page watching that
// project; OK on no project ends the watch.
TEST_F(ProjectReload, TheVariablesManagerAfterAFailedReloadKeepsOrEndsTheWatchByTheChosenProject)
{
    const std::string descriptor = qv_test::read_bytes(Plant("plant.xml"));
    const struct {
        const char* run;
        std::string path; // typed in the manager
        bool accept;
        bool watched;
    } cases[] = {
        {"variables looked at, then Cancel", Plant("plant.prj"), false, true},
        {"OK on the same project", Plant("plant.prj"), true, true},
        {"OK on no project", "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        ASSERT_NO_FATAL_FAILURE(FailAReload());

        ModalAnswer<CUMLEditorSpravcePromDlg> manager([&](CUMLEditorSpravcePromDlg& dialog) {
            dialog.PathEdit()->setText(QString::fromStdString(c.path));
            if (c.accept) {
                dialog.accept();
                return;
            }
            // The broken project shows nothing to look at.
            QTest::mouseClick(dialog.ShowVariablesButton(), Qt::LeftButton);
            dialog.reject();
        });
        Frame().GetAction(ID_VARIABLES_MANAGER)->trigger();
        ASSERT_EQ(manager.Seen(), 1);
        EXPECT_EQ(Watches("plant.xml"), c.watched);
        ASSERT_TRUE(KeysToTheMainWindow());

        qv_test::write_bytes(Plant("plant.xml"), descriptor);
        Touch("plant.xml");
        Touch("devices/boiler.dnl");
        EXPECT_EQ(TickUntilAsked(), c.watched);
        EXPECT_EQ(Symbols().IsLoaded(), c.watched);
        EXPECT_EQ(Failures(), 1u);
        if (!c.watched) {
            // The page's project is chosen again for the next case.
            ASSERT_FALSE(Symbols().LoadProject(Plant("plant.prj"), 0, 0).empty());
            Editor()->SetProjectPath(Plant("plant.prj"));
        }
    }
}

} // namespace
