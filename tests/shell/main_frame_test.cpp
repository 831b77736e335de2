// The main window's own work: starting the export packer with its argument
// lists, the file-watch timer with its reload question, the second toolbar's
// menu item, the help page and the routing of a variables-manager request,
// also from the binding page of a widget's dialog; the title, the Window
// menu's arrangements and the status bar's panes.

#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/desktop_open.h"
#include "shell/help_contents.h"
#include "shell/lock_keys.h"
#include "shell/process_launch.h"
#include "shell/variables_manager.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/lang_strings.h"
#include "plc/project_symbols.h"
#include "plc/widgets/symbol_chooser_dlg.h"
#include "support/modal_answer.h"
#include "support/scoped_value.h"
#include "support/widget_events.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qv::MessageAnswer;
using shell_test::ShellProgram;

class MainFrameTest : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        qv::set_process_starter([this](const qv::ProcessLaunch& launch) {
            launches.push_back(launch);
            return true;
        });
    }

    // The next File Open picks this file.
    void files_to_open(const std::string& path) { messages.files.push_back(path); }

    qv_test::ScopedSetting<qv::ProcessStarter> starter{qv::process_starter, qv::set_process_starter};
    std::vector<qv::ProcessLaunch> launches;
};

TEST_F(MainFrameTest, ThePackerGetsTheExportFolderAsOneArgumentOrTheVerifySwitch)
{
    const std::string packer = std::string(QV_PROGRAM_DIR) + "/bundlery";

    // No page open.
    Frame().OnCommand(ID_EXPORT_PACKER);
    Frame().OnCommand(ID_EXPORT_PACKER_VERIFY);

    // A page whose export folder holds blanks, quotes and shell characters.
    ASSERT_NE(App().OpenDocumentFile(CopyOfSample()), nullptr);
    const std::string folder = Files() / "web \"export\" $(rm -rf ~); ok";
    Page()->SetExportDirectory(folder);
    Frame().OnCommand(ID_EXPORT_PACKER);
    Frame().OnCommand(ID_EXPORT_PACKER_VERIFY);

    // A relative export folder is taken from the page file's folder.
    Page()->SetExportDirectory("web");
    Frame().OnCommand(ID_EXPORT_PACKER);

    ASSERT_EQ(launches.size(), 5u);
    const std::vector<std::vector<std::string>> expected = {
        {}, {"/verif"}, {folder}, {"/verif"}, {SampleCopyFolder() + "/web"}};
    for (std::size_t i = 0; i < launches.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(launches[i].program, packer);
        EXPECT_EQ(launches[i].arguments, expected[i]);
    }
}

// A clock the file watch reads instead of the steady clock.
std::uint32_t g_now = 1000;
std::uint32_t fake_tick()
{
    return g_now;
}

// Gives the file new content and a new modification time.
void change_file(const std::string& path, const std::string& content, long seconds)
{
    qv_test::write_bytes(path, content);
    const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimes(path.c_str(), times);
}

class FileWatchTimerTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        ASSERT_NE(App().OpenDocumentFile(CopyOfSample()), nullptr);
        document = Frame().GetActiveDocument();
        watched = Files().write("project/device.dnl", "first");
        document->SetTickSource(fake_tick);
        ASSERT_NE(document->AddWatch(watched), nullptr);
        // The question comes while the keys are on the page.
        ASSERT_TRUE(KeysToTheMainWindow());
    }
    void TearDown() override
    {
        document->SetTickSource(nullptr);
        MainFrameTest::TearDown();
    }

    // One tick of timer 9, then the interval it runs at.
    int Tick(std::uint32_t advanceMs)
    {
        g_now += advanceMs;
        Frame().FileWatchTimerProc();
        EXPECT_TRUE(Frame().FileWatchTimer().isActive());
        return Frame().FileWatchTimer().interval();
    }

    std::size_t Questions() const
    {
        std::size_t count = 0;
        for (const qv::ShownMessage& shown : messages.shown)
            count += shown.text == lang_text(CMainFrame::kReloadQuestion) ? 1 : 0;
        return count;
    }

    CQuillvaneDoc* document = nullptr;
    std::string watched;
    qv_test::ScopedValue<std::uint32_t> now{g_now};
    qv_test::ScopedValue<bool> settling{CMainFrame::s_fileSettling, false};
};

