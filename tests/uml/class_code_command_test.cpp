// The page canvas's class-code command as the program installs it: the
// folder choice, the passes over the page's classes, the code files written
// into the folder, and the messages of success and failure.

#include "page/widgets/uml_editor.h"

#include "foundation/lang_strings.h"
#include "foundation/record_text.h"
#include "foundation/user_messages.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "uml/class_diagram_setup.h"
#include "uml/member_access.h"
#include "uml/uml_entity_class.h"

#include "support/english_texts.h"
#include "support/file_bytes.h"
#include "support/program_code_templates.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"
#include "support/widget_application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each case gets a fresh page, editor and message recorder; the folder dialog is replaced by a
// lambda, so a case sets `chosen` to pick a folder and reads `starts` for where each choice
// opened.
class ClassCodeCommand : public ::testing::Test {
protected:
    // Runs once per suite. The application object, the English texts and the class diagram
    // registration all exist before any fixture builds its editor.
    static void SetUpTestSuite()
    {
        qv_test::ensure_widget_application();
        qv_test::ensure_english_texts();
        register_class_diagrams();
    }

    void SetUp() override
    {
        editor.Create(&page);
        // The lambda records the start folder and returns `chosen`. Left empty, it acts as a
        // cancelled dialog, as the first case shows.
        CUMLEditor::SetGenerationFolderChooser([this](const std::string& start, QWidget*) {
            starts.push_back(start);
            return chosen;
        });
    }

    // Each class is placed 200 units right of the last. With GetSize() at 0 then 1, Shape spans x
    // 20..148 and Circle 220..348, and the link in the second case bridges that 148..220 gap.
    CUMLEntityClass* Add(const std::string& title, const std::string& package = {})
    {
        auto cls = std::make_unique<CUMLEntityClass>();
        cls->SetTitle(title);
        cls->SetPackage(package);
        cls->SetRect(20 + 200.0 * page.GetSize(), 20, 148 + 200.0 * page.GetSize(), 84);
        CUMLEntityClass* added = cls.get();
        page.Add(std::move(cls));
        return added;
    }

    static void ProvideTemplates() { qv_test::ProgramCodeTemplates::Provide(); }
    static void RemoveTemplates() { qv_test::ProgramCodeTemplates::Remove(); }

    // The cases take the templates away and put them back.
    qv_test::ProgramCodeTemplates templates;
    // Records every message the code under test shows; `scope` routes messages here for the
    // fixture's lifetime.
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope{messages};
    CUMLEntityContainer page;
    CUMLEditor editor;
    std::string chosen;
    std::vector<std::string> starts;
    // Declared last, so it saves the chooser before SetUp installs the lambda, and restores it
    // when the fixture is destroyed.
    qv_test::ScopedSetting<CUMLEditor::GenerationFolderChooser> chooser{CUMLEditor::GetGenerationFolderChooser,
                                                                        CUMLEditor::SetGenerationFolderChooser};
};

} // namespace

TEST_F(ClassCodeCommand, ACancelledFolderChoiceDoesNothing)
{
    Add("Shape")->AddOperation(std::make_unique<COperation>());
    // Clearing the flag makes any change by the command visible to the check below.
    page.SetModified(false);
    // `chosen` is empty, so the choice is cancelled: the chooser is asked once, nothing is shown,
    // the page stays unmodified and no generation folder is remembered.
    editor.GenerateClassCode("", 1);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(page.CDiagramEntityContainer::IsModified());
    EXPECT_EQ(editor.GetGenerationFolder(), "");
}

TEST_F(ClassCodeCommand, WritesHeadersAndImplementationsOfEveryPackage)
{
    // Templates are provided only around the generation call and removed right after, so later
    // checks do not depend on them.
    ProvideTemplates();
    qv_test::TempFolder folder;
    chosen = folder.path();
    CUMLEntityClass* shape = Add("Shape");
    CUMLEntityClass* circle = Add("Circle", "figures");
    auto draw = std::make_unique<COperation>();
    draw->name = "Draw";
    draw->access = AccessPublic;
    draw->flags = MemberAbstract;
    shape->AddOperation(std::move(draw));
    auto link = std::make_unique<CUMLLineSegment>();
    link->SetRect(148, 50, 220, 50);
    // The link starts at Circle's left side and ends at Shape's right, with the open-arrow end at
    // Shape; the header checks read this as Circle inheriting from Shape.
    link->SetLink(LinkStart, circle->GetName());
    link->SetLinkType(LinkStart, LinkLeft);
    link->SetLink(LinkEnd, shape->GetName());
    link->SetLinkType(LinkEnd, LinkRight);
    link->SetStyle(CUMLLineSegment::StyleOpenArrowEnd);
    link->SetPackage("figures");
    page.Add(std::move(link));
    // Reset so the IsModified check after generation shows only the passes' changes.
    page.SetModified(false);

    editor.SetGeneratorOptions(0);
    // The text given here is stored on the page along with the chosen folder.
    editor.GenerateClassCode("text", 1);
    RemoveTemplates();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, LoadLangString(219));
    EXPECT_EQ(editor.GetGenerationFolder(), folder.path());
    EXPECT_EQ(page.GetGenerationFolder(), folder.path());
    EXPECT_EQ(page.GetGenerationText(), "text");
    // The passes changed the classes: Circle inherits Draw, which is virtual on both sides.
    EXPECT_TRUE(page.CDiagramEntityContainer::IsModified());
    ASSERT_EQ(circle->GetOperationCount(), 1);
    EXPECT_EQ(circle->GetOperation(0)->name, "Draw");

    const std::string header = qv_test::read_bytes(folder / "Circle.h");
    EXPECT_NE(header.find("class Circle : public Shape"), std::string::npos) << header;
    EXPECT_NE(header.find("#include \"Shape.h\""), std::string::npos) << header;
    EXPECT_NE(header.find("virtual void Draw(  );"), std::string::npos) << header;
    EXPECT_NE(qv_test::read_bytes(folder / "Shape.h").find("virtual void Draw(  ) = 0;"), std::string::npos);
    EXPECT_NE(qv_test::read_bytes(folder / "Circle.cpp").find("Circle::Draw"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "Shape.cpp"));
    // The next choice opens at the folder chosen last.
    chosen.clear();
    // `chosen` was cleared, so this call is cancelled; only the start folder it opened at is
    // checked.
    editor.GenerateClassCode("", 0);
    EXPECT_EQ(starts.back(), folder.path());
}

TEST_F(ClassCodeCommand, FailuresAreShownNotReportedAsSuccess)
{
    qv_test::TempFolder folder;
    chosen = folder.path();
    Add("Shape");
    // No templates beside the program: the read error names the file.
    RemoveTemplates();
    editor.GenerateClassCode("", 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);
    EXPECT_NE(messages.shown[0].text.find("h_template.txt"), std::string::npos) << messages.shown[0].text;
    EXPECT_FALSE(fs::exists(folder / "Shape.h"));

    // A class name that would write outside the folder is refused.
    ProvideTemplates();
    page.SelectAll();
    // Empties the page so only the class with the bad title remains.
    page.RemoveAllSelected();
    CUMLEntityClass* evil = Add("x");
    // The title is set through the CDiagramEntity base rather than the SetTitle that Add uses.
    evil->CDiagramEntity::SetTitle("../escape");
    messages.shown.clear();
    editor.GenerateClassCode("", 1);
    RemoveTemplates();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("../escape"), std::string::npos);
    // Checks that nothing was written one folder above the chosen one.
    EXPECT_FALSE(fs::exists(fs::path(folder.path()).parent_path() / "escape.h"));
}
