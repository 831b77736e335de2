// The object factory: which class a line becomes, and the slots the other
// libraries fill.

#include "page/uml_control_factory.h"

#include "page/uml_entity.h"
#include "page/uml_line_segment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stand-in widget class of a slot: accepts exactly its own type and counts
// the lines offered to it.
class FakeWidget : public CUMLEntity {
public:
    explicit FakeWidget(const std::string& type) { SetType(type); }
};

std::vector<std::string> g_offered;

// Collects, in call order, the type name of each creator that is invoked, whether or not the line
// is then accepted; SetUp clears it, so every test starts with an empty record.
CUMLControlFactory::Creator creator_for(const std::string& type)
{
    // The lambda captures the type by value so it outlives this call, and logs the type before
    // parsing; when FromString refuses the line it returns nullptr, so a refused line still leaves
    // its entry in g_offered.
    return [type](const std::string& line) -> std::unique_ptr<CUMLEntity> {
        g_offered.push_back(type);
        auto w = std::make_unique<FakeWidget>(type);
        if (!w->FromString(line))
            return nullptr;
        return w;
    };
}

// Writes out a default base entity whose type was changed, giving a minimal line for any type; for
// example line_of("uml_slider") starts "uml_slider$" and carries the base defaults after it.
std::string line_of(const std::string& type)
{
    CUMLEntity e;
    e.SetType(type);
    return e.GetString();
}

// Installs fake classes in every empty slot but the link line's and removes
// them afterwards.
class Factory : public ::testing::Test {
protected:
    // Skips the link line's slot and any slot already filled before the test, fills the rest with
    // logging creators and remembers each in installed_, so TearDown empties only what this
    // fixture added.
    void SetUp() override
    {
        g_offered.clear();
        for (int slot = 0; slot < CUMLControlFactory::SlotCount; ++slot) {
            const auto s = static_cast<CUMLControlFactory::Slot>(slot);
            if (s == CUMLControlFactory::SlotLineSegment || CUMLControlFactory::IsRegistered(s))
                continue;
            CUMLControlFactory::Register(s, creator_for(CUMLControlFactory::GetSlotTypeName(s)));
            installed_.push_back(s);
        }
    }
    void TearDown() override
    {
        // Registering nullptr empties a slot, as RegisteringAndRemovingAClass shows, so slots this
        // fixture did not fill keep their classes.
        for (auto s : installed_)
            CUMLControlFactory::Register(s, nullptr);
    }

    std::vector<CUMLControlFactory::Slot> installed_;
};

} // namespace

// The loop runs over every slot below SlotCount, the link line's included, so each type name must
// come back as an object carrying the same type, whichever creator fills its slot.
TEST_F(Factory, EachTypeBecomesItsOwnClass)
{
    for (int slot = 0; slot < CUMLControlFactory::SlotCount; ++slot) {
        const std::string type = CUMLControlFactory::GetSlotTypeName(static_cast<CUMLControlFactory::Slot>(slot));
        auto e = CUMLControlFactory::CreateFromString(line_of(type));
        ASSERT_NE(e, nullptr) << type;
        EXPECT_EQ(e->GetType(), type);
    }
    // "uml_label" never becomes a multi-text label and the reverse.
    EXPECT_EQ(CUMLControlFactory::CreateFromString(line_of("uml_label"))->GetType(), "uml_label");
    EXPECT_EQ(CUMLControlFactory::CreateFromString(line_of("uml_labelmulty"))->GetType(), "uml_labelmulty");
    EXPECT_EQ(CUMLControlFactory::CreateFromString(line_of("uml_note"))->GetType(), "uml_note");
}

TEST_F(Factory, ALinkLineBecomesASegment)
{
    CUMLLineSegment s;
    s.SetLink(LinkStart, "A");
    s.SetTitle("t");
    auto e = CUMLControlFactory::CreateFromString(s.GetString());
    auto* segment = dynamic_cast<CUMLLineSegment*>(e.get());
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->GetLink(LinkStart), "A");
    EXPECT_EQ(segment->GetTitle(), "t");
}

TEST_F(Factory, LinesNoClassAcceptsGiveNothing)
{
    // Each case must give nullptr rather than a default object: an empty line, types in no slot, a
    // type differing from a slot's only in letter case, headers with no or two "$", a paper line,
    // and a type that matches while its record is refused.
    const std::string cases[] = {
        "",
        line_of("uml_dummy"),
        line_of("basic"),
        line_of("line"),
        line_of("uml_entity"),
        line_of("uml_buttonurl"), // letter case differs from "uml_buttonURL"
        line_of("UML_LINE"),
        "uml_label",              // no "$"
        "uml_label$x$y",          // two "$"
        "uml_label$POSITION#1,inf,0,1,1,;", // the class refuses the record
        "paper$20,800,600;",
    };
    for (const std::string& line : cases)
        EXPECT_EQ(CUMLControlFactory::CreateFromString(line), nullptr) << line;
}

TEST_F(Factory, OnlyTheClassOfTheLinesTypeIsAsked)
{
    // Blanks around the type are trimmed, as the classes trim them.
    const std::string line = line_of("uml_slider");
    // The two leading blanks must not stop the type from being found; a single entry in g_offered
    // then shows that only the slider's creator was called.
    auto e = CUMLControlFactory::CreateFromString("  " + line);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetType(), "uml_slider");
    EXPECT_EQ(g_offered, (std::vector<std::string>{"uml_slider"}));
}

TEST(FactorySlots, RegisteringAndRemovingAClass)
{
    // No fixture runs here, so this slot starts empty and the test restores it to empty at the
    // end.
    const auto slot = CUMLControlFactory::SlotPackage;
    ASSERT_FALSE(CUMLControlFactory::IsRegistered(slot));
    EXPECT_EQ(CUMLControlFactory::CreateFromString(line_of("uml_package")), nullptr);

    CUMLControlFactory::Register(slot, [](const std::string& line) {
        auto w = std::make_unique<FakeWidget>("uml_package");
        return w->FromString(line) ? std::move(w) : nullptr;
    });
    EXPECT_TRUE(CUMLControlFactory::IsRegistered(slot));
    EXPECT_NE(CUMLControlFactory::CreateFromString(line_of("uml_package")), nullptr);

    CUMLControlFactory::Register(slot, nullptr);
    EXPECT_FALSE(CUMLControlFactory::IsRegistered(slot));
    EXPECT_EQ(CUMLControlFactory::CreateFromString(line_of("uml_package")), nullptr);

    // The link line's class is always there.
    EXPECT_TRUE(CUMLControlFactory::IsRegistered(CUMLControlFactory::SlotLineSegment));
    // SlotCount lies one past the last slot: it is never registered and its name is the empty
    // string. The last check shows the slot names keep their letter case.
    EXPECT_FALSE(CUMLControlFactory::IsRegistered(CUMLControlFactory::SlotCount));
    EXPECT_STREQ(CUMLControlFactory::GetSlotTypeName(CUMLControlFactory::SlotCount), "");
    EXPECT_STREQ(CUMLControlFactory::GetSlotTypeName(CUMLControlFactory::SlotButtonURL), "uml_buttonURL");
}
