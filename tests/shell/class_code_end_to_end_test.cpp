// The class diagrams' code and headers in the program as main() starts it:
// the page canvas's class-code command refuses classes that share a name
// before anything is written, keeps static operations static so that the
// headers it writes compile, and a class imported from a header whose
// defaults and types hold the page file's separators saves and reopens whole.

#include "shell_fixture.h"

#include "foundation/lang_strings.h"
#include "page/uml_entity_container.h"
#include "uml/class_property.h"
#include "uml/member_access.h"
#include "uml/uml_entity_class.h"

#include "support/program_code_templates.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using shell_test::ShellProgram;

// Builds a public operation with no parameters; flags is passed through unchanged, so MemberStatic
// gives a static operation and the default 0 a plain one.
std::unique_ptr<COperation> operation(const std::string& name, const std::string& returnType, int flags = 0)
{
    auto added = std::make_unique<COperation>();
    added->name = name;
    added->returnType = returnType;
    added->access = AccessPublic;
    added->flags = flags;
    return added;
}

// Everything of the class's members that the page file keeps, as one text.
std::string members_text(const CUMLEntityClass& cls)
{
    // One line per attribute (marked A) and per operation (marked O), in list order, so the
    // round-trip case compares a class before saving with the class read back in a single string
    // comparison.
    std::string text;
    for (int i = 0; i < cls.GetAttributeCount(); ++i)
        text += "A " + cls.GetAttribute(i)->GetDisplayString(false) + "\n";
    for (int i = 0; i < cls.GetOperationCount(); ++i) {
        const COperation* o = cls.GetOperation(i);
        // The parameter count in brackets makes a lost or added parameter show as a difference
        // even where the display strings of two operations match.
        text += "O " + o->GetDisplayString(false, false) + " [" + std::to_string(o->parameters.GetSize()) + "]\n";
    }
    return text;
}

class ClassCodeInTheProgram : public ::testing::Test, public ShellProgram {
protected:
    void SetUp() override
    {
        // Each case starts the program and opens a new page, then swaps the folder question for
        // one that answers with the temporary folder and counts how often it is asked.
        ASSERT_TRUE(Start());
        ASSERT_NE(App().OnFileNew(), nullptr);
        CUMLEditor::SetGenerationFolderChooser([this](const std::string&, QWidget*) {
            ++folderChoices;
            return folder.path();
        });
    }

    // A new class as the insert command makes it (titled "Class").
    CUMLEntityClass* AddClass()
    {
        auto cls = std::make_unique<CUMLEntityClass>();
        // Each class is placed 200 units right of the elements already on the page (the first at
        // 20, the second at 220) so they do not overlap; the rectangle is 128 by 64.
        const double left = 20 + 200.0 * Page()->GetSize();
        cls->SetRect(left, 20, left + 128, 84);
        CUMLEntityClass* added = cls.get();
        Page()->Add(std::move(cls));
        return added;
    }

    std::vector<std::string> WrittenFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        // The directory iterator gives no fixed order, so the names are sorted before they are
        // compared with a sorted list.
        std::sort(names.begin(), names.end());
        return names;
    }

    qv_test::ProgramCodeTemplates templates;
    qv_test::TempFolder folder{"qv-class-code"};
    int folderChoices = 0;
    // Members are built before SetUp replaces the chooser, so this one holds the earlier chooser
    // and puts it back when the fixture goes; as the last member it goes first, before the folder
    // the replacement points at.
    qv_test::ScopedSetting<CUMLEditor::GenerationFolderChooser> chooser{CUMLEditor::GetGenerationFolderChooser,
                                                                        CUMLEditor::SetGenerationFolderChooser};
};

} // namespace

