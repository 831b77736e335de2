// The picture file dialog: preview of the selected file, the value with its
// no-value box, the icon buttons (view, picture folder, open, cancel).

#include "foundation/widgets/picture_file_dialog.h"

#include "foundation/float_word.h"
#include "foundation/lang_strings.h"
#include "foundation/qt/app_prop.h"
#include "foundation/qt/load_image.h"
#include "foundation/qt/resource_icons.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/image_preview.h"
#include "foundation/widgets/screen_fit.h"
#include "foundation/widgets/value_field.h"
#include "foundation/widgets/xp_style_button.h"
#include "support/english_texts.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/widget_application.h"

#include <QAbstractFileIconProvider>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

namespace {

// A screen of the test's platform by name (see qv_test_screens).
QScreen* screen_named(const char* name)
{
    // Returns null when no screen has that name, so each test that uses it asserts on the result
    // before going on.
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

// A window shown on the screen, for a dialog to open over.
struct OwnerOn : QWidget {
    // Shows itself at once on the given screen, 40 pixels in from the top-left of its free area at
    // 300 x 200, so a dialog given it as owner opens over a window that lies on that screen.
    explicit OwnerOn(QScreen* screen)
    {
        setScreen(screen);
        setGeometry(QRect(screen->availableGeometry().topLeft() + QPoint(40, 40), QSize(300, 200)));
        show();
    }
};

// Each test starts with a new temporary folder holding small.png (20 x 10, red) and an empty
// "pictures" folder. User messages are collected in messages.shown rather than shown on screen, so
// tests count and read them.
class ImageFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Expected texts are read with lang_text, so the English texts must be loaded for them to
        // match what the dialog shows.
        qv_test::ensure_english_texts();
        folder.mkdir("pictures");
        QImage small(20, 10, QImage::Format_RGB32);
        small.fill(Qt::red);
        small.save(QString::fromStdString(Path("small.png")));
    }

    // Joins the test folder and the name, so tests compare against full paths.
    std::string Path(const std::string& name) const { return folder / name; }

    // Members are built in declaration order, so the application exists before any widget or icon
    // a test makes, and is destroyed last.
    qv_test::WidgetApplication app;
    qv::ScriptedUserMessages messages;
    // Refers to messages, so messages must be declared above it.
    qv::ScopedUserMessages scoped{messages};
    qv_test::TempFolder folder{"qv-image-dialog"};
    // Tests below assign g_appProp.m_pathDirectoryPic directly; this holder wraps that global for
    // the test.
    qv_test::ScopedValue<std::string> picture_folder{g_appProp.m_pathDirectoryPic};
    // Points the resource icons at the program's icon folder, so the buttons' icons and
    // resource_icon load real pictures.
    qv_test::ScopedSetting<std::string> icons{chosen_resource_icon_folder, set_resource_icon_folder,
                                              QV_PROGRAM_DIR "/icons"};
};

// Each of the four icon buttons must exist, carry an icon and have as its tooltip its text
// followed by a period.
TEST_F(ImageFileDialogTest, TitleButtonsAndTooltips)
{
    CSpecialFileDialog dialog(true, "", "", "Pictures (*.png *.jpg *.bmp *.gif)");
    EXPECT_EQ(dialog.windowTitle().toStdString(), lang_text(22103));
    struct Case {
        int control;
        int text;
    };
    // Pairs each button's control id with the text id its tooltip is built from.
    for (const Case& c : {Case{CSpecialFileDialog::kPictureFolderId, 22104}, Case{CSpecialFileDialog::kOpenId, 22105},
                          Case{CSpecialFileDialog::kCancelId, 22108}, Case{CSpecialFileDialog::kViewId, 22106}}) {
        SCOPED_TRACE(c.control);
        CXPStyleButtonST* button = dialog.ToolButton(c.control);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip().toStdString(), lang_text(c.text) + ".");
        EXPECT_FALSE(button->icon().isNull());
    }
    // The open button shows the OK picture, the cancel button the cancel one.
    EXPECT_EQ(dialog.ToolButton(CSpecialFileDialog::kOpenId)->icon().pixmap(16).toImage(),
              resource_icon(248).pixmap(16).toImage());
    // Icons are compared as 16-pixel images, pixel for pixel.
    EXPECT_EQ(dialog.ToolButton(CSpecialFileDialog::kCancelId)->icon().pixmap(16).toImage(),
              resource_icon(249).pixmap(16).toImage());
}

