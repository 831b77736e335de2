// The font page, driven through its controls: the faces it offers, the size
// rules (typed sizes, sizes the list lacks, the lower bound), the styles, the
// alignment of widgets that may or may not choose it, the default-size flag
// and the sample.

#include "support/page_controls.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/font_faces.h"
#include "foundation/user_messages.h"
#include "page/font_points.h"
#include "page/title_font.h"
#include "page/uml_entity.h"
#include "widgets/qt/font_page.h"
#include "widgets/uml_entity_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

namespace {

using qv_test::pick;

FONTITEM font(const std::string& face, int size, int style = 0)
{
    FONTITEM item;
    item.SetUsed();
    item.face = face;
    item.size = size;
    item.style = style;
    return item;
}

class FontPage : public qv_test::PageTest<idlgCFont> {
protected:
    FONTITEM stored() { return *stored_widget()->GetFontItem(); }

    // Types into the size list as the user does.
    void type_size(const QString& text) { qv_test::retype(page.SizeList()->lineEdit(), text); }
};

struct FaceCase {
    const char* stored;
    const char* shown;
};

// A face outside the three offered shows as Arial and, unless the user
// chooses one, is written back as it was; another value changed on the page
// leaves it too.
TEST_F(FontPage, FacesOutsideTheThreeOfferedAreShownAsArialAndKept)
{
    const FaceCase cases[] = {
        {"Dialog", "Arial"},           {"Arial", "Arial"},
        {"Times New Roman", "Times New Roman"}, {"Courier New", "Courier New"},
        {"arial", "Arial"},            {"", "Arial"},
    };
    for (const FaceCase& c : cases) {
        page.SetItem(font(c.stored, 12), QString());
        EXPECT_EQ(page.FaceList()->currentText(), c.shown) << c.stored;
        EXPECT_EQ(stored().face, c.stored) << c.stored;
        pick(page.SizeList(), "20");
        EXPECT_EQ(stored().face, c.stored) << c.stored;
        EXPECT_EQ(stored().size, 20) << c.stored;
    }
    page.SetItem(font("Dialog", 12), QString());
    pick(page.FaceList(), "Courier New");
    EXPECT_EQ(stored().face, "Courier New");
    pick(page.FaceList(), "Arial");
    EXPECT_EQ(stored().face, "Arial");
}

struct StoredSizeCase {
    int stored;
    const char* shown;
    int written;
};

// A stored size left alone is written back as it was, also one the list
// shows otherwise (0) or one the size rule would raise (below 12).
TEST_F(FontPage, StoredSizesAreShownSoThatTheyReadBackTheSame)
{
    const StoredSizeCase cases[] = {
        {0, "12", 0},   {12, "12", 12},  {30, "30", 30},   {56, "56", 56},
        // Beyond the list: shown as typed text and kept.
        {72, "72", 72},  {300, "300", 300},
        {8, "8", 8},
    };
    for (const StoredSizeCase& c : cases) {
        page.SetItem(font("Arial", c.stored), QString());
        EXPECT_EQ(page.SizeList()->currentText(), c.shown) << c.stored;
        EXPECT_EQ(stored().size, c.written) << c.stored;
    }
}

struct TypedSizeCase {
    const char* typed;
    int read;
    const char* shownAfter;
};

TEST_F(FontPage, ATypedSizeIsReadFromItsLeadingDigitsAndRaisedTo12)
{
    const TypedSizeCase cases[] = {
        {"20", 20, "20"},   {"72", 72, "72"},     {"8", 12, "12"},  {"0", 12, "12"},
        {"abc", 12, "12"},  {"", 12, "12"},       {"18pt", 18, "18pt"}, {" 30", 30, " 30"},
        {"99999999999", INT_MAX, "99999999999"},
    };
    for (const TypedSizeCase& c : cases) {
        page.SetItem(font("Arial", 14), QString());
        type_size(c.typed);
        EXPECT_EQ(stored().size, c.read) << c.typed;
        EXPECT_EQ(page.SizeList()->currentText(), c.shownAfter) << c.typed;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FontPage, TheStyleListGivesTheItalicAndBoldBits)
{
    const int texts[] = {22023, 22024, 22025, 22026};
    page.SetItem(font("Arial", 12, 3), QString());
    EXPECT_EQ(page.StyleList()->currentText().toStdString(), lang_text(22026));
    for (int style = 0; style < 4; ++style) {
        pick(page.StyleList(), QString::fromStdString(lang_text(texts[style])));
        EXPECT_EQ(stored().style, style);
        EXPECT_EQ(page.SampleLabel()->font().italic(), (style & 1) != 0);
        EXPECT_EQ(page.SampleLabel()->font().bold(), (style & 2) != 0);
    }
}

struct AlignmentCase {
    int enabled;
    int stored;
    bool listEnabled;
    int written;
};

TEST_F(FontPage, TheAlignmentIsChosenOnlyWhereTheWidgetAllowsIt)
{
    // Not chosen, the stored alignment goes back as it was, also one the
    // list shows otherwise.
    const AlignmentCase cases[] = {
        {0, 2, false, 2}, {1, 0, true, 0}, {1, 2, true, 2}, {1, 5, true, 5}, {1, -1, true, -1},
        {0, 0, false, 0},
    };
    for (const AlignmentCase& c : cases) {
        FONTITEM item = font("Arial", 12);
        item.align_enabled = c.enabled;
        item.alignment = c.stored;
        page.SetItem(item, QString());
        EXPECT_EQ(page.AlignmentList()->isEnabled(), c.listEnabled);
        EXPECT_EQ(stored().alignment, c.written) << c.enabled << " " << c.stored;
    }
    FONTITEM item = font("Arial", 12);
    item.align_enabled = 1;
    page.SetItem(item, QString());
    pick(page.AlignmentList(), QString::fromStdString(lang_text(22029)));
    EXPECT_EQ(stored().alignment, 2);
}

TEST_F(FontPage, TheDefaultSizeDisablesTheSizeWhichIsStillWrittenBack)
{
    FONTITEM item = font("Arial", 40);
    item.default_size = 1;
    page.SetItem(item, QString());
    EXPECT_TRUE(page.DefaultSizeCheck()->isChecked());
    EXPECT_FALSE(page.SizeList()->isEnabled());
    FONTITEM out = stored();
    EXPECT_EQ(out.default_size, 1);
    EXPECT_EQ(out.size, 40);

    QSignalSpy edits(&page, &CItemPage::pageModified);
    qv_test::click(page.DefaultSizeCheck());
    EXPECT_EQ(edits.size(), 1);
    EXPECT_TRUE(page.SizeList()->isEnabled());
    out = stored();
    EXPECT_EQ(out.default_size, 0);
    EXPECT_EQ(out.size, 40);
}

TEST_F(FontPage, TheSampleShowsTheTitleInTheChosenFont)
{
    CUMLEntityLabel label;
    label.SetTitle("");
    page.Load(label);
    EXPECT_EQ(page.SampleTextEdit()->text(), "AbCdEfGh 01234");
    EXPECT_EQ(page.SampleLabel()->text(), "AbCdEfGh 01234");

    label.SetTitle("Boiler 1");
    page.Load(label);
    EXPECT_EQ(page.SampleLabel()->text(), "Boiler 1");
    // The sample is the font the canvas draws the title in: the point size's
    // pixel height is its character cell.
    const auto canvas_font = [this](const char* face, int points) {
        return qv::title_font(font(face, points), font_points_to_pixels(page.SampleLabel(), points), nullptr).Font();
    };
    EXPECT_EQ(page.SampleLabel()->font(), canvas_font("Dialog", 12));
    EXPECT_LE(QFontMetrics(page.SampleLabel()->font()).height(), font_points_to_pixels(page.SampleLabel(), 12));

    QSignalSpy edits(&page, &CItemPage::pageModified);
    pick(page.SizeList(), "20");
    EXPECT_EQ(page.SampleLabel()->font(), canvas_font("Dialog", 20));
    pick(page.FaceList(), "Times New Roman");
    EXPECT_EQ(page.SampleLabel()->font(), canvas_font("Times New Roman", 20));
    // In the installed family the face table gives it, as the page draws it.
    EXPECT_EQ(page.SampleLabel()->font().family(), qv::face_family("Times New Roman"));
    EXPECT_GE(edits.size(), 2);

    // Typing a sample text redraws the sample and is no edit of the widget.
    edits.clear();
    qv_test::retype(page.SampleTextEdit(), "Pump 2");
    EXPECT_EQ(page.SampleLabel()->text(), "Pump 2");
    EXPECT_TRUE(edits.isEmpty());
}

} // namespace
