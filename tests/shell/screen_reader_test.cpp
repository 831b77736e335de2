// The program as a user of a screen reader meets it: the program as the
// build makes it, started as a user starts it, with the screen reader Orca
// running, on an X server with a window manager (openbox), a session bus and
// an accessibility bus of the test's own; keys typed as a user types them (a
// combination's keys pressed at once, each key let go once the reader was
// handed the one before), and a combination also as one burst of keys down
// and up, faster than the reader hands them back; what the reader says read
// from its own output. In English and in Czech, one start of the program
// each:
// - each kind of field and drop-down, focused, is spoken with its label and
//   its whole value: a property dialog's line edit, a non-editable and an
//   editable drop-down, a spin box; the tab page Ctrl+Tab brings up by its
//   name; text selected in a spin box; a list with its current row;
// - moving by words in the line edit and in a script (a multi-line text),
//   right from the start and back, speaks each word passed over;
// - Alt+Enter typed as one burst opens the property dialog and leaves the
//   main window's menu bar idle;
// - after a dialog closes (Escape, Cancel, OK, and File > Open by Enter while
//   the name's completion list shows) the main window is spoken, then the
//   element that has the keys;
// - a menu opened by keys speaks its entry;
// - the element list walked by its rows speaks each row, the keys staying
//   in the list while each row selects its element on the page;
// - a field reached by Tab speaks its value once, a colour button its label
//   once;
// - an element inserted by keys: the tool armed is spoken with how to finish
//   it, and once Enter placed it, the element added, which has the focus,
//   and that it was added; moved by the arrows, where it stands; a link
//   line drawn from it by keys: the tool armed, its start picked, the link
//   added, each spoken.
//
// ctest -L screenreader runs it alone.

#include "shell/program_version.h"

#include "support/file_bytes.h"
#include "support/screen_reader.h"
#include "support/session_bus.h"
#include "support/shell_command.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "support/wait_until.h"
#include "support/window_manager.h"
#include "support/x_server.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using qv_test::ReaderEvent;
using qv_test::ScreenReader;

// What the reader says, as a case expects it.
struct Said {
    enum Kind {
        Starts, // an utterance that starts with the text (a label, a name)
        Whole,  // an utterance that is the text whole (a value), but for the
                // pause the reader puts after a word
    };
    Kind kind;
    std::string text;
    // Said once: the text comes in no other utterance of the step, nor twice
    // in one.
    bool once = false;
};

Said starts(std::string text)
{
    return {Said::Starts, std::move(text)};
}

Said whole(std::string text)
{
    return {Said::Whole, std::move(text)};
}

Said once(Said said)
{
    said.once = true;
    return said;
}

// How many times the text comes in the utterance.
int times_in(const std::string& utterance, const std::string& text)
{
    int count = 0;
    for (std::size_t at = utterance.find(text); at != std::string::npos; at = utterance.find(text, at + text.size()))
        ++count;
    return count;
}

bool heard_as(const std::string& utterance, const Said& said)
{
    if (said.kind == Said::Starts)
        return utterance.rfind(said.text, 0) == 0;
    // The reader ends a word's utterance with a full stop, as a pause.
    std::string spoken = utterance;
    if (spoken.size() >= 2 && spoken.back() == '.' && std::isalnum(static_cast<unsigned char>(spoken[spoken.size() - 2])))
        spoken.pop_back();
    return spoken == said.text;
}

std::ostream& operator<<(std::ostream& out, const Said& said)
{
    return out << (said.kind == Said::Starts ? "starting \"" : "\"") << said.text << '"' << (said.once ? " once" : "");
}

// One thing a user does and what the reader says after it.
struct Step {
    std::string what;
    // Keys by their X names, a combination joined by "+" ("Control_L+o"),
    // each pressed and let go as a user does.
    std::vector<std::string> keys;
    // Typed after the keys, a character at a time.
    std::string text;
    // Waited for after the text: the name field's completion list shows.
    bool completionShows = false;
    // What the reader says afterwards, in this order (other things between).
    std::vector<Said> said;
    // How the keys are typed: as a hand types them (a combination's
    // modifiers held until the reader heard of its key); its modifiers held
    // down first, each once the reader was handed it, as a hand that moves
    // by words holds Ctrl; or every key down and up in one burst, faster
    // than the reader hands them back.
    enum Typing { Held, ModifiersFirst, Burst } typing = Held;
    // What the reader must not say meanwhile.
    std::vector<Said> notSaid = {};
};