// OnFileNameChange is called directly with each path; the preview is expected to hold an image
// only for a readable picture.
TEST_F(ImageFileDialogTest, SelectingAPictureShowsItAndAFolderOrBadFileClearsIt)
{
    CSpecialFileDialog dialog(true, "", "", "");
    const std::string bad = folder.write("bad.png", "not a picture");
    struct Case {
        std::string path;
        bool shown;
    };
    // small.png comes before each failing path, so each failure is seen to clear a preview that
    // was showing a picture: a folder, a file that is not a picture, a missing file, then an empty
    // path.
    for (const Case& c : {Case{Path("small.png"), true}, Case{Path("pictures"), false}, Case{Path("small.png"), true},
                          Case{bad, false}, Case{Path("small.png"), true}, Case{Path("gone.png"), false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.path);
        dialog.OnFileNameChange(QString::fromStdString(c.path));
        // An image is shown exactly when the preview's image is not null.
        EXPECT_EQ(!dialog.Preview()->Image().isNull(), c.shown);
    }
}

TEST_F(ImageFileDialogTest, PreviewDrawsAtOwnSizeCentredOrFromTheCorner)
{
    struct Case {
        QSize control;
        QSize image;
        QPoint origin;
    };
    // A side that fits is centred with integer division, a side too long starts at 0. For 100 x 60
    // and 20 x 10: (100 - 20) / 2 = 40, (60 - 10) / 2 = 25. At 101 x 61, 81 / 2 and 51 / 2 round
    // down to the same 40, 25. A 300-wide image gets x 0 but keeps y 25.
    const Case cases[] = {
        {{100, 60}, {20, 10}, {40, 25}},
        {{101, 61}, {20, 10}, {40, 25}},
        {{100, 60}, {300, 10}, {0, 25}},
        {{100, 60}, {20, 200}, {40, 0}},
        {{100, 60}, {100, 60}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CImagePreview::ImageOrigin(c.control, c.image), c.origin);
    }

    CImagePreview preview;
    // Without a small minimum size the widget may not take 100 x 60; the assert below checks that
    // it did.
    preview.setMinimumSize(1, 1);
    preview.resize(100, 60);
    ASSERT_EQ(preview.size(), QSize(100, 60));
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::red);
    preview.SetImage(small);
    // The red image should cover x 40 to 59 and y 25 to 34, its own size at the centred origin;
    // the pixels just outside those edges must not be red.
    QImage picture = preview.grab().toImage();
    EXPECT_EQ(picture.pixelColor(40, 25), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(59, 34), QColor(Qt::red));
    EXPECT_NE(picture.pixelColor(39, 25), QColor(Qt::red));
    EXPECT_NE(picture.pixelColor(60, 35), QColor(Qt::red));

    // Larger than the control: from the top-left corner, not scaled.
    QImage large(300, 200, QImage::Format_RGB32);
    // Green marks the image's first pixel and yellow the pixel at the control's last one (99, 59):
    // both in place means the image is drawn unscaled from the corner.
    large.fill(Qt::blue);
    large.setPixelColor(0, 0, Qt::green);
    large.setPixelColor(99, 59, Qt::yellow);
    preview.SetImage(large);
    picture = preview.grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(picture.pixelColor(99, 59), QColor(Qt::yellow));
}

// The view command starts as the list; each click on the view button toggles it, and the list
// view's mode follows: icon mode for thumbnails, list mode for the list.
TEST_F(ImageFileDialogTest, ViewButtonSwitchesBetweenListAndThumbnails)
{
    CSpecialFileDialog dialog(true, "", "", "");
    dialog.OnInitDialog();
    auto* list = dialog.findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dialog.ViewCommand(), CSpecialFileDialog::kListViewCommand);
    QTest::mouseClick(dialog.ToolButton(CSpecialFileDialog::kViewId), Qt::LeftButton);
    EXPECT_EQ(dialog.ViewCommand(), CSpecialFileDialog::kThumbnailViewCommand);
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    // A picture's icon is a small copy of it; other files keep their icons.
    const QImage thumbnail =
        dialog.iconProvider()->icon(QFileInfo(QString::fromStdString(Path("small.png")))).pixmap(64).toImage();
    // The centre pixel of a 64-pixel icon for small.png is red, so the icon is drawn from the
    // picture itself.
    EXPECT_EQ(thumbnail.pixelColor(32, 32), QColor(Qt::red));
    EXPECT_FALSE(dialog.iconProvider()->icon(QFileInfo(QString::fromStdString(Path("pictures")))).isNull());
    QTest::mouseClick(dialog.ToolButton(CSpecialFileDialog::kViewId), Qt::LeftButton);
    EXPECT_EQ(dialog.ViewCommand(), CSpecialFileDialog::kListViewCommand);
    EXPECT_EQ(list->viewMode(), QListView::ListMode);
}

