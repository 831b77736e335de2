// A setting of ours that a painter carries for a scope: scopes nest, each
// putting back what the painter had before it.

#include "canvas/painter_setting.h"

#include "support/gui_application.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

TEST(PainterSettingScope, NestedScopesPutBackTheOuterValueAndTheOuterOneRemovesIt)
{
    qv_test::ensure_gui_application();
    qv::PainterSetting<int> setting;
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainter other;
    {
        const qv::PainterSettingScope<int> outer(setting, painter, 96);
        {
            const qv::PainterSettingScope<int> inner(setting, painter, 72);
            EXPECT_EQ(setting.Get(painter), 72);
            {
                const qv::PainterSettingScope<int> innermost(setting, painter, 300);
                EXPECT_EQ(setting.Get(painter), 300);
            }
            EXPECT_EQ(setting.Get(painter), 72);
        }
        EXPECT_EQ(setting.Get(painter), 96) << "the outer scope's value is back";
        EXPECT_EQ(setting.Get(other), std::nullopt) << "another painter has none";
    }
    EXPECT_EQ(setting.Get(painter), std::nullopt) << "gone with the outer scope";
}
