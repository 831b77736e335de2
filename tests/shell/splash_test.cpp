#include "shell/splash.h"

#include "support/english_texts.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QApplication>
#include <QEvent>
#include <QDialog>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kSplashPicture = 231;

// A clock the test moves by hand: the splash's timer requests become due
// times, and moving past one fires the splash's timer.
struct TestClock {
    int now = 0;
    std::optional<int> due;
    std::vector<int> requests;
    CSplashWnd* window = nullptr;

    void Start(int ms)
    {
        requests.push_back(ms);
        due = now + ms;
    }
    // Moves to the given time, firing every timer that falls due on the way.
    void RunTo(int time)
    {
        while (due && *due <= time) {
            now = *due;
            due.reset();
            window->OnTimer();
        }
        now = time;
    }
};

struct SplashScene : qv_test::WidgetApplication {
    TestClock clock;
    std::unique_ptr<QMainWindow> main; // the program's main window, once made
    CSplash* owner = nullptr;
    CSplash* splash = nullptr;

    explicit SplashScene(std::uint16_t flags, std::uint32_t displayMs = 1500)
    {
        qv_test::ensure_english_texts();
        SplashHooks hooks;
        hooks.mainWindow = [this] { return static_cast<QWidget*>(main.get()); };
        hooks.startTimer = [this](int ms) { clock.Start(ms); };
        splash = new CSplash(kSplashPicture, displayMs, "Quillvane 3.003", flags, &owner, hooks);
        owner = splash;
        clock.window = splash->Window();
    }
    ~SplashScene()
    {
        delete owner;
    }

    bool Shown() const { return owner != nullptr && owner->Window() != nullptr && owner->Window()->isVisible(); }
    void MakeMainWindow() { main = std::make_unique<QMainWindow>(); }
    // Lets the closed splash go, as the event loop would.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST(Splash, ShowsThePictureWithTheTextAndStartsTheDisplayTimer)
{
    SplashScene s(0);
    ASSERT_TRUE(s.Shown());
    CSplashWnd* window = s.splash->Window();
    EXPECT_EQ(window->size(), QSize(480, 300));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(s.clock.requests, std::vector<int>{1500});
    EXPECT_EQ(CSplashWnd::TextFont().pixelSize(), 41);
    EXPECT_EQ(CSplashWnd::TextFont().weight(), QFont::Bold);

    // The text is drawn in white from (40, 80): the picture has no white there.
    const QImage drawn = window->grab().toImage();
    bool white = false;
    for (int y = 80; y < 125 && !white; ++y)
        for (int x = 40; x < 200 && !white; ++x)
            white = drawn.pixelColor(x, y) == Qt::white;
    EXPECT_TRUE(white);
}

// The display time, then a look for the main window every 100 ms, n times.
std::vector<int> retries(int n)
{
    std::vector<int> requests(static_cast<std::size_t>(n) + 1, CSplashWnd::kMainWindowRetryMs);
    requests[0] = 1500;
    return requests;
}

// When the splash closes, with and without a main window, under each flag.
TEST(Splash, ClosesAtItsDisplayTimeOnlyOnceTheMainWindowExists)
{
    const struct {
        const char* name;
        std::uint16_t flags;
        int mainWindowAt; // -1: never
        int closedAt;     // -1: still open at 10 s
        std::vector<int> requests;
    } cases[] = {
        {"main window first", 0, 0, 1500, {1500}},
        {"main window later", 0, 1650, 1700, retries(2)},
        {"no main window", 0, -1, -1, retries(86)}, // looked for at 1500, 1600, ... 10000
        {"flag 4 without main window", CSplashWnd::kCloseWithoutMainWindow, -1, 1500, {1500}},
        {"flag 4 with main window", CSplashWnd::kCloseWithoutMainWindow, 0, 1500, {1500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SplashScene s(c.flags);
        if (c.mainWindowAt == 0)
            s.MakeMainWindow();
        if (c.mainWindowAt > 0) {
            s.clock.RunTo(c.mainWindowAt);
            s.MakeMainWindow();
        }
        const int end = c.closedAt < 0 ? 10000 : c.closedAt;
        s.clock.RunTo(end - 1);
        EXPECT_TRUE(s.Shown()) << "at " << s.clock.now;
        s.clock.RunTo(end);
        s.Settle();
        EXPECT_EQ(s.owner == nullptr, c.closedAt >= 0);
        EXPECT_EQ(s.clock.requests, c.requests);
    }
}

// Counts the activations a window receives.
class ActivationCount : public QObject {
public:
    explicit ActivationCount(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// At its close the splash hands the keys on only while it has them itself: a
// window the user activated meanwhile (a list walked with the keys) keeps
// them, and a dialog shown meanwhile gets them even when the window system
// has not yet told of its activation (the splash still named active).
TEST(Splash, ClosingHandsTheKeysOnOnlyWhileTheSplashHasThem)
{
    enum class Meanwhile { Nothing, WindowActivated, DialogShown };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        // Whether the main window takes the keys (a dialog shown meanwhile
        // keeps them instead).
        bool mainActivated;
    };
    const Case cases[] = {
        {"the splash active", Meanwhile::Nothing, true},
        {"another window of the program active", Meanwhile::WindowActivated, false},
        {"a dialog shown, its activation not yet told", Meanwhile::DialogShown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplashScene s(0);
        s.MakeMainWindow();
        s.main->show();
        QWidget user;
        QDialog dialog;
        QWidget* active = c.meanwhile == Meanwhile::WindowActivated ? &user : static_cast<QWidget*>(s.splash->Window());
        if (c.meanwhile == Meanwhile::WindowActivated)
            user.show();
        active->activateWindow();
        ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == active; }));
        if (c.meanwhile == Meanwhile::DialogShown) {
            // Shown and asked active; the window system's answer still queued.
            dialog.show();
            dialog.activateWindow();
            ASSERT_EQ(QApplication::activeWindow(), active);
        }

        const ActivationCount main_activations(s.main.get());
        s.clock.RunTo(1500);
        s.Settle();
        ASSERT_EQ(s.owner, nullptr) << "the splash closed";
        if (c.meanwhile == Meanwhile::DialogShown) {
            // The dialog keeps the keys once every activation asked for has
            // come (the window system may name the main window active on
            // the way, as the splash goes).
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &dialog; }))
                << "the dialog shown meanwhile has not the keys";
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), &dialog);
        } else {
            // A window activated after the close: once it has the keys, every
            // activation asked for before it has come.
            QWidget marker;
            marker.show();
            marker.activateWindow();
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == &marker; }));
            EXPECT_EQ(main_activations.count > 0, c.mainActivated);
        }
    }
}