// A missing picture folder gives exactly one message and leaves the dialog's folder as it was; an
// existing one opens with no further message.
TEST_F(ImageFileDialogTest, PictureFolderButtonOpensTheFolderOrSaysItIsMissing)
{
    CSpecialFileDialog dialog(true, "", "", "");
    dialog.setDirectory(QString::fromStdString(folder.path()));
    g_appProp.m_pathDirectoryPic = Path("no such folder");
    QTest::mouseClick(dialog.ToolButton(CSpecialFileDialog::kPictureFolderId), Qt::LeftButton);
    // Asserted, since the first message is read on the next line.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, lang_text(22107));
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.path());

    g_appProp.m_pathDirectoryPic = Path("pictures");
    QTest::mouseClick(dialog.ToolButton(CSpecialFileDialog::kPictureFolderId), Qt::LeftButton);
    // Still one: the second click adds no message.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), Path("pictures"));
}

// What the open button gives for the value, with small.png selected.
TEST_F(ImageFileDialogTest, OpenTakesTheValueOrTheNoValueNaN)
{
    struct Case {
        const char* name;
        float initial;
        const char* typed; // null: leave the edit as loaded
        bool check;
        bool accepted;
        // Compared as bits, since a NaN never equals itself; kNoValueWord is the no-value NaN's
        // exact word.
        std::uint32_t value_bits;
    };
    // "3,5" must read as 3.5, the comma taken as the decimal mark. When the number cannot be read,
    // the dialog stays open with one message and m_value keeps its 2.0.
    const Case cases[] = {
        {"a typed value", 0.0f, "3,5", false, true, std::bit_cast<std::uint32_t>(3.5f)},
        {"checked box gives NaN without reading the edit", 1.0f, "garbage", true, true, kNoValueWord},
        {"a NaN opens checked and stays NaN", no_value_float(), nullptr, true, true, kNoValueWord},
        {"no number keeps the dialog open", 2.0f, "two", false, false, std::bit_cast<std::uint32_t>(2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // A new dialog for each case; m_value is set before OnInitDialog so the value field is
        // loaded from it.
        CSpecialFileDialog dialog(true, "", "", "");
        dialog.m_value = c.initial;
        dialog.setDirectory(QString::fromStdString(folder.path()));
        dialog.selectFile(QString::fromStdString(Path("small.png")));
        dialog.OnInitDialog();
        dialog.show();
        CValueField* field = dialog.ValueField();
        // When text is typed, the box is cleared first and then set to the case's state; with no
        // text, the edit keeps what was loaded from m_value.
        if (c.typed != nullptr) {
            field->NoValueCheck()->setChecked(false);
            field->ValueEdit()->setText(c.typed);
        }
        field->NoValueCheck()->setChecked(c.check);
        QTest::mouseClick(dialog.ToolButton(CSpecialFileDialog::kOpenId), Qt::LeftButton);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(dialog.m_value), c.value_bits);
        // A message is shown only when open is refused.
        EXPECT_EQ(messages.shown.size(), c.accepted ? 0u : 1u);
        if (c.accepted) {
            EXPECT_EQ(dialog.GetPathName(), Path("small.png"));
        }
    }
}

// A picture that cannot be loaded is not taken: open names each such file of
// the selection with its reason, and the dialog stays open. Under a limit
// lowered to 1 MiB: a picture of 16 bits a channel that fits it at 8 bits is
// taken, one too large at 8 bits is not.
TEST_F(ImageFileDialogTest, OpenRefusesPicturesThatCannotBeLoadedAndNamesThem)
{
    // At 1 MiB, 4 bytes a pixel: 500 x 500 is 1,000,000 bytes, under 1,048,576, so deep.png fits
    // counted at 8 bits a channel; 600 x 600 is 1,440,000 bytes and does not.
    const qv_test::ScopedSetting limit(image_memory_limit_mib, set_image_memory_limit_mib, 1);
    const auto write = [this](const std::string& name, int side, QImage::Format format) {
        QImage picture(side, side, format);
        picture.fill(Qt::darkGreen);
        EXPECT_TRUE(picture.save(QString::fromStdString(Path(name)), "png"));
    };
    write("deep.png", 500, QImage::Format_RGBX64);
    write("large.png", 600, QImage::Format_RGB32);
    folder.write("bad.png", "not a picture");
    // Reads a text of the "pictures" section; a missing key fails the test and yields an empty
    // string.
    const auto text = [](const std::string& key) {
        std::string found;
        EXPECT_TRUE(lang_section_text("pictures", key, found)) << key;
        return found;
    };
    // The expected reasons are built from the same templates the dialog uses: the path with both
    // sides for a picture too large, the path alone for an unreadable one.
    const std::string too_large = format_text(text("too_large"), {Path("large.png"), "600", "600"});
    const std::string unreadable = format_text(text("unreadable"), {Path("bad.png")});

    struct Case {
        const char* typed; // the file name edit's text
        bool accepted;
        std::string refused; // the reasons named, one after the other
    };
    // Quoted names select several files at once. With more than one refused, the reasons come in
    // the order of the selection, separated by a blank line. A folder name opens the folder with
    // no message, so the dialog stays open.
    const Case cases[] = {
        {"small.png", true, ""},
        {"deep.png", true, ""},
        {"\"small.png\" \"deep.png\"", true, ""},
        {"large.png", false, too_large},
        {"bad.png", false, unreadable},
        {"\"small.png\" \"large.png\" \"bad.png\"", false, too_large + "\n\n" + unreadable},
        {"pictures", false, ""}, // a folder opens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.shown.clear();
        CSpecialFileDialog dialog(true, "", "", "");
        // Several quoted names are accepted only in this mode.
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setDirectory(QString::fromStdString(folder.path()));
        dialog.OnInitDialog();
        dialog.show();
        // The typed names go into the file name edit, found by its object name.
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(c.typed);
        QTest::mouseClick(dialog.ToolButton(CSpecialFileDialog::kOpenId), Qt::LeftButton);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        // An accepted dialog closes; a refused one stays shown.
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        if (c.refused.empty()) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        // One message only, each refused file's reason set into the cannot_load text.
        EXPECT_EQ(messages.shown[0].text, format_text(text("cannot_load"), {c.refused}));
        EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Warning);
    }
}

