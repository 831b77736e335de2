/*
 * The base canvas object. It keeps a rectangle of double coordinates clamped on every set, minimum
 * and maximum sizes that swap when the object is turned, a selection flag, a group and several
 * texts. GetBaseString writes these as a record: the type and "$", then the VERSION#, POSITION#,
 * string-list, DEF# and MISC# sections. ParseBaseString reads that record back, once
 * LoadFromString has checked the type. DoMessage passes the editing commands of the popup menu to
 * the parent container. DrawObject scales the rectangle by the zoom before drawing it and its
 * selection markers, whose rectangles also decide hit codes and cursors.
 */
#include "canvas/diagram_entity.h"

#include "canvas/coordinate_text.h"
#include "canvas/diagram_entity_container.h"
#include "canvas/legacy_painter.h"
#include "canvas/property_dialog_hook.h"
#include "canvas/record_split.h"
#include "foundation/field_splitter.h"
#include "plc/items/item_records.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Text-record section keys.
constexpr const char* kVersionKey = "VERSION#";
constexpr const char* kPositionKey = "POSITION#";
constexpr const char* kDefKey = "DEF#";
constexpr const char* kMiscKey = "MISC#";

// Newest section versions this program reads.
constexpr int kNewestVersionSection = 0;
// Version 1 of the position section adds the user name as its fifth field after the version.
constexpr int kNewestPositionSection = 1;
constexpr int kNewestDefSection = 0;
constexpr int kNewestMiscSection = 0;

// Language texts of the popup menu.
constexpr int kTextCut = 22112;
constexpr int kTextCopy = 22113;
constexpr int kTextDuplicate = 22114;
constexpr int kTextProperties = 22115;

// The section's value split at ","; false when the section is absent (an empty
// value counts as absent). Sections are found like item records.
bool find_section(const std::string& rest, const char* key, CFieldSplitter& fields)
{
    std::string value;
    if (!qv::find_item_record(rest, key, value))
        return false;
    fields.Split(value, ",");
    return true;
}

// Reverses the escaped_text applied to the field by GetBaseString.
std::string unescaped_field(const CFieldSplitter& fields, int index)
{
    std::string text;
    fields.GetField(index, text);
    return qv::unescaped_text(std::move(text));
}

} // namespace

// The written format version is 1. The loaded one stays 0 until a VERSION# section is read.
CDiagramEntity::CDiagramEntity()
{
    Clear();
    SetType("basic");
    SetGroup(0);
    m_formatVersion = 1;
    m_loadedFormatVersion = 0;
}

CDiagramEntity::~CDiagramEntity() = default;

void CDiagramEntity::Clear()
{
    // The rectangle first, so the limits in force before Clear apply to it.
    SetRect(0.0, 0.0, 0.0, 0.0);
    SetMarkerSize({8, 8});
    // A size of -1 means no limit, since SetRect skips any side whose limit is -1.
    SetConstraints({1, 1}, {-1, -1});
    Select(false);
    SetParent(nullptr);
    SetName("");
    m_userName.clear();
    m_miscText1.clear();
    m_miscText2.clear();
    m_look = LOOKITEM{};
}

// Always yields a plain CDiagramEntity filled by Copy.
std::unique_ptr<CDiagramEntity> CDiagramEntity::Clone() const
{
    auto clone = std::make_unique<CDiagramEntity>();
    clone->Copy(this);
    return clone;
}

// A null or self source is ignored. Neither the group nor the title is copied: CopyAllSelected
// sets the group itself.
void CDiagramEntity::Copy(const CDiagramEntity* src)
{
    if (src == nullptr || src == this)
        return;
    SetParent(src->GetParent());
    // Clear drops the parent again, so it is restored below.
    Clear();
    SetDefaultSize(src->GetDefaultSize());
    SetMarkerSize(src->GetMarkerSize());
    // The stored limits, not the exchanged ones a turned object reports.
    SetMinimumSize(src->m_minimumSize);
    SetMaximumSize(src->m_maximumSize);
    m_look = src->m_look;
    // This runs while the parent is still null after Clear, so copying a selected grouped object
    // sends no group selection.
    Select(src->IsSelected());
    SetParent(src->GetParent());
    SetType(src->GetType());
    SetName(src->GetName());
    // Set after the copied limits, so the rectangle is checked against them.
    SetRect(src->GetLeft(), src->GetTop(), src->GetRight(), src->GetBottom());
    m_strings = src->m_strings;
    m_userName = src->m_userName;
    m_miscText1 = src->m_miscText1;
    m_miscText2 = src->m_miscText2;
}