TEST(Splash, KeysAndClicksCloseItOnlyWithFlagOne)
{
    const struct {
        const char* name;
        std::uint16_t flags;
        std::function<void(QWidget*)> press;
        bool closes;
    } cases[] = {
        {"key, flags 0", 0, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }, false},
        {"click, flags 0", 0, [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }, false},
        {"key, flag 1", CSplashWnd::kCloseOnInput, [](QWidget* w) { QTest::keyClick(w, Qt::Key_A); }, true},
        {"left click, flag 1", CSplashWnd::kCloseOnInput, [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }, true},
        {"right click, flag 1", CSplashWnd::kCloseOnInput, [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton); }, true},
        {"middle click, flag 1", CSplashWnd::kCloseOnInput, [](QWidget* w) { QTest::mouseClick(w, Qt::MiddleButton); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SplashScene s(c.flags);
        c.press(s.splash->Window());
        s.Settle();
        EXPECT_EQ(s.owner == nullptr, c.closes);
        EXPECT_EQ(s.clock.now, 0);
    }
}

TEST(Splash, WithoutADisplayTimerItStaysUntilClosed)
{
    SplashScene s(CSplashWnd::kCloseWithoutMainWindow, CSplashWnd::kNoDisplayTimer);
    s.MakeMainWindow();
    EXPECT_TRUE(s.clock.requests.empty());
    s.clock.RunTo(60000);
    EXPECT_TRUE(s.Shown());
    s.splash->Window()->close();
    s.Settle();
    EXPECT_EQ(s.owner, nullptr);
}

TEST(Splash, APictureThatCannotBeLoadedShowsNoWindow)
{
    qv_test::ensure_widget_application();
    CSplash* owner = nullptr;
    owner = new CSplash(9999, 1500, "Quillvane 3.003", 0, &owner);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(owner->Window(), nullptr);
    EXPECT_FALSE(owner->Window()->isVisible());
    CSplash* kept = owner;
    delete kept;
    EXPECT_EQ(owner, nullptr);
}

} // namespace
