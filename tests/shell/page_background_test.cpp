// The page background command in the program as main() starts it: the
// dialog opens on the page's picture and colour; Clear, a browse in the
// picture file dialog, a new colour and OK or Cancel keep or drop what they
// should; a stored change marks the page modified and is one undo step. A
// picture of 16 bits a channel shows on the canvas; a new picture that
// cannot be loaded is named when it is chosen, and the page keeps its own.

#include "shell_fixture.h"

#include "shell/command_ids.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/load_image.h"
#include "foundation/widgets/colour_box.h"
#include "foundation/widgets/picture_file_dialog.h"
#include "foundation/widgets/value_field.h"
#include "support/modal_answer.h"
#include "webexport/qt/back_set_dlg.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

using qv_test::ModalAnswer;
using shell_test::ShellProgram;

constexpr std::uint32_t kStartColor = 0x00DDEEFF;
constexpr std::uint32_t kChosenColor = 0x00345678;

class PageBackgroundTest : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        ASSERT_NE(App().OpenDocumentFile(CopyOfSample()), nullptr);
        startPicture = SampleCopyFolder() + "/images/tank_full.png";
        otherPicture = SampleCopyFolder() + "/images/valve_open.png";
        // The page as saved with a background of its own.
        Page()->SetBackgroundImage(startPicture);
        Page()->SetPageColor(kStartColor);
        Editor()->ApplyBackground();
        ASSERT_TRUE(Frame().GetActiveDocument()->OnFileSave());
        Page()->ClearUndo();
    }

    // Runs the command; act does what the user does in the dialog.
    void RunDialog(const std::function<void(CBackSetDlg&)>& act)
    {
        ModalAnswer<CBackSetDlg> answer(act);
        ASSERT_TRUE(View()->OnCommand(ID_PAGE_BACKGROUND));
        ASSERT_EQ(answer.Seen(), 1);
    }

    // Browse in the background dialog: the picture file dialog, which
    // opens where the typed path points, chooses the file.
    void Browse(CBackSetDlg& dialog, const std::string& file)
    {
        ModalAnswer<CSpecialFileDialog> files([this, file](CSpecialFileDialog& picker) {
            browsedFrom = picker.directory().absolutePath().toStdString();
            valueShown = picker.ValueField()->isVisibleTo(&picker);
            picker.selectFile(QString::fromStdString(file));
            picker.accept();
        });
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(files.Seen(), 1);
    }

    static void ChooseColor(CBackSetDlg& dialog, std::uint32_t color)
    {
        dialog.ColorBox()->SetColorChooser(
            [color](std::uint32_t, std::uint32_t*, QWidget*) -> std::optional<std::uint32_t> { return color; });
        QTest::mouseClick(dialog.ColorBox(), Qt::LeftButton);
    }

    bool Modified() { return Frame().GetActiveDocument()->IsModified(); }

    std::string startPicture;
    std::string otherPicture;
    std::string browsedFrom;
    bool valueShown = true;
};