TEST_F(ClassCodeInTheProgram, ClassesThatShareANameAreRefusedBeforeAnythingIsWritten)
{
    AddClass();
    CUMLEntityClass* second = AddClass();
    ASSERT_EQ(second->GetTitle(), "Class");
    // The page is marked unmodified so the check below shows that the refused command did not
    // change it.
    Page()->SetModified(false);

    Editor()->GenerateClassCode("", 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Warning);
    // The warning names the shared title; no folder was asked for and no file written, because the
    // names are checked first.
    EXPECT_NE(messages.shown[0].text.find(": Class."), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(folderChoices, 0);
    EXPECT_TRUE(WrittenFiles().empty());
    // The qualified call reads the base container's flag, past any override in the page.
    EXPECT_FALSE(Page()->CDiagramEntityContainer::IsModified());

    second->SetTitle("Motor");
    messages.shown.clear();
    // With the titles now different, the same command writes both classes and shows a single
    // message.
    Editor()->GenerateClassCode("", 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, LoadLangString(219));
    // A header and a source file per class, each named after the class's title.
    EXPECT_EQ(WrittenFiles(), (std::vector<std::string>{"Class.cpp", "Class.h", "Motor.cpp", "Motor.h"}));
}

TEST_F(ClassCodeInTheProgram, StaticOperationsStayStaticAndTheCodeCompiles)
{
    CUMLEntityClass* base = AddClass();
    base->SetTitle("Base");
    CUMLEntityClass* derived = AddClass();
    derived->SetTitle("Derived");
    derived->GetProperties()->Add(kPropertyBaseClass, "Base");
    for (CUMLEntityClass* cls : {base, derived}) {
        // Both classes get a static and a plain operation, so each header shows how the two kinds
        // are written side by side.
        cls->AddOperation(operation("Count", "int", MemberStatic));
        cls->AddOperation(operation("Area", "double"));
    }

    Editor()->GenerateClassCode("", 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    ASSERT_EQ(messages.shown[0].text, LoadLangString(219));
    for (const char* name : {"Base.h", "Derived.h"}) {
        SCOPED_TRACE(name);
        const std::string header = qv_test::TempFolder::read(folder / name);
        // Static operations keep the static keyword and are not made virtual, while the plain one
        // comes out virtual; the two blanks inside the empty brackets are the generated text's own
        // spacing.
        EXPECT_NE(header.find("\tstatic int Count(  );"), std::string::npos) << header;
        EXPECT_NE(header.find("\tvirtual double Area(  );"), std::string::npos) << header;
    }

    // Compiling needs g++ on the path; without it the case ends as skipped, after the text checks
    // above have run.
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("g++"));
    if (compiler.isEmpty())
        GTEST_SKIP() << "no g++ to compile the code with";
    for (const char* name : {"Base.h", "Derived.h", "Base.cpp", "Derived.cpp"}) {
        SCOPED_TRACE(name);
        QProcess gxx;
        gxx.setWorkingDirectory(QString::fromStdString(folder.path()));
        gxx.setProcessChannelMode(QProcess::MergedChannels);
        // Each file alone, run in the folder so its includes resolve; -x c++ makes g++ treat the
        // headers as C++ source and -fsyntax-only writes nothing.
        gxx.start(compiler, {"-fsyntax-only", "-x", "c++", QString::fromUtf8(name)});
        // Up to a minute per file; the merged output is printed when the exit code is not 0.
        ASSERT_TRUE(gxx.waitForFinished(60000));
        EXPECT_EQ(gxx.exitCode(), 0) << gxx.readAll().toStdString();
    }
}

TEST_F(ClassCodeInTheProgram, AHeaderWithRecordSeparatorsInDefaultsAndTypesSavesAndReopensWhole)
{
    const std::string path = Files() / "marks.qvb";
    CUMLEntityClass* cls = AddClass();
    // The scripted file answer makes the import command read this header, from which the class
    // takes the title Marks.
    messages.files = {std::string(QV_SOURCE_DIR "/tests/uml/headers/record_separators.h")};
    ASSERT_TRUE(cls->DoMessage(198, nullptr, nullptr));
    ASSERT_EQ(cls->GetTitle(), "Marks");
    const std::string imported = members_text(*cls);
    // The imported members must hold '#', a character the page file uses between values, so the
    // save below has to keep it apart from the separators.
    ASSERT_NE(imported.find("'#'"), std::string::npos) << imported;

    // The class's record text before saving, compared with the reopened class's record.
    const std::string line = cls->GetString();
    ASSERT_TRUE(Frame().GetActiveDocument()->DoSave(path));
    ASSERT_TRUE(CloseActivePage());
    // The page is saved, closed and opened again from the file, so the class read back comes only
    // from what was written.
    ASSERT_NE(App().OpenDocumentFile(path), nullptr);
    const auto* back = dynamic_cast<CUMLEntityClass*>(Page()->FindEntityByTitle("Marks"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(members_text(*back), imported);
    EXPECT_EQ(back->GetString(), line);
    // Neither the import, the save nor the reopening showed any message.
    EXPECT_TRUE(messages.shown.empty());
}
