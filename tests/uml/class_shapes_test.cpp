// The class-diagram shapes: sizes and compartments of the class box at zoom
// 1 with marker size 8, the class template's parameter box, the interface's
// and the package's geometry and link points, their lines, and the title and
// stereotype that travel with copies, undo, paste and reloading.

#include "uml/uml_entity_class.h"
#include "uml/uml_entity_class_template.h"
#include "uml/uml_entity_interface.h"
#include "uml/uml_entity_package.h"

#include "canvas/entity_hit_code.h"
#include "foundation/user_messages.h"
#include "page/uml_clipboard_handler.h"
#include "page/uml_control_factory.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "uml/class_diagram_setup.h"
#include "uml/member_access.h"

#include <QImage>
#include <QPainter>

#include "support/english_texts.h"
#include "support/image_ink.h"
#include "support/gui_application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

class ClassShapes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qv_test::ensure_gui_application();
        qv_test::ensure_english_texts();
        register_class_diagrams();
    }
};

std::unique_ptr<CAttribute> attribute(const std::string& name, int access, int flags = 0)
{
    auto a = std::make_unique<CAttribute>();
    a->name = name;
    a->type = "int";
    a->access = access;
    a->flags = flags;
    return a;
}

std::unique_ptr<COperation> operation(const std::string& name, int access, int flags = 0)
{
    auto o = std::make_unique<COperation>();
    o->name = name;
    o->access = access;
    o->flags = flags;
    return o;
}

// The rows of the class box that hold a horizontal black line across it.
std::vector<int> separator_rows(CUMLEntityClass& cls)
{
    const qv::Rect r = cls.GetRect();
    QImage image(r.right + 10, r.bottom + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    cls.DrawObject(&painter, 1.0);
    painter.end();
    std::vector<int> rows;
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        bool line = true;
        for (int x = r.left + 1; x < r.right - 1 && line; x += 7)
            line = image.pixel(x, y) == qRgb(0, 0, 0);
        if (line)
            rows.push_back(y - r.top);
    }
    return rows;
}

} // namespace

TEST_F(ClassShapes, ANewClassHasItsDefaults)
{
    CUMLEntityClass cls;
    EXPECT_EQ(cls.GetType(), "uml_class");
    EXPECT_EQ(cls.GetTitle(), "Class");
    EXPECT_EQ(cls.GetFillColor(), 0x00D9FFFFu);
    EXPECT_EQ(cls.GetFontName(), "ArialCE");
    EXPECT_EQ(cls.GetDefaultSize(), (qv::Size{128, 64}));
    // Three rows of 14 and three marker widths give 66, rounded to 64.
    EXPECT_EQ(cls.GetMinimumSize(), (qv::Size{128, 64}));
    EXPECT_EQ(cls.GetMaximumSize(), (qv::Size{-1, -1}));
    EXPECT_EQ(cls.GetPropertyDialogTemplate(), 114u);
    EXPECT_TRUE(cls.GetElementKind().empty());
}

