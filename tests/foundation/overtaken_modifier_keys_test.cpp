// A modifier's press handed back by a screen reader after the key pressed
// with it: keys come as the window system sends them (offered to the
// shortcuts first, then pressed) and go through a bridge that holds each
// press and release as Qt's accessibility bridge does while a reader listens
// for keys, until the case lets it hand them back. The bridge's filter may
// see the keys before the program's rules or after them (the application's
// filter installed last sees an event first). Only a modifier's press is
// dropped: two letters typed briskly are both typed. A combination that
// opens a dialog (Alt+Enter) leaves the main window's menu bar idle however
// its keys come back, whichever window the window system gives them to.

#include "foundation/widgets/overtaken_modifier_keys.h"

#include "support/scoped_application_rule.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <qpa/qwindowsysteminterface.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Holds every key pressed or let go on the keyboard, as the accessibility
// bridge does, and hands them back, posted, in their order.
class ReaderBridge : public QObject {
public:
    ReaderBridge() { qApp->installEventFilter(this); }
    ~ReaderBridge() override
    {
        for (auto& held : m_held)
            delete held.second;
    }

    // The reader keeps the key held last: it is never handed back.
    void KeepLast()
    {
        if (m_held.empty())
            return;
        delete m_held.back().second;
        m_held.pop_back();
    }

    void HandBack()
    {
        for (auto& held : m_held)
            if (held.first != nullptr)
                QCoreApplication::postEvent(held.first, held.second);
            else
                delete held.second;
        m_held.clear();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !event->spontaneous())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        m_held.emplace_back(watched, new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                   key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                   key->isAutoRepeat(), key->count()));
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, QKeyEvent*>> m_held;
};

// A key of the keyboard: its code, scan code and text.
struct Key {
    Qt::Key key;
    quint32 scanCode;
    const char* text;
};

constexpr Key kAlt{Qt::Key_Alt, 64, ""};
constexpr Key kShift{Qt::Key_Shift, 50, ""};
constexpr Key kF{Qt::Key_F, 41, "f"};
constexpr Key kA{Qt::Key_A, 38, "a"};
constexpr Key kB{Qt::Key_B, 56, "b"};
constexpr Key kReturn{Qt::Key_Return, 36, "\r"};

// One thing done: a key pressed or let go on the keyboard, or the bridge's
// keys handed back.
struct Act {
    enum Kind { Press, Release, HandBack, MainWindowActive, DialogActive, ReaderKeeps } kind;
    Key key{};
    // The key goes to the main window though a dialog opened over it: the
    // window system has not yet given the dialog the keys.
    bool toMainWindow = false;
};

Act press(Key key)
{
    return {Act::Press, key};
}
Act release(Key key)
{
    return {Act::Release, key};
}
Act release_in_main_window(Key key)
{
    return {Act::Release, key, true};
}
const Act kHandBack{Act::HandBack, {}};
// The window system gives the keys to a window: after a dialog opened, it
// may not yet have given them to it.
const Act kMainWindowActive{Act::MainWindowActive, {}};
const Act kDialogActive{Act::DialogActive, {}};
// The reader keeps the key held last (one whose press it never heard of, the
// shortcut took it) and never hands it back.
const Act kReaderKeeps{Act::ReaderKeeps, {}};

// What the window shows afterwards.
enum class Shown {
    FileMenu,       // the File menu open
    AltReachedField, // the Alt press reached the field, no menu open
    NoMenu,         // neither
    FieldHolds,     // the field holds the case's text
    Dialog,         // the Properties dialog open, the menu bar idle
};