TEST_F(FileWatchTimerTest, OneChangeAsksOnceAfterItSettled)
{
    EXPECT_EQ(Tick(1400), 1400);
    change_file(watched, "second", 2000000000);

    // The change waits for its quiet time: the timer ticks every 233 ms.
    EXPECT_EQ(Tick(100), 233);
    EXPECT_EQ(Questions(), 0u);
    EXPECT_EQ(Tick(100), 233);
    EXPECT_EQ(Questions(), 0u);

    // Settled: asked once, under its caption, and back to 1400 ms.
    messages.answers = {MessageAnswer::No};
    EXPECT_EQ(Tick(300), 1400);
    ASSERT_EQ(Questions(), 1u);
    EXPECT_EQ(messages.shown.back().caption, lang_text(CMainFrame::kReloadCaption));
    EXPECT_EQ(messages.shown.back().buttons, qv::MessageButtons::YesNo);

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Tick(1400), 1400);
    EXPECT_EQ(Questions(), 1u);

    // The next change asks again.
    change_file(watched, "third", 2000000100);
    EXPECT_EQ(Tick(100), 233);
    messages.answers = {MessageAnswer::Yes};
    EXPECT_EQ(Tick(300), 1400);
    EXPECT_EQ(Questions(), 2u);
}

TEST_F(FileWatchTimerTest, YesLoadsThePagesProjectAgainAndNoLeavesItAsItWas)
{
    // The copy of the sample brings its project, which the page names.
    CProjectSymbols* symbols = document->GetProjectSymbols();
    ASSERT_FALSE(symbols->LoadProject(Files() / "plant/plant.prj", 0, 0).empty());
    const std::string device = Files() / "plant/devices/boiler.dnl";
    const std::string table = Files() / "plant/symbols/boiler.sym";
    const std::string rebuilt = qv_test::TempFolder::read(table) +
                                "Boiler1.extra                word           0x30000010     2 0x0000 0x00\n";
    const auto knows_added_symbol = [symbols] {
        SYMBINFO info;
        return symbols->LookupSymbol(&info, 1, "Boiler1.extra", 0, 0) == 1;
    };
    EXPECT_EQ(Tick(1400), 1400);

    // The boiler's program and its symbol table are built again.
    const struct {
        MessageAnswer answer;
        bool loadedAgain;
    } cases[] = {{MessageAnswer::No, false}, {MessageAnswer::Yes, true}};
    long stamp = 2000000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loadedAgain ? "yes" : "no");
        qv_test::write_bytes(table, rebuilt);
        change_file(device, qv_test::TempFolder::read(device), stamp += 100);
        const std::size_t before = Questions();
        messages.answers = {c.answer};
        for (int i = 0; i < 10 && Questions() == before; ++i)
            Tick(233);
        EXPECT_EQ(Questions(), before + 1);
        EXPECT_EQ(knows_added_symbol(), c.loadedAgain);
        EXPECT_EQ(Frame().FileWatchTimer().interval(), CMainFrame::kFileWatchIntervalMs);
    }
}

TEST_F(MainFrameTest, WithoutAPageTheTickChangesNothing)
{
    Frame().FileWatchTimerProc();
    EXPECT_EQ(Frame().FileWatchTimer().interval(), CMainFrame::kFileWatchIntervalMs);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFrameTest, HidingTheSecondToolbarUnchecksItsMenuItem)
{
    QAction* item = Frame().GetAction(ID_VIEW_SECOND_TOOLBAR);
    ASSERT_NE(item, nullptr);
    Frame().UpdateCommandUI();
    EXPECT_TRUE(item->isChecked());
    Frame().OnCommand(ID_VIEW_SECOND_TOOLBAR);
    EXPECT_FALSE(Frame().GetSecondToolBar()->isVisible());
    EXPECT_FALSE(item->isChecked());
    Frame().OnCommand(ID_VIEW_SECOND_TOOLBAR);
    EXPECT_TRUE(Frame().GetSecondToolBar()->isVisible());
    EXPECT_TRUE(item->isChecked());
}