// The texts of the interface in a language.
struct Language {
    const char* name; // "EN" or "CZ", as the settings name it
    const char* locale;
    const char* textLabel;
    const char* fontLabel;
    const char* sizeLabel;
    const char* leftLabel;
    const char* scriptLabel;
    const char* cancelButton; // its name, as the reader hears it
    const char* fileNameLabel;
    const char* canvasName;
    const char* fileMenuKeys; // Alt and the File menu's access key
    const char* newPageEntry;
    const char* pageMenuKeys; // Alt and the Page menu's access key
    const char* elementListKey;
    const char* elementListTitle;
    const char* tableRole; // the start of what the reader says of a table
    // The element column of the list's first two rows: the sample's text and
    // its link button.
    const char* firstRow;
    const char* secondRow;
    const char* pagePropertiesKey;
    const char* pagePropertiesTitle; // with the reader's word for a dialog
    const char* gridSizeLabel;
    const char* canvasColourLabel;
    const char* fileMenu;     // the File menu's name
    const char* pageTab;      // a tab page, as the reader names its kind
    const char* fontTab;
    const char* positionTab;
    const char* textsTab;
    const char* selected;     // what the reader says after text it selected
    const char* allSelected;  // and after all the text was selected
    const char* multiTextDialog; // the title of a multi-text label's dialog
    const char* insertMenuKeys; // Alt and the Insert menu's access key
    const char* labelEntryKey;  // the access key of its Label entry
    const char* labelArmed;     // the tool armed, with how to finish it
    const char* labelAdded;     // the label added, the focus on it
    const char* addedTold;      // the start of what is told of an element added
    const char* movedTold;      // the start of where a moved element stands
    const char* linkEntryKey;   // the access key of the Insert menu's link line
    const char* linkArmed;      // the start of the link tool's hint
    const char* linkFrom;       // the start of the hint once its start is picked
    const char* linkAdded;      // the start of what is told of a link drawn
};

void PrintTo(const Language& language, std::ostream* out)
{
    *out << language.name;
}

const Language kEnglish = {"EN",          "C.UTF-8",       "Text:",
                           "Font:",       "Size (points):", "Left:",
                           "Script of the element (viz.js):",
                           "Discard the changes and close", "File name:", "Page canvas",
                           "Alt_L+f",     "New page",       "Alt_L+p",
                           "e",           "Element list",   "table with", "Text", "Link button", "p",
                           "Page properties dialog", "Grid size:", "Canvas colour:",
                           "File",        "page tab",       "Font",           "Position",
                           "Texts",       "selected",       "entire document selected",
                           "Properties: Multi-text label",
                           "Alt_L+i",     "l",
                           "Text to be placed: Enter places it in view", "Text label",
                           "Added: Text",  "Left ",
                           "k",            "Link to be drawn", "Link from ", "Added: link from "};
const Language kCzech = {"CZ",          "cs_CZ.UTF-8",      "Text:",
                         "Písmo:",      "Velikost (body):", "Vlevo:",
                         "Skript prvku (viz.js):",
                         "Zahodit změny a zavřít", "Název souboru:", "Plocha stránky",
                         "Alt_L+s",     "Nová stránka",     "Alt_L+t",
                         "r",           "Seznam prvků",     "tabulka o", "Text", "Tlačítko s odkazem", "v",
                         "Vlastnosti stránky dialog", "Velikost mřížky:", "Barva plátna:",
                         "Soubor",      "záložka stránky", "Písmo",        "Umístění",
                         "Texty",       "vybráno",          "vybrán celý dokument",
                         "Vlastnosti: Vícetextový popisek",
                         "Alt_L+v",     "p",
                         "Text k umístění: Enter jej umístí do viditelné části", "Text popisek",
                         "Přidáno: Text", "Vlevo ",
                         "s",             "Spojení ke kreslení", "Spojení z ", "Přidáno: spojení z "};

// The first element's script, as the sample page is made to hold it.
const char* const kScript = "Teplota vody";

std::string main_window(const std::string& page)
{
    return std::string("KORVESSA Quillvane ") + kQuillvaneVersion + " - " + page;
}

