// The page canvas's children, as a screen reader reads them, follow the
// page's list of elements through every command that adds, removes or
// reorders elements, an undo and a change of the package shown: at once
// after each step, and after the paint that follows, the children are
// exactly the elements shown in z-order and each child's index is its place;
// with nobody listening, and with a screen reader listening (each paint then
// tells it what came, went and was selected). The program as main() starts
// it, on a copy of the sample page.
//
// A screen reader's own copy of the children, kept by nothing but the events
// the canvas sends, is the children in order after every change of the
// elements shown, on the class-diagram sample in English and Czech: each
// element that left told while it still answers, each that came told at its
// own place; inside a package the canvas's name says which, and entering and
// leaving it is told. The reader's focus is where the keys work after every
// change (never on an element that left), a change of the package shown is
// told as one focus that says the canvas's name, and the names the reader keeps
// are the children's names (an element that reads otherwise once a namesake
// came is told).
#include "shell_fixture.h"

#include "canvas/widgets/canvas_element_accessible.h"
#include "canvas/widgets/element_faces.h"
#include "foundation/widgets/assistive_listening.h"
#include "page/uml_entity_container.h"
#include "page/widgets/page_commands.h"
#include "page/widgets/uml_editor.h"
#include "support/accessibility_on.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/widget_events.h"
#include "uml/uml_entity_class.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using shell_test::ShellProgram;

// Whether a screen reader listens while the steps are taken.
class CanvasChildrenFollow : public ShellProgram, public ::testing::TestWithParam<bool> {
public:
    void SetUp() override
    {
        qv::set_listening_check(GetParam() ? qv::ListeningCheck([] { return true; }) : nullptr);
        ASSERT_TRUE(Start({QString::fromStdString(CopyOfSample())}));
    }

    CDiagramEntity* first_of_type(const std::string& type)
    {
        for (CDiagramEntity* obj : qv::shown_objects(*Editor()))
            if (obj->GetType() == type)
                return obj;
        return nullptr;
    }
    void select_only(const std::string& type)
    {
        CDiagramEntity* obj = first_of_type(type);
        ASSERT_NE(obj, nullptr) << "no " << type << " shown";
        Page()->SelectEntity(obj);
    }
    // The children as a screen reader walks them: each one's element.
    std::vector<CDiagramEntity*> children(QAccessibleInterface& canvas)
    {
        std::vector<CDiagramEntity*> out;
        for (int i = 0; i < canvas.childCount(); ++i) {
            auto* child = dynamic_cast<qv::CanvasElementAccessible*>(canvas.child(i));
            if (child == nullptr) {
                ADD_FAILURE() << "child " << i << " is no element";
                return out;
            }
            EXPECT_EQ(canvas.indexOfChild(child), i);
            EXPECT_TRUE(child->isValid()) << i;
            out.push_back(child->Entity());
        }
        return out;
    }

private:
    // The check in force before the case, put back as it ends.
    const qv_test::ScopedSetting<qv::ListeningCheck> m_listening{qv::listening_check, qv::set_listening_check};
};

struct Step {
    const char* what;
    std::function<void(CanvasChildrenFollow&)> act;
};

