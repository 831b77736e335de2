// The class-diagram sample page samples/pages/classes.qvb: classes, a class
// template, interfaces and packages (one open with classes inside) and the
// links between them, written by this program. The sample is what the
// builder below writes (set QV_WRITE_SAMPLE_PAGE=1 to write it anew after a
// format change); it loads, draws and saves back byte for byte. Also the
// page's applet section, which passes the shapes by.

#include "page/uml_entity_container.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "page/uml_control_factory.h"
#include "page/uml_line_segment.h"
#include "uml/class_diagram_setup.h"
#include "uml/member_access.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_class_template.h"
#include "uml/uml_entity_interface.h"
#include "uml/uml_entity_package.h"
#include "widgets/uml_entity_label.h"
#include "widgets/widget_factories.h"

#include <QImage>
#include <QPainter>

#include "support/english_texts.h"
#include "support/file_bytes.h"
#include "support/gui_application.h"
#include "support/image_ink.h"
#include "support/page_round_trip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

// Read from the source tree itself, so every test below loads the same file that
// IsWhatTheProgramWrites compares against.
const std::string kSamplePath = std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb";

using qv_test::read_bytes;

// Sets the bundle at resources/lang/<folder> and then loads its strings. The ASSERT only returns
// from this helper, so LoadLangStrings is skipped if the bundle can't be set, but the calling test
// goes on.
void use_language(const char* folder)
{
    ASSERT_TRUE(set_lang_bundle(std::string(QV_SOURCE_DIR) + "/resources/lang/" + folder));
    LoadLangStrings();
}

class ClassesSample : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The GUI application exists before any QImage or
    // QPainter is used, and the widget and class-diagram registrations come before any page is
    // built or loaded.
    static void SetUpTestSuite()
    {
        qv_test::ensure_gui_application();
        register_widget_factories();
        register_class_diagrams();
    }
};

// Makes one Shape, gives it a title, a package and a rectangle, and hands ownership to the page.
// An empty package puts the shape on the top level, as for every top-level shape in build_sample.
template <class Shape>
Shape* place(CUMLEntityContainer& page, const std::string& title, qv::Rect rect, const std::string& package = {})
{
    auto shape = std::make_unique<Shape>();
    shape->SetTitle(title);
    shape->SetPackage(package);
    shape->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    // Taken before the move, because shape is empty once it has been moved into the page.
    Shape* placed = shape.get();
    page.Add(std::move(shape));
    return placed;
}

// Builds one attribute. initial becomes its default value, and flags takes bits such as
// MemberStatic, with 0 meaning none.
std::unique_ptr<CAttribute> attribute(const std::string& name, const std::string& type, int access,
                                      const std::string& initial = {}, int flags = 0)
{
    auto a = std::make_unique<CAttribute>();
    a->name = name;
    a->type = type;
    a->access = access;
    a->defaultValue = initial;
    a->flags = flags;
    return a;
}

// Builds a public operation with at most one parameter. An empty parameterName adds none, so
// operation("Pop", "T") gives Pop() returning T.
std::unique_ptr<COperation> operation(const std::string& name, const std::string& returns, int flags = 0,
                                      const std::string& parameterName = {}, const std::string& parameterType = {})
{
    auto o = std::make_unique<COperation>();
    o->name = name;
    o->returnType = returns;
    o->access = AccessPublic;
    o->flags = flags;
    if (!parameterName.empty()) {
        auto p = std::make_unique<CParameter>();
        p->name = parameterName;
        p->type = parameterType;
        o->parameters.Add(std::move(p));
    }
    return o;
}

// A straight link of one segment from a point on a side of one element to a
// point on a side of another.
CUMLLineSegment* link(CUMLEntityContainer& page, CUMLEntity* from, int fromSide, qv::Point a, CUMLEntity* to,
                      int toSide, qv::Point b, int style, const std::string& title = {})
{
    auto segment = std::make_unique<CUMLLineSegment>();
    // The segment's rectangle runs from a to b, so a is the start point and b the end point.
    segment->SetRect(a.x, a.y, b.x, b.y);
    const qv::Rect f = from->GetRect();
    const qv::Rect t = to->GetRect();
    // A top or bottom side lies along x, so its offset is measured from the element's left; a left
    // or right side is measured in y from its top. Motor (60,260 to 300,460) linked on its top at
    // (180,260) gets a start offset of 180 - 60 = 120.
    const bool vertical = fromSide == LinkTop || fromSide == LinkBottom;
    // Ends refer to elements through GetName, not through pointers or titles.
    segment->SetLink(LinkStart, from->GetName());
    segment->SetLinkType(LinkStart, fromSide);
    segment->SetLinkOffset(LinkStart, vertical ? a.x - f.left : a.y - f.top);
    segment->SetLink(LinkEnd, to->GetName());
    segment->SetLinkType(LinkEnd, toSide);
    // The end offset takes its axis from the start side too, so both ends must lie on sides of the
    // same orientation, as every call below does. For Motor's right at (300,300) to IController's
    // left at (520,300), the offsets are 300 - 260 = 40 and 300 - 284 = 16.
    segment->SetLinkOffset(LinkEnd, vertical ? b.x - t.left : b.y - t.top);
    segment->SetStyle(style);
    segment->SetTitle(title);
    CUMLLineSegment* added = segment.get();
    page.Add(std::move(segment));
    return added;
}