// The help opens on the page of the language the interface speaks, also
// after the language setting changed for the next start; each page is
// written in its language and leads to the other.
TEST_F(MainFrameTest, HelpOpensTheProgramFoldersHelpPageInTheInterfaceLanguage)
{
    struct Case {
        const char* language;
        const char* page;
        const char* htmlLanguage;
        const char* other;
        const char* chosenForNextStart;
    };
    const Case cases[] = {
        {"CZ", "index-cz.html", "<html lang=\"cs\">", "href=\"index.html\"", "EN"},
        {"EN", "index.html", "<html lang=\"en\">", "href=\"index-cz.html\"", "CZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", c.language);
        Stop();
        ASSERT_TRUE(Start());
        std::vector<std::string> opened;
        const qv_test::ScopedSetting opener(qv::desktop_opener, qv::set_desktop_opener,
                                            [&opened](const std::string& path) {
                                                opened.push_back(path);
                                                return true;
                                            });
        Frame().OnCommand(ID_HELP_CONTENTS);
        g_appProp.m_uiLanguage = c.chosenForNextStart;
        Frame().OnCommand(ID_HELP_CONTENTS);

        const std::string page = std::string(QV_PROGRAM_DIR) + "/help/" + c.page;
        EXPECT_EQ(opened, (std::vector<std::string>{page, page}));
        const std::string text = qv_test::TempFolder::read(page);
        EXPECT_NE(text.find(c.htmlLanguage), std::string::npos) << "the build copies the help page";
        EXPECT_NE(text.find("<h1>Quillvane</h1>"), std::string::npos);
        EXPECT_NE(text.find(c.other), std::string::npos);
    }
}

// When the help page cannot be opened (no browser, or the page is missing)
// the user is told which file it was.
TEST_F(MainFrameTest, HelpThatCannotBeOpenedNamesTheFile)
{
    const qv_test::ScopedSetting opener(qv::desktop_opener, qv::set_desktop_opener);
    qv::set_desktop_opener([](const std::string&) { return false; });
    Frame().OnCommand(ID_HELP_CONTENTS);
    const std::string page = std::string(QV_PROGRAM_DIR) + "/help/index.html";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(page), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);

    const qv_test::TempFolder empty("qv-no-help");
    std::vector<std::string> opened;
    qv::set_desktop_opener([&opened](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    EXPECT_FALSE(qv::open_help_contents(empty.path()));
    EXPECT_TRUE(opened.empty()) << "a missing page is not handed to the desktop";
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[1].text.find(empty.path() + "/help/index.html"), std::string::npos);
}

// The title names the active page once, whatever its window's state, also
// for a page opened through the menu.
TEST_F(MainFrameTest, TheTitleNamesThePageOnceInEveryWindowState)
{
    const std::string first = CopyOfSample("first.qvb");
    files_to_open(first);
    Frame().OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(Frame().GetChildren().size(), 1u);
    const std::string expected = "KORVESSA Quillvane 3.003 - first.qvb";
    CChildFrame* child = Frame().GetActiveChild();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        child->showMaximized();
        QApplication::processEvents();
        EXPECT_EQ(Frame().windowTitle().toStdString(), expected) << "maximised";
        child->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(Frame().windowTitle().toStdString(), expected) << "normal";
        child->showMinimized();
        QApplication::processEvents();
        EXPECT_EQ(Frame().windowTitle().toStdString(), expected) << "minimised";
    }
    child->showMaximized();
    files_to_open(CopyOfSample("second.qvb"));
    Frame().OnCommand(ID_FILE_OPEN);
    QApplication::processEvents();
    EXPECT_EQ(Frame().windowTitle().toStdString(), "KORVESSA Quillvane 3.003 - second.qvb");
}