TEST_F(PageBackgroundTest, ClearCancelAndOk)
{
    EXPECT_TRUE(Frame().UpdateCommand(ID_PAGE_BACKGROUND).enabled);
    EXPECT_EQ(Editor()->GetBackgroundColor(), kStartColor);
    ASSERT_NE(Editor()->GetBackgroundPicture(), nullptr);

    struct Case {
        const char* name;
        std::function<void(CBackSetDlg&)> act;
        bool stored;            // the page takes the dialog's values
        bool pictureCleared;    // the stored picture is empty (else the other picture)
        std::uint32_t color;    // the stored colour
    };
    const Case cases[] = {
        {"OK untouched keeps both", [](CBackSetDlg& d) { d.accept(); }, false, false, kStartColor},
        {"Clear then OK stores no picture",
         [](CBackSetDlg& d) {
             QTest::mouseClick(d.ClearButton(), Qt::LeftButton);
             EXPECT_TRUE(d.PictureEdit()->text().isEmpty());
             d.accept();
         },
         true, true, kStartColor},
        {"Clear then Cancel keeps the picture",
         [](CBackSetDlg& d) {
             QTest::mouseClick(d.ClearButton(), Qt::LeftButton);
             d.reject();
         },
         false, false, kStartColor},
        {"browse and a colour, then Cancel, keep both",
         [this](CBackSetDlg& d) {
             Browse(d, otherPicture);
             ChooseColor(d, kChosenColor);
             EXPECT_EQ(d.PictureEdit()->text().toStdString(), otherPicture);
             d.reject();
         },
         false, false, kStartColor},
        {"browse and a colour, then OK, store both",
         [this](CBackSetDlg& d) {
             Browse(d, otherPicture);
             ChooseColor(d, kChosenColor);
             d.accept();
         },
         true, false, kChosenColor},
        {"a typed path and OK store it", [this](CBackSetDlg& d) {
             d.PictureEdit()->setText(QString::fromStdString(otherPicture));
             d.accept();
         },
         true, false, kStartColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunDialog([this, &c](CBackSetDlg& dialog) {
            // The dialog shows the page's picture and colour.
            EXPECT_EQ(dialog.PictureEdit()->text().toStdString(), startPicture);
            EXPECT_EQ(dialog.ColorBox()->GetColor(), kStartColor);
            c.act(dialog);
        });
        if (!c.stored) {
            EXPECT_EQ(Page()->GetBackgroundImage(), startPicture);
            EXPECT_EQ(Page()->GetPageColor(), kStartColor);
            EXPECT_FALSE(Modified());
            EXPECT_FALSE(Frame().UpdateCommand(ID_EDIT_UNDO).enabled);
            continue;
        }
        const std::string picture = c.pictureCleared ? std::string() : otherPicture;
        EXPECT_EQ(Page()->GetBackgroundImage(), picture);
        EXPECT_EQ(Page()->GetPageColor(), c.color);
        EXPECT_EQ(Editor()->GetBackgroundColor(), c.color);
        if (c.pictureCleared)
            EXPECT_EQ(Editor()->GetBackgroundPicture(), nullptr);
        else if (Editor()->GetBackgroundPicture() != nullptr)
            EXPECT_EQ(Editor()->GetBackgroundPicture()->size(), QImage(QString::fromStdString(otherPicture)).size());
        else
            ADD_FAILURE() << "no background picture on the canvas";
        EXPECT_TRUE(Modified());

        // One undo step puts the page's background back, on the canvas too.
        ASSERT_TRUE(View()->OnCommand(ID_EDIT_UNDO));
        EXPECT_EQ(Page()->GetBackgroundImage(), startPicture);
        EXPECT_EQ(Page()->GetPageColor(), kStartColor);
        EXPECT_EQ(Editor()->GetBackgroundColor(), kStartColor);
        ASSERT_NE(Editor()->GetBackgroundPicture(), nullptr);
        EXPECT_EQ(Editor()->GetBackgroundPicture()->size(), QImage(QString::fromStdString(startPicture)).size());
        EXPECT_FALSE(Modified());
        EXPECT_FALSE(Frame().UpdateCommand(ID_EDIT_UNDO).enabled);
    }
    // The picture file dialog opened in the current picture's folder and
    // asked for no value.
    EXPECT_EQ(browsedFrom, SampleCopyFolder() + "/images");
    EXPECT_FALSE(valueShown);
}

// Under a memory limit lowered to 1 MiB: a picture of 1000 x 250 at 16 bits
// a channel (1.9 MiB while read, 0.95 MiB kept) is taken, shows on the canvas
// and brings the question whether the page grows to it. A typed picture too
// large even at 8 bits, and a browsed file that is no picture, are named when
// chosen; the dialog stays open and the page keeps its picture.
TEST_F(PageBackgroundTest, ADeepPictureShowsAndOneThatCannotLoadIsNamedWhenChosen)
{
    const qv_test::ScopedSetting limit(image_memory_limit_mib, set_image_memory_limit_mib, 1);
    const auto write = [this](const std::string& name, QImage::Format format) {
        QImage picture(name == "deep.png" ? 1000 : 1100, 250, format);
        picture.fill(Qt::darkCyan);
        const std::string path = SampleCopyFolder() + "/images/" + name;
        EXPECT_TRUE(picture.save(QString::fromStdString(path), "png"));
        return path;
    };
    const std::string deep = write("deep.png", QImage::Format_RGBX64);
    const std::string large = write("large.png", QImage::Format_RGB32);
    const std::string bad = Files().write("pages/images/bad.png", "not a picture");
    ASSERT_LT(Editor()->GetVirtualSize().cx, 1000);

    const auto named = [this](const std::string& path) {
        return messages.shown.size() == 1 && messages.shown[0].text.find(path) != std::string::npos &&
               messages.shown[0].icon == qv::MessageIcon::Warning;
    };
    RunDialog([&](CBackSetDlg& dialog) {
        dialog.PictureEdit()->setText(QString::fromStdString(large));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(named(large)) << (messages.shown.empty() ? "" : messages.shown[0].text);

        messages.shown.clear();
        ModalAnswer<CSpecialFileDialog> files([&](CSpecialFileDialog& picker) {
            picker.selectFile(QString::fromStdString(bad));
            picker.accept();
            EXPECT_TRUE(picker.isVisible());
            picker.reject();
        });
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(files.Seen(), 1);
        EXPECT_TRUE(named(bad)) << (messages.shown.empty() ? "" : messages.shown[0].text);
        EXPECT_EQ(dialog.PictureEdit()->text().toStdString(), large);

        messages.shown.clear();
        messages.answers = {qv::MessageAnswer::Yes};
        dialog.PictureEdit()->setText(QString::fromStdString(deep));
        dialog.accept();
    });
    EXPECT_EQ(Page()->GetBackgroundImage(), deep);
    ASSERT_NE(Editor()->GetBackgroundPicture(), nullptr);
    EXPECT_EQ(Editor()->GetBackgroundPicture()->size(), QSize(1000, 250));
    EXPECT_EQ(Editor()->GetBackgroundPicture()->pixelColor(999, 249), QColor(Qt::darkCyan));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, lang_text(22137));
    EXPECT_EQ(Editor()->GetVirtualSize().cx, 1000);
}

} // namespace