// Works on a copy, because LoadFromString strips the header from the text it is given.
bool CDiagramEntity::FromString(const std::string& text)
{
    std::string rest = text;
    return LoadFromString(rest);
}

bool CDiagramEntity::LoadFromString(std::string& text)
{
    // SplitHeader leaves the text unchanged and gives an empty type when there is no "$", so such
    // a record fails the type check.
    const std::string type = SplitHeader(text);
    if (type != GetType())
        return false;
    return ParseBaseString(text);
}

// nullptr unless the record's type is "basic".
std::unique_ptr<CDiagramEntity> CDiagramEntity::CreateFromString(const std::string& text)
{
    auto entity = std::make_unique<CDiagramEntity>();
    if (!entity->FromString(text))
        return nullptr;
    return entity;
}

CExportData CDiagramEntity::Export(unsigned /*format*/)
{
    return CExportData{};
}

std::string CDiagramEntity::GetString() const
{
    return GetBaseString();
}

bool CDiagramEntity::MakeRelativePaths(const std::string& /*pageFilePath*/)
{
    return true;
}

bool CDiagramEntity::MakeAbsolutePaths(const std::string& /*pageFilePath*/)
{
    return true;
}

qv::Rect CDiagramEntity::GetRect() const
{
    return {qv::to_int_truncated(m_left), qv::to_int_truncated(m_top),
            qv::to_int_truncated(m_right), qv::to_int_truncated(m_bottom)};
}

// Each side is clamped first. Width and height are then measured on the truncated rectangle and
// corrected by moving only right or bottom. With a 1 by 1 minimum, (10, 10, 10.5, 20) has width 0,
// so right becomes 11. The limits come through the getters and are swapped for a turned object.
void CDiagramEntity::SetRect(double left, double top, double right, double bottom)
{
    SetLeft(left);
    SetTop(top);
    SetRight(right);
    SetBottom(bottom);

    const qv::Size minimum = GetMinimumSize();
    const qv::Size maximum = GetMaximumSize();
    if (minimum.cx != -1 && GetRect().Width() < minimum.cx)
        SetRight(GetLeft() + minimum.cx);
    if (minimum.cy != -1 && GetRect().Height() < minimum.cy)
        SetBottom(GetTop() + minimum.cy);
    if (maximum.cx != -1 && maximum.cx < GetRect().Width())
        SetRight(GetLeft() + maximum.cx);
    if (maximum.cy != -1 && maximum.cy < GetRect().Height())
        SetBottom(GetTop() + maximum.cy);
}

void CDiagramEntity::SetRect(const qv::Rect& rect)
{
    // Normalized first, so a rectangle given with its corners swapped is still stored
    // left-to-right and top-to-bottom.
    const qv::Rect r = rect.Normalized();
    SetRect(r.left, r.top, r.right, r.bottom);
}

void CDiagramEntity::MoveRect(double dx, double dy)
{
    // Goes through SetRect, so a move applies the size limits again.
    SetRect(GetLeft() + dx, GetTop() + dy, GetRight() + dx, GetBottom() + dy);
}

void CDiagramEntity::SetLeft(double left)
{
    m_left = qv::clamp_coordinate(left);
}

void CDiagramEntity::SetRight(double right)
{
    m_right = qv::clamp_coordinate(right);
}

void CDiagramEntity::SetTop(double top)
{
    m_top = qv::clamp_coordinate(top);
}

void CDiagramEntity::SetBottom(double bottom)
{
    m_bottom = qv::clamp_coordinate(bottom);
}

void CDiagramEntity::SetMinimumSize(qv::Size minimum)
{
    m_minimumSize = minimum;
}

qv::Size CDiagramEntity::GetMinimumSize() const
{
    // A turned object reports its limits swapped: a stored {20, 40} reads as {40, 20}.
    return IsTurned() ? qv::Size{m_minimumSize.cy, m_minimumSize.cx} : m_minimumSize;
}

void CDiagramEntity::SetMaximumSize(qv::Size maximum)
{
    m_maximumSize = maximum;
}

qv::Size CDiagramEntity::GetMaximumSize() const
{
    return IsTurned() ? qv::Size{m_maximumSize.cy, m_maximumSize.cx} : m_maximumSize;
}