// The Window menu's arrangements, with 1, 2 and 5 pages open: tile horizontally, one page window above the other, each the
// area's full width; tile vertically, side by side, each the full height;
// arrange all, a grid of every window covering the area; cascade, each one a
// title bar lower and further right, each as large as the offsets leave
// room for, the active page on top at the cascade's end. A minimised page
// stays minimised; a maximised one is shown normal and arranged.
class WindowMenuTest : public ShellProgram, public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        for (int i = 0; i < GetParam(); ++i)
            ASSERT_NE(App().OpenDocumentFile(CopyOfSample("page" + std::to_string(i) + ".qvb")), nullptr);
        children = Frame().GetChildren();
        ASSERT_EQ(children.size(), static_cast<std::size_t>(GetParam()));
        // As large as the screen lets it be.
        Frame().resize(1280, 1024);
        QApplication::processEvents();
        area = Frame().GetMdiArea()->viewport()->rect();
        ASSERT_GE(area.width(), 600);
        ASSERT_GE(area.height(), 300);
    }

    std::vector<QRect> Geometries() const
    {
        std::vector<QRect> out;
        for (CChildFrame* child : children)
            out.push_back(child->geometry());
        return out;
    }

    // The windows side by side (or one above the other) in the order they
    // were opened, from one edge of the area to the other.
    void ExpectStrips(Qt::Orientation stacking) const
    {
        int edge = stacking == Qt::Vertical ? area.top() : area.left();
        for (const QRect& window : Geometries()) {
            if (stacking == Qt::Vertical) {
                EXPECT_EQ(window.left(), area.left());
                EXPECT_EQ(window.width(), area.width());
                EXPECT_EQ(window.top(), edge);
                edge = window.bottom() + 1;
            } else {
                EXPECT_EQ(window.top(), area.top());
                EXPECT_EQ(window.height(), area.height());
                EXPECT_EQ(window.left(), edge);
                edge = window.right() + 1;
            }
        }
        EXPECT_EQ(edge, (stacking == Qt::Vertical ? area.bottom() : area.right()) + 1) << "the strips fill the area";
    }

    // Every window within the area, none over another, together covering it.
    void ExpectGrid() const
    {
        const std::vector<QRect> grid = Geometries();
        long covered = 0;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            EXPECT_TRUE(area.contains(grid[i])) << "window " << i;
            covered += static_cast<long>(grid[i].width()) * grid[i].height();
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(grid[i].intersects(grid[j])) << "windows " << j << " and " << i;
        }
        EXPECT_EQ(covered, static_cast<long>(area.width()) * area.height()) << "the grid fills the area";
    }

    // From the bottom window to the top one, the active page last: each a
    // title bar (the part of the window above its page) lower and further
    // right, the last reaching the area's bottom right corner.
    void ExpectCascade()
    {
        CChildFrame* active = Frame().GetActiveChild();
        ASSERT_NE(active, nullptr);
        const QList<QMdiSubWindow*> stacked = Frame().GetMdiArea()->subWindowList(QMdiArea::StackingOrder);
        ASSERT_EQ(stacked.size(), GetParam());
        EXPECT_EQ(stacked.back(), active) << "the active page on top";
        const int step = active->widget()->mapTo(active, QPoint(0, 0)).y();
        ASSERT_GT(step, 0);
        const QSize size = area.size() - QSize(step, step) * (GetParam() - 1);
        for (int i = 0; i < GetParam(); ++i) {
            const QRect window = stacked[i]->geometry();
            EXPECT_EQ(window, QRect(area.topLeft() + QPoint(step, step) * i, size)) << "window " << i;
        }
        EXPECT_GE(size.width(), area.width() / 2);
        EXPECT_GE(size.height(), area.height() / 2);
    }

    std::vector<CChildFrame*> children;
    QRect area;
};

