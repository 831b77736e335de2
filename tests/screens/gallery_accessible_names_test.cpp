// Every window of the screen gallery, in both languages, under the rule the
// programs' start-ups install (accessible_names.h): on every page of its
// tabs, every control a screen reader announces has a name (a drop-down list
// its linked label), is read with the words of its visible label, and is told
// apart from the other controls of its kind.

#include "gallery_walk.h"

#include "foundation/widgets/accessible_names.h"
#include "support/misread_controls.h"
#include "support/scoped_application_rule.h"
#include "support/unnamed_controls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GalleryAccessibleNames : public qv_gallery::GalleryCase {
protected:
    qv_test::ScopedApplicationRule m_names{qv::name_controls_for_screen_readers};
};

TEST_P(GalleryAccessibleNames, EveryControlOfEveryWindowIsReadByItsOwnName)
{
    ASSERT_TRUE(m_texts.Loaded());
    const int windows = qv_gallery::for_each_open_screen(m_folder.path(), GetParam(), [](QWidget& window) {
        for (const std::string& control : qv_test::unnamed_controls(window))
            ADD_FAILURE() << "no name: " << control;
        for (const std::string& fault : qv_test::misread_controls(window))
            ADD_FAILURE() << fault;
    });
    EXPECT_GT(windows, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryAccessibleNames, ::testing::Values("EN", "CZ"));

} // namespace