TEST_P(CanvasChildrenFollow, EveryAddRemoveReorderAndUndoIsFollowedExactly)
{
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->childCount(), 16) << "the sample's elements";
    const std::string own = Page()->GetCurrentPackage();

    // A walk through the sequence: each step starts where the last ended.
    const std::vector<Step> steps{
        {"duplicate the label", [](auto& t) { t.select_only("uml_label"); t.Editor()->DuplicateSelected(); }},
        {"delete the label", [](auto& t) { t.select_only("uml_label"); t.Editor()->DeleteAllSelected(); }},
        {"undo the deletion", [](auto& t) { t.Editor()->Undo(); }},
        {"bring the button to the front",
         [](auto& t) { t.select_only("uml_button"); t.Editor()->BringSelectedToFront(); }},
        {"send the button to the back", [](auto& t) { t.select_only("uml_button"); t.Editor()->SendSelectedToBack(); }},
        {"move the slider up", [](auto& t) { t.select_only("uml_slider"); t.Editor()->MoveSelectedUp(); }},
        {"move the slider down", [](auto& t) { t.select_only("uml_slider"); t.Editor()->MoveSelectedDown(); }},
        {"cut the spin box", [](auto& t) { t.select_only("uml_spin"); t.Editor()->Cut(); }},
        {"paste it", [](auto& t) { t.Editor()->Paste(); }},
        {"show a package no element is in", [](auto& t) { t.Editor()->SetCurrentPackage("elsewhere"); }},
        {"show the page's own elements again", [&own](auto& t) { t.Editor()->SetCurrentPackage(own); }},
        {"delete everything", [](auto& t) { t.Editor()->SelectAll(); t.Editor()->DeleteAllSelected(); }},
        {"undo it", [](auto& t) { t.Editor()->Undo(); }},
        {"undo the paste", [](auto& t) { t.Editor()->Undo(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);

        // At once, before any paint: the children are the elements shown.
        const std::vector<CDiagramEntity*> shown = qv::shown_objects(*Editor());
        EXPECT_EQ(children(*canvas), shown);
        // The offscreen window is not painted by itself: grabbing the viewport paints it.
        Editor()->viewport()->grab();
        EXPECT_EQ(children(*canvas), shown) << "after the paint";
    }
    EXPECT_EQ(canvas->childCount(), 16) << "the page as it was before the paste";
}

std::string listener_name(const ::testing::TestParamInfo<bool>& listens)
{
    return listens.param ? "ScreenReader" : "Nobody";
}

INSTANTIATE_TEST_SUITE_P(Listening, CanvasChildrenFollow, ::testing::Bool(), listener_name);

// A screen reader's copy of one canvas's children, changed by nothing but the
// events the canvas sends, as Qt's bridge to the accessibility bus turns them
// into children-changed signals: a removed child goes by itself, and only
// while its interface answers (the bridge drops the removal of an invalid
// one); an added child goes in at the place the bridge sends, its parent's
// count as the event is sent, which must be the child's own place among the
// children then (where a bridge would ask the parent for it). A change of
// the canvas's name is its name as told. The reader keeps each child's name
// as it first meets the child and as a change of it is told, and follows
// the focus as told. Whatever a reader could not follow is a fault.
class ReaderCopy {
public:
    explicit ReaderCopy(QAccessibleInterface& canvas)
        : m_canvas(&canvas), m_name(canvas.text(QAccessible::Name)), m_previous(QAccessible::installUpdateHandler(replay))
    {
        m_children = Walk();
        for (const QAccessible::Id id : m_children)
            m_names[id] = QAccessible::accessibleInterface(id)->text(QAccessible::Name);
        s_copy = this;
    }
    ~ReaderCopy()
    {
        s_copy = nullptr;
        QAccessible::installUpdateHandler(m_previous);
    }
    ReaderCopy(const ReaderCopy&) = delete;
    ReaderCopy& operator=(const ReaderCopy&) = delete;

    // The names the reader keeps of the children it holds, and the
    // children's names now, in the children's order.
    std::vector<QString> KeptNames() const
    {
        std::vector<QString> names;
        for (const QAccessible::Id id : m_children) {
            const auto kept = m_names.find(id);
            names.push_back(kept != m_names.end() ? kept->second : QString("(never read)"));
        }
        return names;
    }
    std::vector<QString> LiveNames() const
    {
        std::vector<QString> names;
        for (int i = 0; i < m_canvas->childCount(); ++i)
            names.push_back(m_canvas->child(i)->text(QAccessible::Name));
        return names;
    }
    // The objects told as the focus since last asked, in order, each with
    // what the reader says of it: its name and its description.
    struct FocusTold {
        QAccessible::Id id;
        QString says;
    };
    std::vector<FocusTold> TakeFocusTold() { return std::exchange(m_focusTold, {}); }
    // The object told as the focus last; 0 before any.
    QAccessible::Id Focus() const { return m_focus; }

    // The canvas's children now, as a fresh walk finds them.
    std::vector<QAccessible::Id> Walk() const
    {
        std::vector<QAccessible::Id> ids;
        for (int i = 0; i < m_canvas->childCount(); ++i)
            ids.push_back(QAccessible::uniqueId(m_canvas->child(i)));
        return ids;
    }
    const std::vector<QAccessible::Id>& Children() const { return m_children; }
    const QString& Name() const { return m_name; }
    // What the reader could not follow since last asked.
    std::string TakeFaults() { return std::exchange(m_faults, std::string()); }

private:
    static void replay(QAccessibleEvent* event)
    {
        if (s_copy != nullptr)
            s_copy->Replay(*event);
    }

    void Replay(const QAccessibleEvent& event)
    {
        const QAccessible::Event type = event.type();
        if (type != QAccessible::ObjectCreated && type != QAccessible::ObjectDestroyed &&
            type != QAccessible::NameChanged && type != QAccessible::Focus)
            return;
        QAccessibleInterface* iface = event.accessibleInterface();
        if (type == QAccessible::Focus) {
            m_focus = iface != nullptr ? QAccessible::uniqueId(iface) : 0;
            m_focusTold.push_back({m_focus, iface != nullptr ? iface->text(QAccessible::Name) + " | " +
                                                                   iface->text(QAccessible::Description)
                                                             : QString()});
            return;
        }
        if (type == QAccessible::NameChanged) {
            if (iface == m_canvas)
                m_name = iface->text(QAccessible::Name);
            else if (iface != nullptr && m_names.contains(QAccessible::uniqueId(iface)))
                m_names[QAccessible::uniqueId(iface)] = iface->text(QAccessible::Name);
            return;
        }
        if (iface == nullptr) {
            // A child's event carries its interface's id alone.
            if (event.object() == nullptr)
                Fault(type, "of an interface that is gone");
            return;
        }
        if (dynamic_cast<qv::CanvasElementAccessible*>(iface) == nullptr)
            return;
        if (iface->parent() != m_canvas) {
            Fault(type, "of another canvas's child");
            return;
        }
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        const auto held = std::find(m_children.begin(), m_children.end(), id);
        if (type == QAccessible::ObjectDestroyed) {
            if (!iface->isValid())
                Fault(type, "of a child that no longer answers");
            else if (held == m_children.end())
                Fault(type, "of a child the reader does not hold");
            else {
                m_children.erase(held);
                m_names.erase(id);
            }
            return;
        }
        const int at = m_canvas->childCount();
        if (held != m_children.end())
            Fault(type, "of a child the reader holds already");
        else if (at < 0 || static_cast<std::size_t>(at) > m_children.size())
            Fault(type, "at " + std::to_string(at) + ", past the " + std::to_string(m_children.size()) + " held");
        else if (m_canvas->indexOfChild(iface) != at)
            Fault(type, "at " + std::to_string(at) + ", where the child's place is " +
                            std::to_string(m_canvas->indexOfChild(iface)));
        else {
            m_children.insert(m_children.begin() + at, id);
            m_names[id] = iface->text(QAccessible::Name);
        }
    }

    void Fault(QAccessible::Event type, const std::string& what)
    {
        m_faults += std::string(type == QAccessible::ObjectCreated ? "an add " : "a removal ") + what + "; ";
    }

    static inline ReaderCopy* s_copy = nullptr;
    QAccessibleInterface* m_canvas;
    std::vector<QAccessible::Id> m_children;
    std::map<QAccessible::Id, QString> m_names;
    QString m_name;
    std::vector<FocusTold> m_focusTold;
    QAccessible::Id m_focus = 0;
    std::string m_faults;
    QAccessible::UpdateHandler m_previous;
};

// The canvas's name, outside and inside the package "Drives", in one language.
struct CanvasWords {
    const char* language;
    const char* page;
    const char* inDrives;
};

// With paints: the canvas is painted after each step, as on a screen, before
// the events are handled; without, it tells by itself (a window not painted:
// covered, or the offscreen platform's).
enum class Paints { Without, With };

class CanvasChangesTold : public ShellProgram, public ::testing::TestWithParam<std::tuple<CanvasWords, Paints>> {
public:
    static const CanvasWords& Words() { return std::get<0>(GetParam()); }
    static bool Painted() { return std::get<1>(GetParam()) == Paints::With; }

    void SetUp() override
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", Words().language);
        path = m_folder.write("classes.qvb", qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) +
                                                                        "/samples/pages/classes.qvb"));
        ASSERT_TRUE(Start({QString::fromStdString(path)}));
        started = true;
        // The keys on the canvas, as for a user at work on the page.
        ASSERT_TRUE(KeysToTheMainWindow());
        Editor()->setFocus();
        ASSERT_TRUE(qv_test::wait_until([&] { return Editor()->viewport()->hasFocus(); }));
        ASSERT_TRUE(other.Load(shell_test::sample_page()));
        ASSERT_GT(other.GetSize(), 0);
    }
    void TearDown() override
    {
        // The canvas shows its own page again before the other one goes.
        if (started && Editor()->GetDiagramEntityContainer() == &other)
            Editor()->SetDiagramEntityContainer(Page());
    }

    void Select(const char* title)
    {
        CUMLEntity* element = Page()->FindEntityByTitle(title);
        ASSERT_NE(element, nullptr) << title;
        Page()->SelectEntity(element);
        // Drawn as on a screen: the reader hears the selection before the command.
        Editor()->viewport()->grab();
    }
    // A class placed as the user places one: chosen, then a click on the page.
    void PlaceClass(QPoint at)
    {
        Editor()->StartDrawingObject(std::make_unique<CUMLEntityClass>());
        qv_test::mouse_click(Editor()->viewport(), at);
    }

    std::string path;
    bool started = false;
    // Another page for the canvas to show.
    CUMLEntityContainer other;