// Both languages name a picture that cannot be loaded, with the same
// placeholders.
TEST_F(ImageFileDialogTest, TheMessagesOfPicturesThatCannotBeLoadedExistInBothLanguages)
{
    const auto languageTexts = qv_test::keep_language_texts();
    // For each key, the placeholder lists of the two languages must be equal and not empty.
    for (const char* key : {"cannot_load", "too_large", "unreadable"}) {
        SCOPED_TRACE(key);
        std::vector<std::vector<std::string>> placeholders;
        for (const char* language : {"CZ", "EN"}) {
            ASSERT_TRUE(set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, language)));
            LoadLangStrings();
            std::string text;
            EXPECT_TRUE(lang_section_text("pictures", key, text)) << language;
            placeholders.push_back(format_placeholders(text));
        }
        EXPECT_EQ(placeholders[0], placeholders[1]);
        EXPECT_FALSE(placeholders[0].empty());
    }
}

TEST_F(ImageFileDialogTest, CancelButtonRejects)
{
    // Shown first, so closing by the cancel button can be seen below.
    CSpecialFileDialog dialog(true, "", "", "");
    dialog.show();
    QTest::mouseClick(dialog.ToolButton(CSpecialFileDialog::kCancelId), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

// Enter presses the focused icon button, in both languages, with a picture
// selected; from the file name it opens the picture.
TEST_F(ImageFileDialogTest, EnterPressesTheFocusedButtonElseOpens)
{
    const auto languageTexts = qv_test::keep_language_texts();
    g_appProp.m_pathDirectoryPic = Path("pictures");
    struct Case {
        const char* name;
        int button; // 0: the file name edit
        int result; // -1: the dialog stays open
        std::string folder;
        int view;
    };
    // The picture folder and view buttons do their work and leave the dialog open; the first
    // changes the folder, the second the view command.
    const Case cases[] = {
        {"cancel", CSpecialFileDialog::kCancelId, QDialog::Rejected, folder.path(), CSpecialFileDialog::kListViewCommand},
        {"open", CSpecialFileDialog::kOpenId, QDialog::Accepted, folder.path(), CSpecialFileDialog::kListViewCommand},
        {"picture folder", CSpecialFileDialog::kPictureFolderId, -1, Path("pictures"),
         CSpecialFileDialog::kListViewCommand},
        {"view", CSpecialFileDialog::kViewId, -1, folder.path(), CSpecialFileDialog::kThumbnailViewCommand},
        {"file name", 0, QDialog::Accepted, folder.path(), CSpecialFileDialog::kListViewCommand},
    };
    for (const char* language : {"EN", "CZ"}) {
        ASSERT_TRUE(set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, language)));
        LoadLangStrings();
        for (const Case& c : cases) {
            // Each case runs with Return and with the keypad's Enter, which arrives with the
            // keypad modifier.
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                SCOPED_TRACE(std::string(language) + " " + c.name + (key == Qt::Key_Enter ? " keypad" : ""));
                CSpecialFileDialog dialog(true, "", "", "");
                dialog.setDirectory(QString::fromStdString(folder.path()));
                dialog.selectFile(QString::fromStdString(Path("small.png")));
                dialog.OnInitDialog();
                // Rejected is 0, so a result of -1 set before the key press tells a dialog that
                // stayed open from one that was rejected.
                dialog.setResult(-1);
                dialog.show();
                dialog.activateWindow();
                // Key presses reach the focused widget only once the dialog is the active window.
                ASSERT_TRUE(qv_test::wait_until([&] { return dialog.isActiveWindow(); }));
                QWidget* target = c.button != 0 ? static_cast<QWidget*>(dialog.ToolButton(c.button))
                                                : dialog.findChild<QLineEdit*>("fileNameEdit");
                // Focus is given as by the Tab key.
                target->setFocus(Qt::TabFocusReason);
                QTest::keyClick(target, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                EXPECT_EQ(dialog.result(), c.result);
                EXPECT_EQ(dialog.isVisible(), c.result == -1);
                EXPECT_EQ(dialog.directory().absolutePath().toStdString(), c.folder);
                EXPECT_EQ(dialog.ViewCommand(), c.view);
                if (c.result == QDialog::Accepted) {
                    EXPECT_EQ(dialog.GetPathName(), Path("small.png"));
                }
            }
        }
    }
    // No case of either language or key may show a message.
    EXPECT_TRUE(messages.shown.empty());
}

