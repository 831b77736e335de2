// The buttons of every dialog of the screen gallery, in both languages: a
// button that closes a dialog without its changes says one word for it
// (Cancel, or Close where there is nothing to discard) in all of them, no
// two controls of a window share an access key, and in the windows named
// below every button with a caption has one.

#include "gallery_walk.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

std::string without_access_key(QString text)
{
    return text.remove(QLatin1Char('&')).toStdString();
}

// The access key of a control's caption ("&Go to": Alt+G), empty for none.
QString access_key(const QString& caption)
{
    return QKeySequence::mnemonic(caption).toString().toLower();
}

using GalleryButtonWords = qv_gallery::GalleryCase;

TEST_P(GalleryButtonWords, CancelIsOneWordAndAccessKeysAreUniqueInEveryWindow)
{
    ASSERT_TRUE(m_texts.Loaded());
    // Later closes the start's offer of recovery copies, keeping them.
    const std::set<std::string> closingWords = GetParam() == "CZ"
                                                   ? std::set<std::string>{"Storno", "Zavřít", "Později"}
                                                   : std::set<std::string>{"Cancel", "Close", "Later"};
    int boxes = 0;
    for (const qv_screens::Screen& screen : qv_screens::registry()) {
        SCOPED_TRACE(screen.name + "-" + GetParam());
        const std::unique_ptr<QWidget> window = qv_gallery::open_screen(screen, m_folder.path());
        if (window == nullptr)
            continue;
        for (const QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>()) {
            ++boxes;
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QDialogButtonBox::RejectRole) {
                    EXPECT_EQ(closingWords.count(without_access_key(button->text())), 1u)
                        << qv_gallery::describe(button, window.get());
                }
            }
        }
        // The captions that carry an access key: buttons, labels of a control, group boxes.
        std::map<QString, std::string> keys;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->window() != window.get() || !w->isVisibleTo(window.get()))
                continue;
            QString caption;
            if (const auto* button = qobject_cast<const QAbstractButton*>(w))
                caption = button->text();
            else if (const auto* label = qobject_cast<const QLabel*>(w); label != nullptr && label->buddy() != nullptr)
                caption = label->text();
            else if (const auto* group = qobject_cast<const QGroupBox*>(w))
                caption = group->title();
            const QString key = access_key(caption);
            if (key.isEmpty())
                continue;
            const auto [place, added] = keys.emplace(key, qv_gallery::describe(w, window.get()));
            EXPECT_TRUE(added) << key.toStdString() << " is the access key of " << place->second << " and of "
                               << qv_gallery::describe(w, window.get());
        }
    }
    EXPECT_GT(boxes, 0);
}

// The windows in which every button that shows a caption carries an access
// key: the questions with three answers (Qt gives Yes and No a key, Cancel
// none) and the property dialogs of the class-diagram shapes.
TEST_P(GalleryButtonWords, EveryCaptionedButtonOfTheseWindowsHasAnAccessKey)
{
    ASSERT_TRUE(m_texts.Loaded());
    const char* const windows[] = {"shell-save-question",     "shell-apply-question",
                                   "class-property-dialog",   "class-template-property-dialog",
                                   "interface-property-dialog", "package-property-dialog"};
    for (const std::string name : windows) {
        SCOPED_TRACE(name + "-" + GetParam());
        const auto& screens = qv_screens::registry();
        const auto screen = std::find_if(screens.begin(), screens.end(),
                                         [&](const qv_screens::Screen& s) { return s.name == name; });
        ASSERT_NE(screen, screens.end()) << "no such window in the gallery";
        const std::unique_ptr<QWidget> window = qv_gallery::open_screen(*screen, m_folder.path());
        ASSERT_NE(window, nullptr);
        int captioned = 0;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->window() != window.get() || !button->isVisibleTo(window.get()) || button->text().isEmpty())
                continue;
            ++captioned;
            EXPECT_FALSE(access_key(button->text()).isEmpty())
                << qv_gallery::describe(button, window.get()) << " has no access key";
        }
        EXPECT_GT(captioned, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryButtonWords, ::testing::Values("EN", "CZ"));

} // namespace