// The table: on the sample page, its first element (the text "Teplota vody",
// its script kScript) selected.
std::vector<Step> steps(const Language& l)
{
    const Said sample = starts(main_window("sample.qvb"));
    const Said element = starts("Teplota vody");
    // A tab page, said on the way to its control.
    const auto tab = [&](const char* caption) { return starts(std::string(caption) + " " + l.pageTab); };
    return {
        {"the text's property dialog: its text, a line edit",
         {"Control_L+Return"},
         "",
         false,
         {starts(l.textLabel), whole("Teplota vody")}},
        // The first move by word after another key is the one a reader
        // works out from the text's own words; the later ones from where
        // the cursor went.
        {"a word right from the field's start", {"Home", "Control_L+Right"}, "", false, {whole("Teplota")}, Step::ModifiersFirst},
        {"a word right to its end", {"Control_L+Right"}, "", false, {whole("vody")}, Step::ModifiersFirst},
        {"a word left", {"Control_L+Left"}, "", false, {whole("vody")}, Step::ModifiersFirst},
        {"a word left to its start", {"Control_L+Left"}, "", false, {whole("Teplota")}, Step::ModifiersFirst},
        {"a word left from the field's end", {"End", "Control_L+Left"}, "", false, {whole("vody")}, Step::ModifiersFirst},
        {"its font page, named: the font, a drop-down",
         {"Control_L+Tab", "Control_L+Tab"},
         "",
         false,
         {tab(l.fontTab), starts(l.fontLabel), whole("Arial")}},
        {"the size, an editable drop-down", {"Tab", "Tab"}, "", false, {starts(l.sizeLabel), whole("12")}},
        {"its position page, named: the left edge, a spin box",
         {"Control_L+Tab", "Control_L+Tab"},
         "",
         false,
         {tab(l.positionTab), starts(l.leftLabel), starts("20")}},
        {"a spin box's selection: its last digit", {"End", "Shift_L+Left"}, "", false, {whole("0"), starts(l.selected)}},
        // Select all keeps the cursor at the end: only the selection tells.
        {"a spin box's selection: all of it, the cursor staying", {"End", "Control_L+a"}, "", false, {starts(l.allSelected)}},
        {"Escape closes the dialog", {"Escape"}, "", false, {sample, element}},
        // A user waits to hear the dialog before typing into it.
        {"the dialog again, on the page it was left on", {"Control_L+Return"}, "", false, {starts(l.leftLabel), starts("20")}},
        {"its script page: the script, a multi-line text", {"Control_L+Tab"}, "", false, {starts(l.scriptLabel)}},
        {"a word right from the script's start", {"Home", "Control_L+Right"}, "", false, {whole("Teplota")}, Step::ModifiersFirst},
        {"a word right to its end", {"Control_L+Right"}, "", false, {whole("vody")}, Step::ModifiersFirst},
        {"a word left", {"Control_L+Left"}, "", false, {whole("vody")}, Step::ModifiersFirst},
        {"a word left to its start", {"Control_L+Left"}, "", false, {whole("Teplota")}, Step::ModifiersFirst},
        {"back to the position page", {"Control_L+Shift_L+Tab"}, "", false, {starts(l.leftLabel), starts("20")}},
        {"OK (Enter in its spin box) closes the dialog", {"Return"}, "", false, {sample, element}},
        {"the dialog once more", {"Control_L+Return"}, "", false, {starts(l.leftLabel), starts("20")}},
        {"back to Cancel", {"Shift_L+Tab", "Shift_L+Tab"}, "", false, {starts(l.cancelButton)}},
        {"Cancel closes the dialog", {"space"}, "", false, {sample, element}},
        {"Page > Element list", {l.pageMenuKeys, l.elementListKey}, "", false,
         {starts(l.elementListTitle), starts(l.tableRole)}},
        {"Down: the next row", {"Down"}, "", false, {starts(l.secondRow)}},
        {"Up: the row before", {"Up"}, "", false, {starts(l.firstRow)}},
        {"Escape closes the list: the text selected by its row", {"Escape"}, "", false, {sample, element}},
        {"Page > Page properties", {l.pageMenuKeys, l.pagePropertiesKey}, "", false, {starts(l.pagePropertiesTitle)}},
        {"Tab to the grid size, a field", {"Tab", "Tab", "Tab"}, "", false, {starts(l.gridSizeLabel), once(starts("10"))}},
        {"Tab to the canvas colour", {"Tab"}, "", false, {once(starts(l.canvasColourLabel))}},
        {"Escape closes the page's properties", {"Escape"}, "", false, {sample, element}},
        {"Alt+Enter as one burst opens the dialog, on Cancel; the main window's menu bar stays idle",
         {"Alt_L+Return"},
         "",
         false,
         {starts(l.cancelButton)},
         Step::Burst,
         {starts(l.fileMenu)}},
        {"Escape closes it", {"Escape"}, "", false, {sample, element}},
        {"the element of several texts", {"Tab", "Tab", "Tab"}, "", false, {}},
        // The reader does not always go on from the title to the control.
        {"its dialog, on its texts page", {"Control_L+Return"}, "", false, {starts(l.multiTextDialog)}},
        {"past its buttons, the list of texts with its current row",
         {"Tab", "Tab", "Tab"},
         "",
         false,
         {starts(std::string(l.textsTab) + " "), starts("Provoz")}},
        {"Escape closes it too", {"Escape"}, "", false, {sample}},
        {"Insert > Label by keys: the tool armed, with how to finish it",
         {l.insertMenuKeys, l.labelEntryKey},
         "",
         false,
         {starts(l.labelArmed)}},
        {"Enter places the label: the label, the focus on it, told as added",
         {"Return"},
         "",
         false,
         {starts(l.labelAdded), once(starts(l.addedTold))}},
        {"Right moves it: where it stands now", {"Right"}, "", false, {starts(l.movedTold)}},
        {"Down moves it again: where it stands now", {"Down"}, "", false, {starts(l.movedTold)}},
        {"Insert > Link line: the tool armed, with how to finish it",
         {l.insertMenuKeys, l.linkEntryKey},
         "",
         false,
         {starts(l.linkArmed)}},
        {"Tab to an element, Enter: the link's start picked", {"Tab", "Return"}, "", false, {starts(l.linkFrom)}},
        {"Tab to the next element, Enter: the link drawn", {"Tab", "Return"}, "", false, {once(starts(l.linkAdded))}},
        {"File > Open", {"Control_L+o"}, "", false, {starts(l.fileNameLabel)}},
        {"a page's name typed, its completion list shows", {}, "classes.qvb", true, {}},
        {"Enter opens the page", {"Return"}, "", false, {starts(main_window("classes.qvb")), starts(l.canvasName)}},
        {"the File menu by keys", {l.fileMenuKeys}, "", false, {starts(l.newPageEntry)}},
    };
}

