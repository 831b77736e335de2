// The packer's dialogs are laid out by Qt layouts: in Czech and in English, at
// small and at large font sizes, every control lies inside its dialog, none
// covers another, and each shows its whole text.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

#include "bundlery/app/about_dlg.h"
#include "bundlery/app/bundlery_dlg.h"
#include "bundlery/msg_table.h"
#include "bundlery/packer_language.h"
#include "foundation/user_messages.h"
#include "support/packer_language_scope.h"
#include "support/widget_application.h"

using namespace qv::packer;

namespace {

// The application font at a point size for the life of the scope.
struct font_scope {
    explicit font_scope(int points) : saved(QApplication::font())
    {
        QFont font = saved;
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~font_scope() { QApplication::setFont(saved); }
    QFont saved;
};

// The controls of the dialog that are shown, with their rectangles in its coordinates.
std::vector<std::pair<QWidget*, QRect>> shown_controls(QWidget& dialog)
{
    std::vector<std::pair<QWidget*, QRect>> controls;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)
            || qobject_cast<QListWidget*>(w);
        if (control && w->isVisibleTo(&dialog))
            controls.emplace_back(w, QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()));
    }
    return controls;
}

void expect_fitting_layout(QWidget& dialog, const char* what)
{
    dialog.show();
    const auto controls = shown_controls(dialog);
    ASSERT_GE(controls.size(), 3u) << what;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& [widget, rect] = controls[i];
        const QString name = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
        SCOPED_TRACE(std::string(what) + ": " + name.toStdString());
        EXPECT_TRUE(dialog.rect().contains(rect)) << "outside the dialog";
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(rect.intersects(controls[j].second)) << "covers " << controls[j].first->objectName().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_GE(rect.width(), button->sizeHint().width()) << "text cut";
            EXPECT_GE(rect.height(), button->sizeHint().height()) << "text cut";
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull()) {
            const int needed = label->wordWrap() ? label->heightForWidth(rect.width()) : label->sizeHint().height();
            EXPECT_GE(rect.height(), needed) << "text cut";
            if (!label->wordWrap()) {
                EXPECT_GE(rect.width(), label->sizeHint().width()) << "text cut";
            }
        }
    }
    dialog.hide();
}

} // namespace

TEST(BundleryDialogLayout, FitsBothLanguagesAtAnyFontSize)
{
    qv_test::ensure_widget_application();
    qv::ScriptedUserMessages ui; // the start, should it run, chooses no index list
    qv::ScopedUserMessages installed(ui);
    for (const packer_language language : {packer_language::czech, packer_language::english}) {
        const auto chosen = qv_test::use_packer_language(language);
        for (const int points : {7, 10, 18, 30}) {
            font_scope font(points);
            const std::string what = std::string(language == packer_language::czech ? "cz " : "en ")
                + std::to_string(points) + " pt";
            CBundleryDlg dlg("/dbg");
            EXPECT_TRUE(dlg.debug_mode());
            expect_fitting_layout(dlg, (what + " main dialog").c_str());
            CAboutDlg about;
            expect_fitting_layout(about, (what + " about box").c_str());
        }
    }
}
