#pragma once
// The splash screen shown while the program starts: a picture with the
// product name and version in a frameless, topmost window in the middle of the
// screen. It stays for at least its display time and then closes as soon as
// the main window exists, bringing the main window to the front.
//
// Qt draws on the main thread only, so the splash lives there too: the start-up
// creates it, lets it paint once, and it closes from its timer when the event
// loop runs.

#include <QObject>
#include <QSplashScreen>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What a splash window asks of the outside world; tests give a clock and a
// main window of their own.
struct SplashHooks {
    // The application's main window, null while there is none (the default
    // finds a top-level QMainWindow).
    std::function<QWidget*()> mainWindow;
    // Starts the window's one-shot timer with that many ms (the default is a
    // QTimer; a test clock records the request and fires OnTimer itself).
    std::function<void(int ms)> startTimer;
};

class CSplashWnd : public QSplashScreen {
    Q_OBJECT

public:
    // Display time that starts no timer: the splash stays until closed.
    static constexpr std::uint32_t kNoDisplayTimer = 0xFFFFFFFF;
    // Flags.
    static constexpr std::uint16_t kCloseOnInput = 1;          // a key or mouse button closes it
    static constexpr std::uint16_t kCloseWithoutMainWindow = 4; // close at the display time regardless
    // How often it looks again for the main window once the display time is over.
    static constexpr int kMainWindowRetryMs = 100;
    // Where the text is written, in picture pixels (its top left corner).
    static constexpr int kTextX = 40;
    static constexpr int kTextY = 80;

    explicit CSplashWnd(const std::string& text, SplashHooks hooks = {});
    ~CSplashWnd() override;

    // Loads the picture with that resource id and, when it loads, shows the
    // window at the picture's size and starts the display timer. False, and
    // nothing shown, when the picture cannot be loaded.
    virtual bool CreateSplash(int bitmapId, std::uint32_t displayMs, std::uint16_t flags);

    // The display timer fired: before the main window exists (and without
    // flag 4) it looks again in 100 ms; otherwise it brings the main window to
    // the front, when there is one, and closes.
    void OnTimer();

    std::uint16_t Flags() const { return m_flags; }
    std::uint32_t DisplayTime() const { return m_displayMs; }
    const std::string& Text() const { return m_text; }
    // The font the text is written in.
    static QFont TextFont();

signals:
    void closed();

protected:
    void drawContents(QPainter* painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window that takes the keys when the splash closes holding them: a
    // dialog shown meanwhile, else the main window.
    QWidget* KeysHeir(QWidget* main) const;
    // A key or mouse-button press on the splash.
    void OnInput(QEvent* event);

    std::string m_text;
    std::uint32_t m_displayMs = kNoDisplayTimer;
    std::uint16_t m_flags = 0;
    SplashHooks m_hooks;
    QTimer m_timer;
};

// The splash screen's owner object: creates the window at once and deletes
// itself after the window closed, clearing the pointer its creator keeps.
class CSplash : public QObject {
    Q_OBJECT

public:
    // owner: the creator's pointer to this object (may be null), cleared when
    // the object goes.
    CSplash(int bitmapId, std::uint32_t displayMs, const std::string& text, std::uint16_t flags,
            CSplash** owner, SplashHooks hooks = {});
    ~CSplash() override;

    // A new window with the text, created with the three values; the window
    // object is kept whether or not its creation succeeded.
    CSplashWnd* CreateSplashWindow(int bitmapId, std::uint32_t displayMs, std::uint16_t flags);

    // The window; null once it closed.
    CSplashWnd* Window() const { return m_window.get(); }

private:
    CSplash** m_owner;
    std::string m_text;
    SplashHooks m_hooks;
    std::unique_ptr<CSplashWnd> m_window;
};