// The sample as the program builds it.
void build_sample(CUMLEntityContainer& page)
{
    // Matches the 820 by 700 image that draw paints into.
    page.SetVirtualSize({820, 700});
    page.SetAppTitle("Drives");
    page.SetGridSize(10);

    // Device is the abstract base; its Start and Stop carry MemberAbstract, while Motor's
    // overrides carry no flag.
    auto* device = place<CUMLEntityClass>(page, "Device", {60, 40, 300, 160});
    device->SetStereotype("abstract");
    device->AddAttribute(attribute("m_name", "std::string", AccessProtected));
    device->AddOperation(operation("~Device", ""));
    device->AddOperation(operation("Start", "bool", MemberAbstract));
    device->AddOperation(operation("Stop", "", MemberAbstract));

    // Motor ends up with six operations, the count that LoadsWithEveryShapeAndLink checks after
    // loading.
    auto* motor = place<CUMLEntityClass>(page, "Motor", {60, 260, 300, 460});
    motor->GetProperties()->Add("persistent", "");
    motor->AddAttribute(attribute("m_speed", "double", AccessPrivate, "0"));
    motor->AddAttribute(attribute("m_poles", "int", AccessPrivate, "4"));
    // s_count has no initial value and carries the MemberStatic flag.
    motor->AddAttribute(attribute("s_count", "int", AccessPrivate, "", MemberStatic));
    motor->AddOperation(operation("Motor", ""));
    motor->AddOperation(operation("~Motor", ""));
    motor->AddOperation(operation("Start", "bool"));
    motor->AddOperation(operation("Stop", ""));
    // GetSpeed is built apart because the query property, the getter mark and the accessed
    // attribute m_speed are set after operation() returns.
    auto speed = operation("GetSpeed", "double");
    speed->properties.Add(kPropertyQuery, "");
    speed->getter = 1;
    speed->accessedAttribute = "m_speed";
    motor->AddOperation(std::move(speed));
    motor->AddOperation(operation("SetSpeed", "", 0, "speed", "double"));

    // IController is a 32 by 32 box; the dotted link below meets its left side at y 300, which is
    // 16 below its top.
    auto* controller = place<CUMLEntityInterface>(page, "IController", {520, 284, 552, 316});
    // Queue's box, 460,400 to 700,540, is where DrawsEveryPackageLevel expects ink on the top
    // level and none inside Drives.
    auto* queue = place<CUMLEntityClassTemplate>(page, "Queue", {460, 400, 700, 540});
    queue->SetParameterType("class T");
    queue->AddAttribute(attribute("m_items", "std::vector<T>", AccessPrivate));
    queue->AddOperation(operation("Push", "", 0, "item", "T"));
    queue->AddOperation(operation("Pop", "T"));

    // Drives receives the classes below; Sensors stays empty.
    auto* drives = place<CUMLEntityPackage>(page, "Drives", {60, 590, 260, 670});
    place<CUMLEntityPackage>(page, "Sensors", {320, 590, 520, 670});

    // A vertical segment at x 180 from Motor's top to Device's bottom, with an open arrow end and
    // offsets of 120 at both ends.
    link(page, motor, LinkTop, {180, 260}, device, LinkBottom, {180, 160}, CUMLLineSegment::StyleOpenArrowEnd);
    link(page, motor, LinkRight, {300, 300}, controller, LinkLeft, {520, 300},
         CUMLLineSegment::StyleOpenArrowEnd | CUMLLineSegment::StyleDotted);
    // Runs right to left, from Queue's left side at (460,440) to Motor's right side at (300,440),
    // with a diamond end.
    link(page, queue, LinkLeft, {460, 440}, motor, LinkRight, {300, 440}, CUMLLineSegment::StyleDiamondEnd,
         "commands");

    // Inside the package Drives: two classes, one derived from the other.
    const std::string inside = drives->GetName();
    // The inner classes reuse top-level coordinates because they are drawn only when Drives is
    // current. Servo's box overlaps Device's box.
    auto* servo = place<CUMLEntityClass>(page, "Servo", {60, 60, 300, 180}, inside);
    servo->AddAttribute(attribute("m_position", "long", AccessPrivate, "0"));
    servo->AddOperation(operation("MoveTo", "", 0, "position", "long"));
    auto* stepper = place<CUMLEntityClass>(page, "Stepper", {60, 280, 300, 400}, inside);
    stepper->SetStereotype("device");
    stepper->AddAttribute(attribute("m_steps", "int", AccessPrivate, "200"));
    stepper->AddOperation(operation("Step", "", 0, "count", "int"));
    // Laid out like Motor to Device: a vertical segment at x 180 with offsets of 120 at both ends.
    CUMLLineSegment* inherit = link(page, stepper, LinkTop, {180, 280}, servo, LinkBottom, {180, 180},
                                    CUMLLineSegment::StyleOpenArrowEnd, "« protected »");
    // link() sets no package, so without this call the line would sit on the top level while its
    // ends are inside Drives.
    inherit->SetPackage(inside);
}