void CDiagramEntity::SetConstraints(qv::Size minimum, qv::Size maximum)
{
    SetMinimumSize(minimum);
    SetMaximumSize(maximum);
}

bool CDiagramEntity::IsTurned() const
{
    // Turned only where turning is offered and the orientation is 1.
    return m_look.orientation_offered != 0 && m_look.orientation == 1;
}

void CDiagramEntity::Select(bool selected)
{
    m_selected = selected;
    // Only selecting spreads: a grouped object in a document asks its group to select too, and
    // deselecting affects this object alone.
    if (selected && GetGroup() != 0 && GetParent() != nullptr)
        GetParent()->SendMessageToObjects(CommandSelectGroup, false, this, nullptr);
}

bool CDiagramEntity::IsSelected() const
{
    return m_selected;
}

bool CDiagramEntity::BodyInRect(const qv::Rect& rect) const
{
    return !GetRect().Normalized().Intersected(rect.Normalized()).IsEmpty();
}

// The body is tested first and every marker after it, so a marker hit overrides the body, and of
// overlapping markers the one tested last wins.
int CDiagramEntity::GetHitCode(qv::Point point, const qv::Rect& rect) const
{
    int result = HitNone;
    if (rect.PtInRect(point))
        result = HitBody;
    for (int marker = HitTopLeft; marker <= HitRightMiddle; ++marker) {
        if (GetSelectionMarkerRect(marker, rect).PtInRect(point))
            result = marker;
    }
    return result;
}

int CDiagramEntity::GetHitCode(qv::Point point) const
{
    return GetHitCode(point, GetRect());
}

bool CDiagramEntity::DoMessage(unsigned command, CDiagramEntity* sender, QWidget* from)
{
    // Every command but Properties needs both a parent and a selected object. A handled command
    // returns true.
    CDiagramEntityContainer* parent = GetParent();
    const bool owned_and_selected = parent != nullptr && IsSelected();
    switch (command) {
    case CommandCut:
        if (!owned_and_selected)
            return false;
        // Deletes this object: nothing of it may be touched afterwards.
        parent->Cut(this);
        return true;
    case CommandCopy:
        if (!owned_and_selected)
            return false;
        parent->Copy(this);
        return true;
    case CommandDuplicate:
        if (!owned_and_selected)
            return false;
        parent->Duplicate(this);
        // The original is deselected after duplication.
        Select(false);
        return true;
    case CommandProperties:
        if (!IsSelected())
            return false;
        ShowProperties(from, true);
        return true;
    case CommandUp:
        if (!owned_and_selected)
            return false;
        parent->Up(this);
        return true;
    case CommandDown:
        if (!owned_and_selected)
            return false;
        parent->Down(this);
        return true;
    case CommandFront:
        if (!owned_and_selected)
            return false;
        parent->Front(this);
        return true;
    case CommandBottom:
        if (!owned_and_selected)
            return false;
        parent->Bottom(this);
        return true;
    case CommandSelectGroup:
        // Set directly: selecting through Select would send the command again.
        if (sender != nullptr && sender != this && sender->GetGroup() == GetGroup())
            m_selected = true;
        return false;
    default:
        return false;
    }
}

// Without a dialog, or when only hiding, this succeeds without doing anything. The dialog window
// is made on first show. A failed creation destroys it and returns false. When ShowWindow fails,
// values and focus are left alone.
bool CDiagramEntity::ShowProperties(QWidget* parent, bool show)
{
    qv::PropertyDialogHook* dialog = GetPropertyDialog();
    if (dialog == nullptr)
        return true;
    if (!show) {
        if (dialog->HasWindow())
            dialog->ShowWindow(false);
        return true;
    }
    if (!dialog->HasWindow() && !dialog->Create(m_dialogTemplate, parent)) {
        dialog->DestroyWindow();
        return false;
    }
    if (!dialog->ShowWindow(true))
        return true;
    dialog->SetValues();
    dialog->SetFocus();
    return true;
}

bool CDiagramEntity::ShowPropertiesOnPage(QWidget* parent, const CExportData* message)
{
    qv::PropertyDialogHook* dialog = GetPropertyDialog();
    if (dialog == nullptr)
        return true;
    bool created = false;
    if (!dialog->HasWindow()) {
        if (!dialog->Create(m_dialogTemplate, parent)) {
            dialog->DestroyWindow();
            return false;
        }
        created = true;
    }
    if (!dialog->ShowWindow(true))
        return true;
    // Values are loaded only into a newly made window, so an open dialog keeps what the user has
    // typed.
    if (created)
        dialog->SetValues();
    if (message != nullptr)
        dialog->SelectPage(message->page_key);
    dialog->SetFocus();
    return true;
}

