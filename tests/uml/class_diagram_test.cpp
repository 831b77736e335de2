// The page's class-diagram operations: base classes with their access,
// header and implementation dependencies, and the passes before code text,
// on small pages of class, interface and link shapes in several packages.

#include "uml/class_diagram.h"

#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "uml/member_access.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_interface.h"

#include "support/english_texts.h"
#include "support/gui_application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The link styles are bit values: one link below combines kImplementation | kDashed.
constexpr int kInherit = CUMLLineSegment::StyleOpenArrowEnd;
constexpr int kHeader = CUMLLineSegment::StyleDiamondEnd;
constexpr int kDashed = CUMLLineSegment::StyleDotted;
constexpr int kImplementation = CUMLLineSegment::StyleFilledArrowStart;

class ClassDiagramPage : public ::testing::Test {
protected:
    // Runs once per suite; the shapes and the English texts they load need the application object
    // first.
    static void SetUpTestSuite()
    {
        qv_test::ensure_gui_application();
        qv_test::ensure_english_texts();
    }

    template <class Shape = CUMLEntityClass>
    Shape* Add(const std::string& title, const std::string& package = {})
    {
        // The shape is owned by the page, and the raw pointer stays valid until the page removes
        // it.
        auto shape = std::make_unique<Shape>();
        shape->SetTitle(title);
        shape->SetPackage(package);
        // Each shape is placed 160 units to the right of the previous one, using the page size
        // before the add. The third shape added starts at 20 + 160 * 2 = 340 and is 128 by 64.
        const double left = 20 + 160 * static_cast<double>(page.GetSize());
        shape->SetRect(left, 20, left + 128, 84);
        Shape* added = shape.get();
        page.Add(std::move(shape));
        return added;
    }

    // A link of one segment from a to b.
    CUMLLineSegment* Link(CUMLEntity* from, CUMLEntity* to, int style, const std::string& title = {})
    {
        auto segment = std::make_unique<CUMLLineSegment>();
        // Runs horizontally at y = 50 from the right edge of from to the left edge of to. The ends
        // are tied to the shapes by name, not by position.
        segment->SetRect(from->GetRight(), 50, to->GetLeft(), 50);
        segment->SetLink(LinkStart, from->GetName());
        segment->SetLinkType(LinkStart, LinkRight);
        segment->SetLink(LinkEnd, to->GetName());
        segment->SetLinkType(LinkEnd, LinkLeft);
        segment->SetStyle(style);
        segment->SetTitle(title);
        CUMLLineSegment* added = segment.get();
        page.Add(std::move(segment));
        return added;
    }

    // A link of two segments from a to b; the styles of the first and the
    // last segment, the title on the second.
    void Chain(CUMLEntity* from, CUMLEntity* to, int firstStyle, int lastStyle, const std::string& title = {})
    {
        auto first = std::make_unique<CUMLLineSegment>();
        auto last = std::make_unique<CUMLLineSegment>();
        first->SetRect(from->GetRight(), 50, from->GetRight() + 10, 50);
        last->SetRect(from->GetRight() + 10, 50, from->GetRight() + 10, 120);
        page.Add(std::move(first));
        page.Add(std::move(last));
        // Both segments are taken back by their indexes and linked only after both are on the
        // page. The first segment's end joins the second's start, and the second ends at the top
        // of to.
        auto* a = dynamic_cast<CUMLLineSegment*>(page.GetAt(page.GetSize() - 2));
        auto* b = dynamic_cast<CUMLLineSegment*>(page.GetAt(page.GetSize() - 1));
        a->SetLink(LinkStart, from->GetName());
        a->SetLinkType(LinkStart, LinkRight);
        a->SetLink(LinkEnd, b->GetName());
        a->SetLinkType(LinkEnd, LinkStart);
        a->SetStyle(firstStyle);
        b->SetLink(LinkStart, a->GetName());
        b->SetLinkType(LinkStart, LinkEnd);
        b->SetLink(LinkEnd, to->GetName());
        b->SetLinkType(LinkEnd, LinkTop);
        b->SetStyle(lastStyle);
        b->SetTitle(title);
    }

    Names Bases(CUMLEntityClass* cls, Names* access = nullptr)
    {
        Names names;
        Names words;
        // A CClassDiagram is built over the page for each query and holds no state between them.
        CClassDiagram(page).CollectBaseClasses(cls, names, words);
        // The names and the access words are parallel lists; every base name must have an access
        // word.
        EXPECT_EQ(names.size(), words.size());
        if (access != nullptr)
            *access = words;
        return names;
    }

    Names Header(CUMLEntityClass* cls)
    {
        Names out;
        CClassDiagram(page).GetHeaderDependencies(cls, out);
        return out;
    }

    Names Cpp(CUMLEntityClass* cls)
    {
        Names out;
        CClassDiagram(page).GetCppDependencies(cls, out);
        return out;
    }

    CUMLEntityContainer page;
};

std::unique_ptr<CAttribute> attribute(const std::string& name, const std::string& type)
{
    auto a = std::make_unique<CAttribute>();
    a->name = name;
    a->type = type;
    return a;
}