TEST_F(ClassShapes, MinimumHeightCountsTheRowsShown)
{
    struct Case {
        const char* what;
        int publicAttributes;
        int otherAttributes;
        int operations;
        int options;
        const char* stereotype;
        int properties;
        int height; // rows x 14 + 24, rounded to 8
    };
    const Case cases[] = {
        {"empty", 0, 0, 0, 0, "", 0, 64},
        {"three attributes", 1, 2, 0, 0, "", 0, 96},                        // 5 rows: 94
        {"public only, one shown and a row ...", 1, 2, 0, 0x01, "", 0, 80}, // 4 rows: 80
        {"no attributes listed, none there", 0, 0, 0, 0x04, "", 0, 64},
        {"no attributes listed, three there", 1, 2, 0, 0x04, "", 0, 64}, // "..." only: 3 rows
        {"stereotype and two properties", 0, 0, 1, 0, "entity", 2, 112}, // 6 rows: 108
        {"two operations hidden", 0, 0, 2, 0x08, "", 0, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityClass cls;
        for (int i = 0; i < c.publicAttributes; ++i)
            cls.AddAttribute(attribute("p" + std::to_string(i), AccessPublic));
        for (int i = 0; i < c.otherAttributes; ++i)
            cls.AddAttribute(attribute("q" + std::to_string(i), AccessPrivate));
        for (int i = 0; i < c.operations; ++i)
            cls.AddOperation(operation("Run" + std::to_string(i), AccessPublic));
        cls.SetStereotype(c.stereotype);
        for (int i = 0; i < c.properties; ++i)
            cls.GetProperties()->Add("key" + std::to_string(i), "");
        cls.SetDisplayOptions(c.options);
        EXPECT_EQ(cls.GetMinimumSize().cy, c.height);
        EXPECT_EQ(cls.GetMinimumSize().cx, 128);
    }
}

TEST_F(ClassShapes, AClassGrowsToItsMinimumSize)
{
    CUMLEntityClass cls;
    cls.SetRect(10, 10, 138, 74);
    for (int i = 0; i < 4; ++i)
        cls.AddAttribute(attribute("a" + std::to_string(i), AccessPublic));
    // 4 + 1 + 1 rows: 108, rounded to 112.
    EXPECT_EQ(cls.GetRect(), (qv::Rect{10, 10, 138, 122}));
}

TEST_F(ClassShapes, CompartmentSeparatorsStandWhereTheRowsEnd)
{
    struct Case {
        const char* what;
        int attributes;
        const char* stereotype;
        int properties;
        int options;
        std::vector<int> rows; // separator rows below the box's top edge
    };
    const Case cases[] = {
        // c = 8, row 14: first separator at c + n x 14, the second c / 2 below the last attribute row.
        {"two attributes", 2, "", 0, 0, {22, 54}},
        {"no attribute: one empty row", 0, "", 0, 0, {22, 40}},
        {"stereotype and a property", 1, "entity", 1, 0, {50, 68}},
        {"attributes not listed: a row ...", 3, "", 0, 0x04, {22, 40}},
        {"public only: one row and a row ...", 2, "", 0, 0x01, {22, 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityClass cls;
        cls.SetRect(10, 10, 210, 150);
        cls.SetStereotype(c.stereotype);
        for (int i = 0; i < c.properties; ++i)
            cls.GetProperties()->Add("persistent", "");
        for (int i = 0; i < c.attributes; ++i)
            cls.AddAttribute(attribute("m_" + std::to_string(i), i == 0 ? AccessPublic : AccessPrivate));
        cls.AddOperation(operation("Run", AccessPublic));
        cls.SetDisplayOptions(c.options);
        EXPECT_EQ(separator_rows(cls), c.rows);
    }
}

TEST_F(ClassShapes, AbstractNamesAndMembersAreDrawnInTheirFonts)
{
    CUMLEntityClass plain;
    EXPECT_FALSE(plain.IsAbstract());
    plain.SetStereotype("abstract");
    EXPECT_TRUE(plain.IsAbstract());
    CUMLEntityClass withAbstract;
    withAbstract.AddOperation(operation("Draw", AccessPublic, MemberAbstract | MemberStatic));
    EXPECT_TRUE(withAbstract.IsAbstract());

    // The static abstract operation's row: italic and underlined text puts
    // ink on the row's underline, the same name in the normal font does not.
    const auto ink_rows = [](CUMLEntityClass& cls) {
        cls.SetRect(0, 0, 200, 100);
        QImage image(220, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        cls.DrawObject(&painter, 1.0);
        painter.end();
        int count = 0;
        for (int y = 40; y < 100; ++y) {
            for (int x = 4; x < 196; ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80)
                    ++count;
            }
        }
        return count;
    };
    CUMLEntityClass normal;
    normal.AddOperation(operation("Draw", AccessPublic));
    EXPECT_GT(ink_rows(withAbstract), ink_rows(normal));
}

TEST_F(ClassShapes, EveryShapeDrawsAndMeasuresItsFaceInTheFamilyOfTheTable)
{
    // Each shape with texts in every font it uses, drawn in a face.
    const auto drawn = [](CUMLEntity& shape, const char* face) {
        shape.SetFontName(face);
        QImage image(240, 160, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        shape.DrawObject(&painter, 1.0);
        return image;
    };
    CUMLEntityClass cls;
    cls.SetTitle("Boiler");
    cls.SetStereotype("device");
    cls.AddAttribute(attribute("level", AccessPublic, MemberStatic));
    cls.AddOperation(operation("Fill", AccessPublic, MemberAbstract));
    cls.SetRect(40, 40, 200, 150);
    CUMLEntityClassTemplate tmpl;
    tmpl.SetParameterType("Type");
    tmpl.SetRect(40, 40, 200, 150);
    CUMLEntityInterface port;
    port.SetRect(100, 60, 132, 92);
    CUMLEntityPackage package;
    package.SetRect(40, 40, 200, 150);
    const std::pair<const char*, CUMLEntity*> shapes[] = {
        {"class", &cls}, {"template", &tmpl}, {"interface", &port}, {"package", &package}};
    for (const auto& [what, shape] : shapes) {
        const QImage arial = drawn(*shape, "Arial");
        EXPECT_EQ(drawn(*shape, "ArialCE"), arial) << what;
        EXPECT_EQ(drawn(*shape, "Dialog"), arial) << what;
        EXPECT_NE(drawn(*shape, "Times New Roman"), arial) << what;
    }

    // Measured alike: the minimum width a long name asks for.
    const auto minimum_width = [](const char* face) {
        CUMLEntityClass wide;
        wide.SetFontName(face);
        wide.SetTitle("PressureControllerWithAVeryLongName");
        wide.UpdateMinimumSize();
        return wide.GetMinimumSize().cx;
    };
    EXPECT_EQ(minimum_width("ArialCE"), minimum_width("Arial"));
    EXPECT_EQ(minimum_width("Dialog"), minimum_width("Arial"));
}

TEST_F(ClassShapes, TextsHaveACharacterHeightOfTwelveZoomed)
{
    // The name "HH" in capitals: a 12-pixel em gives capitals 9 pixels high,
    // at zoom 2 twice that.
    const struct {
        double zoom;
        int capitals;
    } cases[] = {{1.0, 9}, {2.0, 17}};
    for (const auto& c : cases) {
        CUMLEntityPackage package;
        package.SetTitle("HH");
        package.SetRect(0, 0, 112, 80);
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            package.DrawObject(&painter, c.zoom);
        }
        // Below the tab and the body's top edge, inside the body.
        const int top = qRound(24 * c.zoom);
        const QRect body(qRound(2 * c.zoom), top, qRound(108 * c.zoom), qRound(40 * c.zoom));
        const QRect ink = qv_test::ink_box(image, qRgb(0xDD, 0xDD, 0xFF), body);
        EXPECT_EQ(ink.height(), c.capitals) << c.zoom;
    }
}

TEST_F(ClassShapes, ANameLosesItsBlanksAndLineBreaks)
{
    CUMLEntityClass cls;
    cls.SetTitle("  Motor Drive \r\n");
    EXPECT_EQ(cls.GetTitle(), "MotorDrive");
    CUMLEntityPackage package;
    package.SetTitle(" Drives and  motors ");
    EXPECT_EQ(package.GetTitle(), "Drivesandmotors");
    CUMLEntityInterface port;
    port.SetTitle(" IPort ");
    EXPECT_EQ(port.GetTitle(), " IPort ");
}

TEST_F(ClassShapes, AClassLineReadsBackWhatWasWritten)
{
    CUMLEntityClass cls;
    cls.SetRect(20, 30, 220, 190);
    cls.SetTitle("Motor");
    cls.SetPackage("Drives, main; $1");
    cls.SetFontName("Tahoma");
    cls.SetFillColor(0x80C0FFEE);
    cls.SetStereotype("entity|x");
    cls.GetProperties()->Add("persistent", "");
    cls.GetProperties()->Add(kPropertyBaseClass, "CBase CMixin");
    cls.SetDisplayOptions(0x12);
    cls.AddAttribute(attribute("m_speed", AccessProtected, MemberStatic));
    auto typed = attribute("m_pair", AccessPrivate);
    typed->type = "std::pair<int,int>";
    typed->defaultValue = "{ 1, 2 }";
    cls.AddAttribute(std::move(typed));
    auto run = operation("Run", AccessPublic, MemberAbstract);
    auto parameter = std::make_unique<CParameter>();
    parameter->name = "speed";
    parameter->type = "double";
    run->parameters.Add(std::move(parameter));
    run->properties.Add(kPropertyQuery, "");
    cls.AddOperation(std::move(run));

    const std::string line = cls.GetString();
    EXPECT_EQ(line.rfind("uml_class$", 0), 0u);
    EXPECT_EQ(line.back(), ';');

    CUMLEntityClass again;
    ASSERT_TRUE(again.FromString(line));
    EXPECT_EQ(again.GetString(), line);
    EXPECT_EQ(again.GetTitle(), "Motor");
    EXPECT_EQ(again.GetPackage(), "Drives, main; $1");
    EXPECT_EQ(again.GetFontName(), "Tahoma");
    EXPECT_EQ(again.GetFillColor(), 0x80C0FFEEu);
    EXPECT_EQ(again.GetStereotype(), "entity|x");
    EXPECT_EQ(again.GetDisplayOptions(), 0x12);
    EXPECT_EQ(again.GetProperties()->GetString(0), "persistent=#baseClass=CBase CMixin");
    ASSERT_EQ(again.GetAttributeCount(), 2);
    EXPECT_EQ(again.GetAttribute(1)->type, "std::pair<int,int>");
    ASSERT_EQ(again.GetOperationCount(), 1);
    EXPECT_EQ(again.GetOperation(0)->GetDisplayString(false, false), "+Run( speed:double ){ query }");

    // Through the factory: the class, never the template.
    std::unique_ptr<CUMLEntity> made = CUMLControlFactory::CreateFromString(line);
    ASSERT_NE(dynamic_cast<CUMLEntityClass*>(made.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CUMLEntityClassTemplate*>(made.get()), nullptr);
    CUMLEntityClassTemplate notATemplate;
    EXPECT_FALSE(notATemplate.FromString(line));
}

TEST_F(ClassShapes, ALineWithoutTheTitleFieldStillReads)
{
    CUMLEntityClass cls;
    cls.SetTitle("Motor");
    cls.AddAttribute(attribute("m_speed", AccessPublic));
    std::string line = cls.GetString();
    // The line as a reader before titles wrote it: the trailing field goes.
    line.erase(line.rfind(",Motor;"));
    line += ";";
    CUMLEntityClass older;
    ASSERT_TRUE(older.FromString(line));
    EXPECT_EQ(older.GetTitle(), "Class");
    EXPECT_EQ(older.GetAttributeCount(), 1);

    // A line without any tail: an empty class with empty font and black fill.
    CUMLEntityClass bare;
    ASSERT_TRUE(bare.FromString("uml_class$VERSION#0,1;POSITION#1,0,0,128,64,;DEF#0,QvbI,0;MISC#0,,;"));
    EXPECT_EQ(bare.GetFontName(), "");
    EXPECT_EQ(bare.GetFillColor(), 0u);
    EXPECT_EQ(bare.GetAttributeCount(), 0);

    // Counts larger than the records the line holds read what is there.
    CUMLEntityClass counted;
    ASSERT_TRUE(counted.FromString("uml_class$VERSION#0,1;POSITION#1,0,0,128,64,;DEF#0,QvbI,0;MISC#0,,;"
                                   ",,ArialCE,0,,,0,1000,1000,0|2|a|int||||;"));
    EXPECT_EQ(counted.GetAttributeCount(), 1);
    EXPECT_EQ(counted.GetOperationCount(), 0);
}

TEST_F(ClassShapes, ATemplateLineCarriesTheParameterType)
{
    CUMLEntityClassTemplate shape;
    EXPECT_EQ(shape.GetTitle(), "Template");
    EXPECT_EQ(shape.GetPropertyDialogTemplate(), 121u);
    EXPECT_TRUE(shape.GetParameterType().empty());
    shape.SetTitle("List");
    shape.SetParameterType("class T, int N");
    shape.AddOperation(operation("Size", AccessPublic));
    const std::string line = shape.GetString();
    EXPECT_EQ(line.rfind("uml_template$", 0), 0u);
    EXPECT_NE(line.find(",0,class T\\comma int N,0,1,"), std::string::npos);

    CUMLEntityClassTemplate again;
    ASSERT_TRUE(again.FromString(line));
    EXPECT_EQ(again.GetParameterType(), "class T, int N");
    EXPECT_EQ(again.GetTitle(), "List");
    EXPECT_EQ(again.GetString(), line);
    CUMLEntityClass notAClass;
    EXPECT_FALSE(notAClass.FromString(line));
    EXPECT_NE(dynamic_cast<CUMLEntityClassTemplate*>(CUMLControlFactory::CreateFromString(line).get()), nullptr);
}

TEST_F(ClassShapes, TheTemplateParameterBoxStandsOverTheTopRightCorner)
{
    CUMLEntityClassTemplate shape;
    const qv::Rect box{0, 0, 128, 64};
    // A short type: half the box wide plus two marker widths, 12 + 8 high.
    EXPECT_EQ(shape.ParameterRect(box, 30), (qv::Rect{56, -16, 136, 4}));
    // A long type sets the width.
    EXPECT_EQ(shape.ParameterRect(box, 100), (qv::Rect{20, -16, 136, 4}));

    // Without a parameter type nothing is drawn above the box.
    shape.SetRect(20, 40, 148, 104);
    QImage image(200, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        shape.DrawObject(&painter, 1.0);
    }
    for (int x = 0; x < 200; ++x)
        ASSERT_EQ(image.pixel(x, 30), qRgb(255, 255, 255)) << x;
    shape.SetParameterType("T");
    {
        QPainter painter(&image);
        shape.DrawObject(&painter, 1.0);
    }
    // The dotted outline's top edge lies 16 above the box, its right edge 8 beyond it.
    bool topEdge = false;
    for (int x = 90; x < 150; ++x)
        topEdge = topEdge || image.pixel(x, 24) == qRgb(0, 0, 0);
    EXPECT_TRUE(topEdge);
    bool rightEdge = false;
    for (int y = 24; y < 44; ++y)
        rightEdge = rightEdge || image.pixel(155, y) == qRgb(0, 0, 0);
    EXPECT_TRUE(rightEdge);
}

TEST_F(ClassShapes, TheInterfaceIsAFixedCircleWithItsNameAbove)
{
    CUMLEntityInterface port;
    EXPECT_EQ(port.GetTitle(), "Interface");
    EXPECT_EQ(port.GetPropertyDialogTemplate(), 105u);
    port.SetRect(0, 0, 100, 100);
    EXPECT_EQ(port.GetRect(), (qv::Rect{0, 0, 32, 32}));

    const qv::Rect circle{0, 0, 32, 32};
    // A name wider than 16: the row widens by half the excess on each side.
    EXPECT_EQ(port.NameRect(circle, 40), (qv::Rect{-12, -14, 44, 0}));
    EXPECT_EQ(port.NameRect(circle, 10), (qv::Rect{0, -14, 32, 0}));

    EXPECT_EQ(port.GetCursor(HitBody), Qt::SizeAllCursor);
    for (int code = HitTopLeft; code <= HitRightMiddle; ++code)
        EXPECT_EQ(port.GetCursor(code), Qt::ArrowCursor) << code;
}

TEST_F(ClassShapes, InterfaceLinkCodesComeFromTheMarkerSquaresOnly)
{
    CUMLEntityInterface port;
    port.SetRect(100, 100, 132, 132);
    struct Case {
        qv::Point point;
        int code;
    };
    const Case cases[] = {
        {{100, 116}, LinkLeft},  {{97, 113}, LinkLeft},   {{132, 116}, LinkRight}, {{116, 100}, LinkTop},
        {{116, 132}, LinkBottom}, {{100, 105}, LinkNone}, {{104, 116}, LinkNone},  {{116, 116}, LinkNone},
        {{50, 50}, LinkNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(port.GetLinkCode(c.point), c.code) << c.point.x << "," << c.point.y;
}

TEST_F(ClassShapes, ThePackageIsAFolderWithItsTabLinkPoint)
{
    CUMLEntityPackage package;
    EXPECT_EQ(package.GetTitle(), "Package");
    EXPECT_EQ(package.GetFillColor(), 0x00FFDDDDu);
    EXPECT_EQ(package.GetPropertyDialogTemplate(), 110u);
    EXPECT_EQ(package.GetMinimumSize(), (qv::Size{112, 80}));
    EXPECT_EQ(package.TabRect({0, 0, 112, 80}), (qv::Rect{8, 0, 72, 16}));
    EXPECT_EQ(package.BodyRect({0, 0, 112, 80}), (qv::Rect{0, 15, 112, 80}));
    // A tab that would stick out ends a marker width inside the right edge.
    EXPECT_EQ(package.TabRect({0, 0, 40, 80}), (qv::Rect{8, 0, 32, 16}));

    package.SetRect(100, 200, 212, 280);
    EXPECT_EQ(package.GetLinkPosition(LinkLeft), (qv::Point{100, 240}));
    EXPECT_EQ(package.GetLinkPosition(LinkRight), (qv::Point{212, 240}));
    EXPECT_EQ(package.GetLinkPosition(LinkTop), (qv::Point{140, 200}));
    EXPECT_EQ(package.GetLinkPosition(LinkBottom), (qv::Point{156, 280}));
    EXPECT_EQ(package.GetLinkPosition(LinkStart), (qv::Point{-1, -1}));

    // A long name widens the minimum, and the minimum stays there.
    package.SetTitle("AVeryLongPackageNameThatNeedsMoreRoomThanTheBox");
    const int wide = package.GetMinimumSize().cx;
    EXPECT_GT(wide, 112);
    EXPECT_EQ(wide % 8, 0);
    EXPECT_GE(package.GetRect().Width(), wide);
    package.UpdateMinimumSize();
    EXPECT_EQ(package.GetMinimumSize().cx, wide);
}

TEST_F(ClassShapes, APackageRenameKeepsTitlesUniqueOnThePage)
{
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope(messages);
    CUMLEntityContainer page;
    auto motor = std::make_unique<CUMLEntityClass>();
    motor->SetTitle("Motor");
    motor->SetPackage("elsewhere");
    page.Add(std::move(motor));
    auto owned = std::make_unique<CUMLEntityPackage>();
    CUMLEntityPackage* package = owned.get();
    page.Add(std::move(owned));

    // In order, each on the title the one before left. A name counts as
    // stored, without its blanks and line breaks.
    struct Case {
        const char* name;
        bool accepted;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"Motor", false, "Package"},
        {"Mot or", false, "Package"},
        {" Motor\r\n", false, "Package"},
        {"", true, "Package"},
        {"   ", true, "Package"},
        {"Package", true, "Package"},
        {"Pack age", true, "Package"},
        {"Drives", true, "Drives"},
        {"Dri ves", true, "Drives"},
        {"Big Drives", true, "BigDrives"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        EXPECT_EQ(package->Rename(c.name), c.accepted);
        EXPECT_EQ(package->GetTitle(), c.title);
        if (c.accepted) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, LoadLangString(208));
        }
    }

    CUMLEntityPackage loose;
    EXPECT_TRUE(loose.Rename("Motor"));
    EXPECT_EQ(loose.GetTitle(), "Package");
}

TEST_F(ClassShapes, InterfaceAndPackageLinesKeepTheirTitles)
{
    CUMLEntityInterface port;
    port.SetRect(10, 10, 42, 42);
    port.SetTitle("IPort, main");
    CUMLEntityPackage package;
    package.SetTitle("Drives");
    package.SetPackage("outer");
    for (CUMLShape* shape : {static_cast<CUMLShape*>(&port), static_cast<CUMLShape*>(&package)}) {
        const std::string line = shape->GetString();
        std::unique_ptr<CUMLEntity> again = CUMLControlFactory::CreateFromString(line);
        ASSERT_NE(again, nullptr) << line;
        EXPECT_EQ(again->GetType(), shape->GetType());
        EXPECT_EQ(again->GetTitle(), shape->GetTitle());
        EXPECT_EQ(again->GetPackage(), shape->GetPackage());
        EXPECT_EQ(again->GetString(), line);
    }
    // A line before titles were written keeps the default name.
    CUMLEntityInterface older;
    std::string line = port.GetString();
    line.erase(line.find("SHAPE#"));
    ASSERT_TRUE(older.FromString(line));
    EXPECT_EQ(older.GetTitle(), "Interface");
}

TEST_F(ClassShapes, TitleAndStereotypeTravelWithCopiesUndoAndPaste)
{
    CUMLClipboardHandler clipboard;
    CUMLEntityContainer page;
    page.SetClipboardHandler(&clipboard);
    auto owned = std::make_unique<CUMLEntityClass>();
    owned->SetTitle("Motor");
    owned->SetStereotype("entity");
    owned->AddAttribute(attribute("m_speed", AccessPublic));
    owned->SetRect(10, 10, 138, 74);
    CUMLEntityClass* cls = owned.get();
    page.Add(std::move(owned));
    auto packageOwned = std::make_unique<CUMLEntityPackage>();
    packageOwned->SetTitle("Drives");
    packageOwned->SetRect(200, 10, 312, 90);
    page.Add(std::move(packageOwned));

    // Clone.
    const std::unique_ptr<CDiagramEntity> clone = cls->Clone();
    auto* copy = dynamic_cast<CUMLEntityClass*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTitle(), "Motor");
    EXPECT_EQ(copy->GetStereotype(), "entity");
    EXPECT_EQ(copy->GetAttributeCount(), 1);

    // Undo.
    page.Snapshot();
    cls->SetTitle("Pump");
    cls->SetStereotype("");
    page.Undo();
    auto* restored = dynamic_cast<CUMLEntityClass*>(page.GetAt(0));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetTitle(), "Motor");
    EXPECT_EQ(restored->GetStereotype(), "entity");
    EXPECT_EQ(page.GetAt(1)->GetTitle(), "Drives");

    // Paste: the copies keep their names and get page-unique element names.
    page.SelectAll();
    page.CopyAllSelected();
    page.Paste();
    ASSERT_EQ(page.GetSize(), 4);
    EXPECT_EQ(page.GetAt(2)->GetTitle(), "Motor");
    EXPECT_EQ(page.GetAt(3)->GetTitle(), "Drives");
    EXPECT_EQ(dynamic_cast<CUMLEntity*>(page.GetAt(2))->GetStereotype(), "entity");
    std::set<std::string> names;
    for (int i = 0; i < page.GetSize(); ++i)
        names.insert(page.GetAt(i)->GetName());
    EXPECT_EQ(names.size(), 4u);
}

TEST_F(ClassShapes, NewShapesGetPageUniqueElementNames)
{
    CUMLEntityContainer page;
    for (int i = 0; i < 3; ++i) {
        page.Add(std::make_unique<CUMLEntityPackage>());
        page.Add(std::make_unique<CUMLEntityClass>());
    }
    std::set<std::string> names;
    for (int i = 0; i < page.GetSize(); ++i)
        names.insert(page.GetAt(i)->GetName());
    EXPECT_EQ(names.size(), 6u);
}

TEST_F(ClassShapes, PopupsOfferTheShapesOwnCommands)
{
    CUMLEntityClass cls;
    const qv::PopupMenuItems classItems = cls.GetPopupMenuItems();
    ASSERT_FALSE(classItems.empty());
    EXPECT_EQ(classItems.front().command, 198u);
    EXPECT_EQ(qv::popup_menu_caption(classItems.front()), "Import C++ &header…");
    EXPECT_NE(std::find(classItems.begin(), classItems.end(), qv::PopupMenuItem{CommandProperties, 22115}),
              classItems.end());
    CUMLEntityPackage package;
    EXPECT_EQ(package.GetPopupMenuItems().front().command, 199u);
    EXPECT_EQ(qv::popup_menu_caption(package.GetPopupMenuItems().front()), "&Open package");
    CUMLEntityInterface port;
    EXPECT_EQ(port.GetPopupMenuItems(), CDiagramEntity().GetPopupMenuItems());
}

TEST_F(ClassShapes, CommandImportsAChosenHeaderAndAFailureChangesNothing)
{
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope(messages);
    messages.files = {std::string(QV_SOURCE_DIR "/tests/uml/headers/shape.h"), std::nullopt,
                      std::string(QV_SOURCE_DIR "/tests/uml/headers/not_cpp.txt")};
    CUMLEntityClass cls;
    EXPECT_TRUE(cls.DoMessage(198, nullptr, nullptr));
    EXPECT_EQ(messages.file_requests.size(), 1u);
    EXPECT_NE(cls.GetTitle(), "Class");
    EXPECT_GT(cls.GetOperationCount(), 0);
    const std::string imported = cls.GetString();

    // Cancelled: nothing happens.
    EXPECT_TRUE(cls.DoMessage(198, nullptr, nullptr));
    EXPECT_EQ(cls.GetString(), imported);
    // A file that declares no class: the message, the class as it was.
    EXPECT_TRUE(cls.DoMessage(198, nullptr, nullptr));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);
    EXPECT_EQ(cls.GetString(), imported);
}

namespace {

// A class at (10, 10)-(138, 74) on the page, with links added at its bottom
// side, each starting at its offset along it.
struct ClassWithLinksAtItsBottom {
    CUMLEntityContainer page;
    CUMLEntityClass* cls = nullptr;

    ClassWithLinksAtItsBottom()
    {
        auto owned = std::make_unique<CUMLEntityClass>();
        owned->SetRect(10, 10, 138, 74);
        cls = owned.get();
        page.Add(std::move(owned));
    }

    // A link from the bottom at the offset to the given bottom end (the
    // bottom side itself for one shrunk to a point); the class then takes
    // its minimum size.
    void Attach(int offset, double end)
    {
        auto segment = std::make_unique<CUMLLineSegment>();
        segment->SetRect(10 + offset, 74, 10 + offset, end);
        segment->SetLink(LinkStart, cls->GetName());
        segment->SetLinkType(LinkStart, LinkBottom);
        segment->SetLinkOffset(LinkStart, offset);
        page.Add(std::move(segment));
        cls->UpdateMinimumSize();
    }
};

} // namespace

TEST_F(ClassShapes, LinkOffsetsWidenTheMinimumButNotBeyondAnyPage)
{
    ClassWithLinksAtItsBottom linked;
    CUMLEntityClass* cls = linked.cls;
    // A link attached 200 along the bottom: the class is at least 200 wide.
    linked.Attach(200, 200);
    EXPECT_EQ(cls->GetMinimumSize().cx, 200);
    EXPECT_EQ(cls->GetRect().Width(), 200);
    // An offset from a damaged file, beyond any page, stops at the largest page side.
    linked.Attach(20000000, 200);
    EXPECT_EQ(cls->GetMinimumSize().cx, 32768);
}

// A link at the bottom whose other end was moved up to touch the class lies
// as a point, which counts as horizontal: its offset sets the class's minimum
// height, not its width.
TEST_F(ClassShapes, ALinkShrunkToAPointSetsTheMinimumHeight)
{
    ClassWithLinksAtItsBottom linked;
    linked.Attach(200, 74);
    EXPECT_EQ(linked.cls->GetMinimumSize(), (qv::Size{128, 200}));
    EXPECT_EQ(linked.cls->GetRect(), (qv::Rect{10, 10, 138, 210}));
}

// Two links between the same class and interface under one element name, one
// of them attached at an offset far beyond any page (a fuzzed file): reading
// moves the class by at most the largest page side, and the page written
// after the first reading reads and writes back the same text.
TEST_F(ClassShapes, APageWithALinkOffsetBeyondAnyPageReadsBackTheSame)
{
    const std::string text =
        "paper$20,820,700,,1,1,0,5,,index.html,0,192.168.0.100,10001,907318,50000,1,10001,0,1,,10,0,0,Drives,1,"
        "16777215,0,0,0,0,1,,,0;\r\n"
        "uml_class$VERSION#0,1;POSITION#1,60,260,300,460,;DEF#0,QvbI2,0;MISC#0,,;,,ArialCE,14286847,,,0,0,1,"
        "0|2|Run||||0|0||,Drives;\r\n"
        "uml_line$VERSION#0,1;POSITION#1,300,300,520,300,;DEF#0,QvbI8,0;MISC#0,,;,,,QvbI2,QvbI3,2,1,17,SC#0,,;,,"
        "6754430,,,40,16,,,;\r\n"
        "uml_interface$VERSION#0,1;POSITION#1,520,284,552,316,;DEF#0,QvbI3,0;MISC#0,,;FILEARRAY[0]#1,0,-1,1;"
        "FILEARRAY[1]#1,0,-1,1;FILEARRAY[2]#1,0,-1,1;SHAPE#0,IController,;\r\n"
        "uml_line$VERSION#0,1;POSITION#1,300,300,520,300,;DEF#0,QvbI8,0;MISC#0,,;,,,QvbI2,QvbI3,2,1,17,ArialCE,"
        "16777215,,,40,16,,,;\r\n";
    const std::string path = "/nonexistent-qv-test/pages/page.qvb";
    const auto read_and_write = [&path](const std::string& in, double* classTop = nullptr) {
        CUMLEntityContainer page;
        EXPECT_TRUE(page.LoadFromData(in, path));
        if (classTop != nullptr) {
            const CUMLEntity* cls = page.FindEntityByName("QvbI2");
            EXPECT_NE(cls, nullptr);
            *classTop = cls != nullptr ? cls->GetTop() : 0.0;
        }
        std::string out;
        page.GetText(out, path);
        return out;
    };
    double top = 0.0;
    const std::string first = read_and_write(text, &top);
    EXPECT_LE(top, 260.0 + CUMLEntityContainer::kMaxPageSide);
    const std::string second = read_and_write(first, &top);
    EXPECT_EQ(second, first);
    EXPECT_EQ(read_and_write(second), second);
    // The offset is kept as read.
    EXPECT_NE(first.find(",6754430,"), std::string::npos);
}

// A shape far out on the canvas, too small for its minimum size, joined to an
// interface by two links that disagree about where they attach (a fuzzed
// file). At the edge of the canvas the shape cannot take its full size;
// growing it would move the interface on every reading. A shape that cannot
// grow at all moves nothing; one that grows moves the interface once, on the
// first reading. Either way the page written once reads and writes back the
// same text.
TEST_F(ClassShapes, FarShapesTooSmallForTheirMinimumSettleAfterOneWriting)
{
    const std::string pageLine =
        "paper$20,820,700,,1,1,0,5,,index.html,0,192.168.0.100,10001,907318,50000,1,10001,0,1,,8,0,0,,1,"
        "16777215,0,0,0,0,1,,,0;\r\n";
    const std::string interfaceAt300 =
        "uml_interface$VERSION#0,1;POSITION#1,0,300,32,332,;DEF#0,QvbI3,0;MISC#0,,;FILEARRAY[0]#1,0,-1,1;"
        "FILEARRAY[1]#1,0,-1,1;FILEARRAY[2]#1,0,-1,1;SHAPE#0,IController,;\r\n";
    struct Case {
        const char* what;
        std::string elements;
        // Where the interface stands after reading, when the shape cannot grow.
        std::optional<qv::Rect> unmoved;
    };
    const Case cases[] = {
        {"a class of no width at x 1e+08, its right side held by two links at offsets 200 and 0",
         interfaceAt300 +
             "uml_line$VERSION#0,1;POSITION#1,1e+08,300,100,300,;DEF#0,QvbI8,0;MISC#0,,;,,,QvbI2,QvbI3,2,1,1,S,0,,,"
             "200,0,,,;\r\n"
             "uml_class$VERSION#0,1;POSITION#1,1e+08,300,1e+08,500,;DEF#0,QvbI2,0;MISC#0,,;,,,0,,,0,0,0,Drives;\r\n"
             "uml_line$VERSION#0,1;POSITION#1,1e+08,300,0,300,;DEF#0,QvbI9,0;MISC#0,,;,,,QvbI2,QvbI3,2,1,0,,0,,,0,"
             "0,,,;\r\n",
         qv::Rect{0, 300, 32, 332}},
        {"the same class at x 5e+07, where it grows its whole width",
         interfaceAt300 +
             "uml_line$VERSION#0,1;POSITION#1,5e+07,300,100,300,;DEF#0,QvbI8,0;MISC#0,,;,,,QvbI2,QvbI3,2,1,1,S,0,,,"
             "200,0,,,;\r\n"
             "uml_class$VERSION#0,1;POSITION#1,5e+07,300,5e+07,500,;DEF#0,QvbI2,0;MISC#0,,;,,,0,,,0,0,0,Drives;\r\n"
             "uml_line$VERSION#0,1;POSITION#1,5e+07,300,0,300,;DEF#0,QvbI9,0;MISC#0,,;,,,QvbI2,QvbI3,2,1,0,,0,,,0,"
             "0,,,;\r\n",
         std::nullopt},
        {"the same class 100 short of the far edge, so that it grows part of its width",
         interfaceAt300 +
             "uml_line$VERSION#0,1;POSITION#1,99999900,300,100,300,;DEF#0,QvbI8,0;MISC#0,,;,,,QvbI2,QvbI3,2,1,1,S,0,"
             ",,200,0,,,;\r\n"
             "uml_class$VERSION#0,1;POSITION#1,99999900,300,99999900,500,;DEF#0,QvbI2,0;MISC#0,,;,,,0,,,0,0,0,"
             "Drives;\r\n"
             "uml_line$VERSION#0,1;POSITION#1,99999900,300,0,300,;DEF#0,QvbI9,0;MISC#0,,;,,,QvbI2,QvbI3,2,1,0,,0,,,"
             "0,0,,,;\r\n",
         std::nullopt},
        {"a class of no height at y 1e+08, its bottom side held by two links at offsets 200 and 0",
         "uml_interface$VERSION#0,1;POSITION#1,300,0,332,32,;DEF#0,QvbI3,0;MISC#0,,;FILEARRAY[0]#1,0,-1,1;"
         "FILEARRAY[1]#1,0,-1,1;FILEARRAY[2]#1,0,-1,1;SHAPE#0,IController,;\r\n"
         "uml_line$VERSION#0,1;POSITION#1,300,1e+08,300,0,;DEF#0,QvbI8,0;MISC#0,,;,,,QvbI2,QvbI3,8,4,1,S,0,,,200,"
         "0,,,;\r\n"
         "uml_class$VERSION#0,1;POSITION#1,300,1e+08,500,1e+08,;DEF#0,QvbI2,0;MISC#0,,;,,,0,,,0,0,0,Drives;\r\n"
         "uml_line$VERSION#0,1;POSITION#1,300,1e+08,300,0,;DEF#0,QvbI9,0;MISC#0,,;,,,QvbI2,QvbI3,8,4,0,,0,,,0,0,,,"
         ";\r\n",
         qv::Rect{300, 0, 332, 32}},
        {"a package of no width at x 5e+07, its bottom side held by two links at offsets 120 and 0",
         "uml_interface$VERSION#0,1;POSITION#1,5e+07,300,5e+07,332,;DEF#0,QvbI3,0;MISC#0,,;FILEARRAY[0]#1,0,-1,1;"
         "FILEARRAY[1]#1,0,-1,1;FILEARRAY[2]#1,0,-1,1;SHAPE#0,IController,;\r\n"
         "uml_line$VERSION#0,1;POSITION#1,5e+07,80,5e+07,300,;DEF#0,QvbI8,0;MISC#0,,;,,,QvbI5,QvbI3,8,4,1,S,0,,,"
         "120,0,,,;\r\n"
         "uml_package$VERSION#0,1;POSITION#1,5e+07,0,5e+07,80,;DEF#0,QvbI5,0;MISC#0,,;FILEARRAY[0]#1,0,-1,1;"
         "FILEARRAY[1]#1,0,-1,1;FILEARRAY[2]#1,0,-1,1;SHAPE#0,Drives,;\r\n"
         "uml_line$VERSION#0,1;POSITION#1,5e+07,80,5e+07,300,;DEF#0,QvbI9,0;MISC#0,,;,,,QvbI5,QvbI3,8,4,0,,0,,,0,"
         "0,,,;\r\n",
         std::nullopt},
    };
    const std::string path = "/nonexistent-qv-test/pages/page.qvb";
    // The text the page writes after reading `in`, and where the interface stands.
    const auto read_and_write = [&path](const std::string& in, qv::Rect& interfaceRect) {
        CUMLEntityContainer page;
        EXPECT_TRUE(page.LoadFromData(in, path));
        const CUMLEntity* shape = page.FindEntityByName("QvbI3");
        EXPECT_NE(shape, nullptr);
        interfaceRect = shape != nullptr ? shape->GetRect() : qv::Rect{};
        std::string out;
        page.GetText(out, path);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::Rect interfaceRect;
        const std::string first = read_and_write(pageLine + c.elements, interfaceRect);
        if (c.unmoved) {
            EXPECT_EQ(interfaceRect, *c.unmoved);
        }
        EXPECT_EQ(read_and_write(first, interfaceRect), first);
    }
}