// At the size it opens at on a screen with room, in both languages, the
// dialog shows the whole path of the listed folder in "Look in", and its
// detailed listing shows every column at the width of its texts, the size
// among them.
TEST_F(ImageFileDialogTest, OpensAtASizeThatShowsTheFolderPathAndTheListingsColumns)
{
    QScreen* large = screen_named("large");
    ASSERT_NE(large, nullptr) << "run through ctest, which gives this test a large screen";
    // The dialog opens over this owner, so it takes its size on the large screen.
    OwnerOn owner(large);
    const auto languageTexts = qv_test::keep_language_texts();
    for (const char* language : {"EN", "CZ"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, language)));
        LoadLangStrings();
        CSpecialFileDialog dialog(true, "", "", "Pictures (*.png *.jpg *.bmp *.gif)", &owner);
        dialog.setDirectory(QString::fromStdString(Path("pictures")));
        dialog.setViewMode(QFileDialog::Detail);
        dialog.OnInitDialog();
        dialog.show();
        auto* details = dialog.findChild<QTreeView*>("treeView");
        ASSERT_NE(details, nullptr);
        QImage tank(40, 80, QImage::Format_RGB32);
        tank.fill(Qt::blue);
        tank.save(QString::fromStdString(Path("pictures/tank.png")));
        // tank.png is written after the dialog shows; the wait lasts until the listing of the
        // empty folder has a row, then pending events are handled so the layout settles.
        ASSERT_TRUE(qv_test::wait_until([&] { return details->model()->rowCount(details->rootIndex()) > 0; }));
        qv_test::handle_due_events();

        auto* lookIn = dialog.findChild<QComboBox*>("lookInCombo");
        ASSERT_NE(lookIn, nullptr);
        QStyleOptionComboBox option;
        option.initFrom(lookIn);
        // The combo box's edit area must be wide enough for the whole path plus its icon and a
        // 4-pixel margin.
        const QRect field = lookIn->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, lookIn);
        const QString path = QString::fromStdString(Path("pictures"));
        EXPECT_EQ(lookIn->currentText(), path);
        EXPECT_GE(field.width(), lookIn->fontMetrics().horizontalAdvance(path) + lookIn->iconSize().width() + 4);

        QHeaderView* header = details->header();
        // All columns together fit the viewport, with no part scrolled off.
        EXPECT_LE(header->length(), details->viewport()->width());
        // Starts at column 1: each column after the name must be shown and at least as wide as its
        // widest text.
        for (int column = 1; column < header->count(); ++column) {
            SCOPED_TRACE(column);
            EXPECT_FALSE(header->isSectionHidden(column));
            // The view's own measure of the column's texts (public in the base class).
            EXPECT_GE(header->sectionSize(column), static_cast<QAbstractItemView*>(details)->sizeHintForColumn(column));
        }
    }
}