std::unique_ptr<COperation> operation(const std::string& name, int flags = 0)
{
    auto o = std::make_unique<COperation>();
    o->name = name;
    o->access = AccessPublic;
    o->flags = flags;
    return o;
}

bool is_virtual(const COperation* o)
{
    // A virtual mark is stored as the property value "true". A missing operation counts as not
    // virtual.
    return o != nullptr && o->properties.GetPropertyValue(kPropertyVirtual) == "true";
}

} // namespace

TEST_F(ClassDiagramPage, BaseClassesFromTheProperty)
{
    struct Case {
        const char* value;
        Names names;
    };
    // Bases given by the property always get the access word "public".
    const Case cases[] = {
        {"", {"true"}},                     // present without a value reads as "true"
        {"CBase", {"CBase"}},
        {"CBase  CMixin", {"CBase", "", "CMixin"}}, // every blank splits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CUMLEntityContainer fresh;
        auto cls = std::make_unique<CUMLEntityClass>();
        cls->GetProperties()->Add(kPropertyBaseClass, c.value);
        CUMLEntityClass* shape = cls.get();
        fresh.Add(std::move(cls));
        Names names;
        Names access;
        CClassDiagram(fresh).CollectBaseClasses(shape, names, access);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(access, Names(c.names.size(), "public"));
    }
}

TEST_F(ClassDiagramPage, BaseClassesFromInheritanceLinks)
{
    CUMLEntityClass* derived = Add("Drive", "motors");
    CUMLEntityClass* base = Add("Device", "core");
    CUMLEntityClass* privateBase = Add("Counter");
    CUMLEntityClass* protectedBase = Add("Logger");
    auto* port = Add<CUMLEntityInterface>("IPort");
    CUMLEntityClass* owner = Add("Owner");
    CUMLEntityClass* plain = Add("Plain");
    Link(derived, base, kInherit);
    Link(derived, privateBase, kInherit, "« private »");
    // The access word comes from the link title, and for a chain from the title of its second
    // segment. An untitled link gives "public".
    Chain(derived, protectedBase, 0, kInherit, "« protected »");
    Chain(derived, port, 0, kInherit);
    // A chain that ends at the class from a class shape, first segment inheriting.
    Chain(owner, derived, kInherit, 0);
    // A single segment ending at the class does not count; nor a link without bit 1.
    Link(plain, derived, kInherit);
    Link(derived, plain, kHeader);

    // The current package shows neither class: the walk sees every package.
    page.SetCurrentPackage("elsewhere");
    Names access;
    // Bases are listed in the order their links were added, and an interface counts as a base.
    EXPECT_EQ(Bases(derived, &access), (Names{"Device", "Counter", "Logger", "IPort", "Owner"}));
    EXPECT_EQ(access, (Names{"public", "private", "protected", "public", "public"}));
    // Collecting the bases leaves the current package as it was.
    EXPECT_EQ(page.GetCurrentPackage(), "elsewhere");
    // Device only receives links, so it has no bases.
    EXPECT_TRUE(Bases(base).empty());

    // The property wins over the links.
    derived->GetProperties()->Add(kPropertyBaseClass, "Other");
    EXPECT_EQ(Bases(derived), Names{"Other"});
}