struct KeyCase {
    const char* name;
    std::vector<Act> acts;
    Shown shown;
    const char* text = ""; // what the field holds (FieldHolds)
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<Act> kFileMenuInTurn = {press(kAlt), kHandBack, press(kF),   kHandBack,
                                          release(kF), kHandBack, release(kAlt), kHandBack};

std::vector<Act> then(std::vector<Act> first, const std::vector<Act>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

const KeyCase kCases[] = {
    {"AltFBrisklyTheMenuItsFOpenedStaysOpen",
     {press(kAlt), press(kF), kHandBack, release(kF), release(kAlt), kHandBack},
     Shown::FileMenu},
    {"AltFBrisklyAltHandedBackBeforeTheRelease",
     {press(kAlt), press(kF), kHandBack, release(kF), kHandBack, release(kAlt), kHandBack},
     Shown::FileMenu},
    {"AltFInTurnOpensTheMenu", kFileMenuInTurn, Shown::FileMenu},
    {"AltAloneArrives", {press(kAlt), kHandBack, release(kAlt), kHandBack}, Shown::AltReachedField},
    {"AltAloneHandedBackOnceLetGoArrives", {press(kAlt), release(kAlt), kHandBack}, Shown::AltReachedField},
    {"AltPressedInTheOpenMenuClosesIt",
     then(kFileMenuInTurn, {press(kAlt), kHandBack, release(kAlt), kHandBack}),
     Shown::NoMenu},
    {"ShiftABrisklyTypesACapital",
     {press(kShift), press(kA), kHandBack, release(kA), release(kShift), kHandBack},
     Shown::FieldHolds,
     "A"},
    {"ShiftAInTurnTypesACapital",
     {press(kShift), kHandBack, press(kA), kHandBack, release(kA), kHandBack, release(kShift), kHandBack},
     Shown::FieldHolds,
     "A"},
    // Only a modifier's press is dropped: an ordinary key overtaken by the
    // next one is a letter typed.
    {"TwoLettersBrisklyTypeBoth",
     {press(kA), press(kB), kHandBack, release(kA), release(kB), kHandBack},
     Shown::FieldHolds,
     "ab"},
    // Alt+Enter opens a dialog at once; its Alt, handed back, must not
    // leave the main window's menu bar active under it.
    {"AltEnterInTurnOpensTheDialog",
     {press(kAlt), kHandBack, press(kReturn), kHandBack, release(kReturn), kHandBack, release(kAlt), kHandBack},
     Shown::Dialog},
    {"AltEnterBrisklyKeysLetGoInTheDialog",
     {press(kAlt), press(kReturn), release(kReturn), release(kAlt), kHandBack},
     Shown::Dialog},
    {"AltEnterBrisklyEnterLetGoInTheMainWindow",
     {press(kAlt), press(kReturn), release_in_main_window(kReturn), release(kAlt), kHandBack},
     Shown::Dialog},
    {"AltEnterBrisklyBothLetGoInTheMainWindow",
     {press(kAlt), press(kReturn), release_in_main_window(kReturn), release_in_main_window(kAlt), kHandBack},
     Shown::Dialog},
    {"AltEnterBrisklyAltHandedBackBeforeTheReleases",
     {press(kAlt), press(kReturn), kHandBack, release_in_main_window(kReturn), release(kAlt), kHandBack},
     Shown::Dialog},
    {"AltEnterBrisklyAltHandedBackBeforeTheDialogHasTheKeys",
     {press(kAlt), press(kReturn), kMainWindowActive, kHandBack, kDialogActive, release_in_main_window(kReturn),
      release(kAlt), kHandBack},
     Shown::Dialog},
    {"AltEnterBrisklyTheReaderKeepsEntersRelease",
     {press(kAlt), press(kReturn), release(kReturn), kReaderKeeps, release(kAlt), kHandBack},
     Shown::Dialog},
    {"AltEnterBrisklyAllLetGoBeforeTheDialogHasTheKeys",
     {press(kAlt), press(kReturn), kMainWindowActive, release_in_main_window(kReturn), release_in_main_window(kAlt),
      kHandBack, kDialogActive},
     Shown::Dialog},
};

enum class BridgeFilter { BeforeTheRule, AfterTheRule };

void PrintTo(BridgeFilter order, std::ostream* out)
{
    *out << (order == BridgeFilter::BeforeTheRule ? "the bridge sees the keys first" : "the rule sees the keys first");
}

class OvertakenModifierKeys : public ::testing::TestWithParam<std::tuple<KeyCase, BridgeFilter>>,
                              public qv_test::WidgetApplication {
protected:
    void SetUp() override
    {
        m_file = m_window.menuBar()->addMenu(QStringLiteral("&File"));
        m_file->addAction(QStringLiteral("&New page"));
        QMenu* edit = m_window.menuBar()->addMenu(QStringLiteral("&Edit"));
        edit->addAction(QStringLiteral("&Copy"));
        // A command that opens a dialog, as the program's Properties does.
        QAction* properties = edit->addAction(QStringLiteral("&Properties"));
        properties->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
        QObject::connect(properties, &QAction::triggered, &m_window, [this] {
            m_dialog = new QDialog(&m_window);
            m_dialog->setAttribute(Qt::WA_DeleteOnClose);
            auto* field = new QLineEdit(m_dialog);
            // Modeless, as the program's property dialogs are.
            m_dialog->show();
            field->setFocus();
        });
        m_window.setCentralWidget(m_field);
        m_field->installEventFilter(&m_altPresses);
        m_window.menuBar()->installEventFilter(&m_altPresses);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window, qv_test::kWaitDeadlineMs));
        m_field->setFocus();
        ASSERT_TRUE(qv_test::wait_until([&] { return m_field->hasFocus(); }));
    }

    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        delete m_dialog.data();
    }

    // A key as the keyboard sends it: to the window that has the keys (the
    // open menu's while it shows), offered to the shortcuts first.
    void Send(QEvent::Type type, const Key& key, bool toMainWindow)
    {
        // The modifiers held before the key, as X reports them (Qt's event
        // tells those after it).
        const Qt::KeyboardModifiers held = m_modifiers;
        if (key.key == Qt::Key_Alt)
            m_modifiers.setFlag(Qt::AltModifier, type == QEvent::KeyPress);
        if (key.key == Qt::Key_Shift)
            m_modifiers.setFlag(Qt::ShiftModifier, type == QEvent::KeyPress);
        QString text = QString::fromLatin1(key.text);
        if (held.testFlag(Qt::ShiftModifier))
            text = text.toUpper();
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* shown = &m_window;
        if (popup != nullptr)
            shown = popup;
        else if (m_dialog != nullptr && !toMainWindow)
            shown = m_dialog;
        QWindow* window = shown->windowHandle();
        QWindowSystemInterface::handleExtendedKeyEvent(window, type, key.key, held, key.scanCode, key.scanCode, 0,
                                                       text);
        QWindowSystemInterface::flushWindowSystemEvents();
        QCoreApplication::processEvents();
    }

    // The window system gives the window the keys.
    static void Activate(QWidget* window)
    {
        ASSERT_NE(window, nullptr);
        QWindowSystemInterface::handleWindowActivated(window->windowHandle());
        QWindowSystemInterface::flushWindowSystemEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(QGuiApplication::focusWindow(), window->windowHandle());
    }

    QMainWindow m_window;
    QLineEdit* m_field = new QLineEdit;
    QMenu* m_file = nullptr;
    QPointer<QDialog> m_dialog;
    Qt::KeyboardModifiers m_modifiers;
    // The presses of Alt the field was given, or the menu bar once Alt
    // alone made it active.
    struct AltPresses : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
                ++count;
            return false;
        }
    } m_altPresses;
};