// On a screen narrower than the size it would take (800 x 600), in both
// languages, under the rule the programs install for every window, the
// dialog lies within the screen's free area, frame and all, with its preview
// and its four buttons whole on the screen: its layout shrinks that far.
TEST_F(ImageFileDialogTest, OnASmallScreenTheDialogAndItsButtonsLieWithinTheScreen)
{
    // The rule holds for each window while this object lives, for the whole test.
    const qv::WindowsWithinScreen withinScreen;
    QScreen* small = screen_named("small");
    ASSERT_NE(small, nullptr) << "run through ctest, which gives this test a small screen";
    const QRect free = small->availableGeometry();
    // The dialog is tried both over a window on the small screen and with no owner.
    for (const bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "over a window" : "alone");
        std::unique_ptr<OwnerOn> owner = owned ? std::make_unique<OwnerOn>(small) : nullptr;
        const auto languageTexts = qv_test::keep_language_texts();
        for (const char* language : {"EN", "CZ"}) {
            SCOPED_TRACE(language);
            ASSERT_TRUE(set_lang_bundle(lang_bundle_path(QV_PROGRAM_DIR, language)));
            LoadLangStrings();
            CSpecialFileDialog dialog(true, "", "", CSpecialFileDialog::PictureFilter(), owner.get());
            ASSERT_GT(dialog.width(), 0);
            // Confirms the premise: the screen is narrower than 160 average character widths of
            // the dialog's font.
            ASSERT_GT(QFontMetrics(dialog.font()).averageCharWidth() * 160, free.width()) << "the screen is not small";
            dialog.OnInitDialog();
            dialog.show();
            // Cut and moved once its show is done.
            EXPECT_TRUE(qv_test::wait_until([&] { return dialog.isVisible() && free.contains(dialog.frameGeometry()); }));
            std::vector<QWidget*> parts{dialog.Preview()};
            for (int id : {CSpecialFileDialog::kViewId, CSpecialFileDialog::kPictureFolderId, CSpecialFileDialog::kOpenId,
                           CSpecialFileDialog::kCancelId})
                parts.push_back(dialog.ToolButton(id));
            for (QWidget* part : parts) {
                SCOPED_TRACE(part->metaObject()->className() + (" " + part->accessibleName().toStdString()));
                EXPECT_TRUE(part->isVisible());
                // Each part lies within the free area in screen coordinates, and its visible
                // region is its whole rectangle, so no parent clips it.
                EXPECT_TRUE(free.contains(QRect(part->mapToGlobal(QPoint(0, 0)), part->size())));
                EXPECT_EQ(part->visibleRegion().boundingRect(), part->rect());
            }
        }
    }
}

} // namespace
