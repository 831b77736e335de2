/*
 * Holds the view's command table: one ViewCommand row per command id. Each row has an enable rule,
 * a check rule, an insert type for element-inserting commands, and an action on the
 * CQuillvaneView. build_table fills the rows and sorts them by id, and view_commands keeps that
 * one copy for the rest of the run. find_view_command binary-searches it, and command_state turns
 * a row plus a ViewState snapshot into enabled and checked flags. Insert actions call back into
 * find_view_command for their type name, and create_insert_element maps a type name to a new
 * element through kInsertKinds.
 */
#include "shell/view_commands.h"

#include "shell/command_ids.h"
#include "shell/quillvane_view.h"

#include "page/uml_line_segment.h"
#include "page/widgets/uml_editor.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_class_template.h"
#include "uml/uml_entity_interface.h"
#include "uml/uml_entity_package.h"
#include "widgets/uml_entity_bit_array.h"
#include "widgets/uml_entity_button.h"
#include "widgets/uml_entity_button_url.h"
#include "widgets/uml_entity_dstring.h"
#include "widgets/uml_entity_input_box.h"
#include "widgets/uml_entity_kalendar.h"
#include "widgets/uml_entity_label.h"
#include "widgets/uml_entity_label_multy.h"
#include "widgets/uml_entity_monitor.h"
#include "widgets/uml_entity_nstate.h"
#include "widgets/uml_entity_progress_bar.h"
#include "widgets/uml_entity_radio_button.h"
#include "widgets/uml_entity_rtc.h"
#include "widgets/uml_entity_slider.h"
#include "widgets/uml_entity_spin.h"

#include <algorithm>
#include <cstring>