TEST_F(ClassDiagramPage, HeaderAndImplementationDependencies)
{
    struct Case {
        const char* what;
        const char* attributeType;
        Names header;
        Names cpp;
    };
    // A pointer gives a forward declaration ("#" prefix) in the header and an include in the
    // implementation. A value gives a header include only. Text from "<" on is cut before
    // matching, and types that are not classes of the page, or the class itself, give nothing.
    const Case cases[] = {
        {"pointer: forward declaration, include in the implementation", "CMotor*", {"#CMotor"}, {"CMotor"}},
        {"value: include in the header only", "CMotor", {"CMotor"}, {}},
        {"template argument cut", "CMotor<int>", {"CMotor"}, {}},
        {"not a class of the page", "int*", {}, {}},
        {"the class itself", "CDrive*", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass empties the page, so the names found come only from that pass's two classes.
        page.SelectAll();
        page.RemoveAllSelected();
        CUMLEntityClass* drive = Add("CDrive");
        // CMotor lives in another package and is still found.
        Add("CMotor", "inside");
        drive->AddAttribute(attribute("m_motor", c.attributeType));
        EXPECT_EQ(Header(drive), c.header);
        EXPECT_EQ(Cpp(drive), c.cpp);
    }
}

TEST_F(ClassDiagramPage, DependenciesFromLinksBasesAndParameters)
{
    CUMLEntityClass* drive = Add("CDrive");
    CUMLEntityClass* device = Add("CDevice");
    CUMLEntityClass* gear = Add("CGear");
    CUMLEntityClass* sensor = Add("CSensor");
    CUMLEntityClass* log = Add("CLog");
    CUMLEntityClass* bus = Add("CBus");
    Link(drive, device, kInherit);
    Link(gear, drive, kHeader);                      // aggregation: the header includes CGear
    Link(sensor, drive, kImplementation | kDashed);  // a use: the implementation includes CSensor
    Chain(drive, log, kDashed, 0);                   // a chain dashed at the class: the implementation too
    auto op = operation("Send");
    auto parameter = std::make_unique<CParameter>();
    parameter->name = "bus";
    parameter->type = "CBus*";
    parameter->out = 1;
    op->parameters.Add(std::move(parameter));
    drive->AddOperation(std::move(op));
    (void)bus;

    // The header lists the base, then the aggregating link, then the out parameter's forward
    // declaration.
    EXPECT_EQ(Header(drive), (Names{"CDevice", "CGear", "#CBus"}));
    // "CBus*" names no class as it stands, so only the header declares it.
    EXPECT_EQ(Cpp(drive), (Names{"CSensor", "CLog"}));

    page.SetGeneratorOptions(1);
    // With generator option 1, the class-name entries lose their leading C (CDevice becomes
    // Device), while the forward declaration keeps the full name.
    EXPECT_EQ(Header(drive), (Names{"Device", "Gear", "#CBus"}));
    EXPECT_EQ(Cpp(drive), (Names{"Sensor", "Log"}));
}

TEST_F(ClassDiagramPage, PassesBeforeCodeText)
{
    CUMLEntityClass* shape = Add("Shape");
    CUMLEntityClass* circle = Add("Circle", "figures");
    CUMLEntityClass* orphan = Add("Orphan");
    Link(circle, shape, kInherit);
    orphan->GetProperties()->Add(kPropertyBaseClass, "NotOnThePage");
    shape->AddOperation(operation("Draw", MemberAbstract));
    shape->AddOperation(operation("~Shape"));
    shape->AddOperation(operation("Area"));
    circle->AddOperation(operation("~Circle"));
    circle->AddOperation(operation("Area"));
    // Static on both sides, and static in the base only: no virtual anywhere.
    shape->AddOperation(operation("Count", MemberStatic));
    circle->AddOperation(operation("Count", MemberStatic));
    shape->AddOperation(operation("Create", MemberStatic));
    circle->AddOperation(operation("Create"));
    orphan->AddOperation(operation("~Orphan"));
    orphan->AddOperation(operation("Run"));

    CClassDiagram diagram(page);
    // Each pass returns true when it changed something. The base property is written from the
    // inheritance link to Circle only; Orphan keeps its own property.
    EXPECT_TRUE(diagram.SetBaseClassProperties());
    EXPECT_EQ(circle->GetProperties()->GetPropertyValue(kPropertyBaseClass), "Shape");
    EXPECT_EQ(shape->GetProperties()->FindProperty(kPropertyBaseClass), nullptr);

    EXPECT_TRUE(diagram.AddInheritedAbstractOperations());
    // Circle had four operations; the abstract Draw of Shape is appended at index 4 with its flags
    // cleared to 0. A second run finds nothing to add and returns false.
    ASSERT_EQ(circle->GetOperationCount(), 5);
    EXPECT_EQ(circle->GetOperation(4)->name, "Draw");
    EXPECT_EQ(circle->GetOperation(4)->flags, 0);
    EXPECT_FALSE(diagram.AddInheritedAbstractOperations());

    // Destructors and operations that share a name with a base operation are marked virtual, and
    // static operations never are. A class whose base is not on the page gets only its destructor
    // marked.
    EXPECT_TRUE(diagram.MarkVirtualOperations());
    EXPECT_TRUE(is_virtual(circle->GetOperation(0)));  // ~Circle
    EXPECT_TRUE(is_virtual(shape->GetOperation(1)));   // ~Shape
    EXPECT_TRUE(is_virtual(circle->GetOperation(1)));  // Area, shared with the base
    EXPECT_TRUE(is_virtual(shape->GetOperation(2)));
    EXPECT_TRUE(is_virtual(orphan->GetOperation(0)));  // a base not on the page: the destructor alone
    EXPECT_FALSE(is_virtual(orphan->GetOperation(1)));
    for (const CUMLEntityClass* cls : {shape, circle}) {
        for (int i = 0; i < cls->GetOperationCount(); ++i) {
            const COperation* o = cls->GetOperation(i);
            if (o->name == "Count" || o->name == "Create") {
                SCOPED_TRACE(cls->GetTitle() + "::" + o->name);
                EXPECT_FALSE(is_virtual(o));
            }
        }
    }
    // Index 2 of Circle is Count (after ~Circle and Area), and its header declaration shows static
    // without virtual.
    EXPECT_EQ(circle->GetOperation(2)->GetString(3), "\tstatic void Count(  );");
    EXPECT_FALSE(diagram.MarkVirtualOperations());
}

TEST_F(ClassDiagramPage, ClassNamesInZOrder)
{
    Add("A", "x");
    Add<CUMLEntityInterface>("I");
    Add("B");
    Names names;
    CClassDiagram(page).GetClassNames(names);
    EXPECT_EQ(names, (Names{"A", "B"}));
    EXPECT_TRUE(CClassDiagram::ContainsName("B", names));
    // The name match is case-sensitive.
    EXPECT_FALSE(CClassDiagram::ContainsName("b", names));
}
