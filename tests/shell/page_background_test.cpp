// The page background command in the program as main() starts it: the
// dialog opens on the page's picture and colour; Clear, a browse in the
// picture file dialog, a new colour and OK or Cancel keep or drop what they
// should; a stored change marks the page modified and is one undo step.

#include "shell_fixture.h"

#include "shell/command_ids.h"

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

} // namespace
