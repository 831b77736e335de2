// Widgets on a page: a page holding every kind saves and loads back to the
// same text, and the multi-state image keeps its picture paths relative to
// the page file in the file and absolute in memory.

#include "page/uml_entity_container.h"
#include "widget_test_support.h"
#include "widgets/widget_factories.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

class WidgetsOnAPage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        widget_test::load_english_texts();
        register_widget_factories();
    }

    // The assertion in SetUp stops the test at once if the temporary directory could not be
    // created, so no test writes to an unusable path.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Joins a name under the temporary directory; the name may hold subfolders such as
    // "pages/img/a.png", but none are created here.
    std::string path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)).toStdString(); }

    // Writes a small picture and returns its path.
    std::string picture(const char* name) const
    {
        // A 6 by 4 picture filled with one colour is enough for a file that exists and loads as
        // PNG.
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(QColor(200, 10, 10));
        // A failed save is only recorded as a failure, so the path is still returned and the test
        // goes on to report what follows from the missing file.
        EXPECT_TRUE(image.save(QString::fromStdString(path(name)), "PNG"));
        return path(name);
    }

    // The directory and everything written into it are removed when the fixture is destroyed, so
    // each test starts in an empty folder.
    QTemporaryDir m_dir;
};

TEST_F(WidgetsOnAPage, EveryKindSavesAndLoadsBackUnchanged)
{
    // The page file lies directly in the temporary directory, so no relative picture paths come
    // into play here.
    const std::string file = path("all.qvb");
    CUMLEntityContainer page;
    int left = 0;
    for (const auto& k : widget_test::kinds()) {
        auto w = k.make();
        // Each rectangle is 60 wide and each next one starts 120 further right, so the first spans
        // 0 to 60 and the second 120 to 180; no two widgets overlap.
        w->SetRect(qv::Rect{left, 10, left + 60, 60});
        left += 120;
        page.Add(std::move(w));
    }
    // Fifteen is the number of kinds the helper offers; a different count means a kind was not
    // added.
    ASSERT_EQ(page.GetSize(), 15);
    ASSERT_TRUE(page.Save(file));

    CUMLEntityContainer loaded;
    ASSERT_TRUE(loaded.Load(file));
    ASSERT_EQ(loaded.GetSize(), 15);
    // The loaded widgets are expected in the order they were added, so index i of the loaded page
    // matches kinds()[i].
    for (std::size_t i = 0; i < 15; ++i) {
        SCOPED_TRACE(widget_test::kinds()[i].name);
        const CDiagramEntity& element = *loaded.GetData()[i];
        EXPECT_EQ(widget_test::type_of(element), widget_test::kinds()[i].type);
        EXPECT_EQ(element.GetString(), page.GetData()[i]->GetString());
    }
    std::string saved;
    std::string reloaded;
    // Both texts are rendered against the same page file, because the text of a page depends on
    // where its file lies.
    ASSERT_TRUE(page.GetText(saved, file));
    ASSERT_TRUE(loaded.GetText(reloaded, file));
    EXPECT_EQ(reloaded, saved);
}

TEST_F(WidgetsOnAPage, MultiStatePicturePathsAreRelativeInTheFile)
{
    // Creates pages/img so that both the page file and the picture below it can be written.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("pages/img"));
    const std::string file = path("pages/main.qvb");
    // One picture sits below the page's folder and one sits a folder above it; the third path
    // names no file at all.
    const std::string below = picture("pages/img/a.png");
    const std::string above = picture("b.png");

    CUMLEntityContainer page;
    auto states = std::make_unique<CUMLEntityNState>();
    states->GetStateList()->Add(below, 1.0f);
    states->GetStateList()->Add(above, 2.0f);
    states->GetStateList()->Add("/nowhere/c.png", 3.0f);
    page.Add(std::move(states));

    std::string text;
    ASSERT_TRUE(page.GetText(text, file));
    // Each relative path is followed by its value, so these searches also check that the path and
    // its value stay paired.
    EXPECT_NE(text.find("img/a.png,1,"), std::string::npos) << text;
    EXPECT_NE(text.find("../b.png,2,"), std::string::npos) << text;
    // The absolute form of the lower picture must not appear anywhere in the saved text.
    EXPECT_EQ(text.find(below), std::string::npos);
    // In memory the paths stay as they were.
    const auto* kept = dynamic_cast<const CUMLEntityNState*>(page.GetData().front().get());
    ASSERT_NE(kept, nullptr);
    // Rendering the text leaves the in-memory state list unchanged, so the first path is still
    // absolute.
    EXPECT_EQ(kept->GetStateList()->GetText(0), below);

    ASSERT_TRUE(page.Save(file));
    CUMLEntityContainer loaded;
    ASSERT_TRUE(loaded.Load(file));
    const auto* read = dynamic_cast<const CUMLEntityNState*>(loaded.GetData().front().get());
    ASSERT_NE(read, nullptr);
    // cleanPath normalises forms such as "pages/./img" before comparing, because the path read
    // back need not be in its shortest form.
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(read->GetStateList()->GetText(0))).toStdString(), below);
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(read->GetStateList()->GetText(1))).toStdString(), above);
    // A path that leads nowhere is written and read back exactly as given.
    EXPECT_EQ(read->GetStateList()->GetText(2), "/nowhere/c.png");
    EXPECT_FLOAT_EQ(read->GetStateList()->GetValue(1), 2.0f);
}

TEST_F(WidgetsOnAPage, MultiStatePathsOffAPage)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("pages/img"));
    const std::string file = path("pages/main.qvb");
    const std::string below = picture("pages/img/a.png");

    // The widget is not on any page here, so the conversion methods are called directly with the
    // page file's path.
    CUMLEntityNState states;
    states.GetStateList()->Add(below, 1.0f);
    states.GetStateList()->Add("/nowhere/c.png", 3.0f);
    states.MakeRelativePaths(file);
    // The path is made relative to the folder holding main.qvb, which is "pages", giving
    // "./img/a.png"; the path that names no file is left as it is.
    EXPECT_EQ(states.GetStateList()->GetText(0), "./img/a.png");
    EXPECT_EQ(states.GetStateList()->GetText(1), "/nowhere/c.png");
    // The conversion back is compared after cleanPath because the joined path may keep the "./"
    // step.
    states.MakeAbsolutePaths(file);
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(states.GetStateList()->GetText(0))).toStdString(), below);
    EXPECT_EQ(states.GetStateList()->GetText(1), "/nowhere/c.png");
}

} // namespace