TEST_P(WindowMenuTest, EachArrangementPlacesThePagesAsItsCommandSays)
{
    // The second page active (the last one when there is one page).
    CChildFrame* active = children[std::min<std::size_t>(1, children.size() - 1)];
    Frame().GetMdiArea()->setActiveSubWindow(active);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "from where the pages opened" : "from the other arrangements");
        {
            SCOPED_TRACE("tile horizontally");
            Frame().OnCommand(ID_WINDOW_TILE_HORZ);
            ExpectStrips(Qt::Vertical);
        }
        {
            SCOPED_TRACE("tile vertically");
            Frame().OnCommand(ID_WINDOW_TILE_VERT);
            ExpectStrips(Qt::Horizontal);
        }
        {
            SCOPED_TRACE("arrange all");
            Frame().OnCommand(ID_WINDOW_ARRANGE);
            ExpectGrid();
        }
        {
            SCOPED_TRACE("cascade");
            Frame().OnCommand(ID_WINDOW_CASCADE);
            ExpectCascade();
            EXPECT_EQ(Frame().GetActiveChild(), active);
        }
    }
    // A smaller main window leaves the cascade as it is: arrange all, before
    // it, would tile the pages again (one page is tiled as it is cascaded).
    if (GetParam() == 1)
        return;
    const std::vector<QRect> cascade = Geometries();
    Frame().resize(Frame().size() - QSize(40, 40));
    QApplication::processEvents();
    EXPECT_EQ(Geometries(), cascade);
}

