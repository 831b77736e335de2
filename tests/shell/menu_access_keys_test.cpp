// Every menu of the program, in each language, as the start-up builds it: the
// menu bar and its menus with their submenus (the page list of the Window
// menu and Recent pages filled, with a page whose name holds a "&"), a page
// window's own menu, and the popup menus of the page canvas (on the empty
// page, on a widget, on each kind of class-diagram shape and on a link). Each
// item carries one access key that can be seen underlined, and no two items of
// one menu share a key, so that a letter always chooses its item and never
// only moves between two.

#include "shell_fixture.h"

#include "shell/child_frame.h"

#include "canvas/entity_command.h"
#include "foundation/access_key.h"
#include "page/uml_line_segment.h"
#include "page/widgets/page_commands.h"
#include "support/wait_until.h"
#include "support/widget_events.h"
#include "uml/uml_entity_class.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

// An item of a menu as it stands while the menu is open.
struct MenuItem {
    std::string caption;
    unsigned command = 0;
    // A disabled line that only says that a list is empty ("(none)").
    bool placeholder = false;
    std::vector<MenuItem> submenu;
};

struct Menu {
    std::string name;
    std::vector<MenuItem> items;
};

std::vector<MenuItem> read_items(QMenu& menu);

MenuItem read_item(QAction& action)
{
    MenuItem item;
    item.caption = action.text().toStdString();
    item.command = action.data().toUInt();
    item.placeholder = !action.isEnabled() && !action.data().isValid() && action.menu() == nullptr;
    if (QMenu* submenu = action.menu())
        item.submenu = read_items(*submenu);
    return item;
}

// The items the menu shows once it opens (a menu filled as it opens is
// filled).
std::vector<MenuItem> read_items(QMenu& menu)
{
    emit menu.aboutToShow();
    std::vector<MenuItem> items;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator() && action->isVisible())
            items.push_back(read_item(*action));
    }
    return items;
}

// What is wrong with the access keys of the menu and its submenus: an item
// without a key or with two, two items with one key.
void check_keys(const std::string& name, const std::vector<MenuItem>& items, std::vector<std::string>& faults)
{
    std::map<QString, std::string> taken;
    for (const MenuItem& item : items) {
        if (!item.submenu.empty())
            check_keys(name + " > " + qv::without_access_key(item.caption), item.submenu, faults);
        const std::vector<std::string> keys = qv::access_keys(item.caption);
        if (keys.empty() && item.placeholder)
            continue;
        if (keys.size() != 1) {
            faults.push_back(name + ": \"" + item.caption + "\" has " + std::to_string(keys.size()) + " access keys");
            continue;
        }
        // The underline under a "j" runs into its descender: the key cannot be seen.
        if (keys.front() == "j")
            faults.push_back(name + ": \"" + item.caption + "\" marks a j, whose underline does not show");
        const QString key = QString::fromStdString(keys.front()).toUpper();
        const auto [at, added] = taken.emplace(key, item.caption);
        if (!added)
            faults.push_back(name + ": \"" + at->second + "\" and \"" + item.caption + "\" share the key " +
                             key.toStdString());
    }
}

std::set<unsigned> commands_of(const std::vector<Menu>& menus)
{
    std::set<unsigned> commands;
    for (const Menu& menu : menus)
        for (const MenuItem& item : menu.items)
            commands.insert(item.command);
    return commands;
}

class MenuAccessKeys : public ShellProgram, public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", GetParam());
        const std::string classes = std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb";
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
        // A "&" in a page's name is no access key where the menus list the page.
        ASSERT_NE(App().OpenDocumentFile(Files().write("pages/R&D classes.qvb", qv_test::TempFolder::read(classes))),
                  nullptr);
        ASSERT_EQ(Frame().GetChildren().size(), 2u);
    }

    // The popup menu that a right click at the point of the active page's
    // canvas opens; it is closed again without a choice.
    std::vector<MenuItem> RightClick(QPoint at)
    {
        std::vector<MenuItem> items;
        bool seen = false;
        QTimer look;
        look.setInterval(1);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible())
                return;
            look.stop();
            seen = true;
            items = read_items(*menu);
            menu->close();
        });
        look.start();
        QWidget* canvas = Editor()->viewport();
        qv_test::mouse_press(canvas, at, Qt::RightButton);
        qv_test::mouse_release(canvas, at, Qt::RightButton);
        EXPECT_TRUE(qv_test::wait_until([&] { return seen; })) << "no menu at " << at.x() << "," << at.y();
        look.stop();
        return items;
    }

    // The popup menus of the active page: on the empty page and on each of
    // its elements that the canvas shows.
    void ReadPopupMenus(const std::string& page, std::vector<Menu>& menus)
    {
        const QRect shown = Editor()->viewport()->rect();
        // The page's bottom right corner lies beyond its elements.
        menus.push_back({page + " canvas", RightClick(shown.bottomRight() - QPoint(4, 4))});
        for (int i = 0; i < Page()->GetSize(); ++i) {
            CDiagramEntity* element = Page()->GetAt(i);
            const qv::Rect place = element->GetRect();
            const QPoint centre((place.left + place.right) / 2, (place.top + place.bottom) / 2);
            if (shown.contains(centre))
                menus.push_back({page + " element " + element->GetName(), RightClick(centre)});
        }
    }
};