namespace qv {
namespace {

using R = EnableRule;
using C = CheckRule;

// The four structural kinds get short names because OneClass and several table rows refer to them.
constexpr const char* kClassType = CUMLEntityClass::kTypeName;
constexpr const char* kPackageType = CUMLEntityPackage::kTypeName;
constexpr const char* kInterfaceType = CUMLEntityInterface::kTypeName;
constexpr const char* kClassTemplateType = CUMLEntityClassTemplate::kTypeName;
// No entity class supplies the link's type name here, so it is written out. The table row and
// kInsertKinds both use this same array.
constexpr char kLinkType[] = "uml_line";

// One factory instance per element type, so kInsertKinds can hold plain function pointers.
template <class Element>
std::unique_ptr<CDiagramEntity> make_element()
{
    return std::make_unique<Element>();
}

// Pairs a type name with the factory that creates that element.
struct InsertKind {
    const char* type;
    std::unique_ptr<CDiagramEntity> (*create)();
};

// Searched front to back, so the first row with a matching name wins. A type missing here makes
// create_insert_element return null for it.
const InsertKind kInsertKinds[] = {
    {kLinkType, make_element<CUMLLineSegment>},
    {CUMLEntityLabel::kTypeName, make_element<CUMLEntityLabel>},
    {CUMLEntityLabelMulty::kTypeName, make_element<CUMLEntityLabelMulty>},
    {CUMLEntityMonitor::kTypeName, make_element<CUMLEntityMonitor>},
    {CUMLEntityInputBox::kTypeName, make_element<CUMLEntityInputBox>},
    {CUMLEntityButton::kTypeName, make_element<CUMLEntityButton>},
    {CUMLEntityButtonURL::kTypeName, make_element<CUMLEntityButtonURL>},
    {CUMLEntityBitArray::kTypeName, make_element<CUMLEntityBitArray>},
    {CUMLEntitySpin::kTypeName, make_element<CUMLEntitySpin>},
    {CUMLEntitySlider::kTypeName, make_element<CUMLEntitySlider>},
    {CUMLEntityRadioButton::kTypeName, make_element<CUMLEntityRadioButton>},
    {CUMLEntityNState::kTypeName, make_element<CUMLEntityNState>},
    {CUMLEntityProgressBar::kTypeName, make_element<CUMLEntityProgressBar>},
    {CUMLEntityKalendar::kTypeName, make_element<CUMLEntityKalendar>},
    {CUMLEntityDString::kTypeName, make_element<CUMLEntityDString>},
    {CUMLEntityRTC::kTypeName, make_element<CUMLEntityRTC>},
    {kClassType, make_element<CUMLEntityClass>},
    {kPackageType, make_element<CUMLEntityPackage>},
    {kInterfaceType, make_element<CUMLEntityInterface>},
    {kClassTemplateType, make_element<CUMLEntityClassTemplate>},
};

// Actions of the rows. An insert row's action finds its type through the row.
template <void (CQuillvaneView::*Handler)()>
void call(CQuillvaneView& view)
{
    (view.*Handler)();
}

// Runs an argument-less editor operation through the view's editor, which must exist when the
// action runs.
template <void (CDiagramEditor::*Operation)()>
void edit(CQuillvaneView& view)
{
    (view.GetEditor()->*Operation)();
}

// Each percentage gets its own function, so a row can hold a plain function pointer. zoom<150>
// calls SetZoom(1.5).
template <int Percent>
void zoom(CQuillvaneView& view)
{
    view.GetEditor()->SetZoom(Percent / 100.0);
}

// Defined further down; the table below only needs to name one instance per insert id.
template <unsigned Id>
void insert(CQuillvaneView& view);

// Action of a row that does nothing when run, though its Always rule keeps it enabled.
void nothing(CQuillvaneView&) {}

// The new grid state is the inverse of the editor's current one. The GridShown check rule then
// reports the result on the next state update.
void toggle_grid(CQuillvaneView& view)
{
    view.GetEditor()->ShowGrid(!view.GetEditor()->IsGridVisible());
}

// Toggles in the same way as the grid, read back through the SnapOn check rule.
void toggle_snap(CQuillvaneView& view)
{
    view.GetEditor()->SetSnapToGrid(!view.GetEditor()->GetSnapToGrid());
}

void leave_package(CQuillvaneView& view)
{
    view.GetEditor()->LeavePackage();
}

void import_header(CQuillvaneView& view)
{
    view.GetEditor()->ImportClassHeader();
}

// The rows.
std::vector<ViewCommand> build_table()
{
    // Rows are listed in no particular id order. The sort below provides the ascending order that
    // find_view_command's binary search relies on. Ids should stay unique, since a lookup finds
    // only one row per id.
    std::vector<ViewCommand> rows = {
        {ID_INSERT_CLASS, R::Always, C::None, kClassType, insert<ID_INSERT_CLASS>},
        {ID_INSERT_LINK, R::Always, C::None, kLinkType, insert<ID_INSERT_LINK>},
        {ID_INSERT_PROGRESSBAR, R::Always, C::Waiting, CUMLEntityProgressBar::kTypeName,
         insert<ID_INSERT_PROGRESSBAR>},
        {ID_INSERT_PACKAGE, R::Always, C::None, kPackageType, insert<ID_INSERT_PACKAGE>},
        {ID_INSERT_LABEL, R::Always, C::Waiting, CUMLEntityLabel::kTypeName, insert<ID_INSERT_LABEL>},
        {ID_INSERT_INTERFACE, R::Always, C::None, kInterfaceType, insert<ID_INSERT_INTERFACE>},
        {ID_PAGE_PROPERTIES, R::Always, C::None, nullptr, call<&CQuillvaneView::OnPageProperties>},
        {ID_PROPERTIES, R::Always, C::None, nullptr, call<&CQuillvaneView::OnProperties>},
        {ID_OBJECT_PROPERTIES, R::One, C::None, nullptr, call<&CQuillvaneView::OnObjectProperties>},
        {ID_ZOOM_25, R::Always, C::None, nullptr, zoom<25>},
        {ID_ZOOM_50, R::Always, C::None, nullptr, zoom<50>},
        {ID_ZOOM_100, R::Always, C::None, nullptr, zoom<100>},
        {ID_ZOOM_150, R::Always, C::None, nullptr, zoom<150>},
        {ID_ZOOM_200, R::Always, C::None, nullptr, zoom<200>},
        {ID_FLIP_LINK, R::CanReverseLink, C::None, nullptr, call<&CQuillvaneView::OnFlipLink>},
        {ID_SHOW_GRID, R::Always, C::GridShown, nullptr, toggle_grid},
        {ID_SNAP_TO_GRID, R::Always, C::SnapOn, nullptr, toggle_snap},
        {ID_IMPORT_CLASS_HEADER, R::OneClass, C::None, nullptr, import_header},
        {ID_DELETE_SELECTION, R::Some, C::None, nullptr, edit<&CDiagramEditor::DeleteAllSelected>},
        {ID_INSERT_CLASS_TEMPLATE, R::Always, C::None, kClassTemplateType, insert<ID_INSERT_CLASS_TEMPLATE>},
        {ID_PAGE_BACKGROUND, R::Always, C::None, nullptr, call<&CQuillvaneView::OnPageBackground>},
        {ID_GENERATE_PAGE, R::HasPath, C::None, nullptr, call<&CQuillvaneView::OnGeneratePage>},
        {ID_EMPTY_32795, R::Always, C::None, nullptr, nothing},
        {ID_INSERT_BUTTON, R::Always, C::Waiting, CUMLEntityButton::kTypeName, insert<ID_INSERT_BUTTON>},
        {ID_INSERT_SLIDER, R::Always, C::Waiting, CUMLEntitySlider::kTypeName, insert<ID_INSERT_SLIDER>},
        {ID_INSERT_MONITOR, R::Always, C::Waiting, CUMLEntityMonitor::kTypeName, insert<ID_INSERT_MONITOR>},
        {ID_INSERT_INPUTBOX, R::Always, C::Waiting, CUMLEntityInputBox::kTypeName,
         insert<ID_INSERT_INPUTBOX>},
        {ID_INSERT_NSTATE, R::Always, C::Waiting, CUMLEntityNState::kTypeName, insert<ID_INSERT_NSTATE>},
        {ID_EXPORT_SETTINGS, R::Always, C::None, nullptr, call<&CQuillvaneView::OnExportSettings>},
        {ID_OPEN_IN_TEXT_EDITOR, R::GeneratedPageExists, C::None, nullptr,
         call<&CQuillvaneView::OnOpenInTextEditor>},
        {ID_PREVIEW_BROWSER, R::GeneratedPageExists, C::None, nullptr,
         call<&CQuillvaneView::OnPreviewInBrowser>},
        {ID_INSERT_LABELMULTY, R::Always, C::Waiting, CUMLEntityLabelMulty::kTypeName,
         insert<ID_INSERT_LABELMULTY>},
        {ID_INSERT_SPIN, R::Always, C::Waiting, CUMLEntitySpin::kTypeName, insert<ID_INSERT_SPIN>},
        {ID_INSERT_RADIOBUTTON, R::Always, C::Waiting, CUMLEntityRadioButton::kTypeName,
         insert<ID_INSERT_RADIOBUTTON>},
        {ID_VARIABLES_MANAGER, R::Always, C::None, nullptr, call<&CQuillvaneView::OnVariablesManager>},
        {ID_TO_BACK, R::One, C::None, nullptr, edit<&CDiagramEditor::SendSelectedToBack>},
        {ID_ONE_DOWN, R::One, C::None, nullptr, edit<&CDiagramEditor::MoveSelectedDown>},
        {ID_ONE_UP, R::One, C::None, nullptr, edit<&CDiagramEditor::MoveSelectedUp>},
        {ID_TO_FRONT, R::One, C::None, nullptr, edit<&CDiagramEditor::BringSelectedToFront>},
        {ID_ALIGN_LEFT, R::Several, C::None, nullptr, edit<&CDiagramEditor::LeftAlignSelected>},
        {ID_ALIGN_RIGHT, R::Several, C::None, nullptr, edit<&CDiagramEditor::RightAlignSelected>},
        {ID_ALIGN_TOP, R::Several, C::None, nullptr, edit<&CDiagramEditor::TopAlignSelected>},
        {ID_ALIGN_BOTTOM, R::Several, C::None, nullptr, edit<&CDiagramEditor::BottomAlignSelected>},
        {ID_SAME_SIZE, R::Several, C::None, nullptr, edit<&CDiagramEditor::MakeSameSizeSelected>},
        {ID_SAME_WIDTH, R::Several, C::None, nullptr, edit<&CDiagramEditor::MakeSameWidthSelected>},
        {ID_SAME_HEIGHT, R::Several, C::None, nullptr, edit<&CDiagramEditor::MakeSameHeightSelected>},
        {ID_INSERT_KALENDAR, R::Always, C::None, CUMLEntityKalendar::kTypeName, insert<ID_INSERT_KALENDAR>},
        {ID_INSERT_BUTTONURL, R::Always, C::Waiting, CUMLEntityButtonURL::kTypeName,
         insert<ID_INSERT_BUTTONURL>},
        {ID_INSERT_BITARRAY, R::Always, C::Waiting, CUMLEntityBitArray::kTypeName,
         insert<ID_INSERT_BITARRAY>},
        {ID_INSERT_DSTRING, R::Always, C::Waiting, CUMLEntityDString::kTypeName, insert<ID_INSERT_DSTRING>},
        {ID_PREVIEW_APPLET, R::CanPreviewApplet, C::None, nullptr,
         call<&CQuillvaneView::OnPreviewApplet>},
        {ID_OPEN_EXPORT_FOLDER, R::HasPath, C::None, nullptr, call<&CQuillvaneView::OnOpenExportFolder>},
        {ID_SHOW_ELEMENT_LIST, R::Always, C::None, nullptr, call<&CQuillvaneView::OnShowElementList>},
        {ID_PACKAGE_UP, R::InPackage, C::None, nullptr, leave_package},
        {ID_INSERT_RTC, R::Always, C::Waiting, CUMLEntityRTC::kTypeName, insert<ID_INSERT_RTC>},
        {ID_COPY_PROJECT, R::Always, C::None, nullptr, call<&CQuillvaneView::OnCopyProject>},
        {ID_EDIT_COPY, R::Some, C::None, nullptr, edit<&CDiagramEditor::Copy>},
        {ID_EDIT_CUT, R::Some, C::None, nullptr, edit<&CDiagramEditor::Cut>},
        {ID_EDIT_PASTE, R::PasteWaiting, C::None, nullptr, edit<&CDiagramEditor::Paste>},
        {ID_EDIT_UNDO, R::UndoPossible, C::None, nullptr, edit<&CDiagramEditor::Undo>},
        {ID_EDIT_GROUP, R::Several, C::None, nullptr, edit<&CDiagramEditor::Group>},
        {ID_EDIT_UNGROUP, R::Several, C::None, nullptr, edit<&CDiagramEditor::Ungroup>},
        {ID_FILE_PRINT, R::Always, C::None, nullptr, call<&CQuillvaneView::OnFilePrint>},
        {ID_FILE_PRINT_DIRECT, R::Always, C::None, nullptr, call<&CQuillvaneView::OnFilePrintDirect>},
        {ID_FILE_PRINT_PREVIEW, R::Always, C::None, nullptr, call<&CQuillvaneView::OnFilePrintPreview>},
    };
    // Sorts ascending by id; no other field takes part in the order.
    std::sort(rows.begin(), rows.end(), [](const ViewCommand& a, const ViewCommand& b) { return a.id < b.id; });
    return rows;
}

// Finds its own row at call time to get the type name, so each id's type is written only once, in
// the table. The row must exist, because the result is dereferenced.
template <unsigned Id>
void insert(CQuillvaneView& view)
{
    view.InsertElement(find_view_command(Id)->insertType);
}

// Maps an enable rule onto the ViewState snapshot. The selection rules read only selectCount: with
// 2 selected, One is off while Some and Several are on; with none selected, all three are off.
bool enabled_by(EnableRule rule, const ViewState& state)
{
    switch (rule) {
    case R::Always: return true;
    case R::One: return state.selectCount == 1;
    case R::Some: return state.selectCount > 0;
    case R::Several: return state.selectCount > 1;
    case R::OneClass:
        // Importing a class header needs exactly one selected element, and it must be a class or a
        // class template.
        return state.selectCount == 1 &&
               (state.selectedType == kClassType || state.selectedType == kClassTemplateType);
    case R::CanReverseLink: return state.canReverseLink;
    case R::PasteWaiting: return state.pasteWaiting;
    case R::UndoPossible: return state.undoPossible;
    case R::HasPath: return state.hasPath;
    case R::GeneratedPageExists: return state.generatedPageExists;
    case R::CanPreviewApplet: return state.canPreviewApplet;
    case R::InPackage: return state.inPackage;
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer;
    // such a command is disabled.
    return false;
}

} // namespace

const std::vector<ViewCommand>& view_commands()
{
    // Function-local static: built on the first call, initialised once even if first calls
    // overlap, and shared by every later call.
    static const std::vector<ViewCommand> rows = build_table();
    return rows;
}

const ViewCommand* find_view_command(unsigned id)
{
    const std::vector<ViewCommand>& rows = view_commands();
    // lower_bound returns the first row whose id is not less than the key. For an id missing
    // between two rows it lands on the larger one, which the equality test rejects. Past the last
    // row it returns end.
    const auto it = std::lower_bound(rows.begin(), rows.end(), id,
                                     [](const ViewCommand& row, unsigned key) { return row.id < key; });
    return it != rows.end() && it->id == id ? &*it : nullptr;
}

CommandState command_state(const ViewCommand& command, const ViewState& state)
{
    // Starts from the CommandState defaults, which command_state changes only through the enable
    // rule and the check rules below.
    CommandState result;
    result.enabled = enabled_by(command.enable, state);
    switch (command.check) {
    case C::None: break;
    case C::Waiting:
        // A Waiting row is checked while the view's waiting type matches the row's insert type. A
        // row without an insert type is never checked.
        result.checked = command.insertType != nullptr && state.waitingType == command.insertType;
        break;
    case C::GridShown: result.checked = state.gridShown; break;
    case C::SnapOn: result.checked = state.snapOn; break;
    }
    return result;
}

std::unique_ptr<CDiagramEntity> create_insert_element(const char* type)
{
    // A null type gives null, as does a name not listed in kInsertKinds.
    if (type == nullptr)
        return nullptr;
    for (const InsertKind& kind : kInsertKinds) {
        // Names are compared by their text, not by pointer, so a type string from any source with
        // the same characters matches.
        if (std::strcmp(kind.type, type) == 0)
            return kind.create();
    }
    return nullptr;
}

} // namespace qv