// The page drawn into an image with its current package.
QImage draw(CUMLEntityContainer& page)
{
    // A white ground, so any pixel that is not white is ink from a drawn element.
    QImage image(820, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Only elements whose package equals the current package are drawn; objects that are not
    // CUMLEntity fail the cast and are passed by.
    const std::string package = page.GetCurrentPackage();
    for (int i = 0; i < page.GetSize(); ++i) {
        auto* element = dynamic_cast<CUMLEntity*>(page.GetAt(i));
        if (element != nullptr && element->GetPackage() == package)
            element->DrawObject(&painter, 1.0);
    }
    return image;
}

} // namespace

// Builds the sample with the en bundle set and checks that the file at kSamplePath is exactly what
// the page writes.
TEST_F(ClassesSample, IsWhatTheProgramWrites)
{
    const auto languageTexts = qv_test::keep_language_texts();
    use_language("en");
    CUMLEntityContainer page;
    build_sample(page);
    QV_EXPECT_SAMPLE_IS_CURRENT(page, kSamplePath);
}

// Expects four classes (Device, Motor, Servo and Stepper), Queue, IController, both packages and
// four links, the inheritance inside Drives among them.
TEST_F(ClassesSample, LoadsWithEveryShapeAndLink)
{
    CUMLEntityContainer page;
    ASSERT_TRUE(page.Load(kSamplePath));
    // The counting and the lookups run with all packages current, so they cover the shapes inside
    // Drives as well.
    page.SetCurrentPackage(CUMLEntityContainer::kAllPackages);
    std::map<std::string, int> types;
    for (int i = 0; i < page.GetSize(); ++i)
        ++types[page.GetAt(i)->GetType()];
    EXPECT_EQ(types["uml_class"], 4);
    EXPECT_EQ(types["uml_template"], 1);
    EXPECT_EQ(types["uml_interface"], 1);
    EXPECT_EQ(types["uml_package"], 2);
    EXPECT_EQ(types["uml_line"], 4);

    auto* queue = dynamic_cast<CUMLEntityClassTemplate*>(page.FindEntityByTitle("Queue"));
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->GetParameterType(), "class T");
    auto* motor = dynamic_cast<CUMLEntityClass*>(page.FindEntityByTitle("Motor"));
    ASSERT_NE(motor, nullptr);
    // Motor, ~Motor, Start, Stop, GetSpeed and SetSpeed.
    EXPECT_EQ(motor->GetOperationCount(), 6);
    // The classes inside the package are shown when it is opened.
    page.SetCurrentPackage("");
    EXPECT_EQ(page.FindEntityByTitle("Servo"), nullptr);
    const CUMLEntity* drives = page.FindEntityByTitle("Drives");
    ASSERT_NE(drives, nullptr);
    page.SetCurrentPackage(drives->GetName());
    EXPECT_NE(page.FindEntityByTitle("Servo"), nullptr);
}

