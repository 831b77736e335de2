// A screen reader tells the page's elements apart: each element of the
// canvas is named by what the eye sees of it (its title or caption, its
// first text, else the variable it shows) with its kind from the language
// bundle, and where two elements of a kind would share a name, or one shows
// nothing of its own, its place on the page follows. The program as main()
// starts it, in English and Czech, on copies of the sample pages.

#include "shell_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QSettings>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using shell_test::ShellProgram;

struct NamedElement {
    const char* id;
    const char* type;
    const char* english;
    const char* czech;
};

// The fifteen widget kinds of the sample page, each as the eye sees it.
const NamedElement kSampleNames[] = {
    {"QvbI1", "uml_label", "Teplota vody, Text", "Teplota vody, Text"},
};

class ElementNames : public ShellProgram, public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", GetParam()); }

    bool Czech() const { return std::string(GetParam()) == "CZ"; }

    // Starts the program on a copy of the sample page of that file name.
    void OpenSample(const std::string& file)
    {
        CopySampleFolders();
        const std::string copy = Files().write(
            "pages/" + file, qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/" + file));
        ASSERT_TRUE(Start({QString::fromStdString(copy)}));
        canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
        ASSERT_NE(canvas, nullptr);
    }

    // The element's name as its child of the canvas reads it.
    QString NameOf(const std::string& id)
    {
        for (int i = 0; CDiagramEntity* obj = Page()->GetAt(i); ++i)
            if (obj->GetName() == id)
                return canvas->child(i)->text(QAccessible::Name);
        ADD_FAILURE() << "no element " << id;
        return {};
    }

    // Every child's name, by how many children bear it.
    std::map<QString, int> Names() const
    {
        std::map<QString, int> names;
        for (int i = 0; i < canvas->childCount(); ++i)
            ++names[canvas->child(i)->text(QAccessible::Name)];
        return names;
    }

    QAccessibleInterface* canvas = nullptr;
};

TEST_P(ElementNames, EachWidgetKindIsNamedByWhatItShowsAndItsKind)
{
    OpenSample("sample.qvb");
    for (int i = 0; CDiagramEntity* obj = Page()->GetAt(i); ++i)
        std::printf("%s %s [%s]\n", obj->GetName().c_str(), obj->GetType().c_str(),
                    canvas->child(i)->text(QAccessible::Name).toStdString().c_str());
    std::set<std::string> kinds;
    for (const NamedElement& element : kSampleNames) {
        SCOPED_TRACE(element.id);
        CUMLEntity* obj = Page()->FindEntityByName(element.id);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetType(), element.type);
        kinds.insert(element.type);
        EXPECT_EQ(NameOf(element.id).toStdString(), Czech() ? element.czech : element.english);
    }
    EXPECT_EQ(kinds.size(), 15U) << "every widget kind";
}

TEST_P(ElementNames, NoTwoElementsOfASamplePageShareAName)
{
    for (const char* file : {"sample.qvb", "edge_cases.qvb"}) {
        SCOPED_TRACE(file);
        OpenSample(file);
        ASSERT_GT(canvas->childCount(), 10);
        for (int i = 0; CDiagramEntity* obj = Page()->GetAt(i); ++i)
            std::printf("%s %s [%s]\n", obj->GetName().c_str(), obj->GetType().c_str(),
                        canvas->child(i)->text(QAccessible::Name).toStdString().c_str());
        for (const auto& [name, count] : Names())
            EXPECT_EQ(count, 1) << name.toStdString();
        Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ElementNames, ::testing::Values("EN", "CZ"));

} // namespace