TEST_P(MenuAccessKeys, EveryItemOfEveryMenuHasAKeyOfItsOwn)
{
    std::vector<Menu> menus;

    // The menu bar: its titles among themselves, and each menu.
    Menu bar{"menu bar", {}};
    for (QAction* title : Frame().menuBar()->actions()) {
        MenuItem item;
        item.caption = title->text().toStdString();
        bar.items.push_back(item);
        if (title->menu() != nullptr)
            menus.push_back({"menu " + qv::without_access_key(title->text().toStdString()), read_items(*title->menu())});
    }
    menus.push_back(bar);
    // A page window's own menu.
    menus.push_back({"page window", read_items(*Frame().GetActiveChild()->systemMenu())});

    // The popup menus of both pages.
    std::vector<Menu> popups;
    ReadPopupMenus("classes page", popups);
    Frame().findChild<QMdiArea*>()->setActiveSubWindow(Frame().GetChildren().front());
    ASSERT_EQ(Frame().GetActiveChild(), Frame().GetChildren().front());
    ReadPopupMenus("sample page", popups);
    // Every kind of popup menu was read.
    const std::set<unsigned> commands = commands_of(popups);
    for (const unsigned command : {unsigned(CommandPageProperties), unsigned(CommandProperties),
                                   CUMLEntityClass::kCommandImportHeader, CUMLLineSegment::kCommandReverseLink})
        EXPECT_TRUE(commands.count(command)) << "no popup menu with the command " << command;
    menus.insert(menus.end(), popups.begin(), popups.end());

    std::vector<std::string> faults;
    for (const Menu& menu : menus) {
        EXPECT_FALSE(menu.items.empty()) << menu.name;
        check_keys(menu.name, menu.items, faults);
    }
    std::string report;
    for (const std::string& fault : faults)
        report += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << report;
}

// The menus that number a list of pages: the Window menu, with up to twelve
// page windows, and Recent pages, full. Their first ten entries take the keys
// 1 to 9 and 0; from the eleventh on an entry shows its number without a key.
TEST_P(MenuAccessKeys, TheNumberedPageListsGiveEachOfTheirFirstTenEntriesAKeyOfItsOwn)
{
    std::vector<std::string> faults;
    // Checks the menu; its entries without a command are its numbered pages.
    const auto check = [&faults](const std::string& name, QMenu& menu, std::size_t pages) {
        std::vector<MenuItem> keyed;
        std::size_t listed = 0;
        for (const MenuItem& item : read_items(menu)) {
            if (item.command == 0 && item.submenu.empty())
                ++listed;
            const bool keyless = qv::access_keys(item.caption).empty();
            if (listed > 10 && item.command == 0) {
                if (!keyless)
                    faults.push_back(name + ": \"" + item.caption + "\" has a key after the tenth entry");
                continue;
            }
            keyed.push_back(item);
        }
        if (listed != pages)
            faults.push_back(name + ": " + std::to_string(listed) + " entries for " + std::to_string(pages) + " pages");
        check_keys(name, keyed, faults);
    };

    QMenu* window = Frame().GetMenu("window");
    ASSERT_NE(window, nullptr);
    for (std::size_t pages = Frame().GetChildren().size(); pages <= 12; ++pages) {
        if (pages > Frame().GetChildren().size()) {
            ASSERT_NE(App().OnFileNew(), nullptr);
        }
        ASSERT_EQ(Frame().GetChildren().size(), pages);
        check("menu Window with " + std::to_string(pages) + " pages", *window, pages);
    }

    RecentFileList& recent = App().GetRecentFiles();
    for (int i = 1; i <= 12; ++i)
        recent.Add(Files() / ("pages/page " + std::to_string(i) + ".qvb"));
    ASSERT_EQ(recent.GetFiles().size(), 10u) << "a full list";
    QMenu* recent_menu = nullptr;
    for (QAction* action : Frame().GetMenu("file")->actions())
        if (action->menu() != nullptr)
            recent_menu = action->menu();
    ASSERT_NE(recent_menu, nullptr);
    check("Recent pages", *recent_menu, 10);

    std::string report;
    for (const std::string& fault : faults)
        report += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << report;
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuAccessKeys, ::testing::Values("EN", "CZ"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

} // namespace