TEST_P(OvertakenModifierKeys, TheWindowShowsWhatTheKeysAskFor)
{
    const auto& [c, order] = GetParam();
    std::unique_ptr<ReaderBridge> bridge;
    if (order == BridgeFilter::AfterTheRule)
        bridge = std::make_unique<ReaderBridge>();
    const qv_test::ScopedApplicationRule rule(qv::drop_overtaken_modifier_presses);
    if (order == BridgeFilter::BeforeTheRule)
        bridge = std::make_unique<ReaderBridge>();

    for (const Act& act : c.acts) {
        if (act.kind == Act::HandBack)
            bridge->HandBack();
        else if (act.kind == Act::ReaderKeeps)
            bridge->KeepLast();
        else if (act.kind == Act::MainWindowActive || act.kind == Act::DialogActive)
            Activate(act.kind == Act::MainWindowActive ? static_cast<QWidget*>(&m_window) : m_dialog.data());
        else
            Send(act.kind == Act::Press ? QEvent::KeyPress : QEvent::KeyRelease, act.key, act.toMainWindow);
    }
    QCoreApplication::processEvents();

    QWidget* popup = QApplication::activePopupWidget();
    switch (c.shown) {
    case Shown::FileMenu:
        EXPECT_EQ(popup, m_file) << "no File menu open";
        break;
    case Shown::AltReachedField:
        EXPECT_EQ(popup, nullptr);
        EXPECT_EQ(m_altPresses.count, 1);
        break;
    case Shown::NoMenu:
        EXPECT_EQ(popup, nullptr) << "a menu is still open";
        break;
    case Shown::Dialog:
        EXPECT_EQ(popup, nullptr);
        ASSERT_NE(m_dialog, nullptr) << "no dialog opened";
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_EQ(m_window.menuBar()->activeAction(), nullptr) << "the menu bar is active under the dialog";
        EXPECT_FALSE(m_window.menuBar()->hasFocus());
        break;
    case Shown::FieldHolds:
        EXPECT_EQ(popup, nullptr);
        EXPECT_EQ(m_field->text().toStdString(), c.text);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, OvertakenModifierKeys,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(BridgeFilter::BeforeTheRule, BridgeFilter::AfterTheRule)),
                         [](const ::testing::TestParamInfo<std::tuple<KeyCase, BridgeFilter>>& param) {
                             return std::string(std::get<0>(param.param).name)
                                    + (std::get<1>(param.param) == BridgeFilter::BeforeTheRule ? "_BridgeSeesKeysFirst"
                                                                                               : "_RuleSeesKeysFirst");
                         });

} // namespace
