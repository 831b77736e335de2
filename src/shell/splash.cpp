#include "shell/splash.h"

#include "foundation/qt/resource_icons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMainWindow>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace {

QWidget* find_main_window()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QMainWindow*>(widget))
            return window;
    }
    return nullptr;
}

} // namespace

CSplashWnd::CSplashWnd(const std::string& text, SplashHooks hooks)
    : QSplashScreen(QPixmap(), Qt::WindowStaysOnTopHint), m_text(text), m_hooks(std::move(hooks))
{
    if (!m_hooks.mainWindow)
        m_hooks.mainWindow = find_main_window;
    if (!m_hooks.startTimer)
        m_hooks.startTimer = [this](int ms) { m_timer.start(ms); };
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CSplashWnd::OnTimer);
}

CSplashWnd::~CSplashWnd() = default;

QFont CSplashWnd::TextFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(41);
    font.setWeight(QFont::Bold);
    return font;
}

bool CSplashWnd::CreateSplash(int bitmapId, std::uint32_t displayMs, std::uint16_t flags)
{
    const std::string file = resource_icon_file(bitmapId);
    const QPixmap picture = file.empty() ? QPixmap() : QPixmap(QString::fromStdString(file));
    if (picture.isNull())
        return false;
    m_displayMs = displayMs;
    m_flags = flags;
    setPixmap(picture); // sizes the window to the picture and centres it on the screen
    show();
    raise();
    activateWindow();
    repaint();
    if (m_displayMs != kNoDisplayTimer)
        m_hooks.startTimer(static_cast<int>(std::min<std::uint32_t>(m_displayMs, INT32_MAX)));
    return true;
}

void CSplashWnd::OnTimer()
{
    m_timer.stop();
    QWidget* main = m_hooks.mainWindow();
    if ((m_flags & kCloseWithoutMainWindow) == 0 && main == nullptr) {
        m_hooks.startTimer(kMainWindowRetryMs);
        return;
    }
    // The splash hands the keys on only while it has them: a window of the
    // program that the user activated meanwhile (a list walked with the keys)
    // keeps them, as the platform's foreground rule keeps them there.
    QWidget* active = QApplication::activeWindow();
    if (main != nullptr && (active == nullptr || active == this)) {
        QWidget* heir = KeysHeir(main);
        heir->raise();
        heir->activateWindow();
    }
    close();
}

QWidget* CSplashWnd::KeysHeir(QWidget* main) const
{
    // A dialog shown while the splash stood asked for the keys, and its
    // activation may still be on its way: the keys are its own, not the main
    // window's, whatever order the window system answers in.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible())
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window != main && window->isVisible() && qobject_cast<QDialog*>(window) != nullptr)
            return window;
    }
    return main;
}

void CSplashWnd::drawContents(QPainter* painter)
{
    painter->setFont(TextFont());
    painter->setPen(Qt::white);
    const QRect area(kTextX, kTextY, width() - kTextX, height() - kTextY);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(m_text));
}

void CSplashWnd::OnInput(QEvent* event)
{
    // Without the flag a press is swallowed: the splash does not close early.
    event->accept();
    if (m_flags & kCloseOnInput)
        close();
}

void CSplashWnd::mousePressEvent(QMouseEvent* event)
{
    OnInput(event);
}

void CSplashWnd::keyPressEvent(QKeyEvent* event)
{
    OnInput(event);
}

void CSplashWnd::closeEvent(QCloseEvent* event)
{
    m_timer.stop();
    QSplashScreen::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

CSplash::CSplash(int bitmapId, std::uint32_t displayMs, const std::string& text, std::uint16_t flags,
                 CSplash** owner, SplashHooks hooks)
    : m_owner(owner), m_text(text), m_hooks(std::move(hooks))
{
    m_window.reset(CreateSplashWindow(bitmapId, displayMs, flags));
}

CSplash::~CSplash()
{
    if (m_owner != nullptr)
        *m_owner = nullptr;
}

CSplashWnd* CSplash::CreateSplashWindow(int bitmapId, std::uint32_t displayMs, std::uint16_t flags)
{
    auto window = std::make_unique<CSplashWnd>(m_text, m_hooks);
    // Once the window has closed, the window and this object go.
    connect(window.get(), &CSplashWnd::closed, this, [this] {
        if (!m_window)
            return;
        m_window.release()->deleteLater();
        deleteLater();
    });
    window->CreateSplash(bitmapId, displayMs, flags);
    return window.release();
}