TEST_P(WindowMenuTest, AMaximisedPageIsArrangedAndAMinimisedOneStaysMinimised)
{
    CChildFrame* maximised = children.back();
    // With more than one page, the first one is minimised.
    CChildFrame* minimised = GetParam() > 1 ? children.front() : nullptr;
    for (const unsigned command : {ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT, ID_WINDOW_ARRANGE, ID_WINDOW_CASCADE}) {
        SCOPED_TRACE(command);
        for (CChildFrame* child : children)
            child->showNormal();
        if (minimised != nullptr)
            minimised->showMinimized();
        maximised->showMaximized();
        QApplication::processEvents();
        const QRect icon = minimised != nullptr ? minimised->geometry() : QRect();
        if (minimised != nullptr) {
            ASSERT_TRUE(minimised->isMinimized()) << "before";
        }
        Frame().OnCommand(command);
        if (minimised != nullptr) {
            EXPECT_TRUE(minimised->isMinimized());
            EXPECT_EQ(minimised->geometry(), icon);
        }
        EXPECT_FALSE(maximised->isMaximized());
        EXPECT_TRUE(area.contains(maximised->geometry()));
        if (GetParam() == 1) {
            EXPECT_EQ(maximised->geometry(), area) << "the one page fills the area";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, WindowMenuTest, ::testing::Values(1, 2, 5),
                         [](const ::testing::TestParamInfo<int>& pages) { return std::to_string(pages.param); });

// The status bar: the message pane first; the lock-key panes only where the
// platform tells the keys' state (never on the offscreen platform).
TEST_F(MainFrameTest, TheStatusBarHasTheLockKeyPanesWhereThePlatformTellsTheirState)
{
    EXPECT_EQ(Frame().GetLockIndicators().size(), qv::read_lock_keys() ? 3u : 0u);
    for (const char* key : {"indicator_caps", "indicator_num", "indicator_scroll"})
        EXPECT_EQ(Frame().statusBar()->findChild<QLabel*>(key) != nullptr, qv::read_lock_keys().has_value()) << key;
}

// What a variables manager showed when it opened: the symbol object it
// works on and the window it stands over.
struct ManagerSeen {
    CProjectSymbols* symbols = nullptr;
    QWidget* owner = nullptr;
};

// The next variables manager is cancelled, after what it showed is kept.
void CancelVariablesManager(qv_test::ModalAnswer<CUMLEditorSpravcePromDlg>& answer, ManagerSeen& seen)
{
    answer.Arm([&seen](CUMLEditorSpravcePromDlg& manager) {
        seen = {manager.Symbols(), manager.parentWidget()};
        manager.reject();
    });
}

TEST_F(MainFrameTest, AVariablesManagerRequestReachesThePageThatOwnsTheSymbols)
{
    ASSERT_NE(App().OpenDocumentFile(CopyOfSample("one.qvb")), nullptr);
    ASSERT_NE(App().OpenDocumentFile(CopyOfSample("two.qvb")), nullptr);
    CQuillvaneDoc* first = Frame().GetChildren()[0]->GetDocument();

    qv_test::ModalAnswer<CUMLEditorSpravcePromDlg> manager;
    ManagerSeen seen;
    CancelVariablesManager(manager, seen);
    Frame().OnShowVariablesManager(first->GetProjectSymbols());
    ASSERT_EQ(manager.Seen(), 1);
    EXPECT_EQ(seen.symbols, first->GetProjectSymbols());
    // Asked for from the main window, it stands over the main window.
    EXPECT_EQ(seen.owner, &Frame());

    // A symbol object of no open page: nothing.
    CProjectSymbols stranger;
    manager.ExpectNone();
    Frame().OnShowVariablesManager(&stranger);
}

// Stands for the channel picker: counts how often it is offered and picks nothing.
struct NoChannelPicker : ChannelPicker {
    int shown = 0;
    bool Pick(const CHANNELELEMLIST&, const CHANNELELEM*&, SYMBINFO&) override
    {
        ++shown;
        return false;
    }
};

TEST_F(MainFrameTest, TheChannelButtonOfAWidgetOnTheSecondPageOpensThatPagesVariablesManager)
{
    ASSERT_NE(App().OpenDocumentFile(CopyOfSample("one.qvb")), nullptr);
    ASSERT_NE(App().OpenDocumentFile(CopyOfSample("two.qvb")), nullptr);
    CQuillvaneDoc* second = Frame().GetChildren()[1]->GetDocument();
    ASSERT_EQ(Frame().GetActiveDocument(), second);
    NoChannelPicker picker;
    const qv_test::ScopedSetting pickerScope(channel_picker, set_channel_picker, &picker);

    // The monitor's dialog opened by a double click, its binding page's channel button.
    CUMLEntity* monitor = Page()->FindEntityByName("QvbI2");
    ASSERT_NE(monitor, nullptr);
    ASSERT_EQ(monitor->GetType(), "uml_monitor");
    const qv::Rect place = monitor->GetRect();
    qv_test::mouse_double_click(Editor()->viewport(), {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
    auto* dialog = dynamic_cast<CUMLEntityPropertyDialog*>(CDiagramPropertyDlg::GetShownDialog());
    ASSERT_NE(dialog, nullptr);
    auto* binding = dynamic_cast<idlgCFixRegisterList*>(dialog->FindItemPage(idlgCFixRegisterList::kPageKey));
    ASSERT_NE(binding, nullptr);
    // The user's press of the button is in the dialog, which is then the
    // active window; the splash's end, which hands the keys to the main
    // window, must not come in between (it does on a loaded machine).
    ASSERT_TRUE(CloseSplash());
    dialog->activateWindow();
    ASSERT_TRUE(qv_test::wait_until([dialog] { return QApplication::activeWindow() == dialog; }));

    qv_test::ModalAnswer<CUMLEditorSpravcePromDlg> manager;
    ManagerSeen seen;
    CancelVariablesManager(manager, seen);
    // The page's project is loaded: its channels are offered, and when none
    // is picked, the symbol list's own choice.
    qv_test::ModalAnswer<CSymbolChooserDlg> chooser([](CSymbolChooserDlg& symbols) { symbols.reject(); });
    binding->OnPickChannel();

    ASSERT_EQ(manager.Seen(), 1);
    EXPECT_EQ(seen.symbols, second->GetProjectSymbols());
    // It stands over the property dialog whose button asked for it, which
    // gets the keys back when it closes.
    EXPECT_EQ(seen.owner, dialog);
    EXPECT_EQ(picker.shown, 1);
    EXPECT_EQ(chooser.Seen(), 1);
    dialog->ShowWindow(false);
}

} // namespace