// The X name of a character's key.
std::string key_of(char c)
{
    return c == '.' ? "period" : std::string(1, c);
}

// Whether a window shows that no window manager frames (a drop-down's list,
// a completion list, a menu): a viewable override-redirect child of the root.
bool popup_shows(const std::string& display)
{
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    bool shows = false;
    if (xcb_connection_has_error(c) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
        if (tree != nullptr) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree) && !shows; ++i) {
                xcb_get_window_attributes_reply_t* a =
                    xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
                shows = a != nullptr && a->override_redirect != 0 && a->map_state == XCB_MAP_STATE_VIEWABLE;
                std::free(a);
            }
            std::free(tree);
        }
    }
    xcb_disconnect(c);
    return shows;
}

// An X property of a window as 32-bit values (windows, atoms), or as text.
std::vector<std::uint32_t> property_values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    if (reply != nullptr && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

std::string property_text(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    std::string text;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    if (reply != nullptr && reply->format == 8)
        text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

// Whether the keys a user types go to the window of that title: the window
// manager names it active and holds the keyboard focus in it, and no splash
// window shows (the start-up's splash takes keys until it closes, and then
// hands the keys to the main window again).
bool keys_go_to(const std::string& display, const std::string& title)
{
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    bool ready = false;
    if (xcb_connection_has_error(c) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE");
        const xcb_atom_t splash = atom(c, "_NET_WM_WINDOW_TYPE_SPLASH");
        bool splashShows = false;
        for (const std::uint32_t client : property_values(c, root, atom(c, "_NET_CLIENT_LIST"))) {
            const std::vector<std::uint32_t> types = property_values(c, client, type);
            splashShows = splashShows || std::find(types.begin(), types.end(), splash) != types.end();
        }
        const std::vector<std::uint32_t> active = property_values(c, root, atom(c, "_NET_ACTIVE_WINDOW"));
        xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        ready = !splashShows && !active.empty() && focus != nullptr && focus->focus == active.front()
                && property_text(c, active.front(), atom(c, "_NET_WM_NAME")).rfind(title, 0) == 0;
        std::free(focus);
    }
    xcb_disconnect(c);
    return ready;
}

class ScreenReaderHears : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_server.Display().empty()) << m_server.Error();
        m_manager = std::make_unique<qv_test::WindowManager>(m_server.Display());
        ASSERT_EQ(m_manager->Error(), "");
        // The desktop session's user: one home for the session's programs.
        m_desktop = {"DISPLAY=" + m_server.Display(),
                     "HOME=" + m_home.path(),
                     "XDG_CONFIG_HOME=" + (m_home / "config"),
                     "XDG_DATA_HOME=" + (m_home / "data"),
                     "XDG_STATE_HOME=" + (m_home / "state"),
                     "XDG_CACHE_HOME=" + (m_home / "cache"),
                     "XDG_RUNTIME_DIR=" + m_home.mkdir("runtime"),
                     std::string("LANG=") + GetParam().locale,
                     "LANGUAGE=",
                     "LC_ALL="};
        fs::permissions(m_home / "runtime", fs::perms::owner_all);
        qv_test::give_to_unprivileged(m_home.path());
        m_bus = std::make_unique<qv_test::SessionBus>(m_home / "runtime", m_desktop, true);
        ASSERT_EQ(m_bus->Error(), "");
        m_desktop.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_bus->Address());
        std::vector<std::string> reader = m_desktop;
        m_reader = std::make_unique<ScreenReader>(m_home.mkdir("reader"), reader);
        ASSERT_EQ(m_reader->Error(), "");
    }

    // The program on the sample page, with its project beside it, in the
    // language's interface; false when its main window is not spoken.
    bool StartProgram()
    {
        fs::copy(QV_SOURCE_DIR "/samples/plant", m_home.mkdir("files/plant"), fs::copy_options::recursive);
        const std::string pages = m_home.mkdir("files/pages");
        for (const char* name : {"sample.qvb", "classes.qvb"})
            fs::copy_file(std::string(QV_SOURCE_DIR "/samples/pages/") + name, pages + "/" + name);
        // The first element is given a script.
        std::string sample = qv_test::read_bytes(pages + "/sample.qvb");
        const std::string noScript = "DEF#0,QvbI1,0;MISC#0,,";
        const std::size_t at = sample.find(noScript);
        EXPECT_NE(at, std::string::npos) << "the sample page's first element changed";
        if (at != std::string::npos)
            sample.replace(at, noScript.size(), "DEF#0,QvbI1,0;MISC#0," + std::string(kScript) + ",");
        qv_test::write_bytes(pages + "/sample.qvb", sample);
        fs::copy(QV_SOURCE_DIR "/samples/pages/images", pages + "/images", fs::copy_options::recursive);
        m_home.write("config/KORVESSA/Quillvane.conf", std::string("[Quillvane]\nUILanguage=") + GetParam().name + "\n");
        qv_test::give_to_unprivileged(m_home.path());
        // Qt's xcb platform reads the keyboard map through libxkbcommon-x11,
        // whose counted strndup copies the sanitizers' strict string checks
        // misread.
        const char* asan = std::getenv("ASAN_OPTIONS");
        qv_test::ChildStart start;
        start.args = {QUILLVANE_PROGRAM, pages + "/sample.qvb"};
        start.environment = m_desktop;
        start.environment.insert(start.environment.end(),
                                 {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=",
                                  std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":intercept_strndup=0"});
        start.folder = pages;
        start.unprivileged = true;
        m_programLog = ::open((m_home / "program.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        start.output = m_programLog;
        std::string error;
        m_program = qv_test::start_child(start, error);
        EXPECT_EQ(error, "");
        // Spoken once it is active; the keys reach it once the splash has
        // closed and handed it the keys.
        return m_program > 0 && Hears({starts(main_window("sample.qvb"))}, 0)
               && qv_test::wait_until([&] { return keys_go_to(Display(), main_window("sample.qvb")); });
    }

    void TearDown() override
    {
        // Killed: a program asked to end may ask first whether to save.
        if (m_program > 0) {
            ::kill(m_program, SIGKILL);
            ::waitpid(m_program, nullptr, 0);
        }
        if (m_programLog >= 0)
            ::close(m_programLog);
    }

    bool ProgramRuns() const { return m_program > 0 && ::waitpid(m_program, nullptr, WNOHANG) == 0; }

    // Presses and lets go of the keys of a combination ("Control_L+o") as a
    // user's fingers go: its keys pressed at once, each let go once the
    // reader heard of the one before (was handed it, or spoke); a key a
    // shortcut takes is not handed on pressed, only let go. Held: the
    // modifiers go down first, each once the reader was handed the one
    // before, and the key after them.
    void Press(const std::string& combination, bool held = false)
    {
        std::vector<std::string> keys;
        for (std::size_t at = 0, plus; at <= combination.size(); at = plus + 1) {
            plus = combination.find('+', at);
            if (plus == std::string::npos)
                plus = combination.size();
            keys.push_back(combination.substr(at, plus - at));
        }
        const std::string key = keys.back();
        keys.pop_back();
        // Briskly, as a practised hand types: the key comes while the reader
        // still holds its modifiers' presses, and a shortcut it is takes it
        // before they are handed back (Alt+F's Alt handed back to the menu
        // its F opened must not close it).
        std::string down;
        for (const std::string& modifier : keys)
            if (held)
                Key("keydown", modifier, ReaderEvent::KeyPressed);
            else
                down += " keydown --delay 0 " + qv_test::shell_quoted(modifier);
        SendKeys(down + " keydown --delay 0 " + qv_test::shell_quoted(key));
        Key("keyup", key, ReaderEvent::KeyReleased);
        for (auto modifier = keys.rbegin(); modifier != keys.rend(); ++modifier)
            Key("keyup", *modifier, ReaderEvent::KeyReleased);
    }

    // The keys of a combination down and up in one burst, as fingers
    // faster than the reader: each key let go right after it was pressed,
    // the modifiers last.
    void Burst(const std::string& combination)
    {
        std::vector<std::string> keys;
        for (std::size_t at = 0, plus; at <= combination.size(); at = plus + 1) {
            plus = combination.find('+', at);
            if (plus == std::string::npos)
                plus = combination.size();
            keys.push_back(combination.substr(at, plus - at));
        }
        std::string burst;
        for (const std::string& key : keys)
            burst += " keydown --delay 0 " + qv_test::shell_quoted(key);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            burst += " keyup --delay 0 " + qv_test::shell_quoted(*key);
        SendKeys(burst);
    }

    // Whether the reader says what is expected, in this order, after its
    // events from the first on.
    bool Hears(const std::vector<Said>& said, std::size_t first)
    {
        return qv_test::wait_until([&] { return Matched(said, first) == said.size() || !ProgramRuns(); })
               && Matched(said, first) == said.size();
    }

    // How many of the expected utterances the reader said, in order.
    std::size_t Matched(const std::vector<Said>& said, std::size_t first) const
    {
        const std::vector<ReaderEvent> events = m_reader->Events();
        std::size_t matched = 0;
        for (std::size_t i = first; i < events.size() && matched < said.size(); ++i)
            if (events[i].kind == ReaderEvent::Spoke && heard_as(events[i].text, said[matched]))
                ++matched;
        return matched;
    }

    // What the reader said after its events from the first on, one a line.
    std::string SaidSince(std::size_t first) const
    {
        const std::vector<ReaderEvent> events = m_reader->Events();
        std::string text;
        for (std::size_t i = first; i < events.size(); ++i)
            if (events[i].kind == ReaderEvent::Spoke)
                text += "  \"" + events[i].text + "\"\n";
        return text;
    }

    std::size_t EventCount() const { return m_reader->Events().size(); }

    // How many times the reader said the text in its utterances from the
    // event first on, up to the event end.
    int TimesSaid(const std::string& text, std::size_t first, std::size_t end) const
    {
        const std::vector<ReaderEvent> events = m_reader->Events();
        int count = 0;
        for (std::size_t i = first; i < events.size() && i < end; ++i)
            if (events[i].kind == ReaderEvent::Spoke)
                count += times_in(events[i].text, text);
        return count;
    }

    const std::string& Display() const { return m_server.Display(); }

    std::string ProgramLog() const { return qv_test::read_bytes(m_home / "program.log"); }

private:
    // One key down or up through the X server's test extension, as a
    // keyboard sends it.
    void Send(const std::string& how, const std::string& key) { SendKeys(how + " " + qv_test::shell_quoted(key)); }

    // Keys down or up (xdotool's "keydown a keyup a"), one right after the
    // other.
    void SendKeys(const std::string& keys)
    {
        const qv_test::ShellResult sent = qv_test::run_shell("DISPLAY=" + m_server.Display() + " xdotool " + keys);
        EXPECT_EQ(sent.exit_code, 0) << sent.output;
    }

    // The key sent, then waits until the reader heard of it: it did what
    // is named (was handed a key let go, spoke) or, for a key let go, spoke
    // since (a key a window takes for good is not handed). A key it never
    // hears of (no window of the program has the keys) fails what the case
    // expects to hear next.
    void Key(const std::string& how, const std::string& key, ReaderEvent::Kind heard)
    {
        const std::size_t before = EventCount();
        Send(how, key);
        qv_test::wait_until([&] {
            const std::vector<ReaderEvent> events = m_reader->Events();
            for (std::size_t i = before; i < events.size(); ++i)
                if (events[i].kind == heard || events[i].kind == ReaderEvent::Spoke)
                    return true;
            return false;
        });
    }

    qv_test::TempFolder m_home{"qv-screen-reader"};
    const qv_test::XServer m_server;
    std::unique_ptr<qv_test::WindowManager> m_manager;
    std::unique_ptr<qv_test::SessionBus> m_bus;
    std::unique_ptr<ScreenReader> m_reader;
    std::vector<std::string> m_desktop;
    pid_t m_program = -1;
    int m_programLog = -1;
};

TEST_P(ScreenReaderHears, EveryFieldWholeEveryWindowToldEveryMenuEntry)
{
    ASSERT_TRUE(StartProgram()) << "the main window was not spoken, or the keys did not reach it; the reader said:\n"
                                << SaidSince(0) << "the program's output:\n" << ProgramLog();
    // The first element selected, as a user walks to it.
    std::size_t first = EventCount();
    Press("Tab");
    ASSERT_TRUE(Hears({starts("Teplota vody")}, first)) << SaidSince(first);

    // What a step's reader says once is counted up to the next step, once
    // the next was heard: the reader says what one step brought about before
    // what the next brings about.
    struct Counted {
        const Step* step = nullptr;
        std::size_t from = 0;
    };
    Counted last;
    const auto said_once = [&](const Counted& counted, std::size_t to) {
        if (counted.step == nullptr)
            return;
        for (const Said& said : counted.step->said) {
            if (said.once) {
                EXPECT_EQ(TimesSaid(said.text, counted.from, to), 1)
                    << counted.step->what << ": " << ::testing::PrintToString(said) << "; the reader said:\n"
                    << SaidSince(counted.from);
            }
        }
    };
    const std::vector<Step> table = steps(GetParam());
    for (const Step& step : table) {
        SCOPED_TRACE(step.what);
        first = EventCount();
        for (const std::string& key : step.keys)
            if (step.typing == Step::Burst)
                Burst(key);
            else
                Press(key, step.typing == Step::ModifiersFirst);
        for (const char c : step.text)
            Press(key_of(c));
        if (step.completionShows) {
            EXPECT_TRUE(qv_test::wait_until([&] { return popup_shows(Display()); })) << "no completion list shows";
        }
        std::string expected;
        for (const Said& said : step.said)
            expected += "  " + ::testing::PrintToString(said) + "\n";
        EXPECT_TRUE(Hears(step.said, first)) << "expected, in this order:\n"
                                             << expected << "the reader said:\n"
                                             << SaidSince(first);
        for (const Said& unwanted : step.notSaid)
            EXPECT_EQ(Matched({unwanted}, first), 0U) << "the reader said " << ::testing::PrintToString(unwanted)
                                                      << "; it said:\n"
                                                      << SaidSince(first);
        said_once(last, first);
        last = {&step, first};
    }
    said_once(last, EventCount());
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenReaderHears, ::testing::Values(kEnglish, kCzech),
                         [](const ::testing::TestParamInfo<Language>& param) { return param.param.name; });

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