private:
    qv_test::TempFolder m_folder{"qv-canvas-told"};
    // A screen reader listens as on the bus: the platform's own check answers.
    const qv_test::ScopedSetting<qv::ListeningCheck> m_listening{qv::listening_check, qv::set_listening_check,
                                                                 nullptr};

protected:
    qv_test::AccessibilityOn accessibility;
};

struct ToldStep {
    const char* what;
    std::function<void(CanvasChangesTold&)> act;
    bool inDrives;
};

TEST_P(CanvasChangesTold, AReadersCopyKeptByTheEventsIsTheChildrenAfterEveryChange)
{
    ASSERT_TRUE(accessibility.On());
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(Editor()->viewport());
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->childCount(), 9) << "the sample's elements outside the packages";
    ReaderCopy reader(*canvas);
    EXPECT_EQ(reader.Name(), Words().page);

    // A walk through the sequence: each step starts where the last ended.
    const std::vector<ToldStep> steps{
        {"duplicate Drives", [](auto& t) { t.Select("Drives"); t.Editor()->DuplicateSelected(); }, false},
        {"undo the duplicate", [](auto& t) { t.Editor()->Undo(); }, false},
        {"delete Motor and the links at it", [](auto& t) { t.Select("Motor"); t.Editor()->DeleteAllSelected(); }, false},
        {"undo the deletion", [](auto& t) { t.Editor()->Undo(); }, false},
        {"cut Queue", [](auto& t) { t.Select("Queue"); t.Editor()->Cut(); }, false},
        {"paste it", [](auto& t) { t.Editor()->Paste(); }, false},
        {"undo the paste", [](auto& t) { t.Editor()->Undo(); }, false},
        {"undo the cut", [](auto& t) { t.Editor()->Undo(); }, false},
        {"place a class", [](auto& t) { t.PlaceClass({420, 60}); }, false},
        {"undo the class", [](auto& t) { t.Editor()->Undo(); }, false},
        {"bring Device to the front", [](auto& t) { t.Select("Device"); t.Editor()->BringSelectedToFront(); }, false},
        {"send Sensors to the back", [](auto& t) { t.Select("Sensors"); t.Editor()->SendSelectedToBack(); }, false},
        {"delete all", [](auto& t) { t.Editor()->SelectAll(); t.Editor()->DeleteAllSelected(); }, false},
        {"undo it", [](auto& t) { t.Editor()->Undo(); }, false},
        {"enter Drives",
         [](auto& t) { t.Select("Drives"); t.Editor()->OnObjectCommand(CommandOpenPackage); }, true},
        {"duplicate Servo in it", [](auto& t) { t.Select("Servo"); t.Editor()->DuplicateSelected(); }, true},
        {"delete Stepper in it", [](auto& t) { t.Select("Stepper"); t.Editor()->DeleteAllSelected(); }, true},
        {"leave the package", [](auto& t) { t.Editor()->OnCommand(CommandPackageUp); }, false},
        {"undo the deletion in the package", [](auto& t) { t.Editor()->Undo(); }, true},
        {"leave it again", [](auto& t) { t.Editor()->LeavePackage(); }, false},
        {"enter Drives again",
         [](auto& t) { t.Select("Drives"); t.Editor()->OnObjectCommand(CommandOpenPackage); }, true},
        {"Backspace out", [](auto& t) { qv_test::key_press(t.Editor(), Qt::Key_Backspace); }, false},
        {"another page", [](auto& t) { t.Editor()->SetDiagramEntityContainer(&t.other); }, false},
        {"the page again", [](auto& t) { t.Editor()->SetDiagramEntityContainer(t.Page()); }, false},
        {"reload the page", [](auto& t) { ASSERT_TRUE(t.Page()->Load(t.path)); }, false},
    };
    for (const ToldStep& step : steps) {
        SCOPED_TRACE(step.what);
        const std::vector<QAccessible::Id> before = reader.Walk();
        const QString placeBefore = reader.Name();
        reader.TakeFocusTold();
        step.act(*this);
        if (Painted())
            Editor()->viewport()->grab();
        ASSERT_TRUE(qv_test::wait_until([&] { return reader.Children() == reader.Walk(); }))
            << "the reader holds " << reader.Children().size() << " children, the canvas has " << canvas->childCount();
        // Whatever was still to be told has come.
        QCoreApplication::processEvents();
        EXPECT_EQ(reader.Children(), reader.Walk());
        EXPECT_NE(before, reader.Walk()) << "the step changed nothing";
        EXPECT_EQ(reader.TakeFaults(), "");
        EXPECT_EQ(canvas->text(QAccessible::Name), step.inDrives ? Words().inDrives : Words().page);
        EXPECT_EQ(reader.Name(), canvas->text(QAccessible::Name)) << "the canvas's name as told";
        EXPECT_EQ(reader.KeptNames(), reader.LiveNames()) << "the children's names as told";

        // The reader's focus: where the keys work, the element selected else
        // the canvas, and an object that answers and is shown.
        QAccessibleInterface* keys = canvas->focusChild() != nullptr ? canvas->focusChild() : canvas;
        EXPECT_EQ(reader.Focus(), QAccessible::uniqueId(keys))
            << "the keys work on " << keys->text(QAccessible::Name).toStdString();
        QAccessibleInterface* told = reader.Focus() != 0 ? QAccessible::accessibleInterface(reader.Focus()) : nullptr;
        EXPECT_NE(told, nullptr) << "the focus told is gone";
        if (told != nullptr) {
            EXPECT_TRUE(told->isValid());
            EXPECT_TRUE(told == canvas || canvas->indexOfChild(told) >= 0) << "the focus told is not shown";
        }
        // Another package shown: one focus, which says where the reader is (a
        // reader keeps only the last of focus events that come at once): the
        // canvas, or the element the keys work on with the canvas's name.
        const std::vector<ReaderCopy::FocusTold> focusTold = reader.TakeFocusTold();
        if (reader.Name() != placeBefore) {
            EXPECT_EQ(focusTold.size(), 1U) << "the change of package is told as one focus";
            const QString place = canvas->text(QAccessible::Name);
            if (!focusTold.empty() && focusTold.front().id != QAccessible::uniqueId(canvas)) {
                EXPECT_TRUE(focusTold.front().says.endsWith(" | " + place)) << focusTold.front().says.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndPaints, CanvasChangesTold,
    ::testing::Combine(::testing::Values(CanvasWords{"EN", "Page canvas", "Page canvas, package Drives"},
                                         CanvasWords{"CZ", "Plocha stránky", "Plocha stránky, balíček Drives"}),
                       ::testing::Values(Paints::Without, Paints::With)),
    [](const ::testing::TestParamInfo<std::tuple<CanvasWords, Paints>>& param) {
        return std::string(std::get<0>(param.param).language) +
               (std::get<1>(param.param) == Paints::With ? "Painted" : "Unpainted");
    });

} // namespace