qv::PopupMenuItems CDiagramEntity::GetPopupMenuItems() const
{
    return {
        {CommandCut, kTextCut},
        {CommandCopy, kTextCopy},
        {CommandDuplicate, kTextDuplicate},
        {0, 0},
        {0, 0},
        {CommandProperties, kTextProperties},
    };
}

// The default look is a black outline filled white, in screen coordinates.
void CDiagramEntity::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_black_pen(*dc);
    qv::select_white_brush(*dc);
    qv::draw_rectangle(*dc, rect);
}

std::optional<Qt::CursorShape> CDiagramEntity::GetCursor(int hitCode) const
{
    switch (hitCode) {
    case HitBody:
        return Qt::SizeAllCursor;
    case HitTopLeft:
    case HitBottomRight:
        return Qt::SizeFDiagCursor;
    case HitTopMiddle:
    case HitBottomMiddle:
        return Qt::SizeVerCursor;
    case HitTopRight:
    case HitBottomLeft:
        return Qt::SizeBDiagCursor;
    case HitLeftMiddle:
    case HitRightMiddle:
        return Qt::SizeHorCursor;
    default:
        return std::nullopt;
    }
}

// The zoom is stored before drawing so that Draw and GetZoomedGuiFont can use it. Markers are
// drawn around the zoomed rectangle.
void CDiagramEntity::DrawObject(QPainter* dc, double zoom)
{
    SetZoom(zoom);
    const qv::Rect rect{qv::to_screen_coordinate(GetLeft() * zoom),
                        qv::to_screen_coordinate(GetTop() * zoom),
                        qv::to_screen_coordinate(GetRight() * zoom),
                        qv::to_screen_coordinate(GetBottom() * zoom)};
    Draw(dc, rect);
    if (IsSelected())
        DrawSelectionMarkers(dc, rect);
}

std::string CDiagramEntity::GetTitle() const
{
    return m_title;
}

void CDiagramEntity::SetTitle(const std::string& title)
{
    m_title = title;
}

std::string CDiagramEntity::GetName() const
{
    return m_name;
}

void CDiagramEntity::SetName(const std::string& name)
{
    m_name = name;
}

void CDiagramEntity::DrawSelectionMarkers(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_black_brush(*dc);
    static constexpr std::array<int, 8> order{HitTopLeft,     HitTopMiddle,    HitTopRight,
                                              HitBottomLeft,  HitBottomMiddle, HitBottomRight,
                                              HitRightMiddle, HitLeftMiddle};
    for (int marker : order)
        qv::draw_rectangle(*dc, GetSelectionMarkerRect(marker, rect));
}

qv::Rect CDiagramEntity::GetSelectionMarkerRect(int marker, const qv::Rect& rect) const
{
    // Each marker is a square centred on its point, half the marker size to each side: 8 by 8
    // gives corners 4 away. Midpoints use integer division.
    const int hx = GetMarkerSize().cx / 2;
    const int hy = GetMarkerSize().cy / 2;
    const int midX = rect.left + rect.Width() / 2;
    const int midY = rect.top + rect.Height() / 2;
    qv::Point p;
    switch (marker) {
    case HitTopLeft:
        p = {rect.left, rect.top};
        break;
    case HitTopMiddle:
        p = {midX, rect.top};
        break;
    case HitTopRight:
        p = {rect.right, rect.top};
        break;
    case HitBottomLeft:
        p = {rect.left, rect.bottom};
        break;
    case HitBottomMiddle:
        p = {midX, rect.bottom};
        break;
    case HitBottomRight:
        p = {rect.right, rect.bottom};
        break;
    case HitLeftMiddle:
        p = {rect.left, midY};
        break;
    case HitRightMiddle:
        p = {rect.right, midY};
        break;
    default:
        return {};
    }
    return {p.x - hx, p.y - hy, p.x + hx, p.y + hy};
}