TEST_F(ClassesSample, DrawsEveryPackageLevel)
{
    CUMLEntityContainer page;
    ASSERT_TRUE(page.Load(kSamplePath));
    const QImage top = draw(page);
    // Ink where the top level's classes stand, none where only the package's inner classes would.
    EXPECT_FALSE(qv_test::ink_box(top, qRgb(255, 255, 255), QRect(60, 40, 240, 120)).isEmpty());
    EXPECT_FALSE(qv_test::ink_box(top, qRgb(255, 255, 255), QRect(460, 400, 240, 140)).isEmpty());
    // The package is opened by its GetName, not by its title.
    page.SetCurrentPackage(page.FindEntityByTitle("Drives")->GetName());
    const QImage inside = draw(page);
    EXPECT_FALSE(qv_test::ink_box(inside, qRgb(255, 255, 255), QRect(60, 60, 240, 120)).isEmpty());
    EXPECT_TRUE(qv_test::ink_box(inside, qRgb(255, 255, 255), QRect(460, 400, 240, 140)).isEmpty());
}

TEST_F(ClassesSample, LoadsAndSavesBackByteForByte)
{
    // Read with the other language: nothing of the language leaks into the file.
    const auto languageTexts = qv_test::keep_language_texts();
    // The sample was built with the en bundle, so loading and saving with cz set shows that the
    // texts of the set language don't change the saved bytes.
    use_language("cz");
    {
        // Drawing changes nothing that is saved.
        CUMLEntityContainer page;
        ASSERT_TRUE(page.Load(kSamplePath));
        std::string before;
        std::string after;
        // GetText fills the string with the page's text for that path; comparing it before and
        // after draw shows that drawing changes none of it.
        page.GetText(before, kSamplePath);
        (void)draw(page);
        page.GetText(after, kSamplePath);
        EXPECT_EQ(after, before);
    }
    // The file itself must then load and save back identical, still with the cz bundle set.
    qv_test::expect_saves_back_byte_for_byte(kSamplePath);
}

// Each section comes from a fresh page with one label; the second page also holds one class,
// template, interface and package, all left at their defaults.
TEST_F(ClassesSample, TheAppletSectionPassesTheShapesBy)
{
    // The section of a page with a label, and of the same page with the
    // four shapes beside it: only the count of the page's objects differs.
    const auto section_of = [](bool withShapes) {
        CUMLEntityContainer page;
        auto label = std::make_unique<CUMLEntityLabel>();
        label->SetTitle("Status");
        label->SetRect(10, 10, 90, 30);
        page.Add(std::move(label));
        if (withShapes) {
            page.Add(std::make_unique<CUMLEntityClass>());
            page.Add(std::make_unique<CUMLEntityClassTemplate>());
            page.Add(std::make_unique<CUMLEntityInterface>());
            page.Add(std::make_unique<CUMLEntityPackage>());
        }
        std::vector<std::string> section;
        // The export must succeed and leave no check messages, with the shapes or without them.
        EXPECT_TRUE(page.ExportAppletIni(section));
        EXPECT_TRUE(page.GetCheckMessages().empty());
        return section;
    };
    const std::vector<std::string> plain = section_of(false);
    const std::vector<std::string> shapes = section_of(true);
    // Equal line counts mean the shapes add no lines of their own.
    ASSERT_EQ(shapes.size(), plain.size());
    int differing = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] != shapes[i]) {
            ++differing;
            // The one line that differs must hold the key pocet_zon; the message prints the line
            // otherwise.
            EXPECT_NE(plain[i].find("pocet_zon"), std::string::npos) << plain[i];
        }
    }
    EXPECT_EQ(differing, 1);
}

// BuildPlcList must list all four shapes without raising a debug assertion, which the count taken
// before and after shows, and every shape's export data must be of kind Information.
TEST_F(ClassesSample, TheElementListKeepsTheShapes)
{
    CUMLEntityContainer page;
    page.Add(std::make_unique<CUMLEntityClass>());
    page.Add(std::make_unique<CUMLEntityClassTemplate>());
    page.Add(std::make_unique<CUMLEntityInterface>());
    page.Add(std::make_unique<CUMLEntityPackage>());
    const int assertions = qv::debug_assert_count();
    ASSERT_TRUE(page.BuildPlcList());
    EXPECT_EQ(page.GetPlcList().size(), 4u);
    // Each checks clean without an element kind.
    EXPECT_EQ(qv::debug_assert_count(), assertions);
    for (int i = 0; i < page.GetSize(); ++i)
        EXPECT_EQ(page.GetUMLEntity(i)->GetExportData().kind, CExportData::Information);
}