std::string CDiagramEntity::GetBaseString() const
{
    std::string text = GetType() + "$";
    // Every section starts with its own version, and POSITION# writes version 1 because it carries
    // the user name. coordinate_text writes sides that read back to exactly the same doubles.
    text += std::string(kVersionKey) + "0," + std::to_string(m_formatVersion) + ";";
    text += std::string(kPositionKey) + "1," + qv::coordinate_text(GetLeft()) + "," +
            qv::coordinate_text(GetTop()) + "," + qv::coordinate_text(GetRight()) + "," +
            qv::coordinate_text(GetBottom()) + "," + qv::escaped_text(m_userName) + ";";
    text += m_strings.GetString();
    text += std::string(kDefKey) + "0," + qv::escaped_text(GetName()) + "," + std::to_string(GetGroup()) + ";";
    text += std::string(kMiscKey) + "0," + qv::escaped_text(m_miscText1) + "," +
            qv::escaped_text(m_miscText2) + ";";
    return text;
}

std::string CDiagramEntity::SplitHeader(std::string& text) const
{
    std::string type;
    std::string rest;
    if (!qv::split_trimmed_pair(text, "$", type, rest))
        return {};
    text = std::move(rest);
    return type;
}

bool CDiagramEntity::ParseBaseString(const std::string& rest)
{
    // Field 0 of each section is its version, checked like an item record's: a
    // newer one warns once per page load and is read as the newest, a negative one
    // is reported by a debug assertion. Every section is read whatever its version.
    CFieldSplitter fields("", ",");

    // Coordinates are checked before anything is taken, so a refused line
    // leaves the object as it was.
    bool has_position = find_section(rest, kPositionKey, fields);
    double position[4] = {0.0, 0.0, 0.0, 0.0};
    int position_version = 0;
    std::string user_name;
    if (has_position) {
        for (int i = 0; i < 4; ++i) {
            fields.GetField(i + 1, position[i]);
            if (!std::isfinite(position[i]))
                return false;
        }
        // The version is needed here to know whether field 5, the user name, exists.
        position_version = qv::item_record_version(fields, kNewestPositionSection);
        if (position_version >= 1)
            user_name = unescaped_field(fields, 5);
    }

    if (find_section(rest, kVersionKey, fields)) {
        qv::item_record_version(fields, kNewestVersionSection);
        std::int32_t loaded = 0;
        fields.GetField(1, loaded);
        m_loadedFormatVersion = loaded;
    } else {
        m_loadedFormatVersion = 0;
    }

    if (has_position) {
        // The sides are set one by one, not through SetRect, so loaded coordinates are clamped but
        // not fitted to the size limits. A record without a position gets 0, 0, 100, 100 through
        // SetRect.
        SetLeft(position[0]);
        SetTop(position[1]);
        SetRight(position[2]);
        SetBottom(position[3]);
        if (position_version >= 1)
            m_userName = user_name;
    } else {
        SetRect(0.0, 0.0, 100.0, 100.0);
    }

    // Without a DEF# section the name and group keep their earlier values.
    if (find_section(rest, kDefKey, fields)) {
        qv::item_record_version(fields, kNewestDefSection);
        SetName(unescaped_field(fields, 1));
        std::int32_t group = 0;
        fields.GetField(2, group);
        SetGroup(group);
    }

    // The string list reads its own section from the same remaining text.
    m_strings.FromString(rest);

    if (find_section(rest, kMiscKey, fields)) {
        qv::item_record_version(fields, kNewestMiscSection);
        m_miscText1 = unescaped_field(fields, 1);
        m_miscText2 = unescaped_field(fields, 2);
    }
    return true;
}

void CDiagramEntity::SetPropertyDialog(qv::PropertyDialogHook* dialog, unsigned templateId)
{
    m_propertyDialog = dialog;
    m_dialogTemplate = templateId;
    // The dialog gets this object so it can read and write its values.
    if (dialog != nullptr)
        dialog->SetEntity(this);
}

CProjectSymbols* CDiagramEntity::GetSymbolSet() const
{
    // Objects outside a document have no symbol set.
    return GetParent() != nullptr ? GetParent()->GetSymbolSet() : nullptr;
}

QFont CDiagramEntity::GetZoomedGuiFont() const
{
    QFont font = QGuiApplication::font();
    // A font given in points is turned into pixels at 96 per inch (12 pt gives 16 px). The size is
    // then scaled by the zoom and kept at least 1: 16 px at zoom 1.5 gives 24.
    double height = font.pixelSize();
    if (height <= 0)
        height = font.pointSizeF() * 96.0 / 72.0;
    font.setPixelSize(std::max(1, qv::to_int_rounded(height * GetZoom())));
    return font;
}
